// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace namenswerk {

// A tooltip text that shows its text as it is. Qt takes a text that only
// looks like markup for rich text and swallows what it reads as tags: a
// name trace ("<A>=2016-03-07 (Änderungsdatum) <E>=jpg") or a file named
// "<b>.txt" would lose them. Line breaks and runs of blanks stay, and the
// tip does not wrap, as a plain tip would not. Empty stays empty (no tip).
QString plainTextTip(const QString &text);

} // namespace namenswerk
