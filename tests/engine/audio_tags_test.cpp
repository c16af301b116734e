// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio_tags.h"
#include "engine/id3v2_at_start.h"
#include "engine/name_engine.h"
#include "engine/taglib_device_stream.h"
#include "engine/taglib_stream_file.h"
#include "engine/value_separators.h"
#include "tests/engine/folder_engine.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <taglib/id3v2tag.h>

namespace namenswerk {

// Google Test calls this to show AudioTags in failure messages. It must live in the type's own
// namespace to be found, and it prints every field with its value and the name of the tag it came
// from.
void PrintTo(const AudioTags &tags, std::ostream *out)
{
    for (int index = 0; index < AudioTagFieldCount; ++index) {
        const auto field = static_cast<AudioTagField>(index);
        *out << audioTagFieldName(field).toString().toStdString() << "="
             << tags.value(field).toStdString() << " ("
             << audioTagSourceText(tags.source(field)).toStdString() << ") ";
    }
}

namespace {

using namespace Qt::StringLiterals;
using test::TagFields;
using F = AudioTagField;
using S = AudioTagSource;

// Reads tags from bytes held in memory, with no file on disk. The file name is passed along to
// audioTagsFromDevice with the device.
AudioTags readBytes(const QByteArray &bytes, const QString &fileName)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return audioTagsFromDevice(buffer, fileName);
}

// Gives one value to each of the seven fields. The non-ASCII letter checks text encoding, and the
// comment holds a colon.
const TagFields fullSet{
    {u"artist"_s, u"Motörhead"_s},
    {u"title"_s, u"Ace of Spades"_s},
    {u"album"_s, u"Ace of Spades"_s},
    {u"year"_s, u"1980"_s},
    {u"track"_s, u"1"_s},
    {u"genre"_s, u"Rock"_s},
    {u"comment"_s, u"Laut: sehr"_s},
};

// --- Reading every format --------------------------------------------------

struct FormatCase {
    const char *label;
    QString fileName;
    // Builds the file's bytes from the given fields, so the same case can make full, partial or
    // damaged files.
    std::function<QByteArray(const TagFields &)> build;
    // The tag kind that every field read from this format must report.
    AudioTagSource source;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.label;
}

class AudioTagFormats : public testing::TestWithParam<FormatCase> {};

// Reads from a real file by path, then checks that reading the same bytes from memory gives an
// equal result.
TEST_P(AudioTagFormats, ReadsEveryFieldFromTheFile)
{
    const FormatCase &c = GetParam();
    test::TempFolder folder;
    const QString path = folder.write(c.fileName, c.build(fullSet));
    const AudioTags tags = readAudioTags(path);
    for (const auto &[name, value] : fullSet) {
        // The optional is dereferenced without a check, so every key of fullSet must be a field
        // name that audioTagField knows.
        const AudioTagField field = *audioTagField(name);
        EXPECT_EQ(tags.value(field), value) << name.toStdString();
        EXPECT_EQ(tags.source(field), c.source) << name.toStdString();
    }
    // The same bytes from memory, as the fuzzer reads them.
    EXPECT_EQ(readBytes(c.build(fullSet), c.fileName), tags);
}

// Only the title is written; each of the other six fields must come back empty and with source
// None, not as a leftover from another tag.
TEST_P(AudioTagFormats, MissingTagsAreEmpty)
{
    const FormatCase &c = GetParam();
    const AudioTags tags = readBytes(c.build({{u"title"_s, u"Nur Titel"_s}}), c.fileName);
    EXPECT_EQ(tags.value(F::Title), u"Nur Titel"_s);
    for (const F field : {F::Artist, F::Album, F::Year, F::Track, F::Genre, F::Comment}) {
        EXPECT_EQ(tags.value(field), QString());
        EXPECT_EQ(tags.source(field), S::None);
    }
}

// Every cut of a file and every byte turned into its complement: nothing may
// crash, hang or read beyond the budget, whatever the library makes of it.
TEST_P(AudioTagFormats, SurvivesTruncatedAndDamagedFiles)
{
    const FormatCase &c = GetParam();
    const QByteArray whole = c.build(fullSet);
    // Lengths go in steps of three from 0 and never reach the whole file; for a 100-byte file they
    // are 0, 3, …, 99. The results are thrown away, because only surviving the read counts.
    for (qsizetype length = 0; length < whole.size(); length += 3) {
        readBytes(whole.left(length), c.fileName);
    }
    // Each pass complements exactly one byte of an intact copy, so every position is damaged once
    // on its own.
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray damaged = whole;
        damaged[at] = static_cast<char>(~damaged[at]);
        readBytes(damaged, c.fileName);
    }
}

