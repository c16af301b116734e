// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/batch/batch_run.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <vector>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// Two photos and a note with different contents, and an empty settings folder.
class BatchApply : public testing::Test {
protected:
    // Each name gets its own content, and a placeholder file makes the cfg folder exist, so every
    // run can be given it as the settings folder and tests can check whether Brindlewick.ini was
    // written there.
    void SetUp() override
    {
        for (const QString &name : photosAndNote) {
            files.write(name, contentOf(name));
        }
        files.write(u"cfg/.keep"_s);
    }

    static QByteArray contentOf(const QString &name)
    {
        // The explicit length keeps the embedded NUL byte; with the name in front, each file's
        // content differs, so a read-back shows which original file now sits under a name.
        return name.toUtf8() + QByteArray("\0\xff\r\n", 4);
    }

    BatchResult batch(QStringList extra)
    {
        // Every run shares the one settings folder, so the record written by an applying run is
        // what a later --undo run in the same test finds.
        return runBatch(files.path(), QStringList{u"--settings"_s, files.file(u"cfg"_s)} + extra);
    }

    BatchResult apply(QStringList extra)
    {
        return batch(QStringList{u"--apply"_s} + extra + photosAndNote);
    }

    QStringList filesOnDisk() const
    {
        // QDir::Files leaves out the cfg folder and any created subfolder, and name order makes
        // the lists comparable.
        return QDir(files.path()).entryList(QDir::Files, QDir::Name);
    }

    const QStringList photosAndNote{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s, u"notes.txt"_s};
    // The C++ literal holds IMG_<\d+> with one backslash; notes.txt does not match it, which is
    // why its row keeps status 1 wherever these rules are used.
    const QStringList photoRules{u"--name"_s, u"IMG_<\\d+>"_s};
    TempFolder files;
};

TEST_F(BatchApply, RenamesTheReadyEntriesAndPrintsTheirNewStatus)
{
    const BatchResult result = apply(photoRules + QStringList{u"--template"_s, u"Foto_<n2>.<e>"_s});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(newNamesAndStatuses(result.out),
              (QStringList{u"Foto_0001.JPG 12"_s, u"Foto_0002.JPG 12"_s, u"notes.txt 1"_s}));
    EXPECT_EQ(filesOnDisk(), (QStringList{u"Foto_0001.JPG"_s, u"Foto_0002.JPG"_s, u"notes.txt"_s}));
    EXPECT_EQ(files.read(u"Foto_0002.JPG"_s), contentOf(u"IMG_0002.JPG"_s));
    // The applying run writes a [Recovery] group into the settings file; runs that stop early
    // assert that the file was never created.
    EXPECT_TRUE(files.read(u"cfg/Brindlewick.ini"_s).contains("[Recovery]"));
}

// A new name that is the old one is done as it stands, and no step failed.
TEST_F(BatchApply, AnUnchangedNameIsDone)
{
    files.write(u"a b.txt"_s, "a b");
    // The rule turns each space into an underscore; notes.txt has no space, so its new name is its
    // old one, yet it reports status 12 like the renamed entry.
    const BatchResult result = batch({u"--apply"_s, u"--replace"_s, u" >_"_s,
                                      files.file(u"a b.txt"_s), files.file(u"notes.txt"_s)});

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(newNamesAndStatuses(result.out), (QStringList{u"a_b.txt 12"_s, u"notes.txt 12"_s}));
    EXPECT_EQ(files.read(u"a_b.txt"_s), "a b");
    EXPECT_EQ(files.read(u"notes.txt"_s), contentOf(u"notes.txt"_s));
}

// Folders and a file inside one, renamed in one command: the file is
// renamed where its folder went, and undo touches no file of the other folder.
TEST_F(BatchApply, FoldersAndAFileInsideOneAreRenamedAndUndone)
{
    files.write(u"A/f.txt"_s, "f of A");
    files.write(u"C/g.txt"_s, "g of C");
    // The same renames and undo are checked with chain resolution off and on; SCOPED_TRACE tags
    // any failure with the option in use.
    for (const QString &chains : {u"--no-resolve-chains"_s, u"--resolve-chains"_s}) {
        SCOPED_TRACE(chains.toStdString());
        // Case-sensitive find rules send A to B and C to A's old name, while f.txt inside A
        // becomes g.txt; the file must follow its folder and end as B/g.txt.
        const BatchResult result =
            batch({u"--find"_s, u"A>B|C>A|f>g"_s, u"--find-case"_s, u"--template"_s, u"<n>.<e>"_s,
                   u"--allow-extension-loss"_s, chains, u"--apply"_s, files.file(u"A"_s),
                   files.file(u"C"_s), files.file(u"A/f.txt"_s)});

        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(files.read(u"B/g.txt"_s), "f of A");
        EXPECT_EQ(files.read(u"A/g.txt"_s), "g of C");
        EXPECT_FALSE(files.exists(u"C"_s));

        // Undo reverses the record of the run just made, so the loop's second pass starts again
        // from the restored A and C.
        const BatchResult undo = batch({u"--undo"_s});
        ASSERT_EQ(undo.exitCode, 0) << undo.err.toStdString();
        EXPECT_EQ(files.read(u"A/f.txt"_s), "f of A");
        EXPECT_EQ(files.read(u"C/g.txt"_s), "g of C");
        EXPECT_FALSE(files.exists(u"B"_s));
        EXPECT_FALSE(files.exists(u"A/g.txt"_s));
    }
}

