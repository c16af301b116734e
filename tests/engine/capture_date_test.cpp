// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/capture_date.h"
#include "engine/date_format.h"
#include "engine/name_engine.h"
#include "tests/engine/folder_engine.h"
#include "tests/support/photo_bytes.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace namenswerk {

// Lets GoogleTest print a CaptureDate in failure messages as its seconds and the text for its
// source. It sits in the same namespace as CaptureDate so that argument-dependent lookup finds it.
void PrintTo(const CaptureDate &date, std::ostream *out)
{
    *out << date.date << " from " << captureSourceText(date.source).toStdString();
}

namespace {

using namespace Qt::StringLiterals;

using test::box;
using test::Bytes;
using test::heif;
using test::jpeg;
using test::movie;
using test::movieHeader;
using test::Tags;
using test::tiff;

// Turns a wall-clock time read as UTC into seconds since the epoch. The Exif cases expect exactly
// these seconds, so the reader applies no zone shift to Exif text; for example, "2024:05:17
// 14:03:59" must come back as utc(2024, 5, 17, 14, 3, 59).
std::int64_t utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}

// Movie headers hold UTC; names use local time like the file dates.
std::int64_t local(std::int64_t utcSeconds)
{
    // Adds the machine zone's offset at that instant, so movie expectations follow the test
    // machine's zone. In a zone at +02:00 in May, 12:00 UTC becomes the seconds of 14:00.
    return utcSeconds + QDateTime::fromSecsSinceEpoch(utcSeconds).offsetFromUtc();
}

// Takes the bytes by value because QBuffer needs a pointer to a non-const QByteArray that outlives
// the read. The buffer is opened read-only before the header is parsed.
CaptureDate readBytes(QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return captureDateFromHeader(buffer);
}

// Tag numbers as the cases use them. A date under Original comes back as DateTimeOriginal, one
// under Created as CreateDate, and one under Changed as DateTime.
constexpr int Original = 0x9003;
constexpr int Created = 0x9004;
constexpr int Changed = 0x0132;
// Date texts in the colon form the reader parses. Each has a different year, so an expected value
// shows which tag won.
const QByteArray may17 = "2024:05:17 14:03:59";
const QByteArray june1 = "2023:06:01 08:00:00";
const QByteArray july2 = "2022:07:02 09:30:00";
// Expected seconds for the three texts above, taken as UTC wall-clock times.
const std::int64_t May17 = utc(2024, 5, 17, 14, 3, 59);
const std::int64_t June1 = utc(2023, 6, 1, 8, 0, 0);
const std::int64_t July2 = utc(2022, 7, 2, 9, 30, 0);

// The label names the test instance through the generator lambda at the end of the suite. An
// expected value of {} is a default CaptureDate, which is what the reader returns when no date is
// found.
struct SourceCase {
    const char *label;
    QByteArray data;
    CaptureDate expected;
};

class CaptureSources : public testing::TestWithParam<SourceCase> {};

TEST_P(CaptureSources, TakeTheFirstSourceThereIs)
{
    // Covers the priority DateTimeOriginal, then CreateDate, then DateTime, and the movie header
    // when no Exif date exists. The cases below check every step of this order.
    EXPECT_EQ(readBytes(GetParam().data), GetParam().expected);
}

using S = CaptureSource;
// Goes in the first Tags argument of tiff, and exifBoth in the second. Together they give a file
// all three dates with distinct values.
const Tags allThree{{Changed, july2}};
const Tags exifBoth{{Created, june1}, {Original, may17}};