// The empty prefix and the label-based name generator make the test names the labels, so labels
// must be unique and valid as identifiers. Three of the eight formats are expected to report an
// APE tag.
INSTANTIATE_TEST_SUITE_P(
    , AudioTagFormats,
    testing::Values(FormatCase{"Id3v23", u"a.mp3"_s,
                               [](const TagFields &t) { return test::mp3WithId3v2(t, 3); },
                               S::Id3v2},
                    FormatCase{"Id3v24", u"a.mp3"_s,
                               [](const TagFields &t) { return test::mp3WithId3v2(t, 4); },
                               S::Id3v2},
                    FormatCase{"Flac", u"a.flac"_s, test::flacWithVorbisComment, S::XiphComment},
                    FormatCase{"OggVorbis", u"a.ogg"_s, test::oggVorbis, S::XiphComment},
                    FormatCase{"M4a", u"a.m4a"_s, test::m4a, S::Mp4},
                    FormatCase{"MonkeysAudio", u"a.ape"_s, test::monkeysAudio, S::Ape},
                    FormatCase{"WavPack", u"a.wv"_s, test::wavPack, S::Ape},
                    FormatCase{"Musepack", u"a.mpc"_s, test::musepack, S::Ape}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.label); });

// --- Fields with several values, numbers of a total -------------------------

struct ValueCase {
    const char *label;
    QString fileName;
    QByteArray bytes;
    // The one field whose formed value is checked.
    AudioTagField field;
    QString expected;
};

void PrintTo(const ValueCase &c, std::ostream *out)
{
    *out << c.label;
}

class AudioTagValues : public testing::TestWithParam<ValueCase> {};

TEST_P(AudioTagValues, AreFormedForTheName)
{
    const ValueCase &c = GetParam();
    // Only the value is compared here; sources are tested elsewhere.
    EXPECT_EQ(readBytes(c.bytes, c.fileName).value(c.field), c.expected);
}

// The _s literal takes the literal's full length, so the embedded NUL stays in the text and
// separates two values within one frame or item. It serves as the value of several different
// fields below.
const QString twoArtists = u"piman\0jzig"_s;

// Each case expects the same joined text whether the values come as separate fields, as
// NUL-separated values in one frame, or as an APE item. In the genre cases the expected text shows
// the number 13 giving the same name as the value beside it, which then appears once, while 17
// gives another name and both are kept. For tracks, "03/12" gives "3": the total and the leading
// zero both go.
INSTANTIATE_TEST_SUITE_P(
    , AudioTagValues,
    testing::Values(
        // Several values are joined by a comma, never by a blank (which reads
        // as one value) nor by " / " (which would make a folder).
        ValueCase{
            "FlacFields", u"a.flac"_s,
            test::flacWithVorbisComment({{u"artist"_s, u"piman"_s}, {u"artist"_s, u"jzig"_s}}),
            F::Artist, u"piman, jzig"_s},
        ValueCase{"OggFields", u"a.ogg"_s,
                  test::oggVorbis({{u"genre"_s, u"Rock"_s}, {u"genre"_s, u"Pop"_s}}), F::Genre,
                  u"Rock, Pop"_s},
        ValueCase{"Id3v24Frame", u"a.mp3"_s, test::mp3WithId3v2({{u"artist"_s, twoArtists}}, 4),
                  F::Artist, u"piman, jzig"_s},
        ValueCase{"Id3v23Frame", u"a.mp3"_s, test::mp3WithId3v2({{u"title"_s, twoArtists}}, 3),
                  F::Title, u"piman, jzig"_s},
        ValueCase{"ApeItem", u"a.ape"_s, test::monkeysAudio({{u"album"_s, twoArtists}}), F::Album,
                  u"piman, jzig"_s},
        // Empty and repeated values add nothing.
        ValueCase{"RepeatedAndEmpty", u"a.flac"_s,
                  test::flacWithVorbisComment({{u"artist"_s, u"piman"_s},
                                               {u"artist"_s, QString()},
                                               {u"artist"_s, u"piman"_s},
                                               {u"artist"_s, u"jzig"_s}}),
                  F::Artist, u"piman, jzig"_s},
        ValueCase{"GenreNumberAndName", u"a.mp3"_s,
                  test::mp3WithId3v2({{u"genre"_s, u"13\0Pop"_s}}, 4), F::Genre, u"Pop"_s},
        ValueCase{"GenreNumbers", u"a.mp3"_s, test::mp3WithId3v2({{u"genre"_s, u"17\0Pop"_s}}, 4),
                  F::Genre, u"Rock, Pop"_s},
        // A track of a total gives the track.
        ValueCase{"Id3v24TrackOfTotal", u"a.mp3"_s,
                  test::mp3WithId3v2({{u"track"_s, u"3/12"_s}}, 4), F::Track, u"3"_s},
        ValueCase{"Id3v23TrackOfTotal", u"a.mp3"_s,
                  test::mp3WithId3v2({{u"track"_s, u"03/12"_s}}, 3), F::Track, u"3"_s},
        ValueCase{"VorbisTrackOfTotal", u"a.flac"_s,
                  test::flacWithVorbisComment({{u"track"_s, u"3/12"_s}}), F::Track, u"3"_s},
        ValueCase{"ApeTrackOfTotal", u"a.wv"_s, test::wavPack({{u"track"_s, u"12/12"_s}}), F::Track,
                  u"12"_s}),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.label); });

