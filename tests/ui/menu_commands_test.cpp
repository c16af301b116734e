// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/list_file.h"
#include "settings/settings_file.h"
#include "settings/status_colors.h"
#include "tests/ui/controller_fixture.h"
#include "ui/file_list_model.h"
#include "ui/menus.h"
#include "ui/message_requester.h"
#include "ui/requester_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

class MenuCommands : public ControllerTest {
protected:
    // Every test starts with the two entries a.txt and b.txt; the filter test counts on these two
    // rows when it expects one row filtered and two unfiltered.
    MenuCommands() { dropFiles({u"a.txt"_s, u"b.txt"_s}); }

    // Shows menus as the program does, and lets the user choose the item of
    // a command in the open menu with the keyboard.
    void chooseInRealMenu(Command command)
    {
        // Swaps in a presenter that runs the menu's own blocking exec, so the menu really opens
        // and the queued action below runs inside its event loop.
        controller.setPopupPresenter([](QMenu &menu, const QPoint &at) { menu.exec(at); });
        // A zero-delay timer fires only once an event loop turns, here the one inside menu.exec.
        // The caller must therefore call this before the click that opens the menu, because that
        // click does not return until the menu closes.
        QTimer::singleShot(0, [command] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // With no popup open there is nothing to choose. The failure is reported and the
            // lambda returns instead of using a null menu.
            if (!menu) {
                ADD_FAILURE() << "no menu is open";
                return;
            }
            // Marking the item active and then pressing Return triggers it through the menu's
            // keyboard handling. That also closes the menu, so exec returns and the test goes on.
            menu->setActiveAction(menuItem(*menu, command));
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }

    QPushButton *filterButton() const { return window.button(control::FilterButton); }

    // The items as the user reads them; an item without its image is marked.
    QStringList itemTexts(const QMenu &menu) const
    {
        QStringList texts;
        for (const QAction *action : menu.actions()) {
            if (action->isSeparator()) {
                texts.append(u"-"_s);
            } else {
                texts.append(action->text() +
                             (action->icon().isNull() ? u" (ohne Bild)"_s : u""_s));
            }
        }
        return texts;
    }
};

TEST_F(MenuCommands, AChosenFilterChangesTheButtonAndTheList)
{
    // Ignoring the second entry and refreshing the names leaves only a.txt able to be renamed.
    // With the renameable filter on, one row of two remains.
    list.at(1).ignored = true;
    list.requestRefresh(RefreshLevel::Names);
    // The choice is queued first because the button click opens the menu and blocks until the
    // queued Return has triggered the item.
    chooseInRealMenu(Command::FilterRenameable);
    QTest::mouseClick(filterButton(), Qt::LeftButton);

    EXPECT_EQ(controller.activeFilter(), 131);
    EXPECT_EQ(filterButton()->text(), u"Ergebnis&filter ändern"_s);
    EXPECT_TRUE(filterButton()->isChecked());
    EXPECT_TRUE(menuItem(controller.filterMenu(), Command::FilterRenameable)->isChecked());
    EXPECT_EQ(window.fileListModel()->rowCount(), 1);

    // Switching the filter off must undo all four effects: the value, the caption, the button's
    // check and the checks in the menu, and it restores both rows.
    chooseInRealMenu(Command::FilterOff);
    QTest::mouseClick(filterButton(), Qt::LeftButton);
    EXPECT_EQ(controller.activeFilter(), 0);
    EXPECT_EQ(filterButton()->text(), u"Ergebnisliste &filtern"_s);
    EXPECT_FALSE(filterButton()->isChecked());
    EXPECT_TRUE(menuItem(controller.filterMenu(), Command::FilterOff)->isChecked());
    EXPECT_FALSE(menuItem(controller.filterMenu(), Command::FilterRenameable)->isChecked());
    EXPECT_EQ(window.fileListModel()->rowCount(), 2);
    EXPECT_EQ(controller.currentSettings().activeFilter, 0) << "stored as Filter=-1";
}

// A list file reads a backslash as a folder separator: such a name would
// come back as another file, so it is not remembered, and the user hears so.
TEST_F(MenuCommands, NamesTheListFileCannotHoldAreLeftOutWithAMessage)
{
    // This name holds a backslash. After this drop the stored list is expected to keep only a.txt.
    dropFiles({u"a.txt"_s, u"c\\d.txt"_s});
    // RememberList toggles, as the Ctrl+Shift+E test below shows, so it is executed only when off;
    // running it unconditionally could switch remembering off.
    if (!controller.rememberList()) {
        controller.execute(Command::RememberList);
    }
    // The answer is set before storing, because storing asks exactly one question, the warning
    // about the left-out entry.
    requester.answer = {AnswerOk};
    controller.execute(Command::StoreSettings);

    ASSERT_EQ(requester.asked.size(), 1u);
    EXPECT_EQ(requester.asked[0].icon, RequestIcon::Warning);
    EXPECT_EQ(requester.asked[0].heading, u"1 Eintrag der Dateiliste wird nicht gemerkt."_s);
    FileList kept;
    // Reads the list file back from disk to prove that only the name it can hold was written.
    readListFile(kept, ownListFilePath(folder.path()), true, 10);
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.at(0).oldName, u"a.txt"_s);
    EXPECT_FALSE(folder.read(u"Brindlewick.lst"_s).contains(QByteArray(2, '\0')));
}

