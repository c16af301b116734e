// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/run_questions.h"
#include "settings/settings_file.h"
#include "tests/rename/printers.h"
#include "tests/rename/run_fixture.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// One parameter row: the files and template that lead to the warning, then the heading, text,
// button set and second caption the requester must be shown. The label only names the row in test
// output.
struct WarningCase {
    const char *label;
    QStringList files;
    QString templateText;
    QString heading;
    QString text;
    int buttons;
    QString secondCaption;
};

// Lets gtest print a failing row by its label instead of dumping the struct's bytes.
void PrintTo(const WarningCase &c, std::ostream *os)
{
    *os << c.label;
}

class ExtensionWarning : public testing::TestWithParam<WarningCase> {};

// Each row is run the same way: the files are written, their new names are computed, Cancel is
// queued and the run starts. Exactly one question must come, with the row's texts, and the run
// must end as Declined with every file still under its old name and no Brindlewick.ini in the
// settings folder.
TEST_P(ExtensionWarning, AsksWithItsTextsAndRenamesNothingOnCancel)
{
    const WarningCase &c = GetParam();
    test::RunFixture fixture;
    fixture.addFiles(c.files);
    fixture.compute(c.templateText);
    // The answer is queued before run(), because the scripted requester throws when it is asked
    // with nothing queued.
    fixture.requester.add(AnswerCancel);

    const RunResult result = fixture.run();

    ASSERT_EQ(fixture.requester.asked.size(), 1u);
    const Request &asked = fixture.requester.asked.front();
    EXPECT_EQ(asked.title, u"Warnung"_s);
    EXPECT_EQ(asked.heading, c.heading);
    EXPECT_EQ(asked.text, c.text);
    EXPECT_EQ(asked.icon, RequestIcon::Question);
    EXPECT_EQ(asked.buttons, c.buttons);
    EXPECT_EQ(asked.firstCaption, u"&Umbenennen"_s);
    EXPECT_EQ(asked.secondCaption, c.secondCaption);
    EXPECT_EQ(result.end, RunEnd::Declined);
    // Every row lists its files in sorted order, so the list can be compared directly with the
    // sorted result of filesOnDisk.
    EXPECT_EQ(fixture.filesOnDisk(), c.files);
    EXPECT_FALSE(fixture.settingsFolder.exists(u"Brindlewick.ini"_s));
}

// The shared tail of the three-button text; only the opening ("Sollen die Dateien" or "Soll die
// Datei") differs with the number of files.
const QString LossText = u" oder stattdessen der aktiven Konfiguration die Standard-\r"
                         u"erweiterung hinzugefügt werden?"_s;

// The template "<n>" drops the extension of every file, which gives the three-button question with
// "&Einstellung ändern". The template "x_<n>.<e>" keeps extensions, but the file "b" has none,
// which gives the two-button question with no second caption. The name generator turns the rows
// into the test names 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionWarning,
    testing::Values(WarningCase{"every extension lost, several files",
                                {u"a.txt"_s, u"b.txt"_s},
                                u"<n>"_s,
                                u"Ihre Einstellungen führen zum Verlust der Dateierweiterungen."_s,
                                u"Sollen die Dateien dennoch umbenannt werden"_s + LossText,
                                YesNoCancel,
                                u"&Einstellung ändern"_s},
                    WarningCase{"every extension lost, one file",
                                {u"a.txt"_s},
                                u"<n>"_s,
                                u"Ihre Einstellungen führen zum Verlust der Dateierweiterungen."_s,
                                u"Soll die Datei dennoch umbenannt werden"_s + LossText,
                                YesNoCancel,
                                u"&Einstellung ändern"_s},
                    WarningCase{"some extensions empty although the template takes them",
                                {u"a.txt"_s, u"b"_s},
                                u"x_<n>.<e>"_s,
                                u"Die Erweiterungen einiger Dateien werden leer bleiben."_s,
                                u"Sollen die Dateien dennoch umbenannt werden?"_s,
                                YesCancel,
                                {}},
                    WarningCase{"the one extension empty",
                                {u"b"_s},
                                u"x_<n>.<e>"_s,
                                u"Die Erweiterungen der Dateien werden leer bleiben."_s,
                                u"Soll die Datei dennoch umbenannt werden?"_s,
                                YesCancel,
                                {}}),
    [](const testing::TestParamInfo<WarningCase> &param) { return std::to_string(param.index); });

// With "x_<n>.<e>", a.txt becomes x_a.txt and keeps its extension, so the run renames one file
// without a question.
TEST(ExtensionWarning, NoneWhenEveryNewNameKeepsItsExtension)
{
    test::RunFixture fixture;
    fixture.addFiles({u"a.txt"_s});
    fixture.compute(u"x_<n>.<e>"_s);
    EXPECT_EQ(fixture.run().renamed, 1); // the scripted requester would throw if asked
    EXPECT_TRUE(fixture.requester.asked.empty());
}

TEST(ExtensionWarning, RenameAnswerGoesOn)
{
    test::RunFixture fixture;
    fixture.addFiles({u"a.txt"_s});
    // With "<n>_x", a.txt becomes a_x and loses its extension, so the warning is asked.
    // AnswerRename lets the run go on and rename the file anyway.
    fixture.compute(u"<n>_x"_s);
    fixture.requester.add(AnswerRename);
    EXPECT_EQ(fixture.run().renamed, 1);
    EXPECT_EQ(fixture.filesOnDisk(), QStringList{u"a_x"_s});
}

// AnswerChangeSetting renames nothing. The run rewrites the template with templateWithExtension,
// stores the result in the settings and in memory slot 0, moves the memory slot on to 1, and marks
// the list for a Names refresh.
TEST(ExtensionWarning, ChangingTheSettingGivesTheTemplateItsExtensionAndRenamesNothing)
{
    test::RunFixture fixture;
    fixture.addFiles({u"a.txt"_s, u"b.txt"_s});
    fixture.compute(u"<n>"_s);
    fixture.requester.add(AnswerChangeSetting);

    const RunResult result = fixture.run();

    EXPECT_EQ(result.end, RunEnd::TemplateChanged);
    EXPECT_EQ(result.changedTemplate, u"<n>.<e>"_s);
    EXPECT_EQ(fixture.settings.regReplace, u"<n>.<e>"_s);
    EXPECT_EQ(fixture.memory.remembered(0).regReplace, u"<n>.<e>"_s);
    EXPECT_EQ(fixture.memory.slot(), 1);
    EXPECT_EQ(fixture.filesOnDisk(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
    // The refresh below is only meaningful if the run asked for it. It shows that the changed
    // template now maps a.txt back to a.txt.
    ASSERT_EQ(fixture.list.refreshLevel, RefreshLevel::Names);
    fixture.engine.refresh(fixture.list, fixture.settings);
    EXPECT_EQ(fixture.list.at(0).newName, u"a.txt"_s);
}

// A trailing dot is taken up rather than doubled: "<n>." gives "<n>.<e>", not "<n>..<e>", and "*."
// gives "*.*".
TEST(ExtensionWarning, ChangedTemplates)
{
    EXPECT_EQ(templateWithExtension(u"<n>"_s), u"<n>.<e>"_s);
    EXPECT_EQ(templateWithExtension(u"<n>."_s), u"<n>.<e>"_s);
    EXPECT_EQ(templateWithExtension(u"*"_s), u"*.*"_s);
    EXPECT_EQ(templateWithExtension(u"*."_s), u"*.*"_s);
}

} // namespace
} // namespace namenswerk
