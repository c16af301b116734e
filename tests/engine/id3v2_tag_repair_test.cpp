// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/id3v2_tag_repair.h"
#include "tests/support/audio_fixtures.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

const test::TagFields someFrames{{u"title"_s, u"Waterloo"_s}, {u"track"_s, u"3"_s}};

QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

// The header's size field set to size.
QByteArray withSize(QByteArray tag, int size)
{
    // Writes the size synchsafe, seven bits per byte, with byte 9 the lowest. A size of 300 puts
    // 44 in byte 9 and 2 in byte 8, and zeroes bytes 7 and 6.
    for (int index = 9; index >= 6; --index) {
        tag[index] = static_cast<char>(size & 0x7F);
        size >>= 7;
    }
    return tag;
}

QByteArray footerOf(const QByteArray &tag)
{
    // Bytes 3 to 9 are version, flags and size, so the footer repeats the header under '3DI'.
    return QByteArray("3DI") + tag.mid(3, 7);
}

TEST(Id3v2TagRepair, TakesOutTheExtendedHeaderAsIfNeverWritten)
{
    for (const int version : {3, 4}) {
        const QByteArray plain = test::id3v2Tag(someFrames, version);
        const QByteArray extended = test::withExtendedHeader(plain);
        ASSERT_TRUE(id3v2TagNeedsRepair(extended)) << version;
        // Whole, the result equals the plain tag. Cut three bytes short, the size field is
        // rewritten to the frames that are left: plain.size() - 3 less the ten-byte header.
        EXPECT_EQ(repairedId3v2Tag(extended), plain) << version;
        // Cut short by the end of the file: the frames that are there.
        EXPECT_EQ(repairedId3v2Tag(extended.left(extended.size() - 3)),
                  withSize(plain.left(plain.size() - 3), static_cast<int>(plain.size() - 13)))
            << version;
    }
}

TEST(Id3v2TagRepair, LeavesTheFooterOff)
{
    const QByteArray plain = test::id3v2Tag(someFrames, 4);
    // Footer and experimental flags set.
    const QByteArray withFooter = withByte(plain, 5, '\x30') + footerOf(withByte(plain, 5, '\x30'));
    ASSERT_TRUE(id3v2TagNeedsRepair(withFooter));
    EXPECT_EQ(id3v2TagSize(withFooter), withFooter.size());
    // The footer goes and only its bit is cleared, leaving 0x20 for experimental.
    EXPECT_EQ(repairedId3v2Tag(withFooter), withByte(plain, 5, '\x20'));
    // 0x50 holds extended header (0x40) and footer (0x10). With both removed, the result equals
    // the plain tag.
    const QByteArray both = withByte(test::withExtendedHeader(plain), 5, '\x50') + footerOf(plain);
    EXPECT_EQ(repairedId3v2Tag(both), plain);
}

// Version 3 unsynchronises the extended header with the frames: undone for
// all of it, the flag cleared.
TEST(Id3v2TagRepair, UndoesUnsynchronisationOfVersion3)
{
    const QByteArray plain = test::id3v2Tag({{u"title"_s, u"\u00FF"_s}}, 3); // holds FF FE FF 00
    ASSERT_TRUE(plain.contains(QByteArray("\xFF\x00", 2)));
    const QByteArray extended = test::withExtendedHeader(plain);
    QByteArray unsynchronised = extended.left(10);
    // Inserts a zero after every 0xFF byte of the body, leaving the ten-byte header untouched.
    for (const char byte : extended.mid(10)) {
        unsynchronised += byte;
        if (byte == '\xFF') {
            unsynchronised += '\0';
        }
    }
    // 0xC0 sets unsynchronisation (0x80) and extended header (0x40).
    unsynchronised[5] = '\xC0';
    // The inserted zeros lengthen the body, so the size field is rewritten to count them.
    unsynchronised = withSize(unsynchronised, static_cast<int>(unsynchronised.size() - 10));
    EXPECT_EQ(repairedId3v2Tag(unsynchronised), plain);
}

// Whatever cannot be mended safely is left to the library as it is.
TEST(Id3v2TagRepair, LeavesTagsItNeedNotOrCannotMend)
{
    const QByteArray v4 = test::withExtendedHeader(test::id3v2Tag(someFrames, 4));
    const QByteArray v3 = test::withExtendedHeader(test::id3v2Tag(someFrames, 3));
    // Each case expects an empty result from repairedId3v2Tag.
    const struct {
        const char *what;
        QByteArray tag;
    } cases[] = {
        {"neither extended header nor footer", test::id3v2Tag(someFrames, 4)},
        {"version 2, where the flag means compression", withByte(v3, 3, '\2')},
        {"version 3 knows no footer", withByte(test::id3v2Tag(someFrames, 3), 5, '\x10')},
        {"version 5", withByte(v4, 3, '\5')},
        {"too small to count itself", withByte(v4, 13, '\5')},
        {"longer than the tag", withByte(v4, 12, '\x7F')},
        {"longer than the bytes present", v4.left(15)},
        {"not synchsafe", withByte(v4, 13, '\x86')},
        {"tag size not synchsafe", withByte(v4, 9, '\x80')},
        {"version 3 size neither 6 nor 10", withByte(v3, 13, '\x08')},
        {"header only", v4.left(10)},
        {"no tag", QByteArray("TAG") + v4.mid(3)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(repairedId3v2Tag(c.tag), QByteArray()) << c.what;
    }
}

TEST(Id3v2TagRepair, TagSizeFromTheHeader)
{
    const QByteArray tag = test::id3v2Tag(someFrames, 4);
    EXPECT_EQ(id3v2TagSize(tag), tag.size());
    EXPECT_EQ(id3v2TagSize(tag.left(10)), tag.size());
    // Under version 4 the footer flag adds the footer's ten bytes to the size.
    EXPECT_EQ(id3v2TagSize(withByte(tag, 5, '\x10')), tag.size() + 10);
    // Version 3 knows no footer: the flag adds nothing.
    EXPECT_EQ(id3v2TagSize(withByte(test::id3v2Tag(someFrames, 3), 5, '\x10')),
              test::id3v2Tag(someFrames, 3).size());
    // A non-synchsafe size byte, fewer than ten bytes, or ten bytes without the identifier all
    // give 0.
    EXPECT_EQ(id3v2TagSize(withByte(tag, 6, '\x80')), 0);
    EXPECT_EQ(id3v2TagSize(tag.left(9)), 0);
    EXPECT_EQ(id3v2TagSize(QByteArray(10, 'x')), 0);
}

} // namespace
} // namespace namenswerk
