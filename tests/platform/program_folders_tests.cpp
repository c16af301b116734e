// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"
#include "platform/program_folders.h"
#include "tests/platform/scoped_environment.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namenswerk::test::ScopedEnvironment;
using namenswerk::test::TempFolder;

namespace namenswerk::platform {
namespace {

// programFolder() must end in a slash, and the test program, platform_tests, must lie in it. The
// folder is printed on failure so a wrong path shows.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    const QString folder = programFolder();
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo::exists(folder + u"platform_tests"_s)) << folder.toStdString();
}

TEST(SettingsFolderBeside, KeepsTheSettingsBesideAPortableProgram)
{
    const TempFolder program;
    program.write(u"portable"_s);
    // The program path is passed without its trailing slash. The expected answer, program.path(),
    // still ends in one, so settingsFolderBeside adds it back when the portable marker is found.
    const QString withoutSlash = program.path().chopped(1);
    EXPECT_EQ(settingsFolderBeside(withoutSlash), program.path());
}

// As an installed program run by root: the folder is writable, yet no place for settings.
TEST(SettingsFolderBeside, MovesToTheUserConfigurationWhenTheProgramIsNotPortable)
{
    // No portable marker is written here. So even a program folder the test can write to sends the
    // settings to namenswerk/ under XDG_CONFIG_HOME, which the ScopedEnvironment sets and later
    // restores.
    const TempFolder program;
    const TempFolder config;
    const ScopedEnvironment home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    EXPECT_EQ(settingsFolderBeside(program.path()), config.file(u"namenswerk/"_s));
}

TEST(SettingsFolderBeside, MovesToTheUserConfigurationWhenTheProgramFolderIsClosed)
{
    const TempFolder config;
    const ScopedEnvironment home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));

    // The program folder named here does not exist, yet the answer is still the configuration
    // folder. isFolder then shows that settingsFolderBeside also creates it.
    const QString folder = settingsFolderBeside(config.file(u"no/such/program/"_s));

    EXPECT_EQ(folder, config.file(u"namenswerk/"_s));
    EXPECT_TRUE(isFolder(folder));
}

class SettingsFolder : public testing::Test {
protected:
    // The override is cleared after each test, so one that sets it cannot change what the next
    // test sees.
    void TearDown() override { setSettingsFolderOverride(QString()); }

    TempFolder temp;
};

TEST_F(SettingsFolder, FollowsTheEnvironmentAndCreatesTheFolder)
{
    // The variable names a folder that is not yet made. settingsFolder answers it with a trailing
    // slash and creates it.
    const ScopedEnvironment named("NAMENSWERK_SETTINGS_DIR",
                                  QFile::encodeName(temp.file(u"from-environment"_s)));

    EXPECT_EQ(settingsFolder(), temp.file(u"from-environment/"_s));
    EXPECT_TRUE(isFolder(temp.file(u"from-environment"_s)));
}

TEST_F(SettingsFolder, PrefersTheOverrideToTheEnvironment)
{
    const ScopedEnvironment named("NAMENSWERK_SETTINGS_DIR",
                                  QFile::encodeName(temp.file(u"from-environment"_s)));
    setSettingsFolderOverride(temp.file(u"override"_s));

    EXPECT_EQ(settingsFolder(), temp.file(u"override/"_s));
    // Clearing the override with an empty string makes the next call fall back to the environment,
    // so the choice is made anew on each call.
    setSettingsFolderOverride(QString());
    EXPECT_EQ(settingsFolder(), temp.file(u"from-environment/"_s));
}

TEST_F(SettingsFolder, FollowsTheProgramFolderRuleWhenNothingIsSet)
{
    // An empty NAMENSWERK_SETTINGS_DIR counts as not set, so the lookup falls through to
    // XDG_CONFIG_HOME.
    const ScopedEnvironment named("NAMENSWERK_SETTINGS_DIR", QByteArray());
    const ScopedEnvironment home("XDG_CONFIG_HOME", QFile::encodeName(temp.path()));
    // The test program is built without the marker.
    EXPECT_EQ(settingsFolder(), temp.file(u"namenswerk/"_s));
}

} // namespace
} // namespace namenswerk::platform
