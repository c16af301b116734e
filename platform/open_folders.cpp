// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/open_folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace namenswerk::platform {

namespace {

// Far below the usual limit of 1,024 descriptors, which the rest of the
// program shares.
constexpr qsizetype MostOpen = 64;

} // namespace

// Each descriptor kept is closed here, and the -1 stored for a folder that failed to open is
// skipped, so a failed open never reaches close.
OpenFolders::~OpenFolders()
{
    for (const int descriptor : std::as_const(descriptors_)) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

int OpenFolders::descriptorOf(QByteArrayView folder)
{
    // This path repeats the last answer without copying the path or hashing it; a last answer of
    // -1 always goes through the map.
    if (lastDescriptor_ >= 0 && folder == lastFolder_) {
        return lastDescriptor_;
    }
    const QByteArray path = folder.toByteArray();
    auto found = descriptors_.constFind(path);
    if (found == descriptors_.cend()) {
        // Failed opens are entries too, so they count toward MostOpen. Once that many are held,
        // every folder not yet seen gets -1.
        if (descriptors_.size() >= MostOpen) {
            return -1;
        }
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open() takes its flags so
        const int descriptor = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // A failed open is stored as -1, so the folder is not tried again.
        found = descriptors_.insert(path, descriptor);
    }
    lastFolder_ = path;
    lastDescriptor_ = *found;
    return lastDescriptor_;
}

int renameNoReplaceAt(int fromFolder, const char *from, int toFolder, const char *to)
{
    // errno is read straight after renameat2 returns, before any other call can change it.
    return ::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

} // namespace namenswerk::platform
