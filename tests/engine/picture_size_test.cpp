// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/entry_facts.h"
#include "engine/name_engine.h"
#include "engine/picture_size.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace namenswerk {

// Google Test finds this overload by argument-dependent lookup in namespace namenswerk, so failed
// comparisons print sizes as "640 x 480" rather than raw bytes.
void PrintTo(const PictureSize &size, std::ostream *out)
{
    *out << size.width << " x " << size.height;
}

namespace {

using namespace Qt::StringLiterals;

// --- Byte builders for tiny picture headers ---------------------------------

QByteArray bytes(std::initializer_list<int> values)
{
    // Each int is cast to char, which keeps only its low 8 bits, so callers pass values from 0 to
    // 255.
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

// Fills a zeroed buffer of exactly sizeof(T) bytes in big-endian order. For example,
// big<quint32>(13) gives 00 00 00 0D.
template <typename T> QByteArray big(T value)
{
    QByteArray out(sizeof(T), '\0');
    qToBigEndian(value, out.data());
    return out;
}

// Little-endian counterpart of big(). For example, little<quint16>(320) gives 40 01.
template <typename T> QByteArray little(T value)
{
    QByteArray out(sizeof(T), '\0');
    qToLittleEndian(value, out.data());
    return out;
}

// Only appends zero bytes. Data already at or past size comes back whole, never truncated, which
// the tiff() builder relies on.
QByteArray paddedTo(QByteArray data, qsizetype size)
{
    if (data.size() < size) {
        data.append(size - data.size(), '\0');
    }
    return data;
}

// The signature takes 8 bytes, the chunk length 4 and "IHDR" 4, then width fills bytes 16 to 19
// and height bytes 20 to 23. So the first 24 bytes are the least that carry both, which is what
// fileOf24Bytes and fileOf23Bytes probe. The CRC is left as zero.
QByteArray png(quint32 width, quint32 height)
{
    return "\x89PNG\r\n\x1a\n"_ba + big<quint32>(13) + "IHDR" + big(width) + big(height) +
           bytes({8, 2, 0, 0, 0}) + big<quint32>(0);
}

// Width and height are unsigned 16-bit little-endian values right after the 6-byte signature.
// gifWidth40000 checks they are not read as signed.
QByteArray gif(quint16 width, quint16 height)
{
    return paddedTo("GIF89a"_ba + little(width) + little(height), 32);
}

// The length field counts its own two bytes plus the payload but not the marker. For example, the
// 65-byte quantization payload gets length 67.
QByteArray jpegSegment(int marker, const QByteArray &payload)
{
    return bytes({0xFF, marker}) + big(static_cast<quint16>(payload.size() + 2)) + payload;
}

// The 9-byte payload stores precision, then height before width, then one component, so the
// segment length is 11. The same builder serves several frame markers (0xC0, 0xC1, 0xC2).
QByteArray frameHeader(int marker, quint16 width, quint16 height)
{
    return jpegSegment(marker, bytes({8}) + big(height) + big(width) + bytes({1, 1, 0x11, 0}));
}

// Segments are placed between start and end markers in the given order, with no check that the
// order is valid JPEG.
QByteArray jpeg(std::initializer_list<QByteArray> segments)
{
    QByteArray out = bytes({0xFF, 0xD8});
    for (const QByteArray &segment : segments) {
        out += segment;
    }
    return out + bytes({0xFF, 0xD9});
}

// Several JPEG cases start with this segment. jpegWithoutAppSegment shows that a frame with no
// application segment ahead of it yields no size.
const QByteArray app0 = jpegSegment(0xE0, "JFIF\0"_ba + bytes({1, 2, 0, 0, 1, 0, 1, 0, 0}));
// 1 byte of table info plus 64 values gives a 65-byte payload.
const QByteArray quantTable = jpegSegment(0xDB, QByteArray(65, '\1'));
// A table whose bytes would read as 1 x 2 if it were taken for a frame header.
const QByteArray huffmanTable = jpegSegment(0xC4, bytes({0x10, 0, 2, 0, 1, 0, 0, 0}));

// The boxes are a 12-byte signature box, a 20-byte file type box, then a header superbox wrapping
// a 22-byte image header box. Passing another imageHeaderType leaves the superbox with no image
// header, as in jp2WithoutImageHeader.
QByteArray jp2(quint32 width, quint32 height, const QByteArray &imageHeaderType = "ihdr"_ba)
{
    // 4 bytes of length, 4 of type and 4 of content give 12. The file type box therefore starts at
    // offset 12, whose length field jp2FileTypeBoxPastEnd overwrites.
    const QByteArray signature = big<quint32>(12) + "jP  " + bytes({0x0D, 0x0A, 0x87, 0x0A});
    // Length, type, brand, minor version and one compatible brand are 4 bytes each, 20 in all.
    const QByteArray fileType = big<quint32>(20) + "ftyp" + "jp2 " + big<quint32>(0) + "jp2 ";
    // Height is written before width, both 32-bit. That is why jp2WiderThan16Bits can carry a
    // width of 100000.
    const QByteArray imageHeader = big<quint32>(22) + imageHeaderType + big(height) + big(width) +
                                   big<quint16>(3) + bytes({7, 7, 0, 0});
    // The superbox length is its own 8-byte header plus the 22-byte image header, so 30.
    return signature + fileType + big<quint32>(8 + imageHeader.size()) + "jp2h" + imageHeader;
}

// A 14-byte file header is followed by a 40-byte info header, padded to 54 bytes. Width sits at
// offsets 18 to 21 and the signed height at 22 to 25, so left(24) splits the height field in
// bitmapHeightCutShort. A negative height marks a top-down bitmap.
QByteArray bitmap(qint32 width, qint32 height)
{
    return paddedTo("BM"_ba + little<quint32>(54) + little<quint32>(0) + little<quint32>(54) +
                        little<quint32>(40) + little(width) + little(height) + little<quint16>(1) +
                        little<quint16>(24),
                    54);
}

// The older 12-byte core header holds 16-bit width and height, making a 26-byte file that matches
// its own size fields without padding.
QByteArray os2Bitmap(quint16 width, quint16 height)
{
    return "BM"_ba + little<quint32>(26) + little<quint32>(0) + little<quint32>(26) +
           little<quint32>(12) + little(width) + little(height) + little<quint16>(1) +
           little<quint16>(24);
}

// One directory entry, always written with a count of 1 so that the value fits inline in the
// entry.
struct TiffEntry {
    quint16 tag;
    quint16 type; // 3 short, 4 long
    // For Short entries only the low 16 bits are written, followed by two zero bytes.
    quint32 value;
};

// Values for TiffEntry::type, matching the codes in the comment there.
constexpr quint16 Short = 3;
constexpr quint16 Long = 4;

// Writes the 8-byte header, zero padding up to the directory offset, the entry count, 12-byte
// entries and the next-directory offset, then pads to at least 32 bytes. The magic parameter lets
// tiffWrongMagic write 43.
QByteArray tiff(bool bigEndian, quint32 directory, std::initializer_list<TiffEntry> entries,
                quint32 nextDirectory = 0, quint16 magic = 42)
{
    const auto u16 = [&](quint16 v) { return bigEndian ? big(v) : little(v); };
    const auto u32 = [&](quint32 v) { return bigEndian ? big(v) : little(v); };
    // "MM" selects big-endian and "II" little-endian. Every later u16/u32 follows the same choice.
    QByteArray out = (bigEndian ? "MM"_ba : "II"_ba) + u16(magic) + u32(directory);
    // An offset below 8 adds no padding, so the entries still start at byte 8 while the header
    // records the smaller offset. tiffDirectoryAtOffsetZero depends on this.
    out = paddedTo(out, directory);
    out += u16(static_cast<quint16>(entries.size()));
    for (const TiffEntry &e : entries) {
        // A short value is left-justified in the 4-byte value field.
        const QByteArray value =
            e.type == Short ? u16(static_cast<quint16>(e.value)) + u16(0) : u32(e.value);
        out += u16(e.tag) + u16(e.type) + u32(1) + value;
    }
    // A nonzero nextDirectory chains to another directory. Passing 8 with a directory at 8 makes
    // it point to itself.
    return paddedTo(out + u32(nextDirectory), 32);
}

// Four header bytes are followed by the inclusive window corners, padded to the 128-byte header.
// The reader is expected to return right - left + 1 by bottom - top + 1, so pcx(10, 20, 109, 69)
// gives 100 x 50.
QByteArray pcx(quint16 left, quint16 top, quint16 right, quint16 bottom)
{
    return paddedTo(
        bytes({0x0A, 5, 1, 8}) + little(left) + little(top) + little(right) + little(bottom), 128);
}

// Three type bytes and 9 zero bytes of colour map and origin put width at offset 12 and height at
// 14, so left(13) in targaCutShort splits the width. Types 2 and 10 are read; 0x20 is refused.
QByteArray targa(quint16 width, quint16 height, int imageType = 2)
{
    return paddedTo(bytes({0, 0, imageType}) + QByteArray(9, '\0') + little(width) +
                        little(height) + bytes({24, 0}),
                    32);
}

// --- Files of every known format, read by name from disk ---------------------

// The file name decides what the reader may try, as it does on disk.
struct PictureCase {
    // Serves both as the printed parameter and, through caseName, as the generated test name, so
    // it must be unique and use only letters, digits and underscores.
    const char *label;
    // Only its extension is meant to matter. The reader decides from it which formats to try.
    QString fileName;
    QByteArray content;
    // A default PictureSize means the reader is expected to report no size.
    PictureSize expected;
};

// Lets Google Test print a case by its label instead of dumping the struct bytes.
std::ostream &operator<<(std::ostream &out, const PictureCase &c)
{
    return out << c.label;
}

std::string caseName(const testing::TestParamInfo<PictureCase> &info)
{
    return info.param.label;
}

// Goes through a real file on disk, so extension handling and file opening are exercised together
// with parsing.
class PictureFileTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFileTest, ReadsSizeFromHeader)
{
    const test::TempFolder folder;
    // The content is written under the case's own file name, because the name decides what the
    // reader may try.
    const QString path = folder.write(GetParam().fileName, GetParam().content);
    EXPECT_EQ(readPictureSize(path), GetParam().expected);
}

// A little-endian TIFF whose first directory lies 600 bytes in, with the size
// tags behind four other entries.
const QByteArray tiffLateDirectory = tiff(false, 600,
                                          {{0xFE, Long, 0},
                                           {0xFF, Short, 1},
                                           {0xF0, Short, 9},
                                           {0xF1, Short, 9},
                                           {0x100, Short, 800},
                                           {0x101, Short, 600}});

// The expected values record which contents each name admits. A .jpg name takes PNG content but
// not TIFF, a .gif name takes TIFF, a .png name refuses a bitmap, and a .bmp name refuses PCX and
// TGA. A .txt name or a name without an extension gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureFileTest,
    testing::Values(
        PictureCase{"png", u"a.png"_s, png(640, 480), {640, 480}},
        PictureCase{"pngNamedJpg", u"a.jpg"_s, png(640, 480), {640, 480}},
        PictureCase{"pngNamedTxt", u"a.txt"_s, png(640, 480), {}},
        PictureCase{"pngWithoutExtension", u"png"_s, png(640, 480), {}},
        PictureCase{"pngUpperCaseExtension", u"A.PNG"_s, png(640, 480), {640, 480}},
        PictureCase{"pngWiderThan16Bits", u"a.png"_s, png(70000, 3), {70000, 3}},
        PictureCase{"fileOf23Bytes", u"a.png"_s, png(640, 480).left(23), {}},
        PictureCase{"fileOf24Bytes", u"a.png"_s, png(640, 480).left(24), {640, 480}},
        PictureCase{"gif", u"a.gif"_s, gif(320, 200), {320, 200}},
        PictureCase{"gifWidth40000", u"a.gif"_s, gif(40000, 10), {40000, 10}},
        PictureCase{"jpegApp0",
                    u"a.jpg"_s,
                    jpeg({app0, quantTable, frameHeader(0xC0, 1024, 768)}),
                    {1024, 768}},
        PictureCase{"jpegApp1LongerThanABlock",
                    u"a.jpeg"_s,
                    jpeg({jpegSegment(0xE1, QByteArray(5000, 'x')), quantTable,
                          frameHeader(0xC0, 4000, 3000)}),
                    {4000, 3000}},
        PictureCase{"jpegApp2",
                    u"a.jpg"_s,
                    jpeg({jpegSegment(0xE2, "ICC"_ba), frameHeader(0xC1, 9, 7)}),
                    {9, 7}},
        PictureCase{
            "jpegProgressive", u"a.jpg"_s, jpeg({app0, frameHeader(0xC2, 800, 600)}), {800, 600}},
        PictureCase{"jpegTableBeforeFrame",
                    u"a.jpg"_s,
                    jpeg({app0, huffmanTable, frameHeader(0xC0, 800, 600)}),
                    {800, 600}},
        PictureCase{"jpegWithoutAppSegment",
                    u"a.jpg"_s,
                    jpeg({quantTable, frameHeader(0xC0, 800, 600)}),
                    {}},
        PictureCase{"jp2", u"a.jp2"_s, jp2(1920, 1080), {1920, 1080}},
        PictureCase{"jp2WiderThan16Bits", u"a.jp2"_s, jp2(100000, 50), {100000, 50}},
        PictureCase{"bitmap", u"a.bmp"_s, bitmap(640, 480), {640, 480}},
        PictureCase{"bitmapTopDown", u"a.bmp"_s, bitmap(640, -480), {640, 480}},
        PictureCase{"bitmapOs2Header", u"a.bmp"_s, os2Bitmap(300, 200), {300, 200}},
        PictureCase{"bitmapNamedPng", u"a.png"_s, bitmap(640, 480), {}},
        PictureCase{"tiffLittleEndian",
                    u"a.tif"_s,
                    tiff(false, 8, {{0xFE, Long, 0}, {0x100, Short, 1200}, {0x101, Short, 900}}),
                    {1200, 900}},
        PictureCase{"tiffBigEndianLongValues",
                    u"a.tiff"_s,
                    tiff(true, 8, {{0x100, Long, 1200}, {0x101, Long, 70000}}),
                    {1200, 70000}},
        PictureCase{"tiffBigEndianWidth40000",
                    u"a.tif"_s,
                    tiff(true, 8, {{0x100, Short, 40000}, {0x101, Short, 5}}),
                    {40000, 5}},
        PictureCase{"tiffDirectoryBeyond64K",
                    u"a.tif"_s,
                    tiff(true, 70000, {{0x100, Short, 64}, {0x101, Short, 48}}),
                    {64, 48}},
        PictureCase{"tiffDirectoryAfterHeaderArea", u"a.tif"_s, tiffLateDirectory, {800, 600}},
        PictureCase{"tiffNamedGif",
                    u"a.gif"_s,
                    tiff(false, 8, {{0x100, Short, 12}, {0x101, Short, 34}}),
                    {12, 34}},
        PictureCase{"tiffNamedJpg",
                    u"a.jpg"_s,
                    tiff(false, 8, {{0x100, Short, 12}, {0x101, Short, 34}}),
                    {}},
        PictureCase{"pcx", u"a.pcx"_s, pcx(0, 0, 639, 479), {640, 480}},
        PictureCase{"pcxWithOrigin", u"a.pcx"_s, pcx(10, 20, 109, 69), {100, 50}},
        PictureCase{"pcxNamedBmp", u"a.bmp"_s, pcx(0, 0, 639, 479), {}},
        PictureCase{"targa", u"a.tga"_s, targa(256, 128), {256, 128}},
        PictureCase{"targaRunLength", u"a.tga"_s, targa(256, 128, 10), {256, 128}},
        PictureCase{"targaUnknownImageType", u"a.tga"_s, targa(256, 128, 0x20), {}},
        PictureCase{"targaNamedBmp", u"a.bmp"_s, targa(256, 128), {}}),
    caseName);