TEST_F(MenuCommands, ADismissedFilterMenuLeavesTheButtonAsItWas)
{
    // The presenter stays as it is here, and no item gets chosen. The menu is expected to appear
    // once in shownMenus while the button keeps its unchecked state.
    QTest::mouseClick(filterButton(), Qt::LeftButton);
    ASSERT_EQ(shownMenus.size(), 1u);
    EXPECT_FALSE(filterButton()->isChecked());
}

TEST_F(MenuCommands, AFilterKeepsItsMnemonicKeyOffTheButton)
{
    // Ctrl+2 is the shortcut of the second filter item. It turns a filter on and with it the
    // caption "Ergebnis&filter ändern", whose mnemonic is still F.
    press(Qt::Key_2, Qt::ControlModifier);
    // Cleared so the following count sees only the menu opened by Alt+F.
    shownMenus.clear();
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(shownMenus.size(), 1u) << "Alt+F still opens the menu";
    EXPECT_EQ(shownMenus[0].menu, &controller.filterMenu());
}

TEST_F(MenuCommands, RightClicksOpenMenusOnlyOnTheProfileAndFilterButtons)
{
    // Two buttons with a menu and two without. A null menu means the right click must show
    // nothing.
    const std::vector<std::pair<int, QMenu *>> cases{
        {control::ProfileButton, &controller.profileMenu()},
        {control::FilterButton, &controller.filterMenu()},
        {control::SpecialButton, nullptr},
        {control::RenameButton, nullptr},
    };
    for (const auto &[button, menu] : cases) {
        // Cleared for each case so one button's menu cannot be counted for the next.
        shownMenus.clear();
        QTest::mouseClick(window.button(button), Qt::RightButton);
        if (menu) {
            ASSERT_EQ(shownMenus.size(), 1u) << button;
            EXPECT_EQ(shownMenus[0].menu, menu);
        } else {
            EXPECT_TRUE(shownMenus.empty()) << button;
        }
    }
}

TEST_F(MenuCommands, TheUpperCaseSwitchRenamesItsItemAndTheCaseModes)
{
    const QMenu &menu = controller.specialMenu();
    // Before the switch the item reads "erhalten", and choosing it changes the caption to
    // "umwandeln".
    EXPECT_EQ(menuItem(menu, Command::UpperCaseSwitch)->text(),
              u"Großb&uchstaben erhalten\tStrg+Shift+U"_s);
    chooseInRealMenu(Command::UpperCaseSwitch);
    QTest::mouseClick(window.button(control::SpecialButton), Qt::LeftButton);

    EXPECT_EQ(menuItem(menu, Command::UpperCaseSwitch)->text(),
              u"Großb&uchstaben umwandeln\tStrg+Shift+U"_s);
    const QStringList upperTexts{u"Nur erstes Zeichen groß"_s, u"Nur ersten Buchstaben groß"_s,
                                 u"Nur Wortanfänge groß"_s};
    // Both case lists are checked at the indexes 2 to 4, each against upperTexts[mode - 2]; for
    // example, mode 3 must read "Nur ersten Buchstaben groß".
    for (const int number : {control::NameCaseList, control::ExtensionCaseList}) {
        for (int mode = 2; mode <= 4; ++mode) {
            EXPECT_EQ(window.caseList(number)->itemText(mode), upperTexts[mode - 2]);
        }
    }
    EXPECT_TRUE(controller.engine().upper);
}

