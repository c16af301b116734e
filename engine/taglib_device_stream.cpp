// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/taglib_device_stream.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>

namespace namenswerk {

// A negative device size is taken as 0, so every read on such a device returns nothing.
TagLibDeviceStream::TagLibDeviceStream(QIODevice &device, QByteArray fileName, std::int64_t budget)
    : device_(device), fileName_(std::move(fileName)), budget_(budget),
      size_(std::max<std::int64_t>(0, device.size()))
{
}

bool TagLibDeviceStream::isOpen() const
{
    return device_.isOpen();
}

TagLib::ByteVector TagLibDeviceStream::readBlock(unsigned long length)
{
    // The read takes the smallest of three limits: the request capped at INT32_MAX, what lies
    // before the end, and the budget left. With size 1000, position 900, 50 budget left and 4096
    // asked, that is 50; a position past the end makes it negative.
    const std::int64_t wanted =
        std::min({static_cast<std::int64_t>(std::min<unsigned long>(length, INT32_MAX)),
                  size_ - position_, budget_ - bytesRead_});
    // Seeking on each read keeps position_ in charge, whatever other reads left the device at.
    if (wanted <= 0 || !device_.seek(position_)) {
        return {};
    }
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    const qint64 got = device_.read(block.data(), wanted);
    if (got <= 0) {
        return {};
    }
    // A short read shrinks the block, and both the position and the budget move by the bytes
    // actually read.
    block.resize(static_cast<unsigned int>(got));
    position_ += got;
    bytesRead_ += got;
    return block;
}

// Positions outside the file are kept as they are asked for: a read from
// there finds nothing, as it would in a file.
void TagLibDeviceStream::seek(long offset, Position p)
{
    std::int64_t base = 0;
    if (p == Current) {
        base = position_;
    } else if (p == End) {
        base = size_;
    }
    std::int64_t target = 0;
    // On overflow, a negative offset clamps to 0 and any other offset to INT64_MAX; the max below
    // also clamps negative targets to 0.
    if (__builtin_add_overflow(base, static_cast<std::int64_t>(offset), &target)) {
        target = offset < 0 ? 0 : INT64_MAX;
    }
    position_ = std::max<std::int64_t>(0, target);
}

} // namespace namenswerk
