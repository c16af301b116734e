// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/audio_fixtures.h"

#include <QStringList>
#include <QtEndian>

#include <map>

namespace namenswerk::test {

namespace {

QByteArray be32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return {bytes, 4};
}

QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return {bytes, 4};
}

// 28 bits in four bytes of seven.
QByteArray syncSafe(quint32 value)
{
    QByteArray bytes(4, '\0');
    // Filled from the last byte back, seven bits at a time, so each byte's top bit stays clear:
    // 200 is 1 * 128 + 72, giving 00 00 01 48. Bits above the 28th are dropped.
    for (int i = 3; i >= 0; --i) {
        bytes[i] = static_cast<char>(value & 0x7F);
        value >>= 7;
    }
    return bytes;
}

QString valueOf(const TagFields &tags, const QString &name)
{
    // The first field of that name wins; with none the string is empty, which mp3WithId3v1 pads
    // out with zero bytes.
    for (const auto &[field, value] : tags) {
        if (field == name) {
            return value;
        }
    }
    return {};
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes a frame.
QByteArray mpegFrames()
{
    QByteArray frame("\xFF\xFB\x90\x64", 4);
    // Zero bytes fill the frame to its full length, so the second header sits exactly 417 bytes
    // after the first.
    frame.append(417 - 4, '\0');
    return frame + frame;
}

QByteArray id3v2Text(const QString &value, int version)
{
    if (version == 4) {
        return '\3' + value.toUtf8();
    }
    // UTF-16 with a little-endian byte order mark before each value.
    QByteArray text(1, '\1');
    // Each part after the first is preceded by a two-byte zero terminator; a size above 1 means a
    // part was already written. "a\0b" becomes 01 FF FE 61 00 00 00 FF FE 62 00, and an empty
    // value still gets its encoding byte and byte order mark.
    for (const QString &part : value.split(QChar(0))) {
        if (text.size() > 1) {
            text.append(QByteArray(2, '\0'));
        }
        text.append("\xFF\xFE", 2);
        for (const QChar c : part) {
            text.append(static_cast<char>(c.unicode() & 0xFF));
            text.append(static_cast<char>(c.unicode() >> 8));
        }
    }
    return text;
}

QByteArray id3v2Frame(const QByteArray &id, const QByteArray &body, int version)
{
    const auto size = static_cast<quint32>(body.size());
    // The size counts only the body, not the ten header bytes: synchsafe in version 4, plain
    // big-endian in version 3. The two flag bytes stay zero.
    return id + (version == 4 ? syncSafe(size) : be32(size)) + QByteArray(2, '\0') + body;
}

QByteArray vorbisCommentBody(const TagFields &tags)
{
    static const std::map<QString, QByteArray> keys{
        {QStringLiteral("artist"), "ARTIST"},     {QStringLiteral("title"), "TITLE"},
        {QStringLiteral("album"), "ALBUM"},       {QStringLiteral("year"), "DATE"},
        {QStringLiteral("track"), "TRACKNUMBER"}, {QStringLiteral("genre"), "GENRE"},
        {QStringLiteral("comment"), "COMMENT"},
    };
    const QByteArray vendor("namenswerk test");
    // Vendor length and vendor, then the comment count, then each "KEY=value" with its own length.
    // keys.at throws for a field name not in the map, and repeated fields become separate
    // comments.
    QByteArray body = le32(vendor.size()) + vendor + le32(static_cast<quint32>(tags.size()));
    for (const auto &[field, value] : tags) {
        const QByteArray comment = keys.at(field) + '=' + value.toUtf8();
        body += le32(comment.size()) + comment;
    }
    return body;
}

// The Ogg page checksum: CRC-32 with the polynomial 04C11DB7, unreflected.
quint32 oggChecksum(const QByteArray &page)
{
    // Starts at zero with no final inversion; oggPage feeds it the page with its checksum field
    // still zero.
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= static_cast<quint32>(static_cast<uchar>(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

QByteArray oggPage(const std::vector<QByteArray> &packets, char headerType, quint32 sequence)
{
    QByteArray lacing;
    QByteArray data;
    for (const QByteArray &packet : packets) {
        qsizetype left = packet.size();
        // A packet takes one 255 for each full 255 bytes, then a last value below 255: 300 bytes
        // give 255, 45, and exactly 255 bytes give 255, 0, so the reader sees where the packet
        // ends.
        for (; left >= 255; left -= 255) {
            lacing.append('\xFF');
        }
        lacing.append(static_cast<char>(left));
        data += packet;
    }
    // Capture pattern and version 0, the header type, an eight-byte zero granule position, the
    // serial, the page sequence, a zeroed checksum, the segment count and the lacing values.
    QByteArray page = QByteArray("OggS\0", 5) + headerType + QByteArray(8, '\0') + le32(0x4E57) +
                      le32(sequence) + QByteArray(4, '\0') + static_cast<char>(lacing.size()) +
                      lacing + data;
    const QByteArray crc = le32(oggChecksum(page));
    // The checksum field begins 22 bytes in (4 + 1 + 1 + 8 + 4 + 4), after the fields before it.
    page.replace(22, 4, crc);
    return page;
}

QByteArray box(const char *type, const QByteArray &content)
{
    // The size counts the eight bytes of size and type too. QByteArray(type) reads up to the first
    // zero byte.
    return be32(static_cast<quint32>(content.size() + 8)) + QByteArray(type) + content;
}

QByteArray mp4Item(const QByteArray &type, const QString &field, const QString &value)
{
    if (field == u"track") {
        // The track goes in as two zero bytes, its number as a big-endian 16-bit value and four
        // zero bytes for the total: "7" gives 00 00 00 07 00 00 00 00. A value that is not a
        // number gives 0.
        QByteArray pair = QByteArray(2, '\0') + be32(value.toUInt()).right(2) + QByteArray(4, '\0');
        return box(type.constData(), box("data", be32(0) + be32(0) + pair));
    }
    // Type 1 and locale 0 come before the UTF-8 text.
    return box(type.constData(), box("data", be32(1) + be32(0) + value.toUtf8()));
}

} // namespace

QByteArray id3v2Tag(const TagFields &tags, int version)
{
    // Built on each call, since the year frame's ID depends on the version. frames.at throws for a
    // field name that is not listed.
    const std::map<QString, QByteArray> frames{
        {QStringLiteral("artist"), "TPE1"},
        {QStringLiteral("title"), "TIT2"},
        {QStringLiteral("album"), "TALB"},
        {QStringLiteral("year"), version == 4 ? "TDRC" : "TYER"},
        {QStringLiteral("track"), "TRCK"},
        {QStringLiteral("genre"), "TCON"},
    };
    QByteArray body;
    for (const auto &[field, value] : tags) {
        if (field == u"comment") {
            // Encoding, language, an empty description, the text.
            const QByteArray text = id3v2Text(value, version);
            const QByteArray empty =
                version == 4 ? QByteArray(1, '\0') : QByteArray("\xFF\xFE\0\0", 4);
            // text.left(1) is the encoding byte; the text that follows loses it, so the
            // description sits between language and text.
            body += id3v2Frame("COMM", text.left(1) + "deu" + empty + text.mid(1), version);
        } else {
            body += id3v2Frame(frames.at(field), id3v2Text(value, version), version);
        }
    }
    // Major version, revision 0, no flags, then the synchsafe size of the frames alone, without
    // the ten header bytes.
    const QByteArray header = QByteArray("ID3") + static_cast<char>(version) + '\0' + '\0' +
                              syncSafe(static_cast<quint32>(body.size()));
    return header + body;
}

QByteArray withExtendedHeader(const QByteArray &id3v2Tag)
{
    const bool version4 = id3v2Tag.at(3) == 4;
    // Version 4: size, one byte of flags, no flag set. Version 3: size, two
    // bytes of flags, four of padding size.
    const QByteArray extended =
        version4 ? syncSafe(6) + QByteArray("\1\0", 2) : be32(6) + QByteArray(6, '\0');
    // Taken before the insertion, so it is the frames' size alone.
    const qsizetype frames = id3v2Tag.size() - 10;
    QByteArray tag = id3v2Tag.left(10) + extended + id3v2Tag.mid(10);
    // Setting bit 0x40 of the flags byte marks the extended header. The new size is frames plus
    // extended header: with 100 bytes of frames, a version 3 tag grows to 110.
    tag[5] = static_cast<char>(tag.at(5) | 0x40);
    tag.replace(6, 4, syncSafe(static_cast<quint32>(frames + extended.size())));
    return tag;
}

QByteArray withFooter(const QByteArray &id3v2Tag)
{
    QByteArray tag = id3v2Tag;
    // The flag is set before the copy, so the footer's flags match the header's. The tag size is
    // not changed, since the footer is not counted in it.
    tag[5] = static_cast<char>(tag.at(5) | 0x10);
    // The footer repeats bytes 3 to 9: version, revision, flags and size.
    return tag + "3DI" + tag.mid(3, 7);
}

QByteArray mp3WithId3v2(const TagFields &tags, int version)
{
    return id3v2Tag(tags, version) + mpegFrames();
}

QByteArray apeTag(const TagFields &tags)
{
    static const std::map<QString, QByteArray> keys{
        {QStringLiteral("artist"), "Artist"},   {QStringLiteral("title"), "Title"},
        {QStringLiteral("album"), "Album"},     {QStringLiteral("year"), "Year"},
        {QStringLiteral("track"), "Track"},     {QStringLiteral("genre"), "Genre"},
        {QStringLiteral("comment"), "Comment"},
    };
    QByteArray items;
    for (const auto &[field, value] : tags) {
        const QByteArray text = value.toUtf8();
        // Each item is the value's length, zero flags, the key with a terminating zero byte, then
        // the value without one.
        items += le32(static_cast<quint32>(text.size())) + le32(0) + keys.at(field) + '\0' + text;
    }
    // Version 2000, the size of items and footer, the item count, flags
    // saying there is no header, eight reserved bytes.
    const QByteArray footer =
        QByteArray("APETAGEX") + le32(2000) + le32(static_cast<quint32>(items.size() + 32)) +
        le32(static_cast<quint32>(tags.size())) + le32(0) + QByteArray(8, '\0');
    return items + footer;
}

QByteArray monkeysAudio(const TagFields &tags)
{
    // Descriptor of version 3.99 (52 bytes), header (24 bytes), some audio.
    QByteArray file = QByteArray("MAC ") + "\x96\x0F" + QByteArray(46, '\0') + QByteArray(24, '\0');
    file += QByteArray(64, '\x55');
    return tags.empty() ? file : file + apeTag(tags);
}

QByteArray wavPack(const TagFields &tags)
{
    // A 32-byte block header of version 4.10 and its 32 bytes of data.
    QByteArray file = QByteArray("wvpk") + le32(24 + 32) + "\x10\x04" + QByteArray(22, '\0');
    file += QByteArray(32, '\x55');
    return tags.empty() ? file : file + apeTag(tags);
}

QByteArray musepack(const TagFields &tags)
{
    // The magic, then a stream header packet: key, size, and what the tag
    // reader never looks at.
    QByteArray file = QByteArray("MPCK") + "SH" + '\x20' + QByteArray(29, '\0');
    file += QByteArray(32, '\x55');
    return tags.empty() ? file : file + apeTag(tags);
}

QByteArray mp3WithId3v1(const TagFields &tags)
{
    const auto fixed = [&tags](const char *field, int width) -> QByteArray {
        QByteArray text = valueOf(tags, QString::fromLatin1(field)).toLatin1().left(width);
        // Each field is cut to its width after conversion to Latin-1 and filled out with zero
        // bytes.
        return text + QByteArray(width - text.size(), '\0');
    };
    const QString genre = valueOf(tags, QStringLiteral("genre"));
    // "TAG", then 30 + 30 + 30 + 4 + 28 bytes of text, the zero byte that marks version 1.1, the
    // track and the genre: 128 bytes in all. Only the low byte of the track is kept; an empty
    // genre becomes 255, and one that is not a number becomes 0.
    return mpegFrames() + "TAG" + fixed("title", 30) + fixed("artist", 30) + fixed("album", 30) +
           fixed("year", 4) + fixed("comment", 28) + '\0' +
           static_cast<char>(valueOf(tags, QStringLiteral("track")).toInt()) +
           static_cast<char>(genre.isEmpty() ? 255 : genre.toInt());
}

QByteArray flacWithVorbisComment(const TagFields &tags)
{
    // 4096-sample blocks, 44.1 kHz, two channels of 16 bits, no samples counted.
    QByteArray streamInfo = QByteArray("\x10\x00\x10\x00", 4) + QByteArray(6, '\0') +
                            QByteArray("\x0A\xC4\x42\xF0", 4) + QByteArray(4, '\0') +
                            QByteArray(16, '\0');
    const QByteArray comment = vorbisCommentBody(tags);
    const auto blockHeader = [](char type, qsizetype size) -> QByteArray {
        // One type byte, then the body length as the low three bytes of a big-endian word.
        return type + be32(static_cast<quint32>(size)).right(3);
    };
    return QByteArray("fLaC") + blockHeader('\0', streamInfo.size()) + streamInfo +
           blockHeader('\x84', comment.size()) + comment;
}

QByteArray oggVorbis(const TagFields &tags)
{
    const QByteArray identification = QByteArray("\1vorbis") + le32(0) + '\2' + le32(44100) +
                                      le32(0) + le32(128000) + le32(0) + '\xB8' + '\1';
    const QByteArray comment = QByteArray("\3vorbis") + vorbisCommentBody(tags) + '\1';
    const QByteArray setup = QByteArray("\5vorbis") + QByteArray(8, '\0');
    // The identification packet has a page to itself, with the header type 2; the comment and
    // setup packets share the next page, sequence 1.
    return oggPage({identification}, '\2', 0) + oggPage({comment, setup}, '\0', 1);
}

QByteArray m4a(const TagFields &tags)
{
    static const std::map<QString, QByteArray> atoms{
        {QStringLiteral("artist"), "\xA9"
                                   "ART"},
        {QStringLiteral("title"), "\xA9"
                                  "nam"},
        {QStringLiteral("album"), "\xA9"
                                  "alb"},
        {QStringLiteral("year"), "\xA9"
                                 "day"},
        {QStringLiteral("track"), "trkn"},
        {QStringLiteral("genre"), "\xA9"
                                  "gen"},
        {QStringLiteral("comment"), "\xA9"
                                    "cmt"},
    };
    QByteArray items;
    for (const auto &[field, value] : tags) {
        items += mp4Item(atoms.at(field), field, value);
    }
    const QByteArray handler =
        be32(0) + be32(0) + "mdir" + "appl" + QByteArray(8, '\0') + QByteArray(1, '\0');
    // The leading zero word makes meta a full box: version and flags before its children.
    const QByteArray meta = be32(0) + box("hdlr", handler) + box("ilst", items);
    // ftyp first, then moov, udta and meta nested around the handler and the item list, whose
    // items keep the order given.
    return box("ftyp", QByteArray("M4A ") + be32(0) + "M4A mp42isom") +
           box("moov", box("udta", box("meta", meta)));
}

} // namespace namenswerk::test
