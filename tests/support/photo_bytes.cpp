// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/photo_bytes.h"

namespace namenswerk::test {

namespace {

constexpr int ExifIfdTag = 0x8769;

int valueCount(const TiffEntry &entry)
{
    // Text types: ASCII (2) counts its trailing zero byte, 1 and 7 count bytes. A rational (5)
    // counts one per pair of numbers, and any other type counts the numbers themselves.
    switch (entry.type) {
    case 2:
        return static_cast<int>(entry.text.size()) + 1;
    case 1:
    case 7:
        return static_cast<int>(entry.text.size());
    case 5:
        return static_cast<int>(entry.numbers.size() / 2);
    default:
        return static_cast<int>(entry.numbers.size());
    }
}

QByteArray valueBytes(bool little, const TiffEntry &entry)
{
    Bytes b(little);
    if (entry.type == 2) {
        // Text types carry their bytes, and ASCII gets its trailing zero byte.
        b.out = entry.text + '\0';
    } else if (entry.type == 1 || entry.type == 7) {
        b.out = entry.text;
    }
    for (const quint32 number : entry.numbers) {
        // Type 3 writes each number in 16 bits and every other type in 32, in the byte order
        // given.
        entry.type == 3 ? b.u16(static_cast<int>(number)) : b.u32(number);
    }
    return b.out;
}

} // namespace

TiffEntry asciiEntry(int tag, const QByteArray &text)
{
    return {tag, 2, text, {}};
}

TiffEntry shortEntry(int tag, quint32 value)
{
    return {tag, 3, {}, {value}};
}

TiffEntry rationalEntry(int tag, quint32 numerator, quint32 denominator)
{
    return {tag, 5, {}, {numerator, denominator}};
}

TiffEntry bytesEntry(int tag, const QByteArray &bytes)
{
    return {tag, 7, bytes, {}};
}

QByteArray tiffWith(bool little, const TiffEntries &ifd0, const TiffEntries &exif)
{
    const int n0 = static_cast<int>(ifd0.size()) + (exif.empty() ? 0 : 1);
    // Header of 8 bytes, then IFD0: a 2-byte count, 12 bytes for each entry plus the pointer entry
    // when there is an Exif directory, and a 4-byte link. With one IFD0 entry and one Exif entry:
    // exifStart = 8 + 2 + 24 + 4 = 38 and valuesStart = 38 + 2 + 12 + 4 = 56.
    const int exifStart = 8 + 2 + 12 * n0 + 4;
    const int valuesStart = exifStart + (exif.empty() ? 0 : 2 + 12 * int(exif.size()) + 4);
    Bytes b(little);
    b.out = little ? "II" : "MM";
    b.u16(42).u32(8);
    QByteArray values;
    const auto directory = [&](const TiffEntries &entries, bool withExif) {
        b.u16(static_cast<int>(entries.size()) + (withExif ? 1 : 0));
        for (const TiffEntry &entry : entries) {
            const QByteArray value = valueBytes(little, entry);
            b.u16(entry.tag).u16(entry.type).u32(valueCount(entry));
            // Values of up to four bytes sit in the entry, padded with zeros; longer ones go after
            // both directories, at an offset made from valuesStart and the values already placed.
            if (value.size() <= 4) {
                b.out += value + QByteArray(4 - value.size(), '\0');
            } else {
                b.u32(valuesStart + values.size());
                values += value;
            }
        }
        if (withExif) {
            // The pointer entry is type 4 with one value, the offset of the Exif directory, and it
            // follows the directory's own entries.
            b.u16(ExifIfdTag).u16(4).u32(1).u32(exifStart);
        }
        // A zero link: there is no further directory.
        b.u32(0);
    };
    directory(ifd0, !exif.empty());
    if (!exif.empty()) {
        directory(exif, false);
    }
    return b.out + values;
}

QByteArray tiff(bool little, const Tags &ifd0, const Tags &exif)
{
    const auto entries = [](const Tags &tags) {
        TiffEntries out;
        for (const auto &[tag, text] : tags) {
            out.push_back(asciiEntry(tag, text));
        }
        return out;
    };
    // Every tag given becomes an ASCII entry.
    return tiffWith(little, entries(ifd0), entries(exif));
}

QByteArray cameraTiff(bool little, const CameraExif &camera)
{
    TiffEntries ifd0;
    // Entries from moreExif come first, ahead of the camera fields.
    TiffEntries exif = camera.moreExif;
    const auto text = [](TiffEntries &entries, int tag, const QByteArray &value) {
        if (!value.isEmpty()) {
            entries.push_back(asciiEntry(tag, value));
        }
    };
    const auto fraction = [&exif](int tag, std::pair<quint32, quint32> value) {
        // A fraction is left out only when both parts are zero, so a zero denominator with a
        // nonzero numerator is still written.
        if (value.first != 0 || value.second != 0) {
            exif.push_back(rationalEntry(tag, value.first, value.second));
        }
    };
    text(ifd0, 0x010F, camera.make);
    text(ifd0, 0x0110, camera.model);
    fraction(0x829A, camera.exposure);
    fraction(0x829D, camera.fnumber);
    if (camera.iso != 0) {
        exif.push_back(shortEntry(0x8827, camera.iso));
    }
    fraction(0x920A, camera.focal);
    text(exif, 0xA434, camera.lens);
    if (exif.empty()) {
        // tiffWith writes no Exif directory when it has no entries, so this one entry keeps it in
        // the file.
        exif.push_back(shortEntry(0xA001, 1)); // a colour space: the directory is there
    }
    return tiffWith(little, ifd0, exif);
}

QByteArray jpeg(const QByteArray &exifTiff, const QByteArray &xmp)
{
    // JPEG markers and lengths are big-endian; each length counts its own two bytes but not the
    // marker.
    Bytes b(false);
    b.out = "\xFF\xD8";
    b.u16(0xFFE0).u16(16).out += QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    // A null array leaves the segment out; an empty but non-null one still writes an Exif segment
    // with no TIFF in it.
    if (!exifTiff.isNull()) {
        // 8 = two length bytes plus the six of "Exif\0\0".
        b.u16(0xFFE1).u16(static_cast<int>(exifTiff.size()) + 8).out +=
            QByteArray("Exif\0\0", 6) + exifTiff;
    }
    if (!xmp.isNull()) {
        const QByteArray header("http://ns.adobe.com/xap/1.0/\0", 29);
        b.u16(0xFFE1).u16(static_cast<int>(header.size() + xmp.size()) + 2).out += header + xmp;
    }
    // A frame header of length 11 (two length bytes plus nine), then the start-of-scan marker with
    // no scan data after it.
    b.u16(0xFFC0).u16(11).out += QByteArray("\x08\x00\x10\x00\x20\x01\x01\x11\x00", 9);
    b.u16(0xFFDA);
    return b.out;
}

QByteArray xmpPacket(const QByteArray &rdfContent)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n" +
           rdfContent + "\n </rdf:RDF>\n</x:xmpmeta>\n" + QByteArray(200, ' ') +
           "\n<?xpacket end=\"w\"?>";
}

