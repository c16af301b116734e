// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/printers.h"
#include "tests/ui/list_fixture.h"
#include "ui/artwork.h"
#include "ui/file_list_model.h"
#include "ui/list_cell_text.h"

#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;
using test::Row;

// Reads a cell's text through the default display role, the same path a view takes to paint it.
QString text(const FileListModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Converts the cell's value for the given role to a QColor; a role the model leaves empty gives an
// invalid QColor, which fails any comparison with a real colour.
QColor colour(const FileListModel &model, int row, int column, int role)
{
    return model.data(model.index(row, column), role).value<QColor>();
}

// One colour table under a short name, so each instance of the parameterised suite reports which
// table it ran with.
struct Palette {
    const char *name;
    ColorTable colors;
};

// gtest finds this through argument-dependent lookup and prints only the name instead of dumping
// the table's bytes.
void PrintTo(const Palette &palette, std::ostream *out)
{
    *out << palette.name;
}

// Runs the same checks once for each colour table given in the instantiation below.
class StatusColours : public ::testing::TestWithParam<Palette> {};

TEST_P(StatusColours, ColourEveryStatusAndMarkEntriesOfOtherFolders)
{
    const ColorTable &colors = GetParam().colors;
    const QImage folderMarker = smallImage(SmallImage::FolderMarker).toImage();
    // Walks every status value from 0 up to RenameFailed. Each value is tried once for an entry in
    // the list's own folder (empty folder string) and once for one in /other/, with a fresh list
    // and model for each pair.
    for (int status = 0; status <= int(EntryStatus::RenameFailed); ++status) {
        for (const QString &folder : {QString(), u"/other/"_s}) {
            SCOPED_TRACE(testing::Message()
                         << "status " << status << " folder " << folder.toStdString());
            FileList list =
                test::listOf({{u"a.txt"_s, u"b.txt"_s, EntryStatus(status), 1, 0, folder}});
            FileListModel model(list);
            model.setColors(colors);
            model.refresh();

            const bool otherFolder = !folder.isEmpty();
            // The background slot is the status number itself, except that a status 9 entry from
            // another folder moves to slot 11. For example, status 9 with folder /other/ reads
            // colors[11], and status 9 with no folder reads colors[9].
            const std::size_t slot = otherFolder && status == 9 ? 11 : std::size_t(status);
            // The whole row, all ColumnCount columns, must share that one background.
            for (int column = 0; column < FileListModel::ColumnCount; ++column) {
                EXPECT_EQ(colour(model, 0, column, Qt::BackgroundRole), tableColor(colors[slot]));
            }
            // Column 0 carries a single blank for other-folder entries and nothing otherwise.
            EXPECT_EQ(text(model, 0, 0), otherFolder ? u" "_s : QString());
            const QImage marker =
                model.data(model.index(0, 0), Qt::DecorationRole).value<QPixmap>().toImage();
            // The decoration equals the folder marker image exactly when the entry lies in another
            // folder.
            EXPECT_EQ(marker == folderMarker, otherFolder);
            EXPECT_EQ(marker.size(), folderMarker.size()) << "every row keeps the marker's room";
            // Column 5 holds the status text; statusText builds the expectation from the same
            // status value.
            EXPECT_EQ(text(model, 0, 5), statusText(EntryStatus(status)));
        }
    }
}

// Each table is passed with a name for PrintTo, so failures read as soft or fixed.
INSTANTIATE_TEST_SUITE_P(FileListModel, StatusColours,
                         ::testing::Values(Palette{"soft", softColors()},
                                           Palette{"fixed", fixedColors()}));

// tableColor reads a stored value with red in its lowest byte. The value noted as 88FFC0 becomes
// red C0, green FF, blue 88, the reverse of the usual RGB hex order.
TEST(FileListModel, TableColoursHaveRedInTheLowestByte)
{
    EXPECT_EQ(tableColor(softColors()[9]), QColor(0xC0, 0xFF, 0x88));   // "Ok" 88FFC0
    EXPECT_EQ(tableColor(fixedColors()[11]), QColor(0x8F, 0xDA, 0x4A)); // "OkPath" 4ADA8F
}

TEST(FileListModel, ShowsSizeDateAndStatusTextsInViewOrder)
{
    // Three entries in the list order a, b, c: one with a size and a date, one with a missing size
    // and a zero date, and one with a large size.
    FileList list = test::listOf({
        {u"a.txt"_s, u"A.txt"_s, EntryStatus::Ok, 16, test::fileDate(2024, 2, 1, 10, 5)},
        {u"b.txt"_s, u"-"_s, EntryStatus::Filter, FileEntry::MissingSize, 0},
        {u"c.txt"_s, u"C.txt"_s, EntryStatus::DuplicateName, 16384, 0},
    });
    list.sortColumn = ListColumn::OldName;
    list.sortDirection = SortDirection::Descending;
    // The sort fields take effect through rebuildViewOrder; refresh then builds the rows from that
    // order.
    list.rebuildViewOrder();
    FileListModel model(list);
    model.refresh();

    ASSERT_EQ(model.rowCount(), 3);
    // Descending by old name puts c, b, a in rows 0 to 2. The expectations pin the size texts
    // (16384 as 1.0 M, 16 as 1.0 K), the missing size as a padded cross, the zero date as a cross,
    // and the German status texts. Column 0 stays empty because no entry lies in another folder.
    const std::vector<std::vector<QString>> expected{
        {{}, u"c.txt"_s, u"C.txt"_s, u"1.0 M"_s, u"✕"_s, u"Doppelter Name"_s},
        {{}, u"b.txt"_s, u"-"_s, u"✕   "_s, u"✕"_s, u"Filter"_s},
        {{}, u"a.txt"_s, u"A.txt"_s, u"1.0 K"_s, u"01.02.2024 10:05"_s, u"Ok"_s},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < FileListModel::ColumnCount; ++column) {
            EXPECT_EQ(text(model, row, column), expected[std::size_t(row)][std::size_t(column)])
                << row << ", " << column;
        }
    }
    // Row and entry index differ once sorted: row 0 shows entry 2 (c.txt), row 2 reports entry 0
    // through EntryIndexRole, and a row past the end gives -1.
    EXPECT_EQ(model.entryAt(0), 2);
    EXPECT_EQ(model.data(model.index(2, 3), FileListModel::EntryIndexRole).toInt(), 0);
    EXPECT_EQ(model.entryAt(3), -1);
}

