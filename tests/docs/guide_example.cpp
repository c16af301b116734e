// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/docs/guide_example.h"

#include "engine/abbreviate_path.h"
#include "engine/audio_tags.h"
#include "engine/camera_fields.h"
#include "engine/name_engine.h"
#include "engine/value_separators.h"
#include "model/file_list.h"
#include "model/list_reorder.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/exif_photo.h"
#include "tests/support/temp_folder.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace namenswerk::test {

namespace {

using ColumnReader = std::function<QString(GuideExample &, const QStringList &values)>;

// Every reader returns an empty string on success and an error text otherwise; this one also
// copies the single value into `into`.
QString single(const QStringList &values, QString &into)
{
    if (values.size() != 1) {
        return u"one value expected"_s;
    }
    into = values.front();
    return {};
}

// The entries of the case-mode lists; the "Nur …" texts are shown while
// "Großbuchstaben umwandeln" is on.
QString readCaseMode(GuideExample &example, const QStringList &values, int &mode)
{
    // Each entry maps a list text to its mode index and whether it needs "Großbuchstaben
    // umwandeln"; every "Nur" text shares the index of its plain twin.
    static const std::map<QString, std::pair<int, bool>> modes{
        {u"Unverändert"_s, {0, false}},
        {u"Alles klein"_s, {1, false}},
        {u"Erstes Zeichen groß"_s, {2, false}},
        {u"Nur erstes Zeichen groß"_s, {2, true}},
        {u"Ersten Buchstaben groß"_s, {3, false}},
        {u"Nur ersten Buchstaben groß"_s, {3, true}},
        {u"Wortanfänge groß"_s, {4, false}},
        {u"Nur Wortanfänge groß"_s, {4, true}},
        {u"Alles groß"_s, {5, false}},
    };
    QString text;
    if (QString error = single(values, text); !error.isEmpty()) {
        return error;
    }
    const auto found = modes.find(text);
    if (found == modes.end()) {
        return u"unknown case mode '%1'"_s.arg(text);
    }
    mode = found->second.first;
    // upper is only ever switched on here, so a plain entry read after a "Nur" entry leaves it on.
    example.upper = example.upper || found->second.second;
    return {};
}

QString readOption(GuideExample &example, const QString &option)
{
    static const QRegularExpression counterStart(u"^counter starts at (\\d+)$"_s);
    static const QRegularExpression counterStep(u"^counter step (-?\\d+)$"_s);
    static const QRegularExpression marked(u"^file (\\d+) (ignored|missing)$"_s);
    RenameSettings &s = example.settings;
    if (option == u"patterns case-sensitive") {
        s.regCase = true;
    } else if (option == u"search case-sensitive") {
        s.txtCase = true;
    } else if (option == u"first occurrence only") {
        s.txtAll = false;
    } else if (option == u"extension too") {
        s.txtName = false;
    } else if (option == u"Großbuchstaben umwandeln") {
        example.upper = true;
    } else if (const auto match = counterStart.match(option); match.hasMatch()) {
        example.counterStart = match.captured(1).toInt();
    } else if (const auto match = counterStep.match(option); match.hasMatch()) {
        s.counterStep = match.captured(1).toInt();
    } else if (option == u"counter per folder") {
        s.counterPerFolder = true;
    } else if (option == u"Ketten und Tausch auflösen") {
        s.resolveChains = true;
    } else if (option == u"Zahlen als Zahlen sortieren") {
        example.naturalOrder = true;
    } else if (option == u"list sorted by old name") {
        example.sortedByOldName = true;
    } else if (const auto match = marked.match(option); match.hasMatch()) {
        // "file 3 ignored" stores position 2: the guide counts files from 1, the list from 0;
        // checkShape rejects positions outside the files.
        auto &files = match.captured(2) == u"ignored" ? example.ignored : example.missing;
        files.push_back(match.captured(1).toInt() - 1);
    } else {
        // An unknown option is an error, not skipped, so a misspelt option in the guide fails its
        // example.
        return u"unknown option '%1'"_s.arg(option);
    }
    return {};
}

// "`001.jpg` … `100.jpg`" stands for every name from the first to the last,
// the number counted up with the width of the first.
QString readOldNames(GuideExample &example, const QStringList &values)
{
    // The groups are prefix, first number, suffix, then the same prefix and suffix around the last
    // number; "001.jpg` … `003.jpg" gives 001.jpg, 002.jpg and 003.jpg.
    static const QRegularExpression range(u"^(.*?)(\\d+)(.*)` … `\\1(\\d+)\\3$"_s);
    for (const QString &value : values) {
        const auto match = range.match(value);
        if (!match.hasMatch()) {
            example.oldNames.append(value);
            continue;
        }
        // The width comes from the first number's digits; rightJustified never cuts, so "9.txt` …
        // `11.txt" gives 9.txt, 10.txt, 11.txt, and a first number above the last gives no names.
        const int width = int(match.capturedLength(2));
        for (int number = match.captured(2).toInt(); number <= match.captured(4).toInt();
             ++number) {
            example.oldNames.append(match.captured(1) +
                                    QString::number(number).rightJustified(width, u'0') +
                                    match.captured(3));
        }
    }
    return {};
}

QString readOptions(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        // Options are separated by commas and trimmed; empty parts are skipped and the first
        // unknown one ends the reading.
        for (const QString &option : value.split(u',', Qt::SkipEmptyParts)) {
            if (QString error = readOption(example, option.trimmed()); !error.isEmpty()) {
                return error;
            }
        }
    }
    return {};
}

