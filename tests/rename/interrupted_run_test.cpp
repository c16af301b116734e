// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/interrupted_run.h"
#include "rename/recovery_record.h"
#include "rename/rename_journal.h"
#include "rename/undo_last_run.h"
#include "tests/rename/printers.h"
#include "tests/rename/run_fixture.h"
#include "tests/support/journal_length.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// The count of files is large, so the run is still going while the test waits to kill it.
constexpr int FileCount = 5000;

QString fileName(int i)
{
    return u"file_%1.dat"_s.arg(i, 4, 10, QChar(u'0'));
}

QByteArray contentOf(int i)
{
    return "content of file " + QByteArray::number(i);
}

// Waits until the child has journaled some renames, then kills it.
void killHalfWay(QProcess &child, const QString &journal)
{
    // The loop polls every 50 microseconds until the journal reaches 4096 bytes, the child exits,
    // or a minute passes. The kill follows in every case; the caller's checks then tell whether it
    // came in time.
    QElapsedTimer waited;
    waited.start();
    while (test::journalLength(journal) < 4096 && child.state() == QProcess::Running &&
           waited.elapsed() < 60'000) {
        QThread::usleep(50);
    }
    child.kill(); // SIGKILL
    child.waitForFinished();
}

TEST(InterruptedRun, UndoBringsBackEveryFileAfterTheRunWasKilled)
{
    test::TempFolder files;
    test::TempFolder settings;
    for (int i = 0; i < FileCount; ++i) {
        files.write(fileName(i), contentOf(i));
    }
    const QStringList before = test::RunFixture::filesBelow(files.path());
    const QString journal = journalFilePath(settings.path());

    QProcess child;
    // No mode is given, so the child renames with the system's own steps and folders held open.
    child.start(QStringLiteral(INTERRUPTED_RUN_CHILD),
                {files.path(), settings.path(), QString::number(FileCount)});
    ASSERT_TRUE(child.waitForStarted());
    killHalfWay(child, journal);

    // CrashExit shows the end came from the kill. A journal still present shows the run was
    // unfinished.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFile::exists(journal)) << "the run ended before it was killed";
    qsizetype movedAway = 0;
    for (const QString &name : before) {
        movedAway += files.exists(name) ? 0 : 1;
    }
    EXPECT_GT(movedAway, 0);

    // Recovery turns the journal into the recovery record, one pair per file moved away, and
    // leaves only Brindlewick.ini in the settings folder.
    EXPECT_TRUE(recoverInterruptedRun(settings.path()));
    EXPECT_EQ(qsizetype(readRecoveryRecord(settings.path()).pairs.size()), movedAway);
    EXPECT_EQ(test::RunFixture::filesBelow(settings.path()), QStringList{u"Brindlewick.ini"_s});

    test::ScriptedRequester requester;
    // Undo asks once before it restores. With AnswerYes it must bring back every moved file, each
    // with its own content.
    requester.add(AnswerYes);
    FileList list;
    EXPECT_EQ(undoLastRun(settings.path(), requester, list).restored, movedAway);

    EXPECT_EQ(test::RunFixture::filesBelow(files.path()), before);
    for (int i = 0; i < FileCount; ++i) {
        ASSERT_EQ(files.read(fileName(i)), contentOf(i)) << i;
    }
}

} // namespace
} // namespace namenswerk