// --- Hostile and broken headers, read from memory ----------------------------

class HostileHeaderTest : public testing::TestWithParam<PictureCase> {};

// Skips the file system: content comes from memory and pictureExtension turns the case's name into
// the extension argument.
TEST_P(HostileHeaderTest, NeverTrustsBytesItDidNotGet)
{
    QBuffer buffer;
    buffer.setData(GetParam().content);
    // The buffer must be open before pictureSizeFromHeader can read from it.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(pictureSizeFromHeader(buffer, pictureExtension(GetParam().fileName)),
              GetParam().expected);
}

// Each 0xFE segment is 4 bytes with length 2, so 5000 of them add 20000 bytes. jpegTooManySegments
// expects the reader to give up before reaching the frame header behind them.
QByteArray manyEmptySegments(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        out += jpegSegment(0xFE, {});
    }
    return out;
}

// Appended after broken prefixes, so that a reader which resyncs past a bad length would still
// find a valid frame. The expected empty size shows it must not.
const QByteArray plainJpeg = jpeg({app0, frameHeader(0xC0, 800, 600)});
// An 8-byte header, a 2-byte count and two 12-byte entries. Cutting at 8 + 2 + 12 + 6 leaves the
// second entry half written.
const QByteArray plainTiff = tiff(false, 8, {{0x100, Short, 12}, {0x101, Short, 34}});

