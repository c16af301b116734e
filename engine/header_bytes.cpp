// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/header_bytes.h"

#include <QIODevice>
#include <QtEndian>

namespace namenswerk {

bool HeaderBytes::contains(std::int64_t offset, std::int64_t count) const
{
    // The block can be shorter than BlockSize near the end of the file, so the test is against its
    // actual size.
    return offset >= blockStart_ && offset - blockStart_ + count <= block_.size();
}

const uchar *HeaderBytes::at(std::int64_t offset, std::int64_t count)
{
    // A count above BlockSize could never fit in one block, and a negative offset cannot be
    // sought.
    if (offset < 0 || count > BlockSize) {
        return nullptr;
    }
    if (!contains(offset, count)) {
        // Seeking past the end is refused by some devices and silently
        // allowed by others; neither would deliver anything.
        if (device_.isSequential() || offset >= device_.size() || !device_.seek(offset)) {
            return nullptr;
        }
        // The block starts at the requested offset: a read at 5000 fills 5000 to 7047, so later
        // reads in that range need no seek.
        block_ = device_.read(BlockSize);
        blockStart_ = offset;
        // Near the end the device delivers fewer bytes: with a 100-byte file, 4 bytes at 98 leave
        // only 2 in the block, so the read fails.
        if (!contains(offset, count)) {
            return nullptr;
        }
    }
    return reinterpret_cast<const uchar *>(block_.constData()) + (offset - blockStart_);
}

const uchar *HeaderBytes::checked(std::int64_t offset, std::int64_t count)
{
    // Failure is sticky: once one read fails, every later checked read fails too, so a single ok()
    // test covers a whole sequence.
    const uchar *bytes = ok_ ? at(offset, count) : nullptr;
    ok_ = bytes != nullptr;
    return bytes;
}

bool HeaderBytes::has(std::int64_t offset, std::int64_t count)
{
    // Calls at() directly, so ok_ stays as it was, though the block may still be refilled.
    return at(offset, count) != nullptr;
}

std::uint32_t HeaderBytes::u8(std::int64_t offset)
{
    const uchar *bytes = checked(offset, 1);
    return bytes ? *bytes : 0;
}

template <typename T> std::uint32_t HeaderBytes::number(std::int64_t offset, ByteOrder order)
{
    const uchar *bytes = checked(offset, sizeof(T));
    if (!bytes) {
        return 0;
    }
    // The 16- or 32-bit value is widened to 32 bits, so u16 and u32 share this one path.
    return order == ByteOrder::Big ? qFromBigEndian<T>(bytes) : qFromLittleEndian<T>(bytes);
}

std::uint32_t HeaderBytes::u16(std::int64_t offset, ByteOrder order)
{
    return number<quint16>(offset, order);
}

std::uint32_t HeaderBytes::u32(std::int64_t offset, ByteOrder order)
{
    return number<quint32>(offset, order);
}

bool HeaderBytes::matches(std::int64_t offset, QByteArrayView expected)
{
    const uchar *bytes = checked(offset, expected.size());
    return bytes != nullptr && QByteArrayView(bytes, expected.size()) == expected;
}

QByteArray HeaderBytes::span(std::int64_t offset, std::int64_t count)
{
    // Spans that fit in a block go through the block, with the same bookkeeping as the number
    // reads.
    if (count <= BlockSize) {
        const uchar *bytes = checked(offset, count);
        return bytes ? QByteArray(reinterpret_cast<const char *>(bytes), count) : QByteArray();
    }
    // Read past the block, which stays as it was: the next read outside it
    // seeks anyway.
    ok_ = ok_ && offset >= 0 && count <= MaxSpan && !device_.isSequential() &&
          offset < device_.size() && device_.seek(offset);
    QByteArray bytes = ok_ ? device_.read(count) : QByteArray();
    // A short read fails the whole reader, not just this span.
    ok_ = ok_ && bytes.size() == count;
    return ok_ ? bytes : QByteArray();
}

} // namespace namenswerk
