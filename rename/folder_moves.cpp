// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/folder_moves.h"

#include <QDir>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

// The path in the one spelling compared: most arrive so already.
QString cleaned(const QString &path)
{
    QString clean = path.contains(u"//"_s) || path.contains(u"/."_s) ? QDir::cleanPath(path) : path;
    if (clean.size() > 1 && clean.endsWith(u'/')) {
        clean.chop(1);
    }
    return clean;
}

// The folder of a clean path; empty for the root's own names.
QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash > 0 ? path.first(slash) : QString();
}

bool isAtOrBelow(const QString &path, const QString &folder)
{
    return path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == u'/');
}

} // namespace

void FolderMoves::noteEntryFolder(const QString &folder)
{
    for (QString at = cleaned(folder); !at.isEmpty() && at != u"/"_s; at = parentOf(at)) {
        if (entryFolders_.contains(at)) {
            return; // and every folder above it
        }
        entryFolders_.insert(at);
        const auto length = static_cast<std::size_t>(at.size());
        if (entryFolderLengths_.size() <= length) {
            entryFolderLengths_.resize(length + 1);
        }
        entryFolderLengths_[length] = true;
    }
}

bool FolderMoves::mayBeEntryFolder(const QString &path) const
{
    const QString clean = cleaned(path);
    const auto length = static_cast<std::size_t>(clean.size());
    return length < entryFolderLengths_.size() && entryFolderLengths_[length] &&
           entryFolders_.contains(clean);
}

bool FolderMoves::carriesEntries(const QString &from, const QString &to) const
{
    return mayBeEntryFolder(from) || mayBeEntryFolder(to);
}

bool FolderMoves::belowNoted(const QString &folder)
{
    if (folder == lastFolder_ && noted_.size() == lastNotedCount_) {
        return lastBelow_;
    }
    lastFolder_ = folder;
    lastNotedCount_ = noted_.size();
    lastBelow_ = false;
    for (QString at = folder; !at.isEmpty() && !lastBelow_; at = parentOf(at)) {
        lastBelow_ = noted_.contains(at);
    }
    return lastBelow_;
}

bool FolderMoves::note(const QString &from, const QString &to, bool carries)
{
    if (noted_.isEmpty() && !carries) {
        return false;
    }
    const QString cleanFrom = cleaned(from);
    const QString cleanTo = cleaned(to);
    const bool below =
        !noted_.isEmpty() && (belowNoted(parentOf(cleanFrom)) || belowNoted(parentOf(cleanTo)));
    if (carries) {
        noted_.insert(cleanFrom);
        noted_.insert(cleanTo);
        // A folder that gets the name of an entry folder is one from now on.
        noteEntryFolder(cleanTo);
    }
    return below;
}

void FolderMoves::made(const QString &from, const QString &to)
{
    made_.emplace_back(cleaned(from), cleaned(to));
}

// Each rename in the order made: one made later knows the folder by the
// name the earlier ones gave it.
QString FolderMoves::followed(QString folder) const
{
    for (const auto &[from, to] : made_) {
        if (isAtOrBelow(folder, from)) {
            folder = to + folder.sliced(from.size());
        }
    }
    return folder;
}

QString FolderMoves::currentPath(const QString &path) const
{
    if (made_.empty()) {
        return path;
    }
    const QString clean = cleaned(path);
    const QString folder = parentOf(clean);
    const QString now = followed(folder);
    return now == folder ? path : now + clean.sliced(folder.size());
}

QString FolderMoves::currentFolder(const QString &folder) const
{
    if (made_.empty()) {
        return folder;
    }
    const QString clean = cleaned(folder);
    const QString now = followed(clean);
    return now == clean ? folder : now + u'/';
}

} // namespace namenswerk
