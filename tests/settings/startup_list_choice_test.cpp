// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/startup_list_choice.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// The int limits, which parseLeadingNumber clamps to when a number is too large either way.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

TEST(ParseLeadingNumber, ReadsTheNumberATextBeginsWith)
{
    // Leading blanks and tabs are skipped, then one optional sign. "$" starts hexadecimal in
    // either letter case and "%" binary. Reading stops at the first character that is not a digit
    // of that base, so "%102" gives 2. No digit at all gives 0, as does a blank after the sign or
    // a sign after "$". Only ASCII digits count, and overflow clamps to the int limits.
    const std::vector<std::pair<QString, int>> cases = {
        {u"25"_s, 25},
        {u"  -3"_s, -3},
        {u"\t+7"_s, 7},
        {u"$1F"_s, 31},
        {u"$1f"_s, 31},
        {u"-$10"_s, -16},
        {u"%101"_s, 5},
        {u"%102"_s, 2},
        {u"12abc"_s, 12},
        {u"4 5"_s, 4},
        {u"007"_s, 7},
        {u""_s, 0},
        {u"abc"_s, 0},
        {u"$"_s, 0},
        {u"$G1"_s, 0},
        {u"%2"_s, 0},
        {u"- 5"_s, 0},
        {u"$-5"_s, 0},
        {u"１２"_s, 0}, // full-width digits are no digits here
        {u"2147483647"_s, IntMax},
        {u"2147483648"_s, IntMax},
        {u"-2147483648"_s, IntMin},
        {u"99999999999999999999999999"_s, IntMax},
        {u"-99999999999999999999999999"_s, IntMin},
        {u"$FFFFFFFFFFFFFFFFFFFF"_s, IntMax},
        {u"%" + QString(80, u'1'), IntMax},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(parseLeadingNumber(text), expected) << '"' << text.toStdString() << '"';
    }
}

struct ChoiceCase {
    QString argument;
    bool rememberList;
    bool shiftAtStart;
    ListFileChoice expected;
};

TEST(ChooseListFile, FollowsTheFirstArgumentAndTheRememberOption)
{
    const QString own = u"/opt/namenswerk/Brindlewick.lst"_s;
    // A lower-case ".lst" ending, which must come last as the trailing blank shows, opens that
    // file as a bare path list limited to 9999. Anything else uses the program's own list, with a
    // folder line. There a nonzero number is the limit and marks it given. With no argument or
    // text without a number, the limit is 9999 when exactly one of the remember option and Shift
    // is on, else 0.
    const std::vector<ChoiceCase> cases = {
        // A list file of bare paths, whatever the options say.
        {u"/home/u/auswahl.lst"_s, false, false, {u"/home/u/auswahl.lst"_s, false, 9999}},
        {u"/home/u/auswahl.lst"_s, true, true, {u"/home/u/auswahl.lst"_s, false, 9999}},
        {u".lst"_s, true, false, {u".lst"_s, false, 9999}},
        // No argument: Shift inverts the remember option.
        {u""_s, true, false, {own, true, 9999}},
        {u""_s, true, true, {own, true, 0}},
        {u""_s, false, false, {own, true, 0}},
        {u""_s, false, true, {own, true, 9999}},
        // Upper-case ".LST" and other text count as the number 0.
        {u"auswahl.LST"_s, true, false, {own, true, 9999}},
        {u"auswahl.LST"_s, false, false, {own, true, 0}},
        {u"auswahl.lst "_s, false, true, {own, true, 9999}},
        {u"abc"_s, false, false, {own, true, 0}},
        // A number limits the own list, whatever the options say, and is the user's choice.
        {u"25"_s, false, false, {own, true, 25, true}},
        {u"25"_s, true, true, {own, true, 25, true}},
        {u"  -3"_s, true, false, {own, true, -3, true}},
        {u"$1F"_s, false, false, {own, true, 31, true}},
        {u"%101"_s, false, false, {own, true, 5, true}},
        {u"12abc"_s, false, false, {own, true, 12, true}},
        {u"99999999999"_s, false, false, {own, true, IntMax, true}},
    };
    for (const ChoiceCase &c : cases) {
        // The last argument is the program folder in which the own list file is looked for.
        const ListFileChoice choice =
            chooseListFile(c.argument, c.rememberList, c.shiftAtStart, u"/opt/namenswerk/"_s);
        const std::string label = '"' + c.argument.toStdString() + "\" remember " +
                                  std::to_string(c.rememberList) + " shift " +
                                  std::to_string(c.shiftAtStart);
        EXPECT_EQ(choice.path, c.expected.path) << label;
        EXPECT_EQ(choice.hasFolderLine, c.expected.hasFolderLine) << label;
        EXPECT_EQ(choice.entryLimit, c.expected.entryLimit) << label;
        EXPECT_EQ(choice.limitGiven, c.expected.limitGiven) << label;
    }
}

TEST(ChooseListFile, FindsTheOwnListFileWithOrWithoutTrailingSlash)
{
    // Both spellings of the folder join to the same path, with a single slash before the file
    // name.
    for (const QString &folder : {u"/opt/namenswerk"_s, u"/opt/namenswerk/"_s}) {
        EXPECT_EQ(chooseListFile(u""_s, true, false, folder).path,
                  u"/opt/namenswerk/Brindlewick.lst"_s);
    }
}

} // namespace
} // namespace namenswerk
