// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/requester_buttons.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Each case traces the rule: "&Deaktivieren" gives 'D' and "a&b&c" uses only the first ampersand
// to give 'B'. "&öffnen" gives 0xD6, the upper-cased Ö. "<" and "Ende&" have no letter after an
// ampersand, so they give the fallback 'J'.
TEST(CaptionCode, IsTheUpperCasedLetterAfterTheFirstAmpersand)
{
    struct Case {
        QString caption;
        int code;
    };
    const std::vector<Case> cases{
        {u"&Deaktivieren"_s, 'D'}, {u"&Löschen"_s, 'L'}, {u"&Umbenannte"_s, 'U'},
        {u"Alle &Dateien"_s, 'D'}, {u"<"_s, 'J'},        {u"&öffnen"_s, 0xD6},
        {u"a&b&c"_s, 'B'},         {u"Ende&"_s, 'J'},
    };
    for (const Case &c : cases) {
        // 'J' is the code returned when a caption has no letter after an ampersand, and the
        // caption is streamed so that a failing case names itself.
        EXPECT_EQ(captionCode(c.caption, 'J'), c.code) << c.caption.toStdString();
    }
}

TEST(RequesterButtons, FlagsDoNotChangeTheSet)
{
    // 94 is passed with 1024 and 2048 added, and the row must still be exactly OK and the given
    // caption, with OK as the default.
    const RequesterButtonRow row = requesterButtons(94 + 1024 + 2048, {}, u"&Nie"_s);
    ASSERT_EQ(row.buttons.size(), 2u);
    EXPECT_EQ(row.buttons[0].caption, u"OK"_s);
    EXPECT_EQ(row.buttons[0].code, 'O');
    EXPECT_EQ(row.buttons[1].caption, u"&Nie"_s);
    EXPECT_EQ(row.buttons[1].code, 'N');
    EXPECT_EQ(row.defaultIndex, 0);
}

} // namespace
} // namespace namenswerk
