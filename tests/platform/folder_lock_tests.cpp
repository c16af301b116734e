// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_lock.h"
#include "tests/support/holding_child.h"
#include "tests/support/temp_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace namenswerk::platform {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

// A child process that holds the lock until it is let go.
test::HoldingChild holdInChild(const QString &path)
{
    // The static keeps the lock alive after the lambda has returned its answer, so the holding
    // lasts as long as the child.
    return test::HoldingChild([&path] {
        static const FolderLock lock(path, milliseconds(0));
        return lock.held();
    });
}

TEST(FolderLock, AnotherProcessKeepsItUntilItDies)
{
    test::TempFolder folder;
    const QString path = folder.file(u"x.lock"_s);
    test::HoldingChild child = holdInChild(path);
    ASSERT_TRUE(child.held());
    {
        // While another process holds the lock, a 100 ms wait ends Busy, and waited() reports that
        // time was spent waiting.
        const FolderLock refused(path, milliseconds(100));
        EXPECT_EQ(refused.state(), FolderLock::State::Busy);
        EXPECT_TRUE(refused.waited());
    }
    // Once the child has let go, the same 100 ms wait obtains the lock.
    child.letGo();
    const FolderLock taken(path, milliseconds(100));
    EXPECT_TRUE(taken.held());
}

TEST(FolderLock, HoldersInOneProcessShareItAndTheLastRemovesTheFile)
{
    test::TempFolder folder;
    const QString path = folder.file(u"x.lock"_s);
    {
        // Within one process, holders of one file share the lock: the inner one, spelled with /./,
        // gets it at once and without waiting.
        const FolderLock outer(path, milliseconds(0));
        ASSERT_TRUE(outer.held());
        {
            // Another spelling of the same file.
            const FolderLock inner(folder.path() + u"/./x.lock"_s, milliseconds(0));
            EXPECT_TRUE(inner.held());
            EXPECT_FALSE(inner.waited());
        }
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    // The file outlives the inner holder and goes only when the outer one, the last, ends.
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Anything but a regular file at the lock's place refuses the lock, and
// says what it is; only where nothing is and nothing may be made is there
// no lock at all.
TEST(FolderLock, NothingButARegularFileIsLockedAndLookingCreatesNothing)
{
    test::TempFolder folder;
    const QString fifo = folder.file(u"fifo.lock"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = folder.file(u"link.lock"_s);
    // The link's target is a real regular file, so the refusal concerns the link itself.
    ASSERT_EQ(::symlink(QFile::encodeName(folder.write(u"target"_s, "x")).constData(),
                        QFile::encodeName(link).constData()),
              0);
    folder.write(u"dir.lock/inside"_s, "x");
    // Each case is refused whether or not creation is allowed, and obstacle() names what was found
    // at the path.
    const std::vector<std::pair<QString, FolderLock::Obstacle>> cases{
        {fifo, FolderLock::Obstacle::Special},
        {link, FolderLock::Obstacle::Link},
        {folder.file(u"dir.lock"_s), FolderLock::Obstacle::Folder},
    };
    for (const auto &[path, obstacle] : cases) {
        for (const FolderLock::Create create :
             {FolderLock::Create::IfMissing, FolderLock::Create::Never}) {
            const FolderLock lock(path, milliseconds(0), create);
            EXPECT_EQ(lock.state(), FolderLock::State::Refused) << path.toStdString();
            EXPECT_EQ(lock.obstacle(), obstacle) << path.toStdString();
        }
    }

    // With Create::Never and nothing at the path, the state is Unavailable rather than Refused,
    // and no file is left behind.
    const QString missing = folder.file(u"missing.lock"_s);
    EXPECT_EQ(FolderLock(missing, milliseconds(0), FolderLock::Create::Never).state(),
              FolderLock::State::Unavailable);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
} // namespace namenswerk::platform
