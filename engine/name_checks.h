// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/file_list.h"

#include <QString>
#include <QStringView>

namespace namenswerk {

// Whether the file part of a new name (after its last "/") can be a file name
// on every common file system; a backslash, which only an old name can have
// brought in, is allowed.
bool isValidFileName(QStringView newName);

// Sets the final statuses and the counters of every entry: ignored entries,
// entries ready to rename (empty, invalid, missing) and duplicates. Statuses
// other than Ok are kept, so renamed and failed entries stay visible.
// With chainsWait, ready entries that need "Ketten und Tausch auflösen" get
// Chain, which the run skips. Entries that the recomputation left with
// MissingData are counted, and so are the entries still ready whose capture
// date is the file date.
void runStatusPass(FileList &list, bool chainsWait);

// Ready entries whose new name is longer than its folder's file system takes
// for one name, or whose whole path is longer than a path may be, get
// InvalidName and leave the ready count: the rename could only fail.
void markOverlongNames(FileList &list);

// Every group of ready entries whose files would get the same path gets
// DuplicateName; each member leaves the ready count once. Folders are
// compared as the disk resolves them, once per distinct folder; file names
// exactly (letter case counts). With chainsWait, the ready entries left whose
// renames in list order would meet the old name of another ready entry still
// there then get Chain and leave the ready count.
void markDuplicates(FileList &list, bool chainsWait);

} // namespace namenswerk