// Cutting 9 bytes off plainJpeg removes the 2-byte end marker and 7 of the frame's 9 payload
// bytes. 0x7FFFFFFF is the largest PNG width accepted and 0x80000000 is refused, as is a TIFF long
// of the same value. A bitmap height of INT32_MIN cannot be negated into a positive int, and its
// expected size is empty. A TIFF with only a width still yields {12, 0}.
INSTANTIATE_TEST_SUITE_P(
    Broken, HostileHeaderTest,
    testing::Values(
        PictureCase{"jpegSegmentLengthZero",
                    u"a.jpg"_s,
                    paddedTo(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0}), 32) + plainJpeg,
                    {}},
        PictureCase{"jpegSegmentLengthOne",
                    u"a.jpg"_s,
                    paddedTo(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 1}), 32) + plainJpeg,
                    {}},
        PictureCase{"jpegSegmentPastEnd",
                    u"a.jpg"_s,
                    paddedTo(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0}), 32),
                    {}},
        PictureCase{
            "jpegFrameHeaderCutShort", u"a.jpg"_s, plainJpeg.left(plainJpeg.size() - 9), {}},
        PictureCase{"jpegFillBytesBeforeFrame",
                    u"a.jpg"_s,
                    jpeg({app0, bytes({0xFF, 0xFF}) + frameHeader(0xC0, 800, 600)}),
                    {800, 600}},
        PictureCase{"jpegTooManySegments",
                    u"a.jpg"_s,
                    jpeg({app0, manyEmptySegments(5000), frameHeader(0xC0, 800, 600)}),
                    {}},
        PictureCase{"tiffDirectoryAtOffsetZero", u"a.tif"_s, tiff(false, 0, {}), {}},
        PictureCase{"tiffDirectoryPastEnd",
                    u"a.tif"_s,
                    tiff(true, 8, {}).replace(4, 4, big<quint32>(0xFFFFFFF0u)),
                    {}},
        PictureCase{
            "tiffDirectoryPointingToItself", u"a.tif"_s, tiff(false, 8, {{0xFE, Long, 0}}, 8), {}},
        PictureCase{"tiffEntriesCutShort", u"a.tif"_s, plainTiff.left(8 + 2 + 12 + 6), {}},
        PictureCase{"tiffOnlyWidth", u"a.tif"_s, tiff(false, 8, {{0x100, Short, 12}}), {12, 0}},
        PictureCase{"tiffWrongMagic",
                    u"a.tif"_s,
                    tiff(false, 8, {{0x100, Short, 12}, {0x101, Short, 34}}, 0, 43),
                    {}},
        PictureCase{"tiffWidthBeyondInt",
                    u"a.tif"_s,
                    tiff(true, 8, {{0x100, Long, 0x80000000u}, {0x101, Short, 1}}),
                    {}},
        PictureCase{"pngWidthBeyondInt", u"a.png"_s, png(0x80000000u, 1), {}},
        PictureCase{
            "pngLargestInt", u"a.png"_s, png(0x7FFFFFFFu, 1), {std::numeric_limits<int>::max(), 1}},
        PictureCase{"bitmapMostNegativeHeight",
                    u"a.bmp"_s,
                    bitmap(1, std::numeric_limits<qint32>::min()),
                    {}},
        PictureCase{"bitmapNegativeWidth", u"a.bmp"_s, bitmap(-640, 480), {}},
        PictureCase{"bitmapHeightCutShort", u"a.bmp"_s, bitmap(640, 480).left(24), {}},
        PictureCase{"jp2FileTypeBoxPastEnd",
                    u"a.jp2"_s,
                    jp2(10, 10).replace(12, 4, big<quint32>(0xFFFFFF00u)),
                    {}},
        PictureCase{"jp2WithoutImageHeader", u"a.jp2"_s, jp2(10, 10, "xxxx"_ba), {}},
        PictureCase{"pcxCornersSwapped", u"a.pcx"_s, pcx(100, 0, 10, 10), {}},
        PictureCase{"targaCutShort", u"a.tga"_s, targa(256, 128).left(13), {}}),
    caseName);

