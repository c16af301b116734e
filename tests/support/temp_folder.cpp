// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace namenswerk::test {

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/namenswerk-test-XXXXXX"))
{
    // QTemporaryDir replaces the XXXXXX with random characters. A failure is only an EXPECT, so
    // the test goes on with an unusable folder.
    EXPECT_TRUE(dir_.isValid()) << "cannot create a temporary folder";
}

QString TempFolder::path() const
{
    return dir_.path() + u'/';
}

QString TempFolder::file(const QString &name) const
{
    return path() + name;
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString full = file(name);
    // Creates the folders a name brings along, such as "Urlaub" for "Urlaub/d.txt".
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile out(full);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << "cannot write " << full.toStdString();
    out.write(bytes);
    return full;
}

QByteArray TempFolder::read(const QString &name) const
{
    QFile in(file(name));
    // A missing or unreadable file reads as empty, the same as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool TempFolder::exists(const QString &name) const
{
    return QFileInfo::exists(file(name));
}

} // namespace namenswerk::test
