// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_list.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Facts are not the point here: every path is "missing".
FileList listWithoutDisk()
{
    return FileList([](const QString &) { return FileFacts{}; });
}

// One row of the table: the list's starting current folder, the flag handed to every addPathLine
// call, the lines to add, and what the list must hold afterwards; expectedFolders and
// expectedNames are parallel, one element per resulting entry.
struct LineCase {
    const char *label;
    QString currentFolder; // empty: no folder line, the first entry decides
    // With false, the cases show the first absolute path replacing the starting "./" as the
    // current folder; with true, the given current folder stays as it is.
    bool hasFolderLine;
    QStringList lines;
    QString expectedCurrent;
    QStringList expectedFolders;
    QStringList expectedNames;
};

class AddPathLine : public testing::TestWithParam<LineCase> {};

TEST_P(AddPathLine, SplitsFolderAndName)
{
    const LineCase &c = GetParam();
    FileList list = listWithoutDisk();
    // Set before any line is added, because addPathLine resolves relative lines against it and may
    // replace it when there is no folder line.
    list.currentFolder = c.currentFolder;
    for (const QString &line : c.lines) {
        list.addPathLine(line, c.hasFolderLine);
    }
    EXPECT_EQ(list.currentFolder, c.expectedCurrent);
    // An ASSERT rather than an EXPECT: the loop below indexes both expected lists by the list's
    // count, so a count mismatch must stop the test first.
    ASSERT_EQ(list.count(), c.expectedNames.size());
    for (int i = 0; i < list.count(); ++i) {
        // An empty expected folder means the entry lies in the current folder, so only entries
        // elsewhere carry a folder of their own.
        EXPECT_EQ(list.at(i).folder, c.expectedFolders.at(i)) << "entry " << i;
        EXPECT_EQ(list.at(i).oldName, c.expectedNames.at(i)) << "entry " << i;
    }
}

// Tests are named by index because the labels contain blanks; the labels are there for the reader.
// In the first case, "C:\a\x.txt" turns into "C:/a/" plus "x.txt", and since that folder becomes
// the current one the entry's own folder is left empty, while "C:/b/" differs and is kept. A line
// with one leading backslash, such as "\sub\z.txt", is read relative to "C:/a/", giving
// "C:/a/sub/". A bare "sub\a.txt" keeps its subfolder inside the name as "sub/a.txt".
INSTANTIATE_TEST_SUITE_P(
    PathForms, AddPathLine,
    testing::Values(LineCase{"drive paths, first one sets the folder",
                             u"./"_s,
                             false,
                             {u"C:\\a\\x.txt"_s, u"C:\\b\\y.txt"_s},
                             u"C:/a/"_s,
                             {u""_s, u"C:/b/"_s},
                             {u"x.txt"_s, u"y.txt"_s}},
                    LineCase{"absolute posix paths",
                             u"./"_s,
                             false,
                             {u"/home/u/x.jpg"_s, u"/home/u/y.jpg"_s, u"/tmp/z.jpg"_s},
                             u"/home/u/"_s,
                             {u""_s, u""_s, u"/tmp/"_s},
                             {u"x.jpg"_s, u"y.jpg"_s, u"z.jpg"_s}},
                    LineCase{"network path",
                             u"./"_s,
                             false,
                             {u"\\\\srv\\share\\a.txt"_s},
                             u"//srv/share/"_s,
                             {u""_s},
                             {u"a.txt"_s}},
                    LineCase{"with a folder line the first entry keeps its folder",
                             u"/data/"_s,
                             true,
                             {u"/other/a.txt"_s, u"/data/b.txt"_s},
                             u"/data/"_s,
                             {u"/other/"_s, u""_s},
                             {u"a.txt"_s, u"b.txt"_s}},
                    LineCase{"single backslash is relative and keeps its folder",
                             u"C:/a/"_s,
                             true,
                             {u"\\sub\\z.txt"_s, u"\\x.txt"_s},
                             u"C:/a/"_s,
                             {u"C:/a/sub/"_s, u"C:/a/"_s},
                             {u"z.txt"_s, u"x.txt"_s}},
                    LineCase{"bare names stay bare, backslashes become slashes",
                             u"C:/a/"_s,
                             true,
                             {u"y.txt"_s, u"sub\\a.txt"_s},
                             u"C:/a/"_s,
                             {u""_s, u""_s},
                             {u"y.txt"_s, u"sub/a.txt"_s}}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::to_string(info.index); });

