// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

namespace namenswerk {

// Where a capture date came from; the name trace shows it.
enum class CaptureSource : std::uint8_t {
    None,             // nothing in the file: the modification date stands in
    DateTimeOriginal, // Exif 0x9003
    CreateDate,       // Exif 0x9004 (DateTimeDigitized)
    DateTime,         // TIFF 0x0132
    MovieHeader,      // creation time of an ISO base media "mvhd" box
    XmpDateTimeOriginal,
    XmpCreateDate,
    XmpDateCreated,        // photoshop:DateCreated
    QuickTimeCreationDate, // com.apple.quicktime.creationdate
};

struct CaptureDate {
    std::int64_t date = 0; // local seconds since 1970, read as UTC like file dates
    CaptureSource source = CaptureSource::None;

    bool operator==(const CaptureDate &) const = default;
};

// Short text for the name trace: "Exif", "mvhd", "Datei" ...
QString captureSourceText(CaptureSource source);

// Reads the capture date from the header of a JPEG (APP1 Exif and XMP), a
// TIFF or TIFF-based raw file, or an MP4/MOV/3GP/HEIF box structure, in this
// order: Exif DateTimeOriginal, Exif CreateDate, XMP, the QuickTime creation
// date, the movie header, IFD0 DateTime. Every read is bounded; a file that
// holds none yields source None.
CaptureDate captureDateFromHeader(QIODevice &device);

// The same for the file at path; only regular files are opened.
CaptureDate readCaptureDate(const QString &path);

} // namespace namenswerk
