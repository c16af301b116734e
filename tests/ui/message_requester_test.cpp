// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_requester.h"
#include "ui/requester_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

using UserAction = std::function<void(RequesterDialog &)>;

// Asks, and once the dialog is up lets the "user" act on it. A dialog the
// action leaves open is a failure and is closed so the test goes on.
Answer askAndAct(MessageRequester &requester, const Request &request, const UserAction &act)
{
    // Queued before ask, because ask returns only after the dialog closes. The lambda therefore
    // runs while ask is waiting, and act stays alive by reference for that whole time.
    QTimer::singleShot(0, [&requester, &act] {
        RequesterDialog *dialog = requester.dialog();
        if (!dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is not shown";
            return;
        }
        // Waits until the dialog is the active window, so the keystrokes that act sends reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->hide();
        }
    });
    return requester.ask(request);
}

QWidget *focused(RequesterDialog &dialog)
{
    // When no child holds the focus, the dialog itself takes the keys, so every keystroke has a
    // target.
    return dialog.focusWidget() ? dialog.focusWidget() : &dialog;
}

// Empty captions are the default, so only sets that replace their button texts pass first and
// second.
Request question(int buttons, const QString &first = {}, const QString &second = {})
{
    Request request;
    request.title = u"Frage"_s;
    request.heading = u"Überschrift"_s;
    request.text = u"Ein Satz."_s;
    request.icon = RequestIcon::Question;
    request.buttons = buttons;
    request.firstCaption = first;
    request.secondCaption = second;
    return request;
}

struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// first and second are converted with QString::fromUtf16, and an empty literal gives an empty
// caption. code is the expected answer code, such as 'J' or 0.
struct KeyCase {
    const char *name;
    int buttons;
    const char16_t *first;
    const char16_t *second;
    std::vector<Keystroke> keys;
    int code;
};

// Google Test uses this overload to print a parameter; only the case name is printed.
void PrintTo(const KeyCase &kc, std::ostream *out)
{
    *out << kc.name;
}

class RequesterKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RequesterKeys, ChooseTheirButton)
{
    const KeyCase &kc = GetParam();
    MessageRequester requester;
    const Answer answer =
        askAndAct(requester,
                  question(kc.buttons, QString::fromUtf16(kc.first), QString::fromUtf16(kc.second)),
                  [&kc](RequesterDialog &dialog) {
                      // Keys go in order to whatever holds the focus at each step, so an earlier
                      // key such as Tab can move the target of a later one.
                      for (const Keystroke &stroke : kc.keys) {
                          QTest::keyClick(focused(dialog), stroke.key, stroke.modifiers);
                      }
                  });
    EXPECT_EQ(answer.code, kc.code);
}