// Uses the default constructor, so facts come from the real files. The expectations fit sizes
// counted in whole 64-byte units, rounded down: 100 bytes give 1 and 63 give 0.
TEST(AddPathLine, ReadsFactsAtTheFullPath)
{
    test::TempFolder folder;
    folder.write(u"sub/hundred.bin"_s, QByteArray(100, 'x'));
    folder.write(u"small.bin"_s, QByteArray(63, 'x'));
    FileList list;
    list.currentFolder = folder.path();
    // The leading backslash resolves against the temporary folder, so the facts are read at
    // "<temp>/sub/hundred.bin", not at a path of that name in the working folder.
    list.addPathLine(u"\\sub\\hundred.bin"_s, true);
    list.addPathLine(u"small.bin"_s, true);
    list.addPathLine(u"gone.bin"_s, true);
    // "\sub" names the subfolder itself, which is why this entry gets the folder marker instead of
    // a size.
    list.addPathLine(u"\\sub"_s, true);
    EXPECT_EQ(list.at(0).fileSize64, 1);
    EXPECT_EQ(list.at(1).fileSize64, 0);
    EXPECT_NE(list.at(1).fileTime, 0);
    EXPECT_EQ(list.at(2).fileSize64, FileEntry::MissingSize);
    EXPECT_EQ(list.at(2).fileTime, 0);
    EXPECT_EQ(list.at(3).fileSize64, FileEntry::FolderSize);
}

// The entry added first is dropped by addDroppedFiles, so the count is 3, not 4. The first dropped
// path gives the current folder "/p/", and "/q/" differs from it, which sets mixedFolders.
TEST(AddDroppedFiles, ReplacesTheListAndMarksMixedFolders)
{
    FileList list = listWithoutDisk();
    list.addPathLine(u"/old/entry.txt"_s, false);
    list.addDroppedFiles({u"/p/a.jpg"_s, u"/q/b.jpg"_s, u"/p/c.jpg"_s});
    EXPECT_EQ(list.currentFolder, u"/p/"_s);
    EXPECT_TRUE(list.mixedFolders);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0).folder, u""_s);
    EXPECT_EQ(list.at(1).folder, u"/q/"_s);
    EXPECT_EQ(list.at(2).folder, u""_s);
    EXPECT_EQ(list.refreshLevel, RefreshLevel::Names);

    // A single dropped file from one folder clears mixedFolders again, and fullPath joins the new
    // current folder "/r/" with "d.jpg".
    list.addDroppedFiles({u"/r/d.jpg"_s});
    EXPECT_FALSE(list.mixedFolders);
    EXPECT_EQ(list.fullPath(0), u"/r/d.jpg"_s);
}

// Adding keeps what the list holds and skips what it already holds, however
// the path was written; the first added path gives an empty list its folder.
TEST(AddPaths, AppendsOnlyPathsTheListDoesNotHold)
{
    FileList list = listWithoutDisk();
    EXPECT_EQ(list.addPaths({u"/p/a.jpg"_s}).added, 1);
    EXPECT_EQ(list.currentFolder, u"/p/"_s);
    list.at(0).ignored = true;
    // Reset so that the check further down proves this add raised the refresh level itself.
    list.refreshLevel = RefreshLevel::None;

    const AddedPaths added =
        list.addPaths({u"/p/b.jpg"_s, u"/p/a.jpg"_s, u"/p//a.jpg"_s, u"/q/c.jpg"_s, u"/p/b.jpg"_s,
                       u"/p/sub/../b.jpg"_s, u"/p/a\\b.jpg"_s});
    // Traced through the batch: "b.jpg" is new; "a.jpg" is already held; "/p//a.jpg" is the same
    // path once the doubled slash is cleaned; "/q/c.jpg" is new; the second "/p/b.jpg" repeats an
    // earlier path of this same batch; "/p/sub/../b.jpg" resolves to "/p/b.jpg"; and "a\b.jpg" is
    // a new name. That gives 3 added and 4 already listed.
    EXPECT_EQ(added.added, 3);
    EXPECT_EQ(added.alreadyListed, 4);
    ASSERT_EQ(list.count(), 4);
    EXPECT_TRUE(list.at(0).ignored) << "entries already listed keep their marks";
    EXPECT_EQ(list.fullPath(1), u"/p/b.jpg"_s);
    EXPECT_EQ(list.at(1).folder, u""_s);
    EXPECT_EQ(list.at(2).folder, u"/q/"_s);
    EXPECT_EQ(list.at(3).oldName, u"a\\b.jpg"_s) << "a backslash is part of the name";
    EXPECT_TRUE(list.mixedFolders);
    EXPECT_EQ(list.refreshLevel, RefreshLevel::Names);

    list.refreshLevel = RefreshLevel::None;
    // A path already held adds nothing and leaves the refresh level where the test put it.
    EXPECT_EQ(list.addPaths({u"/q/c.jpg"_s}).added, 0);
    EXPECT_EQ(list.refreshLevel, RefreshLevel::None) << "nothing added, nothing to recompute";
}

