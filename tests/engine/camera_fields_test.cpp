// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/camera_fields.h"
#include "engine/camera_value_text.h"
#include "engine/value_separators.h"
#include "tests/engine/folder_engine.h"
#include "tests/support/photo_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace namenswerk {

// gtest prints a CameraFields through this in failure messages; each value is put in brackets, so
// an empty field shows as [] and stays countable.
void PrintTo(const CameraFields &fields, std::ostream *out)
{
    for (const QString &value : fields.values) {
        *out << '[' << value.toStdString() << ']';
    }
}

namespace {

using namespace Qt::StringLiterals;
using namespace test;

// --- Numbers as names write them ---------------------------------------------

struct FractionCase {
    // The formatter under test; cases pair it with the fraction it gets as numerator and
    // denominator.
    QString (*format)(std::uint32_t, std::uint32_t);
    std::uint32_t numerator;
    std::uint32_t denominator;
    QString expected;
};

class CameraNumbers : public testing::TestWithParam<FractionCase> {};

TEST_P(CameraNumbers, AreWrittenWithoutSlash)
{
    const FractionCase &c = GetParam();
    // The fraction is streamed after the message so a failing case shows which input produced it.
    EXPECT_EQ(c.format(c.numerator, c.denominator), c.expected)
        << c.numerator << '/' << c.denominator;
}

// fNumberText divides and drops trailing zeros: 28/10 and 2800000/1000000 both give 2.8. A zero on
// either side gives an empty string. exposureText reduces a fraction before writing it: 10/2500
// gives 1-250, with a hyphen where the slash would be. 3/10 gives 0.3s and whole seconds give 2s.
// focalLengthText rounds to one decimal and drops a trailing .0: 425/100 = 4.25 gives 4.3mm, and
// 500/10 gives 50mm.
INSTANTIATE_TEST_SUITE_P(Fractions, CameraNumbers,
                         testing::Values(FractionCase{fNumberText, 28, 10, u"2.8"_s},
                                         FractionCase{fNumberText, 11, 1, u"11"_s},
                                         FractionCase{fNumberText, 95, 100, u"0.95"_s},
                                         FractionCase{fNumberText, 2800000, 1000000, u"2.8"_s},
                                         FractionCase{fNumberText, 0, 1, QString()},
                                         FractionCase{fNumberText, 28, 0, QString()},
                                         FractionCase{exposureText, 1, 250, u"1-250"_s},
                                         FractionCase{exposureText, 10, 2500, u"1-250"_s},
                                         FractionCase{exposureText, 1, 3, u"1-3"_s},
                                         FractionCase{exposureText, 3, 10, u"0.3s"_s},
                                         FractionCase{exposureText, 2, 1, u"2s"_s},
                                         FractionCase{exposureText, 13, 10, u"1.3s"_s},
                                         FractionCase{exposureText, 30, 1, u"30s"_s},
                                         FractionCase{exposureText, 0, 0, QString()},
                                         FractionCase{focalLengthText, 35, 1, u"35mm"_s},
                                         FractionCase{focalLengthText, 425, 100, u"4.3mm"_s},
                                         FractionCase{focalLengthText, 500, 10, u"50mm"_s},
                                         FractionCase{focalLengthText, 0, 10, QString()}));

// --- Reading the fields --------------------------------------------------------

CameraFields readBytes(QByteArray data)
{
    // data is taken by value, so the buffer reads a copy that lives until cameraFieldsFromHeader
    // returns.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return cameraFieldsFromHeader(buffer);
}

// Fills values in the order given, starting at the first CameraField position; positions not
// listed stay empty, so fields({}) means nothing was read.
CameraFields fields(std::initializer_list<QString> values)
{
    CameraFields out;
    std::size_t i = 0;
    for (const QString &value : values) {
        out.values[i++] = value;
    }
    return out;
}

// Order is make, model, lens, ISO, f-number, exposure, focal length. canonFields shows what each
// rational becomes: {4,1} gives 4, {1,250} gives 1-250, {50,1} gives 50mm.
const CameraExif canon{"Canon",  "Canon EOS R6", "RF24-105mm F4 L IS USM", 400, {4, 1},
                       {1, 250}, {50, 1}};
const CameraFields canonFields = fields({u"Canon"_s, u"Canon EOS R6"_s, u"RF24-105mm F4 L IS USM"_s,
                                         u"400"_s, u"4"_s, u"1-250"_s, u"50mm"_s});

struct ReadCase {
    const char *label;
    QByteArray data;
    CameraFields expected;
};

class CameraFieldFiles : public testing::TestWithParam<ReadCase> {};

TEST_P(CameraFieldFiles, GiveTheirFields)
{
    // The same Canon values must come out whether they sit in a JPEG, a bare TIFF or a HEIF, and
    // in either byte order.
    EXPECT_EQ(readBytes(GetParam().data), GetParam().expected);
}

// Leading and trailing blanks are trimmed and a tab or newline inside a text turns into one space.
// ISO is accepted as a LONG as well. Make alone in IFD0 still gives make. An entry whose type does
// not match its field gives no value: make as SHORT, f-number or ISO as ASCII. Files without Exif,
// videos and plain text give empty fields.
INSTANTIATE_TEST_SUITE_P(
    Files, CameraFieldFiles,
    testing::Values(
        ReadCase{"Jpeg", jpeg(cameraTiff(true, canon)), canonFields},
        ReadCase{"BigEndianTiff", cameraTiff(false, canon), canonFields},
        ReadCase{"Heif", heif(cameraTiff(false, canon)), canonFields},
        ReadCase{"PhoneWithShortMakeAndLongExposure",
                 jpeg(cameraTiff(false, {"LG", "LM-G710", "", 1600, {18, 10}, {2, 1}, {396, 100}})),
                 fields({u"LG"_s, u"LM-G710"_s, {}, u"1600"_s, u"1.8"_s, u"2s"_s, u"4mm"_s})},
        ReadCase{
            "BlanksAndControlsAroundTexts",
            jpeg(cameraTiff(true, {"NIKON CORPORATION  ", " NIKON\tD750\n", "", 0, {}, {}, {}})),
            fields({u"NIKON CORPORATION"_s, u"NIKON D750"_s})},
        ReadCase{"IsoAsLong", jpeg(tiffWith(true, {}, {{0x8827, 4, {}, {102400}}})),
                 fields({{}, {}, {}, u"102400"_s})},
        ReadCase{"NoExifDirectory", jpeg(tiffWith(true, {asciiEntry(0x010F, "Canon")})),
                 fields({u"Canon"_s})},
        ReadCase{"WrongTypesAreNoValues",
                 jpeg(tiffWith(true, {shortEntry(0x010F, 7)},
                               {asciiEntry(0x829D, "2.8"), asciiEntry(0x8827, "400")})),
                 {}},
        ReadCase{"NoExif", jpeg(QByteArray()), {}}, ReadCase{"Video", movie("isom", 0, false), {}},
        ReadCase{"Text", "no photo at all", {}}),
    [](const auto &info) { return std::string(info.param.label); });

// Values and directories placed where no file reaches are skipped: the
// fields that lie in the file are still read, and nothing outside it.
TEST(CameraFieldFiles, ForgedPlacesYieldNothingOrTheRest)
{
    // Finds the lens entry by its tag and ASCII type bytes. A TIFF entry is tag (2 bytes), type
    // (2) and count (4), so +8 is its value offset, which is pointed far past the end of the file.
    QByteArray forgedLens = jpeg(cameraTiff(true, canon));
    const qsizetype lens = forgedLens.indexOf(QByteArray("\x34\xA4\x02\x00", 4));
    ASSERT_GT(lens, 0);
    forgedLens.replace(lens + 8, 4, QByteArray("\xF0\xFF\xFF\x7F", 4));
    CameraFields withoutLens = canonFields;
    // Only the lens must vanish; every other Canon field is still expected.
    withoutLens.values[static_cast<std::size_t>(CameraField::Lens)].clear();
    EXPECT_EQ(readBytes(forgedLens), withoutLens);

    const QByteArray good = cameraTiff(false, canon);
    std::vector<QByteArray> hostile;
    // Each cut ends the big-endian TIFF inside its header or its first directory.
    for (const qsizetype cut : {4, 9, 20, 40}) {
        hostile.push_back(good.left(cut));
    }
    // A little-endian TIFF whose IFD0 holds a single Exif pointer that leads back to offset 8, the
    // IFD0 itself; reading must not follow it round forever.
    Bytes loop(true);
    loop.out = "II";
    loop.u16(42).u32(8).u16(1).u16(0x8769).u16(4).u32(1).u32(8).u32(0);
    hostile.push_back(loop.out);
    QByteArray farExif = good;
    // Moves the Exif directory pointer to an offset no file of this size reaches.
    farExif.replace(farExif.indexOf(QByteArray("\x87\x69", 2)) + 8, 4, "\x7F\xFF\xFF\xF0");
    hostile.push_back(farExif);
    for (const QByteArray &data : hostile) {
        const CameraFields read = readBytes(data);
        // Indices 2 to 6 are lens through focal length in canonFields order. Make and model are
        // not checked, since the directory holding them can still be intact.
        for (int field : {2, 3, 4, 5, 6}) {
            EXPECT_TRUE(read.values[static_cast<std::size_t>(field)].isEmpty())
                << data.toHex().toStdString();
        }
    }
}

// --- The tokens in the engine ------------------------------------------------

struct TokenCase {
    QString templateText;
    QString expected;
};

// Names each parameter by its template text in gtest output.
void PrintTo(const TokenCase &c, std::ostream *out)
{
    *out << c.templateText.toStdString();
}

class CameraFieldTemplates : public testing::TestWithParam<TokenCase> {};

TEST_P(CameraFieldTemplates, NameThePhoto)
{
    // FolderEngine renames the added files with the template under test.
    FolderEngine photos(GetParam().templateText);
    photos.add(u"IMG_0001.jpg"_s, jpeg(cameraTiff(true, canon)));
    EXPECT_EQ(photos.names(), QStringList{GetParam().expected});
    // Camera values must give a valid name, not just some text.
    EXPECT_EQ(photos.list.at(0).status, EntryStatus::Ok);
}

// Token and field names ignore case, as <X:ISO> and <x:FNumber> show. A condition's compared value
// does not: canon fails against Canon. =: matches an empty field and =* any value. A slash in a
// condition's text survives into the name.
INSTANTIATE_TEST_SUITE_P(
    , CameraFieldTemplates,
    testing::Values(
        TokenCase{u"<x:make> <x:model> <n>.<e>"_s, u"Canon Canon EOS R6 IMG_0001.jpg"_s},
        TokenCase{u"<x:lens>.<e>"_s, u"RF24-105mm F4 L IS USM.jpg"_s},
        TokenCase{u"<x:focal> f<x:fnumber> <x:exposure> ISO<x:iso>.<e>"_s,
                  u"50mm f4 1-250 ISO400.jpg"_s},
        TokenCase{u"<X:ISO>_<x:FNumber>.<e>"_s, u"400_4.jpg"_s},
        TokenCase{u"<x:lens=:ohne Objektiv><x:lens=*:mit Objektiv>.<e>"_s, u"mit Objektiv.jpg"_s},
        TokenCase{u"<x:iso=400:Tag/><x:iso=3200:Nacht/><n>.<e>"_s, u"Tag/IMG_0001.jpg"_s},
        TokenCase{u"<x:make=canon:klein><x:make=Canon:gross>.<e>"_s, u"gross.jpg"_s}));

TEST(CameraFieldTokens, MissingFieldsAndTheirConditions)
{
    // The JPEG has no Exif, so lens and model are empty. The blank between them does not stay
    // before the extension.
    FolderEngine photos(u"<x:lens=:ohne Objektiv><x:lens> <x:model>.<e>"_s);
    photos.add(u"scan.jpg"_s, jpeg(QByteArray()));
    EXPECT_EQ(photos.names(), QStringList{u"ohne Objektiv.jpg"_s});
}

TEST(CameraFieldTokens, TraceShowsEachField)
{
    // In the trace, a camera token is written with X, a conditional one gets a question mark, and
    // literal text is quoted.
    FolderEngine photos(u"<x:model>_<x:exposure><x:lens=:-><x:iso=*:!>.<e>"_s);
    photos.add(u"a.jpg"_s, jpeg(cameraTiff(true, {"", "X100V", "", 160, {}, {1, 1000}, {}})));
    photos.names();
    EXPECT_EQ(photos.list.nameTrace(0),
              u"<X:model>=X100V '_' <X:exposure>=1-1000 <X:lens?>=- <X:iso?>=! '.' <E>=jpg"_s);
}

TEST(CameraFieldTokens, SlashInALensNameStaysACharacter)
{
    FolderEngine photos(u"<x:lens>.<e>"_s);
    photos.add(u"a.jpg"_s, jpeg(cameraTiff(true, {"", "", "EF50mm f/1.8 STM", 0, {}, {}, {}})));
    const QStringList names = photos.names();
    // The slash comes from a value, so it stays a character rather than a folder step, and the
    // name is reported as invalid.
    EXPECT_EQ(withValueSeparatorsShown(names[0]), u"EF50mm f/1.8 STM.jpg"_s);
    EXPECT_EQ(photos.list.at(0).status, EntryStatus::InvalidName);
    // With a replacement set in txtReplace, the slash becomes a hyphen and the name is valid.
    photos.settings.txtReplace = u"//>-"_s;
    EXPECT_EQ(photos.names(), QStringList{u"EF50mm f-1.8 STM.jpg"_s});
}

TEST(CameraFieldTokens, ReadEachFileOnceAndOnlyWhenAsked)
{
    // Nothing in this template asks for camera fields, so the file must not be read for them and
    // the cache stays empty.
    FolderEngine photos(u"<n>-<a%yyyy>.<e>"_s);
    photos.add(u"a.jpg"_s, jpeg(cameraTiff(true, canon)));
    photos.names();
    EXPECT_EQ(photos.engine.cameraFields().size(), 0);

    // Asking for <x:iso> through regReplace is enough to make the file be read.
    photos.settings.regReplace = u"<x:iso>"_s;
    photos.engine.setInputs(photos.settings);
    EXPECT_EQ(photos.names(), QStringList{u"400"_s});
    CameraExif other = canon;
    other.iso = 800; // same size, same time: not read again
    // The rewrite keeps size and modification time, so the cached 400 is kept and the count stays
    // at one.
    photos.rewriteUnnoticed(u"a.jpg"_s, jpeg(cameraTiff(true, other)));
    EXPECT_EQ(photos.names(), QStringList{u"400"_s});
    EXPECT_EQ(photos.engine.cameraFields().size(), 1);
    photos.engine.forgetFileContents(); // Ctrl+R
    // After the cache is dropped, the next naming reads the new ISO.
    EXPECT_EQ(photos.names(), QStringList{u"800"_s});
}

TEST(CameraFieldTokens, UnknownFieldsAndWidthsAreErrors)
{
    // Errors, in order: an unknown field, a width on x, an empty field, a condition without its
    // text, and a missing colon.
    for (const QString &text :
         {u"<x:maker>"_s, u"<x2:iso>"_s, u"<x:>"_s, u"<x:iso=400>"_s, u"<xiso>"_s}) {
        EXPECT_TRUE(TargetTemplate::parse(text).hasError()) << text.toStdString();
    }
    const TargetTemplate parsed = TargetTemplate::parse(u"<x:iso=:keine ISO>.<e>"_s);
    EXPECT_FALSE(parsed.hasError());
    // readsCameraFields tells the engine whether any x token is present; an m token does not
    // count.
    EXPECT_TRUE(parsed.readsCameraFields());
    EXPECT_FALSE(TargetTemplate::parse(u"<m:artist>.<e>"_s).readsCameraFields());
}

} // namespace
} // namespace namenswerk
