// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profiles.h"
#include "settings/settings_file.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Every test reads and writes the settings under this name inside its temporary folder.
const QString FileName = u"Brindlewick.ini"_s;

// Builds file bytes the way the expected files look: the UTF-8 byte order mark, an empty line,
// then each line ended by CR LF; iniFile({"[Global]"}) gives the mark followed by
// "\r\n[Global]\r\n".
QByteArray iniFile(const QList<QByteArray> &lines)
{
    return "\xEF\xBB\xBF\r\n" + lines.join("\r\n") + "\r\n";
}

// Yields a blank line, a "[Profile X]" header and "Active=0" for each letter from the given one up
// to 'T', so 'A' makes all twenty groups and 'C' the eighteen after the two a test writes itself.
QList<QByteArray> inactiveProfiles(char from)
{
    QList<QByteArray> lines;
    for (char letter = from; letter <= 'T'; ++letter) {
        lines << ""
              << "[Profile " + QByteArray(1, letter) + "]"
              << "Active=0";
    }
    return lines;
}

// Reads settings from the given bytes through a real file, since readSettings takes a folder
// rather than bytes; the folder only lives for this call.
StoredSettings readFrom(const QByteArray &bytes)
{
    test::TempFolder folder;
    folder.write(FileName, bytes);
    return readSettings(folder.path());
}

TEST(SettingsFile, MissingFileGivesTheFirstStartDefaults)
{
    test::TempFolder folder;
    // No file means the plain default-constructed settings, and reading alone does not create the
    // file.
    const StoredSettings settings = readSettings(folder.path());
    EXPECT_EQ(settings, StoredSettings());
    EXPECT_TRUE(settings.records[0].txtName && settings.records[0].txtAll);
    EXPECT_TRUE(settings.theme);
    // Flickering is off here, while a file with a [global] group and no Flickering key reads it as
    // on, as the "; nothing set" case below shows.
    EXPECT_FALSE(settings.flickering);
    EXPECT_EQ(settings.colors, softColors());
    EXPECT_FALSE(settings.records[1].active);
    EXPECT_FALSE(folder.exists(FileName));
}

TEST(SettingsFile, FirstWriteCreatesTheWholeFile)
{
    test::TempFolder folder;
    // Writes the defaults read from an empty folder; Filebuffer=1 shows the write adds this run to
    // the start count of 0, and neither Flickering nor Theme appears among the [Global] keys.
    ASSERT_TRUE(writeSettings(folder.path(), readSettings(folder.path())));
    // clang-format off
    const QByteArray expected = iniFile(
        QList<QByteArray>{"[Global]", "Window=0 0 0 0", "Order=0", "Filter=-1", "Upper=0",
                          "Logging=0", "Filebuffer=1",
                          "Name=", "Active=1",
                          "RegFindname=\"\"", "RegFindext=\"\"", "RegReplace=\"\"", "RegCase=0",
                          "TxtFind=\"\"", "TxtReplace=\"\"", "TxtFirst=0", "TxtName=1",
                          "TxtCase=0", "TxtAll=1", "FilenameCase=0", "FileextCase=0",
                          "FileDate=0"} +
        inactiveProfiles('A') +
        QList<QByteArray>{"", "[Colors]", "Unknown=F0F0F0", "Filtered=FFF8F0", "OkIgnore=D8D8D8",
                          "OkEmpty=C0D0FF", "OkDuplicate=B0E0FF", "OkCritical=A0FFFF",
                          "OkNonexistent=EAEDA1", "Ok=88FFC0", "OkPath=8AFFD4", "OkRename=80FFD0",
                          "ErrorReg=C0C0FF", "ErrorCreate=D0C0FF", "ErrorOut=C0C0FF",
                          "ErrorRename=F0D0FF", "ErrorIdle=4040C0"});
    // clang-format on
    EXPECT_EQ(folder.read(FileName), expected);
}