QByteArray xmpDescription(const QByteArray &attributes, const QByteArray &elements)
{
    // attributes are placed inside the opening tag after the namespace declarations, and elements
    // between the opening and closing tags.
    return "  <rdf:Description rdf:about=\"\"\n"
           "    xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"\n"
           "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
           "    xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"\n"
           "    xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"\n    " +
           attributes + ">\n" + elements + "\n  </rdf:Description>";
}

QByteArray box(const char *type, const QByteArray &body)
{
    Bytes b(false);
    // QByteArray(type, 4) takes exactly four bytes of type. The big-endian size counts the eight
    // header bytes.
    b.u32(static_cast<quint32>(body.size()) + 8).out += QByteArray(type, 4) + body;
    return b.out;
}

QByteArray fullBox(const char *type, int version, const QByteArray &body)
{
    // One version byte and three zero flag bytes go before the body.
    return box(type, char(version) + QByteArray(3, '\0') + body);
}

QByteArray movieHeader(quint64 created, bool version1)
{
    Bytes header(false);
    if (version1) {
        // Version 1 writes the creation time as two 32-bit halves, high first, then eight zero
        // bytes; version 0 keeps only the low 32 bits, then four zero bytes.
        header.u32(created >> 32).u32(created & 0xFFFFFFFFu).u32(0).u32(0);
    } else {
        header.u32(static_cast<quint32>(created)).u32(0);
    }
    header.out += QByteArray(80, '\0');
    return fullBox("mvhd", version1 ? 1 : 0, header.out);
}

