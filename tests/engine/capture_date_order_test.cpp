// SPDX-License-Identifier: GPL-3.0-or-later
// Which source a capture date comes from when a file holds several: Exif,
// XMP in each of its places, the QuickTime creation date, the movie header.

#include "engine/capture_date.h"
#include "engine/xmp_dates.h"
#include "tests/engine/folder_engine.h"
#include "tests/support/photo_bytes.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;
using namespace test;
using S = CaptureSource;

// Builds expected values: the reader keeps a date's clock time and counts it as UTC, whatever
// offset the text carries.
std::int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}

// Movie header times are UTC. The reader gives them as local clock time counted as UTC, so in a
// zone two hours ahead, noon becomes 14:00.
std::int64_t local(std::int64_t utcSeconds)
{
    return utcSeconds + QDateTime::fromSecsSinceEpoch(utcSeconds).offsetFromUtc();
}

CaptureDate readBytes(QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Reads from a copy held by the buffer for the length of the call.
    return captureDateFromHeader(buffer);
}

// --- Date texts ------------------------------------------------------------

struct DateTextCase {
    const char *text;
    // nullopt means the text gives no date.
    std::optional<std::int64_t> expected;
};

class XmpDateTexts : public testing::TestWithParam<DateTextCase> {};

TEST_P(XmpDateTexts, KeepTheClockTimeAndFillMissingParts)
{
    EXPECT_EQ(xmpDateValue(GetParam().text), GetParam().expected) << GetParam().text;
}

// Offsets are ignored: +02:00, -07:00, a Z with fraction and the compact +0900 all keep 14:03:59.
// Missing seconds become zero and a missing month or day becomes 1. Exif colon style with leading
// blanks is accepted. Zeros, month 13, hour 25, a one-digit month, blank placeholders and an empty
// text give nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmpDateTexts,
    testing::Values(
        DateTextCase{"2024-05-17T14:03:59", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"2024-05-17T14:03:59+02:00", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"2024-05-17T14:03:59-07:00", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"2024-05-17T14:03:59.250Z", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"2024-05-17T14:03:59+0900", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"2024-05-17T14:03+01:00", utc(2024, 5, 17, 14, 3)},
        DateTextCase{"2024-05-17", utc(2024, 5, 17)}, DateTextCase{"2024-05", utc(2024, 5, 1)},
        DateTextCase{"2024", utc(2024, 1, 1)},
        DateTextCase{"  2024:05:17 14:03:59", utc(2024, 5, 17, 14, 3, 59)},
        DateTextCase{"0000-00-00T00:00:00", std::nullopt}, DateTextCase{"2024-13-01", std::nullopt},
        DateTextCase{"2024-05-17T25:00", std::nullopt}, DateTextCase{"2024-5-17", std::nullopt},
        DateTextCase{"    :  :     :  :  ", std::nullopt}, DateTextCase{"", std::nullopt}));

// --- The order of the sources ------------------------------------------------

constexpr int Original = 0x9003;
constexpr int Created = 0x9004;
constexpr int Changed = 0x0132;
// An Exif DateTime is written on every save, which is why it ranks below the capture dates.
const QByteArray july2 = "2022:07:02 09:30:00"; // IFD0 DateTime: the last save
const std::int64_t July2 = utc(2022, 7, 2, 9, 30);
const std::int64_t May17 = utc(2024, 5, 17, 14, 3, 59);
const std::int64_t June1 = utc(2023, 6, 1, 8, 0, 0);
const std::int64_t Mar3 = utc(2021, 3, 3, 7, 15, 0);
const std::int64_t MovieNoon = utc(2020, 1, 2, 12, 0, 0);
// QuickTime and MP4 headers count seconds from 1904; adding this difference turns a Unix time into
// that count.
constexpr quint64 MovieEpoch = 2082844800;

// A TIFF with nothing but IFD0 DateTime, so any other source found must outrank it.
const Tags onlySaved{{Changed, july2}};

