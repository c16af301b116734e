// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace namenswerk {

// An ID3v2 header, and the footer of version 4, take ten bytes.
inline constexpr qsizetype Id3v2HeaderSize = 10;

// Whether bytes (at least a header) start an ID3v2 tag of version 3 or 4
// that has an extended header. TagLib 1.13 mismeasures those: in version 4
// it subtracts the extended header from the frames' end as well as from
// their start, so a frame that ends in the tag's last bytes is lost; in
// version 3 it takes the size as counting itself, which it does not, and
// starts reading the frames four bytes early.
bool hasId3v2ExtendedHeader(QByteArrayView bytes);

// The tag (its header, then as much of the rest as the file holds) as it
// would have been written without the extended header: that header taken
// out, its flag cleared and the tag's size reduced to match. The extended
// header only holds a checksum and restrictions, which no name uses. Empty
// when the tag has no extended header or it cannot be taken out safely (a
// size that does not fit, a version 3 tag that is unsynchronised as a
// whole); the tag is then left as it is.
QByteArray id3v2WithoutExtendedHeader(QByteArrayView tag);

// The size of a whole tag that starts with header: header, frames and the
// footer if it has one; 0 for bytes that are no ID3v2 header.
qsizetype id3v2TagSize(QByteArrayView header);

} // namespace namenswerk
