// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace namenswerk {

namespace {

// QTextLayout takes a line separator where the texts have "\n".
QString forLayout(QString text)
{
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

template <typename EachLine>
void layOut(const QString &text, const QFont &font, const QTextOption &option, int width,
            EachLine each)
{
    // Lines are created until the text runs out, each given the full width before the callback
    // sees it; no positions are set, because callers only count or measure the lines.
    QTextLayout layout(forLayout(text), font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        each(line);
    }
    layout.endLayout();
}

} // namespace

QTextOption wrappedTextOption(const QString &text, const QFont &font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const QFontMetrics metrics(font);
    // -1 means no line has a tab, so a line that begins with a tab (key width 0) still gets a tab
    // stop, at just the gap.
    int widestKey = -1;
    // Only the text before each line's first tab counts. For example, keys 40 and 60 pixels wide
    // with a 4-pixel blank give one stop at 60 + 8 = 68.
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab >= 0) {
            widestKey = std::max(widestKey, metrics.horizontalAdvance(line.first(tab).toString()));
        }
    }
    if (widestKey >= 0) {
        // Two blanks keep the widest key off the text after it.
        const int gap = 2 * metrics.horizontalAdvance(u' ');
        option.setTabs({QTextOption::Tab(widestKey + gap, QTextOption::LeftTab)});
    }
    return option;
}

int wrappedLineCount(const QString &text, const QFont &font, int width)
{
    int lines = 0;
    layOut(text, font, wrappedTextOption(text, font), width, [&lines](QTextLine &) { ++lines; });
    // Keeps a label's height from ever coming out as zero.
    return std::max(lines, 1);
}

int widestLineUpTo(const QString &text, const QFont &font, int limit)
{
    QTextOption option = wrappedTextOption(text, font);
    // The tab stop is kept so that tabbed lines measure as they are drawn. No wrapping and a width
    // far beyond any text mean each "\n" line stays a single QTextLine.
    option.setWrapMode(QTextOption::NoWrap);
    int widest = 0;
    layOut(text, font, option, std::numeric_limits<int>::max() / 2, [&](QTextLine &line) {
        // Blanks at a line's end take no room on screen.
        const int width = static_cast<int>(std::ceil(line.naturalTextWidth()));
        // Lines over the limit are skipped, not clamped: with a limit of 500 and lines of 320 and
        // 640, the result is 320.
        if (width <= limit) {
            widest = std::max(widest, width);
        }
    });
    return widest;
}

int fitLabelToText(QLabel *label, const QString &text)
{
    label->setWordWrap(true);
    label->setText(text);
    // The label's width must already be final, since lines are counted at its contents width; 3
    // lines at a line spacing of 17 give 51.
    const int lines = wrappedLineCount(text, label->font(), label->contentsRect().width());
    const int height = lines * QFontMetrics(label->font()).lineSpacing();
    label->resize(label->width(), height);
    return height;
}

} // namespace namenswerk