TEST_F(MenuCommands, TheSpecialMenuListsItsItemsInOrderWithTheirChecks)
{
    const QMenu &menu = controller.specialMenu();
    // No item carries the " (ohne Bild)" suffix, so each item of the menu must have an image. The
    // "-" entries fix where the separators stand.
    EXPECT_EQ(itemTexts(menu), QStringList({
                                   u"&Dateien hinzufügen…\tStrg+Shift+D"_s,
                                   u"&Ordner hinzufügen…\tStrg+Shift+A"_s,
                                   u"Einträge en&tfernen\tStrg+Shift+X"_s,
                                   u"&Liste leeren\tStrg+Shift+L"_s,
                                   u"-"_s,
                                   u"Benutzerdefinierte &Farben\tStrg+Shift+F"_s,
                                   u"-"_s,
                                   u"Großb&uchstaben erhalten\tStrg+Shift+U"_s,
                                   u"Startwert für &Zähler\tStrg+Shift+Z"_s,
                                   u"&Schrittweite für Zähler"_s,
                                   u"Zähler je Ordner neu &beginnen"_s,
                                   u"&Einträge der Dateiliste merken\tStrg+Shift+E"_s,
                                   u"&Ketten und Tausch auflösen"_s,
                                   u"-"_s,
                                   u"Dateiverzeichnis &öffnen\tStrg+Shift+O"_s,
                                   u"Dateiliste in die Zwis&chenablage\tStrg+Shift+C"_s,
                                   u"Dateiliste neu so&rtieren\tStrg+Shift+R"_s,
                                   u"Zahlen &als Zahlen sortieren"_s,
                                   u"'Neue Namen' über&nehmen\tStrg+Shift+N"_s,
                               }));
    // Custom colours start checked, and the other checkable options start unchecked.
    EXPECT_TRUE(menuItem(menu, Command::CustomColours)->isChecked());
    EXPECT_FALSE(menuItem(menu, Command::RememberList)->isChecked());
    EXPECT_FALSE(menuItem(menu, Command::ResolveChains)->isChecked());
    EXPECT_FALSE(menuItem(menu, Command::CounterPerFolder)->isChecked());
    EXPECT_FALSE(menuItem(menu, Command::NaturalOrder)->isChecked());

    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(controller.rememberList());
    // The menu is fetched again after the key press, so the check is read from the menu as it
    // stands now.
    EXPECT_TRUE(menuItem(controller.specialMenu(), Command::RememberList)->isChecked());

    // Ctrl+Shift+F turns custom colours off. The list model must then hold the fixed colour for
    // the Ok status.
    press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(menuItem(controller.specialMenu(), Command::CustomColours)->isChecked());
    const auto ok = std::size_t(EntryStatus::Ok);
    EXPECT_EQ(window.fileListModel()->colors()[ok], fixedColors()[ok])
        << "the list shows the fixed colours";
}

// The lines of one group of the stored settings file, without its header.
QList<QByteArray> storedGroup(const TempFolder &folder, const QByteArray &group)
{
    // Lines before the first header are dropped, because inGroup starts false.
    QList<QByteArray> lines;
    bool inGroup = false;
    for (const QByteArray &line : folder.read(u"Brindlewick.ini"_s).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // Each header decides anew. For group "Global", "[Global]" opens collection and any other
        // header such as "[Profile]" ends it; a repeated "[Global]" adds its lines as well.
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == '[' + group + ']';
        } else if (inGroup && !trimmed.isEmpty()) {
            lines.append(trimmed);
        }
    }
    return lines;
}

