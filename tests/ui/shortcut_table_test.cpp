// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/controller_fixture.h"
#include "ui/input_history.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// These short modifier names keep each row of the key table on one line; Keypad marks Enter from
// the number block, which Qt reports apart from Return.
constexpr auto None = Qt::NoModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr auto Keypad = Qt::KeypadModifier;

// A key table row holds the keys to press and the number of the command they must run first.
struct KeyRow {
    Qt::KeyboardModifiers modifiers;
    Qt::Key key;
    int command;
};

// The row is printed as its key sequence text, such as Ctrl+Shift+Z, so a failing expectation that
// streams a row names the keys rather than raw numbers.
std::ostream &operator<<(std::ostream &out, const KeyRow &row)
{
    return out << QKeySequence(QKeyCombination(row.modifiers, row.key)).toString().toStdString();
}

// The window's key table as the user's manual lists it.
const std::vector<KeyRow> keyTable{
    {None, Qt::Key_Escape, 35},
    {Alt, Qt::Key_A, 59},
    {Alt, Qt::Key_B, 60},
    {Alt, Qt::Key_C, 35},
    {Alt, Qt::Key_D, 32},
    {Alt, Qt::Key_E, 10},
    {Alt, Qt::Key_F, 37},
    {Alt, Qt::Key_G, 28},
    {Alt, Qt::Key_I, 11},
    {Alt, Qt::Key_K, 30},
    {Alt, Qt::Key_M, 29},
    {Alt, Qt::Key_N, 9},
    {Alt, Qt::Key_O, 38},
    {Alt, Qt::Key_P, 36},
    {Alt, Qt::Key_S, 59},
    {Alt, Qt::Key_T, 62},
    {Alt, Qt::Key_U, 34},
    {Alt, Qt::Key_V, 31},
    {Alt, Qt::Key_W, 61},
    {Ctrl, Qt::Key_B, 148},
    {Ctrl, Qt::Key_D, 43},
    {Ctrl, Qt::Key_F, 37},
    {Ctrl, Qt::Key_G, 42},
    {Ctrl, Qt::Key_I, 52},
    {Ctrl, Qt::Key_L, 147},
    {Ctrl, Qt::Key_M, 40},
    {Ctrl, Qt::Key_N, 41},
    {Ctrl, Qt::Key_O, 38},
    {Ctrl, Qt::Key_P, 36},
    {Ctrl, Qt::Key_R, 46},
    {Ctrl, Qt::Key_S, 146},
    {Ctrl, Qt::Key_T, 44},
    {Ctrl, Qt::Key_U, 45},
    {Ctrl, Qt::Key_W, 39},
    {Ctrl, Qt::Key_Z, 51},
    {None, Qt::Key_Return, 149},
    {Keypad, Qt::Key_Enter, 149},
    {Ctrl, Qt::Key_Return, 34},
    {Ctrl | Keypad, Qt::Key_Enter, 34},
    {Ctrl, Qt::Key_Backspace, 50},
    {Ctrl, Qt::Key_1, 130},
    {Ctrl, Qt::Key_2, 131},
    {Ctrl, Qt::Key_3, 132},
    {Ctrl, Qt::Key_4, 133},
    {Ctrl, Qt::Key_5, 134},
    {Ctrl, Qt::Key_0, 135},
    {None, Qt::Key_F1, 47},
    {Shift, Qt::Key_F1, 48},
    {Ctrl, Qt::Key_F1, 49},
    {CtrlShift, Qt::Key_C, 139},
    {CtrlShift, Qt::Key_E, 137},
    {CtrlShift, Qt::Key_F, 138},
    {CtrlShift, Qt::Key_I, 52},
    {CtrlShift, Qt::Key_N, 142},
    {CtrlShift, Qt::Key_O, 140},
    {CtrlShift, Qt::Key_R, 141},
    {CtrlShift, Qt::Key_U, 143},
    {CtrlShift, Qt::Key_Z, 144},
    // Beyond the manual's table: adding files and a folder.
    {CtrlShift, Qt::Key_D, 171},
    {CtrlShift, Qt::Key_A, 172},
    // Taking entries out of the list and emptying it.
    {CtrlShift, Qt::Key_X, 173},
    {CtrlShift, Qt::Key_L, 174},
};

// Each test starts with two dropped files, a.txt and b.txt, which the tests below reach as rows
// and entries 0 and 1.
class Shortcuts : public ControllerTest {
protected:
    Shortcuts() { dropFiles({u"a.txt"_s, u"b.txt"_s}); }

    // Presses the keys with the focus in the given control.
    void pressIn(QWidget *focus, const KeyRow &row)
    {
        // The focus is set first so the keys start in that control, and the executed record is
        // emptied so it holds only what this press ran.
        focus->setFocus();
        executed.clear();
        press(row.key, row.modifiers);
    }
};

