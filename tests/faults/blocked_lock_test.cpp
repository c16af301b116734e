// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/recovery_record.h"
#include "settings/settings_file.h"
#include "settings/settings_lock.h"
#include "tests/app/batch/batch_run.h"
#include "tests/faults/disk_manifest.h"
#include "tests/rename/run_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

struct Obstacle {
    const char *label;
    std::function<bool(const QString &lockPath)> make;
    QString reason; // what the user is told, after the lock file's path
};

bool makeFolder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A link to a file that would do as a lock file: taken, it would lock
// another place than the folder's own.
bool makeLink(const QString &path)
{
    const QString target = path + u".target"_s;
    QFile file(target);
    return file.open(QIODevice::WriteOnly) && ::symlink(QFile::encodeName(target).constData(),
                                                        QFile::encodeName(path).constData()) == 0;
}

// A lock file this process may not open (the super-user opens anything).
bool makeUnreadable(const QString &path)
{
    QFile file(path);
    return ::geteuid() != 0 && file.open(QIODevice::WriteOnly) &&
           ::chmod(QFile::encodeName(path).constData(), 0) == 0;
}

const std::vector<Obstacle> &obstacles()
{
    static const std::vector<Obstacle> all{
        {"folder", makeFolder, u"' ist ein Verzeichnis."_s},
        {"FIFO", makeFifo, u"' ist keine gewöhnliche Datei."_s},
        {"link", makeLink, u"' ist eine Verknüpfung."_s},
        {"unreadable", makeUnreadable, u"' lässt sich nicht öffnen ("_s},
    };
    return all;
}

// A lock that cannot be taken never lets anyone past: the run, undo and
// every save refuse, as when another run works, and say why.
TEST(BlockedLock, RunUndoAndSavesRefuseAndSayWhy)
{
    for (const Obstacle &obstacle : obstacles()) {
        SCOPED_TRACE(obstacle.label);
        test::RunFixture run;
        const QString folder = run.settingsFolder.path();
        const RecoveryRecord previous{42, run.files.path(), {{u"p"_s, u"q"_s}}};
        ASSERT_TRUE(writeRecoveryRecord(folder, previous));
        if (!obstacle.make(settingsLockPath(folder))) {
            continue; // the super-user reads every file
        }
        run.addFiles({u"a.txt"_s, u"b.txt"_s});
        run.compute(u"x_<n>.<e>"_s);
        const test::DiskManifest files = test::diskManifest(run.files.path());
        // Not a manifest: it would wait on the FIFO.
        const QByteArray settings = run.settingsFolder.read(u"Brindlewick.ini"_s);
        run.requester.add(AnswerOk);
        run.requester.add(AnswerOk);

        const RunResult result = run.run();
        const UndoResult undone = run.undo(43);

        EXPECT_EQ(result.end, RunEnd::FolderBusy);
        EXPECT_TRUE(result.lockObstacle.contains(obstacle.reason))
            << result.lockObstacle.toStdString();
        EXPECT_TRUE(undone.busy);
        ASSERT_EQ(run.requester.asked.size(), 2U);
        for (const Request &asked : run.requester.asked) {
            EXPECT_TRUE(asked.heading.endsWith(u"' arbeitet gerade ein anderer Lauf."_s));
            EXPECT_TRUE(asked.text.startsWith(u"Die Sperrdatei '"_s)) << asked.text.toStdString();
            EXPECT_TRUE(asked.text.contains(obstacle.reason)) << asked.text.toStdString();
        }
        EXPECT_FALSE(writeSettings(folder, StoredSettings()));
        EXPECT_FALSE(writeRecoveryRecord(folder, {44, u"/x/"_s, {{u"r"_s, u"s"_s}}}));
        EXPECT_EQ(test::diskManifest(run.files.path()), files);
        EXPECT_EQ(run.settingsFolder.read(u"Brindlewick.ini"_s), settings);
        EXPECT_FALSE(run.settingsFolder.exists(u"Brindlewick.journal"_s));
        ::chmod(QFile::encodeName(settingsLockPath(folder)).constData(), 0600);
    }
}

// The batch command ends with the code of a busy folder and names the reason.
TEST(BlockedLock, TheBatchCommandRefusesWithTheReason)
{
    test::TempFolder settings;
    test::TempFolder files;
    files.write(u"a.txt"_s, "a");
    ASSERT_TRUE(makeFolder(settingsLockPath(settings.path())));

    const test::BatchResult apply =
        test::runBatch(files.path(), {u"--apply"_s, u"--settings"_s, settings.path(),
                                      u"--template"_s, u"x_<n>.<e>"_s, files.file(u"a.txt"_s)});
    const test::BatchResult undo =
        test::runBatch(files.path(), {u"--undo"_s, u"--settings"_s, settings.path()});

    for (const test::BatchResult &result : {apply, undo}) {
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(u"ist ein Verzeichnis."_s)) << result.err.toStdString();
    }
    EXPECT_TRUE(files.exists(u"a.txt"_s));
}

} // namespace
} // namespace namenswerk