// "2016-03-07 14:05:09"
QString readFileTimes(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        const QStringList parts = value.split(u' ');
        // The time is read as UTC; a missing part becomes an empty string and so an invalid date,
        // and the size check catches extra parts.
        const QDateTime time(QDate::fromString(parts.value(0), Qt::ISODate),
                             QTime::fromString(parts.value(1), Qt::ISODate), Qt::UTC);
        if (parts.size() != 2 || !time.isValid()) {
            return u"bad file date '%1'"_s.arg(value);
        }
        example.fileTimes.push_back(time.toSecsSinceEpoch());
    }
    return {};
}

// "1920 × 1080"
QString readPictures(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        // The separator is the multiplication sign "×", not the letter x; a bad value is appended
        // before the check, but the error discards the whole example.
        const QStringList parts = value.split(u'×');
        bool width = false;
        bool height = false;
        example.pictures.emplace_back(parts.value(0).trimmed().toInt(&width),
                                      parts.value(1).trimmed().toInt(&height));
        if (parts.size() != 2 || !width || !height) {
            return u"bad picture size '%1'"_s.arg(value);
        }
    }
    return {};
}

// "2015-08-14 09:21:33", or "none" for a file that holds no capture date.
QString readCaptureDates(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        if (value == u"none") {
            // "none" stores an empty date, which photoBytes takes as a file without a capture
            // date.
            example.captureDates.emplace_back();
            continue;
        }
        const QDateTime time = QDateTime::fromString(value, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!time.isValid()) {
            return u"bad capture date '%1'"_s.arg(value);
        }
        // The date is kept in Exif's colon form: "2015-08-14 09:21:33" becomes "2015:08:14
        // 09:21:33".
        example.captureDates.push_back(time.toString(u"yyyy:MM:dd HH:mm:ss"_s).toLatin1());
    }
    return {};
}