// Every key reaches its command from inside a text field, where a line
// edit would otherwise keep keys such as Ctrl+Z and Ctrl+Backspace for itself.
TEST_F(Shortcuts, EveryKeyOfTheTableRunsItsCommandFromATextField)
{
    for (const KeyRow &row : keyTable) {
        pressIn(editor(control::TemplateField), row);
        // ASSERT ends the loop at the first key that ran nothing, so front() is never read from an
        // empty record; only the first command a key runs is compared.
        ASSERT_FALSE(executed.empty()) << row << " ran nothing";
        EXPECT_EQ(commandNumber(executed.front()), row.command) << row;
    }
}

TEST_F(Shortcuts, EnterInTheListTogglesTheIgnoreMarkAndMovesOn)
{
    QTreeView *view = window.fileListView();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Return and keypad Enter both carry command 149. In the list they mark the current entry
    // ignored and move the current row down by one.
    pressIn(view, {None, Qt::Key_Return, 149});
    EXPECT_TRUE(list.at(0).ignored);
    EXPECT_EQ(list.at(0).status, EntryStatus::Ignored);
    EXPECT_EQ(view->currentIndex().row(), 1);

    // On the last row the selection stays.
    pressIn(view, {Keypad, Qt::Key_Enter, 149});
    // Row 1 is the last of the two rows, so after toggling it the current row stays at 1.
    EXPECT_TRUE(list.at(1).ignored);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_FALSE(folder.exists(u"Brindlewick.ini"_s)) << "Enter in the list saves nothing";
}

TEST_F(Shortcuts, EnterInTheListStaysOnItsRowWhileAFilterIsActive)
{
    // Ctrl+1 runs command 130; the row count below expects it to set a filter under which ignored
    // entries are not shown.
    press(Qt::Key_1, Ctrl);
    QTreeView *view = window.fileListView();
    view->setCurrentIndex(view->model()->index(0, 0));
    pressIn(view, {None, Qt::Key_Return, 149});
    EXPECT_TRUE(list.at(0).ignored);
    // The ignored entry leaves the filtered view; b.txt is the only row now.
    EXPECT_EQ(window.fileListModel()->rowCount(), 1);
}

TEST_F(Shortcuts, DoubleClickTogglesTheIgnoreMarkOfThatRow)
{
    QTreeView *view = window.fileListView();
    // Row 1 in column 1 is used, so both clicks land on b.txt and only that row may change.
    const QRect second = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(list.at(0).ignored);
    EXPECT_TRUE(list.at(1).ignored);
}

// What the user sees happen for the keys that act on the window itself.
TEST_F(Shortcuts, FocusAndOptionKeysActOnTheirControls)
{
    // Each case pairs the keys with the control that must hold the focus afterwards; for a check
    // box, the key must also flip the box.
    struct Case {
        KeyRow keys;
        int focused;
    };
    const std::vector<Case> cases{
        {{Alt, Qt::Key_N, 9}, control::NamePatternField},
        {{Alt, Qt::Key_E, 10}, control::ExtensionPatternField},
        {{Alt, Qt::Key_I, 11}, control::TemplateField},
        {{Alt, Qt::Key_A, 59}, control::FirstReplaceField},
        {{Alt, Qt::Key_S, 59}, control::FirstReplaceField},
        {{Alt, Qt::Key_B, 60}, control::FinalReplaceField},
        {{Alt, Qt::Key_W, 61}, control::NameCaseList},
        {{Alt, Qt::Key_T, 62}, control::ExtensionCaseList},
        {{Alt, Qt::Key_G, 28}, control::PatternCaseBox},
        {{Alt, Qt::Key_M, 29}, control::NameOnlyBox},
        {{Alt, Qt::Key_K, 30}, control::ReplaceCaseBox},
        {{Alt, Qt::Key_V, 31}, control::ReplaceAllBox},
        {{Alt, Qt::Key_D, 32}, control::FileDateBox},
    };
    for (const Case &c : cases) {
        // optionBox gives nullptr for controls that are not check boxes, as the null test shows,
        // so before stays false and only the focus is checked.
        QCheckBox *box = window.optionBox(c.focused);
        const bool before = box && box->isChecked();
        // Every case starts from the name pattern field, so for Alt+N the focus is already on its
        // target and only its staying there is checked.
        pressIn(editor(control::NamePatternField), c.keys);
        QWidget *target = window.control(c.focused);
        // The focus may land in a child of the control, such as the line edit of an editable combo
        // box, so an ancestor counts too.
        EXPECT_TRUE(target == QApplication::focusWidget() ||
                    target->isAncestorOf(QApplication::focusWidget()))
            << c.keys;
        if (box) {
            EXPECT_NE(box->isChecked(), before) << c.keys << " inverts its box";
        }
    }
}

