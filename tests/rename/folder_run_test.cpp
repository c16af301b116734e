// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/run_questions.h"
#include "tests/rename/run_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

using S = EntryStatus;

// Folder A becomes B, folder C becomes A, and A's f.txt becomes g.txt, in
// one run: the renames of the folders move the others' files. C holds a
// g.txt and an f.txt that are no entries of the run.
struct FolderRun : test::RunFixture {
    struct Rename {
        QString path; // relative to the files folder
        QString newName;
    };
    const std::vector<Rename> renames{
        {u"A"_s, u"B"_s}, {u"C"_s, u"A"_s}, {u"A/f.txt"_s, u"g.txt"_s}};

    explicit FolderRun(const std::vector<int> &order, bool resolveChains)
    {
        settings.resolveChains = resolveChains;
        files.write(u"A/f.txt"_s, "f of A");
        files.write(u"C/g.txt"_s, "g of C");
        files.write(u"C/f.txt"_s, "f of C");
        for (const int index : order) {
            list.addPathLine(files.file(renames[std::size_t(index)].path), true);
        }
        compute(u"<n>_x.<e>"_s);
        for (int at = 0; at < list.count(); ++at) {
            FileEntry &entry = list.at(at);
            EXPECT_EQ(entry.status, S::Ok) << at;
            entry.newName = renames[std::size_t(order[std::size_t(at)])].newName;
        }
        requester.add(AnswerRename); // folders have no extensions to lose
    }

    EntryStatus statusOf(int rename, const std::vector<int> &order) const
    {
        const auto at = std::ranges::find(order, rename) - order.begin();
        return list.at(int(at)).status;
    }
};

// In every order, with and without chains resolved: each file that moves
// is the entry's own, it ends where the statuses say, and undo brings every
// file back to where it was, touching none that the run did not rename.
TEST(FolderRun, FoldersAndTheirFilesInEveryOrder)
{
    std::vector<int> order{0, 1, 2};
    do {
        for (const bool resolveChains : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]
                                            << (resolveChains ? " with chains" : ""));
            FolderRun run(order, resolveChains);
            const QStringList before = run.filesOnDisk();

            const RunResult result = run.run();

            const QString folderOfA = run.statusOf(0, order) == S::Renamed ? u"B/"_s : u"A/"_s;
            const QString folderOfC = run.statusOf(1, order) == S::Renamed ? u"A/"_s : u"C/"_s;
            const bool fileRenamed = run.statusOf(2, order) == S::Renamed;
            const QString fileOfA = folderOfA + (fileRenamed ? u"g.txt"_s : u"f.txt"_s);
            EXPECT_EQ(run.files.read(fileOfA), "f of A") << fileOfA.toStdString();
            EXPECT_EQ(run.files.read(folderOfC + u"g.txt"_s), "g of C");
            EXPECT_EQ(run.files.read(folderOfC + u"f.txt"_s), "f of C");
            QStringList expected{fileOfA, folderOfC + u"g.txt"_s, folderOfC + u"f.txt"_s};
            expected.sort();
            EXPECT_EQ(run.filesOnDisk(), expected);
            // The file is found wherever its folder went.
            EXPECT_TRUE(fileRenamed);
            if (resolveChains) {
                EXPECT_EQ(result.renamed, 3);
            }

            run.undoAll();
            EXPECT_EQ(run.filesOnDisk(), before);
            EXPECT_EQ(run.files.read(u"A/f.txt"_s), "f of A");
            EXPECT_EQ(run.files.read(u"C/g.txt"_s), "g of C");
            EXPECT_EQ(run.files.read(u"C/f.txt"_s), "f of C");
        }
    } while (std::ranges::next_permutation(order).found);
}

// Folders inside folders: A becomes B, A/D becomes E, and A/D/x.txt becomes
// y.txt, in every order. Each rename finds its entry wherever the others
// have put it, so all three succeed, and undo takes them all back.
TEST(FolderRun, NestedFoldersInEveryOrder)
{
    const std::vector<std::pair<QString, QString>> renames{
        {u"A"_s, u"B"_s}, {u"A/D"_s, u"E"_s}, {u"A/D/x.txt"_s, u"y.txt"_s}};
    std::vector<int> order{0, 1, 2};
    do {
        for (const bool resolveChains : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]
                                            << (resolveChains ? " with chains" : ""));
            test::RunFixture run;
            run.settings.resolveChains = resolveChains;
            run.files.write(u"A/D/x.txt"_s, "x");
            run.files.write(u"A/other.txt"_s, "other");
            for (const int index : order) {
                run.list.addPathLine(run.files.file(renames[std::size_t(index)].first), true);
            }
            run.compute(u"<n>_x.<e>"_s);
            for (int at = 0; at < run.list.count(); ++at) {
                run.list.at(at).newName = renames[std::size_t(order[std::size_t(at)])].second;
            }
            run.requester.add(AnswerRename);
            const QStringList before = run.filesOnDisk();

            const RunResult result = run.run();

            EXPECT_EQ(result.renamed, 3);
            EXPECT_EQ(run.filesOnDisk(), (QStringList{u"B/E/y.txt"_s, u"B/other.txt"_s}));
            EXPECT_EQ(run.files.read(u"B/E/y.txt"_s), "x");
            run.undoAll();
            EXPECT_EQ(run.filesOnDisk(), before);
        }
    } while (std::ranges::next_permutation(order).found);
}

// A file below a folder renamed before it gets its missing subfolder asked
// for where the folder is now; "Abbrechen" there stops the run (and the file
// is no longer at the place the list names).
TEST(FolderRun, TheSubfolderIsAskedForWhereTheFolderIsNow)
{
    for (const int answer : {int(AnswerYes), int(AnswerCancel)}) {
        SCOPED_TRACE(answer);
        test::RunFixture run;
        run.files.write(u"A/f.txt"_s, "f");
        run.list.addPathLine(run.files.file(u"A"_s), true);
        run.list.addPathLine(run.files.file(u"A/f.txt"_s), true);
        run.compute(u"<n>_x.<e>"_s);
        run.list.at(0).newName = u"B"_s;
        run.list.at(1).newName = u"sub/g.txt"_s;
        run.requester.add(AnswerRename);
        run.requester.add(answer);
        const QStringList before = run.filesOnDisk();

        const RunResult result = run.run();

        EXPECT_EQ(run.requester.asked.back().heading,
                  u"Das Zielverzeichnis 'sub' existiert nicht."_s);
        EXPECT_EQ(result.stopped, answer == AnswerCancel);
        EXPECT_EQ(run.statuses(),
                  (std::vector{S::Renamed, answer == AnswerYes ? S::Renamed : S::Unavailable}));
        EXPECT_EQ(run.filesOnDisk(),
                  QStringList{answer == AnswerYes ? u"B/sub/g.txt"_s : u"B/f.txt"_s});
        run.undoAll();
        EXPECT_EQ(run.filesOnDisk(), before);
    }
}

} // namespace
} // namespace namenswerk
