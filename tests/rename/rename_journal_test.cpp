// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_facts.h"
#include "rename/interrupted_run.h"
#include "rename/recovery_record.h"
#include "rename/rename_journal.h"
#include "tests/rename/printers.h"
#include "tests/support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// The names carry a tab, LF, CR, a literal %20 and non-ASCII text, and all of them must come back
// byte for byte. The journal therefore has to escape its own separators and the percent sign
// itself, so %20 does not turn into a blank.
TEST(RenameJournal, KeepsAnyNameExactly)
{
    test::TempFolder settings;
    const RenamedPair odd{u"tab\there%20\nline"_s, u"/abs/ü\r+?.txt"_s};
    {
        RenameJournal journal(settings.path(), u"/f o/"_s);
        ASSERT_TRUE(journal.isOpen());
        journal.pending({u"a"_s, u"b"_s});
        // The pointer form confirms a>b and announces odd; the plain call on the next line then
        // confirms odd.
        journal.renamed(&odd); // announces the next pair in the same write
        journal.renamed();
        // c>d is announced but never confirmed, so it reads back as pending and not as renamed.
        journal.pending({u"c"_s, u"d"_s});
    }
    const JournalContents read = readJournal(journalFilePath(settings.path()));
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.folder, u"/f o/"_s);
    EXPECT_EQ(read.renamed, (std::vector{RenamedPair{u"a"_s, u"b"_s}, odd}));
    EXPECT_EQ(read.pending, (RenamedPair{u"c"_s, u"d"_s}));
}

// "?" lines announce a pair and "+" lines confirm it. a>b is announced but never confirmed, and
// once c>d is announced it counts as neither renamed nor pending. The last line lacks its newline
// and is dropped, so nothing stays pending after c>d was confirmed.
TEST(RenameJournal, ATornLastLineAndAFailedRenameDoNotCount)
{
    const QByteArray text = "Namenswerk rename journal 1\t%2Fx%2F\n"
                            "?\ta\tb\n" // failed: no confirmation follows
                            "?\tc\td\n"
                            "+\tc\td\n"
                            "+\te\tf"; // cut short by a kill
    const JournalContents read = parseJournal(text);
    EXPECT_EQ(read.folder, u"/x/"_s);
    EXPECT_EQ(read.renamed, (std::vector{RenamedPair{u"c"_s, u"d"_s}}));
    EXPECT_FALSE(read.pending);
    // A header cut short marks the whole journal as incomplete.
    EXPECT_FALSE(parseJournal("Namenswerk rename jour").complete);
}

// A claim line counts for the pair in flight only: a confirmation or the
// next pair ends it. Journals from before claims have none.
TEST(RenameJournal, AClaimBelongsToThePairInFlight)
{
    // "!" lines record a claim; claimed says whether the parser keeps one.
    struct Case {
        const char *label;
        QByteArray lines;
        bool claimed;
    };
    const Case cases[] = {
        {"claimed", "?\ta\tb\n!\ta\tb\n", true},
        {"confirmed", "?\ta\tb\n!\ta\tb\n+\ta\tb\n", false},
        {"next pair", "?\ta\tb\n!\ta\tb\n?\tc\td\n", false},
        {"other pair", "?\ta\tb\n!\tc\td\n", false},
        {"torn", "?\ta\tb\n!\ta\tb", false},
        {"no claims", "?\ta\tb\n", false},
    };
    // Each case starts with the same header. Where a claim holds, it must equal the pending pair,
    // so "!" naming c>d while a>b is in flight is ignored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray text = "Namenswerk rename journal 1\t%2Fx%2F\n" + c.lines;
        const JournalContents read = parseJournal(text);
        EXPECT_EQ(read.claimed.has_value(), c.claimed);
        if (c.claimed) {
            EXPECT_EQ(read.claimed, read.pending);
        }
    }

    // On the writing side, claiming() after renamed(&next) marks the newly announced pair, not the
    // pair just confirmed.
    test::TempFolder settings;
    {
        RenameJournal journal(settings.path(), u"/x/"_s);
        const RenamedPair next{u"c d"_s, u"e"_s};
        journal.pending({u"a"_s, u"b"_s});
        journal.renamed(&next);
        journal.claiming();
    }
    const JournalContents read = readJournal(journalFilePath(settings.path()));
    EXPECT_EQ(read.claimed, (RenamedPair{u"c d"_s, u"e"_s}));
}

