// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/case_tables.h"

#include <QChar>

#include <algorithm>

namespace namenswerk::platform {

namespace {

// A form that would need a surrogate pair cannot stand in for one unit.
char16_t withinOneUnit(char32_t mapped, char16_t original)
{
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : original;
}

// Allocates the result uninitialized at the input's length; transform writes each unit once, so
// none stays unset, and empty text gives an empty string.
template <typename Map> QString mapPerUnit(QStringView text, Map map)
{
    QString result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(),
                   [&map](QChar unit) { return QChar(map(unit.unicode())); });
    return result;
}

} // namespace

CaseTables::CaseTables()
{
    // Covers all 65536 units, surrogate halves included; a unit Qt gives no case form keeps its
    // own value.
    for (std::size_t unit = 0; unit < upper_.size(); ++unit) {
        const auto code = static_cast<char16_t>(unit);
        upper_[unit] = withinOneUnit(QChar::toUpper(char32_t{code}), code);
        lower_[unit] = withinOneUnit(QChar::toLower(char32_t{code}), code);
    }
}

const CaseTables &caseTables()
{
    // Built once, on the first call: two tables of 128 KiB each.
    static const CaseTables tables;
    return tables;
}

QString toUpperPerUnit(QStringView text)
{
    const CaseTables &tables = caseTables();
    // For example "Straße" becomes "STRAßE", six units in and six out.
    return mapPerUnit(text, [&tables](char16_t unit) { return tables.upper(unit); });
}

QString toLowerPerUnit(QStringView text)
{
    const CaseTables &tables = caseTables();
    return mapPerUnit(text, [&tables](char16_t unit) { return tables.lower(unit); });
}

} // namespace namenswerk::platform
