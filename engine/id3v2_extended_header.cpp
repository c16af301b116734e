// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/id3v2_extended_header.h"

#include <QtEndian>

#include <cstdint>
#include <optional>

namespace namenswerk {

namespace {

constexpr char ExtendedHeaderFlag = 0x40;
constexpr char UnsynchronisationFlag = '\x80';
constexpr char FooterFlag = 0x10;

std::uint8_t byteAt(QByteArrayView bytes, qsizetype at)
{
    return static_cast<std::uint8_t>(bytes[at]);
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

// The bytes the extended header takes, counted from the end of the tag
// header; none where they cannot be told or do not fit in the tag.
std::optional<quint32> extendedHeaderLength(QByteArrayView tag, quint32 tagSize)
{
    const qsizetype present = tag.size() - Id3v2HeaderSize;
    if (present < 4) {
        return std::nullopt;
    }
    std::optional<quint32> length;
    if (versionOf(tag) == 4) {
        // Synchsafe, counting its own four bytes; at least size, flag
        // count and one byte of flags.
        length = syncSafeAt(tag, Id3v2HeaderSize);
        if (length && *length < 6) {
            length.reset();
        }
    } else {
        // A plain number that leaves out its own four bytes: 6, or 10 with
        // a checksum.
        const quint32 rest = qFromBigEndian<quint32>(tag.data() + Id3v2HeaderSize);
        if (rest == 6 || rest == 10) {
            length = rest + 4;
        }
    }
    if (!length || *length > tagSize || *length > static_cast<quint64>(present)) {
        return std::nullopt;
    }
    return length;
}

} // namespace

bool hasId3v2ExtendedHeader(QByteArrayView bytes)
{
    return isId3v2Header(bytes) && versionOf(bytes) >= 3 &&
           (bytes[5] & ExtendedHeaderFlag) == ExtendedHeaderFlag;
}

qsizetype id3v2TagSize(QByteArrayView header)
{
    if (!isId3v2Header(header)) {
        return 0;
    }
    const bool footer = versionOf(header) == 4 && (header[5] & FooterFlag) == FooterFlag;
    return Id3v2HeaderSize + *syncSafeAt(header, 6) + (footer ? Id3v2HeaderSize : 0);
}

QByteArray id3v2WithoutExtendedHeader(QByteArrayView tag)
{
    if (!hasId3v2ExtendedHeader(tag)) {
        return {};
    }
    // Version 3 unsynchronises the extended header with the frames; TagLib
    // undoes that for the whole tag, after this point.
    if (versionOf(tag) == 3 && (tag[5] & UnsynchronisationFlag) == UnsynchronisationFlag) {
        return {};
    }
    const quint32 tagSize = *syncSafeAt(tag, 6);
    const std::optional<quint32> extended = extendedHeaderLength(tag, tagSize);
    if (!extended) {
        return {};
    }
    QByteArray repaired = tag.first(Id3v2HeaderSize).toByteArray();
    repaired[5] = static_cast<char>(repaired[5] & ~ExtendedHeaderFlag);
    repaired.replace(6, 4, syncSafe(tagSize - *extended));
    repaired += tag.sliced(Id3v2HeaderSize + *extended);
    return repaired;
}

} // namespace namenswerk