// A name with a right-to-left override would read as another name
// ("invoice\u202Egnp.exe" as "invoiceexe.png"), one with a line break as two
// rows: the list and its tips show such characters as marks.
TEST(FileListModel, ShowsCharactersThatReorderOrBreakNamesVisibly)
{
    // The entries carry a right-to-left override, isolate and mark characters, and the control
    // characters line feed, delete and tab.
    FileList list = test::listOf({
        {u"invoice\u202Egnp.exe"_s, u"neu\u2066x\u2069\u200F.txt"_s, EntryStatus::Ok, 1, 0},
        {u"a\nb\x7F.txt"_s, u"c\td.txt"_s, EntryStatus::InvalidName, 1, 0},
    });
    list.rebuildViewOrder();
    FileListModel model(list);
    model.refresh();

    // Direction-changing format characters appear as their code point in brackets. Control
    // characters appear as their Unicode control pictures, so the line feed becomes U+240A and DEL
    // becomes U+2421.
    EXPECT_EQ(text(model, 0, 1), u"invoice[U+202E]gnp.exe"_s);
    EXPECT_EQ(text(model, 0, 2), u"neu[U+2066]x[U+2069][U+200F].txt"_s);
    EXPECT_EQ(text(model, 1, 1), u"a\u240Ab\u2421.txt"_s);
    EXPECT_EQ(text(model, 1, 2), u"c\u2409d.txt"_s);
    // The tooltip text for a cell goes through the same mapping when the trace flag is off.
    EXPECT_EQ(listCellTip(list, 0, ListColumn::OldName, false), u"invoice[U+202E]gnp.exe"_s);
    EXPECT_EQ(listCellTip(list, 0, ListColumn::NewName, false),
              u"neu[U+2066]x[U+2069][U+200F].txt"_s);
    // The entries keep the names as the disk has them.
    EXPECT_EQ(list.at(0).oldName, u"invoice\u202Egnp.exe"_s);
}

