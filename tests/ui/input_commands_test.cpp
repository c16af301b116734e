// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/list_file.h"
#include "settings/settings_file.h"
#include "tests/ui/controller_fixture.h"
#include "ui/input_history.h"

#include <QApplication>
#include <QTest>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// Tests the drop-down history helper withEntryOnTop and the controller's Enter and Ctrl+Z commands
// on the five text fields. The parameterised suite feeds fixed lists to withEntryOnTop and
// compares whole results. The InputCommands fixture drops two files, seeds the fields through
// applySettings in the order of textFields, and reads them back in that same order. Enter stores
// each field's text in its history and writes the settings file, plus the list file once list
// remembering is on. Ctrl+Z swaps the fields between two snapshots and recomputes the new names.
constexpr int textFields[] = {control::NamePatternField, control::ExtensionPatternField,
                              control::TemplateField, control::FirstReplaceField,
                              control::FinalReplaceField};

// One table row: entries is the history before the call, text the newly entered text, expected the
// history afterwards.
struct OnTopCase {
    const char *label;
    QStringList entries;
    QString text;
    QStringList expected;
};

// gtest uses this to name a parameter in its output, so only the label is printed instead of three
// string lists.
void PrintTo(const OnTopCase &c, std::ostream *out)
{
    *out << c.label;
}

class DropDownEntries : public testing::TestWithParam<OnTopCase> {};

TEST_P(DropDownEntries, NewestTextGoesOnTop)
{
    const OnTopCase &c = GetParam();
    // The lists are compared as a whole, so both the order and the length of the history are
    // checked.
    EXPECT_EQ(withEntryOnTop(c.entries, c.text), c.expected);
}

// The cases show the history holds nine entries at most. Adding "neu" to these nine gives "neu",
// "1" … "8", and "9" is dropped.
const QStringList nine{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s};

INSTANTIATE_TEST_SUITE_P(
    Cases, DropDownEntries,
    testing::Values(OnTopCase{"new text on an empty list", {}, u"a"_s, {u"a"_s}},
                    OnTopCase{"an empty text changes nothing", {u"a"_s}, {}, {u"a"_s}},
                    OnTopCase{"a known text moves up without a copy",
                              {u"a"_s, u"b"_s, u"c"_s},
                              u"c"_s,
                              {u"c"_s, u"a"_s, u"b"_s}},
                    OnTopCase{"the comparison is exact", {u"a"_s}, u"A"_s, {u"A"_s, u"a"_s}},
                    OnTopCase{
                        "a tenth text pushes the oldest out",
                        nine,
                        u"neu"_s,
                        {u"neu"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
                    OnTopCase{"a known text in a full list keeps all others", nine, u"9"_s,
                              QStringList{u"9"_s} + nine.first(8)}));

class InputCommands : public ControllerTest {
protected:
    // Each test starts with a.txt and b.txt in the list, so Enter and Ctrl+Z act on a non-empty
    // list and a.txt's new name can be checked.
    InputCommands() { dropFiles({u"a.txt"_s, u"b.txt"_s}); }

    // The result lines up index by index with the vector passed to applyStartTexts, so the two can
    // be compared directly.
    std::vector<QString> texts() const
    {
        std::vector<QString> result;
        for (const int number : textFields) {
            result.push_back(field(number)->currentText());
        }
        return result;
    }

    // start needs five elements, which are not checked. They are written to the first record in
    // textFields order; refresh then recomputes the names, so list.at(0).newName reflects the new
    // template.
    void applyStartTexts(const std::vector<QString> &start)
    {
        StoredSettings stored;
        stored.records[0].regFindname = start[0];
        stored.records[0].regFindext = start[1];
        stored.records[0].regReplace = start[2];
        stored.records[0].txtFind = start[3];
        stored.records[0].txtReplace = start[4];
        controller.applySettings(stored);
        controller.refresh();
    }
};

TEST_F(InputCommands, EnterInAFieldRemembersTheTextsAndSavesTheSettings)
{
    QTest::keyClicks(editor(control::NamePatternField), u"<*>"_s);
    QTest::keyClicks(editor(control::TemplateField), u"x_<n>"_s);
    editor(control::TemplateField)->setFocus();
    // Return is pressed with the focus in the template field; the test then checks that the focus
    // stays there.
    press(Qt::Key_Return);

    EXPECT_EQ(dropDownEntries(*field(control::NamePatternField)), QStringList({u"<*>"_s}));
    EXPECT_EQ(dropDownEntries(*field(control::TemplateField)), QStringList({u"x_<n>"_s}));
    EXPECT_TRUE(dropDownEntries(*field(control::ExtensionPatternField)).isEmpty());
    EXPECT_EQ(field(control::TemplateField)->currentText(), u"x_<n>"_s);
    EXPECT_TRUE(editor(control::TemplateField)->hasFocus());

    const StoredSettings saved = readSettings(folder.path());
    EXPECT_EQ(saved.records[0].regFindname, u"<*>"_s);
    EXPECT_EQ(saved.records[0].regReplace, u"x_<n>"_s);
    EXPECT_EQ(saved.startCount, 1) << "a run's saves all count once";

    // A second text pushes the first down; both are saved.
    editor(control::TemplateField)->clear();
    QTest::keyClicks(editor(control::TemplateField), u"y_<n>"_s);
    // Keypad Enter acts like Return. The new text goes on top of the history, and the saved
    // inputLists.regReplace holds the same order.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dropDownEntries(*field(control::TemplateField)),
              QStringList({u"y_<n>"_s, u"x_<n>"_s}));
    EXPECT_EQ(readSettings(folder.path()).inputLists.regReplace,
              QStringList({u"y_<n>"_s, u"x_<n>"_s}));
}

TEST_F(InputCommands, EnterAlsoKeepsTheListWhenTheListIsRemembered)
{
    // Without list remembering, Enter writes only the .ini file and no .lst file.
    press(Qt::Key_Return);
    EXPECT_TRUE(folder.exists(u"Brindlewick.ini"_s));
    EXPECT_FALSE(folder.exists(u"Brindlewick.lst"_s));

    // Ctrl+Shift+E turns list remembering on, so the next Enter writes the list file as well.
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Return);
    EXPECT_TRUE(readSettings(folder.path()).rememberList);
    FileList reread;
    // The list file is read back and must hold both dropped files in their original order.
    readListFile(reread, folder.file(u"Brindlewick.lst"_s), true, 100);
    ASSERT_EQ(reread.count(), 2);
    EXPECT_EQ(reread.at(1).oldName, u"b.txt"_s);
}

