// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

using Painting = std::function<void(QPainter &)>;

// Each picture starts on a fresh square pixmap filled with transparency, so any area the painting
// leaves untouched stays see-through, and anti-aliasing is on before the painting runs. Nothing
// scales the coordinates, so a painting fits only the size it was drawn for: the small ones use a
// 16 unit square, the requester's pictures a 64 unit square.
QPixmap paintPixmap(int size, const Painting &paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

// Round caps and joins make short strokes and polyline corners end in rounded tips rather than
// square ones.
QPen roundPen(const QColor &colour, qreal width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

// Leaves its one-unit pen and its brush set on the painter, so a caller that strokes afterwards
// sets its own pen first, as drawOk does.
void disc(QPainter &p, const QRectF &rect, const QColor &fill, const QColor &edge)
{
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawEllipse(rect);
}

// Takes the painter's current font, makes it bold at pixelSize pixels, and centres the text in
// rect both ways; it also replaces the caller's pen with colour.
void letters(QPainter &p, const QRectF &rect, const QString &text, int pixelSize,
             const QColor &colour)
{
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, Qt::AlignCenter, text);
}

// The half-unit offsets place a one-unit edge on pixel centres, so under anti-aliasing it lands on
// whole pixels; the disc spans 1.5 to 14.5 and is centred at 8.
void drawOk(QPainter &p)
{
    disc(p, QRectF(1.5, 1.5, 13, 13), QColor(0x2e, 0x9e, 0x47), QColor(0x1f, 0x7a, 0x33));
    p.setPen(roundPen(Qt::white, 2));
    p.drawPolyline(QPolygonF({{4.6, 8.2}, {7, 10.6}, {11.4, 5.6}}));
}

void drawError(QPainter &p)
{
    // The two strokes run from 5.5 to 10.5 on both axes, a five-unit cross centred on the disc's
    // centre at 8.
    disc(p, QRectF(1.5, 1.5, 13, 13), QColor(0xd9, 0x34, 0x2b), QColor(0xa8, 0x22, 0x19));
    p.setPen(roundPen(Qt::white, 2));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// The triangle's apex is at (8, 1.5) and its base at y 14.3. The bar's round caps of a two-unit
// pen reach one unit past its ends, so it stops at 10.3, while the dot of radius 1.1 starts at
// 10.9, leaving a visible gap.
void drawWarning(QPainter &p)
{
    p.setPen(roundPen(QColor(0xb8, 0x86, 0x00), 1));
    p.setBrush(QColor(0xf5, 0xc2, 0x11));
    p.drawPolygon(QPolygonF({{8, 1.5}, {14.8, 14.3}, {1.2, 14.3}}));
    p.setPen(roundPen(QColor(0x33, 0x33, 0x33), 2));
    p.drawLine(QPointF(8, 6), QPointF(8, 9.3));
    // No pen for the dot, so only the brush fills it and no outline widens it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(QPointF(8, 12), 1.1, 1.1);
}

void drawRememberSettings(QPainter &p)
{
    p.setPen(roundPen(QColor(0x1f, 0x4e, 0x9c), 1));
    p.setBrush(QColor(0x3c, 0x78, 0xd8));
    // A tall strip whose lower edge is notched up to (8, 11) between its two bottom corners.
    p.drawPolygon(QPolygonF({{4.5, 1.5}, {11.5, 1.5}, {11.5, 14.5}, {8, 11}, {4.5, 14.5}}));
}

void drawSaveProfile(QPainter &p)
{
    p.setPen(roundPen(QColor(0x20, 0x4a, 0x87), 1));
    p.setBrush(QColor(0x34, 0x65, 0xa4));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    // The two inner rectangles are drawn without a pen, so they are plain fills over the rounded
    // body: one from y 2 to 7, one from 9.5 to 14.5.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(0xd0, 0xd4, 0xda));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void drawRenameProfile(QPainter &p)
{
    // The shape is drawn along the x axis around the origin, then turned by -45 degrees about the
    // centre (8, 8). restore() has to come before the last line, so that line is drawn level and
    // not rotated.
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    p.setPen(roundPen(QColor(0x9c, 0x63, 0x00), 1));
    p.setBrush(QColor(0xf0, 0xa3, 0x0a));
    // The body runs from x -3.5 to 6.5 and the triangle continues it from -3.5 to a point at -7.
    p.drawRect(QRectF(-3.5, -2, 10, 4));
    p.setBrush(QColor(0xf3, 0xd9, 0xb1));
    p.drawPolygon(QPolygonF({{-3.5, -2}, {-3.5, 2}, {-7, 0}}));
    p.restore();
    p.setPen(roundPen(QColor(0x55, 0x55, 0x55), 1));
    p.drawLine(QPointF(8.5, 14.5), QPointF(14.5, 14.5));
}

void drawDeleteProfile(QPainter &p)
{
    const QColor edge(0x5c, 0x5c, 0x5c);
    // One pen serves every stroke; the brush fills only the polygon, which narrows from 3.5 to
    // 12.5 at the top to 4.5 to 11.5 at the bottom. The two inner lines slant inwards by 0.3 to
    // follow it.
    p.setPen(roundPen(edge, 1));
    p.setBrush(QColor(0xb4, 0xb8, 0xbe));
    p.drawPolygon(QPolygonF({{3.5, 4.5}, {12.5, 4.5}, {11.5, 14.5}, {4.5, 14.5}}));
    p.drawLine(QPointF(2, 3.5), QPointF(14, 3.5));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    p.drawLine(QPointF(6.5, 7), QPointF(6.8, 12));
    p.drawLine(QPointF(9.5, 7), QPointF(9.2, 12));
}

void drawActiveProfile(QPainter &p)
{
    // An eight-unit filled disc centred at 8, the solid counterpart of drawOtherProfile's ring.
    disc(p, QRectF(4, 4, 8, 8), QColor(0x2e, 0x9e, 0x47), QColor(0x1f, 0x7a, 0x33));
}

void drawOtherProfile(QPainter &p)
{
    // An outline-only ring of seven units around the same centre (4.5 + 3.5 = 8) as
    // drawActiveProfile's disc.
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
}

void drawClipboard(QPainter &p)
{
    p.setPen(roundPen(QColor(0x7a, 0x4f, 0x1d), 1));
    p.setBrush(QColor(0xb0, 0x7a, 0x3a));
    // The board is drawn first, then a white sheet inset by two units, then the clip last, so the
    // clip from y 1.5 to 4.5 overlaps both their top edges.
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 4.5, 7, 9));
    p.setPen(roundPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (const qreal y : {7.5, 9.5, 11.5}) {
        p.drawLine(QPointF(6, y), QPointF(10, y));
    }
}

// A closed outline with a tab from x 1.5 to 6 at y 3.5, a slope to (7.5, 5), and a body out to
// 14.5 and down to 13.5; all three folder pictures share it, so they have the same shape.
QPainterPath folderBack()
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    return back;
}

void drawFolderMarker(QPainter &p)
{
    p.setPen(roundPen(QColor(0xb8, 0x86, 0x2a), 1));
    p.setBrush(QColor(0xe8, 0xb8, 0x4a));
    p.drawPath(folderBack());
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
}

// The front polygon leans left: its top runs from 3.5 to 15.5 at y 7.5 and its bottom from 1.5 to
// 13 at y 13.5, so its upper right corner reaches past the back's edge at 14.5.
void drawOpenFolder(QPainter &p)
{
    p.setPen(roundPen(QColor(0xb8, 0x86, 0x2a), 1));
    p.setBrush(QColor(0xd9, 0xa4, 0x3a));
    p.drawPath(folderBack());
    p.setBrush(QColor(0xf4, 0xcf, 0x74));
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13, 13.5}, {1.5, 13.5}}));
}

