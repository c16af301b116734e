// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_lock.h"

#include <QDir>

#include <cstring>

namespace namenswerk {

using namespace Qt::StringLiterals;

QString settingsLockPath(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(u"Brindlewick.lock"_s);
}

// The shown path uses the platform's separators for messages; Write lets the lock file be created,
// LookOnly never creates it.
SettingsLock::SettingsLock(const QString &settingsFolder, std::chrono::milliseconds wait, Mode mode)
    : shownPath_(QDir::toNativeSeparators(settingsLockPath(settingsFolder))),
      lock_(settingsLockPath(settingsFolder), wait,
            mode == Mode::Write ? platform::FolderLock::Create::IfMissing
                                : platform::FolderLock::Create::Never)
{
}

QString SettingsLock::obstacle() const
{
    using Obstacle = platform::FolderLock::Obstacle;
    // None falls through to the empty result, which is also what a lock held by another process
    // gives.
    switch (lock_.obstacle()) {
    case Obstacle::None:
        break;
    case Obstacle::Folder:
        return u"Die Sperrdatei '%1' ist ein Verzeichnis."_s.arg(shownPath_);
    case Obstacle::Link:
        return u"Die Sperrdatei '%1' ist eine Verknüpfung."_s.arg(shownPath_);
    case Obstacle::Special:
        return u"Die Sperrdatei '%1' ist keine gewöhnliche Datei."_s.arg(shownPath_);
    case Obstacle::Unopenable:
        // Adds the system's text for the error number the lock recorded, decoded from the local
        // 8-bit encoding.
        return u"Die Sperrdatei '%1' lässt sich nicht öffnen (%2)."_s.arg(
            shownPath_, QString::fromLocal8Bit(std::strerror(lock_.error())));
    }
    return {};
}

Request settingsFolderBusy(const SettingsLock &lock, const QString &settingsFolder,
                           const QString &text)
{
    Request request = settingsFolderBusy(settingsFolder, text);
    // The obstacle line goes first, before the caller's text, separated by "\r", which the request
    // shows as a line break.
    if (const QString obstacle = lock.obstacle(); !obstacle.isEmpty()) {
        request.text = obstacle % u'\r' % request.text;
    }
    return request;
}

Request settingsFolderBusy(const QString &settingsFolder, const QString &text)
{
    // Always an error with one OK button, since nothing was done and there is nothing to choose.
    Request request;
    request.title = u"Achtung!"_s;
    request.heading = u"Im Einstellungsordner '"_s % QDir::toNativeSeparators(settingsFolder) %
                      u"' arbeitet gerade ein anderer Lauf."_s;
    request.text = text;
    request.icon = RequestIcon::Error;
    request.buttons = OkOnly;
    return request;
}

} // namespace namenswerk
