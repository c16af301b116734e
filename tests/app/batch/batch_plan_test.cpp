// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/batch/batch_run.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/photo_bytes.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace namenswerk::test {
namespace {

using namespace Qt::StringLiterals;

// A folder with three photos, a note and an empty settings folder.
class BatchPlan : public testing::Test {
protected:
    // Every file holds just x; most runs only plan, so contents matter only where a test writes
    // its own file.
    void SetUp() override
    {
        for (const QString &name : {u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s, u"notes.txt"_s}) {
            files.write(name, "x");
        }
        files.write(u"cfg/.keep"_s);
    }

    BatchResult plan(QStringList extra)
    {
        QStringList arguments{u"--settings"_s, files.file(u"cfg"_s)};
        arguments += extra;
        return runBatch(files.path(), arguments);
    }

    TempFolder files;
};

TEST_F(BatchPlan, PrintsEveryEntryWithStatus)
{
    // IMG_0009.JPG does not exist; it still gets a row, with status 8, and counts toward the four
    // entries named in the summary line.
    const BatchResult result =
        plan({u"--name"_s, u"IMG_<\\d+>"_s, u"--template"_s, u"Foto_<n2>.<e>"_s, u"IMG_0001.JPG"_s,
              u"IMG_0002.JPG"_s, u"notes.txt"_s, u"IMG_0009.JPG"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The output begins with a tab-separated header; each row holds the entry number, the full
    // path (files.path() is followed directly by the name), the new name, the status and its text.
    EXPECT_TRUE(result.out.startsWith(u"entry\tpath\tnew\tstatus\ttext\n1\t"_s + files.path() +
                                      u"IMG_0001.JPG\tFoto_0001.JPG\t9\tOk\n"_s));
    EXPECT_EQ(newNamesAndStatuses(result.out),
              (QStringList{u"Foto_0001.JPG 9"_s, u"Foto_0002.JPG 9"_s, u"notes.txt 1"_s,
                           u"Foto_0009.JPG 8"_s}));
    EXPECT_TRUE(result.err.contains(u"4 Dateien im Verzeichnis"_s)) << result.err.toStdString();
}

TEST_F(BatchPlan, EachOptionChangesOneRule)
{
    struct Case {
        QStringList options;
        QString expected; // new name and status of "IMG_0001.JPG"
    };
    // Each case changes one option from the defaults and gives the new name and status of
    // IMG_0001.JPG; for example --find 0>o replaces every 0 while --first replaces only the first,
    // and --no-names-only lets a rule reach the extension.
    const std::vector<Case> cases{
        {{u"--template"_s, u"<n>-<c>.<e>"_s}, u"IMG_0001-001.JPG 9"_s},
        {{u"--template"_s, u"<c>"_s, u"--counter-start"_s, u"7"_s}, u"007 9"_s},
        {{u"--ext"_s, u"txt"_s}, u"IMG_0001.JPG 1"_s},
        {{u"--name"_s, u"img_<*>"_s, u"--pattern-case"_s}, u"IMG_0001.JPG 1"_s},
        {{u"--name"_s, u"img_<*>"_s, u"--no-pattern-case"_s}, u"IMG_0001.JPG 9"_s},
        {{u"--find"_s, u"0>o"_s}, u"IMG_ooo1.JPG 9"_s},
        {{u"--find"_s, u"0>o"_s, u"--first"_s}, u"IMG_o001.JPG 9"_s},
        {{u"--find"_s, u"G>g"_s, u"--no-names-only"_s, u"--find-case"_s}, u"IMg_0001.JPg 9"_s},
        {{u"--replace"_s, u"IMG>Bild"_s}, u"Bild_0001.JPG 9"_s},
        {{u"--name-case"_s, u"3"_s, u"--upper"_s}, u"Img_0001.JPG 9"_s},
        {{u"--name-case"_s, u"3"_s, u"--no-upper"_s}, u"IMG_0001.JPG 9"_s},
        {{u"--ext-case"_s, u"1"_s}, u"IMG_0001.jpg 9"_s},
        {{u"--template"_s, u"<n>?"_s}, u"- 4"_s},
    };
    // Each case is its own run with only IMG_0001.JPG.
    for (const Case &c : cases) {
        const BatchResult result = plan(c.options + QStringList{u"IMG_0001.JPG"_s});
        ASSERT_EQ(result.exitCode, 0) << c.options.join(u' ').toStdString();
        EXPECT_EQ(newNamesAndStatuses(result.out), QStringList{c.expected})
            << c.options.join(u' ').toStdString();
    }
}

TEST_F(BatchPlan, ReadsPictureSizesForTemplatesThatShowThem)
{
    // A GIF header followed by 32 zero bytes; the explicit length of 10 keeps the NUL byte inside
    // the header.
    files.write(u"bild.gif"_s, QByteArray("GIF89a\x40\x01\xf0\x00", 10) + QByteArray(32, '\0'));
    const BatchResult result = plan({u"--template"_s, u"<px>x<py>.<e>"_s, u"bild.gif"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(newNamesAndStatuses(result.out), QStringList{u"320x240.gif 9"_s});
}

TEST_F(BatchPlan, ReadsAudioTagsLikeTheWindow)
{
    // The MP3 carries ID3v2 tags and the FLAC Vorbis comments, so one template has to read both
    // kinds.
    files.write(
        u"01.mp3"_s,
        mp3WithId3v2({{u"artist"_s, u"ABBA"_s}, {u"title"_s, u"Waterloo"_s}, {u"track"_s, u"3"_s}},
                     4));
    files.write(u"02.flac"_s,
                flacWithVorbisComment(
                    {{u"artist"_s, u"AC/DC"_s}, {u"title"_s, u"T.N.T."_s}, {u"track"_s, u"1"_s}}));
    // The artist falls back to Unbekannt when missing, and the track 3 appears as 03, as the
    // expected rows show.
    const QStringList rules{u"--template"_s, u"<m:artist=:Unbekannt><m:artist> - <m2:track> - "
                                             u"<m:title>.<e>"_s};
    const BatchResult result = plan(rules + QStringList{u"01.mp3"_s, u"02.flac"_s, u"notes.txt"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The FLAC's name contains the slash of its artist AC/DC and gets status 10, shown elsewhere
    // as Ungültiger Name; the note lacks the tags and gets status 16.
    EXPECT_EQ(newNamesAndStatuses(result.out),
              (QStringList{u"ABBA - 03 - Waterloo.mp3 9"_s, u"AC/DC - 01 - T.N.T.flac 10"_s,
                           u"Unbekannt -  -.txt 16"_s}));
    // The note has no track and no title, and only the artist is tested for.
    EXPECT_TRUE(result.out.endsWith(u"\tUnbekannt -  -.txt\t16\tAngabe fehlt\n"_s))
        << result.out.toStdString();
    // Applied, the tag's "/" moves nothing into a folder "AC".
    const BatchResult applied =
        plan(QStringList{u"--apply"_s} + rules + QStringList{u"01.mp3"_s, u"02.flac"_s});
    // The apply run exits with 0 even though the FLAC is not renamed; only the MP3 gets its new
    // name.
    ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(files.exists(u"ABBA - 03 - Waterloo.mp3"_s));
    EXPECT_TRUE(files.exists(u"02.flac"_s));
    EXPECT_FALSE(files.exists(u"AC"_s));
}

TEST_F(BatchPlan, ReadsCameraFieldsAndXmpDatesLikeTheWindow)
{
    // The XMP packet gives a 2019 creation date while the camera TIFF carries a 2023 date entry,
    // so the expected name shows which one is read.
    const QByteArray edited =
        xmpPacket(xmpDescription("xmp:CreateDate=\"2019-06-01T10:00:00+02:00\""));
    files.write(u"IMG_0007.JPG"_s,
                jpeg(cameraTiff(true, {"Canon",
                                       "Canon EOS 250D",
                                       "EF50mm f/1.8 STM",
                                       200,
                                       {18, 10},
                                       {1, 125},
                                       {50, 1},
                                       {asciiEntry(0x0132, "2023:01:01 12:00:00")}}),
                     edited));
    // The replace rule turns each slash into a dash, which changes both the lens name f/1.8 and
    // the exposure 1/125 in the expected name.
    const QStringList rules{u"--template"_s,
                            u"<a%yyyy-%mm-%dd> <x:model> <x:lens> <x:exposure> f<x:fnumber> "
                            u"<x:focal> ISO<x:iso><x:make=:ohne>.<e>"_s,
                            u"--replace"_s, u"//>-"_s};
    const BatchResult result = plan(rules + QStringList{u"IMG_0007.JPG"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The date is the one of XMP, not the last save of IFD0.
    EXPECT_EQ(newNamesAndStatuses(result.out),
              QStringList{u"2019-06-01 Canon EOS 250D EF50mm f-1.8 STM 1-125 f1.8 50mm "
                          u"ISO200.JPG 9"_s});
}

TEST_F(BatchPlan, CaptureDatesFallBackToTheModificationDate)
{
    // notes.txt holds no capture date: its modification date stands in, as
    // in the window, rather than a date the plan never read.
    const BatchResult result = plan({u"--template"_s, u"<a%yyyy>.<e>"_s, u"notes.txt"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // notes.txt was written in this test, so its modification year is the current year.
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(newNamesAndStatuses(result.out), QStringList{year + u".txt 9"_s});
    EXPECT_TRUE(result.out.endsWith(u".txt\t9\tOk (Änderungsdatum)\n"_s))
        << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(u", 1 davon mit Änderungsdatum statt Aufnahmedatum."_s))
        << result.err.toStdString();

    const BatchResult json =
        plan({u"--json"_s, u"--template"_s, u"<a%yyyy>.<e>"_s, u"notes.txt"_s});
    // The JSON row carries the same status number and text as the tab-separated row.
    const QJsonObject row = QJsonDocument::fromJson(json.out.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(row.value(u"status"_s).toInt(), 9);
    EXPECT_EQ(row.value(u"text"_s).toString(), u"Ok (Änderungsdatum)"_s);
}

TEST_F(BatchPlan, TakesAStoredProfileByName)
{
    // The settings file uses CR LF line ends and quoted templates; the profile's template wins
    // over the global one, and the lookup matches fOTOS to Fotos regardless of case.
    files.write(u"cfg/Brindlewick.ini"_s,
                "\xEF\xBB\xBF\r\n[Global]\r\nRegReplace=\"<n>.<e>\"\r\n\r\n"
                "[Profile A]\r\nActive=1\r\nName=Fotos\r\nRegReplace=\"Foto-<c>.<e>\"\r\n");
    const BatchResult result = plan({u"--profile"_s, u"fOTOS"_s, u"IMG_0001.JPG"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(newNamesAndStatuses(result.out), QStringList{u"Foto-001.JPG 9"_s});

    // An unknown profile is a usage error: exit code 2 and a message naming it.
    const BatchResult unknown = plan({u"--profile"_s, u"Musik"_s, u"IMG_0001.JPG"_s});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(u"Musik"_s));
}

TEST_F(BatchPlan, PrintsJson)
{
    // Both photos map to x.JPG, so the first row reports status 7, Doppelter Name.
    const BatchResult result =
        plan({u"--json"_s, u"--template"_s, u"x.<e>"_s, u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    ASSERT_EQ(result.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject first = rows.at(0).toObject();
    EXPECT_EQ(first.value(u"entry"_s).toInt(), 1);
    EXPECT_EQ(first.value(u"path"_s).toString(), files.file(u"IMG_0001.JPG"_s));
    EXPECT_EQ(first.value(u"new"_s).toString(), u"x.JPG"_s);
    EXPECT_EQ(first.value(u"status"_s).toInt(), 7);
    EXPECT_EQ(first.value(u"text"_s).toString(), u"Doppelter Name"_s);
}

TEST_F(BatchPlan, ReadsListFilesWithTheirLimit)
{
    files.write(u"auswahl.lst"_s, "IMG_0001.JPG\nIMG_0002.JPG\nnotes.txt\n");
    // Without --limit all three lines are read and no cut is reported.
    const BatchResult all = plan({u"--list"_s, files.file(u"auswahl.lst"_s)});
    EXPECT_EQ(newNamesAndStatuses(all.out).size(), 3);
    EXPECT_FALSE(all.err.contains(u"--limit"_s)) << all.err.toStdString();
    // A limit below the line count reads only that many entries and says how many of all it read;
    // a limit equal to the count cuts nothing and says nothing.
    const BatchResult limited =
        plan({u"--list"_s, files.file(u"auswahl.lst"_s), u"--limit"_s, u"2"_s});
    EXPECT_EQ(newNamesAndStatuses(limited.out).size(), 2);
    EXPECT_TRUE(limited.err.contains(u"read 2 of the 3 entries"_s)) << limited.err.toStdString();
    const BatchResult exact =
        plan({u"--list"_s, files.file(u"auswahl.lst"_s), u"--limit"_s, u"3"_s});
    EXPECT_FALSE(exact.err.contains(u"--limit"_s)) << "nothing was cut";
}

TEST_F(BatchPlan, ReadsEveryEntryOfALongListWithoutALimit)
{
    QByteArray lines;
    // Ten thousand and one copies of the same name; every one must get its own row when no --limit
    // is given.
    for (int line = 0; line < 10'001; ++line) {
        lines += "IMG_0001.JPG\n";
    }
    files.write(u"lang.lst"_s, lines);
    const BatchResult all = plan({u"--list"_s, files.file(u"lang.lst"_s)});
    EXPECT_EQ(newNamesAndStatuses(all.out).size(), 10'001);
}

TEST_F(BatchPlan, NamesWithControlCharactersStayOnOneLine)
{
    // The name holds a tab, a newline, an escape character and U+2028, each of which could split
    // or alter a printed line.
    const QString name = u"a\tb\nc\x1b[2J\u2028.txt"_s;
    files.write(name, "x");
    const BatchResult result = plan({name});
    ASSERT_EQ(result.exitCode, 0);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // One header line and one row: nothing in the name broke the row.
    ASSERT_EQ(lines.size(), 2);
    const QString shown = u"a\\tb\\nc\\x1b[2J\\u2028.txt"_s;
    // Both the path and the new name appear escaped, and the name gets status 10, Ungültiger Name.
    EXPECT_TRUE(lines.at(1).endsWith(shown % u'\t' % shown % u"\t10\tUngültiger Name"_s))
        << lines.at(1).toStdString();
}

// The summary on stderr names the folder; a folder name with escape
// sequences reaches the terminal escaped as in the plan, never raw.
TEST_F(BatchPlan, TheSummaryLineIsEscapedLikeThePlan)
{
    // The folder name carries escape and bell characters; it becomes the working folder, so it
    // appears in the summary line.
    const QString folder = u"e\x1b[2J\x1b]0;title\x07vil"_s;
    files.write(folder + u"/IMG_0001.JPG"_s, "x");
    const BatchResult result =
        runBatch(files.file(folder), {u"--settings"_s, files.file(u"cfg"_s), u"IMG_0001.JPG"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(u'\x1b')) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains(u'\x07'));
    EXPECT_TRUE(result.err.contains(u"e\\x1b[2J\\x1b]0;title\\x07vil"_s))
        << result.err.toStdString();
    // Exactly one newline on stderr: the summary line alone, with no raw control character
    // splitting it.
    EXPECT_EQ(result.err.count(u'\n'), 1);
}

// The counter's step and its restart per folder, from the command line and
// from the stored rules.
TEST_F(BatchPlan, CounterStepsAndStartsAgainInEachFolder)
{
    files.write(u"Tag2/a.JPG"_s, "x");
    const QStringList paths{u"IMG_0001.JPG"_s, u"Tag2/a.JPG"_s, u"IMG_0002.JPG"_s};
    const QStringList counted{u"--template"_s, u"<c2>.<e>"_s, u"--counter-start"_s, u"5"_s};
    // Each pair is extra options and the expected rows; a step of -2 counts 5, 3, 1, and
    // per-folder counting restarts at 5 for Tag2/a.JPG while IMG_0002.JPG continues its own
    // folder's count.
    const std::vector<std::pair<QStringList, QStringList>> cases{
        {{}, {u"05.JPG 9"_s, u"06.JPG 9"_s, u"07.JPG 9"_s}},
        {{u"--counter-step"_s, u"-2"_s}, {u"05.JPG 9"_s, u"03.JPG 9"_s, u"01.JPG 9"_s}},
        {{u"--counter-per-folder"_s}, {u"05.JPG 9"_s, u"05.JPG 9"_s, u"06.JPG 9"_s}},
        {{u"--counter-per-folder"_s, u"--counter-step"_s, u"10"_s},
         {u"05.JPG 9"_s, u"05.JPG 9"_s, u"15.JPG 9"_s}},
    };
    for (const auto &[options, expected] : cases) {
        const BatchResult result = plan(counted + options + paths);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(newNamesAndStatuses(result.out), expected) << options.join(u' ').toStdString();
    }

    // Stored rules alone give step 3 per folder: 05, 05, 08; --no-counter-per-folder on the
    // command line overrides the stored flag, giving 05, 08, 11.
    files.write(u"cfg/Brindlewick.ini"_s, "[Global]\nCounterStep=3\nCounterPerFolder=1\n");
    EXPECT_EQ(newNamesAndStatuses(plan(counted + paths).out),
              (QStringList{u"05.JPG 9"_s, u"05.JPG 9"_s, u"08.JPG 9"_s}));
    EXPECT_EQ(
        newNamesAndStatuses(plan(counted + QStringList{u"--no-counter-per-folder"_s} + paths).out),
        (QStringList{u"05.JPG 9"_s, u"08.JPG 9"_s, u"11.JPG 9"_s}));
}

TEST_F(BatchPlan, BadUsageAndUnreadableInputExitWithTwo)
{
    // Each argument list is wrong in one way: no arguments, an unknown option, an unaccepted
    // name-case value, contradicting flags, a missing list, a folder given as list, a missing
    // settings folder, apply together with undo, or a zero step.
    const std::vector<QStringList> cases{
        {},
        {u"--no-such-option"_s, u"IMG_0001.JPG"_s},
        {u"--name-case"_s, u"6"_s, u"IMG_0001.JPG"_s},
        {u"--upper"_s, u"--no-upper"_s, u"IMG_0001.JPG"_s},
        {u"--list"_s, u"nowhere.lst"_s},
        {u"--list"_s, u"cfg"_s},
        {u"--settings"_s, u"/no/such/folder"_s, u"IMG_0001.JPG"_s},
        {u"--apply"_s, u"--undo"_s},
        {u"--counter-step"_s, u"0"_s, u"IMG_0001.JPG"_s},
        {u"--counter-per-folder"_s, u"--no-counter-per-folder"_s, u"IMG_0001.JPG"_s},
    };
    for (const QStringList &arguments : cases) {
        const BatchResult result = plan(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        // Every such error is prefixed with the program name and leaves standard output empty.
        EXPECT_TRUE(result.err.startsWith(u"namenswerk-batch: "_s)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // --help is not an error and exits with 0; --version prints the program name first.
    EXPECT_EQ(plan({u"--help"_s}).exitCode, 0);
    EXPECT_TRUE(plan({u"--version"_s}).out.startsWith(u"namenswerk-batch "_s));
}

} // namespace
} // namespace namenswerk::test
