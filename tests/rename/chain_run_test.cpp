// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"
#include "rename/local_clock.h"
#include "rename/recovery_record.h"
#include "rename/run_order.h"
#include "tests/rename/printers.h"
#include "tests/rename/run_fixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

using S = EntryStatus;
using Step = OrderedStep;

// Files whose new names are given directly, as a template would make them.
struct ChainFixture : test::RunFixture {
    // Each run through this fixture resolves chains, unless a test turns the option off again, as
    // the last two tests do.
    ChainFixture() { settings.resolveChains = true; }
};

// what describes the case. moves are the planned old/new name pairs. steps is the expected order,
// each a move index with its step kind.
struct OrderCase {
    const char *what;
    std::vector<PlannedMove> moves;
    std::vector<OrderedStep> steps;
};

class MoveOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(MoveOrder, LetsEachTargetBeFreeInTime)
{
    // Sizes must match before the loop, so indexing the expected steps stays in range.
    const std::vector<OrderedStep> steps = orderMoves(GetParam().moves);
    ASSERT_EQ(steps.size(), GetParam().steps.size());
    for (std::size_t at = 0; at < steps.size(); ++at) {
        EXPECT_EQ(steps[at].move, GetParam().steps[at].move) << at;
        EXPECT_EQ(steps[at].kind, GetParam().steps[at].kind) << at;
    }
}

// Traced swap a→b, b→a: neither target is free, so move 0 goes to a temporary name, move 1 takes
// a, and move 0 comes from the temporary name to b. In the three-cycle, once 0 leaves a, move 2
// (c→a) can go, then 1 (b→c), then 0 finishes. In the last case b→z frees b, then a→b, then c→b as
// a whole step. Tests are named by index.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOrder,
    testing::Values(
        OrderCase{"independent moves keep the list order",
                  {{u"/a"_s, u"/x"_s}, {u"b"_s, u"y"_s}},
                  {{0, Step::Whole}, {1, Step::Whole}}},
        OrderCase{"a chain goes from its end",
                  {{u"a"_s, u"b"_s}, {u"b"_s, u"c"_s}, {u"c"_s, u"d"_s}},
                  {{2, Step::Whole}, {1, Step::Whole}, {0, Step::Whole}}},
        OrderCase{"a swap passes one through a temporary name",
                  {{u"a"_s, u"b"_s}, {u"b"_s, u"a"_s}},
                  {{0, Step::ToTemporary}, {1, Step::Whole}, {0, Step::FromTemporary}}},
        OrderCase{
            "a three-cycle",
            {{u"a"_s, u"b"_s}, {u"b"_s, u"c"_s}, {u"c"_s, u"a"_s}},
            {{0, Step::ToTemporary}, {2, Step::Whole}, {1, Step::Whole}, {0, Step::FromTemporary}}},
        OrderCase{"a chain met half-way waits for the part done",
                  {{u"b"_s, u"c"_s}, {u"a"_s, u"b"_s}, {u"c"_s, u"d"_s}},
                  {{2, Step::Whole}, {0, Step::Whole}, {1, Step::Whole}}},
        OrderCase{"two moves to one target end the walk without a cycle",
                  {{u"a"_s, u"b"_s}, {u"c"_s, u"b"_s}, {u"b"_s, u"z"_s}},
                  {{2, Step::Whole}, {0, Step::Whole}, {1, Step::Whole}}}),
    [](const testing::TestParamInfo<OrderCase> &info) { return std::to_string(info.index); });