// --- How much is read -----------------------------------------------------------

class CountingBuffer : public QBuffer {
public:
    // Total of the byte counts that QBuffer::readData returned. Error results (negative) are not
    // added.
    qint64 delivered = 0;

protected:
    // Counts at the device level. With the buffer opened Unbuffered, every read the parser makes
    // reaches this method directly.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = QBuffer::readData(data, maxSize);
        delivered += n > 0 ? n : 0;
        return n;
    }
};

// A PNG header fits in the first 2048-byte block. The JPEG frame header sits behind a 50000-byte
// APP1 segment, yet at most two blocks may be delivered, so the segment body has to be skipped
// without reading it.
TEST(PictureSizeReading, ReadsOnlyTheBlocksThatHoldTheSize)
{
    constexpr qint64 block = 2048;
    // 100000 trailing bytes make any read past the header show up in the count.
    const QByteArray largePng = png(640, 480) + QByteArray(100000, 'p');
    const QByteArray jpegWithLargeExif =
        jpeg({jpegSegment(0xE1, QByteArray(50000, 'e')), frameHeader(0xC0, 800, 600)}) +
        QByteArray(100000, 'j');

    for (const auto &[content, extension, limit] :
         {std::tuple{largePng, PictureExtension::Png, block},
          std::tuple{jpegWithLargeExif, PictureExtension::Jpeg, 2 * block}}) {
        CountingBuffer buffer;
        buffer.setData(content);
        // Unbuffered stops QIODevice from reading ahead into its own buffer, which would inflate
        // delivered beyond what the parser requested.
        buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Any non-default size counts as success here; the exact values are checked in the other
        // suites.
        EXPECT_NE(pictureSizeFromHeader(buffer, extension), PictureSize{});
        EXPECT_LE(buffer.delivered, limit);
    }
}