// --- An ID3v2 tag at the start of the file -----------------------------------

struct Expected {
    // One field's expected value together with the tag kind it must come from.
    AudioTagField field;
    QString value;
    AudioTagSource source;
};

struct StartTagCase {
    const char *label;
    QString fileName;
    QByteArray bytes;
    // Only the listed fields are checked; fields not listed may hold anything.
    std::vector<Expected> expected;
};

void PrintTo(const StartTagCase &c, std::ostream *out)
{
    *out << c.label;
}

class StartId3v2Tags : public testing::TestWithParam<StartTagCase> {};

TEST_P(StartId3v2Tags, GivesWhatTheFormatsOwnTagLacks)
{
    const StartTagCase &c = GetParam();
    // Each case puts an ID3v2 tag in front of a file whose own tag format differs. A field is
    // taken from the leading tag only where the format's own tag has no value for it.
    const AudioTags tags = readBytes(c.bytes, c.fileName);
    for (const Expected &e : c.expected) {
        const std::string field = audioTagFieldName(e.field).toString().toStdString();
        EXPECT_EQ(tags.value(e.field), e.value) << field;
        EXPECT_EQ(tags.source(e.field), e.source) << field;
    }
}

const TagFields waterloo{
    {u"artist"_s, u"ABBA"_s}, {u"title"_s, u"Waterloo"_s}, {u"track"_s, u"3"_s}};
// All three fields are expected from the leading ID3v2 tag, because the file behind it is built
// with an empty tag of its own.
const std::vector<Expected> waterlooFromId3v2{{F::Artist, u"ABBA"_s, S::Id3v2},
                                              {F::Title, u"Waterloo"_s, S::Id3v2},
                                              {F::Track, u"3"_s, S::Id3v2}};

