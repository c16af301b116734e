// SPDX-License-Identifier: GPL-3.0-or-later
// Forged media that would keep the tag library busy for seconds or overflow
// its stack are read as files without tags; real files of the same formats
// keep theirs.

#include "engine/audio_tags.h"
#include "tests/support/audio_fixtures.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Wraps the bytes in a read-only in-memory device, so the reader sees them as a file called
// fileName; the name is passed along unchanged.
AudioTags readBytes(const QByteArray &bytes, const QString &fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return audioTagsFromDevice(buffer, fileName);
}

// Returns exactly sizeof(T) bytes, least significant first, whatever the host's byte order:
// little<quint16>(6) gives the bytes 06 00.
template <typename T> QByteArray little(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Adds one NUL character and returns the raw UTF-16 code units in host order, two bytes each:
// "Lied" becomes 10 bytes, the trailing zero pair included.
QByteArray utf16z(const QString &text)
{
    const QString terminated = text + QChar(u'\0');
    return {reinterpret_cast<const char *>(terminated.utf16()),
            static_cast<qsizetype>(terminated.size() * 2)};
}

// --- ASF ---------------------------------------------------------------------

QByteArray asfObject(const char *guidHex, const QByteArray &data)
{
    // Lays out a 16-byte id taken from 32 hex digits, then a 64-bit little-endian size, then the
    // data; the size counts those 24 header bytes too, so 6 data bytes give a stated size of 30.
    return QByteArray::fromHex(guidHex) + little<quint64>(24 + data.size()) + data;
}

QByteArray contentDescription(const QString &title)
{
    const QByteArray titleBytes = utf16z(title);
    return asfObject("3326b2758e66cf11a6d900aa0062ce6c",
                     little<quint16>(titleBytes.size()) + QByteArray(8, '\0') + titleBytes);
}

// One text entry; count says how many the list claims to hold.
QByteArray extendedContent(quint16 count, const QString &name, const QString &value)
{
    const QByteArray nameBytes = utf16z(name);
    const QByteArray valueBytes = utf16z(value);
    // Writes the claimed count but always exactly one name and value pair, each string led by its
    // byte length and the two separated by a 16-bit zero; a count of 65535 thus claims 65534
    // entries that are not there.
    return asfObject("40a4d0d207e3d21197f000a0c95ea850",
                     little(count) + little<quint16>(nameBytes.size()) + nameBytes +
                         little<quint16>(0) + little<quint16>(valueBytes.size()) + valueBytes);
}

QByteArray headerExtension(const QByteArray &objects)
{
    // Nests the objects behind a second 16-byte id, a 16-bit 6 and their total byte size as 32
    // bits.
    return asfObject("b503bf5f2ea9cf118ee300c00c205365",
                     QByteArray::fromHex("11d2d3abbaa9cf118ee600c00c205365") + little<quint16>(6) +
                         little<quint32>(objects.size()) + objects);
}

QByteArray emptyMetadataList(quint16 count)
{
    // A list object that carries only its 16-bit count and no entries.
    return asfObject("eacbf8c5af5b77488467aa8c44fa4cca", little(count));
}

QByteArray asfFile(const QList<QByteArray> &objects)
{
    // Two zero-filled objects of 80 and 54 data bytes come before the given objects in every file
    // built here.
    QByteArray children = asfObject("a1dcab8c47a9cf118ee400c00c205365", QByteArray(80, '\0')) +
                          asfObject("9107dcb7b7a9cf118ee600c00c205365", QByteArray(54, '\0'));
    for (const QByteArray &object : objects) {
        children += object;
    }
    // The 32-bit child count includes the two fixed objects: three given objects give 5.
    return asfObject("3026b2758e66cf11a6d900aa0062ce6c",
                     little<quint32>(objects.size() + 2) + QByteArray("\x01\x02", 2) + children);
}

// Padding in front makes a file too large to be searched whole.
QByteArray padding(qsizetype size)
{
    return asfObject("0102030405060708090a0b0c0d0e0f10", QByteArray(size, '\0'));
}

TEST(TagStructureChecks, AsfListsMustHoldTheEntriesTheyCount)
{
    // Each case runs once unpadded and once behind 2 MiB of padding, so the checks must hold
    // whether or not the file is small enough to be searched whole.
    for (const qsizetype padded : {qsizetype(0), qsizetype(2) * 1024 * 1024}) {
        SCOPED_TRACE(padded);
        const AudioTags real =
            readBytes(asfFile({padding(padded), contentDescription(u"Lied"_s),
                               extendedContent(1, u"WM/AlbumTitle"_s, u"Platte"_s)}),
                      u"a.wma"_s);
        EXPECT_EQ(real.value(AudioTagField::Title), u"Lied"_s);
        EXPECT_EQ(real.value(AudioTagField::Album), u"Platte"_s);

        const QByteArray forgedLists[] = {
            extendedContent(65535, u"WM/AlbumTitle"_s, u"Platte"_s),
            headerExtension(emptyMetadataList(65535)),
        };
        for (const QByteArray &forged : forgedLists) {
            const AudioTags tags = readBytes(
                asfFile({padding(padded), contentDescription(u"Lied"_s), forged}), u"a.wma"_s);
            // The title object is well formed, yet the whole file is expected to come back without
            // tags, not just without the bad list.
            EXPECT_EQ(tags.value(AudioTagField::Title), QString());
        }
    }
}

// The library reads a list from where its object begins, whatever size the
// object gives itself.
TEST(TagStructureChecks, AsfListWithAnUnusableSizeIsStillCounted)
{
    QByteArray forged = extendedContent(65535, u"WM/AlbumTitle"_s, u"Platte"_s);
    // Overwrites the 8 size bytes that follow the 16-byte id and leaves the claimed count of 65535
    // in place right after them.
    forged.replace(16, 8, QByteArray::fromHex("ca000000ffffffff"));
    EXPECT_EQ(readBytes(asfFile({contentDescription(u"Lied"_s), forged}), u"a.wma"_s)
                  .value(AudioTagField::Title),
              QString());
}

// --- MP4 ---------------------------------------------------------------------

QByteArray nestedMoov(int depth)
{
    QByteArray bytes;
    bytes.reserve(depth * 8);
    for (int level = 0; level < depth; ++level) {
        bytes += QByteArray(4, '\0') + "moov";
        // After a level's 8 bytes are appended, their zero size is replaced by a big-endian 8 *
        // (depth - level), so each atom encloses all deeper ones: depth 3 gives sizes 24, 16 and
        // 8.
        qToBigEndian<quint32>(static_cast<quint32>(8 * (depth - level)), bytes.data() + level * 8);
    }
    return bytes;
}

TEST(TagStructureChecks, DeeplyNestedMp4AtomsAreNotDescended)
{
    // 60000 levels make 480000 bytes of nothing but atom headers.
    EXPECT_EQ(readBytes(nestedMoov(60000), u"lied.m4a"_s).value(AudioTagField::Artist), QString());

    const test::TagFields tags{{u"artist"_s, u"Band"_s}};
    // A well-formed file from the fixtures must still yield its artist.
    EXPECT_EQ(readBytes(test::m4a(tags), u"lied.m4a"_s).value(AudioTagField::Artist), u"Band"_s);
}

} // namespace
} // namespace namenswerk