TEST_F(BatchApply, CreatesMissingSubfoldersOnlyWhenAsked)
{
    // The backslash in the template makes neu a folder; the plan prints it with a forward slash.
    const QStringList toSubfolder = photoRules + QStringList{u"--template"_s, u"neu\\<n>.<e>"_s};

    // Without --create-folders both photos get status 13, the exit code is 1, and no folder or
    // file appears.
    const BatchResult refused = apply(toSubfolder);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(newNamesAndStatuses(refused.out),
              (QStringList{u"neu/IMG_0001.JPG 13"_s, u"neu/IMG_0002.JPG 13"_s, u"notes.txt 1"_s}));
    EXPECT_FALSE(files.exists(u"neu"_s));
    EXPECT_EQ(filesOnDisk(), photosAndNote);

    const BatchResult created = apply(toSubfolder + QStringList{u"--create-folders"_s});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_EQ(files.read(u"neu/IMG_0001.JPG"_s), contentOf(u"IMG_0001.JPG"_s));
    EXPECT_EQ(files.read(u"neu/IMG_0002.JPG"_s), contentOf(u"IMG_0002.JPG"_s));
    // Only the note is left at the top; the photos moved into neu, which QDir::Files does not
    // list.
    EXPECT_EQ(filesOnDisk(), QStringList{u"notes.txt"_s});
}

TEST_F(BatchApply, StopsBeforeLosingExtensionsUnlessAllowed)
{
    const QStringList withoutExtension = photoRules + QStringList{u"--template"_s, u"Foto_<n2>"_s};

    // Dropping the extension stops the run: exit code 1, a message naming the option, nothing
    // renamed and no settings file written.
    const BatchResult stopped = apply(withoutExtension);
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_TRUE(stopped.err.contains(u"--allow-extension-loss"_s)) << stopped.err.toStdString();
    EXPECT_EQ(newNamesAndStatuses(stopped.out),
              (QStringList{u"Foto_0001 9"_s, u"Foto_0002 9"_s, u"notes.txt 1"_s}));
    EXPECT_EQ(filesOnDisk(), photosAndNote);
    EXPECT_FALSE(files.exists(u"cfg/Brindlewick.ini"_s));

    const BatchResult allowed = apply(withoutExtension + QStringList{u"--allow-extension-loss"_s});
    ASSERT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();
    EXPECT_EQ(filesOnDisk(), (QStringList{u"Foto_0001"_s, u"Foto_0002"_s, u"notes.txt"_s}));
}

// Renumbering by one: with --resolve-chains every photo moves up; without it
// the one whose new name another photo still has is left out as a chain
// (status 15) instead of failing, and the message names the option.
TEST_F(BatchApply, ResolveChainsRenumbersSeriesThatOverlap)
{
    const QStringList shift = photoRules + QStringList{u"--template"_s, u"IMG_<c4>.<e>"_s};

    // Counting from 2 maps IMG_0001 to IMG_0002, a name still held by the second photo, so only
    // chain resolution lets both move.
    const BatchResult resolved =
        batch(QStringList{u"--apply"_s, u"--resolve-chains"_s, u"--counter-start"_s, u"2"_s} +
              shift + photosAndNote);
    ASSERT_EQ(resolved.exitCode, 0) << resolved.err.toStdString();
    EXPECT_EQ(files.read(u"IMG_0002.JPG"_s), contentOf(u"IMG_0001.JPG"_s));
    EXPECT_EQ(files.read(u"IMG_0003.JPG"_s), contentOf(u"IMG_0002.JPG"_s));
    EXPECT_FALSE(files.exists(u"IMG_0001.JPG"_s));

    // After the first run IMG_0002 and IMG_0003 exist; counting from 3 sends the first to
    // IMG_0003, still taken, so it is left out with status 15 while the other gets status 12.
    const BatchResult blocked = batch(QStringList{u"--apply"_s, u"--counter-start"_s, u"3"_s} +
                                      shift + QStringList{u"IMG_0002.JPG"_s, u"IMG_0003.JPG"_s});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(newNamesAndStatuses(blocked.out),
              (QStringList{u"IMG_0003.JPG 15"_s, u"IMG_0004.JPG 12"_s}));
    EXPECT_TRUE(blocked.out.contains(u"\t15\tKette\n"_s)) << blocked.out.toStdString();
    EXPECT_TRUE(blocked.err.contains(u"1 entry was left out"_s)) << blocked.err.toStdString();
    EXPECT_TRUE(blocked.err.contains(u"--resolve-chains"_s));
    EXPECT_EQ(files.read(u"IMG_0002.JPG"_s), contentOf(u"IMG_0001.JPG"_s)) << "left alone";
}

