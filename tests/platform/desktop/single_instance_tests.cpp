// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/single_instance.h"
#include "tests/platform/scoped_environment.h"
#include "tests/support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namenswerk::test::TempFolder;

namespace namenswerk::platform {
namespace {

// A later start is another process; here it runs on its own thread while
// this one keeps the event loop of the first instance going.
template <typename Work> auto whileFirstAnswers(Work work)
{
    // std::launch::async forces a thread of its own; a deferred task would run inside get() on
    // this thread, where the first instance could never serve the connection.
    auto later = std::async(std::launch::async, std::move(work));
    while (later.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        // Polling with a zero wait while pumping events for up to 10 ms at a time lets the first
        // instance accept and read the later start; blocking on get() instead would leave both
        // sides waiting on each other.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return later.get();
}

bool startAgain(const QString &serverName, const QStringList &paths = {})
{
    // The later SingleInstance is built, used and destroyed on the worker thread; false means an
    // instance already answered on serverName.
    return whileFirstAnswers(
        [serverName, paths] { return SingleInstance(serverName).tryBecomePrimary(paths); });
}

// What a crashed first instance leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    // The path must be shorter than sun_path so that the zero-initialised address keeps a
    // terminating zero after memcpy; the ASSERT returns from this void function when it fails.
    ASSERT_LT(static_cast<std::size_t>(encoded.size()), sizeof address.sun_path);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file, and closing without ever listening leaves a file on which
    // no connection can succeed.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(socket);
}

// A first start that listens on a socket of its own.
class FirstInstance : public ::testing::Test {
protected:
    // The constructor body runs only after every member is built, so the spy is already connected
    // when the instance starts listening.
    FirstInstance() { EXPECT_TRUE(first.tryBecomePrimary()); }

    // Members are initialised in declaration order, and each one depends on the one above it: name
    // on temp, first on name, the spy on first.
    const TempFolder temp;
    const QString name = temp.file(u"instance"_s);
    SingleInstance first{name};
    QSignalSpy raised{&first, &SingleInstance::raiseRequested};
};

TEST_F(FirstInstance, ALaterStartAsksItToRaiseAndEnds)
{

    EXPECT_FALSE(startAgain(name));
    // The signal may already have arrived while whileFirstAnswers was pumping events, so wait() is
    // called only when it has not; otherwise the wait would sit out the spy's whole timeout.
    if (raised.isEmpty()) {
        raised.wait();
    }
    ASSERT_EQ(raised.count(), 1);
    // A start without paths still asks for a raise, and the signal's first argument is then an
    // empty list.
    EXPECT_TRUE(raised.at(0).at(0).toStringList().isEmpty());
}

TEST_F(FirstInstance, ALaterStartHandsOverItsPathsMadeAbsolute)
{
    // Names with blanks, a line break, a percent sign and umlauts.
    const QStringList withBreak{u"/tmp/a b.jpg"_s, u"/tmp/line\nbreak%25.txt"_s, u"/tmp/Äpfel/"_s};

    // The three absolute paths must arrive unchanged: the line break is not taken as a separator
    // and %25 is not decoded. relative.txt is resolved against the current folder, which the later
    // start shares with this process.
    EXPECT_FALSE(startAgain(name, withBreak + QStringList{u"relative.txt"_s}));
    if (raised.isEmpty()) {
        raised.wait();
    }
    ASSERT_EQ(raised.count(), 1);
    const QStringList received = raised.at(0).at(0).toStringList();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received.mid(0, 3), withBreak);
    EXPECT_EQ(received.at(3), QDir::current().absoluteFilePath(u"relative.txt"_s));
}

TEST(SingleInstance, TakesOverTheSocketACrashedRunLeftBehind)
{
    const TempFolder temp;
    const QString name = temp.file(u"instance"_s);
    // The stale file already holds the name, and tryBecomePrimary is expected to take it over
    // rather than fail or give way to it.
    leaveStaleSocket(name);
    ASSERT_TRUE(QFile::exists(name));

    SingleInstance first(name);
    EXPECT_TRUE(first.tryBecomePrimary());
    // The second start answering false proves that the socket taken over really listens.
    EXPECT_FALSE(startAgain(name)) << "the new first instance answers later starts";
}

TEST(SingleInstance, TheNextStartAfterTheFirstEndedIsFirstAgain)
{
    const TempFolder temp;
    const QString name = temp.file(u"instance"_s);
    {
        // Destroying the first instance at the end of this block must free the name, so that the
        // next start becomes primary instead of finding a leftover.
        SingleInstance ended(name);
        ASSERT_TRUE(ended.tryBecomePrimary());
    }
    SingleInstance next(name);
    EXPECT_TRUE(next.tryBecomePrimary());
}

TEST(SingleInstance, StartsEvenWhereNoSocketCanBeMade)
{
    const TempFolder temp;
    // The parent folder is missing, so no socket can be bound, yet the start still counts as
    // primary.
    SingleInstance first(temp.file(u"missing/instance"_s));
    EXPECT_TRUE(first.tryBecomePrimary());
}

// Without a runtime folder the socket goes into a folder of the user's own,
// and nowhere when the name is taken by something the user cannot trust.
TEST(SingleInstance, WithoutARuntimeFolderOnlyAPrivateFolderHoldsTheSocket)
{
    const TempFolder temp;
    // With XDG_RUNTIME_DIR unset, the default name falls under TMPDIR, in a folder named after the
    // user id; for example, uid 1000 gives namenswerk-1000.
    const test::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", {});
    const test::ScopedEnvironment tempFolder("TMPDIR", QFile::encodeName(temp.path()));
    const QString own = temp.file(u"namenswerk-"_s + QString::number(::getuid()));

    const QString name = SingleInstance::defaultServerName();
    EXPECT_EQ(name, own + u"/instance"_s);
    struct stat facts {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &facts), 0);
    // Only the permission and special bits are compared; 0700 leaves access to the owner alone.
    EXPECT_EQ(facts.st_mode & 07777, 0700U);
    EXPECT_EQ(SingleInstance::defaultServerName(), name) << "the folder is used again";