// The fixtures put the track frame last, without padding: it ends exactly
// where the tag ends, which is where TagLib 1.13 loses a frame behind an
// extended header or before a footer.
INSTANTIATE_TEST_SUITE_P(
    , StartId3v2Tags,
    testing::Values(
        StartTagCase{"MonkeysAudio", u"a.ape"_s,
                     test::id3v2Tag(waterloo, 4) + test::monkeysAudio({}), waterlooFromId3v2},
        StartTagCase{"WavPack", u"a.wv"_s, test::id3v2Tag(waterloo, 3) + test::wavPack({}),
                     waterlooFromId3v2},
        StartTagCase{"Musepack", u"a.mpc"_s, test::id3v2Tag(waterloo, 4) + test::musepack({}),
                     waterlooFromId3v2},
        StartTagCase{"FlacWithEmptyComment", u"a.flac"_s,
                     test::id3v2Tag(waterloo, 4) + test::flacWithVorbisComment({}),
                     waterlooFromId3v2},
        StartTagCase{"ApeTagFirst",
                     u"a.ape"_s,
                     test::id3v2Tag({{u"title"_s, u"Alt"_s}, {u"artist"_s, u"ABBA"_s}}, 4) +
                         test::monkeysAudio({{u"title"_s, u"Neu"_s}}),
                     {{F::Title, u"Neu"_s, S::Ape}, {F::Artist, u"ABBA"_s, S::Id3v2}}},
        StartTagCase{"VorbisCommentFirst",
                     u"a.flac"_s,
                     test::id3v2Tag({{u"title"_s, u"Alt"_s}, {u"artist"_s, u"ABBA"_s}}, 3) +
                         test::flacWithVorbisComment({{u"title"_s, u"Neu"_s}}),
                     {{F::Title, u"Neu"_s, S::XiphComment}, {F::Artist, u"ABBA"_s, S::Id3v2}}},
        StartTagCase{"Id3v24ExtendedHeaderMp3", u"a.mp3"_s,
                     test::withExtendedHeader(test::id3v2Tag(waterloo, 4)) +
                         test::mp3WithId3v2({}, 4).mid(10),
                     waterlooFromId3v2},
        StartTagCase{"Id3v23ExtendedHeaderMp3", u"a.mp3"_s,
                     test::withExtendedHeader(test::id3v2Tag(waterloo, 3)) +
                         test::mp3WithId3v2({}, 3).mid(10),
                     waterlooFromId3v2},
        StartTagCase{"Id3v24FooterMp3", u"a.mp3"_s,
                     test::withFooter(test::id3v2Tag(waterloo, 4)) +
                         test::mp3WithId3v2({}, 4).mid(10),
                     waterlooFromId3v2},
        StartTagCase{"ExtendedHeaderFlac", u"a.flac"_s,
                     test::withExtendedHeader(test::id3v2Tag(waterloo, 4)) +
                         test::flacWithVorbisComment({}),
                     waterlooFromId3v2},
        StartTagCase{"ExtendedHeaderMonkeysAudio", u"a.ape"_s,
                     test::withExtendedHeader(test::id3v2Tag(waterloo, 4)) + test::monkeysAudio({}),
                     waterlooFromId3v2},
        StartTagCase{"ExtendedHeaderWavPack", u"a.wv"_s,
                     test::withExtendedHeader(test::id3v2Tag(waterloo, 3)) + test::wavPack({}),
                     waterlooFromId3v2}),
    [](const testing::TestParamInfo<StartTagCase> &info) { return std::string(info.param.label); });

// Every cut and every damaged byte of a tag with an extended header, which
// is read again apart from the library.
TEST(Id3v2AtStart, SurvivesTruncatedAndDamagedExtendedHeaders)
{
    // Two files with an extended header, one in front of an APE file and one in front of an MP3
    // whose own ten-byte tag header is cut away by mid(10).
    for (const auto &[name, whole] : std::initializer_list<std::pair<QString, QByteArray>>{
             {u"a.ape"_s,
              test::withExtendedHeader(test::id3v2Tag(fullSet, 4)) + test::monkeysAudio({})},
             {u"a.mp3"_s, test::withExtendedHeader(test::id3v2Tag(fullSet, 3)) +
                              test::mp3WithId3v2({}, 3).mid(10)}}) {
        // Unlike the format test, every single length is read here, so each cut inside the
        // extended header is covered.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            readBytes(whole.left(length), name);
        }
        // Only the first 40 bytes are damaged, where the tag header and then the extended header
        // begin.
        for (qsizetype at = 0; at < 40; ++at) {
            QByteArray damaged = whole;
            damaged[at] = static_cast<char>(~damaged[at]);
            readBytes(damaged, name);
        }
    }
}

// The tag is read through the file's stream: with a budget too small for
// all of it, its last frame is not there, whatever the tag's size says.
TEST(Id3v2AtStart, ReadsWithinTheStreamsBudget)
{
    // Uses the four-field ID3v2 tag with an extended header, so the second full read is needed to
    // get at its frames.
    const QByteArray tag = test::withExtendedHeader(test::id3v2Tag(waterloo, 4));
    QBuffer buffer;
    buffer.setData(tag + test::monkeysAudio({}));
    buffer.open(QIODevice::ReadOnly);
    // The header is read once to look, and again with the whole tag.
    const std::int64_t enough = 10 + tag.size();
    // Budgets of 0 and 10 sit below and at the header, enough - 1 is one byte short of the last
    // frame, and enough is exactly sufficient.
    for (const std::int64_t budget : {std::int64_t{0}, std::int64_t{10}, enough - 1, enough}) {
        TagLibDeviceStream stream(buffer, "a.ape", budget);
        TagLibStreamFile file(&stream);
        Id3v2AtStart start(file);
        // With fewer than ten bytes nothing of the header can be seen, so needsRepair is checked
        // only from a budget of ten on.
        EXPECT_TRUE(budget < 10 || start.needsRepair()) << budget;
        const TagLib::ID3v2::Tag *read = start.tag();
        // The stream counts every byte handed out, and it may never hand out more than its budget.
        EXPECT_LE(stream.bytesRead(), budget);
        // The track frame is the tag's last one, so a track of 3 shows the whole tag was read;
        // this must happen at exactly the full budget and at no smaller one.
        EXPECT_EQ(read != nullptr && read->track() == 3, budget == enough) << budget;
    }
}