// A swap alone leaves nothing ready: nothing is renamed, and the exit code
// tells that the files were not done.
TEST_F(BatchApply, ASwapWithoutTheOptionRenamesNothing)
{
    // The template gives each photo the other's name, so each target is held by the other entry.
    const QStringList swap{u"--template"_s, u"<n=IMG_0001:IMG_0002><n=IMG_0002:IMG_0001>.<e>"_s,
                           u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s};
    const BatchResult waiting = batch(QStringList{u"--apply"_s} + swap);
    EXPECT_EQ(waiting.exitCode, 1);
    EXPECT_EQ(newNamesAndStatuses(waiting.out),
              (QStringList{u"IMG_0002.JPG 15"_s, u"IMG_0001.JPG 15"_s}));
    EXPECT_TRUE(waiting.err.contains(u"2 entries were left out"_s)) << waiting.err.toStdString();
    EXPECT_EQ(filesOnDisk(), photosAndNote);

    const BatchResult swapped = batch(QStringList{u"--apply"_s, u"--resolve-chains"_s} + swap);
    ASSERT_EQ(swapped.exitCode, 0) << swapped.err.toStdString();
    EXPECT_EQ(files.read(u"IMG_0001.JPG"_s), contentOf(u"IMG_0002.JPG"_s));
}

// Files that lack a tag the template asks for are left out, with or without
// others to rename; the message says what covers them, the exit code that
// not every file was done.
TEST_F(BatchApply, FilesLackingDataAreLeftOut)
{
    // Each case lists its files, the template, the expected plan rows, the exit code and a text
    // the error output must contain.
    struct Case {
        QStringList files;
        QString template_;
        QStringList plan;
        int exitCode;
        QString message;
    };
    // The note lacks an artist, so its new name starts with the space that follows the tag, as the
    // expected row shows.
    const std::vector<Case> cases{
        {{u"notes.txt"_s},
         u"<m:artist> <n>.<e>"_s,
         {u" notes.txt 16"_s},
         1,
         u"1 entry was left out: its file lacks data the template asks for (status 16)"_s},
        {{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s},
         u"<m:title><n>.<e>"_s,
         {u"IMG_0001.JPG 16"_s, u"IMG_0002.JPG 16"_s},
         1,
         u"2 entries were left out: their files lack data the template asks for"_s},
        {{u"IMG_0001.JPG"_s, u"notes.txt"_s},
         u"<m:title=:Ohne Titel-><m:title><n>.<e>"_s,
         {u"Ohne Titel-IMG_0001.JPG 12"_s, u"Ohne Titel-notes.txt 12"_s},
         0,
         {}},
    };
    // Every case is a separate applying run on the same folder; only the third renames anything,
    // and it is not given IMG_0002.JPG.
    for (const Case &c : cases) {
        const BatchResult result =
            batch(QStringList{u"--apply"_s, u"--template"_s, c.template_} + c.files);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_EQ(newNamesAndStatuses(result.out), c.plan);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        // An empty expected message matches any error output, so a clean run is checked separately
        // for the absence of the left-out note.
        if (c.exitCode == 0) {
            EXPECT_FALSE(result.err.contains(u"left out"_s)) << result.err.toStdString();
        }
    }
    // IMG_0002.JPG was left out in the second case and not passed in the third, so it keeps its
    // name.
    EXPECT_TRUE(files.exists(u"IMG_0002.JPG"_s)) << "left alone";
}

