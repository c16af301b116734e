// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/movie_dates.h"

#include "engine/xmp_dates.h"

#include <algorithm>
#include <array>

namespace namenswerk {

namespace {

constexpr auto Big = ByteOrder::Big;
// Far more boxes than any parent holds in a real file, as for the other walks.
constexpr int MaxBoxes = 256;
constexpr std::uint32_t MaxKeys = 1024;
// "2024-05-17T14:03:59+0200" and a little room for fractions.
constexpr std::int64_t MaxDateText = 64;
constexpr std::int64_t FullBoxHeader = 4;
constexpr std::int64_t KeyHeader = 8;  // size and namespace
constexpr std::int64_t DataHeader = 8; // type and locale
constexpr std::uint32_t Utf8Type = 1;
constexpr QByteArrayView CreationDateKey = "com.apple.quicktime.creationdate";
constexpr std::array<char, 16> XmpUuid{'\xBE', '\x7A', '\xCF', '\xCB', '\x97', '\xA9',
                                       '\x42', '\xE8', '\x9C', '\x71', '\x99', '\x94',
                                       '\x91', '\xE3', '\xAF', '\xAC'};

Extent packetFrom(std::int64_t start, std::int64_t end)
{
    // The packet starts at start and is capped at MaxXmpPacketBytes, however large the box says it
    // is.
    return {start, std::min(end - start, MaxXmpPacketBytes)};
}

std::optional<Extent> userDataXmp(HeaderBytes &header, const Box &moov)
{
    // "XMP_" is sought only inside "udta", and "udta" only inside this "moov"; either missing
    // gives none.
    const auto udta = findBox(header, moov.body(), moov.end(), fourCc("udta"));
    const auto xmp =
        udta ? findBox(header, udta->body(), udta->end(), fourCc("XMP_")) : std::nullopt;
    if (!xmp) {
        return std::nullopt;
    }
    return packetFrom(xmp->body(), xmp->end());
}

// QuickTime's "meta" holds its boxes right after its header, the ISO one
// after a version and flags as well.
std::int64_t metaChildren(HeaderBytes &header, const Box &meta)
{
    // QuickTime's first child is "hdlr", whose type sits four bytes into the body after its size;
    // anything else is taken as the ISO form, whose children follow four bytes of version and
    // flags.
    return header.u32(meta.body() + 4, Big) == fourCc("hdlr") ? meta.body()
                                                              : meta.body() + FullBoxHeader;
}

// The 1-based index of the creation date among the keys.
std::optional<std::uint32_t> creationDateKey(HeaderBytes &header, const Box &keys)
{
    // After version and flags comes the entry count; each entry then holds its size, a namespace
    // and the key's name.
    const std::uint32_t count = header.u32(keys.body() + FullBoxHeader, Big);
    std::int64_t pos = keys.body() + FullBoxHeader + 4;
    // Counting starts at 1 because "ilst" names its items by this index; the walk ends at the
    // count, at MaxKeys or at a failed read.
    for (std::uint32_t index = 1; index <= count && index <= MaxKeys && header.ok(); ++index) {
        const std::int64_t size = header.u32(pos, Big);
        // An entry must cover its own header and stay inside "keys"; otherwise the walk cannot go
        // on.
        if (!header.ok() || size < KeyHeader || size > keys.end() - pos) {
            return std::nullopt;
        }
        // The key's name is the entry less its 8-byte header, and it must match the whole key, not
        // only a prefix of it.
        if (size - KeyHeader == CreationDateKey.size() &&
            header.matches(pos + KeyHeader, CreationDateKey)) {
            return index;
        }
        pos += size;
    }
    return std::nullopt;
}

std::optional<std::int64_t> dateValue(HeaderBytes &header, const Box &item)
{
    const auto data = findBox(header, item.body(), item.end(), fourCc("data"));
    // Only the low 24 bits of the first word give the value's type; just UTF-8 text is taken.
    if (!data || (header.u32(data->body(), Big) & 0xFFFFFF) != Utf8Type) {
        return std::nullopt;
    }
    const std::int64_t text = data->body() + DataHeader;
    // At most MaxDateText bytes are read; a "data" box with nothing behind its type and locale
    // gives none.
    const std::int64_t length = std::min(data->end() - text, MaxDateText);
    if (length <= 0) {
        return std::nullopt;
    }
    const QByteArray value = header.span(text, length);
    // The read is checked before the text is parsed, so bytes outside the delivered range never
    // reach xmpDateValue.
    return header.ok() ? xmpDateValue(value) : std::nullopt;
}

} // namespace

std::optional<Extent> movieXmpPacket(HeaderBytes &header, std::int64_t fileSize)
{
    std::int64_t pos = 0;
    // Top-level boxes are walked in file order, at most MaxBoxes of them; a box that cannot be
    // read ends the search.
    for (int step = 0; step < MaxBoxes && pos < fileSize; ++step) {
        const auto box = readBox(header, pos, fileSize);
        if (!box) {
            return std::nullopt;
        }
        // The box must hold the 16-byte identifier in full; the packet starts right behind it.
        if (box->type == fourCc("uuid") && box->end() - box->body() >= 16 &&
            header.matches(box->body(), QByteArrayView(XmpUuid.data(), XmpUuid.size()))) {
            return packetFrom(box->body() + 16, box->end());
        }
        if (box->type == fourCc("XMP_")) {
            return packetFrom(box->body(), box->end());
        }
        // A "moov" without an XMP packet does not end the walk; later top-level boxes are still
        // tried.
        if (box->type == fourCc("moov")) {
            if (const auto packet = userDataXmp(header, *box)) {
                return packet;
            }
        }
        pos = box->end();
    }
    return std::nullopt;
}

std::optional<std::int64_t> quickTimeCreationDate(HeaderBytes &header, const Box &moov)
{
    const auto meta = findBox(header, moov.body(), moov.end(), fourCc("meta"));
    if (!meta) {
        return std::nullopt;
    }
    // "keys" and "ilst" are both sought among the same children of "meta".
    const std::int64_t children = metaChildren(header, *meta);
    const auto keys = findBox(header, children, meta->end(), fourCc("keys"));
    const auto index = keys ? creationDateKey(header, *keys) : std::nullopt;
    // "ilst" is only looked for once the creation date's key index is known.
    const auto ilst = index ? findBox(header, children, meta->end(), fourCc("ilst")) : std::nullopt;
    if (!ilst) {
        return std::nullopt;
    }
    // The item's box type is the key's index taken as a number, not a four-letter code.
    const auto item = findBox(header, ilst->body(), ilst->end(), *index);
    return item ? dateValue(header, *item) : std::nullopt;
}

} // namespace namenswerk
