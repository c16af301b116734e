// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace namenswerk {

// Compares two names as "Zahlen als Zahlen sortieren" orders them: runs of
// the digits 0 to 9 by their value ("IMG_2" before "IMG_10"), everything else
// unit by unit without regard to case, as the plain text order does. Names
// that differ only in leading zeros fall back to the plain text order.
// Returns -1, 0 or 1.
int compareNaturally(QStringView a, QStringView b);

} // namespace namenswerk
