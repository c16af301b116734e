// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace namenswerk {

// The renames of a run that carry other entries of the run with them: a
// folder that holds old or new names of entries, renamed in the same run.
// After such a rename, a path named before the run leads somewhere else, or
// to another file. Entries below a folder renamed earlier in the run are
// therefore renamed where their files are now, and recorded so; the others,
// nearly all in any run, cost one look at a path's length.
//
// Paths are absolute; those compared are clean and end without "/".
class FolderMoves {
public:
    // A folder that holds the old or new name of an entry of the run.
    void noteEntryFolder(const QString &folder);
    // Whether a rename may carry entries: its source or its target is such
    // a folder or one above it.
    bool carriesEntries(const QString &from, const QString &to) const;
    // Takes note of a rename in the order of the run; true when a rename
    // noted before that carries entries leads through the folder of `from`
    // or of `to`, or one above.
    bool note(const QString &from, const QString &to, bool carries);
    // A rename made that carries entries.
    void made(const QString &from, const QString &to);
    bool anyMade() const { return !made_.empty(); }
    // Where a path named before the run leads now: its folder follows every
    // rename made of it or of a folder above it. The path itself when none.
    QString currentPath(const QString &path) const;
    // The same for a folder, which follows its own renames too.
    QString currentFolder(const QString &folder) const;

private:
    bool mayBeEntryFolder(const QString &path) const;
    bool belowNoted(const QString &folder);
    QString followed(QString folder) const;

    QSet<QString> entryFolders_;
    std::vector<bool> entryFolderLengths_; // a quick no for almost every path
    QSet<QString> noted_;                  // sources and targets of noted renames that carry
    std::vector<std::pair<QString, QString>> made_;
    QString lastFolder_; // runs mostly stay in one folder
    qsizetype lastNotedCount_ = -1;
    bool lastBelow_ = false;
};

} // namespace namenswerk