// Chosen with the mouse in the open menu and stored from the profile menu:
// on in the menu and in the file, and off again the same way, with no key
// left behind.
TEST_F(MenuCommands, TheChainsOptionIsCheckedInTheMenuAndStoredInTheGlobalGroup)
{
    // The real menu must open, because the item is hit by a mouse click at its drawn position.
    controller.setPopupPresenter([](QMenu &menu, const QPoint &at) { menu.exec(at); });
    // The click inside the menu is queued before the button click, since the button click blocks
    // in menu.exec until the queued click chooses the item.
    const auto clickInMenu = [this](int button, Command command) {
        QTimer::singleShot(0, [command] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu is open";
                return;
            }
            // actionGeometry gives the item's rectangle within the menu, and its centre is a point
            // that surely lies on the item.
            const QRect item = menu->actionGeometry(menuItem(*menu, command));
            QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
        });
        QTest::mouseClick(window.button(button), Qt::LeftButton);
    };
    // The first pass toggles the option from off to on and the second back to off. The stored
    // file, the settings read back and the menu check must follow each time.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        clickInMenu(control::SpecialButton, Command::ResolveChains);
        EXPECT_EQ(menuItem(controller.specialMenu(), Command::ResolveChains)->isChecked(), on);

        clickInMenu(control::ProfileButton, Command::StoreSettings);
        const QList<QByteArray> global = storedGroup(folder, "Global");
        ASSERT_FALSE(global.isEmpty()) << "the settings were stored";
        // When the option is off, the key must be missing altogether rather than written as
        // "ResolveChains=0".
        EXPECT_EQ(global.contains("ResolveChains=1"), on);
        EXPECT_FALSE(global.contains("ResolveChains=0"));
        EXPECT_EQ(readSettings(folder.path()).records[0].resolveChains, on);
    }
}

TEST_F(MenuCommands, TheFilterMenuShowsItsClassesWithSwatches)
{
    const QMenu &menu = controller.filterMenu();
    // Five filter classes, then a separator, then the item that switches the filter off. The
    // missing suffix requires a swatch image on each of them.
    EXPECT_EQ(itemTexts(menu), QStringList({
                                   u"Gefundene Dateien\tStrg+1"_s,
                                   u"Dateien, die umbenannt werden können\tStrg+2"_s,
                                   u"Dateien, die nicht umbenannt werden können\tStrg+3"_s,
                                   u"Dateien, die umbenannt wurden\tStrg+4"_s,
                                   u"Gefilterte Dateien\tStrg+5"_s,
                                   u"-"_s,
                                   u"Filter ausschalten\tStrg+0"_s,
                               }));
}

TEST_F(MenuCommands, ProfileItemsThatNeedAProfileInUseAreDisabledWithoutOne)
{
    // No stored profiles are applied in this test, so only the items that need no profile in use
    // stay enabled.
    press(Qt::Key_P, Qt::ControlModifier);
    const QMenu &menu = controller.profileMenu();
    EXPECT_TRUE(menuItem(menu, Command::SaveProfile)->isEnabled());
    EXPECT_FALSE(menuItem(menu, Command::DeleteProfile)->isEnabled());
    EXPECT_FALSE(menuItem(menu, Command::RenameProfile)->isEnabled());
    EXPECT_TRUE(menuItem(menu, Command::StoreSettings)->isEnabled());
    EXPECT_EQ(menuItem(menu, Command::StoreSettings)->text(), u"Eins&tellungen merken\tEnter"_s);
}

TEST_F(MenuCommands, RememberingSettingsFromTheMenuStoresEvenWhenTheListHadTheFocus)
{
    // The list has the focus and a current row, so a stray Return reaching the list would act on
    // a.txt.
    QTreeView *view = window.fileListView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Queued before Ctrl+P, which opens the profile menu and blocks until the queued Return
    // chooses Store settings.
    chooseInRealMenu(Command::StoreSettings);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(folder.exists(u"Brindlewick.ini"_s));
    // The Return that chose the menu item must not also reach the list; the first entry stays not
    // ignored.
    EXPECT_FALSE(list.at(0).ignored);
}

