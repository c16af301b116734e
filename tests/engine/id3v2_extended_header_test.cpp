// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/id3v2_extended_header.h"
#include "tests/support/audio_fixtures.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

const test::TagFields someFrames{{u"title"_s, u"Waterloo"_s}, {u"track"_s, u"3"_s}};

// Takes the bytes by value, so each call changes a copy and the tags it is given stay as they
// were.
QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

TEST(Id3v2ExtendedHeader, IsTakenOutAsIfNeverWritten)
{
    for (const int version : {3, 4}) {
        const QByteArray plain = test::id3v2Tag(someFrames, version);
        const QByteArray extended = test::withExtendedHeader(plain);
        ASSERT_TRUE(hasId3v2ExtendedHeader(extended)) << version;
        // The result equals the plain tag byte for byte, so the flag bit and the header's size
        // field come back as they were before the extended header was added.
        EXPECT_EQ(id3v2WithoutExtendedHeader(extended), plain) << version;
        // Cut short by the end of the file: the frames that are there, under
        // the header's own count.
        EXPECT_EQ(id3v2WithoutExtendedHeader(extended.left(extended.size() - 3)),
                  plain.left(plain.size() - 3))
            << version;
    }
}

TEST(Id3v2ExtendedHeader, KeepsTheFooterAndTheOtherFlags)
{
    const QByteArray plain = test::id3v2Tag(someFrames, 4);
    QByteArray footer = plain.left(10);
    footer.replace(0, 3, "3DI");
    // Footer and experimental flags set besides the extended header's.
    const QByteArray extended = withByte(test::withExtendedHeader(plain), 5, '\x70') + footer;
    const QByteArray repaired = id3v2WithoutExtendedHeader(extended);
    // Only the extended-header bit goes. 0x30 keeps the footer and experimental bits, and the
    // footer bytes stay after the frames.
    EXPECT_EQ(repaired, withByte(plain, 5, '\x30') + footer);
    EXPECT_EQ(id3v2TagSize(extended), extended.size());
}

// Whatever cannot be taken out safely is left to the library as it is.
TEST(Id3v2ExtendedHeader, LeavesTagsItCannotMend)
{
    const QByteArray v4 = test::withExtendedHeader(test::id3v2Tag(someFrames, 4));
    const QByteArray v3 = test::withExtendedHeader(test::id3v2Tag(someFrames, 3));
    // Offset 3 is the major version, 5 the flags, 6 to 9 the tag size, and 10 to 13 the extended
    // header's size. Each case expects an empty result.
    const struct {
        const char *what;
        QByteArray tag;
    } cases[] = {
        {"no extended header", test::id3v2Tag(someFrames, 4)},
        {"version 2, where the flag means compression", withByte(v3, 3, '\2')},
        {"version 5", withByte(v4, 3, '\5')},
        {"too small to count itself", withByte(v4, 13, '\5')},
        {"longer than the tag", withByte(v4, 12, '\x7F')},
        {"longer than the bytes present", v4.left(15)},
        {"not synchsafe", withByte(v4, 13, '\x86')},
        {"tag size not synchsafe", withByte(v4, 9, '\x80')},
        {"version 3 size neither 6 nor 10", withByte(v3, 13, '\x08')},
        {"version 3 unsynchronised", withByte(v3, 5, '\xC0')},
        {"header only", v4.left(10)},
        {"no tag", QByteArray("TAG") + v4.mid(3)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(id3v2WithoutExtendedHeader(c.tag), QByteArray()) << c.what;
    }
}

TEST(Id3v2ExtendedHeader, TagSizeFromTheHeader)
{
    const QByteArray tag = test::id3v2Tag(someFrames, 4);
    EXPECT_EQ(id3v2TagSize(tag), tag.size());
    // Ten bytes suffice because the size is read from the header and its ten bytes are added,
    // whatever follows.
    EXPECT_EQ(id3v2TagSize(tag.left(10)), tag.size());
    // Version 3 knows no footer: the flag adds nothing.
    EXPECT_EQ(id3v2TagSize(withByte(test::id3v2Tag(someFrames, 3), 5, '\x10')),
              test::id3v2Tag(someFrames, 3).size());
    // A size byte with its top bit set is not synchsafe and gives 0, as do fewer than ten bytes or
    // a buffer without the ID3 identifier.
    EXPECT_EQ(id3v2TagSize(withByte(tag, 6, '\x80')), 0);
    EXPECT_EQ(id3v2TagSize(tag.left(9)), 0);
    EXPECT_EQ(id3v2TagSize("fLaC\0\0\0\0\0\0"), 0);
}

} // namespace
} // namespace namenswerk
