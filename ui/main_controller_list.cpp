// SPDX-License-Identifier: GPL-3.0-or-later
// Taking entries out of the list. Only the list changes: no file is touched,
// and the remembered list, written from the list, follows as after a drop.

#include "ui/file_list_model.h"
#include "ui/main_controller.h"
#include "ui/main_window.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

namespace namenswerk {

using namespace Qt::StringLiterals;

void MainController::removeSelectedEntries()
{
    if (listHeldByAnotherCommand()) {
        return;
    }
    QTreeView *view = window_.fileListView();
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    std::vector<int> entries;
    int firstRow = -1;
    for (const QModelIndex &row : rows) {
        const int entry = window_.fileListModel()->entryAt(row.row());
        if (entry >= 0) {
            entries.push_back(entry);
            firstRow = firstRow < 0 ? row.row() : std::min(firstRow, row.row());
        }
    }
    if (entries.empty()) {
        return;
    }
    list_.removeEntries(entries);
    listEmptied_ = list_.count() == 0;
    statusNote_ = entries.size() == 1
                      ? u"1 Eintrag entfernt."_s
                      : u"%1 Einträge entfernt."_s.arg(static_cast<qsizetype>(entries.size()));
    refresh();
    // The row that moved up into the place is next, so Delete can go on.
    const int shown = window_.fileListModel()->rowCount();
    if (shown > 0) {
        view->setCurrentIndex(view->model()->index(std::min(firstRow, shown - 1), 0));
    }
}

// A long add lets events through, and with them these commands; the add
// still works on the list, which must not change under it.
bool MainController::listHeldByAnotherCommand() const
{
    return holds_ > 1; // the command that asks holds it once itself
}

void MainController::clearList()
{
    if (listHeldByAnotherCommand() || list_.count() == 0) {
        return;
    }
    list_.clear();
    listEmptied_ = true;
    list_.requestRefresh(RefreshLevel::Names);
}

} // namespace namenswerk
