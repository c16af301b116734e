// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/journal_length.h"

#include <QByteArray>
#include <QFile>

namespace namenswerk::test {

qint64 journalLength(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray bytes = file.readAll();
    // The first zero byte marks where the reserved, unwritten room begins; a file without one
    // counts in full, and an empty file gives 0.
    const qsizetype unwritten = bytes.indexOf('\0');
    return unwritten < 0 ? bytes.size() : unwritten;
}

} // namespace namenswerk::test
