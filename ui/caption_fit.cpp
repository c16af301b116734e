// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace namenswerk {

// The style reports where the check box's contents start inside a button option built from the
// box. The option is widened to 1000 so the answer does not depend on the box's current width, and
// subtracting the option's left edge makes the result relative to the box.
int captionIndent(const QCheckBox &box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.rect.setWidth(1000);
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).left() -
           option.rect.left();
}

// Only a position followed by a blank, or the end of the caption, counts as a word end, and one
// whose preceding character is a blank is skipped, so a run of blanks yields no extra candidates.
// "Nur Name" is tried at 3 and 8. The needed width grows with each end, so the first one that does
// not fit stops the search.
int wholeWordsWidth(const QCheckBox &box, int room)
{
    QString caption = box.text();
    caption.remove(u'&');
    const QFontMetrics metrics = box.fontMetrics();
    const int indent = captionIndent(box);
    int width = 0;
    // Word ends, shortest prefix first; a leading blank belongs to the first word.
    for (qsizetype end = 1; end <= caption.size(); ++end) {
        if (end < caption.size() && caption.at(end) != u' ') {
            continue;
        }
        if (caption.at(end - 1) == u' ') {
            continue;
        }
        // Anti-aliased edges of the last glyph may reach a pixel past its advance.
        const int needed = indent + metrics.horizontalAdvance(caption.left(end)) + 1;
        if (needed > room) {
            break;
        }
        width = needed;
    }
    return width;
}

} // namespace namenswerk

namespace namenswerk {

// Takes the widest entry text and lets the style add the frame, the arrow and the margins; an
// empty list is measured for zero text width.
int widthShowingEntries(const QComboBox &list)
{
    int widest = 0;
    for (int i = 0; i < list.count(); ++i) {
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, {widest, list.height()}, &list)
        .width();
}

} // namespace namenswerk