QByteArray xmpAttributes(const QByteArray &attributes)
{
    return xmpPacket(xmpDescription(attributes));
}

// Three XMP dates, each a different day, so the chosen day shows which property won.
const QByteArray allXmp = xmpAttributes("exif:DateTimeOriginal=\"2024-05-17T14:03:59+02:00\" "
                                        "xmp:CreateDate=\"2023-06-01T08:00:00\" "
                                        "photoshop:DateCreated=\"2021-03-03T07:15:00\"");
const QByteArray createXmp = xmpAttributes("xmp:CreateDate=\"2023-06-01T08:00:00-05:00\"");

QByteArray movieAt(const QByteArray &moovExtra, const QByteArray &topExtra = {})
{
    // A QuickTime brand whose movie header says MovieNoon.
    return movie("qt  ", MovieNoon + MovieEpoch, false, moovExtra, topExtra);
}

struct OrderCase {
    const char *label;
    QByteArray data;
    CaptureDate expected;
};

class CaptureOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CaptureOrder, TakesTheFirstSourceInOrder)
{
    EXPECT_EQ(readBytes(GetParam().data).source, GetParam().expected.source);
    EXPECT_EQ(readBytes(GetParam().data).date, GetParam().expected.date);
}

// The order the cases prove is: Exif DateTimeOriginal, Exif CreateDate, XMP DateTimeOriginal, XMP
// CreateDate, XMP DateCreated, QuickTime creationdate, movie header, then Exif DateTime. XMP
// properties are found by their namespace: the prefix e bound to the Exif namespace counts, old
// xap counts, and undeclared standard prefixes count. The prefix xmp bound to another URI does
// not.
INSTANTIATE_TEST_SUITE_P(
    Files, CaptureOrder,
    testing::Values(
        OrderCase{"ExifOriginalBeforeXmp",
                  jpeg(tiff(true, onlySaved, {{Original, "2024:05:17 14:03:59"}}), allXmp),
                  {May17, S::DateTimeOriginal}},
        OrderCase{"ExifCreateDateBeforeXmp",
                  jpeg(tiff(true, onlySaved, {{Created, "2023:06:01 08:00:00"}}), allXmp),
                  {June1, S::CreateDate}},
        OrderCase{"XmpOriginalBeforeItsOtherDates",
                  jpeg(tiff(false, onlySaved), allXmp),
                  {May17, S::XmpDateTimeOriginal}},
        OrderCase{"XmpCreateDateBeforeTheLastSave",
                  jpeg(tiff(true, onlySaved), createXmp),
                  {June1, S::XmpCreateDate}},
        OrderCase{"XmpWithoutExif", jpeg(QByteArray(), createXmp), {June1, S::XmpCreateDate}},
        OrderCase{"XmpBeforeExifSegment",
                  [] {
                      // Copies the Exif APP1 segment, from its marker up to the frame marker, into
                      // a JPEG that already has an XMP segment. The Exif then comes second, and
                      // its DateTime still loses to XMP.
                      QByteArray data = jpeg(QByteArray(), createXmp);
                      const QByteArray exif = jpeg(tiff(true, onlySaved));
                      const qsizetype frame = exif.indexOf("\xFF\xC0");
                      const qsizetype app1 = exif.indexOf("\xFF\xE1");
                      return data.insert(data.indexOf("\xFF\xC0"), exif.mid(app1, frame - app1));
                  }(),
                  {June1, S::XmpCreateDate}},
        OrderCase{"XmpDateCreatedAsElementWithoutTime",
                  jpeg(tiff(true, onlySaved),
                       xmpPacket(xmpDescription(
                           "", "<photoshop:DateCreated>2021-03-03</photoshop:DateCreated>"))),
                  {utc(2021, 3, 3), S::XmpDateCreated}},
        OrderCase{"XmpElementsInOtherPrefixes",
                  jpeg(QByteArray(),
                       xmpPacket("<rdf:Description xmlns:e=\"http://ns.adobe.com/exif/1.0/\">"
                                 "<e:DateTimeOriginal>2024-05-17T14:03:59Z</e:DateTimeOriginal>"
                                 "</rdf:Description>")),
                  {May17, S::XmpDateTimeOriginal}},
        OrderCase{"XmpOfOldAdobePrograms",
                  jpeg(tiff(true, onlySaved),
                       xmpPacket("<rdf:Description xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" "
                                 "xap:CreateDate=\"2023-06-01T08:00:00+01:00\"/>")),
                  {June1, S::XmpCreateDate}},
        OrderCase{"XmpWithUndeclaredPrefixes",
                  jpeg(QByteArray(), "<x:xmpmeta><rdf:RDF><rdf:Description photoshop:DateCreated="
                                     "\"2021-03-03T07:15\" xap:CreateDate=\"2023-06-01T08:00\"/>"
                                     "</rdf:RDF></x:xmpmeta>"),
                  {June1, S::XmpCreateDate}},
        OrderCase{"XmpPrefixBoundElsewhereDoesNotCount",
                  jpeg(tiff(true, onlySaved),
                       xmpPacket("<rdf:Description xmlns:xmp=\"http://example.org/other/\" "
                                 "xmp:CreateDate=\"2023-06-01T08:00:00\"/>")),
                  {July2, S::DateTime}},
        OrderCase{"XmpCloseBracketInAValueAfterTheDate",
                  jpeg(QByteArray(), xmpAttributes("xmp:CreateDate=\"2023-06-01T08:00:00\" "
                                                   "tiff:Artist=\"a > b\"")),
                  {June1, S::XmpCreateDate}},
        OrderCase{"XmpCutOffAfterItsDate",
                  jpeg(QByteArray(), createXmp.left(createXmp.indexOf("</rdf:Description>"))),
                  {June1, S::XmpCreateDate}},
        OrderCase{"BrokenXmpLeavesTheLastSave",
                  jpeg(tiff(true, onlySaved), "<x:xmpmeta <<<"),
                  {July2, S::DateTime}},
        OrderCase{"TiffXmpTag",
                  tiffWith(false, {asciiEntry(Changed, july2), bytesEntry(700, createXmp)}),
                  {June1, S::XmpCreateDate}},
        OrderCase{"TiffXmpAsBytes",
                  tiffWith(true, {{700, 1, createXmp, {}}, asciiEntry(Changed, july2)}),
                  {June1, S::XmpCreateDate}},
        OrderCase{"HeifXmpItemBeforeTheLastSave",
                  heif(tiff(true, onlySaved), {.xmp = allXmp}),
                  {May17, S::XmpDateTimeOriginal}},
        OrderCase{"HeifXmpItemWithoutExif",
                  heif(QByteArray(), {.infeVersion = 3, .xmp = createXmp}),
                  {June1, S::XmpCreateDate}},
        OrderCase{"HeifMimeItemOfOtherContent",
                  heif(tiff(true, onlySaved), {.xmp = createXmp, .xmpContentType = "text/plain"}),
                  {July2, S::DateTime}},
        OrderCase{"Mp4XmpUuidBeforeTheMovieBoxes",
                  movieAt(quickTimeMeta("2021-03-03T07:15:00+0100"), xmpUuidBox(createXmp)),
                  {June1, S::XmpCreateDate}},
        OrderCase{"QuickTimeXmpInUserData",
                  movieAt(box("udta", box("XMP_", allXmp))),
                  {May17, S::XmpDateTimeOriginal}},
        OrderCase{"QuickTimeCreationDateBeforeTheMovieHeader",
                  movieAt(quickTimeMeta("2021-03-03T07:15:00+0900")),
                  {Mar3, S::QuickTimeCreationDate}},
        OrderCase{"IsoMetaWithCreationDate",
                  movieAt(quickTimeMeta("2021-03-03T07:15:00-0400", true)),
                  {Mar3, S::QuickTimeCreationDate}},
        OrderCase{"BrokenCreationDateLeavesTheMovieHeader",
                  movieAt(quickTimeMeta("yesterday")),
                  {local(MovieNoon), S::MovieHeader}},
        OrderCase{"MovieHeaderBeforeTheLastSave",
                  heif(tiff(true, onlySaved)) +
                      box("moov", movieHeader(MovieNoon + MovieEpoch, false)),
                  {local(MovieNoon), S::MovieHeader}},
        OrderCase{"LastSaveBeforeTheFileDate", jpeg(tiff(true, onlySaved)), {July2, S::DateTime}},
        OrderCase{"NothingInside", jpeg(QByteArray()), {}}),
    [](const auto &info) { return std::string(info.param.label); });

