// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/summary_text.h"
#include "model/list_filter.h"
#include "tests/engine/folder_engine.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/exif_photo.h"
#include "tests/support/photo_bytes.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Files as a music folder holds them: fully tagged, with a title only,
// without any tag, and a file that is no audio at all.
void addMusic(test::FolderEngine &music)
{
    music.add(
        u"tagged.mp3"_s,
        test::mp3WithId3v2(
            {{u"artist"_s, u"ABBA"_s}, {u"title"_s, u"Waterloo"_s}, {u"track"_s, u"3"_s}}, 4));
    music.add(u"title.mp3"_s, test::mp3WithId3v2({{u"title"_s, u"Intro"_s}}, 3));
    music.add(u"bare.mp3"_s, test::mp3WithId3v2({}, 3));
    music.add(u"notes.txt"_s, "no tags inside");
}

struct MissingCase {
    QString templateText;
    // New name and status of tagged.mp3, title.mp3, bare.mp3, notes.txt.
    std::array<QString, 4> names;
    std::array<EntryStatus, 4> statuses;
};

void PrintTo(const MissingCase &c, std::ostream *out)
{
    *out << c.templateText.toStdString();
}

class MissingData : public testing::TestWithParam<MissingCase> {};

constexpr auto Ok = EntryStatus::Ok;
constexpr auto Lacks = EntryStatus::MissingData;

TEST_P(MissingData, StatusOfEachFile)
{
    test::FolderEngine music(GetParam().templateText);
    addMusic(music);
    const QStringList names = music.names();
    for (int entry = 0; entry < 4; ++entry) {
        const auto at = std::size_t(entry);
        EXPECT_EQ(names[entry], GetParam().names[at]) << entry;
        EXPECT_EQ(music.list.at(entry).status, GetParam().statuses[at]) << entry;
    }
    const auto count = [&](EntryStatus status) {
        return int(std::count(GetParam().statuses.begin(), GetParam().statuses.end(), status));
    };
    EXPECT_EQ(music.list.missingDataCount, count(Lacks));
    EXPECT_EQ(music.list.readyCount, count(Ok));
}

INSTANTIATE_TEST_SUITE_P(
    , MissingData,
    testing::Values(
        // What a new user types: the name would be "  -.mp3" and pass for a good one.
        MissingCase{u"<m2:track> <m:artist> - <m:title>.<e>"_s,
                    {u"03 ABBA - Waterloo.mp3"_s, u"  - Intro.mp3"_s, u"  -.mp3"_s, u"  -.txt"_s},
                    {Ok, Lacks, Lacks, Lacks}},
        // A test of the field for being there says what a file without it gets.
        MissingCase{u"<m:artist=:Unbekannt><m:artist> - <m:title=:Ohne Titel><m:title>.<e>"_s,
                    {u"ABBA - Waterloo.mp3"_s, u"Unbekannt - Intro.mp3"_s,
                     u"Unbekannt - Ohne Titel.mp3"_s, u"Unbekannt - Ohne Titel.txt"_s},
                    {Ok, Ok, Ok, Ok}},
        MissingCase{u"<m:title=:><m:title><m:artist=*: von ><m:artist> <n>.<e>"_s,
                    {u"Waterloo von ABBA tagged.mp3"_s, u"Intro title.mp3"_s, u" bare.mp3"_s,
                     u" notes.txt"_s},
                    {Ok, Ok, Ok, Ok}},
        // A test for one value, or of another field, leaves the field needed.
        MissingCase{u"<m:artist=ABBA:Abba-><m:genre=:-><m:artist>.<e>"_s,
                    {u"Abba--ABBA.mp3"_s, u"-.mp3"_s, u"-.mp3"_s, u"-.txt"_s},
                    {Ok, Lacks, Lacks, Lacks}},
        // Conditional forms alone never lack anything.
        MissingCase{u"<m:artist=:ohne-><n>.<e>"_s,
                    {u"tagged.mp3"_s, u"ohne-title.mp3"_s, u"ohne-bare.mp3"_s, u"ohne-notes.txt"_s},
                    {Ok, Ok, Ok, Ok}},
        // The template's error decides before any missing value.
        MissingCase{u"<m:artist><q>"_s,
                    {u"-"_s, u"-"_s, u"-"_s, u"-"_s},
                    {EntryStatus::TokenError, EntryStatus::TokenError, EntryStatus::TokenError,
                     EntryStatus::TokenError}}));

// Camera fields join the same rule: a photo whose camera wrote no lens lacks it.
TEST(MissingDataStatus, CameraFieldsAreNeededLikeTags)
{
    const struct {
        QString templateText;
        EntryStatus withoutLens;
    } cases[] = {
        {u"<x:model> <x:lens>.<e>"_s, EntryStatus::MissingData},
        {u"<x:model> <x:lens=:ohne Objektiv><x:lens>.<e>"_s, EntryStatus::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateText.toStdString());
        test::FolderEngine photos(c.templateText);
        photos.add(u"a.jpg"_s, test::jpeg(test::cameraTiff(
                                   true, {.make = "Canon", .model = "EOS R6", .lens = "RF35mm"})));
        photos.add(u"b.jpg"_s, test::jpeg(test::cameraTiff(
                                   true, {.make = "Canon", .model = "EOS R6", .lens = {}})));
        photos.names();
        EXPECT_EQ(photos.list.at(0).status, EntryStatus::Ok);
        EXPECT_EQ(photos.list.at(1).status, c.withoutLens);
    }
}