// A "/" or "\" from an audio tag is held as a mark in the new name; the list
// and the trace show the character the tag has.
TEST(FileListModel, ShowsSeparatorsFromTagsAsTheirCharacters)
{
    // The new name holds U+FDD0 and U+FDD1 where a tag had a slash and a backslash; the old name
    // holds U+FDD0 as a real character on disk.
    FileList list = test::listOf(
        {{u"a\uFDD0b.mp3"_s, u"AC\uFDD0DC - x\uFDD1y.mp3"_s, EntryStatus::InvalidName, 1, 0}});
    // The trace source returns a fixed trace for any entry; listCellTip shows it when its last
    // argument is true.
    list.setTraceSource([](const FileList &, int) { return u"<M:artist>=AC\uFDD0DC (ID3v2)"_s; });
    list.rebuildViewOrder();
    FileListModel model(list);
    model.refresh();
    // In the new-name column U+FDD0 shows as a slash and U+FDD1 as a backslash.
    EXPECT_EQ(text(model, 0, 2), u"AC/DC - x\\y.mp3"_s);
    // An old name never holds a mark of the engine's; one on disk that has
    // the character is shown by its code, not as a path.
    EXPECT_EQ(text(model, 0, 1), u"a[U+FDD0]b.mp3"_s);
    // The trace tip maps the mark the same way, so the tag text reads AC/DC.
    EXPECT_EQ(listCellTip(list, 0, ListColumn::NewName, true), u"<M:artist>=AC/DC (ID3v2)"_s);
}

