// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/group_frame.h"

#include <QPainter>
#include <QStyle>

namespace namenswerk {

namespace {

// Distance of the caption box from the frame's left edge, and the blank space left and right of
// the caption text inside that box.
constexpr int CaptionIndent = 8;
constexpr int CaptionPadding = 3;

} // namespace

GroupFrame::GroupFrame(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

void GroupFrame::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The top line runs at half the text height, through the middle of the caption.
    const int lineY = metrics.height() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // Half-pixel insets put the one-pixel line on pixel centres, so antialiasing keeps it sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, lineY + 0.5, -0.5, -0.5), 3, 3);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect captionRect(CaptionIndent, 0,
                            metrics.horizontalAdvance(caption) + 2 * CaptionPadding,
                            metrics.height());
    // Filling the caption box with the window colour erases the line behind it before the text is
    // drawn; an empty title leaves the line unbroken.
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    style()->drawItemText(&painter, captionRect, Qt::AlignCenter, palette(), isEnabled(), caption,
                          QPalette::WindowText);
}

} // namespace namenswerk