    // Once the folder is writable by everyone, defaultServerName must give up and return an empty
    // name.
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
    EXPECT_TRUE(SingleInstance::defaultServerName().isEmpty()) << "others may write there";

    // The private folder is replaced by a symlink to another folder that is itself 0700; because
    // the name is a link, it must still be refused.
    ASSERT_EQ(::rmdir(QFile::encodeName(own).constData()), 0);
    const QString elsewhere = temp.file(u"elsewhere"_s);
    ASSERT_EQ(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(own).constData()), 0);
    EXPECT_TRUE(SingleInstance::defaultServerName().isEmpty()) << "a link can lead anywhere";
}

TEST(SingleInstance, WithoutASocketEveryStartGoesOnAlone)
{
    // An empty server name means no socket at all: every instance is primary, and no .lock file
    // turns up in the current folder.
    SingleInstance first{QString()};
    EXPECT_TRUE(first.tryBecomePrimary());
    EXPECT_FALSE(QFile::exists(u".lock"_s));
    SingleInstance second{QString()};
    EXPECT_TRUE(second.tryBecomePrimary());
}

// A request that never ends is dropped once it is longer than any real one.
TEST_F(FirstInstance, DropsAnEndlessRequestAtItsCap)
{
    // name is captured by copy because the lambda runs on another thread.
    const bool dropped = whileFirstAnswers([name = name] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(5000)) {
            return false;
        }
        // After the raise line, 1 MiB chunks are queued for as long as sent is at most
        // MaxRequestBytes. Were the cap 1 MiB, for example, two chunks would go out, at sent 0 and
        // at sent 1 MiB.
        const QByteArray chunk(1024 * 1024, 'a');
        socket.write("raise\n");
        for (qsizetype sent = 0; sent <= SingleInstance::MaxRequestBytes; sent += chunk.size()) {
            socket.write(chunk);
        }
        // The loop does its waiting in its condition and has no body. It ends when everything is
        // written, when the first instance drops the connection, or when a five second write wait
        // fails.
        while (socket.state() == QLocalSocket::ConnectedState && socket.bytesToWrite() > 0 &&
               socket.waitForBytesWritten(5000)) {
        }
        // The request counts as dropped if the socket is already unconnected or disconnects within
        // five seconds; a server that kept reading would leave it connected.
        return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(5000);
    });
    EXPECT_TRUE(dropped) << "the window ends the connection";
    EXPECT_TRUE(raised.isEmpty());
    // The dropped request must not cause a raise, and the first instance must still serve an
    // ordinary start afterwards.
    EXPECT_FALSE(startAgain(name)) << "and still answers the next start";
}

} // namespace
} // namespace namenswerk::platform