TEST(AudioTags, ReadsId3v1WithItsGenreNumber)
{
    const AudioTags tags = readBytes(test::mp3WithId3v1({{u"artist"_s, u"ABBA"_s},
                                                         {u"title"_s, u"Waterloo"_s},
                                                         {u"album"_s, u"Waterloo"_s},
                                                         {u"year"_s, u"1974"_s},
                                                         {u"track"_s, u"3"_s},
                                                         {u"genre"_s, u"13"_s},
                                                         {u"comment"_s, u"Brighton"_s}}),
                                     u"a.mp3"_s);
    EXPECT_EQ(tags.value(F::Artist), u"ABBA"_s);
    EXPECT_EQ(tags.value(F::Title), u"Waterloo"_s);
    EXPECT_EQ(tags.value(F::Year), u"1974"_s);
    EXPECT_EQ(tags.value(F::Track), u"3"_s);
    EXPECT_EQ(tags.value(F::Genre), u"Pop"_s);
    EXPECT_EQ(tags.value(F::Comment), u"Brighton"_s);
    EXPECT_EQ(tags.source(F::Artist), S::Id3v1);
}

TEST(AudioTags, Id3v2WinsOverId3v1FieldByField)
{
    QByteArray both = test::mp3WithId3v2({{u"title"_s, u"Neu"_s}}, 4);
    const QByteArray v1 = test::mp3WithId3v1({{u"title"_s, u"Alt"_s}, {u"artist"_s, u"Alt"_s}});
    // An ID3v1 tag is the file's last 128 bytes, so appending them to the ID3v2 file gives one
    // file with both tags.
    both += v1.right(128);
    const AudioTags tags = readBytes(both, u"a.mp3"_s);
    EXPECT_EQ(tags.value(F::Title), u"Neu"_s);
    EXPECT_EQ(tags.source(F::Title), S::Id3v2);
    // Artist is missing from the ID3v2 tag, so only this field falls back to ID3v1.
    EXPECT_EQ(tags.value(F::Artist), u"Alt"_s);
    EXPECT_EQ(tags.source(F::Artist), S::Id3v1);
}

TEST(AudioTags, FilesThatHoldNoTagsGiveNone)
{
    test::TempFolder folder;
    // Text, an empty file, noise, zeros and a bare box each give default-built AudioTags, however
    // they are named. The explicit length keeps the leading NUL bytes of the last one, which a C
    // string would end at.
    for (const auto &[name, bytes] : std::initializer_list<std::pair<QString, QByteArray>>{
             {u"notes.txt"_s, "just text"},
             {u"empty.mp3"_s, {}},
             {u"noise.ogg"_s, QByteArray(5000, '\xFF')},
             {u"zeros.flac"_s, QByteArray(5000, '\0')},
             {u"box.m4a"_s, QByteArray("\0\0\0\x08moov", 8)}}) {
        EXPECT_EQ(readAudioTags(folder.write(name, bytes)), AudioTags{}) << name.toStdString();
    }
    // A path that does not exist and a folder path give empty tags rather than an error.
    EXPECT_EQ(readAudioTags(folder.file(u"missing.mp3"_s)), AudioTags{});
    EXPECT_EQ(readAudioTags(folder.path()), AudioTags{});
}

TEST(AudioTags, KnowsTheFormatByItsBytesWhateverTheName)
{
    const QByteArray mp3 = test::mp3WithId3v2({{u"artist"_s, u"Ohne Endung"_s}}, 4);
    // Neither a missing nor a wrong extension stops the reader, so the format is decided from the
    // content.
    EXPECT_EQ(readBytes(mp3, u"track"_s).value(F::Artist), u"Ohne Endung"_s);
    EXPECT_EQ(readBytes(mp3, u"track.dat"_s).value(F::Artist), u"Ohne Endung"_s);
}

