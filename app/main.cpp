// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_answer.h"
#include "app/program.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QStringList arguments;
    // Decoded by hand, since help must be answered before a QApplication, and with it
    // QApplication::arguments(), exists.
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const auto answer = namenswerk::helpAnswer(arguments)) {
        QTextStream(stdout) << *answer;
        return 0;
    }
    QApplication app(argc, argv);
    // The result of runProgram is dropped; it returns 0 anyway.
    namenswerk::runProgram(namenswerk::startupOptions(QApplication::arguments()));
    return 0;
}
