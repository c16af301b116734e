// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/camera_value_text.h"

#include <cmath>
#include <optional>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

// How far from a whole number the reciprocal of a short exposure may be
// and still count as one: cameras store 1/250 as 10/2500 or 4/1000.
constexpr double ReciprocalTolerance = 0.02;

std::optional<double> fraction(std::uint32_t numerator, std::uint32_t denominator)
{
    if (numerator == 0 || denominator == 0) {
        return std::nullopt;
    }
    return double(numerator) / double(denominator);
}

// At most `decimals` places, without trailing zeros: "2.8", "11", "0.95".
QString decimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text;
}

} // namespace

QString fNumberText(std::uint32_t numerator, std::uint32_t denominator)
{
    const auto value = fraction(numerator, denominator);
    return value ? decimalText(*value, 2) : QString();
}

QString exposureText(std::uint32_t numerator, std::uint32_t denominator)
{
    const auto value = fraction(numerator, denominator);
    if (!value) {
        return {};
    }
    if (*value < 1) {
        const double reciprocal = 1 / *value;
        const double whole = std::round(reciprocal);
        if (std::abs(reciprocal - whole) <= ReciprocalTolerance * reciprocal) {
            return u"1-"_s + decimalText(whole, 0);
        }
    }
    return decimalText(*value, 1) + u's';
}

QString focalLengthText(std::uint32_t numerator, std::uint32_t denominator)
{
    const auto value = fraction(numerator, denominator);
    return value ? decimalText(*value, 1) + u"mm"_s : QString();
}

} // namespace namenswerk