TEST(AudioTags, HostileSizesAreNotBelieved)
{
    // Sizes far beyond the file: the reader gets only the bytes that exist.
    QByteArray id3 = test::mp3WithId3v2(fullSet, 4);
    // Each case rewrites one size field in an otherwise valid file, and the test passes if reading
    // returns at all.
    id3.replace(6, 4, QByteArray("\x7F\x7F\x7F\x7F", 4)); // a tag of 256 MB
    readBytes(id3, u"a.mp3"_s);
    QByteArray flac = test::flacWithVorbisComment(fullSet);
    flac.replace(47, 3, QByteArray("\xFF\xFF\xFF", 3)); // a comment block of 16 MB
    readBytes(flac, u"a.flac"_s);
    QByteArray mp4 = test::m4a(fullSet);
    mp4.replace(mp4.indexOf("moov") - 4, 4, QByteArray("\0\0\0\1", 4)); // 64-bit size follows
    readBytes(mp4, u"a.m4a"_s);
    QByteArray ogg = test::oggVorbis(fullSet);
    ogg[26] = '\xFF'; // 255 segments announced
    readBytes(ogg, u"a.ogg"_s);
}

TEST(AudioTags, LongValuesAreCutFarBeyondAnyName)
{
    // A single value longer than MaxTagValueLength is cut to exactly that many characters.
    const QString longTitle(5000, u'x');
    const AudioTags tags = readBytes(test::mp3WithId3v2({{u"title"_s, longTitle}}, 4), u"a.mp3"_s);
    EXPECT_EQ(tags.value(F::Title), longTitle.left(MaxTagValueLength));
    // So are many values joined.
    TagFields artists;
    for (int index = 0; index < 5000; ++index) {
        artists.emplace_back(u"artist"_s, QString::number(index));
    }
    const QString joined =
        readBytes(test::flacWithVorbisComment(artists), u"a.flac"_s).value(F::Artist);
    // Equality with the limit holds only because the joined text of 5000 numbers is longer than
    // it, so this checks the cut and not a short join.
    EXPECT_EQ(joined.size(), MaxTagValueLength);
    // The cut keeps the beginning, and the values stay in file order, joined by a comma and a
    // blank.
    EXPECT_TRUE(joined.startsWith(u"0, 1, 2, "_s));
}

TEST(AudioTags, FieldNamesInAnyCase)
{
    // Field names match regardless of case; a plural or an empty name gives no field.
    EXPECT_EQ(audioTagField(u"Artist"), F::Artist);
    EXPECT_EQ(audioTagField(u"TRACK"), F::Track);
    EXPECT_EQ(audioTagField(u"comment"), F::Comment);
    EXPECT_EQ(audioTagField(u"artists"), std::nullopt);
    EXPECT_EQ(audioTagField(u""), std::nullopt);
}

TEST(TagLibDeviceStream, StopsAtItsBudget)
{
    QBuffer buffer;
    buffer.setData(QByteArray(1000, 'a'));
    buffer.open(QIODevice::ReadOnly);
    TagLibDeviceStream stream(buffer, "a.mp3", 100);
    // length reports the whole device even though reads stop at the budget of 100, so callers see
    // the real file size.
    EXPECT_EQ(stream.length(), 1000);
    EXPECT_EQ(stream.readBlock(60).size(), 60U);
    // The second read gets only the 40 bytes left in the budget, and the third gets none.
    EXPECT_EQ(stream.readBlock(60).size(), 40U);
    EXPECT_EQ(stream.readBlock(60).size(), 0U);
    EXPECT_EQ(stream.bytesRead(), 100);
}

