// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace namenswerk::platform {

namespace {

// The request is "raise", one line per path, then an empty line. Paths are
// percent-encoded, so that no name can hold a line break of the message.
constexpr QByteArrayView raiseMessage = "raise\n";
constexpr QByteArrayView endOfRequest = "\n\n";
constexpr QByteArrayView answerMessage = "ok\n";
// Brief, because a start that waits here shows nothing at all.
constexpr int waitMilliseconds = 1000;
// What a connection may have waiting in memory at a time; the whole request
// is capped by MaxRequestBytes.
constexpr qsizetype readChunk = qsizetype{64} * 1024;

QByteArray requestFor(const QStringList &paths)
{
    QByteArray message(raiseMessage.data(), raiseMessage.size());
    for (const QString &path : paths) {
        message += QDir::current().absoluteFilePath(path).toUtf8().toPercentEncoding() + '\n';
    }
    message += '\n';
    if (message.size() > SingleInstance::MaxRequestBytes) {
        qWarning("namenswerk: too many paths to hand over; the running window is only raised");
        return QByteArray(raiseMessage.data(), raiseMessage.size()) + '\n';
    }
    return message;
}

// Only a real folder of this user that nobody else may enter is used: a
// name that another user took first is never used, nor a link to elsewhere.
bool isPrivateFolder(const QString &path)
{
    struct stat facts {};
    return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 && S_ISDIR(facts.st_mode) &&
           facts.st_uid == ::getuid() && (facts.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The request so far still begins as a request does.
bool beginsLikeRequest(QByteArrayView request)
{
    const qsizetype compared = std::min(request.size(), raiseMessage.size());
    return request.first(compared) == raiseMessage.first(compared);
}

} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent), serverName_(std::move(serverName))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *connection = server_.nextPendingConnection()) {
            answer(connection);
        }
    });
}

QString SingleInstance::defaultServerName()
{
    const QString name = u"namenswerk-"_s + QString::number(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime)) {
        return runtime + u'/' + name;
    }
    // The shared temporary folder is open to every user: the socket goes
    // into a folder of this user's own there, made private from the start.
    const QString own = QDir::tempPath() + u'/' + name;
    ::mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return isPrivateFolder(own) ? own + u"/instance"_s : QString();
}

bool SingleInstance::tryBecomePrimary(const QStringList &paths)
{
    return tryBecomePrimary([&paths] { return paths; });
}

bool SingleInstance::tryBecomePrimary(const std::function<QStringList()> &paths)
{
    if (server_.isListening() || serverName_.isEmpty()) {
        return true;
    }
    // Two starts at the same moment must not both find no one and both
    // listen; the lock makes them take turns. Without it (folder not
    // writable) the check still works, only without that guard.
    QLockFile turn(serverName_ + u".lock"_s);
    turn.tryLock(waitMilliseconds);
    if (askPrimaryToRaise(paths)) {
        return false;
    }
    // When the socket cannot be made, the program still runs, only later
    // starts will not find it.
    listen();
    return true;
}

bool SingleInstance::askPrimaryToRaise(const std::function<QStringList()> &paths)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(waitMilliseconds)) {
        return false;
    }
    socket.write(requestFor(paths()));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(waitMilliseconds)) {
    }
    // The answer only tells that the request arrived; a busy first instance
    // still counts as running.
    socket.waitForReadyRead(waitMilliseconds);
    return true;
}

void SingleInstance::listen()
{
    // Nobody answered, so a socket file still there was left by a run that
    // ended without closing it.
    QLocalServer::removeServer(serverName_);
    server_.listen(serverName_);
}

void SingleInstance::answer(QLocalSocket *connection)
{
    connection->setReadBufferSize(readChunk);
    auto request = std::make_shared<QByteArray>();
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    connect(connection, &QLocalSocket::readyRead, this,
            [this, connection, request] { read(connection, *request); });
    read(connection, *request);
}

// Each piece is looked at once, as it arrives, so that a long request costs
// time in proportion to its length.
void SingleInstance::read(QLocalSocket *connection, QByteArray &request)
{
    if (connection->state() != QLocalSocket::ConnectedState) {
        return;
    }
    const qsizetype searchFrom = std::max(request.size() - 1, raiseMessage.size() - 1);
    request += connection->readAll();
    if (request.size() > MaxRequestBytes || !beginsLikeRequest(request)) {
        request.clear();
        connection->abort();
        return;
    }
    const qsizetype end =
        request.size() < raiseMessage.size() ? -1 : request.indexOf(endOfRequest, searchFrom);
    if (end < 0) {
        return;
    }
    QStringList paths;
    const QList<QByteArray> lines =
        request.sliced(raiseMessage.size(), end - raiseMessage.size() + 1).split('\n');
    request.clear();
    for (const QByteArray &line : lines) {
        if (!line.isEmpty()) {
            paths.append(QString::fromUtf8(QByteArray::fromPercentEncoding(line)));
        }
    }
    connection->write(answerMessage.data(), answerMessage.size());
    Q_EMIT raiseRequested(paths);
    connection->disconnectFromServer();
}

} // namespace namenswerk::platform