// Each case is named after its name field. For example, "ReplacedLetterJAnswersNoLonger" sends J,
// N and Return and expects 'D': neither letter chooses, and Return falls to the default button.
INSTANTIATE_TEST_SUITE_P(
    MessageRequester, RequesterKeys,
    ::testing::Values(
        KeyCase{"ArrowsEnterChoosesTheDefaultSecond", 99, u"<", u">", {{Qt::Key_Return}}, 'N'},
        KeyCase{"ArrowsKeepTheYesLetter", 99, u"<", u">", {{Qt::Key_J}}, 'J'},
        KeyCase{"ArrowsEscapeChoosesCancel", 99, u"<", u">", {{Qt::Key_Escape}}, 'A'},
        KeyCase{"ReplacedLetterD", 98, u"&Deaktivieren", u"&Löschen", {{Qt::Key_D}}, 'D'},
        KeyCase{
            "ReplacedAltD", 98, u"&Deaktivieren", u"&Löschen", {{Qt::Key_D, Qt::AltModifier}}, 'D'},
        KeyCase{"ReplacedLetterL", 98, u"&Deaktivieren", u"&Löschen", {{Qt::Key_L}}, 'L'},
        KeyCase{"ReplacedKeepsCancel", 98, u"&Deaktivieren", u"&Löschen", {{Qt::Key_A}}, 'A'},
        KeyCase{"ReplacedLetterJAnswersNoLonger",
                98,
                u"&Deaktivieren",
                u"&Löschen",
                {{Qt::Key_J}, {Qt::Key_N}, {Qt::Key_Return}},
                'D'},
        KeyCase{"CtrlLetterIsNoChoice",
                95,
                u"",
                u"",
                {{Qt::Key_J, Qt::ControlModifier}, {Qt::Key_N}},
                'N'},
        KeyCase{"OkByLetter", 93, u"", u"", {{Qt::Key_O}}, 'O'},
        KeyCase{"DefaultThird", 100, u"", u"", {{Qt::Key_Enter}}, 'A'},
        KeyCase{"TabThenEnterStillChoosesTheDefault",
                95,
                u"",
                u"",
                {{Qt::Key_Tab}, {Qt::Key_Return}},
                'J'},
        KeyCase{"UnknownSetAnswersZero", 7, u"", u"", {{Qt::Key_Escape}}, 0},
        KeyCase{"NumberBoxLeavesLettersToTheButtons",
                OkCancel | WithNumberBox,
                u"",
                u"",
                {{Qt::Key_A}},
                'A'}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageRequesterTest, ArrowCaptionsShowWithTheSecondAsDefault)
{
    MessageRequester requester;
    std::vector<QString> captions;
    int defaultButton = -1;
    const Answer answer =
        askAndAct(requester, question(99, u"<"_s, u">"_s), [&](RequesterDialog &d) {
            // A hidden button is recorded as an empty caption, so the expected vector also shows
            // how many buttons are visible.
            for (int i = 0; i < 3; ++i) {
                captions.push_back(d.button(i)->isVisible() ? d.button(i)->text() : QString());
                if (d.button(i)->isDefault()) {
                    defaultButton = i;
                }
            }
            EXPECT_EQ(d.focusWidget(), d.button(1));
            // Closing the window without a button must answer with the last button's code, 'A'.
            d.close();
        });
    EXPECT_EQ(captions, (std::vector<QString>{u"<"_s, u">"_s, u"Abbrechen"_s}));
    EXPECT_EQ(defaultButton, 1);
    EXPECT_EQ(answer.code, 'A') << "the close box chooses the last button";
}

TEST(MessageRequesterTest, NumberBoxIsFocusedWithItsTextSelected)
{
    MessageRequester requester;
    // The number 17 must appear selected in the box's editor, so typing "42" replaces it and the
    // answer carries 42.
    Request request = question(2142);
    request.number = 17;
    const Answer answer = askAndAct(requester, request, [](RequesterDialog &d) {
        QSpinBox *box = d.numberBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus());
        auto *editor = box->findChild<QLineEdit *>();
        EXPECT_EQ(editor->selectedText(), u"17"_s);
        EXPECT_EQ(d.button(0)->text(), u"OK"_s);
        EXPECT_EQ(d.button(1)->text(), u"Abbrechen"_s);
        QTest::keyClicks(focused(d), u"42"_s);
        QTest::keyClick(focused(d), Qt::Key_Return);
    });
    EXPECT_EQ(answer.code, 'O');
    EXPECT_EQ(answer.number, 42);
}

TEST(MessageRequesterTest, AStepByTheArrowsLeavesTheCaretBehindTheNumber)
{
    MessageRequester requester;
    Request request = question(2142);
    request.number = 1;
    const Answer answer = askAndAct(requester, request, [](RequesterDialog &d) {
        // Up steps 1 to 2 and leaves nothing selected, with the caret behind the number. The typed
        // "5" is appended, giving 25.
        QTest::keyClick(focused(d), Qt::Key_Up);
        auto *editor = d.numberBox()->findChild<QLineEdit *>();
        EXPECT_EQ(editor->selectedText(), QString());
        QTest::keyClicks(focused(d), u"5"_s);
        QTest::keyClick(focused(d), Qt::Key_Return);
    });
    EXPECT_EQ(answer.number, 25);
}

