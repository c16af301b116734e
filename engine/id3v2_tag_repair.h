// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace namenswerk {

// An ID3v2 header, and the footer of version 4, take ten bytes.
inline constexpr qsizetype Id3v2HeaderSize = 10;

// Whether bytes (at least a header) start an ID3v2 tag that TagLib 1.13
// would mismeasure, losing frames:
// - version 4 with an extended header: it subtracts that header from the
//   frames' end as well as from their start, so a frame that ends in the
//   tag's last bytes is lost;
// - version 3 with an extended header: it takes the header's size as
//   counting itself, which it does not there, and starts reading the frames
//   four bytes early, where it finds none;
// - version 4 with a footer: it subtracts the footer from frames that do not
//   include it, with the same loss as the first.
bool id3v2TagNeedsRepair(QByteArrayView bytes);

// The tag (its header, then as much of the rest as the file holds) as it
// would have been written without what TagLib mismeasures: the extended
// header taken out (it only holds a checksum and restrictions, which no
// name uses), a version 3 tag's unsynchronisation undone for that, the
// footer left off; the flags cleared and the size set to match. Empty when
// the tag needs no repair or the extended header's size does not fit; the
// tag is then left as it is.
QByteArray repairedId3v2Tag(QByteArrayView tag);

// The size of a whole tag that starts with header: header, frames and the
// footer if it has one; 0 for bytes that are no ID3v2 header.
qsizetype id3v2TagSize(QByteArrayView header);

} // namespace namenswerk