TEST(FileListModel, UnchangedNewNameHasItsOwnColourUntilItChanges)
{
    // Row 0's new name equals its old name; row 1's differs only in case.
    FileList list = test::listOf({{u"a.txt"_s, u"a.txt"_s}, {u"b.txt"_s, u"B.txt"_s}});
    FileListModel model(list);
    model.setColors(fixedColors());
    model.refresh();
    // Slot 14 of the fixed table colours the text of a new name that equals the old one; every
    // other cell checked here keeps black text.
    const QColor unchanged = tableColor(fixedColors()[14]);
    EXPECT_EQ(colour(model, 0, 2, Qt::ForegroundRole), unchanged);
    EXPECT_EQ(colour(model, 0, 1, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(colour(model, 1, 2, Qt::ForegroundRole), QColor(Qt::black));

    // Swapping which row is unchanged shows that the comparison is case-sensitive and is redone on
    // each refresh: A.txt against a.txt counts as a change, b.txt against b.txt does not.
    list.at(0).newName = u"A.txt"_s;
    list.at(1).newName = u"b.txt"_s;
    model.refresh();
    EXPECT_EQ(colour(model, 0, 2, Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(colour(model, 1, 2, Qt::ForegroundRole), unchanged);
}

// One in-place change to a five-entry list, together with the dataChanged ranges it must produce,
// in the order they are emitted.
struct ChangedCase {
    const char *name;
    std::function<void(FileList &)> change;
    std::vector<QRect> reported; // (column, row) to (column, row) of each dataChanged
};

// Prints the case name so parameter dumps stay readable.
void PrintTo(const ChangedCase &changed, std::ostream *out)
{
    *out << changed.name;
}

class InPlaceUpdate : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(InPlaceUpdate, ReportsOnlyTheChangedCells)
{
    FileList list = test::listOf({{u"a"_s, u"a1"_s},
                                  {u"b"_s, u"b1"_s},
                                  {u"c"_s, u"c1"_s},
                                  {u"d"_s, u"d1"_s},
                                  {u"e"_s, u"e1"_s}});
    FileListModel model(list);
    model.refresh();
    // The spies are attached after the first refresh, so only the second refresh is counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy refreshed(&model, &FileListModel::refreshed);

    GetParam().change(list);
    list.rebuildViewOrder();
    model.refresh();

    // The row count stays the same, so the model must patch cells in place: no reset, one
    // refreshed signal, and dataChanged only for what changed.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(refreshed.count(), 1);
    std::vector<QRect> reported;
    for (const QList<QVariant> &signal : changes) {
        const auto from = signal[0].value<QModelIndex>();
        const auto to = signal[1].value<QModelIndex>();
        // Each signal's top-left and bottom-right indexes become a QRect with the column as x and
        // the row as y, the form the cases use.
        reported.push_back(QRect(QPoint(from.column(), from.row()), QPoint(to.column(), to.row())));
    }
    EXPECT_EQ(reported, GetParam().reported);
}

// In NewNameBecomesTheOldOne only the old name changes, yet columns 1 and 2 are reported, because
// the new name's colour depends on whether it equals the old one.
INSTANTIATE_TEST_SUITE_P(
    FileListModel, InPlaceUpdate,
    ::testing::Values(
        ChangedCase{"Nothing", [](FileList &) {}, {}},
        ChangedCase{"OneNewName",
                    [](FileList &list) { list.at(1).newName = u"x"_s; },
                    {QRect(QPoint(2, 1), QPoint(2, 1))}},
        ChangedCase{"NeighbouringRowsAsOneBlock",
                    [](FileList &list) {
                        // Row 1 column 2 and row 2 column 3 touch diagonally. The model reports
                        // their bounding block, columns 2 to 3 and rows 1 to 2, as one signal.
                        list.at(1).newName = u"x"_s;
                        list.at(2).fileSize64 = 20000;
                    },
                    {QRect(QPoint(2, 1), QPoint(3, 2))}},
        ChangedCase{"StatusRecoloursTheWholeRow",
                    [](FileList &list) {
                        // Rows 0 and 3 are not neighbours, so two signals follow: one for the new
                        // name alone in row 0, and one for all six columns of row 3, because a
                        // status change recolours the whole row.
                        list.at(0).newName = u"x"_s;
                        list.at(3).status = EntryStatus::DuplicateName;
                    },
                    {QRect(QPoint(2, 0), QPoint(2, 0)), QRect(QPoint(0, 3), QPoint(5, 3))}},
        ChangedCase{"NewNameBecomesTheOldOne",
                    [](FileList &list) { list.at(4).oldName = u"e1"_s; },
                    {QRect(QPoint(1, 4), QPoint(2, 4))}},
        ChangedCase{"AnotherOrder",
                    [](FileList &list) {
                        // Descending by old name gives e, d, c, b, a. Only row 2 still shows c, so
                        // rows 0 to 1 and 3 to 4 are reported as two whole-row blocks and row 2
                        // not at all.
                        list.sortColumn = ListColumn::OldName;
                        list.sortDirection = SortDirection::Descending;
                    },
                    {QRect(QPoint(0, 0), QPoint(5, 1)), QRect(QPoint(0, 3), QPoint(5, 4))}}));

TEST(FileListModel, RebuildsWhenTheNumberOfRowsChanges)
{
    FileList list =
        test::listOf({{u"a"_s, u"a"_s, EntryStatus::Ok}, {u"b"_s, u"b"_s, EntryStatus::Filter}});
    FileListModel model(list);
    model.refresh();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // This filter keeps only one of the two entries, so the row count drops from 2 to 1.
    list.activeFilter = ListFilter::NotFound;
    list.rebuildViewOrder();
    model.refresh();

    // A changed row count makes the model reset instead of sending dataChanged.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(text(model, 0, 1), u"b"_s);
}

TEST(FileListModel, RowsOfEntriesGoneShowNothingUntilTheNextRefresh)
{
    FileList list = test::listOf({{u"a"_s, u"a1"_s}, {u"b"_s, u"b1"_s}});
    FileListModel model(list);
    model.refresh();
    // The list is emptied behind the model's back; the model still reports its old rows until the
    // next refresh.
    list.clear();
    for (int column = 0; column < FileListModel::ColumnCount; ++column) {
        // Rows whose entry is gone give invalid data for every role tried, so a view that paints
        // them in between draws blank cells.
        EXPECT_FALSE(model.data(model.index(1, column)).isValid()) << column;
        EXPECT_FALSE(model.data(model.index(1, column), Qt::BackgroundRole).isValid()) << column;
    }
    // entryAt gives -1 for such a row as well.
    EXPECT_EQ(model.entryAt(1), -1);
    model.refresh();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FileListModel, NewColoursRedrawEveryRow)
{
    FileList list = test::listOf({{u"a"_s, u"a1"_s}, {u"b"_s, u"b1"_s}});
    FileListModel model(list);
    model.refresh();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // setColors alone, with no refresh, emits a single dataChanged that covers every row and
    // column and ends at row 1, column 5.
    model.setColors(fixedColors());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][1].value<QModelIndex>(), model.index(1, 5));
    // The new table is in effect at once: row 1 takes slot 9 of the fixed table.
    EXPECT_EQ(colour(model, 1, 0, Qt::BackgroundRole), tableColor(fixedColors()[9]));
}

} // namespace
} // namespace namenswerk