TEST(MessageRequesterTest, CheckBoxIsReadAfterwardsAndUntickedOnTheNextCall)
{
    MessageRequester requester;
    const int buttons = YesNo | WithCheckBox;
    const Answer first = askAndAct(requester, question(buttons), [](RequesterDialog &d) {
        ASSERT_TRUE(d.checkBox()->isVisible());
        EXPECT_EQ(d.checkBox()->text(), u" ohne weitere Fragen automatisch durchführen"_s);
        // The box is ticked by mouse, and Return picks the default button of the yes/no set, 'J'.
        QTest::mouseClick(d.checkBox(), Qt::LeftButton);
        QTest::keyClick(focused(d), Qt::Key_Return);
    });
    EXPECT_EQ(first.code, 'J');
    EXPECT_TRUE(first.checked);

    RequesterDialog *made = requester.dialog();
    // The second request reuses the first dialog, and its box must be unticked again. N then
    // answers 'N' with checked false.
    const Answer second = askAndAct(requester, question(buttons), [made](RequesterDialog &d) {
        EXPECT_EQ(&d, made) << "the dialog is reused";
        EXPECT_FALSE(d.checkBox()->isChecked());
        QTest::keyClick(focused(d), Qt::Key_N);
    });
    EXPECT_EQ(second.code, 'N');
    EXPECT_FALSE(second.checked);
}

TEST(MessageRequesterTest, CentresOverTheActiveWindowAndGivesItBackTheFocus)
{
    QWidget active;
    active.setGeometry(100, 300, 720, 552);
    active.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    MessageRequester requester(&active);
    QPoint shownAt;
    QSize shownSize;
    askAndAct(requester, question(OkOnly), [&](RequesterDialog &d) {
        shownAt = d.pos();
        shownSize = d.size();
        QTest::keyClick(focused(d), Qt::Key_Return);
    });
    // The horizontal centre is 100 + (720 - 500) / 2 = 210 for the dialog's width of 500. The
    // vertical centre uses the height actually shown.
    EXPECT_EQ(shownAt, QPoint(210, 300 + (552 - shownSize.height()) / 2));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&active));
}

class RequesterLayout : public ::testing::Test {
protected:
    // A new dialog for each test, prepared directly so its geometry can be read without showing
    // it.
    RequesterDialog dialog;
};

TEST_F(RequesterLayout, TextsWithoutIconStart40FromTheLeftAnd444Wide)
{
    Request request = question(OkOnly);
    request.icon = RequestIcon::None;
    dialog.prepare(request, nullptr);
    EXPECT_TRUE(dialog.iconLabel()->isHidden());
    // Without an icon the texts span 40 to 484. With an icon they start at 110 and are 374 wide,
    // so they end at 484 as well.
    EXPECT_EQ(dialog.heading()->x(), 40);
    EXPECT_EQ(dialog.heading()->width(), 444);
    EXPECT_EQ(dialog.body()->x(), 40);
    EXPECT_EQ(dialog.body()->width(), 444);

    request.icon = static_cast<RequestIcon>(104);
    dialog.prepare(request, nullptr);
    EXPECT_EQ(dialog.heading()->x(), 40) << "an unknown icon shows none";

    request.icon = RequestIcon::Warning;
    dialog.prepare(request, nullptr);
    EXPECT_FALSE(dialog.iconLabel()->isHidden());
    EXPECT_EQ(dialog.iconLabel()->geometry(), QRect(24, 16, 64, 64));
    EXPECT_EQ(dialog.heading()->geometry().topLeft(), QPoint(110, 15));
    EXPECT_EQ(dialog.heading()->width(), 374);
}

