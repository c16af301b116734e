// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace namenswerk {

class FileList;

// Where the program keeps its own list file: "Brindlewick.lst" in the program folder.
QString ownListFilePath(const QString &programFolder);

// Adds the paths of a list file to the list, at most until the list holds
// entryLimit entries. With a folder line, the file's first line becomes the
// current folder; without one the current folder is "./" and the first
// absolute path may set it. A file that cannot be opened, or a limit below 1,
// leaves the list as it is.
//
// Lines that cannot name a file are skipped and do not count towards the
// limit: empty lines, lines holding a NUL byte in 8-bit text and lines longer than any
// path the system accepts. True when the limit left out entries of the file.
bool readListFile(FileList &list, const QString &path, bool hasFolderLine, int entryLimit);

// Every path a list file without folder line names, each as the list would
// take it (a relative line is relative to the working folder); empty when the
// file cannot be read. For handing the file's entries to a running window.
QStringList listFilePaths(const QString &path);

// How many entries the list file holds in all, counted as readListFile
// counts them; 0 when it cannot be opened.
qsizetype countListFileEntries(const QString &path, bool hasFolderLine);

// Whether a list file line can name the path: a line break would split it,
// and a backslash reads as a folder separator, so either would come back
// naming another file.
bool listFileCanHold(const QString &path);

// How many entries writeListFile leaves out; all of them when the current
// folder cannot be held.
qsizetype entriesListFileCannotHold(const FileList &list);

// Replaces the file at path with the list: UTF-16 LE with byte-order mark,
// the current folder first, then one line per entry, every line ended by
// CR LF. Writes nothing when rememberList is off or the list is empty. The
// file is replaced in one step, so a failure leaves the previous file intact.
// Entries the file cannot hold (listFileCanHold) are left out, and with such
// a current folder nothing is written. Returns whether the file was written.
bool writeListFile(const FileList &list, const QString &path, bool rememberList);
// An own list file the user emptied ("Liste leeren") is removed, so that the
// next start begins empty too; false when it stays.
bool forgetListFile(const QString &path);

} // namespace namenswerk
