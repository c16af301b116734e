// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_facts.h"

#include "model/file_entry.h"
#include "platform/file_facts.h"

#include <algorithm>
#include <limits>

namespace namenswerk {

std::int32_t sizeInUnits(std::int64_t bytes)
{
    // Negative counts pass through unchanged, so -1 and -2 keep their MissingSize and FolderSize
    // meanings.
    if (bytes < 0) {
        return static_cast<std::int32_t>(bytes);
    }
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    // Shifting by 6 divides by 64 and rounds down: 100 bytes give 1 unit, 63 give 0; a count above
    // the 32-bit range is capped rather than wrapped negative.
    return static_cast<std::int32_t>(std::min(bytes >> 6, largest));
}

FileFacts basicFileFacts(const QString &fullPath)
{
    const platform::PathFacts facts = platform::pathFacts(fullPath);
    // Picture sizes stay 0, which reads as "not a picture of a known kind".
    return {facts.localTime, sizeInUnits(facts.size), 0, 0};
}

void applyFacts(FileEntry &entry, const FileFacts &facts)
{
    // Overwrites all four facts; status, names and flags of the entry are left untouched.
    entry.fileTime = facts.fileTime;
    entry.fileSize64 = facts.fileSize64;
    entry.pictureWidth = facts.pictureWidth;
    entry.pictureHeight = facts.pictureHeight;
}

} // namespace namenswerk