// A run keeps room reserved after its lines, which reads as zeros; a run
// killed while it stored lines may have stored a later byte before an
// earlier one. Nothing from the first zero byte on counts.
TEST(RenameJournal, NothingFromTheFirstUnwrittenByteOnCounts)
{
    // A valid start: a>b is confirmed and c>d is in flight.
    const QByteArray start = "Namenswerk rename journal 1\t%2Fx%2F\n"
                             "?\ta\tb\n"
                             "+\ta\tb\n"
                             "?\tc\td\n";
    // Zero bytes that stand for room reserved but never written.
    const QByteArray room(5000, '\0');
    struct Case {
        const char *label;
        QByteArray bytes;
    };
    // Each case puts readable lines somewhere behind a zero: a line's tail, a whole later
    // announcement, or lines after all the room. None of them may count, so every case reads as
    // start alone.
    const std::vector<Case> cases{
        {"reserved room after the lines", start + room},
        {"a confirmation stored only at its end", start + "\0\0\0\0d\n" + room},
        {"the next announcement stored before the confirmation",
         start + QByteArray(5, '\0') + "\n?\te\tf\n" + room},
        {"the room in blocks of its own", start + room + "?\te\tf\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case is fed once in 7-byte blocks and once in a single block. Zeros and lines that
        // cross a block edge must give the same result as the whole input.
        for (const qsizetype block : {qsizetype{7}, c.bytes.size()}) {
            JournalReader reader;
            // The last block is cut to what remains; for a 12-byte input the blocks are 7 and 5
            // bytes.
            for (qsizetype at = 0; at < c.bytes.size(); at += block) {
                reader.feed(
                    QByteArrayView(c.bytes).sliced(at, std::min(block, c.bytes.size() - at)));
            }
            const JournalContents read = reader.finish();
            EXPECT_TRUE(read.complete);
            EXPECT_EQ(read.renamed, (std::vector{RenamedPair{u"a"_s, u"b"_s}}));
            EXPECT_EQ(read.pending, (RenamedPair{u"c"_s, u"d"_s}));
        }
    }
}

// Another process reads a live run's journal as it stands, and a finished
// one holds its lines and nothing else.
TEST(RenameJournal, ReadsTheSameWhileTheRunGoesOnAndAfterwards)
{
    // The file is read while the journal object still exists, then again after it is gone, and
    // both readings must agree.
    test::TempFolder settings;
    const QString path = journalFilePath(settings.path());
    std::vector<RenamedPair> pairs;
    for (int i = 0; i < 3000; ++i) {
        pairs.push_back({u"old_%1"_s.arg(i), u"new_%1"_s.arg(i)});
    }
    {
        RenameJournal journal(settings.path(), u"/x/"_s);
        journal.pending(pairs.front());
        // Each call confirms pair i and announces pair i+1. After the loop, 2999 pairs are
        // confirmed and the last one is pending.
        for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
            journal.renamed(&pairs[i + 1]);
        }
        const JournalContents live = readJournal(path);
        EXPECT_EQ(live.renamed.size(), pairs.size() - 1);
        EXPECT_EQ(live.pending, pairs.back());
    }
    // Once the journal is gone, its file has no zero bytes and ends on a complete line.
    const QByteArray bytes = settings.read(u"Brindlewick.journal"_s);
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_TRUE(bytes.endsWith('\n'));
    const JournalContents finished = parseJournal(bytes);
    EXPECT_EQ(finished.renamed.size(), pairs.size() - 1);
    EXPECT_EQ(finished.pending, pairs.back());
}

// A journal file already on disk keeps the new journal from opening, and remove() on the unopened
// journal leaves that file untouched.
TEST(RenameJournal, AnOlderJournalIsNeverOverwritten)
{
    test::TempFolder settings;
    settings.write(u"Brindlewick.journal"_s, "older");
    RenameJournal journal(settings.path(), u"/x/"_s);
    EXPECT_FALSE(journal.isOpen());
    journal.remove();
    EXPECT_EQ(settings.read(u"Brindlewick.journal"_s), "older");
}

// files holds the files being renamed; settings holds the journal and the record.
struct InterruptedFixture {
    test::TempFolder files;
    test::TempFolder settings;

    // A journal of a run that renamed a to b, then died renaming c to d.
    void leaveJournal()
    {
        // Only b is written, as after a finished rename of a to b.
        files.write(u"b"_s);
        RenameJournal journal(settings.path(), files.path());
        journal.pending({u"a"_s, u"b"_s});
        journal.renamed();
        journal.pending({u"c"_s, u"d"_s});
    }
};

