// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/natural_order.h"

#include <QString>

namespace namenswerk {

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

qsizetype digitRunEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

qsizetype withoutLeadingZeros(QStringView text, qsizetype begin, qsizetype end)
{
    while (begin + 1 < end && text[begin] == u'0') {
        ++begin;
    }
    return begin;
}

// Two runs of digits by their value: more digits after the leading zeros
// mean a greater number, and runs of equal length compare digit by digit,
// so that numbers of any length need no conversion.
int compareDigitRuns(QStringView a, qsizetype &i, QStringView b, qsizetype &j)
{
    const qsizetype endA = digitRunEnd(a, i);
    const qsizetype endB = digitRunEnd(b, j);
    const qsizetype startA = withoutLeadingZeros(a, i, endA);
    const qsizetype startB = withoutLeadingZeros(b, j, endB);
    i = endA;
    j = endB;
    if (endA - startA != endB - startB) {
        return endA - startA < endB - startB ? -1 : 1;
    }
    const int digits = a.sliced(startA, endA - startA).compare(b.sliced(startB, endB - startB));
    return digits < 0 ? -1 : (digits > 0 ? 1 : 0);
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

int compareNaturally(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            if (const int runs = compareDigitRuns(a, i, b, j); runs != 0) {
                return runs;
            }
            continue;
        }
        const char16_t x = a[i].toCaseFolded().unicode();
        const char16_t y = b[j].toCaseFolded().unicode();
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    return sign(a.compare(b, Qt::CaseInsensitive));
}

} // namespace namenswerk
