// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/id3v2_tag_repair.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace namenswerk {

namespace {

constexpr char UnsynchronisationFlag = '\x80';
constexpr char ExtendedHeaderFlag = 0x40;
constexpr char FooterFlag = 0x10;

std::uint8_t byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

bool hasFlag(QByteArrayView header, char flag)
{
    return (header[5] & flag) == flag;
}

// 28 bits in four bytes of seven; none for a byte with its top bit set.
std::optional<quint32> syncSafeAt(QByteArrayView bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype index = at; index < at + 4; ++index) {
        if (byteAt(bytes, index) >= 0x80) {
            return std::nullopt;
        }
        value = (value << 7) | byteAt(bytes, index);
    }
    return value;
}

QByteArray syncSafe(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (qsizetype index = 3; index >= 0; --index) {
        bytes[index] = static_cast<char>(value & 0x7F);
        value >>= 7;
    }
    return bytes;
}

bool isId3v2Header(QByteArrayView bytes)
{
    return bytes.size() >= Id3v2HeaderSize && bytes.startsWith("ID3") && byteAt(bytes, 3) >= 2 &&
           byteAt(bytes, 3) <= 4 && byteAt(bytes, 4) != 0xFF && syncSafeAt(bytes, 6).has_value();
}

int versionOf(QByteArrayView header)
{
    return byteAt(header, 3);
}

bool hasFooter(QByteArrayView header)
{
    return versionOf(header) == 4 && hasFlag(header, FooterFlag);
}

// A writer puts a zero byte behind every 0xFF that could be taken for the
// start of an MPEG frame; reading takes those out again.
QByteArray withoutUnsynchronisation(QByteArrayView bytes)
{
    QByteArray plain;
    plain.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        plain.append(bytes[at]);
        if (byteAt(bytes, at) == 0xFF && at + 1 < bytes.size() && bytes[at + 1] == '\0') {
            ++at;
        }
    }
    return plain;
}

// The bytes the extended header takes at the start of the frames; none
// where they cannot be told or do not fit.
std::optional<qsizetype> extendedHeaderLength(int version, QByteArrayView frames)
{
    if (frames.size() < 4) {
        return std::nullopt;
    }
    std::optional<qsizetype> length;
    if (version == 4) {
        // Synchsafe, counting its own four bytes; at least size, flag
        // count and one byte of flags.
        if (const std::optional<quint32> size = syncSafeAt(frames, 0); size && *size >= 6) {
            length = *size;
        }
    } else {
        // A plain number that leaves out its own four bytes: 6, or 10 with
        // a checksum.
        const auto rest = qFromBigEndian<quint32>(frames.data());
        if (rest == 6 || rest == 10) {
            length = rest + 4;
        }
    }
    if (!length || *length > frames.size()) {
        return std::nullopt;
    }
    return length;
}

} // namespace

bool id3v2TagNeedsRepair(QByteArrayView bytes)
{
    return isId3v2Header(bytes) &&
           ((versionOf(bytes) >= 3 && hasFlag(bytes, ExtendedHeaderFlag)) || hasFooter(bytes));
}

qsizetype id3v2TagSize(QByteArrayView header)
{
    if (!isId3v2Header(header)) {
        return 0;
    }
    return Id3v2HeaderSize + *syncSafeAt(header, 6) + (hasFooter(header) ? Id3v2HeaderSize : 0);
}

QByteArray repairedId3v2Tag(QByteArrayView tag)
{
    if (!id3v2TagNeedsRepair(tag)) {
        return {};
    }
    const int version = versionOf(tag);
    QByteArray header = tag.first(Id3v2HeaderSize).toByteArray();
    // The frames as the header counts them: no footer.
    const qsizetype counted =
        std::min<qsizetype>(*syncSafeAt(tag, 6), tag.size() - Id3v2HeaderSize);
    QByteArray frames = tag.sliced(Id3v2HeaderSize, counted).toByteArray();
    if (hasFlag(header, ExtendedHeaderFlag) && version >= 3) {
        // Version 3 unsynchronises the extended header with the frames.
        if (version == 3 && hasFlag(header, UnsynchronisationFlag)) {
            frames = withoutUnsynchronisation(frames);
            header[5] = static_cast<char>(header[5] & ~UnsynchronisationFlag);
        }
        const std::optional<qsizetype> extended = extendedHeaderLength(version, frames);
        if (!extended) {
            return {};
        }
        frames.remove(0, *extended);
        header[5] = static_cast<char>(header[5] & ~ExtendedHeaderFlag);
    }
    if (version == 4) {
        header[5] = static_cast<char>(header[5] & ~FooterFlag);
    }
    header.replace(6, 4, syncSafe(static_cast<quint32>(frames.size())));
    return header + frames;
}

} // namespace namenswerk