// A list file without a folder line keeps bare names relative to the working
// folder; the same file chosen by its whole path is not added again.
TEST(AddPaths, KnowsRelativeEntriesByTheirWholePath)
{
    FileList list = listWithoutDisk();
    list.currentFolder = u"./"_s;
    // The entry stays "x.txt" with an empty folder under "./", yet addPaths still matches it
    // against the absolute path built from the working folder below.
    list.addPathLine(u"x.txt"_s, true);
    const QString working = QDir::currentPath();
    const AddedPaths added = list.addPaths({working + u"/x.txt"_s, working + u"/y.txt"_s});
    EXPECT_EQ(added.added, 1);
    EXPECT_EQ(added.alreadyListed, 1);
    EXPECT_EQ(list.fullPath(1), working + u"/y.txt"_s);
}

// A long add reports now and then and stops when told to, keeping what it added.
TEST(AddPaths, StopsWhenTheProgressSaysSo)
{
    FileList list = listWithoutDisk();
    QStringList paths;
    for (int number = 0; number < 1000; ++number) {
        paths.append(u"/p/%1.jpg"_s.arg(number));
    }
    std::vector<int> reported;
    const AddedPaths added = list.addPaths(paths, [&reported](int done) {
        reported.push_back(done);
        // Returns true on the first report and false on the second, which is the signal to stop
        // adding.
        return reported.size() < 2;
    });
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_LT(reported[0], reported[1]);
    EXPECT_EQ(added.added, reported[1]);
    // Every path past the point of stopping counts as not reached, so added plus notReached always
    // makes up the 1000 offered paths.
    EXPECT_EQ(added.notReached, 1000 - reported[1]);
    EXPECT_EQ(list.count(), added.added);
    // Paths go in in input order and stop exactly where the second report was made.
    EXPECT_EQ(list.fullPath(list.count() - 1), paths[added.added - 1]);
}

TEST(FileFacts, HugeSizesStayPositive)
{
    EXPECT_EQ(sizeInUnits(100), 1);
    // Negative values pass through unchanged instead of being divided.
    EXPECT_EQ(sizeInUnits(-1), -1);
    EXPECT_EQ(sizeInUnits(-2), -2);
    // 200 << 30 is 214,748,364,800 bytes; at 64 bytes a unit that is 3,355,443,200, above the
    // int32 maximum of 2,147,483,647, so the result is clamped to that maximum rather than
    // wrapping to a negative number.
    EXPECT_EQ(sizeInUnits(std::int64_t{200} << 30), std::numeric_limits<std::int32_t>::max());
}

TEST(RefreshAllFacts, SeesFilesThatAppearedOrVanished)
{
    test::TempFolder folder;
    FileList list;
    list.currentFolder = folder.path();
    list.addPathLine(u"later.txt"_s, true);
    EXPECT_EQ(list.at(0).fileSize64, FileEntry::MissingSize);
    folder.write(u"later.txt"_s, QByteArray(640, 'x'));
    // Facts are read only when the entry is added, so they stay stale until this call rereads
    // them: 640 bytes then give 10 units.
    list.refreshAllFacts();
    EXPECT_EQ(list.at(0).fileSize64, 10);
}

} // namespace
} // namespace namenswerk