// 0001.jpg goes to 0002.jpg, and so on up to 1000.jpg going to 1001.jpg. Every target except
// 1001.jpg is the name of another file of the run, so the moves must go from the end of the chain.
TEST(ChainRun, ShiftsAThousandNumberedFilesByOne)
{
    ChainFixture fixture;
    std::vector<std::pair<QString, QString>> renames;
    for (int number = 1; number <= 1000; ++number) {
        renames.emplace_back(u"%1.jpg"_s.arg(number, 4, 10, QChar(u'0')),
                             u"%1.jpg"_s.arg(number + 1, 4, 10, QChar(u'0')));
    }
    fixture.plan(renames);

    const RunResult result = fixture.run();

    EXPECT_EQ(result.renamed, 1000);
    EXPECT_EQ(result.failed, 0);
    for (const auto &[from, to] : renames) {
        // Each file was planned with its own old name as content, so reading the new name shows
        // which file landed there.
        ASSERT_EQ(fixture.files.read(to), from.toUtf8());
    }
    // No file moves onto 0001.jpg, so after the run the name must be gone.
    EXPECT_FALSE(fixture.files.exists(u"0001.jpg"_s));
    // In the record in the order they happened: the last file first.
    const std::vector<RenamedPair> pairs = readRecoveryRecord(fixture.settingsFolder.path()).pairs;
    // 1000→1001 is first because 1001.jpg is the only target free at the start.
    ASSERT_EQ(pairs.size(), 1000u);
    EXPECT_EQ(pairs.front(), (RenamedPair{u"1000.jpg"_s, u"1001.jpg"_s}));

    // Undo must restore all 1000 old names, with each file's own content.
    fixture.undoAll();
    for (const auto &[from, to] : renames) {
        ASSERT_EQ(fixture.files.read(from), from.toUtf8());
    }
}

struct RunCase {
    const char *what;
    std::vector<std::pair<QString, QString>> renames;
    // after is the sorted list of relative paths expected on disk once the run is done.
    QStringList after;
};

class ResolvedRun : public testing::TestWithParam<RunCase> {};

// Each file ends under its new name with its own content; undo brings back
// every old name, and no temporary name is left at any point.
TEST_P(ResolvedRun, RenamesEveryEntryAndUndoesIt)
{
    ChainFixture fixture;
    fixture.plan(GetParam().renames);
    for (const auto &[from, to] : GetParam().renames) {
        if (to.contains(u'/')) {
            // A target with a slash names a subfolder that does not exist yet. The run asks about
            // it, so one AnswerYes is queued for each such target.
            fixture.requester.add(AnswerYes); // create the subfolder
        }
    }
    // The files before the run are kept, so undo can be checked against them in full.
    const QStringList before = fixture.filesOnDisk();

    const RunResult result = fixture.run();

    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.renamed, int(GetParam().renames.size()));
    EXPECT_EQ(fixture.filesOnDisk(), GetParam().after);
    for (const auto &[from, to] : GetParam().renames) {
        EXPECT_EQ(fixture.files.read(to), from.toUtf8()) << to.toStdString();
    }
    fixture.undoAll();
    EXPECT_EQ(fixture.filesOnDisk(), before);
    for (const auto &[from, to] : GetParam().renames) {
        EXPECT_EQ(fixture.files.read(from), from.toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolvedRun,
    testing::Values(
        RunCase{
            "swap", {{u"a.txt"_s, u"b.txt"_s}, {u"b.txt"_s, u"a.txt"_s}}, {u"a.txt"_s, u"b.txt"_s}},
        RunCase{"three-cycle",
                {{u"a.txt"_s, u"b.txt"_s}, {u"b.txt"_s, u"c.txt"_s}, {u"c.txt"_s, u"a.txt"_s}},
                {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}},
        RunCase{"chain into a subfolder",
                {{u"a.txt"_s, u"sub/a.txt"_s}, {u"b.txt"_s, u"a.txt"_s}},
                {u"a.txt"_s, u"sub/a.txt"_s}}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::to_string(info.index); });

// sub/a.txt is both the target of a.txt and itself an entry, renamed to b.txt inside sub. So entry
// 1 must leave before entry 0 arrives. The template only prepares the entries; the new names are
// then set directly.
TEST(ChainRun, ChainIntoAnotherFolderOfTheList)
{
    ChainFixture fixture;
    fixture.files.write(u"sub/a.txt"_s, "sub a");
    fixture.plan({{u"a.txt"_s, u"sub/a.txt"_s}});
    fixture.list.addPathLine(fixture.files.path() + u"sub/a.txt"_s, true);
    fixture.compute(u"<n>_x.<e>"_s);
    fixture.list.at(0).newName = u"sub/a.txt"_s;
    fixture.list.at(1).newName = u"b.txt"_s;

    const RunResult result = fixture.run();

    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(fixture.files.read(u"sub/a.txt"_s), "a.txt");
    EXPECT_EQ(fixture.files.read(u"sub/b.txt"_s), "sub a");
}

// A file outside the run is never moved aside: the chain leading to it
// fails, the others go through.
TEST(ChainRun, ChainBlockedByAFileOutsideTheRunFailsOnlyThere)
{
    // d.txt is outside the run and is never moved aside. So c→d fails, b→c and a→b fail behind it,
    // and the x↔y swap still goes through.
    ChainFixture fixture;
    fixture.files.write(u"d.txt"_s, "outside");
    fixture.plan({{u"a.txt"_s, u"b.txt"_s},
                  {u"b.txt"_s, u"c.txt"_s},
                  {u"c.txt"_s, u"d.txt"_s},
                  {u"x.txt"_s, u"y.txt"_s},
                  {u"y.txt"_s, u"x.txt"_s}});

    const RunResult result = fixture.run();

    EXPECT_EQ(fixture.statuses(), (std::vector{S::RenameFailed, S::RenameFailed, S::RenameFailed,
                                               S::Renamed, S::Renamed}));
    EXPECT_EQ(result.failed, 3);
    EXPECT_EQ(fixture.files.read(u"d.txt"_s), "outside");
    EXPECT_EQ(fixture.files.read(u"a.txt"_s), "a.txt");
    EXPECT_EQ(fixture.files.read(u"x.txt"_s), "y.txt");
    // Every file of the failed chain is still under its old name, and d.txt is untouched.
    EXPECT_EQ(fixture.filesOnDisk(), (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s,
                                                  u"x.txt"_s, u"y.txt"_s}));
}

