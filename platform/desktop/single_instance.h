// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalSocket;

namespace namenswerk::platform {

// One running program per user: the first start listens on a local socket,
// a later start finds it there, hands over the paths from its command line,
// asks it to raise its window and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `serverName` is the socket's path; tests pass one of their own. Empty:
    // no socket, every start goes on on its own.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);

    // True when no other start answered: this process goes on and, as far
    // as the socket could be made, answers later starts. False when another
    // one answered; it was given the paths (made absolute against this
    // process's folder) and asked to raise its window, and this process
    // should end. The paths are asked for only then.
    bool tryBecomePrimary(const std::function<QStringList()> &paths);
    bool tryBecomePrimary(const QStringList &paths = {});

    // A socket in a folder that only this user can write to, so that no
    // other user can occupy the name and receive the paths: the runtime
    // folder, else a folder of this user's own in the temporary folder.
    // Empty when no such folder can be had.
    static QString defaultServerName();

    // The most a request may hold; a longer one is dropped unread.
    static constexpr qsizetype MaxRequestBytes = qsizetype{16} * 1024 * 1024;

Q_SIGNALS:
    // A later start asked for the window, handing over these paths (often none).
    void raiseRequested(const QStringList &paths);

private:
    bool askPrimaryToRaise(const std::function<QStringList()> &paths);
    void listen();
    void answer(QLocalSocket *connection);
    void read(QLocalSocket *connection, QByteArray &request);

    QString serverName_;
    QLocalServer server_;
};

} // namespace namenswerk::platform
