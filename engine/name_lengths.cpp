// SPDX-License-Identifier: GPL-3.0-or-later
// The length test of the status pass: a new name the file system cannot
// hold would only fail in the run. The limits are asked once per folder of
// a pass; an entry costs no system call, and a name short enough for any
// limit is not even measured.

#include "engine/file_name_split.h"
#include "engine/name_checks.h"
#include "platform/file_system.h"
#include "platform/name_limits.h"

#include <QDir>
#include <QStringTokenizer>

#include <unordered_map>

namespace namenswerk {

namespace {

// UTF-8 takes at most three bytes for a UTF-16 unit (a pair takes four).
constexpr qsizetype MostBytesPerUnit = 3;

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// A folder where new names go: its limits and the length of its absolute path.
struct TargetFolder {
    platform::NameLimits limits;
    qsizetype pathBytes = 0;
};

class TargetFolders {
public:
    explicit TargetFolders(const FileList &list)
        : working_(platform::workingFolder()),
          current_(list.currentFolder.isEmpty() ? QStringLiteral(".") : list.currentFolder)
    {
    }

    const TargetFolder &of(const QString &folder)
    {
        const auto known = folders_.find(folder);
        if (known != folders_.end()) {
            return known->second;
        }
        const QString absolute = QDir::cleanPath(QDir(working_).absoluteFilePath(folder));
        return folders_[folder] = {platform::nameLimits(absolute), utf8Length(absolute)};
    }

    const QString &current() const { return current_; }

    // Most entries go into the current folder: they need no look-up at all.
    const TargetFolder &ofCurrent()
    {
        if (!ofCurrent_) {
            ofCurrent_ = &of(current_);
        }
        return *ofCurrent_;
    }

private:
    QString working_;
    QString current_;
    // Node-based, so that a reference to a folder stays valid while others are added.
    std::unordered_map<QString, TargetFolder> folders_;
    const TargetFolder *ofCurrent_ = nullptr;
};

bool fits(const FileEntry &entry, TargetFolders &folders)
{
    // One leading separator means no folder, as in the rename run.
    const QStringView newName =
        QStringView(entry.newName).sliced(entry.newName.startsWith(u'/') ? 1 : 0);
    const QString &entryFolder = entry.folder.isEmpty() ? folders.current() : entry.folder;
    const qsizetype separator = lastFolderSeparator(newName);
    const TargetFolder &folder =
        separator < 0 ? (entry.folder.isEmpty() ? folders.ofCurrent() : folders.of(entryFolder))
                      : folders.of(entryFolder + u'/' + newName.first(separator).toString());
    // Subfolders the run would create must fit as well.
    if (separator >= 0) {
        for (const QStringView part : newName.first(separator).tokenize(u'/')) {
            if (part.size() * MostBytesPerUnit > folder.limits.nameBytes &&
                utf8Length(part) > folder.limits.nameBytes) {
                return false;
            }
        }
    }
    const QStringView name = newName.sliced(separator + 1);
    const qsizetype mostBytes = name.size() * MostBytesPerUnit;
    if (mostBytes <= folder.limits.nameBytes &&
        folder.pathBytes + 1 + mostBytes <= folder.limits.pathBytes) {
        return true;
    }
    const qsizetype nameBytes = utf8Length(name);
    return nameBytes <= folder.limits.nameBytes &&
           folder.pathBytes + 1 + nameBytes <= folder.limits.pathBytes;
}

} // namespace

void markOverlongNames(FileList &list)
{
    TargetFolders folders(list);
    for (FileEntry &entry : list.entries()) {
        if (entry.status == EntryStatus::Ok && !fits(entry, folders)) {
            entry.status = EntryStatus::InvalidName;
            --list.readyCount;
        }
    }
}

} // namespace namenswerk