// A file as the program writes it, with hand-written lines, an unused profile
// that keeps its old keys, a colour group the fixed palette ignores and the
// rename run's record.
const QByteArray Written =
    iniFile(QList<QByteArray>{"[Global]",
                              "Window=100 50 900 600",
                              "Order=42",
                              "Filter=1",
                              "Upper=1",
                              "Logging=1",
                              "Filebuffer=7",
                              "Flickering=0",
                              "Theme=0",
                              "; kept as written",
                              "Handmade=yes",
                              "Name=Fotos",
                              "Active=1",
                              "RegFindname=\"IMG_<1:#>\"",
                              "RegFindname-1=\"DSC_<1:#>\"",
                              "RegFindext=\"jpg\"",
                              "RegReplace=\"<n>\"",
                              "RegReplace-1=\"x\"",
                              "RegReplace-2=\"y\"",
                              "RegCase=1",
                              "TxtFind=\"a>b\"",
                              "TxtReplace=\"\"",
                              "TxtFirst=1",
                              "TxtName=0",
                              "TxtCase=1",
                              "TxtAll=0",
                              "FilenameCase=3",
                              "FileextCase=1",
                              "FileDate=1",
                              "",
                              "[Profile A]",
                              "Name=Fotos",
                              "Active=1",
                              "RegFindname=\"a\"",
                              "RegFindext=\"\"",
                              "RegReplace=\"\"",
                              "RegCase=0",
                              "TxtFind=\"\"",
                              "TxtReplace=\"\"",
                              "TxtFirst=0",
                              "TxtName=1",
                              "TxtCase=0",
                              "TxtAll=1",
                              "FilenameCase=0",
                              "FileextCase=0",
                              "FileDate=0",
                              "",
                              "[Profile B]",
                              "Active=0",
                              "Name=Gone",
                              "RegFindname=\"old\""} +
            inactiveProfiles('C') +
            QList<QByteArray>{"", "[Colors]", "Ok=123456", "", "[Recovery]", "Magic=1700000000",
                              "00000=\"/home/u/\"", "00001=\"a.jpg\" > \"b.jpg\""});

TEST(SettingsFile, ReadAndWriteKeepEverythingElseByteForByte)
{
    test::TempFolder folder;
    folder.write(FileName, Written);
    const StoredSettings settings = readSettings(folder.path());

    EXPECT_EQ(settings.window, (WindowPlacement{100, 50, 900, 600}));
    // Filter=1 reads as 131; the cases below show 0 and 5 giving 130 and 135, and 6 giving 0.
    EXPECT_EQ(settings.activeFilter, 131);
    EXPECT_EQ(settings.startCount, 7);
    EXPECT_FALSE(settings.flickering);
    EXPECT_FALSE(settings.theme);
    // Theme=0 selects the fixed palette, so the [Colors] group's Ok=123456 is not read, though the
    // write below keeps it.
    EXPECT_EQ(settings.colors, fixedColors());
    EXPECT_EQ(settings.records[0].regFindname, u"IMG_<1:#>"_s);
    // The plain key and its numbered -1 and -2 followers form one list in order, the plain key
    // first.
    EXPECT_EQ(settings.inputLists.regReplace, QStringList({u"<n>"_s, u"x"_s, u"y"_s}));
    EXPECT_EQ(settings.records[1].regFindname, u"a"_s);
    EXPECT_FALSE(settings.records[2].active);
    // Slot 1 is Profile A, whose Name equals the one in [Global]; Profile B, marked Active=0,
    // leaves slot 2 inactive.
    EXPECT_EQ(activeProfileSlot(settings.records), 1);

    // Writing twice in one run still counts the run once.
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    // Apart from the counter, the hand-written comment, the unknown Handmade key, Profile B's
    // stale keys, the colour group and the [Recovery] group all come back unchanged; the second
    // write must not raise 8 to 9.
    EXPECT_EQ(folder.read(FileName), QByteArray(Written).replace("Filebuffer=7", "Filebuffer=8"));
}

