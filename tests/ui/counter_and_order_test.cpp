// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"
#include "tests/ui/controller_fixture.h"
#include "ui/menus.h"

#include <QAction>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class CounterAndOrder : public ControllerTest {
protected:
    QStringList shownOldNames() const
    {
        const FileListModel &model = *window.fileListModel();
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            names.append(model.index(row, int(ListColumn::OldName)).data().toString());
        }
        return names;
    }

    bool checked(Command command) const
    {
        return menuItem(controller.specialMenu(), command)->isChecked();
    }
};

// A day per folder, numbered from the menu with a step of -1 and then per
// folder; both are stored with the rules when the user stores the settings.
TEST_F(CounterAndOrder, StepAndRestartPerFolderComeFromTheMenuAndAreStored)
{
    controller.dropFiles({folder.write(u"Montag/a.jpg"_s, "x"),
                          folder.write(u"Montag/b.jpg"_s, "x"),
                          folder.write(u"Dienstag/c.jpg"_s, "x")});
    setFieldText(control::TemplateField, u"<c2>.<e>"_s);
    ASSERT_EQ(shownNewNames(), (QStringList{u"01.jpg"_s, u"02.jpg"_s, u"03.jpg"_s}));

    requester.answer = {AnswerOk, false, -1};
    typeInSpecialMenu({Qt::Key_S});
    ASSERT_EQ(requester.asked.size(), 1u);
    const Request &asked = requester.asked.back();
    EXPECT_EQ(asked.title, u"Zähler-Schrittweite"_s);
    EXPECT_EQ(asked.buttons, OkCancel | WithNumberBox);
    EXPECT_EQ(asked.number, 1);
    EXPECT_LT(asked.lowestNumber, 0) << "a step may count down";
    EXPECT_EQ(shownNewNames(), (QStringList{u"01.jpg"_s, u"00.jpg"_s, u"-01.jpg"_s}));

    typeInSpecialMenu({Qt::Key_B});
    EXPECT_TRUE(checked(Command::CounterPerFolder));
    EXPECT_EQ(shownNewNames(), (QStringList{u"01.jpg"_s, u"00.jpg"_s, u"01.jpg"_s}));

    // 0 would give every file one number: the step stays.
    requester.answer = {AnswerOk, false, 0};
    typeInSpecialMenu({Qt::Key_S});
    EXPECT_EQ(requester.asked.back().number, -1);
    EXPECT_EQ(shownNewNames(), (QStringList{u"01.jpg"_s, u"00.jpg"_s, u"01.jpg"_s}));

    editor(control::NamePatternField)->setFocus();
    press(Qt::Key_Return);
    const StoredSettings stored = readSettings(folder.path());
    EXPECT_EQ(stored.records[0].counterStep, -1);
    EXPECT_TRUE(stored.records[0].counterPerFolder);
}

// IMG_10 sorts after IMG_2 once numbers count as numbers, by the sort key
// and by a click on the header alike; the counter then numbers the files
// in that order after "Dateiliste neu sortieren".
TEST_F(CounterAndOrder, NumbersAsNumbersSortNamesByValueForTheCounter)
{
    dropFiles({u"IMG_10.jpg"_s, u"IMG_2.jpg"_s, u"IMG_1.jpg"_s});
    press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(shownOldNames(), (QStringList{u"IMG_1.jpg"_s, u"IMG_10.jpg"_s, u"IMG_2.jpg"_s}));

    typeInSpecialMenu({Qt::Key_A});
    EXPECT_TRUE(checked(Command::NaturalOrder));
    EXPECT_EQ(shownOldNames(), (QStringList{u"IMG_1.jpg"_s, u"IMG_2.jpg"_s, u"IMG_10.jpg"_s}));
    press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(shownOldNames(), (QStringList{u"IMG_10.jpg"_s, u"IMG_2.jpg"_s, u"IMG_1.jpg"_s}));
    QHeaderView *header = window.fileListView()->header();
    const int x = header->sectionViewportPosition(int(ListColumn::OldName)) + 20;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(shownOldNames(), (QStringList{u"IMG_1.jpg"_s, u"IMG_2.jpg"_s, u"IMG_10.jpg"_s}));

    setFieldText(control::TemplateField, u"Foto <c>.<e>"_s);
    requester.answer = {AnswerOk};
    press(Qt::Key_R, CtrlShift);
    EXPECT_EQ(list.at(2).oldName, u"IMG_10.jpg"_s);
    EXPECT_EQ(shownNewNames(),
              (QStringList{u"Foto 001.jpg"_s, u"Foto 002.jpg"_s, u"Foto 003.jpg"_s}));

    editor(control::NamePatternField)->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(readSettings(folder.path()).naturalOrder);
}

} // namespace
} // namespace namenswerk::test
