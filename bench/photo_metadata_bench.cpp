// SPDX-License-Identifier: GPL-3.0-or-later
// 10,000 JPEGs as an image editor saves them: Exif with the camera fields
// and only IFD0's DateTime (the last save), and an XMP packet that holds the
// capture date. The first read of their capture dates (which needs the XMP
// packet) and of their camera fields against a plain loop that reads each
// file's first 64 KiB; the recomputation after a keystroke, once all is
// kept, against one with the file date token. One XMP packet parsed alone
// shows what the packet costs by itself.

#include "bench/photo_folder.h"
#include "engine/name_engine.h"
#include "engine/xmp_dates.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace namenswerk {
namespace {

constexpr int FileCount = 10000;

class LittleEndian {
public:
    void u16(quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
    void u32(quint32 v)
    {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    }
    QByteArray out;
};

// IFD0: Make, Model, DateTime, the Exif pointer; Exif: exposure, aperture,
// ISO, focal length, lens. Values longer than four bytes follow the two
// directories in the order of their entries.
QByteArray exifTiff()
{
    struct Entry {
        quint16 tag;
        quint16 type;
        QByteArray value; // as stored: texts with their zero, fractions as two numbers
    };
    const auto text = [](quint16 tag, const char *value) {
        return Entry{tag, 2, QByteArray(value) + '\0'};
    };
    const auto fraction = [](quint16 tag, quint32 numerator, quint32 denominator) {
        LittleEndian b;
        b.u32(numerator);
        b.u32(denominator);
        return Entry{tag, 5, b.out};
    };
    const std::vector<Entry> ifd0{text(0x010F, "Canon"), text(0x0110, "Canon EOS R6"),
                                  text(0x0132, "2024:06:02 18:00:00")};
    const std::vector<Entry> exif{fraction(0x829A, 1, 250), fraction(0x829D, 28, 10),
                                  Entry{0x8827, 3, QByteArray("\x90\x01\0\0", 4)},
                                  fraction(0x920A, 50, 1), text(0xA434, "RF24-105mm F4 L IS USM")};
    const quint32 exifAt = 8 + 2 + 12 * 4 + 4;
    quint32 valueAt = exifAt + 2 + 12 * quint32(exif.size()) + 4;
    LittleEndian b;
    b.out = QByteArray("II\x2A\0\x08\0\0\0", 8);
    QByteArray values;
    const auto directory = [&](const std::vector<Entry> &entries, bool withExif) {
        b.u16(quint16(entries.size() + (withExif ? 1 : 0)));
        for (const Entry &entry : entries) {
            b.u16(entry.tag);
            b.u16(entry.type);
            b.u32(entry.type == 5 ? 1 : (entry.type == 3 ? 1 : quint32(entry.value.size())));
            if (entry.value.size() <= 4) {
                b.out += entry.value;
            } else {
                b.u32(valueAt + quint32(values.size()));
                values += entry.value;
            }
        }
        if (withExif) {
            b.u16(0x8769);
            b.u16(4);
            b.u32(1);
            b.u32(exifAt);
        }
        b.u32(0);
    };
    directory(ifd0, true);
    directory(exif, false);
    return b.out + values;
}

// About what an editor writes: several schemas, a history, 2 KiB of padding.
QByteArray xmpPacket()
{
    QByteArray history;
    for (int i = 0; i < 8; ++i) {
        history += "<rdf:li stEvt:action=\"saved\" stEvt:when=\"2024-06-02T18:00:00+02:00\" "
                   "stEvt:softwareAgent=\"Editor 2.10\" stEvt:changed=\"/\"/>\n";
    }
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
           "xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" "
           "xmlns:stEvt=\"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
           "xmpMM:DocumentID=\"gimp:docid:gimp:1b6c\" xmp:CreatorTool=\"Editor 2.10\" "
           "xmp:ModifyDate=\"2024-06-02T18:00:00+02:00\" tiff:Orientation=\"1\">\n"
           "<xmpMM:History><rdf:Seq>\n" +
           history +
           "</rdf:Seq></xmpMM:History>\n"
           "<dc:format>image/jpeg</dc:format>\n"
           "<xmp:CreateDate>2024-05-17T14:03:59+02:00</xmp:CreateDate>\n"
           "</rdf:Description></rdf:RDF></x:xmpmeta>\n" +
           QByteArray(2048, ' ') + "\n<?xpacket end=\"w\"?>";
}

QByteArray segment(quint8 marker, const QByteArray &content)
{
    const int length = int(content.size()) + 2;
    return QByteArray("\xFF", 1) + char(marker) + char(length >> 8) + char(length & 0xFF) + content;
}

QByteArray photo()
{
    return QByteArray("\xFF\xD8", 2) + segment(0xE1, QByteArray("Exif\0\0", 6) + exifTiff()) +
           segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmpPacket()) +
           QByteArray("\xFF\xDA", 2) + QByteArray(60 * 1024, 'x');
}

bench::PhotoFolder &photos()
{
    static bench::PhotoFolder shared(photo(), FileCount);
    return shared;
}

// Checks once that the names are what the files hold, so that the figures
// never measure a reader that found nothing.
void expectFirstName(benchmark::State &state, const FileList &list, const QString &expected)
{
    if (list.at(0).newName != expected) {
        state.SkipWithError(qPrintable(u"unexpected name " + list.at(0).newName));
    }
}

void recompute(benchmark::State &state, const QString &templateText, bool keep,
               const QString &expected)
{
    bench::PhotoFolder &p = photos();
    NameEngine engine;
    RenameSettings settings;
    settings.regReplace = templateText;
    engine.setInputs(settings);
    engine.recomputeNames(p.list, settings);
    if (!expected.isEmpty()) {
        expectFirstName(state, p.list, expected);
    }
    for (auto _ : state) {
        if (!keep) {
            engine.forgetFileContents();
        }
        engine.recomputeNames(p.list, settings);
    }
}

const QString DateTemplate = QStringLiteral("<a%yyyy-%mm-%dd %hh.%ii>.<e>");
const QString CameraTemplate = QStringLiteral("<x:model> <x:exposure> f<x:fnumber> ISO<x:iso>.<e>");

void BaselineRead64KiB(benchmark::State &state)
{
    bench::PhotoFolder &p = photos();
    for (auto _ : state) {
        for (int i = 0; i < FileCount; ++i) {
            QFile file(p.list.fullPath(i));
            file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
            benchmark::DoNotOptimize(file.read(64 * 1024));
        }
    }
}

void FirstReadOfXmpCaptureDates(benchmark::State &state)
{
    recompute(state, DateTemplate, false, QStringLiteral("2024-05-17 14.03.jpg"));
}

void FirstReadOfCameraFields(benchmark::State &state)
{
    recompute(state, CameraTemplate, false, QStringLiteral("Canon EOS R6 1-250 f2.8 ISO400.jpg"));
}

void BaselineKeystrokeFileDate(benchmark::State &state)
{
    recompute(state, QStringLiteral("<d%yyyy-%mm-%dd>.<e>"), true, {});
}

void KeystrokeWithKeptDates(benchmark::State &state)
{
    recompute(state, DateTemplate, true, {});
}

void KeystrokeWithKeptCameraFields(benchmark::State &state)
{
    recompute(state, CameraTemplate, true, {});
}

void OneXmpPacket(benchmark::State &state)
{
    const QByteArray packet = xmpPacket();
    for (auto _ : state) {
        benchmark::DoNotOptimize(captureDateFromXmp(packet));
    }
}

BENCHMARK(BaselineRead64KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstReadOfXmpCaptureDates)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstReadOfCameraFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineKeystrokeFileDate)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeWithKeptDates)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeWithKeptCameraFields)->Unit(benchmark::kMillisecond);
BENCHMARK(OneXmpPacket)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace namenswerk

BENCHMARK_MAIN();
