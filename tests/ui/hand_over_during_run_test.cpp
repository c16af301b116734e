// SPDX-License-Identifier: GPL-3.0-or-later
// Paths handed over by a later start while a question of the rename run is
// open: the run goes on with the list the user confirmed, and the new paths
// become the list once the run has ended.

#include "settings/settings_lock.h"
#include "tests/support/holding_child.h"
#include "tests/ui/controller_fixture.h"
#include "ui/control_ids.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// Hands the paths to the window at every question, as the socket does when a
// later start arrives while the question waits for the user.
// Keeps what the list held right after each hand-over.
class HandingOver final : public Requester {
public:
    HandingOver(MainController &controller, const FileList &list, QStringList paths, Answer answer)
        : controller_(controller), list_(list), paths_(std::move(paths)), answer_(answer)
    {
    }

    Answer ask(const Request &request) override
    {
        titles.append(request.title);
        controller_.dropFiles(paths_);
        for (int index = 0; index < list_.count(); ++index) {
            listWhileAsked.append(list_.fullPath(index));
        }
        return answer_;
    }

    QStringList titles;
    QStringList listWhileAsked;

private:
    MainController &controller_;
    const FileList &list_;
    QStringList paths_;
    Answer answer_;
};

struct HandOverCase {
    const char *question; // the title of the question that is open
    const char *targetTemplate;
    Answer answer;
    bool otherRunWorking;
    QStringList namesAfter; // what the confirmed files are called afterwards
};

class HandOverDuringRun : public ControllerTest,
                          public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverDuringRun, TheRunKeepsItsListAndTheHandedOverPathsFollow)
{
    const HandOverCase &c = GetParam();
    dropFiles({u"a.txt"_s, u"b.txt"_s});
    const TempFolder elsewhere;
    const QStringList handedOver{elsewhere.write(u"x.txt"_s, "x"),
                                 elsewhere.write(u"y.txt"_s, "y")};
    setFieldText(control::TemplateField, QString::fromUtf8(c.targetTemplate));
    const QStringList confirmed{folder.file(u"a.txt"_s), folder.file(u"b.txt"_s)};
    HandingOver handing(controller, list, handedOver, c.answer);
    requester.delegate = &handing;
    // Another process works with the settings folder.
    std::optional<HoldingChild> otherRun;
    if (c.otherRunWorking) {
        otherRun.emplace([this] {
            static const SettingsLock lock(folder.path(), std::chrono::milliseconds(0));
            return lock.held();
        });
        ASSERT_TRUE(otherRun->held());
    }

    press(Qt::Key_Return, Qt::ControlModifier);

    EXPECT_TRUE(handing.titles.contains(QString::fromUtf8(c.question)))
        << handing.titles.join(u'|').toStdString();
    EXPECT_EQ(handing.listWhileAsked, confirmed) << "the list stays the run's while it asks";
    for (const QString &name : c.namesAfter) {
        EXPECT_TRUE(folder.exists(name)) << name.toStdString();
    }
    // Nothing of the handed-over list was touched, and nothing was made beside it.
    EXPECT_TRUE(elsewhere.exists(u"x.txt"_s));
    EXPECT_TRUE(elsewhere.exists(u"y.txt"_s));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    // Once the run has ended, the handed-over paths are the list, with fresh statuses.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.fullPath(0), handedOver[0]);
    EXPECT_EQ(list.fullPath(1), handedOver[1]);
    for (int index = 0; index < list.count(); ++index) {
        EXPECT_NE(list.at(index).status, EntryStatus::Renamed) << index;
        EXPECT_NE(list.at(index).status, EntryStatus::RenameFailed) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Questions, HandOverDuringRun,
    ::testing::Values(HandOverCase{"Warnung", "x_<n>", {'U'}, false, {u"x_a"_s, u"x_b"_s}},
                      HandOverCase{"Verzeichnis nicht gefunden",
                                   "neu/<n>.<e>",
                                   {AnswerYes},
                                   false,
                                   {u"neu/a.txt"_s, u"neu/b.txt"_s}},
                      HandOverCase{
                          "Achtung!", "x_<n>.<e>", {AnswerOk}, true, {u"a.txt"_s, u"b.txt"_s}}));

} // namespace
} // namespace namenswerk::test