// Temporary names a crashed run of a process with the same number left
// behind are stepped over, and stay as they are.
TEST(ChainRun, ATakenTemporaryNameIsSteppedOver)
{
    ChainFixture fixture;
    // Leftover temporary names carry this process's id with the numbers 1 and 2. They are planned
    // as extra files holding their own names, so the swap has to pick another temporary name.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QStringList leftovers{u".namenswerk-"_s + pid + u"-1.tmp"_s,
                                u".namenswerk-"_s + pid + u"-2.tmp"_s};
    fixture.plan({{u"a.txt"_s, u"b.txt"_s}, {u"b.txt"_s, u"a.txt"_s}}, leftovers);

    const RunResult result = fixture.run();

    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(fixture.files.read(u"a.txt"_s), "b.txt");
    EXPECT_EQ(fixture.files.read(u"b.txt"_s), "a.txt");
    for (const QString &leftover : leftovers) {
        EXPECT_EQ(fixture.files.read(leftover), leftover.toUtf8());
    }
}

TEST(ChainRun, WithTheOptionOffTheRunTellsWhatStoodInTheWay)
{
    ChainFixture fixture;
    // With the option off, the list order is kept. 1→2 finds 2.txt still in place and fails, and
    // 2→3 goes. failedOnOwnNames counts a failure blocked by a name the run itself was to move
    // away.
    fixture.settings.resolveChains = false;
    fixture.plan({{u"1.txt"_s, u"2.txt"_s}, {u"2.txt"_s, u"3.txt"_s}});

    const RunResult result = fixture.run();

    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.failedOnOwnNames, 1);
    EXPECT_EQ(fixture.statuses(), (std::vector{S::RenameFailed, S::Renamed}));
}

TEST(ChainRun, WithTheOptionOffAFileOutsideTheRunIsNoOwnName)
{
    ChainFixture fixture;
    fixture.settings.resolveChains = false;
    // 3.txt is no entry of the run, so its blocking is not counted as a failure on own names.
    fixture.files.write(u"3.txt"_s, "outside");
    fixture.plan({{u"1.txt"_s, u"3.txt"_s}});

    const RunResult result = fixture.run();

    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.failedOnOwnNames, 0);
}

} // namespace
} // namespace namenswerk
