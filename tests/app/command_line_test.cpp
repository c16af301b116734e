// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace namenswerk {
namespace {

// Each row carries a `what` text that every expectation streams out, so a failure names the row;
// the other four fields are the arguments given and the list argument, existing paths and missing
// paths that splitCommandLine is expected to return for them.
struct CommandLineCase {
    const char *what;
    QStringList arguments;
    QString listArgument;
    QStringList paths;
    QStringList missingPaths;
};

TEST(CommandLine, SortsArgumentsIntoListArgumentPathsAndMissingOnes)
{
    // "a.jpg", "Fotos", "2024", "link/../b.jpg" and "/abs/c.jpg" exist; nothing else does.
    const auto exists = [](const QString &path) {
        // The lambda matches only the arguments as typed, plus one absolute path, so "a.jpg" can
        // only be found if splitCommandLine asks about it before joining it to the working folder.
        return path == u"a.jpg"_s || path == u"Fotos"_s || path == u"2024"_s ||
               path == u"link/../b.jpg"_s || path == u"/abs/c.jpg"_s;
    };
    // By these rows, only the first argument can become the list argument: a name ending in ".lst"
    // or a decimal or "$"-prefixed number that does not exist as a path. An existing "2024" is a
    // path, a missing "b.jpg" is a missing path, and the "7" after "x.lst" is also a missing path.
    const CommandLineCase cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"a list file", {u"x.lst"_s}, u"x.lst"_s, {}, {}},
        {"a number", {u"500"_s}, u"500"_s, {}, {}},
        {"a hexadecimal number", {u"$1F"_s}, u"$1F"_s, {}, {}},
        {"files and a folder",
         {u"a.jpg"_s, u"Fotos"_s},
         {},
         {u"/home/u/a.jpg"_s, u"/home/u/Fotos"_s},
         {}},
        {"a file named like a number", {u"2024"_s}, {}, {u"/home/u/2024"_s}, {}},
        {"a missing first path", {u"b.jpg"_s, u"a.jpg"_s}, {}, {u"/home/u/a.jpg"_s}, {u"b.jpg"_s}},
        {"a list file, then paths",
         {u"x.lst"_s, u"a.jpg"_s, u"7"_s},
         u"x.lst"_s,
         {u"/home/u/a.jpg"_s},
         {u"7"_s}},
        {"links are not resolved, absolute paths stay",
         {u"link/../b.jpg"_s, u"/abs/c.jpg"_s},
         {},
         {u"/home/u/link/../b.jpg"_s, u"/abs/c.jpg"_s},
         {}},
    };
    for (const CommandLineCase &c : cases) {
        // "/home/u" is the working folder: relative paths are expected joined to it with "link/.."
        // left as typed, and "/abs/c.jpg" is expected unchanged.
        const CommandLine line = splitCommandLine(c.arguments, exists, u"/home/u"_s);
        EXPECT_EQ(line.listArgument, c.listArgument) << c.what;
        EXPECT_EQ(line.paths, c.paths) << c.what;
        EXPECT_EQ(line.missingPaths, c.missingPaths) << c.what;
    }
}

} // namespace
} // namespace namenswerk