// "1/250", "2.8", "50" as Exif keeps them: a numerator and a denominator.
std::optional<std::pair<quint32, quint32>> exifFraction(const QString &text)
{
    // With a slash the part after it is the denominator; otherwise each digit after the dot
    // multiplies it by 10. "1/250" gives (1, 250), "2.8" gives (28, 10), "50" gives (50, 1).
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype dot = text.indexOf(u'.');
    bool numberOk = false;
    bool denominatorOk = true;
    quint32 denominator = 1;
    if (slash >= 0) {
        denominator = text.mid(slash + 1).toUInt(&denominatorOk);
    } else if (dot >= 0) {
        for (qsizetype i = dot + 1; i < text.size(); ++i) {
            denominator *= 10;
        }
    }
    QString numerator = slash >= 0 ? text.left(slash) : text;
    numerator.remove(u'.');
    const quint32 value = numerator.toUInt(&numberOk);
    if (!numberOk || !denominatorOk) {
        return std::nullopt;
    }
    return std::pair{value, denominator};
}

bool setCameraField(CameraExif &camera, CameraField field, const QString &text)
{
    // The fraction is worked out for every field but used only by the three rational ones; when it
    // fails they keep their old value and the call returns false.
    const auto fraction = exifFraction(text);
    bool ok = true;
    switch (field) {
    case CameraField::Make:
        camera.make = text.toUtf8();
        break;
    case CameraField::Model:
        camera.model = text.toUtf8();
        break;
    case CameraField::Lens:
        camera.lens = text.toUtf8();
        break;
    case CameraField::Iso:
        // ISO must be a whole unsigned number.
        camera.iso = text.toUInt(&ok);
        break;
    case CameraField::FNumber:
        camera.fnumber = fraction.value_or(camera.fnumber);
        ok = fraction.has_value();
        break;
    case CameraField::Exposure:
        camera.exposure = fraction.value_or(camera.exposure);
        ok = fraction.has_value();
        break;
    case CameraField::Focal:
        camera.focal = fraction.value_or(camera.focal);
        ok = fraction.has_value();
        break;
    }
    return ok;
}

// "make=Canon; iso=400; fnumber=2.8; exposure=1/250; focal=50"; "(none)"
// for a photo without them.
QString readCameras(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        CameraExif camera;
        for (const QString &pair : value.split(u"; "_s, Qt::SkipEmptyParts)) {
            // "(none)" leaves the default CameraExif, which is still appended so the cameras line
            // up with the files.
            if (pair == u"(none)") {
                continue;
            }
            const qsizetype equals = pair.indexOf(u'=');
            // The field name is the text before "="; no "=" or an unknown name makes the pair an
            // error.
            const auto field = equals < 0 ? std::nullopt : cameraField(pair.left(equals));
            if (!field || !setCameraField(camera, *field, pair.mid(equals + 1))) {
                return u"bad camera field '%1'"_s.arg(pair);
            }
        }
        example.cameras.push_back(camera);
    }
    return {};
}

// "artist=ABBA; title=Waterloo; track=3"; "(none)" for a file without tags.
QString readTags(GuideExample &example, const QStringList &values)
{
    for (const QString &value : values) {
        TagFields fields;
        for (const QString &pair : value.split(u"; "_s, Qt::SkipEmptyParts)) {
            const qsizetype equals = pair.indexOf(u'=');
            if (pair == u"(none)") {
                continue;
            }
            if (equals < 0 || !audioTagField(pair.left(equals))) {
                return u"bad tag '%1'"_s.arg(pair);
            }
            // The key is kept as written; audioTagField only checks that it is known.
            fields.emplace_back(pair.left(equals), pair.mid(equals + 1));
        }
        // A "(none)" value appends empty fields, keeping one tag set per file.
        example.tags.push_back(fields);
    }
    return {};
}

// The file's own format, so that its name and its bytes agree.
QByteArray taggedFile(const QString &name, const TagFields &tags)
{
    // The extension chooses the format; any other name gets an MP3 with an ID3v2 tag.
    if (name.endsWith(u".flac"_s)) {
        return flacWithVorbisComment(tags);
    }
    if (name.endsWith(u".ogg"_s)) {
        return oggVorbis(tags);
    }
    if (name.endsWith(u".m4a"_s)) {
        return m4a(tags);
    }
    return mp3WithId3v2(tags, 4);
}

