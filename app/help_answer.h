// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace namenswerk {

// The text `namenswerk --help` or `namenswerk --version` prints, when that is
// the only argument; nothing otherwise. Answered before any window system is
// touched, so both work without a display.
std::optional<QString> helpAnswer(const QStringList &arguments);

} // namespace namenswerk
