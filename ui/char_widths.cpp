// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/char_widths.h"

#include <QFontMetrics>

#include <algorithm>

namespace namenswerk {

// Measures each of the 256 codes as a single QChar; widest_ becomes their maximum, which
// operator() returns for any other code.
CharWidths::CharWidths(const QFont &font)
{
    const QFontMetrics metrics(font);
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        widths_[c] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    }
    widest_ = *std::max_element(widths_.begin(), widths_.end());
}

} // namespace namenswerk
