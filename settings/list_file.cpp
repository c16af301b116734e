// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/list_file.h"

#include "model/file_list.h"
#include "settings/atomic_file.h"
#include "settings/list_file_lines.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

// Every line, the last one included, ends in CR LF. The reader accepts this break just as it
// accepts CR or LF alone.
void appendLine(QString &text, const QString &path)
{
    text += path;
    text += u"\r\n"_s;
}

} // namespace

QString ownListFilePath(const QString &programFolder)
{
    // An empty program folder gives the bare file name, which then resolves against the working
    // folder.
    const QString name = u"Brindlewick.lst"_s;
    return programFolder.isEmpty() ? name : withTrailingSlash(programFolder) + name;
}

bool readListFile(FileList &list, const QString &path, bool hasFolderLine, int entryLimit)
{
    // A limit below 1 returns before the file is opened, so the list stays exactly as it was.
    if (entryLimit <= 0) {
        return false;
    }
    // Only the room left under the limit is asked for. For example, limit 100 with 97 entries asks
    // for 3 lines. A list already at or past the limit asks for 0, yet the file is still read, so
    // the returned flag still tells whether the file holds any path line.
    const qsizetype wanted = std::max(entryLimit - list.count(), 0);
    const ListFileLines lines = readListFileLines(path, hasFolderLine, wanted);
    if (!lines.opened) {
        return false;
    }
    if (!hasFolderLine) {
        list.currentFolder = u"./"_s;
    } else if (lines.folderLine.isEmpty()) {
        return false;
    } else {
        list.currentFolder = withTrailingSlash(pathFromLine(lines.folderLine));
    }
    list.entries().reserve(list.entries().size() + static_cast<std::size_t>(lines.paths.size()));
    for (const QString &line : lines.paths) {
        list.addPathLine(line, hasFolderLine);
    }
    // Returns whether lines were left out beyond the limit, not whether reading worked: a file
    // read in full also gives false.
    return lines.more;
}

QStringList listFilePaths(const QString &path)
{
    // Only the paths are wanted: the facts are read where the list is shown.
    FileList list([](const QString &) { return FileFacts(); });
    // The result is ignored, because an unreadable file just leaves the list empty and the loop
    // below returns no paths.
    readListFile(list, path, false, std::numeric_limits<int>::max());
    QStringList paths;
    paths.reserve(list.count());
    for (int index = 0; index < list.count(); ++index) {
        paths.append(list.fullPath(index));
    }
    return paths;
}

qsizetype countListFileEntries(const QString &path, bool hasFolderLine)
{
    return countListFileLines(path, hasFolderLine);
}

bool listFileCanHold(const QString &path)
{
    return !path.contains(u'\r') && !path.contains(u'\n') && !path.contains(u'\\');
}

qsizetype entriesListFileCannotHold(const FileList &list)
{
    // With a folder line the file cannot hold, writeListFile writes nothing, so every entry counts
    // as left out.
    if (!listFileCanHold(list.currentFolder)) {
        return list.count();
    }
    // Checks the same folder plus old name string that writeListFile writes for each entry.
    return std::count_if(list.entries().begin(), list.entries().end(), [](const FileEntry &entry) {
        return !listFileCanHold(entry.folder + entry.oldName);
    });
}

bool forgetListFile(const QString &path)
{
    // A file that is already gone also gives false.
    return QFile::remove(path);
}

bool writeListFile(const FileList &list, const QString &path, bool rememberList)
{
    if (!rememberList || list.count() == 0 || !listFileCanHold(list.currentFolder)) {
        return false;
    }
    QString text;
    // Entries without folder then lie in the working folder; an empty folder
    // line would lose them all on reading.
    appendLine(text, list.currentFolder.isEmpty() ? u"./"_s : list.currentFolder);
    for (const FileEntry &entry : list.entries()) {
        const QString line = entry.folder + entry.oldName;
        // Lines the file cannot hold are dropped one at a time, so the other entries are still
        // written.
        if (listFileCanHold(line)) {
            appendLine(text, line);
        }
    }
    // The byte-order mark FF FE makes readListFileLines decode the file as UTF-16 LE, so no code
    // page has to be guessed on reading.
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encode(text);
    return replaceFileAtomically(path, bytes);
}

} // namespace namenswerk
