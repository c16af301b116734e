// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace namenswerk::platform {

// How long names may be where a file goes, in bytes of the names' encoding.
struct NameLimits {
    qsizetype nameBytes = 255;  // one name inside the folder
    qsizetype pathBytes = 4095; // a whole path, as the system calls take it
};

// The limits of the file system that holds `folder`. A folder that does not
// exist yet is judged by the nearest one above it that does; where nothing
// can be asked, the common limits stand.
NameLimits nameLimits(const QString &folder);

} // namespace namenswerk::platform
