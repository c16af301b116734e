// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plain_tip.h"

using namespace Qt::StringLiterals;

namespace namenswerk {

QString plainTextTip(const QString &text)
{
    if (text.isEmpty()) {
        return {};
    }
    // white-space:pre keeps breaks and runs of blanks and stops wrapping, while escaping turns
    // "<b>" into literal text.
    return u"<p style=\"white-space:pre\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}

} // namespace namenswerk
