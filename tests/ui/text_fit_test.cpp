// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

TEST(FitLabelToText, CountsBrokenAndWrappedLinesAsTheLabelShowsThem)
{
    QLabel label;
    label.setFont(textFont());
    // The label is 200 pixels wide and starts 10 high, so each height checked below comes from the
    // fit and not from the starting size.
    label.resize(200, 10);
    const int line = label.fontMetrics().lineSpacing();
    const QString longText =
        u"Dabei werden unwiderruflich alle Einträge der Dateiliste entsprechend der "
        "aktuellen Anzeige umsortiert."_s;
    struct Case {
        QString text;
        int lines;
    };
    // Empty text counts as one line, and the blank middle line of "Eins\n\nDrei" counts too,
    // giving three; the label is resized to the height returned.
    const std::vector<Case> cases{{u""_s, 1}, {u"Eins"_s, 1}, {u"Eins\n\nDrei"_s, 3}};
    for (const Case &c : cases) {
        EXPECT_EQ(fitLabelToText(&label, c.text), c.lines * line) << c.text.toStdString();
        EXPECT_EQ(label.height(), c.lines * line);
    }
    const int height = fitLabelToText(&label, longText);
    // At 200 pixels the long sentence wraps, so it needs more than two lines although it holds no
    // line break.
    EXPECT_GT(height, 2 * line);
    EXPECT_EQ(height, label.heightForWidth(200)) << "as many lines as the label draws";
}

} // namespace
} // namespace namenswerk
