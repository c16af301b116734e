// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/list_file.h"
#include "tests/ui/controller_fixture.h"

#include <QTest>
#include <QTreeView>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// Used for the window keys that act on the list from any field.
constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class RemoveEntries : public ControllerTest {
protected:
    // Every test starts with four rows, a.txt to d.txt, in that order.
    RemoveEntries() { dropFiles({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}); }

    QStringList oldNames() const
    {
        QStringList names;
        for (const FileEntry &entry : list.entries()) {
            names.append(entry.oldName);
        }
        return names;
    }

    // Row first, then the user's own keys in the list.
    QTreeView *listAt(int row)
    {
        // The focus is set before the current row so that the following keys go to the list and
        // act from that row.
        QTreeView *view = window.fileListView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        return view;
    }

    QStringList rememberedNames() const
    {
        // The list file is read back into a fresh list, so the test sees what was written to disk,
        // not the window's copy.
        FileList reread;
        readListFile(reread, folder.file(u"Brindlewick.lst"_s), true, 100);
        QStringList names;
        for (const FileEntry &entry : reread.entries()) {
            names.append(entry.oldName);
        }
        return names;
    }

    // Removal touches only the list and never the files on disk.
    bool allFilesThere() const
    {
        return folder.exists(u"a.txt"_s) && folder.exists(u"b.txt"_s) &&
               folder.exists(u"c.txt"_s) && folder.exists(u"d.txt"_s);
    }
};

TEST_F(RemoveEntries, DeleteInTheListTakesTheSelectedRowsOutAndLeavesTheFiles)
{
    QTreeView *view = listAt(1);
    // Row 1 is b.txt; Shift+Down extends the selection to c.txt, so Delete takes both.
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Delete);
    EXPECT_EQ(oldNames(), (QStringList{u"a.txt"_s, u"d.txt"_s}));
    EXPECT_TRUE(statusText().contains(u"2 Einträge entfernt."_s)) << statusText().toStdString();
    EXPECT_TRUE(allFilesThere());

    // The row that moved up is next, so Delete goes on down the list.
    EXPECT_EQ(view->currentIndex().row(), 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(oldNames(), (QStringList{u"a.txt"_s}));
    EXPECT_TRUE(statusText().contains(u"1 Eintrag entfernt."_s));
    press(Qt::Key_Delete);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.currentFolder.isEmpty()) << "an empty list forgets its folder";
    EXPECT_TRUE(allFilesThere());
}

TEST_F(RemoveEntries, DeleteInATextFieldDeletesACharacter)
{
    listAt(0);
    editor(control::TemplateField)->setFocus();
    QTest::keyClicks(editor(control::TemplateField), u"xy"_s);
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(editor(control::TemplateField)->text(), u"y"_s);
    EXPECT_EQ(list.count(), 4);
}

// From a text field as from the list; Enter then keeps the list as it is now.
TEST_F(RemoveEntries, TheWindowKeysRemoveAndClearAndTheRememberedListFollows)
{
    // Ctrl+Shift+E switches remembering of the list on, and the assert confirms it before anything
    // depends on it.
    press(Qt::Key_E, CtrlShift);
    ASSERT_TRUE(controller.rememberList());
    listAt(0);
    editor(control::NamePatternField)->setFocus();
    // Ctrl+Shift+X removes the current row, a.txt, even though the focus is in a text field.
    press(Qt::Key_X, CtrlShift);
    EXPECT_EQ(oldNames(), (QStringList{u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}));
    // Return writes the list as it is now, so the remembered list loses a.txt too.
    press(Qt::Key_Return);
    EXPECT_EQ(rememberedNames(), (QStringList{u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}));

    press(Qt::Key_L, CtrlShift);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(statusText(), u"   Keine Dateien vorhanden."_s);
    EXPECT_TRUE(allFilesThere());
    press(Qt::Key_Return);
    EXPECT_TRUE(rememberedNames().isEmpty());

    // A new job starts on an empty list.
    dropFiles({u"e.txt"_s});
    EXPECT_EQ(oldNames(), (QStringList{u"e.txt"_s}));
}

TEST_F(RemoveEntries, TheMenuItemsDoWhatTheirKeysDo)
{
    listAt(3);
    // T in the special menu removes the current row, d.txt, and L clears the list, just as their
    // window keys do.
    typeInSpecialMenu({Qt::Key_T});
    EXPECT_EQ(oldNames(), (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
    typeInSpecialMenu({Qt::Key_L});
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(allFilesThere());
}

} // namespace
} // namespace namenswerk::test
