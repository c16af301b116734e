// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace namenswerk {

// The command line after the program's name, sorted into what the start
// does with each argument.
struct CommandLine {
    // A list file ending in ".lst" or a number limiting the own list; empty when none.
    QString listArgument;
    // Files and folders that exist, made absolute; they become the list as if dropped.
    QStringList paths;
    // Arguments meant as paths that name nothing; the user hears of them.
    QStringList missingPaths;
};

// A first argument ending in ".lst" or one that names nothing and begins
// like a number keeps its old meaning; every other argument is a path. Paths
// that exist are made absolute against `workingFolder` without resolving
// links, so that a list remembered from this start names the same files
// from any other working folder.
CommandLine splitCommandLine(const QStringList &arguments,
                             const std::function<bool(const QString &)> &exists,
                             const QString &workingFolder);

} // namespace namenswerk