// The first boolean of tiff selects byte order. True pairs with the "II" form and false with "MM",
// as the hand-built headers further down show.
INSTANTIATE_TEST_SUITE_P(
    Files, CaptureSources,
    testing::Values(
        SourceCase{"JpegOriginalBeforeTheOthers",
                   jpeg(tiff(true, allThree, exifBoth)),
                   {May17, S::DateTimeOriginal}},
        SourceCase{"JpegCreateDateWithoutOriginal",
                   jpeg(tiff(false, allThree, {{Created, june1}})),
                   {June1, S::CreateDate}},
        SourceCase{"JpegDateTimeAlone", jpeg(tiff(true, allThree)), {July2, S::DateTime}},
        SourceCase{"JpegWithoutExif", jpeg(QByteArray()), {}},
        SourceCase{"SubSecondsAndOffsetIgnored",
                   jpeg(tiff(true, {}, {{Original, may17 + ".123+02:00"}})),
                   {May17, S::DateTimeOriginal}},
        SourceCase{"BlankDateOfACameraWithoutClock",
                   jpeg(tiff(true, {{Changed, "    :  :     :  :  "}})),
                   {}},
        SourceCase{"ImpossibleMonth", jpeg(tiff(true, {{Changed, "2024:13:01 00:00:00"}})), {}},
        SourceCase{"BigEndianTiff", tiff(false, allThree, exifBoth), {May17, S::DateTimeOriginal}},
        SourceCase{"OlympusRawMagic",
                   [] {
                       // Bytes 2 and 3 after the byte-order mark normally hold the number 42, as
                       // the hand-built header at 160 writes it. Overwriting them with "RO" checks
                       // that the reader accepts this other magic in that place.
                       QByteArray raw = tiff(true, allThree, exifBoth);
                       raw[2] = 'R';
                       raw[3] = 'O';
                       return raw;
                   }(),
                   {May17, S::DateTimeOriginal}},
        SourceCase{"Mp4Version0",
                   movie("isom", utc(2024, 5, 17, 12, 0, 0) + 2082844800, false),
                   {local(utc(2024, 5, 17, 12, 0, 0)), S::MovieHeader}},
        SourceCase{"QuickTimeVersion1",
                   movie("qt  ", 3800000000ULL, true),
                   {local(3800000000LL - 2082844800), S::MovieHeader}},
        SourceCase{"MovieWithoutClock", movie("3gp4", 0, false), {}},
        SourceCase{
            "HeicExifItem", heif(tiff(false, allThree, exifBoth)), {May17, S::DateTimeOriginal}},
        SourceCase{"HeifLongOffsetsFromABase",
                   heif(tiff(true, allThree, exifBoth), {.brand = "mif1",
                                                         .infeVersion = 3,
                                                         .ilocVersion = 1,
                                                         .offsetWidth = 8,
                                                         .baseWidth = 8,
                                                         .indexWidth = 4}),
                   {May17, S::DateTimeOriginal}},
        SourceCase{
            "HeifLocationsVersion2",
            heif(tiff(true, allThree, {{Created, june1}}), {.ilocVersion = 2, .baseWidth = 4}),
            {June1, S::CreateDate}},
        SourceCase{"AvifDateTimeAlone",
                   heif(tiff(true, allThree), {.brand = "avif"}),
                   {July2, S::DateTime}},
        SourceCase{"HeifExifMarkerWithoutDistance",
                   heif(tiff(false, allThree), {.distanceOverMarker = false}),
                   {July2, S::DateTime}},
        SourceCase{"HeifExifInItemDataIsNotRead",
                   heif(tiff(false, allThree), {.ilocVersion = 1, .method = 1}),
                   {}},
        SourceCase{"HeifSequenceWithoutExifDate",
                   heif(tiff(true, {})) +
                       box("moov", movieHeader(utc(2024, 5, 17, 12, 0, 0) + 2082844800, false)),
                   {local(utc(2024, 5, 17, 12, 0, 0)), S::MovieHeader}},
        SourceCase{"PlainText", QByteArray("just some text, no picture"), {}}),
    [](const auto &info) { return std::string(info.param.label); });

