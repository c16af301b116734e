// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/run_reports.h"

#include "settings/settings_lock.h"

#include <QDir>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

QString shown(const QString &folder)
{
    // Paths are shown with the platform's own separators, so "C:/Daten" reads as "C:\Daten" on
    // Windows.
    return QDir::toNativeSeparators(folder);
}

} // namespace

// Asked before a run that could not create its journal; only Yes/Cancel is offered, and Yes
// carries the same "&Umbenennen" caption as the extension warning.
Request missingJournalQuestion(const QString &settingsFolder)
{
    Request request;
    request.title = u"Kein Protokoll"_s;
    request.heading = u"Im Einstellungsordner '"_s % shown(settingsFolder) %
                      u"' kann kein Protokoll des Laufs angelegt werden."_s;
    request.text = u"Bricht der Lauf ab, lässt er sich nicht rückgängig machen.\r"
                   u"Sollen die Dateien dennoch umbenannt werden?"_s;
    request.icon = RequestIcon::Question;
    request.buttons = YesCancel;
    request.firstCaption = u"&Umbenennen"_s;
    return request;
}

Request unrecordedRunMessage(const QString &settingsFolder, bool journalKept)
{
    Request request;
    request.title = u"Warnung"_s;
    request.heading = u"Die Einstellungsdatei in '"_s % shown(settingsFolder) %
                      u"' konnte nicht geschrieben werden."_s;
    // The second line depends on journalKept: when the journal stays, it promises takeover at the
    // next start; otherwise it warns that the run cannot be fully undone.
    request.text = journalKept
                       ? u"Das Protokoll des Laufs bleibt erhalten; beim nächsten Start wird es\r"
                         u"erneut übernommen, damit der Lauf rückgängig gemacht werden kann."_s
                       : u"Dieser Lauf lässt sich nicht vollständig rückgängig machen."_s;
    request.icon = RequestIcon::Warning;
    request.buttons = OkOnly;
    return request;
}

Request busyRunMessage(const SettingsLock &lock, const QString &settingsFolder)
{
    // Heading, icon and buttons come from settingsFolderBusy with the lock; this adds only the
    // run's own text that nothing was renamed.
    return settingsFolderBusy(lock, settingsFolder,
                              u"Es wurde nichts umbenannt. Bitte versuchen Sie es erneut,\r"
                              u"wenn der andere Lauf beendet ist."_s);
}

Request fullJournalMessage(const QString &settingsFolder, int renamed)
{
    Request request;
    request.title = u"Warnung"_s;
    request.heading = u"Im Einstellungsordner '"_s % shown(settingsFolder) %
                      u"' ist kein Platz mehr für das Protokoll des Laufs."_s;
    // The singular wording is used only for exactly 1; every other count, including 0, goes
    // through arg, so 3 reads "nach 3 umbenannten Dateien". In all these texts "\r" separates the
    // lines.
    request.text =
        (renamed == 1 ? u"Der Lauf wurde nach 1 umbenannten Datei angehalten."_s
                      : u"Der Lauf wurde nach %1 umbenannten Dateien angehalten."_s.arg(renamed)) %
        u"\rAlle Umbenennungen dieses Laufs lassen sich rückgängig machen."_s;
    request.icon = RequestIcon::Warning;
    request.buttons = OkOnly;
    return request;
}

// Shown when the run waited for died half-way: its journal became the record, so the text says it
// can be undone and that this run renamed nothing.
Request diedRunMessage(const QString &settingsFolder)
{
    Request request;
    request.title = u"Achtung!"_s;
    request.heading = u"Ein anderer Lauf im Einstellungsordner '"_s % shown(settingsFolder) %
                      u"' wurde abgebrochen."_s;
    request.text = u"Er kann nun rückgängig gemacht werden. Es wurde nichts umbenannt."_s;
    request.icon = RequestIcon::Error;
    request.buttons = OkOnly;
    return request;
}

} // namespace namenswerk
