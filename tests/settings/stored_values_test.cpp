// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/stored_values.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Each pair is an input and what unquote must give back: only a quote at both ends comes off, so a
// lone quote, an unbalanced one or a quote behind a leading space stays.
TEST(StoredValues, UnquoteRemovesOnlyEnclosingQuotes)
{
    const std::vector<std::pair<QString, QString>> cases{
        {u""_s, u""_s},           {u"\""_s, u"\""_s},         {u"\"\""_s, u""_s},
        {u"\"abc\""_s, u"abc"_s}, {u"\"a\"b\""_s, u"a\"b"_s}, {u"\"abc"_s, u"\"abc"_s},
        {u"abc\""_s, u"abc\""_s}, {u"abc"_s, u"abc"_s},       {u" \"abc\""_s, u" \"abc\""_s},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(unquote(text), expected) << text.toStdString();
        // The round trip shows that quoted wraps any text so that unquote restores it, even text
        // that already starts or ends with a quote.
        EXPECT_EQ(unquote(quoted(text)), text) << text.toStdString();
    }
}

TEST(StoredValues, LeadingNumber)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // Signs and leading spaces are taken, reading stops at the first non-digit, anything past the
    // int range is held at its bounds, and a non-ASCII digit counts as no number.
    const std::vector<std::pair<QString, int>> cases{
        {u"42"_s, 42},
        {u"-7"_s, -7},
        {u"+5"_s, 5},
        {u"  12abc"_s, 12},
        {u""_s, 0},
        {u"abc"_s, 0},
        {u"-"_s, 0},
        {u"1 2"_s, 1},
        {u"99999999999999999999"_s, max},
        {u"-2147483648"_s, min},
        {u"-99999999999"_s, min},
        {u"\u0663"_s, 0},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(leadingNumber(text), expected) << text.toStdString();
    }
}

TEST(StoredValues, Colors)
{
    // Of a longer run only the last six hex digits count, and reading stops at the first character
    // that is not hex.
    const std::vector<std::pair<QString, std::uint32_t>> read{
        {u"F0F0F0"_s, 0xF0F0F0}, {u"f0f0f0"_s, 0xF0F0F0},   {u"FF"_s, 0xFF}, {u"ZZ"_s, 0},
        {u"12ZZ"_s, 0x12},       {u"1ABCDEF0"_s, 0xBCDEF0},
    };
    for (const auto &[text, expected] : read) {
        EXPECT_EQ(leadingColor(text), expected) << text.toStdString();
    }
    // colorText writes upper-case hex with no leading zeros, so zero becomes a single "0".
    EXPECT_EQ(colorText(0xF0F0F0), u"F0F0F0"_s);
    EXPECT_EQ(colorText(0x0000FF), u"FF"_s);
    EXPECT_EQ(colorText(0), u"0"_s);
}

} // namespace
} // namespace namenswerk
