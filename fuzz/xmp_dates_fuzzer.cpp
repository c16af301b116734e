// SPDX-License-Identifier: GPL-3.0-or-later
// XMP packets: the capture date reader over a packet's text, and the date
// text reader over the same bytes.
//
// Input: the packet's bytes.

#include "engine/xmp_dates.h"
#include "fuzz/fuzz_check.h"

#include <QByteArrayView>

#include <cstdint>

using namespace namenswerk;

namespace {

// 0001-01-01 and 9999-12-31 23:59:60, the dates the reader can give.
constexpr std::int64_t FirstDate = -62135596800;
constexpr std::int64_t LastDate = 253402300800;

bool fromXmp(CaptureSource source)
{
    return source == CaptureSource::XmpDateTimeOriginal || source == CaptureSource::XmpCreateDate ||
           source == CaptureSource::XmpDateCreated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const CaptureDate date = captureDateFromXmp(bytes);
    FUZZ_CHECK(date.source == CaptureSource::None ? date.date == 0 : fromXmp(date.source));
    FUZZ_CHECK(date.date >= FirstDate && date.date <= LastDate);
    if (const auto value = xmpDateValue(bytes)) {
        FUZZ_CHECK(*value >= FirstDate && *value <= LastDate);
    }
    return 0;
}
