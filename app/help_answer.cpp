// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_answer.h"

using namespace Qt::StringLiterals;

namespace namenswerk {

namespace {

QString usageText()
{
    return uR"(Usage: namenswerk [LIST-FILE | NUMBER] [PATH ...]

Opens the Namenswerk window, which renames many files at once by rules.

  LIST-FILE    a list file (name ending in .lst) whose paths fill the list
  NUMBER       read at most this many entries of the remembered list
               (0: as the option to remember the list says)
  PATH ...     files and folders for the list, as if dropped on the window
  --help       print this help and end
  --version    print the version and end

When the program already runs, a new start hands it the paths and raises its
window. The settings live in ~/.config/namenswerk/ unless the variable
NAMENSWERK_SETTINGS_DIR names another folder. See namenswerk(1).
)"_s;
}

} // namespace

std::optional<QString> helpAnswer(const QStringList &arguments)
{
    // Exactly the program's name and one argument: "namenswerk --help x" gets nothing and the
    // window starts.
    if (arguments.size() != 2) {
        return std::nullopt;
    }
    if (arguments.at(1) == u"--help"_s) {
        return usageText();
    }
    if (arguments.at(1) == u"--version"_s) {
        // The version macro joins the neighbouring literals at compile time, so it must expand to
        // a plain string literal.
        return u"namenswerk " PROJECT_VERSION_TEXT "\n"_s;
    }
    return std::nullopt;
}

} // namespace namenswerk
