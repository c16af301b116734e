// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/abbreviate_path.h"

#include <QStringList>

namespace namenswerk {

QString abbreviatePath(const QString &path, int maxLength)
{
    if (path.size() < maxLength) {
        return path;
    }
    // With a trailing "/", fields.at(inner) is the last folder: "/a/b/c/" has four slashes, so
    // inner is 3 and fields.at(3) is "c".
    const int inner = static_cast<int>(path.count(u'/')) - 1;
    // With one folder or none before the last, there is nothing to leave out.
    if (inner <= 1) {
        return path;
    }
    const QStringList fields = path.split(u'/');
    // An absolute path keeps its leading "/" in the head.
    QString head = fields.at(0).isEmpty() ? u'/' + fields.at(1) : fields.at(0);
    const QString tail = QStringLiteral("/.../") + fields.at(inner);
    qsizetype total = head.size() + tail.size();
    // The loop ends before inner - 1, so that folder never joins the head. The first part that
    // overflows stops it, and shorter later parts are not tried.
    for (int k = 1; k < inner - 1; ++k) {
        if (fields.at(0).isEmpty() && k == 1) {
            continue; // already in the head
        }
        const QString part = u'/' + fields.at(k);
        total += part.size();
        if (total > maxLength) {
            break;
        }
        head += part;
    }
    return head + tail;
}

} // namespace namenswerk