const std::map<QString, ColumnReader> &columnReaders()
{
    // text binds a reader to one string member of RenameSettings, all copies the whole value list
    // into an example member, caseMode sends the value through readCaseMode into a case field.
    static const auto text = [](QString RenameSettings::*field) -> ColumnReader {
        return
            [field](GuideExample &e, const QStringList &v) { return single(v, e.settings.*field); };
    };
    static const auto all = [](auto GuideExample::*field) -> ColumnReader {
        return [field](GuideExample &e, const QStringList &v) {
            e.*field = v;
            return QString();
        };
    };
    static const auto caseMode = [](int RenameSettings::*field) -> ColumnReader {
        return [field](GuideExample &e, const QStringList &v) {
            return readCaseMode(e, v, e.settings.*field);
        };
    };
    // The keys are singular column names; columnName maps plural headers onto them. The map is
    // built once and shared by all tables.
    static const std::map<QString, ColumnReader> readers{
        {u"Old name"_s, readOldNames},
        {u"Name pattern"_s, text(&RenameSettings::regFindname)},
        {u"Extension pattern"_s, text(&RenameSettings::regFindext)},
        {u"Template"_s, text(&RenameSettings::regReplace)},
        {u"Initial list"_s, text(&RenameSettings::txtFind)},
        {u"Final list"_s, text(&RenameSettings::txtReplace)},
        {u"Options"_s, readOptions},
        {u"Name case"_s, caseMode(&RenameSettings::filenameCase)},
        {u"Extension case"_s, caseMode(&RenameSettings::fileextCase)},
        {u"File date"_s, readFileTimes},
        {u"Picture"_s, readPictures},
        {u"Capture date"_s, readCaptureDates},
        {u"Tags"_s, readTags},
        {u"Camera"_s, readCameras},
        {u"New name"_s, all(&GuideExample::newNames)},
        {u"Status"_s, all(&GuideExample::statuses)},
        {u"Trace"_s, all(&GuideExample::traces)},
        {u"Status line"_s,
         [](GuideExample &e, const QStringList &v) {
             // statusLine is optional; emplace gives single a string to write into.
             e.statusLine.emplace();
             return single(v, *e.statusLine);
         }},
    };
    return readers;
}

// "Old names" reads as "Old name", and so on.
QString columnName(const QString &header)
{
    QString name = header;
    // "Old names" and "New names" lose their "s"; "Statuses" needs its own case, since chop(1)
    // would leave "Statuse".
    if (name.endsWith(u"names")) {
        name.chop(1);
    } else if (name == u"Statuses") {
        name = u"Status"_s;
    }
    return name;
}

// One value for every file, or a single value for all of them.
bool fitsFiles(std::size_t values, qsizetype files)
{
    // Zero or one value fits any number of files; three files accept 0, 1 or 3 values, not 2.
    return values <= 1 || static_cast<qsizetype>(values) == files;
}

QString checkShape(const GuideExample &example)
{
    const int files = static_cast<int>(example.oldNames.size());
    if (!fitsFiles(example.fileTimes.size(), files) || !fitsFiles(example.pictures.size(), files) ||
        !fitsFiles(example.captureDates.size(), files) ||
        !fitsFiles(example.cameras.size(), files)) {
        return u"File date, Picture, Capture date and Camera need one value or one per file"_s;
    }
    // Tags are stricter: each file is written from its own tag set.
    if (!example.tags.empty() && static_cast<int>(example.tags.size()) != files) {
        return u"Tags needs one value per file"_s;
    }
    // These columns are optional and checked only when present, each needing exactly one value per
    // file.
    for (const auto &[values, column] :
         {std::pair{example.newNames, u"New name"_s}, std::pair{example.statuses, u"Status"_s},
          std::pair{example.traces, u"Trace"_s}}) {
        if (values && values->size() != files) {
            return u"%1 needs one value per file"_s.arg(column);
        }
    }
    // Positions from "file N" options are checked here because the number of files is known only
    // after every column has been read.
    for (const auto *positions : {&example.ignored, &example.missing}) {
        for (const int position : *positions) {
            if (position < 0 || position >= files) {
                return u"there is no file %1"_s.arg(position + 1);
            }
        }
    }
    return {};
}