TEST_F(BatchApply, WithNothingReadyNothingIsAsked)
{
    // DSC_<*> matches none of the names, so nothing is ready: exit code 0, no file renamed and no
    // settings file written.
    const BatchResult result = apply({u"--name"_s, u"DSC_<*>"_s, u"--template"_s, u"<n>"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(filesOnDisk(), photosAndNote);
    EXPECT_FALSE(files.exists(u"cfg/Brindlewick.ini"_s));
}

TEST_F(BatchApply, UndoBringsEveryFileBackAfterListingItUntouched)
{
    // Every file gets an x_ prefix, which leaves a record for the undo runs below.
    ASSERT_EQ(apply({u"--template"_s, u"x_<n>.<e>"_s}).exitCode, 0);
    const QStringList renamed = filesOnDisk();
    const QStringList expectedPairs{
        files.file(u"IMG_0001.JPG"_s) + u'\t' + files.file(u"x_IMG_0001.JPG"_s),
        files.file(u"IMG_0002.JPG"_s) + u'\t' + files.file(u"x_IMG_0002.JPG"_s),
        files.file(u"notes.txt"_s) + u'\t' + files.file(u"x_notes.txt"_s),
    };

    // The dry run prints one old and new path pair per line, separated by a tab, and changes
    // nothing on disk.
    const BatchResult listed = batch({u"--undo"_s, u"--dry-run"_s});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out.split(u'\n', Qt::SkipEmptyParts), expectedPairs);
    EXPECT_EQ(filesOnDisk(), renamed);

    const BatchResult undone = batch({u"--undo"_s});
    ASSERT_EQ(undone.exitCode, 0) << undone.err.toStdString();
    QStringList expectedLines;
    for (const QString &pair : expectedPairs) {
        // A real undo prints the same pairs, each followed by a tab and ok.
        expectedLines.append(pair + u"\tok"_s);
    }
    EXPECT_EQ(undone.out.split(u'\n', Qt::SkipEmptyParts), expectedLines);
    EXPECT_EQ(filesOnDisk(), photosAndNote);
    for (const QString &name : photosAndNote) {
        EXPECT_EQ(files.read(name), contentOf(name)) << name.toStdString();
    }
}

TEST_F(BatchApply, UndoReportsEachPairThatCannotGoBack)
{
    ASSERT_EQ(apply({u"--template"_s, u"x_<n>.<e>"_s}).exitCode, 0);
    // A new file under IMG_0002.JPG blocks moving that photo back: its pair reports failed, the
    // other two still go back, and neither file of the blocked pair is overwritten.
    files.write(u"IMG_0002.JPG"_s, "taken again");

    const BatchResult undone = batch({u"--undo"_s});

    EXPECT_EQ(undone.exitCode, 1);
    const QStringList lines = undone.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).endsWith(u"\tok"_s));
    EXPECT_TRUE(lines.at(1).endsWith(u"x_IMG_0002.JPG\tfailed"_s)) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(u"\tok"_s));
    EXPECT_EQ(files.read(u"IMG_0002.JPG"_s), "taken again");
    EXPECT_EQ(files.read(u"x_IMG_0002.JPG"_s), contentOf(u"IMG_0002.JPG"_s));
}

TEST_F(BatchApply, UndoListsItsPairsAsJsonWhenAsked)
{
    ASSERT_EQ(apply({u"--template"_s, u"x_<n>.<e>"_s}).exitCode, 0);
    files.write(u"notes.txt"_s, "taken again");
    // Parses the whole standard output as one JSON array.
    const auto rows = [](const BatchResult &result) {
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    };

    const QJsonArray listed = rows(batch({u"--undo"_s, u"--dry-run"_s, u"--json"_s}));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(0).toObject(), (QJsonObject{{u"old"_s, files.file(u"IMG_0001.JPG"_s)},
                                                    {u"new"_s, files.file(u"x_IMG_0001.JPG"_s)}}));

    const BatchResult undone = batch({u"--undo"_s, u"--json"_s});
    EXPECT_EQ(undone.exitCode, 1);
    QStringList results;
    for (const QJsonValue &row : rows(undone)) {
        results << row[u"result"_s].toString();
    }
    // The rows keep the record's order, so the blocked note comes last.
    EXPECT_EQ(results, (QStringList{u"ok"_s, u"ok"_s, u"failed"_s}));
}

TEST_F(BatchApply, UndoWithoutRecordDoesNothing)
{
    // A fresh settings folder holds no record, so undo prints nothing and still exits with 0.
    const BatchResult result = batch({u"--undo"_s});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_EQ(filesOnDisk(), photosAndNote);
}

} // namespace
} // namespace namenswerk::test