// Hostile headers end the walk without a date; none may hang or read outside.
TEST(CaptureDate, HostileHeadersYieldNothing)
{
    // A valid file whose prefixes, cut at 3 to 100 bytes, end inside the JPEG or TIFF structures.
    const QByteArray good = jpeg(tiff(true, allThree, exifBoth));
    std::vector<QByteArray> hostile;
    for (qsizetype cut : {3, 12, 30, 60, 100}) {
        hostile.push_back(good.left(cut));
    }
    // Exif directory pointing at itself, and text offsets far outside.
    Bytes loop(true);
    loop.out = "II";
    // Builds "II", 42, and a first directory at offset 8 with 2 entries. The first entry has tag
    // 0x8769, type 4 and count 1, and its value 8 points back at this same directory.
    loop.u16(42).u32(8).u16(2).u16(0x8769).u16(4).u32(1).u32(8);
    // A type-2 text of 20 bytes, which is 19 characters plus a terminator. Its data offset
    // 0xFFFFFFF0 lies far past the end, and the next-directory offset of 0 ends the chain.
    loop.u16(Original).u16(2).u32(20).u32(0xFFFFFFF0).u32(0);
    hostile.push_back(loop.out);
    // A directory claiming 65535 entries.
    Bytes many(false);
    many.out = "MM";
    // Only 64 filler bytes follow, which covers five 12-byte entries out of the 65535 claimed.
    many.u16(42).u32(8).u16(0xFFFF);
    hostile.push_back(many.out + QByteArray(64, '\x01'));
    // Boxes of size 1 with a 64-bit size beyond the file, of size 7, and a moov loop.
    Bytes boxes(false);
    // Makes a 16-byte box: the 4-byte size, "ftypisom" and the u32(0) from the next line. The
    // u32(1) that follows starts a "moov" box of size 1, meaning a 64-bit size comes next, and
    // 0xFFFFFFFF twice is the largest such size.
    boxes.u32(16).out += "ftypisom";
    boxes.u32(0).u32(1).out += "moov";
    boxes.u32(0xFFFFFFFF).u32(0xFFFFFFFF);
    hostile.push_back(boxes.out);
    // A box size of 7 is smaller than the 8 bytes of its own size and type fields.
    hostile.push_back(box("ftyp", "isom0000") + QByteArray("\0\0\0\x07mvhd", 8));
    // An "mvhd" body of only 2 bytes, far too short for a movie header.
    hostile.push_back(box("ftyp", "isom0000") + box("moov", box("mvhd", QByteArray(2, '\1'))));
    for (const QByteArray &data : hostile) {
        // The hex dump in the message identifies which input produced a date.
        EXPECT_EQ(readBytes(data).source, S::None) << data.toHex().toStdString();
    }
}

