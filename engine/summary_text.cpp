// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/summary_text.h"

#include "engine/abbreviate_path.h"

#include <algorithm>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

// "Datei" or "Dateien": the text for one unless the count says otherwise.
QString plural(int count, const QString &many, const QString &one)
{
    // Only a count of exactly 1 takes the singular, so 0 reads as plural: "0 Dateien".
    return count == 1 ? one : many;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

bool holdsSeveralFolders(const FileList &list)
{
    // The list's own flag answers at once. Otherwise the entries are scanned, and only an entry
    // with a non-empty folder other than currentFolder counts, so entries with an empty folder
    // belong to the current one.
    if (list.mixedFolders) {
        return true;
    }
    return std::any_of(list.entries().begin(), list.entries().end(), [&](const FileEntry &entry) {
        return !entry.folder.isEmpty() && entry.folder != list.currentFolder;
    });
}

QString summaryText(FileList &list)
{
    const int total = list.count();
    if (total == 0) {
        return QStringLiteral("   Keine Dateien vorhanden.");
    }
    // 3 entries give "   3 Dateien" and 1 gives "   1 Datei"; the three leading blanks start every
    // summary.
    QString text = u"   " % number(total) % u" Datei" % plural(total, u"en"_s, {});
    // Hidden rows are the entries the view does not show: 10 entries with 7 visible add " (3
    // ausgeblendet)".
    if (list.viewCount() < total) {
        text += u" (" % number(total - list.viewCount()) % u" ausgeblendet)";
    }
    const QString folder = abbreviatePath(list.currentFolder, 50);
    if (holdsSeveralFolders(list)) {
        text += u" in '" % folder % u"' und anderen Verzeichnissen";
    } else {
        text += u" im Verzeichnis '" % folder % u'\'';
    }
    // This writes to the list itself, so the reset outlasts this call. With 2 ready and 2 missing,
    // ready becomes 0 and the text reads ", 2 umzubenennende Dateien nicht verfügbar"; with 3
    // ready and 1 missing, ", 3 Dateien sind bereit zum Umbenennen (1 davon nicht verfügbar)".
    if (list.readyCount > 0 && list.readyCount == list.missingCount) {
        list.readyCount = 0;
    } else if (list.readyCount > 0) {
        text += u", " % number(list.readyCount) % u" Datei" %
                plural(list.readyCount, u"en sind"_s, u" ist"_s) % u" bereit zum Umbenennen";
    }
    if (list.missingCount > 0) {
        if (list.readyCount > 0) {
            text += u" (" % number(list.missingCount) % u" davon nicht verfügbar)";
        } else {
            text += u", " % number(list.missingCount) % u" umzubenennende Datei" %
                    plural(list.missingCount, u"en"_s, {}) % u" nicht verfügbar";
        }
    }
    // This checks the ready count after any reset above, so the date note never follows a line
    // that has only unavailable files.
    if (list.readyCount > 0 && list.fileDateCount > 0) {
        text +=
            u", " % number(list.fileDateCount) % u" davon mit Änderungsdatum statt Aufnahmedatum";
    }
    if (list.chainCount > 0) {
        text += u", " % number(list.chainCount) % u" Datei" %
                plural(list.chainCount, u"en warten"_s, u" wartet"_s) %
                u" auf \"Ketten und Tausch auflösen\"";
    }
    if (list.missingDataCount > 0) {
        text += u", " % number(list.missingDataCount) % u" Datei" %
                plural(list.missingDataCount, u"en"_s, {}) % u" mit fehlender Angabe";
    }
    if (list.renamedCount > 0) {
        text += u", " % number(list.renamedCount) % u" Datei" %
                plural(list.renamedCount, u"en"_s, {}) % u" umbenannt";
    }
    if (list.failedCount > 0) {
        // Both the noun and the verb take the plural: "1 Datei konnte" but "2 Dateien konnten".
        text += u", " % number(list.failedCount) % u" Datei" %
                plural(list.failedCount, u"en"_s, {}) % u" konnte" %
                plural(list.failedCount, u"n"_s, {}) % u" nicht umbenannt werden";
    }
    return text + u'.';
}

} // namespace namenswerk