TEST(SettingsFile, ReadsGlobalOptionsAndRecordKeys)
{
    struct Case {
        QByteArray line;
        std::function<void(const StoredSettings &)> check;
    };
    const QSize screen(1920, 1080);
    // Each line stands alone under a lower-case "[global]" header, which is still read as the
    // Global group. Order values 43, 61 and -9 give Unsorted. Upper=3 is on but Upper=2 is off.
    // Filebuffer takes the leading number, and 0 when empty. FilenameCase=7 reads as 1, an empty
    // TxtName is off, and an unquoted value is taken as it stands.
    const std::vector<Case> cases{
        {"Window=10 20 700 500",
         [&](const StoredSettings &s) {
             EXPECT_EQ(s.window, (WindowPlacement{10, 20, 700, 500}));
             // A 700 by 500 window does not fit even a 1920 by 1080 screen, so fits checks more
             // than staying inside the size.
             EXPECT_FALSE(s.window.fits(screen));
         }},
        {"Window=10 20 720 400",
         [](const StoredSettings &s) {
             // A 720 by 400 window fits a size of exactly that and fails when either side is one
             // pixel less.
             EXPECT_TRUE(s.window.fits(QSize(720, 400)));
             EXPECT_FALSE(s.window.fits(QSize(719, 400)));
             EXPECT_FALSE(s.window.fits(QSize(720, 399)));
         }},
        {"Window=1 2 800",
         [&](const StoredSettings &s) {
             // A missing fourth number reads as a height of 0, and such a placement does not fit.
             EXPECT_EQ(s.window, (WindowPlacement{1, 2, 800, 0}));
             EXPECT_FALSE(s.window.fits(screen));
         }},
        {"Order=42",
         [](const StoredSettings &s) {
             EXPECT_EQ(s.sortColumn, ListColumn::Date);
             EXPECT_EQ(s.sortDirection, SortDirection::Descending);
         }},
        {"Order=51", [](const StoredSettings &s) { EXPECT_EQ(s.sortColumn, ListColumn::Status); }},
        {"Order=43",
         [](const StoredSettings &s) { EXPECT_EQ(s.sortDirection, SortDirection::Unsorted); }},
        {"Order=61",
         [](const StoredSettings &s) { EXPECT_EQ(s.sortDirection, SortDirection::Unsorted); }},
        {"Order=-9",
         [](const StoredSettings &s) { EXPECT_EQ(s.sortDirection, SortDirection::Unsorted); }},
        {"Filter=5", [](const StoredSettings &s) { EXPECT_EQ(s.activeFilter, 135); }},
        {"Filter=0", [](const StoredSettings &s) { EXPECT_EQ(s.activeFilter, 130); }},
        {"Filter=6", [](const StoredSettings &s) { EXPECT_EQ(s.activeFilter, 0); }},
        {"Upper=3", [](const StoredSettings &s) { EXPECT_TRUE(s.upper); }},
        {"Upper=2", [](const StoredSettings &s) { EXPECT_FALSE(s.upper); }},
        {"Logging=2", [](const StoredSettings &s) { EXPECT_TRUE(s.rememberList); }},
        {"Filebuffer=17x", [](const StoredSettings &s) { EXPECT_EQ(s.startCount, 17); }},
        {"Filebuffer=", [](const StoredSettings &s) { EXPECT_EQ(s.startCount, 0); }},
        {"FilenameCase=7",
         [](const StoredSettings &s) { EXPECT_EQ(s.records[0].filenameCase, 1); }},
        {"TxtName=", [](const StoredSettings &s) { EXPECT_FALSE(s.records[0].txtName); }},
        {"RegFindext=jpg",
         [](const StoredSettings &s) { EXPECT_EQ(s.records[0].regFindext, u"jpg"_s); }},
        {"; nothing set",
         [](const StoredSettings &s) {
             // With the group present but empty, flickering and theme are on, no filter is active,
             // record 0 keeps its on switches and no profile slot is active.
             EXPECT_TRUE(s.flickering);
             EXPECT_TRUE(s.theme);
             EXPECT_EQ(s.activeFilter, 0);
             EXPECT_TRUE(s.records[0].active && s.records[0].txtName && s.records[0].txtAll);
             EXPECT_EQ(activeProfileSlot(s.records), -1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // SCOPED_TRACE names the line in any failure, since every case shares the same loop.
        c.check(readFrom(iniFile({"[global]", c.line})));
    }
}

TEST(SettingsFile, ColorsComeFromTheFileOnlyWithTheCustomScheme)
{
    const QByteArray bytes =
        iniFile({"[Colors]", "Ok=ZZ", "Unknown=", "ErrorIdle=123456", "OkPath=abc"});
    // ZZ is no hex number and gives 0, an empty Unknown keeps the soft default, and a short hex
    // value such as abc is read as 0xABC.
    ColorTable expected = softColors();
    expected[9] = 0;
    expected[14] = 0x123456;
    expected[11] = 0xABC;
    EXPECT_EQ(readFrom(bytes).colors, expected);
    // A Theme=0 in [Global] swaps in the fixed palette and ignores the whole [Colors] group.
    EXPECT_EQ(readFrom(bytes + "\r\n[Global]\r\nTheme=0\r\n").colors, fixedColors());

    test::TempFolder folder;
    folder.write(FileName, bytes);
    // readColors reads only the palette, its second argument choosing between the file's custom
    // scheme and the fixed one.
    EXPECT_EQ(readColors(folder.path(), true), expected);
    EXPECT_EQ(readColors(folder.path(), false), fixedColors());
}

TEST(SettingsFile, UnusedProfileGroupsCloseUpAndKeepTheirKeys)
{
    test::TempFolder folder;
    folder.write(FileName, iniFile({"[Global]", "Name=Beta", "", "[Profile A]", "Active=1",
                                    "Name=Alpha", "", "[Profile B]", "Active=0", "Name=Gone", "",
                                    "[Profile C]", "Active=1", "Name=Beta", "TxtAll=0"}));
    // Profile B is inactive, so Profile C closes the gap and becomes slot 2; slot 3 is left
    // inactive.
    const StoredSettings settings = readSettings(folder.path());
    EXPECT_EQ(settings.records[1].name, u"Alpha"_s);
    EXPECT_EQ(settings.records[2].name, u"Beta"_s);
    EXPECT_FALSE(settings.records[2].txtAll);
    EXPECT_FALSE(settings.records[3].active);
    // Slot 2 is the one whose Name, Beta, equals the Name in [Global].
    EXPECT_EQ(activeProfileSlot(settings.records), 2);

    ASSERT_TRUE(writeSettings(folder.path(), settings));
    const IniDocument written = IniDocument::load(folder.file(FileName));
    EXPECT_EQ(written.value(u"Profile A"_s, u"Name"_s), u"Alpha"_s);
    // After the write, Profile B holds what was Profile C: its Active, Name and TxtAll.
    EXPECT_EQ(written.value(u"Profile B"_s, u"Active"_s), u"1"_s);
    EXPECT_EQ(written.value(u"Profile B"_s, u"Name"_s), u"Beta"_s);
    EXPECT_EQ(written.value(u"Profile B"_s, u"TxtAll"_s), u"0"_s);
    // Profile C is now unused and written Active=0, yet keeps its old Name and TxtAll lines.
    EXPECT_EQ(written.value(u"Profile C"_s, u"Active"_s), u"0"_s);
    EXPECT_EQ(written.value(u"Profile C"_s, u"Name"_s), u"Beta"_s);
    EXPECT_EQ(written.value(u"Profile C"_s, u"TxtAll"_s), u"0"_s);
}

TEST(SettingsFile, InputListsAreStoredWithoutGapsAndReadBack)
{
    test::TempFolder folder;
    // Only numbered RegFindname keys, plus a RegFindext list with an empty and a repeated entry;
    // the stale -3 and -9 keys must vanish on writing.
    folder.write(FileName, iniFile({"[Global]", "RegFindname-3=\"old\"", "RegFindname-9=\"old\"",
                                    "RegFindext=\"e\"", "RegFindext-1=\"\"", "RegFindext-2=\"e\"",
                                    "RegFindext-3=\"f\""}));
    StoredSettings settings = readSettings(folder.path());
    // On reading, the empty entry and the second "e" are dropped.
    EXPECT_EQ(settings.inputLists.regFindext, QStringList({u"e"_s, u"f"_s}));

    settings.records[0].regFindname = u"x"_s;
    // The current text "x" goes under the plain key; the empty entry and the repeated "x" are
    // skipped, so "y" and "z" close up to -1 and -2.
    settings.inputLists.regFindname = {u"x"_s, u""_s, u"y"_s, u"x"_s, u"z"_s};
    // Twelve entries exceed what is kept: with the current find text empty under the plain key,
    // "0" to "8" fill -1 to -9 and the rest are dropped.
    for (int i = 0; i < 12; ++i) {
        settings.inputLists.txtFind.append(QString::number(i));
    }
    ASSERT_TRUE(writeSettings(folder.path(), settings));

    const IniDocument written = IniDocument::load(folder.file(FileName));
    // Reads a [Global] key as written, quotes included, with "-" standing for a key that is
    // absent.
    const auto stored = [&](const QString &key) { return written.value(u"Global"_s, key, u"-"_s); };
    EXPECT_EQ(stored(u"RegFindname"_s), u"\"x\""_s);
    EXPECT_EQ(stored(u"RegFindname-1"_s), u"\"y\""_s);
    EXPECT_EQ(stored(u"RegFindname-2"_s), u"\"z\""_s);
    for (int i = 3; i <= 9; ++i) {
        EXPECT_FALSE(written.contains(u"Global"_s, u"RegFindname-%1"_s.arg(i))) << i;
    }
    EXPECT_EQ(stored(u"TxtFind-9"_s), u"\"8\""_s);
    EXPECT_EQ(stored(u"TxtFind-10"_s), u"-"_s);

    const StoredSettings reread = readSettings(folder.path());
    EXPECT_EQ(reread.inputLists.regFindname, QStringList({u"x"_s, u"y"_s, u"z"_s}));
    // The empty plain key is not read back into the list, leaving nine entries.
    EXPECT_EQ(reread.inputLists.txtFind.size(), 9);
}

TEST(SettingsFile, UnwritableFolderReportsFailure)
{
    test::TempFolder folder;
    // A folder that does not exist makes the write fail instead of being created.
    EXPECT_FALSE(writeSettings(folder.file(u"missing"_s), StoredSettings()));
    EXPECT_FALSE(folder.exists(u"missing"_s));
}

} // namespace
} // namespace namenswerk

namespace namenswerk {
namespace {

// The chain option is kept by the current record in [Global] and by each
// profile; off is written as no key at all, as a file from before it reads.
TEST(SettingsFile, ResolveChainsSurvivesASaveAndAProfileRoundTrip)
{
    test::TempFolder folder;
    StoredSettings settings = readSettings(folder.path());
    // Starts from the defaults of an empty folder, where the chain option is off.
    EXPECT_FALSE(settings.records[0].resolveChains);
    settings.records[0].resolveChains = true;
    // Slot 1 copies the current record with the option on; slot 2 copies slot 1 and turns it off.
    settings.records[1] = settings.records[0];
    settings.records[1].name = u"Serie"_s;
    settings.records[2] = settings.records[1];
    settings.records[2].name = u"Ohne"_s;
    settings.records[2].resolveChains = false;
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    // Two lines, one in [Global] and one in Profile A; Profile B, with the option off, gets no
    // key.
    EXPECT_EQ(folder.read(FileName).count("ResolveChains=1"), 2);

    StoredSettings read = readSettings(folder.path());
    EXPECT_TRUE(read.records[0].resolveChains);
    EXPECT_TRUE(read.records[1].resolveChains);
    EXPECT_FALSE(read.records[2].resolveChains);

    // Profiles works on read.records in place: selecting a slot loads its option into record 0, as
    // the checks after each call show.
    Profiles profiles(read.records);
    ASSERT_TRUE(profiles.selectProfile(2));
    EXPECT_FALSE(read.records[0].resolveChains);
    ASSERT_TRUE(profiles.selectProfile(1));
    EXPECT_TRUE(read.records[0].resolveChains);

    read.records[0].resolveChains = false;
    ASSERT_TRUE(writeSettings(folder.path(), read));
    // Turning record 0's option off removes the [Global] line on the next write.
    EXPECT_EQ(folder.read(FileName).count("ResolveChains=1"), 1); // the profile's
    EXPECT_FALSE(readSettings(folder.path()).records[0].resolveChains);
}

// The counter's step and its restart per folder are kept like the chain
// option: in [Global] and in each profile, and only when not the default,
// so that a file written before them keeps its meaning and its lines.
TEST(SettingsFile, CounterOptionsAreStoredOnlyWhenNotTheDefault)
{
    test::TempFolder folder;
    StoredSettings settings = readSettings(folder.path());
    // Default step 1 and no per-folder restart; writing them puts no Counter key anywhere in the
    // file.
    EXPECT_EQ(settings.records[0].counterStep, 1);
    EXPECT_FALSE(settings.records[0].counterPerFolder);
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    EXPECT_FALSE(folder.read(FileName).contains("Counter"));

    settings.records[0].counterStep = -5;
    settings.records[0].counterPerFolder = true;
    settings.records[1] = settings.records[0];
    settings.records[1].name = u"Je Tag"_s;
    // Profile slot 1 gets the per-folder restart but the default step again, which must not be
    // written.
    settings.records[1].counterStep = 1;
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    const QByteArray written = folder.read(FileName);
    EXPECT_EQ(written.count("CounterStep=-5"), 1);
    // The only CounterStep line is the [Global] one; both [Global] and the profile carry
    // CounterPerFolder=1.
    EXPECT_EQ(written.count("CounterStep="), 1);
    EXPECT_EQ(written.count("CounterPerFolder=1"), 2);

    const StoredSettings read = readSettings(folder.path());
    EXPECT_EQ(read.records[0].counterStep, -5);
    EXPECT_TRUE(read.records[0].counterPerFolder);
    EXPECT_EQ(read.records[1].counterStep, 1);
    EXPECT_TRUE(read.records[1].counterPerFolder);

    // A step of 0 written by hand would give every file the same number.
    folder.write(FileName, "[Global]\nCounterStep=0\n");
    // This hand-written file has no byte order mark and ends lines with LF only, and a step of 0
    // read from it becomes 1.
    EXPECT_EQ(readSettings(folder.path()).records[0].counterStep, 1);
}

// Natural order is kept beside the sort state, only while it is on.
TEST(SettingsFile, NaturalOrderIsStoredBesideTheSortOnlyWhenOn)
{
    test::TempFolder folder;
    StoredSettings settings = readSettings(folder.path());
    // Off by default; turning it on writes NaturalOrder=1 and reads back on.
    EXPECT_FALSE(settings.naturalOrder);
    settings.naturalOrder = true;
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    EXPECT_TRUE(folder.read(FileName).contains("NaturalOrder=1"));
    EXPECT_TRUE(readSettings(folder.path()).naturalOrder);

    settings.naturalOrder = false;
    ASSERT_TRUE(writeSettings(folder.path(), settings));
    // A later write with it off drops the key already in the file, rather than writing
    // NaturalOrder=0.
    EXPECT_FALSE(folder.read(FileName).contains("NaturalOrder"));
}

} // namespace
} // namespace namenswerk
