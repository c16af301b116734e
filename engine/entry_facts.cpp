// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/entry_facts.h"

#include "engine/picture_size.h"
#include "model/file_entry.h"

namespace namenswerk {

namespace {

// True unless the size is one of FileEntry's two marker values for a missing entry or a folder, so
// only real files are opened for a picture size.
bool isFile(std::int32_t fileSize64)
{
    return fileSize64 != FileEntry::MissingSize && fileSize64 != FileEntry::FolderSize;
}

} // namespace

FileFacts readEntryFacts(const QString &fullPath)
{
    FileFacts facts = basicFileFacts(fullPath);
    // Folders and missing entries keep whatever picture fields basicFileFacts gave them.
    if (isFile(facts.fileSize64)) {
        const PictureSize size = readPictureSize(fullPath);
        facts.pictureWidth = size.width;
        facts.pictureHeight = size.height;
    }
    return facts;
}

FileFacts readEntryFactsWithoutPicture(const QString &fullPath)
{
    FileFacts facts = basicFileFacts(fullPath);
    // Both fields are marked, but readUnreadPictureSizes tests only the width to find entries
    // still to read.
    facts.pictureWidth = FileEntry::PictureUnread;
    facts.pictureHeight = FileEntry::PictureUnread;
    return facts;
}

void readUnreadPictureSizes(FileList &list)
{
    for (FileEntry &entry : list.entries()) {
        if (entry.pictureWidth != FileEntry::PictureUnread) {
            continue;
        }
        // Entries that are not files get a default-constructed PictureSize instead of being
        // opened; either way the result replaces the unread marker.
        const PictureSize size =
            isFile(entry.fileSize64) ? readPictureSize(list.fullPath(entry)) : PictureSize{};
        entry.pictureWidth = size.width;
        entry.pictureHeight = size.height;
    }
}

} // namespace namenswerk
