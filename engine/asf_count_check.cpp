// SPDX-License-Identifier: GPL-3.0-or-later
// Compares each count in an ASF header with the bytes of the object that
// holds the list: an entry of the extended content description takes at
// least 6 bytes, a record of the metadata objects at least 12.

#include "engine/header_bytes.h"
#include "engine/tag_structure_checks.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstdint>

namespace namenswerk {

namespace {

constexpr std::int64_t GuidSize = 16;
constexpr std::int64_t ObjectHeaderSize = GuidSize + 8;
// Header: object header, object count (4), two reserved bytes.
constexpr std::int64_t HeaderChildrenOffset = ObjectHeaderSize + 6;
// Header extension: object header, reserved GUID (16), reserved (2), data size (4).
constexpr std::int64_t ExtensionChildrenOffset = ObjectHeaderSize + GuidSize + 6;

const QByteArray HeaderGuid = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray HeaderExtensionGuid = QByteArray::fromHex("b503bf5f2ea9cf118ee300c00c205365");
const QByteArray ExtendedContentGuid = QByteArray::fromHex("40a4d0d207e3d21197f000a0c95ea850");
const QByteArray MetadataGuid = QByteArray::fromHex("eacbf8c5af5b77488467aa8c44fa4cca");
const QByteArray MetadataLibraryGuid = QByteArray::fromHex("941c23449894d149a1411d134e457054");

struct Object {
    QByteArray guid;
    std::int64_t size = 0; // 0: not a usable object
};

Object objectAt(HeaderBytes &bytes, std::int64_t offset)
{
    Object object;
    if (!bytes.has(offset, ObjectHeaderSize)) {
        return object;
    }
    for (std::int64_t index = 0; index < GuidSize; ++index) {
        object.guid.append(static_cast<char>(bytes.u8(offset + index)));
    }
    const std::int64_t low = bytes.u32(offset + GuidSize, ByteOrder::Little);
    const std::int64_t high = bytes.u32(offset + GuidSize + 4, ByteOrder::Little);
    if (high == 0 && low >= ObjectHeaderSize) {
        object.size = low;
    }
    return object;
}

// The smallest entry a list object can hold; 0 for objects without a list.
std::int64_t smallestEntry(const QByteArray &guid)
{
    if (guid == ExtendedContentGuid) {
        return 6;
    }
    if (guid == MetadataGuid || guid == MetadataLibraryGuid) {
        return 12;
    }
    return 0;
}

// Whether a list object in [offset, end) announces more entries than fit.
bool countTooLarge(HeaderBytes &bytes, std::int64_t offset, std::int64_t end, std::int64_t entry)
{
    const std::int64_t listStart = offset + ObjectHeaderSize + 2;
    if (!bytes.has(listStart - 2, 2)) {
        return false;
    }
    const std::int64_t count = bytes.u16(listStart - 2, ByteOrder::Little);
    return count * entry > end - listStart;
}

// Walks the objects in [offset, end), and into a header extension.
bool listsOverfull(HeaderBytes &bytes, std::int64_t offset, std::int64_t end, int depth)
{
    while (offset + ObjectHeaderSize <= end) {
        const Object object = objectAt(bytes, offset);
        if (object.size == 0) {
            return false;
        }
        const std::int64_t objectEnd = std::min(end, offset + object.size);
        if (const std::int64_t entry = smallestEntry(object.guid);
            entry > 0 && countTooLarge(bytes, offset, objectEnd, entry)) {
            return true;
        }
        if (object.guid == HeaderExtensionGuid && depth == 0 &&
            listsOverfull(bytes, offset + ExtensionChildrenOffset, objectEnd, depth + 1)) {
            return true;
        }
        offset += object.size;
    }
    return false;
}

} // namespace

bool asfCountsExceedTheirObjects(QIODevice &device)
{
    HeaderBytes bytes(device);
    if (!bytes.has(0, HeaderChildrenOffset) || !bytes.matches(0, HeaderGuid)) {
        return false;
    }
    const Object header = objectAt(bytes, 0);
    const std::int64_t end = std::min<std::int64_t>(device.size(), header.size);
    return listsOverfull(bytes, HeaderChildrenOffset, end, 0);
}

} // namespace namenswerk