// The journal names c>d as the pair in flight. With d on disk and no c, it counts as done and is
// recorded after a>b.
TEST(InterruptedRun, TheRenameInFlightCountsWhenTheDiskShowsItDone)
{
    InterruptedFixture fixture;
    fixture.leaveJournal();
    fixture.files.write(u"d"_s);
    // The record's magic is the journal's local modification time. It is read here because
    // recovery deletes the journal.
    const std::int64_t written =
        platform::pathFacts(journalFilePath(fixture.settings.path())).localTime;

    EXPECT_TRUE(recoverInterruptedRun(fixture.settings.path()));

    const RecoveryRecord record = readRecoveryRecord(fixture.settings.path());
    EXPECT_EQ(record.folder, fixture.files.path());
    EXPECT_EQ(record.magic, written);
    EXPECT_EQ(record.pairs,
              (std::vector{RenamedPair{u"a"_s, u"b"_s}, RenamedPair{u"c"_s, u"d"_s}}));
    EXPECT_FALSE(QFile::exists(journalFilePath(fixture.settings.path())));
}

// c and d are both present, so c>d counts as not done and only a>b is recorded.
TEST(InterruptedRun, TheRenameInFlightDoesNotCountWhileItsOldNameIsThere)
{
    InterruptedFixture fixture;
    fixture.leaveJournal();
    fixture.files.write(u"c"_s);
    fixture.files.write(u"d"_s);

    EXPECT_TRUE(recoverInterruptedRun(fixture.settings.path()));

    EXPECT_EQ(readRecoveryRecord(fixture.settings.path()).pairs,
              (std::vector{RenamedPair{u"a"_s, u"b"_s}}));
}

// A run killed between the claim of c's new name and the rename: the empty
// claim goes with recovery, and nothing else does.
TEST(InterruptedRun, RecoveryRemovesAClaimTheRunLeftBehind)
{
    // A claim at d is removed only where the journal announced it, c is still there, and d is
    // empty. Content at d, a missing c, or no "!" line all keep d.
    struct Case {
        const char *label;
        bool claimInJournal;
        bool oldNameThere;
        QByteArray atNewName;
        bool newNameStays;
    };
    const Case cases[] = {
        {"claim left", true, true, "", false},
        {"written into meanwhile", true, true, "theirs", true},
        {"renamed, the file empty", true, false, "", true},
        {"no claim announced", false, true, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        InterruptedFixture fixture;
        fixture.leaveJournal();
        if (c.claimInJournal) {
            // Appends the claim line after the pending c>d, as a run killed right after claiming
            // would leave it.
            QFile journal(journalFilePath(fixture.settings.path()));
            ASSERT_TRUE(journal.open(QIODevice::Append));
            journal.write("!\tc\td\n");
        }
        if (c.oldNameThere) {
            fixture.files.write(u"c"_s, "C");
        }
        // An empty atNewName writes an empty file at d.
        fixture.files.write(u"d"_s, c.atNewName);

        // leftoverRunRecord reports the journal that recovery will then use.
        EXPECT_TRUE(leftoverRunRecord(fixture.settings.path()));
        EXPECT_TRUE(fixture.files.exists(u"d"_s)); // a look writes nothing
        EXPECT_TRUE(recoverInterruptedRun(fixture.settings.path()));

        EXPECT_EQ(fixture.files.exists(u"d"_s), c.newNameStays);
        EXPECT_EQ(fixture.files.read(u"d"_s), c.atNewName);
        // Where c was never written the expectation is empty.
        EXPECT_EQ(fixture.files.read(u"c"_s), c.oldNameThere ? "C" : "");
        // While c is there, only a>b is recorded. Without c, the pair c>d counts as done, which
        // gives two pairs.
        EXPECT_EQ(readRecoveryRecord(fixture.settings.path()).pairs.size(),
                  c.oldNameThere ? 1U : 2U);
    }
}

// A journal with only its header holds no renames. Recovery returns false and keeps the /x/
// record, but still deletes the journal, so a second call also finds nothing.
TEST(InterruptedRun, AJournalWithoutRenamesLeavesThePreviousRecord)
{
    test::TempFolder settings;
    ASSERT_TRUE(writeRecoveryRecord(settings.path(), {3, u"/x/"_s, {{u"p"_s, u"q"_s}}}));
    {
        RenameJournal journal(settings.path(), u"/y/"_s);
    }

    EXPECT_FALSE(recoverInterruptedRun(settings.path()));

    EXPECT_EQ(readRecoveryRecord(settings.path()).folder, u"/x/"_s);
    EXPECT_FALSE(QFile::exists(journalFilePath(settings.path())));
    EXPECT_FALSE(recoverInterruptedRun(settings.path()));
}

} // namespace
} // namespace namenswerk
