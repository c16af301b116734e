// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"

#include "platform/file_facts.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace namenswerk::platform {

bool createFolder(const QString &path)
{
    // The mode 0777 is trimmed by the process umask; the call fails when anything already stands
    // at the path or the folder above is missing.
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

bool pathExists(const QString &path)
{
    struct stat info {};
    // lstat does not follow a symbolic link, so a link whose target is gone still counts.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isFolder(const QString &path)
{
    struct stat info {};
    // stat follows links, so a link to a folder answers true.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString resolvedPath(const QString &path)
{
    // realpath with a null buffer allocates the result with malloc, so the unique_ptr hands it to
    // std::free; a null result becomes an empty string.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : QString();
}

QString workingFolder()
{
    return QDir::currentPath();
}

bool setModificationTime(const QString &path, std::int64_t localSeconds)
{
    // The first entry is the access time, left as it is by UTIME_OMIT; the second is the
    // modification time in UTC seconds with zero nanoseconds.
    const std::array<timespec, 2> times{{{0, UTIME_OMIT}, {fromLocalSeconds(localSeconds), 0}}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), 0) == 0;
}

} // namespace namenswerk::platform
