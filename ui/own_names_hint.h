// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace namenswerk {

// The end of the status line after a run whose failures all met old names of
// other files of the same run, which "Ketten und Tausch auflösen" would have
// made room for. Short enough to stay whole beside the summary.
QString ownNamesHint(int failed);

} // namespace namenswerk