TEST(TagLibDeviceStream, ReadsOnlyWhatTheDeviceHolds)
{
    QBuffer buffer;
    buffer.setData(QByteArray("abcdef"));
    buffer.open(QIODevice::ReadOnly);
    TagLibDeviceStream stream(buffer, "a.mp3", MaxTagBytesRead);
    // Seeking two bytes back from the end of six lands at 4.
    stream.seek(-2, TagLib::IOStream::End);
    EXPECT_EQ(stream.tell(), 4);
    // A request far larger than the device returns only the two bytes left.
    EXPECT_EQ(stream.readBlock(4'000'000'000UL), TagLib::ByteVector("ef"));
    // A seek past the end is allowed, but a read there gives nothing.
    stream.seek(100, TagLib::IOStream::Current);
    EXPECT_EQ(stream.readBlock(10).size(), 0U);
    // A seek before the start is held at 0.
    stream.seek(-50, TagLib::IOStream::Beginning);
    EXPECT_EQ(stream.tell(), 0);
    stream.seek(LONG_MAX, TagLib::IOStream::End); // no overflow
    EXPECT_EQ(stream.readBlock(10).size(), 0U);
}

// --- The tokens in the engine ------------------------------------------------

using Music = test::FolderEngine;

struct TokenCase {
    QString templateText;
    QString expected;
};

void PrintTo(const TokenCase &c, std::ostream *out)
{
    *out << c.templateText.toStdString();
}

class AudioTagTemplates : public testing::TestWithParam<TokenCase> {};

TEST_P(AudioTagTemplates, NameTheFile)
{
    // Each template is applied to one MP3 file with five fields, and exactly one name with status
    // Ok is expected.
    Music music(GetParam().templateText);
    music.add(u"01.mp3"_s, test::mp3WithId3v2({{u"artist"_s, u"ABBA"_s},
                                               {u"title"_s, u"Waterloo"_s},
                                               {u"track"_s, u"3"_s},
                                               {u"year"_s, u"1974"_s},
                                               {u"genre"_s, u"Pop"_s}},
                                              4));
    EXPECT_EQ(music.names(), QStringList{GetParam().expected});
    EXPECT_EQ(music.list.at(0).status, EntryStatus::Ok);
}

// <m2:track> pads the track to two digits, and an upper-case token or field name works the same. A
// text after "=value:" appears only when the field equals that value, so the genre case gives
// "Pop/" and a folder. The padded track matches "03" and the plain one does not. The comparison
// respects case: the lower-case artist does not match, leaving the <n> part "01".
INSTANTIATE_TEST_SUITE_P(
    , AudioTagTemplates,
    testing::Values(
        TokenCase{u"<m:artist> - <m2:track> - <m:title>.<e>"_s, u"ABBA - 03 - Waterloo.mp3"_s},
        TokenCase{u"<M:ARTIST>_<m:track>.<e>"_s, u"ABBA_3.mp3"_s},
        TokenCase{u"<m5:track> <m3:year>.<e>"_s, u"00003 1974.mp3"_s}, // never cut
        // Empty fields give nothing where the template says that is fine.
        TokenCase{u"<m:title> [<m:album=:><m:album>]<m:comment=*:><m:comment>.<e>"_s,
                  u"Waterloo [].mp3"_s},
        TokenCase{u"<m:album=:Ohne Album><m:album> - <m:title>.<e>"_s,
                  u"Ohne Album - Waterloo.mp3"_s},
        TokenCase{u"<m:artist=*:mit Interpret>.<e>"_s, u"mit Interpret.mp3"_s},
        TokenCase{u"<m:genre=Pop:Pop/><m:genre=Rock:Rock/><m:title>.<e>"_s, u"Pop/Waterloo.mp3"_s},
        TokenCase{u"<m2:track=03:drei><m:track=03:nie>.<e>"_s, u"drei.mp3"_s},
        TokenCase{u"<m:artist=abba:x><n>.<e>"_s, u"01.mp3"_s}));

TEST(AudioTagTokens, TraceShowsValueAndSource)
{
    // Artist is set, album is empty and title is missing, so the trace shows a found value, an
    // empty one and two conditions.
    Music music(u"<m:artist><m:album><m:album=:-><m:title=x:y>.<e>"_s);
    music.add(u"a.flac"_s, test::flacWithVorbisComment({{u"artist"_s, u"Nena"_s}}));
    music.names();
    // Token names appear in upper case, each with its value and the German name of its source,
    // "kein Tag" where no tag held the field. The album condition shows as <M:album?> with its
    // text, and the title condition has no entry of its own.
    EXPECT_EQ(
        music.list.nameTrace(0),
        u"<M:artist>=Nena (Vorbis-Kommentar) <M:album>= (kein Tag) <M:album?>=- '.' <E>=flac"_s);
}

TEST(AudioTagTokens, SeveralValuesAndTrackOfTotalMakeOneName)
{
    // Two artist values and a track given with its total all go into a single name.
    Music music(u"<m2:track> <m:artist>.<e>"_s);
    music.add(u"a.flac"_s,
              test::flacWithVorbisComment(
                  {{u"artist"_s, u"piman"_s}, {u"artist"_s, u"jzig"_s}, {u"track"_s, u"3/12"_s}}));
    // The padded track keeps only the track number, and the two artists are joined as in the value
    // tests.
    EXPECT_EQ(music.names(), QStringList{u"03 piman, jzig.flac"_s});
    EXPECT_EQ(music.list.at(0).status, EntryStatus::Ok);
}

TEST(AudioTagTokens, SeparatorsInTagsStayCharactersOfTheName)
{
    Music music(u"<m:artist> - <m:title>.<e>"_s);
    music.add(u"a.mp3"_s,
              test::mp3WithId3v2({{u"artist"_s, u"AC/DC"_s}, {u"title"_s, u"T.N.T."_s}}, 4));
    music.add(u"b.mp3"_s,
              test::mp3WithId3v2({{u"artist"_s, u"Back\\Slash"_s}, {u"title"_s, u"x"_s}}, 3));
    music.add(u"c.mp3"_s, test::mp3WithId3v2({{u"artist"_s, u"Wer?"_s}, {u"title"_s, u"x"_s}}, 3));
    const QStringList names = music.names();
    // No folder "AC": the name stays in the file's own folder, shown as typed
    // in the tag, and cannot be used until a rule mends it.
    EXPECT_EQ(folderPart(names[0]), QString());
    // withValueSeparatorsShown shows the tag's separators as typed, so the name can be read in the
    // list.
    EXPECT_EQ(withValueSeparatorsShown(names[0]), u"AC/DC - T.N.T.mp3"_s);
    EXPECT_EQ(withValueSeparatorsShown(names[1]), u"Back\\Slash - x.mp3"_s);
    EXPECT_EQ(folderPart(names[1]), QString());
    // All three names, the one with the question mark too, keep the status InvalidName until a
    // rule replaces the characters.
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(music.list.at(entry).status, EntryStatus::InvalidName) << entry;
    }
}

TEST(AudioTagTokens, TheFinalListMendsSeparatorsFromTags)
{
    // The template's own slash would make a folder, but the replace rule applies to it as well.
    Music music(u"<m:artist>/<m:title>.<e>"_s);
    music.settings.txtReplace = u"//>-|\\\\>+|?>"_s; // "/" becomes "-", "\" becomes "+", "?" goes
    music.add(u"a.mp3"_s,
              test::mp3WithId3v2({{u"artist"_s, u"AC/DC"_s}, {u"title"_s, u"Wer\\Was?"_s}}, 4));
    // The folder separator of the template is mended too: the rule is the
    // user's, and it says every "/".
    EXPECT_EQ(music.names(), QStringList{u"AC-DC-Wer+Was.mp3"_s});
    // Once the rule has replaced every separator and the question mark, the name is valid again.
    EXPECT_EQ(music.list.at(0).status, EntryStatus::Ok);
}

TEST(AudioTagTokens, ReadEachFileOnceUntilItChangesOrRefresh)
{
    // The tag cache is keyed by file, and a file is read again only when it is seen to change.
    Music music(u"<m:title><m:artist>"_s);
    music.add(u"a.mp3"_s, test::mp3WithId3v2({{u"title"_s, u"Eins"_s}}, 4));
    EXPECT_EQ(music.names(), QStringList{u"Eins"_s});
    // Same size and time on disk, other content: the cached tags stay, so
    // the file was not read again.
    music.rewriteUnnoticed(u"a.mp3"_s, test::mp3WithId3v2({{u"title"_s, u"Zwei"_s}}, 4));
    EXPECT_EQ(music.names(), QStringList{u"Eins"_s});
    // One cache entry, for the single file.
    EXPECT_EQ(music.engine.audioTags().size(), 1);
    music.engine.forgetFileContents(); // Ctrl+R
    EXPECT_EQ(music.names(), QStringList{u"Zwei"_s});
}

TEST(AudioTagTokens, TemplatesWithoutThemReadNothing)
{
    // The template uses a file name, a date and an extension but no m token.
    Music music(u"<n>-<a%yyyy>.<e>"_s);
    music.add(u"a.mp3"_s, test::mp3WithId3v2({{u"title"_s, u"Eins"_s}}, 4));
    music.names();
    // No entry in the tag cache proves no file was opened for tags.
    EXPECT_EQ(music.engine.audioTags().size(), 0);
}

} // namespace
} // namespace namenswerk
