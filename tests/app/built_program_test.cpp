// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in a process of its own, ended the way a user ends it.

#include "model/file_list.h"
#include "settings/list_file.h"
#include "settings/settings_file.h"
#include "tests/support/temp_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QThread>

#include <gtest/gtest.h>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int waitMilliseconds = 30000;

class BuiltProgram : public ::testing::Test {
protected:
    BuiltProgram()
    {
        // A counted earlier run, so no welcome tip waits for an answer.
        folder.write(u"Brindlewick.ini"_s, "[Global]\r\nFilebuffer=1\r\nLogging=1\r\n");
    }

    QString socket() const { return folder.file(u"instance"_s); }

    // closeWhen: "start" ends the program once it is up, "raise" when a later
    // start asks for its window; empty leaves it to the test.
    void launch(QProcess &process, const QString &closeWhen, const QStringList &arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"NAMENSWERK_SETTINGS_DIR"_s, folder.path());
        environment.insert(u"NAMENSWERK_INSTANCE_NAME"_s, socket());
        if (closeWhen.isEmpty()) {
            environment.remove(u"NAMENSWERK_TEST_CLOSE"_s);
        } else {
            environment.insert(u"NAMENSWERK_TEST_CLOSE"_s, closeWhen);
        }
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(NAMENSWERK_EXECUTABLE), arguments);
        ASSERT_TRUE(process.waitForStarted(waitMilliseconds));
    }

    static void expectCleanEnd(QProcess &process)
    {
        ASSERT_TRUE(process.waitForFinished(waitMilliseconds)) << "the program did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    // The remembered list as the program wrote it at its end.
    QString rememberedList() const
    {
        QFile file(folder.file(u"Brindlewick.lst"_s));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringDecoder decode(QStringDecoder::Utf16LE);
        return decode(file.readAll());
    }

    void waitUntilListening() const
    {
        const QDeadlineTimer deadline(waitMilliseconds);
        while (!QFileInfo::exists(socket()) && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        ASSERT_TRUE(QFileInfo::exists(socket())) << "the first start does not listen";
    }

    TempFolder folder;
};

TEST_F(BuiltProgram, StartsWithAListFileSavesAndEndsWithZero)
{
    const QString file = folder.write(u"a.txt"_s, "x");
    const QString listFile = folder.write(u"auswahl.lst"_s, file.toUtf8());
    QProcess program;
    launch(program, u"start"_s, {listFile});
    expectCleanEnd(program);

    const StoredSettings saved = readSettings(folder.path());
    EXPECT_EQ(saved.startCount, 2);
    EXPECT_TRUE(folder.exists(u"Brindlewick.lst"_s)) << "the remembered list is written";
}

TEST_F(BuiltProgram, ASecondStartRaisesTheFirstAndEndsAtOnce)
{
    QProcess first;
    launch(first, u"raise"_s);
    waitUntilListening();

    QProcess second;
    launch(second, {}, {u"7"_s});
    expectCleanEnd(second);
    // The first one ends only because the second asked it for its window.
    expectCleanEnd(first);
    EXPECT_EQ(readSettings(folder.path()).startCount, 2) << "only the first start saved";
}

TEST_F(BuiltProgram, PathArgumentsBecomeTheList)
{
    folder.write(u"Bild 1.jpg"_s, "x");
    folder.write(u"Bild 2.jpg"_s, "x");
    QProcess program;
    program.setWorkingDirectory(folder.path());
    launch(program, u"start"_s, {u"Bild 1.jpg"_s, u"Bild 2.jpg"_s});
    expectCleanEnd(program);

    // Read back from another working folder, the list names the same files.
    FileList kept;
    readListFile(kept, folder.file(u"Brindlewick.lst"_s), true, 10);
    ASSERT_EQ(kept.count(), 2) << rememberedList().toStdString();
    EXPECT_EQ(kept.fullPath(0), folder.file(u"Bild 1.jpg"_s));
    EXPECT_EQ(kept.fullPath(1), folder.file(u"Bild 2.jpg"_s));
}

TEST_F(BuiltProgram, ASecondStartHandsItsPathsToTheFirst)
{
    QProcess first;
    launch(first, u"raise"_s);
    waitUntilListening();
    folder.write(u"Neu.txt"_s, "x");

    QProcess second;
    second.setWorkingDirectory(folder.path());
    launch(second, {}, {u"Neu.txt"_s});
    expectCleanEnd(second);
    expectCleanEnd(first);
    EXPECT_TRUE(rememberedList().contains(u"Neu.txt"_s)) << "the first took the path as a drop";
}

// "Öffnen mit" goes through the launcher, which hands the program a list
// file and removes it once the program has ended.
TEST_F(BuiltProgram, FilesOpenedWithTheLauncherReachTheRunningWindow)
{
    QProcess first;
    launch(first, u"raise"_s);
    waitUntilListening();
    const QString chosen = folder.write(u"Gewählt 1.txt"_s, "x");
    const QString alsoChosen = folder.write(u"Gewählt 2.txt"_s, "x");

    QProcess launcher;
    QProcessEnvironment environment = first.processEnvironment();
    // Should the launcher's start not find the window, it ends at once.
    environment.insert(u"NAMENSWERK_TEST_CLOSE"_s, u"start"_s);
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(
        QFileInfo(QStringLiteral(NAMENSWERK_EXECUTABLE)).dir().filePath(u"namenswerk-open"_s),
        {chosen, alsoChosen});
    ASSERT_TRUE(launcher.waitForStarted(waitMilliseconds));
    expectCleanEnd(launcher);
    expectCleanEnd(first);

    FileList kept;
    readListFile(kept, folder.file(u"Brindlewick.lst"_s), true, 10);
    ASSERT_EQ(kept.count(), 2) << rememberedList().toStdString();
    EXPECT_EQ(kept.fullPath(0), chosen);
    EXPECT_EQ(kept.fullPath(1), alsoChosen);
}

} // namespace
} // namespace namenswerk::test
