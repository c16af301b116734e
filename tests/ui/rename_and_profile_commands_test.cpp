// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/controller_fixture.h"
#include "ui/control_ids.h"
#include "ui/message_requester.h"
#include "ui/own_names_hint.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <gtest/gtest.h>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

class RenameCommands : public ControllerTest {};

// Presses a key in the modal dialog as soon as it is open.
void answerInDialog(Qt::Key key)
{
    QTimer::singleShot(0, [key] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr) << "no dialog was open";
        QTest::keyClick(dialog, key);
    });
}

TEST_F(RenameCommands, CtrlEnterRenamesAndCtrlBackspaceUndoesThroughTheDialog)
{
    dropFiles({u"a.txt"_s, u"b.txt"_s});
    setFieldText(control::TemplateField, u"x_<n>.<e>"_s);
    ASSERT_EQ(shownNewNames(), (QStringList{u"x_a.txt"_s, u"x_b.txt"_s}));

    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(folder.exists(u"x_a.txt"_s));
    EXPECT_TRUE(folder.exists(u"x_b.txt"_s));
    EXPECT_FALSE(folder.exists(u"a.txt"_s));
    EXPECT_EQ(list.at(0).status, EntryStatus::Renamed);
    EXPECT_TRUE(statusText().contains(u"2 Dateien umbenannt"_s)) << statusText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(),
              static_cast<QWidget *>(window.button(control::CloseButton)));

    MessageRequester dialog(&window);
    requester.delegate = &dialog;
    answerInDialog(Qt::Key_J);
    press(Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_FALSE(requester.asked.empty());
    EXPECT_EQ(requester.asked.back().icon, RequestIcon::Question);
    EXPECT_TRUE(folder.exists(u"a.txt"_s));
    EXPECT_TRUE(folder.exists(u"b.txt"_s));
    EXPECT_FALSE(folder.exists(u"x_a.txt"_s));
}

// Renumbering by one in list order: the first file's new name is still the
// second one's old name. The preview says so before the run, the run leaves
// that file alone instead of failing it, and "Ketten und Tausch auflösen",
// chosen in the menu by its letter, makes it ready.
TEST_F(RenameCommands, AShiftByOneWaitsForTheChainsOption)
{
    dropFiles({u"001.txt"_s, u"002.txt"_s, u"003.txt"_s});
    for (const QString &name : {u"001.txt"_s, u"002.txt"_s, u"003.txt"_s}) {
        folder.write(name, name.toUtf8());
    }
    requester.answer = {AnswerOk, false, 2};
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    setFieldText(control::TemplateField, u"<c>.<e>"_s);
    ASSERT_EQ(shownNewNames(), (QStringList{u"002.txt"_s, u"003.txt"_s, u"004.txt"_s}));
    const QString waiting = u"2 Dateien warten auf \"Ketten und Tausch auflösen\""_s;
    EXPECT_EQ(list.at(0).status, EntryStatus::Chain);
    EXPECT_EQ(list.at(1).status, EntryStatus::Chain);
    EXPECT_TRUE(statusText().contains(waiting)) << statusText().toStdString();

    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(list.at(0).status, EntryStatus::Chain) << "left out, not failed";
    EXPECT_EQ(list.at(1).status, EntryStatus::Chain);
    EXPECT_EQ(list.at(2).status, EntryStatus::Renamed);
    EXPECT_EQ(list.failedCount, 0);
    EXPECT_EQ(folder.read(u"001.txt"_s), "001.txt");
    EXPECT_TRUE(statusText().contains(waiting)) << statusText().toStdString();

    typeInSpecialMenu({Qt::Key_K});
    ASSERT_TRUE(controller.currentSettings().records[0].resolveChains);
    EXPECT_EQ(list.at(0).status, EntryStatus::Ok);
    EXPECT_EQ(list.at(1).status, EntryStatus::Ok);
    EXPECT_FALSE(statusText().contains(u"warten"_s)) << statusText().toStdString();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(folder.read(u"003.txt"_s), "002.txt");
    EXPECT_EQ(folder.read(u"002.txt"_s), "001.txt");
}

// The hint after a run whose failures all met old names of the same run
// (where the preview could not see it coming): in the singular for one
// file, and whole beside a long summary in a window 1280 pixels wide.
TEST_F(RenameCommands, TheOwnNamesHintCountsInTheSingularAndFitsTheStatusLine)
{
    EXPECT_TRUE(ownNamesHint(1).startsWith(u" – 1 Datei scheiterte "_s));
    EXPECT_TRUE(ownNamesHint(99).startsWith(u" – 99 Dateien scheiterten "_s));
    window.resize(1280, window.height());
    QCoreApplication::processEvents();
    const QLabel *line = window.statusLine();
    const QString summary =
        u"   1000 Dateien in '/home/anna/Bilder/Urlaub 2024 in "
        u"Norwegen/.../Kamera' und anderen Verzeichnissen, 1 Datei umbenannt, 999 Dateien "
        u"konnten nicht umbenannt werden."_s;
    EXPECT_LE(line->fontMetrics().horizontalAdvance(summary + ownNamesHint(999)),
              line->contentsRect().width());
}

// Undo says in the status line what it did, and a second undo of the same
// run says that it has been undone instead of asking.
TEST_F(RenameCommands, UndoTellsWhatItRestoredAndThatItRanAlready)
{
    dropFiles({u"a.txt"_s, u"b.txt"_s});
    setFieldText(control::TemplateField, u"x_<n>.<e>"_s);
    press(Qt::Key_Return, Qt::ControlModifier);
    folder.write(u"a.txt"_s, "taken again");

    requester.answer = {AnswerYes};
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(statusText().startsWith(
        u"   Rückgängig gemacht: 1 Name wiederhergestellt, 1 übersprungen. 2 Dateien"_s))
        << statusText().toStdString();

    // A keystroke later the summary is on its own again.
    setFieldText(control::TemplateField, u"y_<n>.<e>"_s);
    EXPECT_TRUE(statusText().startsWith(u"   2 Dateien"_s)) << statusText().toStdString();

    QFile::remove(folder.file(u"x_a.txt"_s));
    requester.asked.clear();
    press(Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_EQ(requester.asked.size(), 1u);
    EXPECT_EQ(requester.asked[0].icon, RequestIcon::Information);
    EXPECT_EQ(requester.asked[0].buttons, OkOnly);
    EXPECT_TRUE(statusText().startsWith(u"   2 Dateien"_s)) << "nothing was undone";
}

TEST_F(RenameCommands, ProfilesFollowTheTitle)
{
    dropFiles({u"a.txt"_s});
    setFieldText(control::TemplateField, u"<n>-1.<e>"_s);
    profileNameAnswer = u"Fotos"_s;
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(askedProfileNames, std::vector{ProfileDialogMode::Save});
    EXPECT_EQ(window.windowTitle(), u"Namenswerk - Fotos"_s);

    setFieldText(control::TemplateField, u"<n>-2.<e>"_s);
    EXPECT_EQ(window.windowTitle(), u"Namenswerk - Fotos*"_s);

    // Choosing the profile again brings its template back.
    controller.execute(static_cast<Command>(151));
    EXPECT_EQ(field(control::TemplateField)->currentText(), u"<n>-1.<e>"_s);
    EXPECT_EQ(window.windowTitle(), u"Namenswerk - Fotos"_s);
    EXPECT_EQ(shownNewNames(), QStringList{u"a-1.txt"_s});
}

} // namespace
} // namespace namenswerk::test
