// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/capture_date.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace namenswerk {

// At most this much of an XMP packet is read: a JPEG segment holds no more,
// and the dates stand near the start of the packets of other files too.
inline constexpr std::int64_t MaxXmpPacketBytes = std::int64_t{64} * 1024;

// A date as XMP and QuickTime write it: "2024-05-17T14:03:59.12+02:00", or
// only its first parts ("2024-05-17", "2024-05"); a missing time is
// midnight, a missing day the first. The clock time stays as written and an
// offset or "Z" behind it is passed over. Colons between the date's parts
// and a blank before the time, which some writers use, are read as well.
std::optional<std::int64_t> xmpDateValue(QByteArrayView text);

// The capture date an XMP packet holds, from exif:DateTimeOriginal, else
// xmp:CreateDate, else photoshop:DateCreated; as attributes of a
// description or as elements of their own, under whatever prefix the
// packet binds to their namespaces. A packet that is cut off or broken
// still gives what stood before the fault. Source None: there is none.
CaptureDate captureDateFromXmp(QByteArrayView packet);

} // namespace namenswerk
