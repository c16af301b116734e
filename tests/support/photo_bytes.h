// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Byte builders for tiny photo and video headers: TIFF directories, JPEG
// segments, ISO base media boxes, HEIF items and XMP packets. Each builds
// only what the readers look at.

#include <QByteArray>
#include <QtEndian>

#include <optional>
#include <utility>
#include <vector>

namespace namenswerk::test {

class Bytes {
public:
    explicit Bytes(bool little) : little_(little) {}
    Bytes &u16(int v)
    {
        char b[2];
        little_ ? qToLittleEndian<quint16>(v, b) : qToBigEndian<quint16>(v, b);
        out.append(b, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char b[4];
        little_ ? qToLittleEndian<quint32>(v, b) : qToBigEndian<quint32>(v, b);
        out.append(b, 4);
        return *this;
    }
    QByteArray out;

private:
    bool little_;
};

// One directory entry: text for ASCII (2) and byte (1, 7) types, numbers for
// SHORT (3), LONG (4) and RATIONAL (5, numerator and denominator in turn).
struct TiffEntry {
    int tag = 0;
    int type = 2;
    QByteArray text;
    std::vector<quint32> numbers;
};

TiffEntry asciiEntry(int tag, const QByteArray &text);
TiffEntry shortEntry(int tag, quint32 value);
TiffEntry rationalEntry(int tag, quint32 numerator, quint32 denominator);
TiffEntry bytesEntry(int tag, const QByteArray &bytes);

using TiffEntries = std::vector<TiffEntry>;
using Tags = std::vector<std::pair<int, QByteArray>>; // tag number, date text

// A TIFF header whose first directory holds the ifd0 entries and, when exif
// is not empty, a pointer to an Exif directory holding those.
QByteArray tiffWith(bool little, const TiffEntries &ifd0, const TiffEntries &exif = {});
// The same with date texts only.
QByteArray tiff(bool little, const Tags &ifd0, const Tags &exif = {});

// What a camera writes about itself; empty texts and zero numbers are left
// out, fractions are numerator and denominator.
struct CameraExif {
    QByteArray make;
    QByteArray model;
    QByteArray lens;
    quint32 iso = 0;
    std::pair<quint32, quint32> fnumber{};
    std::pair<quint32, quint32> exposure{};
    std::pair<quint32, quint32> focal{};
    TiffEntries moreExif = {}; // such as the capture date
};

// A TIFF block with make and model in IFD0 and the rest in the Exif directory.
QByteArray cameraTiff(bool little, const CameraExif &camera);

// A JPEG head: JFIF, an Exif segment unless exifTiff is null, an XMP
// segment unless xmp is null, a frame header and the start of scan.
QByteArray jpeg(const QByteArray &exifTiff, const QByteArray &xmp = {});

// An XMP packet around the given RDF content; the rdf prefix is bound.
QByteArray xmpPacket(const QByteArray &rdfContent);
// A description with the attributes given, binding the usual prefixes.
QByteArray xmpDescription(const QByteArray &attributes, const QByteArray &elements = {});

QByteArray box(const char *type, const QByteArray &body);
QByteArray fullBox(const char *type, int version, const QByteArray &body);
QByteArray movieHeader(quint64 created, bool version1);
// An MP4 with a big media box before the movie box, as cameras write it;
// moovExtra goes into the movie box behind the header, topExtra behind it.
QByteArray movie(const char *brand, quint64 created, bool version1,
                 const QByteArray &moovExtra = {}, const QByteArray &topExtra = {});
// The "meta" box of a phone video with the creation date as a key; iso
// gives the box a version and flags as ISO files have.
QByteArray quickTimeMeta(const QByteArray &creationDate, bool iso = false);
// A top-level "uuid" box with the XMP identifier.
QByteArray xmpUuidBox(const QByteArray &packet);
// A number of 0, 4 or 8 bytes, as "iloc" stores offsets and lengths.
QByteArray sized(int width, quint64 value);

// How a HEIF file describes its items: a picture, the Exif block (unless
// the file is built without one) and an XMP packet (when there is one).
struct HeifLayout {
    const char *brand = "heic";
    int infeVersion = 2;
    int ilocVersion = 0;
    int offsetWidth = 4;
    int baseWidth = 0;
    int indexWidth = 0; // versions 1 and 2 only
    int method = 0;
    // The block's distance to the TIFF header spans "Exif\0\0"; without it
    // the distance is 0 and the marker stays.
    bool distanceOverMarker = true;
    std::optional<quint64> exifAt = std::nullopt; // forged place of the Exif item
    std::optional<quint64> exifLength = std::nullopt;
    QByteArray xmp = {};
    const char *xmpContentType = "application/rdf+xml";
};

// A HEIF file: "ftyp", "meta" with the items' types and places, and "mdat"
// holding the items' bytes. A null exifTiff leaves the Exif item out.
QByteArray heif(const QByteArray &exifTiff, const HeifLayout &layout = {});

} // namespace namenswerk::test
