// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/file_list.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace namenswerk::bench {

// A folder of count copies of one photo, IMG_0.jpg on, in a list as the
// window lists them.
struct PhotoFolder {
    QTemporaryDir dir;
    FileList list;

    PhotoFolder(const QByteArray &bytes, int count)
    {
        list.currentFolder = dir.path() + u'/';
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("IMG_%1.jpg").arg(i);
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            file.close();
            list.addPathLine(name, true);
        }
    }
};

} // namespace namenswerk::bench