template <typename T> const T &valueFor(const std::vector<T> &values, int file)
{
    // A single value serves every file; otherwise the file's own value is taken, in range once
    // checkShape has passed.
    return values.size() == 1 ? values.front() : values.at(static_cast<std::size_t>(file));
}

void applyFacts(FileEntry &entry, const GuideExample &example, int file)
{
    if (!example.fileTimes.empty()) {
        entry.fileTime = valueFor(example.fileTimes, file);
    }
    if (!example.pictures.empty()) {
        // Each picture pair is unpacked into width and height.
        std::tie(entry.pictureWidth, entry.pictureHeight) = valueFor(example.pictures, file);
    }
}

// Capture dates and camera fields are read from the files themselves: those
// examples run on real photos in a folder of their own.
QByteArray photoBytes(const GuideExample &example, int file)
{
    const QByteArray date =
        example.captureDates.empty() ? QByteArray() : valueFor(example.captureDates, file);
    if (!example.cameras.empty()) {
        CameraExif camera = valueFor(example.cameras, file);
        if (!date.isEmpty()) {
            // With camera fields, the capture date joins the camera's other Exif entries as one
            // ASCII entry.
            camera.moreExif.push_back(asciiEntry(0x9003, date));
        }
        return jpeg(cameraTiff(true, camera));
    }
    // Without camera fields a file holds either just the capture date or bytes with no date
    // inside.
    return date.isEmpty() ? QByteArray("no date inside") : jpegWithCaptureDate(date);
}

void writePhotos(const GuideExample &example, const QString &folder)
{
    for (qsizetype file = 0; file < example.oldNames.size(); ++file) {
        QFile photo(folder + example.oldNames[file]);
        if (!photo.open(QIODevice::WriteOnly) || !photo.write(photoBytes(example, int(file)))) {
            // A failed file is reported and the loop goes on with the others.
            ADD_FAILURE() << "cannot write " << photo.fileName().toStdString();
        }
    }
}

} // namespace

bool isExampleTable(const QStringList &header)
{
    // A table is an example table when its first header reads "Old name" or "Old names".
    return !header.isEmpty() && columnName(header.front()) == u"Old name";
}

std::optional<GuideExample> guideExample(const QStringList &header, const TableRow &row,
                                         QString &error)
{
    GuideExample example;
    // where names the heading and line of the row, for messages about this example.
    example.where = u"%1 (line %2)"_s.arg(row.heading).arg(row.lineNumber);
    if (row.cells.size() != header.size()) {
        error = u"the row has %1 cells, the header %2"_s.arg(row.cells.size()).arg(header.size());
        return std::nullopt;
    }
    for (qsizetype column = 0; column < header.size(); ++column) {
        // Columns are read left to right into the same example; the first unknown header or reader
        // error ends the row with that error in `error`.
        const auto reader = columnReaders().find(columnName(header[column]));
        if (reader == columnReaders().end()) {
            error = u"unknown column '%1'"_s.arg(header[column]);
            return std::nullopt;
        }
        error = reader->second(example, cellValues(row.cells[column]));
        if (!error.isEmpty()) {
            return std::nullopt;
        }
    }
    error = checkShape(example);
    // The example is returned only when its columns fit its files.
    return error.isEmpty() ? std::optional(example) : std::nullopt;
}