TEST_F(InputCommands, CtrlZRightAfterStartEmptiesTheFieldsAndThenBringsThemBack)
{
    const std::vector<QString> start{u"<*>"_s, u"*"_s, u"neu_<n>.<e>"_s, u"x|y"_s, u"q|r"_s};
    applyStartTexts(start);

    // The first Ctrl+Z right after start swaps in an all-empty snapshot. The second brings back
    // the start texts, and the template neu_<n>.<e> again turns a.txt into neu_a.txt.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(), std::vector<QString>(5));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(), start);
    EXPECT_EQ(list.at(0).newName, u"neu_a.txt"_s);
}

TEST_F(InputCommands, CtrlZAlternatesBetweenTheStateBeforeAndAfterTheLastChange)
{
    // Only the template is set. <n>.<e> reproduces a.txt, and the typed X is appended literally,
    // giving a.txtX.
    applyStartTexts({{}, {}, u"<n>.<e>"_s, {}, {}});
    editor(control::TemplateField)->setFocus();
    QTest::keyClicks(editor(control::TemplateField), u"X"_s);
    ASSERT_EQ(list.at(0).newName, u"a.txtX"_s);

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field(control::TemplateField)->currentText(), u"<n>.<e>"_s);
    EXPECT_EQ(list.at(0).newName, u"a.txt"_s) << "the restored template is parsed again";
    EXPECT_TRUE(editor(control::TemplateField)->hasFocus()) << "the focus stays";

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field(control::TemplateField)->currentText(), u"<n>.<e>X"_s);
    EXPECT_EQ(list.at(0).newName, u"a.txtX"_s);

    // A third Ctrl+Z returns to the earlier text. Undo toggles between two states and does not
    // step further back.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field(control::TemplateField)->currentText(), u"<n>.<e>"_s);
}

} // namespace
} // namespace namenswerk::test