QByteArray movie(const char *brand, quint64 created, bool version1, const QByteArray &moovExtra,
                 const QByteArray &topExtra)
{
    const QByteArray ftyp = box("ftyp", QByteArray(brand, 4) + QByteArray(4, '\0'));
    // The 5000-byte media box comes before moov, and inside moov a trak box precedes the movie
    // header; topExtra follows moov at the top level.
    return ftyp + box("mdat", QByteArray(5000, 'x')) +
           box("moov",
               box("trak", QByteArray(12, 't')) + movieHeader(created, version1) + moovExtra) +
           topExtra;
}

QByteArray quickTimeMeta(const QByteArray &creationDate, bool iso)
{
    const auto key = [](const QByteArray &name) {
        Bytes b(false);
        b.u32(static_cast<quint32>(name.size()) + 8).out += "mdta" + name;
        return b.out;
    };
    Bytes count(false);
    count.u32(2);
    // The key count is 2, then each key as its size, "mdta" and the name; the items' indices 1 and
    // 2 refer to them in this order.
    const QByteArray keys = fullBox("keys", 0,
                                    count.out + key("com.apple.quicktime.make") +
                                        key("com.apple.quicktime.creationdate"));
    const auto item = [](quint32 index, const QByteArray &text) -> QByteArray {
        Bytes type(false);
        type.u32(1).u32(0); // UTF-8, no locale
        Bytes header(false);
        // The item size counts 8 bytes of item header, 8 of data box header and 8 of type and
        // locale: text + 24.
        header.u32(static_cast<quint32>(text.size()) + 24).u32(index);
        return header.out + box("data", type.out + text);
    };
    const QByteArray ilst = box("ilst", item(1, "Apple") + item(2, creationDate));
    const QByteArray hdlr = fullBox("hdlr", 0, QByteArray(4, '\0') + "mdta" + QByteArray(13, '\0'));
    const QByteArray children = hdlr + keys + ilst;
    // iso picks the full-box form, with four version and flag bytes before the children; otherwise
    // meta is a plain box.
    return iso ? fullBox("meta", 0, children) : box("meta", children);
}