// Exif blocks of HEIF files cut short or placed where no file reaches; the
// reader neither finds a date nor reads outside the file.
TEST(CaptureDate, HostileHeifItemsYieldNothing)
{
    const QByteArray tiffDates = tiff(true, allThree, exifBoth);
    const QByteArray good = heif(tiffDates);
    // Guards the baseline: without a date from the intact file, the None results below would prove
    // nothing.
    ASSERT_EQ(readBytes(good).source, S::DateTimeOriginal);
    std::vector<QByteArray> hostile;
    for (const qsizetype cut :
         std::initializer_list<qsizetype>{20, 60, 120, 180, good.size() - tiffDates.size() + 20}) {
        hostile.push_back(good.left(cut));
    }
    const quint64 far = 0xFFFFFFF0u;
    hostile.push_back(heif(tiffDates, {.exifAt = far}));
    hostile.push_back(heif(tiffDates, {.exifLength = far}));
    // Offsets of all ones with 8-byte fields, plus a base in the next case, make offset plus base
    // or length pass 2^64. The reader must reject this wrap rather than follow it.
    hostile.push_back(heif(tiffDates, {.offsetWidth = 8, .exifAt = ~quint64{0}}));
    hostile.push_back(
        heif(tiffDates,
             {.ilocVersion = 1, .offsetWidth = 8, .baseWidth = 8, .exifAt = ~quint64{0} - 8}));
    hostile.push_back(heif(tiffDates, {.exifLength = 6}));  // no room for a TIFF header
    hostile.push_back(heif(tiffDates, {.offsetWidth = 2})); // no width "iloc" allows
    hostile.push_back(heif(tiffDates, {.ilocVersion = 3}));
    QByteArray distance = good;
    // Finds the 4-byte value 6 right before "Exif". This is the distance field that
    // HeifExifMarkerWithoutDistance leaves out.
    const qsizetype block = distance.indexOf(QByteArray("\0\0\0\x06"
                                                        "Exif",
                                                        8));
    // indexOf returns -1 when the pattern is absent, and replacing at that position would be
    // meaningless.
    ASSERT_GT(block, 0);
    // A distance of 0xFFFFFFF0 sends the TIFF start far beyond the block.
    distance.replace(block, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
    hostile.push_back(distance);
    QByteArray tinyEntry = good;
    // Points at the size field 4 bytes before the first "infe" type. A size of 7 cannot even hold
    // the box header.
    const qsizetype entry = tinyEntry.indexOf("infe") - 4;
    tinyEntry.replace(entry, 4, QByteArray("\0\0\0\x07", 4));
    hostile.push_back(tinyEntry);
    for (const QByteArray &data : hostile) {
        EXPECT_EQ(readBytes(data).source, S::None) << data.toHex().toStdString();
    }
}

TEST(CaptureDate, ABrokenExifItemLeavesTheMovieHeader)
{
    // Holds a well-formed TIFF with DateTime, but its location lies past the file end.
    const QByteArray broken = heif(tiff(true, allThree), {.exifAt = 0xFFFFFFF0u});
    const std::int64_t noon = utc(2024, 5, 17, 12, 0, 0);
    const QByteArray data = broken + box("moov", movieHeader(noon + 2082844800, false));
    // An unreadable Exif item must not stop the search, so the "moov" header appended after it
    // still supplies the date.
    EXPECT_EQ(readBytes(data), (CaptureDate{local(noon), S::MovieHeader}));
}

// --- The token in the engine -------------------------------------------------

using Photos = test::FolderEngine;

TEST(CaptureDateToken, NamesPhotosAndFallsBackToTheModificationDate)
{
    // The <a...> token formats the capture date with the mask inside it.
    Photos photos(u"<a%yyyy-%mm-%dd %hh.%ii.%ss>.<e>"_s);
    photos.add(u"a.jpg"_s, jpeg(tiff(true, allThree, exifBoth)));
    // Has no readable date, so its name falls back to the entry's fileTime, formatted with
    // formatGeneralDate.
    photos.add(u"b.txt"_s, "no date inside");
    const QStringList names = photos.names();
    EXPECT_EQ(names[0], u"2024-05-17 14.03.59.jpg"_s);
    const FileEntry &b = photos.list.at(1);
    EXPECT_EQ(names[1], formatGeneralDate(u"%yyyy-%mm-%dd %hh.%ii.%ss"_s, b.fileTime) + u".txt"_s);
    // The name trace tells which source supplied each date, such as the Exif tag or the
    // modification date.
    EXPECT_TRUE(photos.list.nameTrace(0).contains(u"(Exif DateTimeOriginal)"_s));
    EXPECT_TRUE(photos.list.nameTrace(1).contains(u"(Änderungsdatum)"_s));
}

TEST(CaptureDateToken, ReadsEachFileOnceUntilItChangesOrRefresh)
{
    Photos photos(u"<a%yyyy>"_s);
    photos.add(u"a.jpg"_s, jpeg(tiff(true, allThree)));
    EXPECT_EQ(photos.names(), QStringList{u"2022"_s});
    // Same size and time on disk, other content: the cached date stays, so
    // the file was not read again.
    photos.rewriteUnnoticed(u"a.jpg"_s, jpeg(tiff(true, {{Changed, june1}})));
    EXPECT_EQ(photos.names(), QStringList{u"2022"_s});
    photos.engine.forgetFileContents(); // Ctrl+R
    EXPECT_EQ(photos.names(), QStringList{u"2023"_s});
}

TEST(CaptureDateToken, TemplatesWithoutItReadNothing)
{
    // Uses the name and file-date tokens but not <a>.
    Photos photos(u"<n>-<d%yyyy>.<e>"_s);
    photos.add(u"a.jpg"_s, jpeg(tiff(true, allThree)));
    photos.names();
    // An empty captureDates map shows that no file header was opened.
    EXPECT_EQ(photos.engine.captureDates().size(), 0);
}

} // namespace
} // namespace namenswerk
