// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_list.h"

#include <algorithm>
#include <utility>

namespace namenswerk {

FileList::FileList(FactsReader readFacts) : readFacts_(std::move(readFacts)) {}

void FileList::requestRefresh(RefreshLevel level)
{
    // Levels are ordered None < Statuses < Names, so a Statuses request after a pending Names
    // keeps Names.
    if (level > refreshLevel) {
        refreshLevel = level;
    }
}

QString FileList::fullPath(const FileEntry &entry) const
{
    // An empty folder means the current folder, which ends in "/" once set, so the name is simply
    // appended.
    return (entry.folder.isEmpty() ? currentFolder : entry.folder) + entry.oldName;
}

void FileList::clear()
{
    entries_.clear();
    viewOrder_.clear();
    currentFolder.clear();
    mixedFolders = false;
    // Drops the packer's current block so later names start a new one; names already packed keep
    // their block alive.
    oldNames_.release();
}

void FileList::removeEntries(const std::vector<int> &indexes)
{
    // Out-of-range and repeated indexes only mark or re-mark a flag, so they are harmless.
    std::vector<bool> removed(entries_.size());
    for (const int index : indexes) {
        if (index >= 0 && index < count()) {
            removed[std::size_t(index)] = true;
        }
    }
    std::size_t at = 0;
    // erase_if visits each element once in order, so the counter matches every entry's index
    // before removal.
    std::erase_if(entries_, [&](const FileEntry &) { return removed[at++]; });
    if (entries_.empty()) {
        clear();
    }
    // Old view indexes would point at shifted entries; the Names refresh rebuilds the view.
    viewOrder_.clear();
    requestRefresh(RefreshLevel::Names);
}

void FileList::readFacts(int index, const QString &fullPath)
{
    applyFacts(at(index), readFacts_(fullPath));
}

void FileList::refreshAllFacts()
{
    for (int index = count() - 1; index >= 0; --index) {
        readFacts(index, fullPath(index));
    }
}

QString FileList::nameTrace(int index) const
{
    // Without a trace source, or for an index outside the list, the answer is "-".
    if (!traceSource_ || index < 0 || index >= count()) {
        return QStringLiteral("-");
    }
    return traceSource_(*this, index);
}

void FileList::toggleIgnored(int index)
{
    FileEntry &entry = at(index);
    entry.ignored = !entry.ignored;
    requestRefresh(RefreshLevel::Names);
}

void FileList::setFilter(int command)
{
    activeFilter = filterFromCommand(command);
    // The filter changes only which rows show, not the new names, so a status pass is enough.
    requestRefresh(RefreshLevel::Statuses);
}

} // namespace namenswerk
