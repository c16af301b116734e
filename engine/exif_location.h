// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/header_bytes.h"

#include <cstdint>
#include <optional>

class QIODevice;

namespace namenswerk {

// Where the TIFF header of a file's Exif block starts: behind "Exif\0\0" in
// a JPEG's APP1 segment, at 0 in a TIFF or TIFF-based raw file, in the Exif
// item of a HEIF picture. None for any other file.
std::optional<std::int64_t> exifTiffStart(QIODevice &device);

// The byte order a TIFF header at base announces; none when base holds no
// TIFF header.
std::optional<ByteOrder> tiffByteOrder(HeaderBytes &header, std::int64_t base);

} // namespace namenswerk