// A pipe, a missing path and a folder all carry a picture extension, so only the kind of entry can
// make the reader refuse them.
TEST(PictureSizeReading, NeverOpensWhatIsNoRegularFile)
{
    const test::TempFolder folder;
    // Opening a named pipe would wait for a writer that never comes.
    const QString pipe = folder.file(u"pipe.png"_s);
    // mkfifo is POSIX. ASSERT ends the test if the pipe cannot be made, so the pipe check below
    // never runs without one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Returning at all proves the reader checked the entry type before opening, since opening the
    // pipe would block.
    EXPECT_EQ(readPictureSize(pipe), PictureSize{});

    EXPECT_EQ(readPictureSize(folder.file(u"missing.png"_s)), PictureSize{});
    // Writing a file inside makes dir.png exist as a folder whose name still ends in .png.
    folder.write(u"dir.png/inside"_s);
    EXPECT_EQ(readPictureSize(folder.file(u"dir.png"_s)), PictureSize{});
}

// --- Facts of an entry ------------------------------------------------------------

TEST(EntryFacts, AddPictureSizeToSizeAndDate)
{
    // Facts are read in one call from a written PNG, a folder named like a picture and a missing
    // path.
    const test::TempFolder folder;
    const QByteArray content = png(640, 480) + QByteArray(100, 'x');
    const FileFacts picture = readEntryFacts(folder.write(u"photo.png"_s, content));
    // fileSize64 is the size in 64-byte units. The PNG header is 33 bytes, plus 100 gives 133, and
    // 133 >> 6 = 2.
    EXPECT_EQ(picture.fileSize64, content.size() >> 6);
    EXPECT_NE(picture.fileTime, 0);
    EXPECT_EQ(picture.pictureWidth, 640);
    EXPECT_EQ(picture.pictureHeight, 480);

    folder.write(u"album.png/inside.txt"_s);
    const FileFacts album = readEntryFacts(folder.file(u"album.png"_s));
    // A folder is reported as -2, the value sizeText shows as a folder mark.
    EXPECT_EQ(album.fileSize64, -2);
    EXPECT_EQ(album.pictureWidth, 0);
    EXPECT_EQ(album.pictureHeight, 0);

    const FileFacts missing = readEntryFacts(folder.file(u"gone.png"_s));
    // A missing entry is reported as -1, which sizeText shows as a cross.
    EXPECT_EQ(missing.fileSize64, -1);
    EXPECT_EQ(missing.pictureWidth, 0);
}

