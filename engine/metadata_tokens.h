// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/target_template.h"

#include <vector>

namespace namenswerk {

// For each token of a template, whether the entry lacks data when the token
// adds nothing to its name: a plain token of a value read from inside the
// file ("<m:artist>") whose field no conditional form of the template tests
// for being there ("<m:artist=:Unbekannt>", "<m:artist=*:…>"). With such a
// test the user has said what a file without the value gets; without one, a
// name without the value would pass for a good one.
std::vector<bool> tokensNeedingValues(const std::vector<TemplateToken> &tokens);

} // namespace namenswerk
