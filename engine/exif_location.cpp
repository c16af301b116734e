// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/exif_location.h"

#include "engine/capture_date_boxes.h"
#include "engine/jpeg_segments.h"

#include <QIODevice>

namespace namenswerk {

namespace {

constexpr std::uint32_t LittleMark = 0x4949; // "II"
constexpr std::uint32_t BigMark = 0x4D4D;    // "MM"
constexpr std::uint32_t App1 = 0xE1;

// Walks the JPEG segments in order and returns the offset just behind the six-byte signature of
// the first APP1 segment that carries it; that segment's content starts four bytes past its
// position.
std::optional<std::int64_t> jpegExif(HeaderBytes &header)
{
    JpegSegments segments(header);
    while (const auto segment = segments.next()) {
        const std::int64_t content = segment->pos + 4;
        // has() does not mark a failure, so a segment too short for the signature is just passed
        // over.
        if (segment->marker == App1 && header.has(content, 6) &&
            header.matches(content, QByteArrayView("Exif\0\0", 6))) {
            return content + 6;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ByteOrder> tiffByteOrder(HeaderBytes &header, std::int64_t base)
{
    // Both marks read the same in either byte order, so reading big-endian is enough to tell them
    // apart.
    const std::uint32_t mark = header.u16(base, ByteOrder::Big);
    if (!header.ok() || (mark != LittleMark && mark != BigMark)) {
        return std::nullopt;
    }
    return mark == LittleMark ? ByteOrder::Little : ByteOrder::Big;
}

std::optional<std::int64_t> exifTiffStart(QIODevice &device)
{
    HeaderBytes header(device);
    // Twelve bytes cover the magic and the four bytes at offset 4 tested for "ftyp" below.
    if (!header.has(0, 12)) {
        return std::nullopt;
    }
    const std::uint32_t magic = header.u32(0, ByteOrder::Big);
    // The top two bytes 0xFFD8 are a JPEG's start-of-image marker.
    if ((magic >> 16) == 0xFFD8) {
        return jpegExif(header);
    }
    // TIFF and the raw kinds that change its magic number.
    if ((magic >> 16) == LittleMark || (magic >> 16) == BigMark) {
        return 0;
    }
    if (header.u32(4, ByteOrder::Big) != fourCc("ftyp")) {
        return std::nullopt;
    }
    const std::int64_t fileSize = device.size();
    const auto meta = findBox(header, 0, fileSize, fourCc("meta"));
    // The meta box is searched across the whole file, from 0 to its size.
    return meta ? heifExifTiff(header, *meta, fileSize) : std::nullopt;
}

} // namespace namenswerk