TEST(MissingDataStatus, IsShownFilteredAndCounted)
{
    test::FolderEngine music(u"<m:artist> - <m:title>.<e>"_s);
    addMusic(music);
    music.list.at(3).ignored = true;
    music.names();
    const FileList &list = music.list;
    EXPECT_EQ(list.at(3).status, EntryStatus::Ignored);
    EXPECT_EQ(statusText(list.at(1).status), u"Angabe fehlt"_s);
    EXPECT_EQ(int(EntryStatus::MissingData), 16);
    EXPECT_TRUE(filterShows(ListFilter::Blocked, EntryStatus::MissingData));
    EXPECT_TRUE(filterShows(ListFilter::Found, EntryStatus::MissingData));
    EXPECT_FALSE(filterShows(ListFilter::Renameable, EntryStatus::MissingData));
    EXPECT_EQ(list.readyCount, 1);
    EXPECT_EQ(list.missingDataCount, 2);
    EXPECT_TRUE(music.engine.summary().endsWith(
        u", 1 Datei ist bereit zum Umbenennen, 2 Dateien mit fehlender Angabe."_s))
        << music.engine.summary().toStdString();
    // A status pass alone, as after a run or a filter change, keeps them.
    music.list.requestRefresh(RefreshLevel::Statuses);
    music.engine.refresh(music.list, music.settings);
    EXPECT_EQ(list.at(1).status, EntryStatus::MissingData);
    EXPECT_EQ(list.missingDataCount, 2);
}

// A JPEG that holds no Exif block: start of image, a comment, end of image.
QByteArray jpegWithoutExif()
{
    return QByteArray("\xFF\xD8\xFF\xFE\x00\x06none\xFF\xD9", 12);
}

TEST(FileDateForCaptureDate, MarksReadyEntriesAndIsCountedAmongTheReady)
{
    test::FolderEngine photos(u"<a%yyyy-%mm-%dd> <n>.<e>"_s);
    photos.add(u"camera.jpg"_s, test::jpegWithCaptureDate("2015:08:14 09:21:33"));
    photos.add(u"scan.jpg"_s, jpegWithoutExif());
    photos.add(u"other.jpg"_s, jpegWithoutExif());
    photos.names();
    const FileList &list = photos.list;
    EXPECT_FALSE(list.at(0).fileDateStandsIn);
    EXPECT_TRUE(list.at(1).fileDateStandsIn);
    const std::vector<std::pair<int, QString>> texts{
        {0, u"Ok"_s}, {1, u"Ok (Änderungsdatum)"_s}, {2, u"Ok (Änderungsdatum)"_s}};
    for (const auto &[entry, text] : texts) {
        EXPECT_EQ(list.at(entry).status, EntryStatus::Ok);
        EXPECT_EQ(statusText(list.at(entry).status, list.at(entry).fileDateStandsIn), text);
    }
    EXPECT_EQ(list.fileDateCount, 2);
    EXPECT_TRUE(photos.engine.summary().endsWith(
        u", 3 Dateien sind bereit zum Umbenennen, 2 davon mit Änderungsdatum statt "
        u"Aufnahmedatum."_s))
        << photos.engine.summary().toStdString();

    // Only entries still ready count: a clash of names takes two out.
    photos.settings.regReplace = u"<a%yyyy>.<e>"_s;
    photos.engine.setInputs(photos.settings);
    photos.names();
    EXPECT_EQ(list.at(1).status, EntryStatus::DuplicateName);
    EXPECT_EQ(statusText(list.at(1).status, list.at(1).fileDateStandsIn), u"Doppelter Name"_s);
    EXPECT_EQ(list.fileDateCount, 0);
    EXPECT_FALSE(photos.engine.summary().contains(u"Änderungsdatum"_s));

    // A template without the capture date marks nothing.
    photos.settings.regReplace = u"<d%yyyy> <n>.<e>"_s;
    photos.engine.setInputs(photos.settings);
    photos.names();
    EXPECT_FALSE(list.at(1).fileDateStandsIn);
    EXPECT_EQ(list.fileDateCount, 0);
}

TEST(FileDateForCaptureDate, SummaryCountsInTheSingularToo)
{
    FileList list([](const QString &) { return FileFacts{}; });
    list.currentFolder = u"/fotos/"_s;
    list.addPathLine(u"a.jpg"_s, true);
    list.addPathLine(u"b.jpg"_s, true);
    list.rebuildViewOrder();
    list.readyCount = 2;
    list.fileDateCount = 1;
    list.missingDataCount = 1;
    EXPECT_EQ(summaryText(list), u"   2 Dateien im Verzeichnis '/fotos/', 2 Dateien sind bereit "
                                 u"zum Umbenennen, 1 davon mit Änderungsdatum statt "
                                 u"Aufnahmedatum, 1 Datei mit fehlender Angabe."_s);
}

} // namespace
} // namespace namenswerk
