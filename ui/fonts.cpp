// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace namenswerk {

QString textFontFamily()
{
    // The lambda runs once, on the first call; the family found then is kept for the whole run.
    static const QString family = [] {
        QString preferred = u"Segoe UI Semilight"_s;
        if (QFontDatabase::hasFamily(preferred)) {
            return preferred;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont headingFont()
{
    return {textFontFamily(), 16};
}

QFont textFont()
{
    return {textFontFamily(), 12};
}

namespace {

// Pixel size at which shrinking stops, even if some text still does not fit.
constexpr int SmallestPixelSize = 10;

bool textsFit(const QFont &font, const std::vector<TextBox> &boxes)
{
    const QFontMetrics metrics(font);
    return std::all_of(boxes.begin(), boxes.end(), [&metrics](const TextBox &box) {
        QString shown = box.text;
        shown.remove(u'&');
        return metrics.horizontalAdvance(shown) <= box.width;
    });
}

} // namespace

QFont fontFittingTexts(const QFont &base, const std::vector<TextBox> &boxes)
{
    QFont font = base;
    // Starts from the pixel size the base font really gets and drops one pixel per try: a 13 px
    // base whose texts fit at 11 px tries 13, 12, 11 and returns 11; a base at or below 10 px, or
    // an empty box list, keeps the base size.
    int pixels = QFontInfo(base).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > SmallestPixelSize && !textsFit(font, boxes)) {
        font.setPixelSize(--pixels);
    }
    return font;
}

} // namespace namenswerk
