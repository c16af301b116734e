// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the MP4 atom tree the way the tag library reads it, but with a list
// of open containers instead of recursion, and stops at a depth no real file
// comes near (a tag sits about six containers deep).

#include "engine/audio_tags.h"
#include "engine/header_bytes.h"
#include "engine/tag_structure_checks.h"

#include <QByteArrayView>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace namenswerk {

namespace {

constexpr std::size_t MaxContainerDepth = 64;
constexpr std::int64_t AtomHeaderSize = 8;

// The atoms the library opens, and how many bytes of their own some of them
// hold before their children.
std::int64_t childrenOffset(QByteArrayView type)
{
    static constexpr std::array<const char *, 11> Containers{
        "moov", "udta", "mdia", "meta", "ilst", "stbl", "minf", "moof", "traf", "trak", "stsd"};
    if (type == "meta") {
        return 4;
    }
    if (type == "stsd") {
        return 8;
    }
    const bool container = std::any_of(Containers.begin(), Containers.end(),
                                       [&](const char *name) { return type == name; });
    return container ? 0 : -1;
}

struct Atom {
    std::int64_t length = 0; // 0: the walk cannot go on
    std::int64_t headerSize = AtomHeaderSize;
    QByteArray type;
};

Atom atomAt(HeaderBytes &bytes, std::int64_t offset, std::int64_t fileEnd)
{
    Atom atom;
    if (!bytes.has(offset, AtomHeaderSize)) {
        return atom;
    }
    const std::int64_t declared = bytes.u32(offset, ByteOrder::Big);
    for (std::int64_t index = 4; index < AtomHeaderSize; ++index) {
        atom.type.append(static_cast<char>(bytes.u8(offset + index)));
    }
    if (declared == 0) {
        atom.length = fileEnd - offset;
    } else if (declared == 1) {
        const std::int64_t high = bytes.u32(offset + 8, ByteOrder::Big);
        const std::int64_t low = bytes.u32(offset + 12, ByteOrder::Big);
        atom.headerSize = 16;
        // Beyond what may be read, the library finds no more atoms either.
        atom.length = high == 0 && bytes.ok() ? low : 0;
    } else {
        atom.length = declared;
    }
    if (atom.length < AtomHeaderSize) {
        atom.length = 0;
    }
    return atom;
}

} // namespace

bool mp4AtomsNestTooDeep(QIODevice &device)
{
    HeaderBytes bytes(device);
    const std::int64_t fileEnd = std::min<std::int64_t>(device.size(), MaxTagBytesRead);
    std::vector<std::int64_t> containerEnds{fileEnd};
    std::int64_t offset = 0;
    while (!containerEnds.empty()) {
        if (offset + AtomHeaderSize > containerEnds.back()) {
            offset = std::max(offset, containerEnds.back());
            containerEnds.pop_back();
            continue;
        }
        const Atom atom = atomAt(bytes, offset, fileEnd);
        if (atom.length == 0) {
            return false;
        }
        const std::int64_t children = childrenOffset(atom.type);
        if (children < 0) {
            offset += atom.length;
            continue;
        }
        if (containerEnds.size() > MaxContainerDepth) {
            return true;
        }
        containerEnds.push_back(offset + atom.length);
        offset += atom.headerSize + children;
    }
    return false;
}

} // namespace namenswerk