// (dx, dy) points from the tip back along the shaft; the two barbs are that vector turned by plus
// and minus 45 degrees and lengthened by the square root of two. For example, tip (7.5, 9) with dx
// 3 and dy 0 gives barbs at (10.5, 12) and (10.5, 6), an arrow pointing left.
void drawArrowHead(QPainter &p, const QPointF &tip, qreal dx, qreal dy)
{
    p.drawPolyline(
        QPolygonF({tip + QPointF(dx - dy, dy + dx), tip, tip + QPointF(dx + dy, dy - dx)}));
}

void drawTakeOverNames(QPainter &p)
{
    p.setPen(roundPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    for (const qreal y : {4.5, 7.5, 10.5}) {
        p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
    }
    p.setPen(roundPen(QColor(0x2e, 0x9e, 0x47), 2));
    // The shaft runs from x 15 to 7.5 and its head points left, towards the sheet.
    p.drawLine(QPointF(15, 9), QPointF(7.5, 9));
    drawArrowHead(p, QPointF(7.5, 9), 3, 0);
}

void drawCounterStart(QPainter &p)
{
    p.setPen(roundPen(QColor(0x20, 0x4a, 0x87), 1));
    p.setBrush(QColor(0x34, 0x65, 0xa4));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    // The whole 16 unit square is used as the text rect, so the digit is centred on the image, not
    // on the rounded square.
    letters(p, QRectF(0, 0, 16, 16), u"1"_s, 11, Qt::white);
}

void drawResort(QPainter &p)
{
    // The left arrow's head has dy 3, so its barbs lie below the tip at (2, 5.5) and (8, 5.5) and
    // it points up; the right one's head has dy -3 and points down.
    p.setPen(roundPen(QColor(0x34, 0x65, 0xa4), 1.6));
    p.drawLine(QPointF(5, 14), QPointF(5, 2.5));
    drawArrowHead(p, QPointF(5, 2.5), 0, 3);
    p.drawLine(QPointF(11, 2), QPointF(11, 13.5));
    drawArrowHead(p, QPointF(11, 13.5), 0, -3);
}

void drawKeepUpperCase(QPainter &p)
{
    letters(p, QRectF(0, 0, 16, 16), u"A"_s, 14, QColor(0x20, 0x4a, 0x87));
}

void drawConvertUpperCase(QPainter &p)
{
    // Two letters at 10 pixels, against one at 14 in drawKeepUpperCase, so that both fit into the
    // square.
    letters(p, QRectF(0, 0, 16, 16), u"Aa"_s, 10, QColor(0x20, 0x4a, 0x87));
}

// The green plus of the items that add to the list, in the lower right corner.
void addMark(QPainter &p)
{
    // The same strokes go first in white at 4.5 units and then in colour at 2, leaving a white
    // border of 1.25 units on each side that sets the mark apart from what lies under it.
    p.setPen(roundPen(Qt::white, 4.5));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
    p.setPen(roundPen(QColor(0x2e, 0x9e, 0x47), 2));
    p.drawLine(QPointF(12, 8.5), QPointF(12, 14.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
}

void drawAddFiles(QPainter &p)
{
    p.setPen(roundPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    // The second sheet is drawn later, so its white fill covers the lower left part of the first.
    p.drawRect(QRectF(4.5, 0.5, 8, 11));
    p.drawRect(QRectF(1.5, 2.5, 8, 11));
    addMark(p);
}

void drawAddFolder(QPainter &p)
{
    p.setPen(roundPen(QColor(0xb8, 0x86, 0x2a), 1));
    p.setBrush(QColor(0xe8, 0xb8, 0x4a));
    p.drawPath(folderBack());
    addMark(p);
}

// A red minus over a sheet takes entries out of the list; a crossed-out
// list empties it. Neither touches a file, so neither shows a bin.
void removeMark(QPainter &p)
{
    // One bar with the same white border as addMark's plus.
    p.setPen(roundPen(Qt::white, 4.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
    p.setPen(roundPen(QColor(0xc6, 0x28, 0x28), 2));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
}

void drawRemoveEntries(QPainter &p)
{
    p.setPen(roundPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 12));
    removeMark(p);
}

void drawClearList(QPainter &p)
{
    p.setPen(roundPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 13));
    for (const qreal y : {4.5, 7.5, 10.5}) {
        p.drawLine(QPointF(4, y), QPointF(11, y));
    }
    // The cross is drawn straight onto the list without a white border, five units wide at the
    // lower right.
    p.setPen(roundPen(QColor(0xc6, 0x28, 0x28), 2));
    p.drawLine(QPointF(10, 9), QPointF(15, 14));
    p.drawLine(QPointF(15, 9), QPointF(10, 14));
}

// Numbers that climb by a step.
void drawCounterStep(QPainter &p)
{
    p.setPen(roundPen(QColor(0x1d, 0x4f, 0xa0), 1.5));
    p.setBrush(QColor(0x4a, 0x8c, 0xe6));
    // All three bars end at y 14.5; their heights are 4, 8 and 12, and they begin 5 units apart.
    p.drawRect(QRectF(1.5, 10.5, 3, 4));
    p.drawRect(QRectF(6.5, 6.5, 3, 8));
    p.drawRect(QRectF(11.5, 2.5, 3, 12));
}

// A number that no case lists, for example SmallImage(79) made by a cast, skips the switch and
// gets an empty function, which smallImage turns into a null pixmap.
Painting smallPainting(SmallImage image)
{
    switch (image) {
    case SmallImage::Ok:
        return drawOk;
    case SmallImage::Error:
        return drawError;
    case SmallImage::Warning:
        return drawWarning;
    case SmallImage::RememberSettings:
        return drawRememberSettings;
    case SmallImage::SaveProfile:
        return drawSaveProfile;
    case SmallImage::RenameProfile:
        return drawRenameProfile;
    case SmallImage::DeleteProfile:
        return drawDeleteProfile;
    case SmallImage::ActiveProfile:
        return drawActiveProfile;
    case SmallImage::OtherProfile:
        return drawOtherProfile;
    case SmallImage::Clipboard:
        return drawClipboard;
    case SmallImage::FolderMarker:
        return drawFolderMarker;
    case SmallImage::TakeOverNames:
        return drawTakeOverNames;
    case SmallImage::CounterStart:
        return drawCounterStart;
    case SmallImage::Resort:
        return drawResort;
    case SmallImage::OpenFolder:
        return drawOpenFolder;
    case SmallImage::KeepUpperCase:
        return drawKeepUpperCase;
    case SmallImage::ConvertUpperCase:
        return drawConvertUpperCase;
    case SmallImage::AddFiles:
        return drawAddFiles;
    case SmallImage::AddFolder:
        return drawAddFolder;
    case SmallImage::RemoveEntries:
        return drawRemoveEntries;
    case SmallImage::ClearList:
        return drawClearList;
    case SmallImage::CounterStep:
        return drawCounterStep;
    }
    return {};
}

// The requester's pictures share one shape each: a disc or a triangle with a
// sign on it.
void bigDisc(QPainter &p, const QColor &light, const QColor &dark)
{
    // The gradient runs top to bottom from y 4 to 60, light to dark. The outline is the dark
    // colour darkened once more (darker(120)), around a disc from 5 to 59 centred at 32.
    QLinearGradient fill(0, 4, 0, 60);
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(120), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(5, 5, 54, 54));
}

// Information and Question share these colours, so both show the same disc.
const QColor blueLight(0x4a, 0x8c, 0xe6);
const QColor blueDark(0x1d, 0x4f, 0xa0);

void drawInformation(QPainter &p)
{
    bigDisc(p, blueLight, blueDark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot reaches from 14 to 23 and the bar starts at 27, leaving a gap of 4 units.
    p.drawEllipse(QPointF(32, 18.5), 4.5, 4.5);
    p.drawRoundedRect(QRectF(28, 27, 8, 23), 2, 2);
}

void drawBigWarning(QPainter &p)
{
    // Not built on bigDisc: a triangle with its apex at (32, 5) and its base at y 57. The bar ends
    // at 43 and the dot spans 46 to 53, three units below it.
    QLinearGradient fill(0, 4, 0, 58);
    fill.setColorAt(0, QColor(0xfb, 0xd8, 0x4c));
    fill.setColorAt(1, QColor(0xf0, 0xb0, 0x0c));
    p.setPen(roundPen(QColor(0xb8, 0x86, 0x00), 3));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{32, 5}, {60, 57}, {4, 57}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawRoundedRect(QRectF(29, 21, 6, 22), 2.5, 2.5);
    p.drawEllipse(QPointF(32, 49.5), 3.5, 3.5);
}

void drawBigError(QPainter &p)
{
    bigDisc(p, QColor(0xf0, 0x5a, 0x4c), QColor(0xb8, 0x22, 0x18));
    p.setPen(roundPen(Qt::white, 7));
    // A cross 20 units wide from 22 to 42, centred at 32, in a seven-unit pen.
    p.drawLine(QPointF(22, 22), QPointF(42, 42));
    p.drawLine(QPointF(42, 22), QPointF(22, 42));
}

void drawQuestion(QPainter &p)
{
    bigDisc(p, blueLight, blueDark);
    // The sign is centred on the whole 64 unit square, which is also the disc's centre.
    letters(p, QRectF(0, 0, 64, 64), u"?"_s, 40, Qt::white);
}

Painting requesterPainting(RequestIcon icon)
{
    switch (icon) {
    case RequestIcon::Information:
        return drawInformation;
    case RequestIcon::Warning:
        return drawBigWarning;
    case RequestIcon::Error:
        return drawBigError;
    case RequestIcon::Question:
        return drawQuestion;
    // None leaves the switch like an unknown code and gets an empty function, so requesterIcon
    // yields a null pixmap for it.
    case RequestIcon::None:
        break;
    }
    return {};
}

} // namespace

QPixmap smallImage(SmallImage image)
{
    const Painting paint = smallPainting(image);
    // The std::function is tested before painting; an empty one gives QPixmap(), a null pixmap.
    return paint ? paintPixmap(16, paint) : QPixmap();
}

QPixmap colourSwatch(const QColor &upper, const QColor &lower)
{
    // The pixmap is drawn straight on with no transparent fill and no anti-aliasing, so edges stay
    // crisp. A default QColor() is invalid, so a one-colour swatch keeps upper throughout;
    // otherwise rows 8 to 15 take lower. drawRect(0, 0, 15, 15) with a one-pixel pen outlines the
    // outermost ring of pixels.
    QPixmap pixmap(16, 16);
    pixmap.fill(upper);
    QPainter painter(&pixmap);
    if (lower.isValid()) {
        painter.fillRect(0, 8, 16, 8, lower);
    }
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(0, 0, 15, 15);
    return pixmap;
}

QPixmap requesterIcon(RequestIcon icon)
{
    const Painting paint = requesterPainting(icon);
    // The same as smallImage, at 64 pixels.
    return paint ? paintPixmap(64, paint) : QPixmap();
}

} // namespace namenswerk