ExampleOutcome runExample(const GuideExample &example)
{
    // Every file exists, is 64 bytes long and was last changed on 7 March 2016 at 14:05:09.
    FileList list([](const QString &) { return FileFacts{1'457'359'509, 1, 0, 0}; });
    list.currentFolder = ExampleFolder;
    // Capture dates, camera fields and tags are read from real files, which lie
    // in a folder of their own.
    const TempFolder folder;
    // Capture dates, cameras and tags need real files, so those examples list files in the
    // temporary folder; all others use ExampleFolder with nothing on disk.
    const bool photos = !example.captureDates.empty() || !example.cameras.empty();
    if (photos || !example.tags.empty()) {
        list.currentFolder = folder.path();
    }
    if (photos) {
        writePhotos(example, folder.path());
    }
    if (!example.tags.empty()) {
        for (qsizetype file = 0; file < example.oldNames.size(); ++file) {
            // checkShape made tags hold one set per file, so tags[file] lies in range.
            folder.write(example.oldNames[file],
                         taggedFile(example.oldNames[file], example.tags[file]));
        }
    }
    // The guide's old names are names on disk, where a backslash is a character.
    for (const QString &name : example.oldNames) {
        list.addPathLine(lineFromPath(name), true);
    }
    for (int file = 0; file < list.count(); ++file) {
        // Files are still in the guide's order here, so position file gets the facts of the
        // guide's file number file + 1.
        applyFacts(list.at(file), example, file);
    }
    for (const int position : example.ignored) {
        list.at(position).ignored = true;
    }
    for (const int position : example.missing) {
        // MissingSize marks the entry as a file that no longer exists.
        list.at(position).fileSize64 = FileEntry::MissingSize;
    }
    list.naturalOrder = example.naturalOrder;
    if (example.sortedByOldName) {
        // Ctrl+M, then "Dateiliste neu sortieren": the counter follows the list.
        list.sortColumn = ListColumn::OldName;
        list.sortDirection = SortDirection::Ascending;
        list.rebuildViewOrder();
        // adoptOrder makes the sorted view the list's own order, so the counter numbers the files
        // in that order.
        adoptOrder(list, list.viewOrder());
    }

    NameEngine engine;
    engine.upper = example.upper;
    engine.counterStart = example.counterStart;
    // The engine gets its switches and inputs first, then the list is marked as needing new names
    // so that refresh works them out.
    engine.setInputs(example.settings);
    list.requestRefresh(RefreshLevel::Names);
    engine.refresh(list, example.settings);

    ExampleOutcome outcome;
    // In the order of the guide's files, wherever sorting has put them.
    QHash<QString, int> byPath;
    // Sorting may have moved entries, so each full path is mapped to its current index.
    for (int index = 0; index < list.count(); ++index) {
        byPath.insert(list.fullPath(index), index);
    }
    for (const QString &name : example.oldNames) {
        // Absolute guide names are looked up as they are, relative ones joined to the list's
        // current folder.
        const int index = byPath.value(name.startsWith(u'/') ? name : list.currentFolder + name);
        const FileEntry &entry = list.at(index);
        // As the list shows them: a "/" from a tag as the character.
        outcome.newNames.append(withValueSeparatorsShown(entry.newName));
        outcome.statuses.append(statusText(entry.status, entry.fileDateStandsIn));
        outcome.traces.append(withValueSeparatorsShown(list.nameTrace(index)));
    }
    // The summary is taken after refresh, so it describes the names just computed.
    outcome.statusLine = engine.summary();
    // Files read from inside lie in a folder of their own; the guide shows
    // them in its example folder all the same.
    if (list.currentFolder != ExampleFolder) {
        // The summary quotes the folder shortened to 50 characters; swapping in ExampleFolder
        // makes the line match the guide whichever temporary folder was used.
        outcome.statusLine.replace(u'\'' + abbreviatePath(list.currentFolder, 50) + u'\'',
                                   u'\'' + ExampleFolder + u'\'');
    }
    return outcome;
}

} // namespace namenswerk::test
