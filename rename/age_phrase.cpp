// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/age_phrase.h"

#include "engine/civil_time.h"

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// This rounds toward minus infinity, so a second before 1970 falls on the previous day: -1 gives
// -1 here, where plain division would give 0.
std::int64_t dayNumber(std::int64_t seconds)
{
    return seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0);
}

// The 'n' makes the German plural: one gives "vor 1 Minute", three gives "vor 3 Stunden".
QString countOf(std::int64_t count, const QString &unit)
{
    QString phrase = u"vor "_s % QString::number(count) % u' ' % unit;
    if (count != 1) {
        phrase += u'n';
    }
    return phrase;
}

} // namespace

QString agePhrase(std::int64_t then, std::int64_t now)
{
    const std::int64_t age = now - then;
    if (age >= 0 && age <= 59) {
        return u"soeben"_s;
    }
    if (age >= 60 && age <= 899) {
        return countOf(age / 60, u"Minute"_s);
    }
    if (age >= 900 && age <= 3599) {
        // From 15 minutes on, the count goes down to a multiple of five: 1,000 seconds gives 1000
        // / 300 * 5 = 15, and 3,599 gives 55.
        return countOf(age / 300 * 5, u"Minute"_s);
    }
    if (age >= 3600 && age <= 86'399) {
        return countOf(age / 3600, u"Stunde"_s);
    }
    // Calendar days are compared, not hours. Then at 23:00 and now at 23:30 the next day (age
    // 88,200) gives "gestern". A future time gives zero or less and falls to the date.
    switch (dayNumber(now) - dayNumber(then)) {
    case 1:
        return u"gestern"_s;
    case 2:
        return u"vorgestern"_s;
    default: {
        const CivilTime date = splitDate(clampDate(then));
        return u"am "_s % QString::number(date.day) % u". "_s % QString::number(date.month) % u'.';
    }
    }
}

} // namespace namenswerk