TEST_F(MenuCommands, StoredProfilesAppearWithTheirLetters)
{
    StoredSettings stored;
    stored.records[0].name = u"Urlaub"_s;
    // Slots 1 and 2 are made active. Record 0 is named but its active flag is left untouched.
    for (int slot = 1; slot <= 2; ++slot) {
        stored.records[std::size_t(slot)].active = true;
    }
    stored.records[1].name = u"Fotos"_s;
    // Slot 2 shares its name with record 0 and still appears as its own item, lettered by slot: A
    // for slot 1, B for slot 2.
    stored.records[2].name = u"Urlaub"_s;
    controller.applySettings(stored);
    press(Qt::Key_P, Qt::ControlModifier);
    const QMenu &menu = controller.profileMenu();
    EXPECT_TRUE(menuItem(menu, Command::DeleteProfile)->isEnabled());
    EXPECT_EQ(menuItem(menu, static_cast<Command>(151))->text(), u"Fotos\t&A  "_s);
    EXPECT_EQ(menuItem(menu, static_cast<Command>(152))->text(), u"Urlaub\t&B  "_s);
}

TEST_F(MenuCommands, TheCounterStartDialogSetsTheFirstNumber)
{
    // With the template "<c>.<e>", the counter starts at 1 and is padded to three digits, as the
    // next check shows.
    setFieldText(control::TemplateField, u"<c>.<e>"_s);
    ASSERT_EQ(list.at(0).newName, u"001.txt"_s);
    // A real dialog is set as the delegate, so the queued lambda can type into its number box
    // while the request is open.
    MessageRequester dialog(&window);
    requester.delegate = &dialog;
    QTimer::singleShot(0, [&dialog] {
        RequesterDialog *shown = dialog.dialog();
        ASSERT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->numberBox()->value(), 1);
        // Selecting the shown 1 first makes the typed "41" replace it instead of adding to it.
        shown->numberBox()->selectAll();
        QTest::keyClicks(shown->numberBox(), u"41"_s);
        QTest::keyClick(shown->numberBox(), Qt::Key_Return);
    });
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

    ASSERT_EQ(requester.asked.size(), 1u);
    const Request &asked = requester.asked[0];
    EXPECT_EQ(asked.title, u"Zähler-Startwert"_s);
    EXPECT_EQ(asked.heading, u"Startwert für Autonummerierung"_s);
    EXPECT_EQ(asked.text, u"Setzen Sie den Startwert für den Zähler-Token:"_s);
    EXPECT_EQ(asked.icon, RequestIcon::Question);
    EXPECT_EQ(asked.buttons, OkCancel | WithNumberBox);
    // A start of 41 renames a.txt to 041.txt, and the next entry counts on to 042.txt.
    EXPECT_EQ(controller.engine().counterStart, 41);
    EXPECT_EQ(list.at(0).newName, u"041.txt"_s);
    EXPECT_EQ(list.at(1).newName, u"042.txt"_s);
}

TEST_F(MenuCommands, ACancelledCounterStartDialogKeepsTheNumber)
{
    // The cancelled answer carries the number 77. The check below shows that a cancel discards it
    // and the start stays 1.
    requester.answer = {AnswerCancel, false, 77};
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(requester.asked.size(), 1u);
    EXPECT_EQ(controller.engine().counterStart, 1);
}

TEST_F(MenuCommands, OpenFolderHandsTheSelectedEntrysFolderToTheDesktop)
{
    const QString other = folder.write(u"sub/c.txt"_s, "x");
    // The two entries lie in different folders, so the folder that is opened shows which entry was
    // used.
    controller.dropFiles({folder.file(u"a.txt"_s), other});
    // With no current row chosen in the list, the folder of a.txt is opened.
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(QDir(urls.opened[0].toLocalFile()), QDir(folder.path()));

    QTreeView *view = window.fileListView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(urls.opened.size(), 2u);
    EXPECT_EQ(QDir(urls.opened[1].toLocalFile()), QDir(folder.file(u"sub"_s)));
}

TEST_F(MenuCommands, AClickOnAColumnHeaderSortsByIt)
{
    QTreeView *view = window.fileListView();
    QHeaderView *header = view->header();
    // Five pixels right of where section 3 starts in the viewport, and five down, lie inside that
    // column's header.
    const int x = header->sectionViewportPosition(3) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(list.sortColumn, ListColumn::Size);
    EXPECT_NE(list.sortDirection, SortDirection::Unsorted);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 3);
}

} // namespace
} // namespace namenswerk::test
