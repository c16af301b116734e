// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mnemonic_label.h"

#include <QPainter>
#include <QStyle>

namespace namenswerk {

MnemonicLabel::MnemonicLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void MnemonicLabel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    // Paints only the text, through the style with TextShowMnemonic added to the alignment, so
    // "&N" shows an underlined N in the label's palette and enabled state.
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace namenswerk