QByteArray xmpUuidBox(const QByteArray &packet)
{
    // The 16-byte identifier goes before the packet inside the uuid box.
    return box("uuid",
               QByteArray("\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16) +
                   packet);
}

QByteArray sized(int width, quint64 value)
{
    Bytes b(false);
    // Any width other than 4 or 8 gives no bytes, so a width of 0 leaves the field out.
    if (width == 4) {
        b.u32(static_cast<quint32>(value));
    } else if (width == 8) {
        b.u32(value >> 32).u32(value & 0xFFFFFFFFu);
    }
    return b.out;
}

QByteArray heif(const QByteArray &exifTiff, const HeifLayout &layout)
{
    struct Item {
        quint32 id;
        const char *type;
        QByteArray infeTexts; // name and, for "mime" items, content type
        QByteArray data;
        bool exif;
    };
    std::vector<Item> items{{1, "hvc1", QByteArray(1, '\0'), QByteArray(40, 'p'), false}};
    if (!exifTiff.isNull()) {
        Bytes exif(false);
        // The item opens with a four-byte count: 6 skips the six marker bytes to reach the TIFF
        // header, 0 points at the marker itself.
        exif.u32(layout.distanceOverMarker ? 6 : 0).out += QByteArray("Exif\0\0", 6) + exifTiff;
        items.push_back({2, "Exif", QByteArray(1, '\0'), exif.out, true});
    }
    if (!layout.xmp.isNull()) {
        items.push_back(
            {3, "mime", QByteArray("xmp\0", 4) + layout.xmpContentType + '\0', layout.xmp, false});
    }
    const auto infe = [&](const Item &item) {
        Bytes b(false);
        // An infe of version 2 stores the item ID in 16 bits, any other version in 32; a zero
        // protection index follows, then the type and texts.
        layout.infeVersion == 2 ? b.u16(static_cast<int>(item.id)) : b.u32(item.id);
        b.u16(0).out += QByteArray(item.type, 4) + item.infeTexts;
        return fullBox("infe", layout.infeVersion, b.out);
    };
    Bytes count(false);
    count.u16(static_cast<int>(items.size()));
    QByteArray infes;
    for (const Item &item : items) {
        infes += infe(item);
    }
    const QByteArray iinf = fullBox("iinf", 0, count.out + infes);
    const auto iloc = [&](quint64 mdatBody) {
        Bytes b(false);
        // The four widths share one 16-bit word: offset, length (fixed at 4), base and index, four
        // bits each.
        b.u16(layout.offsetWidth << 12 | 4 << 8 | layout.baseWidth << 4 | layout.indexWidth);
        const int itemCount = static_cast<int>(items.size());
        layout.ilocVersion < 2 ? b.u16(itemCount) : b.u32(static_cast<quint32>(itemCount));
        quint64 at = mdatBody;
        for (const Item &item : items) {
            layout.ilocVersion < 2 ? b.u16(static_cast<int>(item.id)) : b.u32(item.id);
            if (layout.ilocVersion > 0) {
                b.u16(layout.method);
            }
            b.u16(0); // in this file
            // exifAt and exifLength, when set, override where the Exif item is said to be and how
            // long; every other item is placed at the running position.
            const quint64 place = item.exif ? layout.exifAt.value_or(at) : at;
            const quint64 length =
                item.exif ? layout.exifLength.value_or(item.data.size()) : item.data.size();
            // With a base width, half the place goes in the base offset and the rest in the extent
            // offset, so both add up to it: a place of 300 is written as 150 + 150.
            const quint64 base = layout.baseWidth > 0 ? place / 2 : 0;
            b.out += sized(layout.baseWidth, base);
            b.u16(1);
            b.out += sized(layout.indexWidth, 0) + sized(layout.offsetWidth, place - base) +
                     sized(4, length);
            // Items advance by their real data size in the same order the data is laid out in
            // mdat, even when the Exif entry was overridden.
            at += item.data.size();
        }
        return fullBox("iloc", layout.ilocVersion, b.out);
    };
    const QByteArray hdlr = fullBox("hdlr", 0, QByteArray(4, '\0') + "pict" + QByteArray(13, '\0'));
    const QByteArray ftyp =
        box("ftyp", QByteArray(layout.brand, 4) + QByteArray(4, '\0') + "mif1" + layout.brand);
    QByteArray data;
    for (const Item &item : items) {
        data += item.data;
    }
    const auto file = [&](quint64 mdatBody) -> QByteArray {
        return ftyp + fullBox("meta", 0, hdlr + iinf + iloc(mdatBody)) + box("mdat", data);
    };
    // The first build, with offsets made from zero, only finds where the mdat body starts: four
    // bytes after the type. The fields have fixed widths, so the second build keeps that layout
    // and its offsets point into mdat.
    const auto mdatBody = static_cast<quint64>(file(0).indexOf("mdat") + 4);
    return file(mdatBody);
}

} // namespace namenswerk::test
