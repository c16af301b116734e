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

} // namespace
} // namespace namenswerk::test
