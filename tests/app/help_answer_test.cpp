// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_answer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace namenswerk {
namespace {

TEST(HelpAnswer, AnswersOnlyAHelpOrVersionRequestStandingAlone)
{
    const auto answer = [](const QStringList &arguments) {
        return helpAnswer(QStringList{u"namenswerk"_s} + arguments);
    };
    EXPECT_TRUE(answer({u"--help"_s}).value_or(QString()).startsWith(u"Usage: namenswerk "_s));
    EXPECT_TRUE(QRegularExpression(u"^namenswerk \\d+\\.\\d+\\.\\d+\\n$"_s)
                    .match(answer({u"--version"_s}).value_or(QString()))
                    .hasMatch());
    // Anything else is the program's ordinary command line: a list file,
    // a number or paths, one of which may be called like an option.
    for (const QStringList &ordinary :
         {QStringList{}, QStringList{u"--help"_s, u"a.jpg"_s},
          QStringList{u"a.jpg"_s, u"--version"_s}, QStringList{u"-h"_s}, QStringList{u"x.lst"_s}}) {
        EXPECT_FALSE(answer(ordinary).has_value()) << ordinary.join(u' ').toStdString();
    }
}

} // namespace
} // namespace namenswerk
