// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/value_separators.h"

namespace namenswerk {

// Replaces each "/" and "\" of a value read from a file with a marker character, so that it stays
// a character of the name rather than a folder separator.
QString withValueSeparatorsMarked(QString value)
{
    value.replace(u'/', QChar(ValueSlash));
    value.replace(u'\\', QChar(ValueBackslash));
    return value;
}

// Turns both markers back into "/" and "\", reversing withValueSeparatorsMarked for display.
QString withValueSeparatorsShown(QString text)
{
    text.replace(QChar(ValueSlash), u'/');
    text.replace(QChar(ValueBackslash), u'\\');
    return text;
}

} // namespace namenswerk