TEST_F(RequesterLayout, HeightFollowsTheLinesOfTheTexts)
{
    Request request = question(YesNoCancel | WithCheckBox);
    // "\r" breaks a line. The heading has two lines, and "Eins\r\rDrei" has three, because the
    // empty line between counts too.
    request.heading = u"Eins\rZwei"_s;
    request.text = u"Eins\r\rDrei"_s;
    dialog.prepare(request, nullptr);

    const int headingLine = dialog.heading()->fontMetrics().lineSpacing();
    const int bodyLine = dialog.body()->fontMetrics().lineSpacing();
    EXPECT_EQ(dialog.heading()->height(), 2 * headingLine);
    // The body starts 25 below the heading, and the panel ends 25 below the body.
    EXPECT_EQ(dialog.body()->y(), 2 * headingLine + 25);
    EXPECT_EQ(dialog.body()->height(), 3 * bodyLine);
    const int panel = dialog.body()->y() + 3 * bodyLine + 25;
    EXPECT_EQ(dialog.panel()->geometry(), QRect(0, 0, 500, panel));
    EXPECT_EQ(dialog.checkBox()->geometry(), QRect(110, panel + 5, 374, 20));
    // Below the panel, 30 pixels hold the check box row and 50 the button row, where the 25-high
    // buttons stand 13 down.
    EXPECT_EQ(dialog.size(), QSize(500, panel + 30 + 50));
    EXPECT_EQ(dialog.button(0)->geometry(), QRect(155, panel + 30 + 13, 100, 25));
    EXPECT_EQ(dialog.button(2)->geometry(), QRect(385, panel + 30 + 13, 100, 25));
    EXPECT_TRUE(dialog.numberBox()->isHidden());
}

TEST_F(RequesterLayout, NumberBoxStandsBelowTheText)
{
    Request request = question(OkCancel | WithNumberBox);
    dialog.prepare(request, nullptr);
    const QRect body = dialog.body()->geometry();
    const QRect box = dialog.numberBox()->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(205, body.y() + 40));
    EXPECT_EQ(box.size(), QSize(105, 25));
    // The number box adds 50 to the panel height: 40 down from the body's top to the box, plus the
    // box's own rows.
    EXPECT_EQ(dialog.panel()->height(), body.y() + 50 + body.height() + 25);

    // Four lines make the body taller than the 40-pixel offset. The box must then move below the
    // text while staying inside the panel.
    request.text = u"Eins\rZwei\rDrei\rVier"_s;
    dialog.prepare(request, nullptr);
    EXPECT_GT(dialog.numberBox()->y(), dialog.body()->geometry().bottom())
        << "a longer text is not covered";
    EXPECT_LT(dialog.numberBox()->geometry().bottom(), dialog.panel()->height());
}

TEST_F(RequesterLayout, CentresOverTheWindowButNeverLeftOfOrAboveTheOrigin)
{
    Request request = question(OkOnly);
    QWidget over;
    over.setGeometry(100, 300, 720, 552);
    dialog.prepare(request, &over);
    EXPECT_EQ(dialog.pos(), QPoint(210, 300 + (552 - dialog.height()) / 2));

    // Centring gives (242 - 500) / 2 on x, which is negative, and y is also negative here. Both
    // are clamped to 0.
    over.setGeometry(0, 0, 242, 100);
    dialog.prepare(request, &over);
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));

    // x = -300 + 110 = -190 is clamped to 0, while y, centred below 500, stays as computed.
    over.setGeometry(-300, 500, 720, 552);
    dialog.prepare(request, &over);
    EXPECT_EQ(dialog.x(), 0);
    EXPECT_GT(dialog.y(), 500);

    const QPoint kept = dialog.pos();
    dialog.prepare(request, nullptr);
    EXPECT_EQ(dialog.pos(), kept) << "without a window to centre on the dialog stays";
}

TEST_F(RequesterLayout, UnknownButtonSetShowsOneButtonWithoutCaption)
{
    // An unknown set shows a single button without caption. It stands at x 385, where the
    // rightmost button of a three-button set stands.
    dialog.prepare(question(4711), nullptr);
    ASSERT_EQ(dialog.buttonCount(), 1);
    EXPECT_FALSE(dialog.button(0)->isHidden());
    EXPECT_TRUE(dialog.button(1)->isHidden());
    EXPECT_EQ(dialog.button(0)->text(), QString());
    EXPECT_EQ(dialog.button(0)->x(), 385);
}

} // namespace
} // namespace namenswerk
