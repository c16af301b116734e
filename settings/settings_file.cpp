// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include "platform/file_system.h"
#include "settings/settings_lock.h"

#include <QDir>

#include <algorithm>

namespace namenswerk {

using namespace Qt::StringLiterals;

namespace {

const QString GlobalGroup = u"Global"_s;
const QString RecoveryGroup = u"Recovery"_s;
// Each input keeps up to nine earlier texts, stored under the keys Key-1 to Key-9.
constexpr int HistoryLength = 9;
// Stored case modes are reduced modulo this count on reading, so a stored 7 reads as mode 1.
constexpr int CaseModes = 6;
// Stored filters are indexes from 0 counted from this first filter value; readFilter adds it and
// writeGlobalOptions subtracts it.
constexpr int FirstFilter = static_cast<int>(ListFilter::Found);

// The five input texts of a record, each with its drop-down list, in the
// order they are written.
struct TextInput {
    QString key;
    // Pointers to members let one loop read, write and list every text input alike, instead of
    // five copies of the same code.
    QString RenameSettings::*text;
    QStringList InputLists::*list;
};

const std::array<TextInput, 5> &textInputs()
{
    // Built once on the first call; the order is the index writeRecord uses, so TxtFind must stay
    // at 3 and TxtReplace at 4.
    static const std::array<TextInput, 5> inputs{{
        {u"RegFindname"_s, &RenameSettings::regFindname, &InputLists::regFindname},
        {u"RegFindext"_s, &RenameSettings::regFindext, &InputLists::regFindext},
        {u"RegReplace"_s, &RenameSettings::regReplace, &InputLists::regReplace},
        {u"TxtFind"_s, &RenameSettings::txtFind, &InputLists::txtFind},
        {u"TxtReplace"_s, &RenameSettings::txtReplace, &InputLists::txtReplace},
    }};
    return inputs;
}

QString historyKey(const QString &key, int number)
{
    // For example historyKey("TxtFind", 3) gives "TxtFind-3".
    return key + u'-' + QString::number(number);
}

// "left top width height"; missing numbers read as 0.
WindowPlacement parseWindow(QStringView text)
{
    std::array<int, 4> numbers{};
    for (int &number : numbers) {
        // Each pass takes the text up to the next blank as one number; after the last blank the
        // rest becomes an empty view, so "10 20" gives width and height 0.
        const qsizetype blank = text.indexOf(u' ');
        number = leadingNumber(text.first(blank < 0 ? text.size() : blank));
        text = blank < 0 ? QStringView() : text.sliced(blank + 1);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

QString windowText(const WindowPlacement &window)
{
    // Same order as parseWindow reads: left, top, width, height.
    return u"%1 %2 %3 %4"_s.arg(window.left).arg(window.top).arg(window.width).arg(window.height);
}

void readOrder(int order, StoredSettings &settings)
{
    // Order holds column times ten plus direction: 32 gives column 3, direction 2. Any other
    // direction or a column outside 0 to 5 leaves the defaults in place.
    const int direction = order % 10;
    const int column = order / 10;
    if ((direction == 1 || direction == 2) && column >= 0 && column <= 5) {
        settings.sortColumn = static_cast<ListColumn>(column);
        settings.sortDirection = static_cast<SortDirection>(direction);
    }
}

int readFilter(int stored)
{
    // The missing-key default -1, and anything else outside 0 to 5, gives 0, no filter.
    return stored >= 0 && stored <= 5 ? stored + FirstFilter : 0;
}

RenameSettings readRecord(const GroupReader &group)
{
    RenameSettings record;
    // Slot 0 is always in use; profiles only reach readRecord when their Active key is non-zero.
    record.active = true;
    record.name = group.raw(u"Name"_s);
    for (const TextInput &input : textInputs()) {
        record.*input.text = group.text(input.key);
    }
    record.regCase = group.bit(u"RegCase"_s, false);
    record.txtFirst = group.bit(u"TxtFirst"_s, false);
    record.txtName = group.bit(u"TxtName"_s, true);
    record.txtCase = group.bit(u"TxtCase"_s, false);
    record.txtAll = group.bit(u"TxtAll"_s, true);
    record.filenameCase = group.number(u"FilenameCase"_s, 0) % CaseModes;
    record.fileextCase = group.number(u"FileextCase"_s, 0) % CaseModes;
    record.fileDate = group.bit(u"FileDate"_s, false);
    record.resolveChains = group.bit(u"ResolveChains"_s, false);
    // A step of 0 would number every file alike; such a value counts as unset.
    record.counterStep = group.number(u"CounterStep"_s, 1);
    if (record.counterStep == 0) {
        record.counterStep = 1;
    }
    record.counterPerFolder = group.bit(u"CounterPerFolder"_s, false);
    return record;
}

InputLists readInputLists(const GroupReader &group, const RenameSettings &current)
{
    InputLists lists;
    // The current text leads; remembered texts follow in key order, with empty ones and copies of
    // the current text dropped, while repeats among them are kept.
    for (const TextInput &input : textInputs()) {
        const QString &text = current.*input.text;
        QStringList &list = lists.*input.list;
        if (!text.isEmpty()) {
            list.append(text);
        }
        for (int number = 1; number <= HistoryLength; ++number) {
            const QString earlier = group.text(historyKey(input.key, number));
            if (!earlier.isEmpty() && earlier != text) {
                list.append(earlier);
            }
        }
    }
    return lists;
}

void writeHistory(GroupWriter &group, const QString &key, const QString &current,
                  const QStringList &list)
{
    // Counts only the entries written, so the keys stay gapless: with current "x" and list x, a,
    // empty, b, Key-1 is a and Key-2 is b.
    int number = 1;
    for (const QString &earlier : list) {
        // Stops once nine keys are written; later entries of the list are dropped.
        if (number > HistoryLength) {
            break;
        }
        if (!earlier.isEmpty() && earlier != current) {
            group.text(historyKey(key, number++), earlier);
        }
    }
    // Removes the numbers left over, so a shorter list leaves no stale keys from an earlier save;
    // in the example keys 3 to 9 go.
    for (; number <= HistoryLength; ++number) {
        group.remove(historyKey(key, number));
    }
}

// Input lists are kept for slot 0 only; profiles pass none.
void writeRecord(GroupWriter &group, const RenameSettings &record, const InputLists *lists)
{
    group.raw(u"Name"_s, record.name);
    // A written record is always active; given-up profiles get Active false from writeSettings
    // instead.
    group.flag(u"Active"_s, true);
    // Writes one text and, for slot 0 only, its history; the index picks the entry of textInputs.
    const auto writeText = [&](int index) {
        const TextInput &input = textInputs()[std::size_t(index)];
        group.text(input.key, record.*input.text);
        if (lists) {
            writeHistory(group, input.key, record.*input.text, lists->*input.list);
        }
    };
    writeText(0);
    writeText(1);
    writeText(2);
    group.flag(u"RegCase"_s, record.regCase);
    writeText(3);
    writeText(4);
    group.flag(u"TxtFirst"_s, record.txtFirst);
    group.flag(u"TxtName"_s, record.txtName);
    group.flag(u"TxtCase"_s, record.txtCase);
    group.flag(u"TxtAll"_s, record.txtAll);
    group.number(u"FilenameCase"_s, record.filenameCase);
    group.number(u"FileextCase"_s, record.fileextCase);
    group.flag(u"FileDate"_s, record.fileDate);
    // Written only when not the default, so that files of users who never
    // chose them stay as they were.
    if (record.resolveChains) {
        group.flag(u"ResolveChains"_s, true);
    } else {
        group.remove(u"ResolveChains"_s);
    }
    if (record.counterStep != 1) {
        group.number(u"CounterStep"_s, record.counterStep);
    } else {
        group.remove(u"CounterStep"_s);
    }
    if (record.counterPerFolder) {
        group.flag(u"CounterPerFolder"_s, true);
    } else {
        group.remove(u"CounterPerFolder"_s);
    }
}

void readGlobalOptions(const GroupReader &global, StoredSettings &settings)
{
    settings.upper = global.bit(u"Upper"_s, false);
    settings.rememberList = global.number(u"Logging"_s, 0) != 0;
    // A file without Flickering reads as on, whereas a start without any file keeps the struct
    // default off.
    settings.flickering = global.number(u"Flickering"_s, 1) != 0;
    settings.startCount = global.number(u"Filebuffer"_s, 0);
    settings.window = parseWindow(global.raw(u"Window"_s));
    readOrder(global.number(u"Order"_s, 0), settings);
    settings.activeFilter = readFilter(global.number(u"Filter"_s, -1));
    settings.naturalOrder = global.bit(u"NaturalOrder"_s, false);
    // Likewise a missing Theme key reads as on.
    settings.theme = global.number(u"Theme"_s, 1) != 0;
}

void writeGlobalOptions(GroupWriter &global, const StoredSettings &settings)
{
    global.raw(u"Window"_s, windowText(settings.window));
    // Read back by readOrder: column 3 with direction 2 is stored as 32.
    global.number(u"Order"_s, static_cast<int>(settings.sortColumn) * 10 +
                                  static_cast<int>(settings.sortDirection));
    // A value below the first filter, such as 0 for no filter, is stored as -1, which readFilter
    // turns back into 0.
    global.number(u"Filter"_s, std::max(settings.activeFilter - FirstFilter, -1));
    // Beside the sort state, and only when on, as a newer key.
    if (settings.naturalOrder) {
        global.flag(u"NaturalOrder"_s, true);
    } else {
        global.remove(u"NaturalOrder"_s);
    }
    global.flag(u"Upper"_s, settings.upper);
    global.flag(u"Logging"_s, settings.rememberList);
    // Counts the runs that saved, however often this run saves.
    global.number(u"Filebuffer"_s, std::int64_t(settings.startCount) + 1);
}

} // namespace

bool WindowPlacement::fits(QSize screen) const
{
    return width >= 720 && width <= screen.width() && height >= 400 && height <= screen.height();
}

SettingsRecords StoredSettings::defaultRecords()
{
    SettingsRecords records;
    // Every slot starts cleared; only slot 0 gets the default record and is marked in use.
    records.fill(RenameSettings::cleared());
    records[0] = RenameSettings();
    records[0].active = true;
    return records;
}

QString settingsFilePath(const QString &folder)
{
    return QDir(folder).filePath(u"Brindlewick.ini"_s);
}

QString profileGroup(int slot)
{
    return u"Profile "_s + QChar(u'A' + slot - 1);
}

StoredSettings readSettings(const QString &folder)
{
    StoredSettings settings;
    const IniDocument document = IniDocument::load(settingsFilePath(folder));
    // No file or an unreadable one returns the defaults, colours included.
    if (!document.wasRead()) {
        return settings;
    }
    const GroupReader global(document, GlobalGroup);
    readGlobalOptions(global, settings);

    // The current record lives in the Global group itself, beside the global options.
    settings.records[0] = readRecord(global);
    settings.inputLists = readInputLists(global, settings.records[0]);
    // Groups of unused slots are skipped, so the profiles in use close up.
    int slot = 0;
    for (int letter = 1; letter <= ProfileSlots; ++letter) {
        const GroupReader profile(document, profileGroup(letter));
        if (profile.number(u"Active"_s, 0) != 0) {
            settings.records[std::size_t(++slot)] = readRecord(profile);
        }
    }
    // Colours come from the same document, so the file is not loaded a second time.
    settings.colors = readColors(document, settings.theme);
    return settings;
}

bool writeSettings(const QString &folder, const StoredSettings &settings)
{
    // Read again under the lock: only the groups written here change, and a
    // record another process wrote since the start is kept as it is now.
    const SettingsLock lock(folder);
    // Busy or refused: nothing is written and the caller gets false.
    if (lock.busy()) {
        return false;
    }
    const QString path = settingsFilePath(folder);
    IniDocument document = IniDocument::load(path);
    if (!document.wasRead() && platform::pathExists(path)) {
        return false; // writing would lose the recorded run and every group of others
    }

    GroupWriter global(document, GlobalGroup);
    writeGlobalOptions(global, settings);
    writeRecord(global, settings.records[0], &settings.inputLists);
    // Every slot 1 to 20 is visited, so a letter whose profile was given up or moved to an earlier
    // slot gets Active false.
    for (int slot = 1; slot <= ProfileSlots; ++slot) {
        GroupWriter profile(document, profileGroup(slot));
        const RenameSettings &record = settings.records[std::size_t(slot)];
        if (record.active) {
            writeRecord(profile, record, nullptr);
        } else {
            // The other keys stay: a profile that was given up keeps its old values.
            profile.flag(u"Active"_s, false);
        }
    }
    // Theme itself is never written; with it off the Colors group is left as it was.
    if (settings.theme) {
        writeColors(document, settings.colors);
    }
    // A file that a rename run created holds its record first; the record
    // belongs after the groups written here.
    document.moveGroupToEnd(RecoveryGroup);
    return document.save(path);
}

ColorTable readColors(const QString &folder, bool customScheme)
{
    // With the custom scheme off no file is read.
    if (!customScheme) {
        return fixedColors();
    }
    return readColors(IniDocument::load(settingsFilePath(folder)), true);
}

int activeProfileSlot(const SettingsRecords &records)
{
    const QString &name = records[0].name;
    if (name.isEmpty()) {
        return -1;
    }
    int active = 0;
    // Every slot is checked and the last match wins: with the name in slots 2 and 5, the result is
    // 5.
    for (int slot = 1; slot <= ProfileSlots; ++slot) {
        const RenameSettings &record = records[std::size_t(slot)];
        if (record.active && record.name == name) {
            active = slot;
        }
    }
    return active;
}

} // namespace namenswerk
