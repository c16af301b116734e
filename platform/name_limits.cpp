// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/name_limits.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/statvfs.h>

namespace namenswerk::platform {

NameLimits nameLimits(const QString &folder)
{
    NameLimits limits;
    // PATH_MAX counts the terminating zero byte.
    limits.pathBytes = PATH_MAX - 1;
    // A relative folder is made absolute against the working folder and cleaned, so each
    // truncation below drops one real component.
    QString asked = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    for (;;) {
        struct statvfs facts {};
        if (::statvfs(QFile::encodeName(asked).constData(), &facts) == 0) {
            // A file system that reports 0 keeps the default of 255.
            if (facts.f_namemax > 0) {
                limits.nameBytes = static_cast<qsizetype>(facts.f_namemax);
            }
            return limits;
        }
        // Only a missing or non-folder component leads upward; any other error, or reaching the
        // root, keeps what is known.
        if ((errno != ENOENT && errno != ENOTDIR) || asked == u"/") {
            return limits;
        }
        // For example, "/a/b" becomes "/a", and "/a" becomes "/" because the slash at index 0 is
        // raised to 1.
        asked.truncate(std::max(asked.lastIndexOf(u'/'), qsizetype{1}));
    }
}

} // namespace namenswerk::platform
