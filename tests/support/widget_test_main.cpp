// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: a real QApplication on the offscreen
// platform, so the tests type into real widgets without a display.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
