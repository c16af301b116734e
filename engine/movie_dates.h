// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What movie files (MP4, MOV, 3GP and HEIF sequences) say about when they
// were recorded, beyond the movie header. Every read goes through
// HeaderBytes and within the boxes that hold it.

#include "engine/capture_date_boxes.h"

#include <cstdint>
#include <optional>

namespace namenswerk {

// Where a movie's XMP packet lies: a top-level "uuid" box with the XMP
// identifier, as MP4 writers place it, or an "XMP_" box at the top level or
// in "moov"/"udta", as QuickTime writers do. At most MaxXmpPacketBytes.
std::optional<Extent> movieXmpPacket(HeaderBytes &header, std::int64_t fileSize);

// The value of "com.apple.quicktime.creationdate" in the "keys" and "ilst"
// boxes of "moov"/"meta", which phones write with their local clock time and
// its offset; the clock time is kept as written.
std::optional<std::int64_t> quickTimeCreationDate(HeaderBytes &header, const Box &moov);

} // namespace namenswerk