// The window reads no picture at the start: a long list would open every
// file. The first template that asks for picture sizes reads them, once.
TEST(EntryFacts, PictureSizesWaitForATemplateThatAsksForThem)
{
    const test::TempFolder folder;
    folder.write(u"photo.png"_s, png(640, 480));
    folder.write(u"album.png/inside.txt"_s);
    // The list reads each entry's facts through readEntryFactsWithoutPicture, so adding paths
    // leaves picture sizes unread.
    FileList list(readEntryFactsWithoutPicture);
    list.currentFolder = folder.path();
    for (const QString &name : {u"photo.png"_s, u"album.png"_s, u"gone.png"_s}) {
        list.addPathLine(name, true);
    }
    NameEngine engine;
    RenameSettings settings;
    // Each call sets the template, asks for a name refresh and runs the engine, then returns the
    // new names in list order.
    const auto namesFor = [&](const QString &templateText) {
        settings.regReplace = templateText;
        engine.setInputs(settings);
        list.requestRefresh(RefreshLevel::Names);
        engine.refresh(list, settings);
        QStringList names;
        for (const FileEntry &entry : list.entries()) {
            names.append(entry.newName);
        }
        return names;
    };

    // A template without picture fields must leave every entry at the PictureUnread marker,
    // including the folder and the missing file.
    EXPECT_EQ(namesFor(u"<n>_<c>.<e>"_s),
              (QStringList{u"photo_001.png"_s, u"album_002.png"_s, u"gone_003.png"_s}));
    for (const FileEntry &entry : list.entries()) {
        EXPECT_EQ(entry.pictureWidth, FileEntry::PictureUnread);
        EXPECT_EQ(entry.pictureHeight, FileEntry::PictureUnread);
    }

    // The <px> and <py> fields trigger the read. Entries that have no picture size show 0.
    EXPECT_EQ(namesFor(u"<n>_<px>x<py>.<e>"_s),
              (QStringList{u"photo_640x480.png"_s, u"album_0x0.png"_s, u"gone_0x0.png"_s}));
    // Read once: a changed file shows its new size only after its facts are read again.
    folder.write(u"photo.png"_s, png(800, 600));
    // The file now holds 800 x 600, but the size read earlier is still used.
    EXPECT_EQ(namesFor(u"<px>.<e>"_s).front(), u"640.png"_s);
    // Reading all facts again drops the stored size, so the next template reads the new one.
    list.refreshAllFacts();
    EXPECT_EQ(namesFor(u"<px>.<e>"_s).front(), u"800.png"_s);
}

} // namespace
} // namespace namenswerk
