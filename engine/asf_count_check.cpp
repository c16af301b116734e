// SPDX-License-Identifier: GPL-3.0-or-later
// The tag library reads an ASF list entry by entry from wherever the count
// stood, and keeps going past the end of the file, where every read is empty
// and costs nothing but time. An entry of the extended content description
// takes at least 6 bytes, a record of the metadata objects at least 12, so a
// count whose entries cannot fit in the rest of the file is forged.
//
// The library walks the header object by object, but after a list it goes on
// where the entries ended, not where the object said it ends; a forged file
// can make the two differ. Small files, the shape such forgeries take, are
// therefore searched for every list wherever it stands. In larger files the
// entries of any count fit, unless the list lies at the very end; there the
// objects of the header are walked as a real file lays them out.

#include "engine/header_bytes.h"
#include "engine/tag_structure_checks.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>

namespace namenswerk {

namespace {

constexpr std::int64_t GuidSize = 16;
constexpr std::int64_t ObjectHeaderSize = GuidSize + 8;
constexpr std::int64_t CountSize = 2;
// Header: object header, object count (4), two reserved bytes.
constexpr std::int64_t HeaderChildrenOffset = ObjectHeaderSize + 6;
// Header extension: object header, reserved GUID (16), reserved (2), data size (4).
constexpr std::int64_t ExtensionChildrenOffset = ObjectHeaderSize + GuidSize + 6;
// Up to this size the whole file is searched: 65,535 records of 12 bytes.
constexpr std::int64_t WholeSearchLimit = 65535 * 12 + 1024;

const QByteArray HeaderGuid = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray HeaderExtensionGuid = QByteArray::fromHex("b503bf5f2ea9cf118ee300c00c205365");

struct ListKind {
    QByteArray guid;
    std::int64_t smallestEntry;
};

const std::array<ListKind, 3> ListKinds{{
    {QByteArray::fromHex("40a4d0d207e3d21197f000a0c95ea850"), 6},  // extended content
    {QByteArray::fromHex("eacbf8c5af5b77488467aa8c44fa4cca"), 12}, // metadata
    {QByteArray::fromHex("941c23449894d149a1411d134e457054"), 12}, // metadata library
}};

std::int64_t smallestEntry(QByteArrayView guid)
{
    for (const ListKind &kind : ListKinds) {
        if (guid == kind.guid) {
            return kind.smallestEntry;
        }
    }
    return 0;
}

// Whether the count after the list object header at offset asks for more
// entries than the file holds behind it.
bool countTooLarge(HeaderBytes &bytes, std::int64_t offset, std::int64_t fileEnd,
                   std::int64_t entry)
{
    const std::int64_t listStart = offset + ObjectHeaderSize;
    if (!bytes.has(listStart, CountSize)) {
        return false; // an empty read: the library counts 0
    }
    const std::int64_t count = bytes.u16(listStart, ByteOrder::Little);
    return count * entry > fileEnd - (listStart + CountSize);
}

bool anyListOverfull(const QByteArray &file)
{
    for (const ListKind &kind : ListKinds) {
        for (qsizetype at = file.indexOf(kind.guid); at >= 0;
             at = file.indexOf(kind.guid, at + 1)) {
            const qsizetype countAt = at + ObjectHeaderSize;
            if (countAt + CountSize > file.size()) {
                continue;
            }
            const auto *count = reinterpret_cast<const uchar *>(file.constData() + countAt);
            const std::int64_t entries = count[0] | (count[1] << 8);
            if (entries * kind.smallestEntry > file.size() - (countAt + CountSize)) {
                return true;
            }
        }
    }
    return false;
}

struct Object {
    QByteArray guid;
    std::int64_t size = 0; // 0: a size no walk can follow
};

Object objectAt(HeaderBytes &bytes, std::int64_t offset)
{
    Object object;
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

// Walks the objects in [offset, end), and into a header extension.
bool walkedListOverfull(HeaderBytes &bytes, std::int64_t offset, std::int64_t end,
                        std::int64_t fileEnd, int depth)
{
    while (offset + ObjectHeaderSize <= end && bytes.has(offset, ObjectHeaderSize)) {
        const Object object = objectAt(bytes, offset);
        if (const std::int64_t entry = smallestEntry(object.guid);
            entry > 0 && countTooLarge(bytes, offset, fileEnd, entry)) {
            return true;
        }
        if (object.size == 0) {
            return false;
        }
        const std::int64_t objectEnd = std::min(end, offset + object.size);
        if (object.guid == HeaderExtensionGuid && depth == 0 &&
            walkedListOverfull(bytes, offset + ExtensionChildrenOffset, objectEnd, fileEnd,
                               depth + 1)) {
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
    const std::int64_t fileEnd = device.size();
    if (fileEnd <= WholeSearchLimit && device.seek(0)) {
        return anyListOverfull(device.read(fileEnd));
    }
    const Object header = objectAt(bytes, 0);
    const std::int64_t end = header.size == 0 ? fileEnd : std::min(fileEnd, header.size);
    return walkedListOverfull(bytes, HeaderChildrenOffset, end, fileEnd, 0);
}

} // namespace namenswerk
