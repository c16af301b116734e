// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/audio_tags.h"

#include <QString>

#include <array>

namespace TagLib {
class Tag;
} // namespace TagLib

namespace namenswerk {

// Joins the several values of one field, as a name shows them. Never " / ":
// a tag value never makes a folder.
inline constexpr QStringView TagValueJoiner = u", ";

// Every field of one tag as a template inserts it, empty where the tag has
// no such value. A text field with several values gives them all, joined;
// a number written as "3/12" (track of a total) gives its first part.
std::array<QString, AudioTagFieldCount> tagFieldValues(const TagLib::Tag &tag);

} // namespace namenswerk
