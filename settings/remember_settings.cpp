// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/remember_settings.h"

namespace namenswerk {

// Moves the text to the front, drops earlier copies that match exactly, and cuts the list to
// RecentTextLimit. Example: ["b","a"] with "a" gives ["a","b"]. Empty text leaves the list
// unchanged.
void addRecentText(QStringList &list, const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    list.removeAll(text);
    list.prepend(text);
    if (list.size() > RecentTextLimit) {
        list.resize(RecentTextLimit);
    }
}

bool rememberSettings(const QString &folder, StoredSettings &settings)
{
    const RenameSettings &current = settings.records[0];
    InputLists &lists = settings.inputLists;
    // The lists change in memory first and the result is only that of writeSettings, so a failed
    // write still leaves them updated.
    addRecentText(lists.regFindname, current.regFindname);
    addRecentText(lists.regFindext, current.regFindext);
    addRecentText(lists.regReplace, current.regReplace);
    addRecentText(lists.txtFind, current.txtFind);
    addRecentText(lists.txtReplace, current.txtReplace);
    return writeSettings(folder, settings);
}

} // namespace namenswerk