TEST_F(Shortcuts, MenuKeysOpenTheirMenusAtTheMousePointer)
{
    // The pointer is put inside the window, and each menu's position is compared with the pointer
    // as read back from QCursor, not with the point that was set.
    QCursor::setPos(window.mapToGlobal(QPoint(300, 300)));
    const std::vector<std::pair<KeyRow, QMenu *>> cases{
        {{Ctrl, Qt::Key_F, 37}, &controller.filterMenu()},
        {{Alt, Qt::Key_F, 37}, &controller.filterMenu()},
        {{Ctrl, Qt::Key_O, 38}, &controller.specialMenu()},
        {{Ctrl, Qt::Key_P, 36}, &controller.profileMenu()},
    };
    for (const auto &[keys, menu] : cases) {
        // The record of shown menus is emptied so each key must open exactly one menu; Ctrl+F and
        // Alt+F share command 37 and the filter menu.
        shownMenus.clear();
        pressIn(editor(control::NamePatternField), keys);
        ASSERT_EQ(shownMenus.size(), 1u) << keys;
        EXPECT_EQ(shownMenus[0].menu, menu) << keys;
        EXPECT_EQ(shownMenus[0].at, QCursor::pos()) << keys;
    }
}

TEST_F(Shortcuts, SortKeysSortTheListAndCtrlUUndoesIt)
{
    // Ctrl+N (command 41) sorts on the new-name column in any direction but Unsorted, and Ctrl+U
    // (command 45) returns the list to Unsorted.
    press(Qt::Key_N, Ctrl);
    EXPECT_EQ(list.sortColumn, ListColumn::NewName);
    EXPECT_NE(list.sortDirection, SortDirection::Unsorted);
    press(Qt::Key_U, Ctrl);
    EXPECT_EQ(list.sortDirection, SortDirection::Unsorted);
}

TEST_F(Shortcuts, EscapeEndsTheProgramWithoutAQuestion)
{
    bool quit = false;
    QObject::connect(&controller, &MainController::quitRequested, [&quit] { quit = true; });
    // Escape runs command 35, and the quit request must come without any question through the
    // requester.
    press(Qt::Key_Escape);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(requester.asked.empty());
}

// Where the keyboard's keys go while a popup is open.
QWidget *popupFocus()
{
    // This is called only after a wait for an open popup. When no child of the popup has the
    // focus, the popup itself takes the keys.
    QWidget *popup = QApplication::activePopupWidget();
    return popup->focusWidget() ? popup->focusWidget() : popup;
}

// An open drop-down list owns Escape and Enter: Escape closes only the list
// and Enter only picks the highlighted entry. Neither may end the program
// (the loaded list would be lost) or store the settings.
TEST_F(Shortcuts, EscapeAndEnterInAnOpenDropDownListActOnTheListOnly)
{
    struct Case {
        int field;
        Qt::Key key;
        int expectedIndex; // the entry chosen afterwards
    };
    // The history of "Datei&name:" and the list "Schreib&weise:", each opened
    // on its first entry; Down highlights the second before the key.
    const std::vector<Case> cases{
        {control::NamePatternField, Qt::Key_Escape, 0},
        {control::NamePatternField, Qt::Key_Return, 1},
        {control::NamePatternField, Qt::Key_Enter, 1},
        {control::NameCaseList, Qt::Key_Escape, 0},
        {control::NameCaseList, Qt::Key_Return, 1},
    };
    bool quit = false;
    QObject::connect(&controller, &MainController::quitRequested, [&quit] { quit = true; });
    // Two history entries give the name pattern field's list "<n>" at 0 and "neu <n>" at 1, so
    // Down has an entry to move to.
    window.inputField(control::NamePatternField)->addItems({u"<n>"_s, u"neu <n>"_s});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const Case &c : cases) {
        auto *list = qobject_cast<QComboBox *>(window.control(c.field));
        ASSERT_NE(list, nullptr);
        // Each case resets the list to entry 0 and focuses it, so Escape must leave 0 while Return
        // or Enter must leave 1.
        list->setCurrentIndex(0);
        list->setFocus();
        executed.clear();
        list->showPopup();
        // The keys are sent only once the popup is open, and they go to the popup's focus rather
        // than the window.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(popupFocus(), Qt::Key_Down);
        QTest::keyClick(popupFocus(), c.key);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
            << "the list stays open after key " << c.key;
        EXPECT_FALSE(quit) << "the key in the open list ended the program";
        // The record was emptied before the popup opened, so any StoreSettings here came from the
        // key in the list.
        EXPECT_EQ(std::ranges::count(executed, Command::StoreSettings), 0)
            << "the key in the open list stored the settings";
        EXPECT_EQ(list->currentIndex(), c.expectedIndex) << "field " << c.field;
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == list || list->isAncestorOf(focus)) << "field " << c.field;
    }
    // The last name pattern case picked entry 1 with keypad Enter, so the field ends on "neu <n>".
    EXPECT_EQ(field(control::NamePatternField)->currentText(), u"neu <n>"_s);
    EXPECT_FALSE(folder.exists(u"Brindlewick.ini"_s));
}

TEST_F(Shortcuts, TheCloseBoxEndsTheProgramToo)
{
    bool quit = false;
    QObject::connect(&controller, &MainController::quitRequested, [&quit] { quit = true; });
    // Closing the window sends the same quit request as Escape, while the window itself stays
    // shown.
    window.close();
    EXPECT_TRUE(quit);
    EXPECT_TRUE(window.isVisible()) << "the window stays until the program has saved";
}

} // namespace
} // namespace namenswerk::test
