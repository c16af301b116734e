// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry_status.h"

#include <array>

namespace namenswerk {

// Looks the text up by the status number in a table of EntryStatusCount texts, one per enum value
// in numeric order, so both Ok (9) and OkElsewhere (11) read "Ok" and Unused (14) reads empty.
QString statusText(EntryStatus status)
{
    static const std::array<QString, EntryStatusCount> texts{
        QStringLiteral("-"),
        QStringLiteral("Filter"),
        QStringLiteral("Suchfehler"),
        QStringLiteral("RegEx Fehler"),
        QStringLiteral("Token-Fehler"),
        QStringLiteral("Datei ignorieren"),
        QStringLiteral("Leerer Name"),
        QStringLiteral("Doppelter Name"),
        QStringLiteral("Nicht verfügbar"),
        QStringLiteral("Ok"),
        QStringLiteral("Ungültiger Name"),
        QStringLiteral("Ok"),
        QStringLiteral("Umbenannt"),
        QStringLiteral("Fehler beim Umbenennen"),
        QString(),
        QStringLiteral("Kette"),
        QStringLiteral("Angabe fehlt"),
    };
    // A number at or beyond the table's size, cast in from outside the enum, gives an empty text
    // instead of reading past the array.
    const auto index = static_cast<std::size_t>(status);
    return index < texts.size() ? texts[index] : QString();
}

QString statusText(EntryStatus status, bool fileDateStandsIn)
{
    // Only a ready entry gets the modification-date note; every other status ignores the flag.
    if (status == EntryStatus::Ok && fileDateStandsIn) {
        return QStringLiteral("Ok (Änderungsdatum)");
    }
    return statusText(status);
}

} // namespace namenswerk