// Packets and boxes that lie about their sizes, nest entities or never end
// give no date and read nothing outside the file.
TEST(CaptureOrder, HostileXmpAndMovieBoxesYieldNothing)
{
    // Each of entities b to j repeats the one before ten times, so j would expand to 10^10
    // characters; no date may come from it.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        laughs += "<!ENTITY " + QByteArray(1, c) + " \"" +
                  QByteArray(1, char(c - 1)).prepend('&').append(';').repeated(10) + "\">";
    }
    laughs += "]><r xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreateDate=\"&j;\"/>";
    // An entity that refers to a file outside the document must neither be loaded nor give a date.
    const QByteArray external =
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
        "<r xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><xmp:CreateDate>&e;</xmp:CreateDate></r>";
    // An unclosed flood of brackets, a TIFF XMP tag cut short, and a uuid box shorter than its
    // 16-byte identifier.
    std::vector<QByteArray> hostile{
        jpeg(QByteArray(), laughs),
        jpeg(QByteArray(), external),
        jpeg(QByteArray(), QByteArray(60000, '<')),
        tiffWith(true, {{700, 7, createXmp, {}}}).left(40),
        box("ftyp", "isom0000") + box("uuid", QByteArray(10, '\xBE')),
    };
    QByteArray forgedTag = tiffWith(true, {bytesEntry(700, createXmp)});
    // 8 bytes of header, 2 of entry count, then tag and type of the first entry: the count field
    // starts at offset 14.
    forgedTag.replace(8 + 2 + 4, 4, QByteArray("\xFF\xFF\xFF\x7F", 4)); // count far past the end
    hostile.push_back(forgedTag);
    QByteArray forgedKeys = movie("qt  ", 0, false, quickTimeMeta("2021-03-03T07:15:00"));
    // The first key claims more than the box holds: the second is never reached.
    forgedKeys.replace(forgedKeys.indexOf("keys") + 12, 4, QByteArray("\x7F\xFF\xFF\xF0", 4));
    hostile.push_back(forgedKeys);
    for (const QByteArray &data : hostile) {
        // Only the first 200 bytes are printed, which keeps the 60000-byte case readable.
        EXPECT_EQ(readBytes(data).source, S::None) << data.left(200).toStdString();
    }
}

TEST(CaptureOrder, TheTraceNamesTheSource)
{
    // The JPEG's XMP CreateDate carries -05:00 and the movie's creationdate carries +0900. Both
    // names keep the written clock time, and the trace names the source that won.
    FolderEngine photos(u"<a%yyyy-%mm-%dd %hh.%ii>.<e>"_s);
    photos.add(u"edited.jpg"_s, jpeg(tiff(true, onlySaved), createXmp));
    photos.add(u"phone.mov"_s, movieAt(quickTimeMeta("2021-03-03T07:15:00+0900")));
    EXPECT_EQ(photos.names(), (QStringList{u"2023-06-01 08.00.jpg"_s, u"2021-03-03 07.15.mov"_s}));
    EXPECT_TRUE(photos.list.nameTrace(0).contains(u"(XMP xmp:CreateDate)"_s));
    EXPECT_TRUE(photos.list.nameTrace(1).contains(u"(QuickTime creationdate)"_s));
}

} // namespace
} // namespace namenswerk
