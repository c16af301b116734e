// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_reorder.h"

#include "model/file_list.h"

#include <numeric>

namespace namenswerk {

void adoptOrder(FileList &list, const std::vector<int> &shownEntries)
{
    std::vector<FileEntry> &entries = list.entries();
    // Marks entries already moved, so a repeated index is skipped instead of taking a moved-from
    // entry twice.
    std::vector<bool> placed(entries.size(), false);
    std::vector<FileEntry> reordered;
    reordered.reserve(entries.size());
    for (const int index : shownEntries) {
        // count() still equals entries.size(), because moving entries out does not shrink the
        // vector.
        if (index < 0 || index >= list.count() || placed[std::size_t(index)]) {
            continue;
        }
        placed[std::size_t(index)] = true;
        reordered.push_back(std::move(entries[std::size_t(index)]));
    }
    const auto shown = reordered.size();
    // Unplaced entries follow in their old relative order: four entries shown as {2, 0, 2, 9}
    // become 2, 0, 1, 3 with two shown rows.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (!placed[index]) {
            reordered.push_back(std::move(entries[index]));
        }
    }
    entries = std::move(reordered);

    // Row k shows entry k now; the rows keep pointing at the entries they show.
    std::vector<int> &order = list.viewOrder();
    // Rows 0 to shown-1 now show entries 0 to shown-1, matching the new list order.
    order.resize(shown);
    std::iota(order.begin(), order.end(), 0);

    // The list order now is the shown order, so any sort setting is cleared.
    list.sortColumn = ListColumn::FolderMark;
    list.sortDirection = SortDirection::Unsorted;
    list.requestRefresh(RefreshLevel::Names);
}

} // namespace namenswerk
