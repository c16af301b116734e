// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_list.h"
#include "settings/list_file.h"
#include "tests/support/temp_folder.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <vector>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// Builds a FileList whose fact lookup returns default FileFacts for every path. Reading a list
// therefore never touches the disk, and entries can be compared by folder and name alone.
FileList listWithoutDisk()
{
    return FileList([](const QString &) { return FileFacts{}; });
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray utf8WithMark(const QString &text)
{
    // Puts the UTF-8 byte order mark in front of the text. The cases still expect the folder line
    // to start with "/fotos", so the reader must not keep the mark as a character.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray windows1252(const QString &text)
{
    // In Windows-1252, "ä" and "€" are single bytes that are not valid UTF-8 by themselves. These
    // cases therefore need the reader to see that the list is not UTF-8.
    QStringEncoder encode("Windows-1252");
    return encode(text);
}

QByteArray utf16WithoutMark(const QString &text)
{
    // Little-endian UTF-16 with no mark, so nothing at the start of the file tells the reader the
    // encoding.
    QStringEncoder encode(QStringConverter::Utf16LE);
    return encode(text);
}

QByteArray utf16WithMark(const QString &text)
{
    // Puts the little-endian byte order mark in front. The cases with and without it show that the
    // mark is what makes such a file readable.
    return "\xFF\xFE" + utf16WithoutMark(text);
}

// Holds only the two fields the reader sets from a line. The defaulted == lets EXPECT_EQ compare
// whole vectors of them.
struct Entry {
    QString folder;
    QString oldName;
    bool operator==(const Entry &) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to show both strings in
// failure messages.
void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << '"' << entry.folder.toStdString() << "\" + \"" << entry.oldName.toStdString() << '"';
}

// Keeps only folder and name of each entry, so comparisons ignore sizes and any other facts the
// list looked up.
std::vector<Entry> entriesOf(const FileList &list)
{
    std::vector<Entry> entries;
    for (const FileEntry &entry : list.entries()) {
        entries.push_back({entry.folder, entry.oldName});
    }
    return entries;
}

// One read scenario: the raw file bytes, whether the first line names the folder, the entry limit
// passed to readListFile, and the folder and entries the list must hold afterwards.
struct ReadCase {
    const char *label;
    QByteArray bytes;
    bool hasFolderLine;
    int entryLimit;
    QString expectedFolder;
    std::vector<Entry> expectedEntries;
};

class ReadListFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadListFile, TakesFolderAndEntries)
{
    const ReadCase &c = GetParam();
    test::TempFolder folder;
    FileList list = listWithoutDisk();
    // TempFolder::write hands back the path of the file it wrote, and that path goes straight to
    // the reader.
    readListFile(list, folder.write(u"liste.lst"_s, c.bytes), c.hasFolderLine, c.entryLimit);
    EXPECT_EQ(list.currentFolder, c.expectedFolder);
    EXPECT_EQ(entriesOf(list), c.expectedEntries);
}

// Both names lie in the current folder, so their folder fields stay empty. Only names outside it
// carry a folder.
const std::vector<Entry> twoLocal = {{u""_s, u"ä.jpg"_s}, {u""_s, u"€ b.jpg"_s}};

// The first case's folder line "/fotos" has no closing slash, yet the folder reads as "/fotos/",
// so one is appended. In the mixed case a lone LF, a lone CR and a CR LF each end one line, giving
// a, b and c. In the last case one odd byte after "a" forms half a UTF-16 code unit, which is
// dropped while "a" still reads.
INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLineEnds, ReadListFile,
    testing::Values(ReadCase{"utf8 mark, CR LF", utf8WithMark(u"/fotos\r\nä.jpg\r\n€ b.jpg\r\n"_s),
                             true, 9999, u"/fotos/"_s, twoLocal},
                    ReadCase{"utf8 without mark, LF, no final line end",
                             utf8(u"/fotos/\nä.jpg\n€ b.jpg"_s), true, 9999, u"/fotos/"_s,
                             twoLocal},
                    ReadCase{"windows-1252, CR", windows1252(u"/fotos/\rä.jpg\r€ b.jpg\r"_s), true,
                             9999, u"/fotos/"_s, twoLocal},
                    ReadCase{"utf16 mark, CR LF",
                             utf16WithMark(u"/fotos/\r\nä.jpg\r\n€ b.jpg\r\n"_s), true, 9999,
                             u"/fotos/"_s, twoLocal},
                    ReadCase{"utf16 mark, mixed line ends",
                             utf16WithMark(u"/f/\na\rb\r\nc"_s),
                             true,
                             9999,
                             u"/f/"_s,
                             {{u""_s, u"a"_s}, {u""_s, u"b"_s}, {u""_s, u"c"_s}}},
                    ReadCase{"utf16 with half a code unit at the end",
                             utf16WithMark(u"/f/\r\na"_s) + 'x',
                             true,
                             9999,
                             u"/f/"_s,
                             {{u""_s, u"a"_s}}}));

// "C:\Fotos" turns into "C:/Fotos/": backslashes become slashes and a slash is appended. Five
// names under limit 3 leave a, b and c in file order. A limit of 0 or below takes not even the
// folder line, and an empty folder line takes nothing after it. An empty file gives "" with a
// folder line but "./" without one. Without a folder line, the folder shared by the leading drive
// paths becomes current, and "D:/x/" stays on c.jpg. "sub\b.txt" becomes "sub/b.txt" against "./".
INSTANTIATE_TEST_SUITE_P(
    FolderLineAndLimits, ReadListFile,
    testing::Values(
        ReadCase{"folder line with backslashes",
                 utf8(u"C:\\Fotos\r\nx.jpg\r\n"_s),
                 true,
                 9999,
                 u"C:/Fotos/"_s,
                 {{u""_s, u"x.jpg"_s}}},
        ReadCase{"folder line only", utf8(u"/fotos/\r\n"_s), true, 9999, u"/fotos/"_s, {}},
        ReadCase{"folder line only, no line end", utf8(u"/fotos/"_s), true, 9999, u"/fotos/"_s, {}},
        ReadCase{"over the limit",
                 utf8(u"/f/\na\nb\nc\nd\ne\n"_s),
                 true,
                 3,
                 u"/f/"_s,
                 {{u""_s, u"a"_s}, {u""_s, u"b"_s}, {u""_s, u"c"_s}}},
        ReadCase{"limit 0 reads nothing", utf8(u"/f/\na\n"_s), true, 0, u""_s, {}},
        ReadCase{"negative limit reads nothing", utf8(u"a\n"_s), false, -3, u""_s, {}},
        ReadCase{"empty folder line: nothing to read against",
                 utf8(u"\r\na\r\n"_s),
                 true,
                 9999,
                 u""_s,
                 {}},
        ReadCase{"empty file with folder line", {}, true, 9999, u""_s, {}},
        ReadCase{"empty file without folder line", {}, false, 9999, u"./"_s, {}},
        ReadCase{"drive paths of one folder set the current folder",
                 utf8(u"C:\\Listen\\a.jpg\r\nC:\\Listen\\b.jpg\r\nD:\\x\\c.jpg\r\n"_s),
                 false,
                 9999,
                 u"C:/Listen/"_s,
                 {{u""_s, u"a.jpg"_s}, {u""_s, u"b.jpg"_s}, {u"D:/x/"_s, u"c.jpg"_s}}},
        ReadCase{"bare names without folder line",
                 utf8(u"a.txt\nsub\\b.txt\n"_s),
                 false,
                 9999,
                 u"./"_s,
                 {{u""_s, u"a.txt"_s}, {u""_s, u"sub/b.txt"_s}}}));

// After a's line end, "\n\r" ends two more empty lines. These are skipped without using up the
// limit of 2, so a and b are taken. A line holding NUL is dropped whole, not cut at the NUL. The
// 9000-byte line is dropped while the 8000-byte one is kept. Lines ending in "/" or "\" are
// skipped, and because limit 2 still reaches d, they are not counted either. UTF-16 without a mark
// gives no entry at all, and the folder falls back to "./".
INSTANTIATE_TEST_SUITE_P(LinesThatNameNoFile, ReadListFile,
                         testing::Values(ReadCase{"blank lines are skipped and not counted",
                                                  utf8(u"/f/\r\n\r\na\r\n\n\rb\r\nc\r\n"_s),
                                                  true,
                                                  2,
                                                  u"/f/"_s,
                                                  {{u""_s, u"a"_s}, {u""_s, u"b"_s}}},
                                         ReadCase{"a line with NUL is skipped",
                                                  QByteArray("/f/\na\0b\nc\n", 10),
                                                  true,
                                                  9999,
                                                  u"/f/"_s,
                                                  {{u""_s, u"c"_s}}},
                                         ReadCase{"an over-long line is skipped",
                                                  "/f/\n" + QByteArray(9000, 'x') + "\n" +
                                                      QByteArray(8000, 'y') + "\n",
                                                  true,
                                                  9999,
                                                  u"/f/"_s,
                                                  {{u""_s, QString(8000, u'y')}}},
                                         ReadCase{"a line ending in a separator names no file",
                                                  utf8(u"/f/\nsub/\nC:\\a\\\n/x/\nd\n"_s),
                                                  true,
                                                  2,
                                                  u"/f/"_s,
                                                  {{u""_s, u"d"_s}}},
                                         ReadCase{"utf16 without mark gives no entries",
                                                  utf16WithoutMark(u"/f/\r\na.txt\r\nb.txt\r\n"_s),
                                                  false,
                                                  9999,
                                                  u"./"_s,
                                                  {}}));

// Writing "ordner.lst/x" makes ordner.lst a folder, so the loop tries one path that does not exist
// and one that is a folder. An empty file read without a folder line gives "./", but an unreadable
// path leaves the current folder empty.
TEST(ReadListFile, LeavesListEmptyWhenFileCannotBeRead)
{
    test::TempFolder folder;
    folder.write(u"ordner.lst/x"_s);
    for (const QString &path : {folder.file(u"fehlt.lst"_s), folder.file(u"ordner.lst"_s)}) {
        FileList list = listWithoutDisk();
        readListFile(list, path, false, 9999);
        EXPECT_EQ(list.currentFolder, u""_s) << path.toStdString();
        EXPECT_EQ(list.count(), 0) << path.toStdString();
    }
}

// The bytes come from a function pointer, so the megabyte buffers are built only when the test
// body calls it, not when the suite is instantiated.
struct HostileCase {
    const char *label;
    QByteArray (*bytes)();
    int entryLimit;
    int expectedCount; // -1: any number up to the limit
};

class HostileListFile : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileListFile, ReadsWithoutHarm)
{
    const HostileCase &c = GetParam();
    test::TempFolder folder;
    FileList list = listWithoutDisk();
    readListFile(list, folder.write(u"liste.lst"_s, c.bytes()), true, c.entryLimit);
    // Whatever the input, the count never exceeds the limit passed in.
    EXPECT_LE(list.count(), c.entryLimit);
    if (c.expectedCount >= 0) {
        EXPECT_EQ(list.count(), c.expectedCount);
    }
    // Each entry taken must have a non-empty name without NUL, the same rules the table cases
    // check one by one.
    for (const FileEntry &entry : list.entries()) {
        EXPECT_FALSE(entry.oldName.isEmpty());
        EXPECT_FALSE(entry.oldName.contains(QChar(0)));
    }
}

QByteArray binaryGarbage()
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    // 1 << 20 is 1,048,576 bytes, filled as 262,144 32-bit words. The size is a multiple of 4, so
    // fillRange overwrites every byte of the uninitialized buffer.
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes;
}

QByteArray oneHugeLine()
{
    // 10 << 20 is 10,485,760 bytes on one line. The expected count of 1 means the reader drops
    // that line and still takes "nach.txt" after it.
    return "/f/\n" + QByteArray(10 << 20, 'x') + "\nnach.txt\n";
}

QByteArray millionLines()
{
    // Builds names from datei0.txt up to datei999999.txt, far above the limit of 9999, which the
    // case expects to be reached exactly.
    QByteArray bytes = "/f/\n";
    for (int i = 0; i < 1'000'000; ++i) {
        bytes += "datei" + QByteArray::number(i) + ".txt\n";
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileListFile,
                         testing::Values(HostileCase{"binary garbage", binaryGarbage, 9999, -1},
                                         HostileCase{"a 10 MB line", oneHugeLine, 9999, 1},
                                         HostileCase{"a million lines", millionLines, 9999, 9999}));

TEST(ReadListFile, StopsAtTheLimitInOrder)
{
    test::TempFolder folder;
    FileList list = listWithoutDisk();
    // With limit 25 the entries must be the first 25 lines in file order, datei0.txt through
    // datei24.txt.
    readListFile(list, folder.write(u"liste.lst"_s, millionLines()), true, 25);
    ASSERT_EQ(list.count(), 25);
    EXPECT_EQ(list.at(0).oldName, u"datei0.txt"_s);
    EXPECT_EQ(list.at(24).oldName, u"datei24.txt"_s);
}

// Whether entries were left out, and the text of the entries that were
// taken, depend on those lines alone, not on the first line left out.
TEST(ReadListFile, TellsWhetherTheLimitLeftEntriesOut)
{
    // leftOut is what readListFile returns: true when the limit stopped it before every entry was
    // read.
    struct Case {
        int entryLimit;
        bool leftOut;
    };
    test::TempFolder folder;
    // Valid UTF-8 up to the third path line, which is Windows-1252.
    const QString path = folder.write(u"liste.lst"_s, "/f/\n\xC3\xA4.txt\n\nb.txt\n\xE4.txt\n");
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{7, false}}) {
        SCOPED_TRACE(c.entryLimit);
        FileList list = listWithoutDisk();
        EXPECT_EQ(readListFile(list, path, true, c.entryLimit), c.leftOut);
        // min(limit, 3): limit 1 gives one entry, and limit 7 gives the three the file holds.
        ASSERT_EQ(list.count(), std::min(c.entryLimit, 3));
        EXPECT_EQ(list.at(0).oldName, c.leftOut ? u"\u00e4.txt"_s : u"\u00c3\u00a4.txt"_s);
    }
    // countListFileEntries takes no limit and finds the same three names. A missing file counts as
    // 0.
    EXPECT_EQ(countListFileEntries(path, true), 3);
    EXPECT_EQ(countListFileEntries(folder.file(u"fehlt.lst"_s), true), 0);
}

// The list a user built from three files in one folder and one from another.
FileList photoList()
{
    FileList list = listWithoutDisk();
    list.currentFolder = u"C:/Fotos/"_s;
    for (const QString &line : {u"C:\\Fotos\\a.jpg"_s, u"C:\\Fotos\\b.jpg"_s, u"C:\\Fotos\\c.jpg"_s,
                                u"D:\\Bilder\\d.jpg"_s}) {
        list.addPathLine(line, true);
    }
    return list;
}

TEST(WriteListFile, WritesFolderThenOneLinePerEntryInUtf16)
{
    test::TempFolder folder;
    // The file already holds "alt". The expected bytes show that it is replaced, not appended to.
    const QString path = folder.write(u"Brindlewick.lst"_s, "alt");
    ASSERT_TRUE(writeListFile(photoList(), path, true));
    // The folder line comes first. Entries in the current folder are written by name alone and the
    // other by its full path, all in UTF-16 with mark and CR LF after every line, the last one
    // included.
    EXPECT_EQ(folder.read(u"Brindlewick.lst"_s),
              utf16WithMark(u"C:/Fotos/\r\na.jpg\r\nb.jpg\r\nc.jpg\r\nD:/Bilder/d.jpg\r\n"_s));
}

TEST(WriteListFile, LeavesThePreviousFileWhenNothingIsWritten)
{
    struct Case {
        const char *label;
        FileList list;
        bool rememberList;
    };
    // These are two ways to have nothing to write: no entries, or the third argument off. Either
    // returns false, leaves the existing file byte for byte, and creates no new file.
    const std::vector<Case> cases = {{"empty list", listWithoutDisk(), true},
                                     {"remember option off", photoList(), false}};
    for (const Case &c : cases) {
        test::TempFolder folder;
        const QString path = folder.write(u"Brindlewick.lst"_s, "vorher");
        EXPECT_FALSE(writeListFile(c.list, path, c.rememberList)) << c.label;
        EXPECT_EQ(folder.read(u"Brindlewick.lst"_s), "vorher") << c.label;
        EXPECT_FALSE(writeListFile(c.list, folder.file(u"neu.lst"_s), c.rememberList)) << c.label;
        EXPECT_FALSE(folder.exists(u"neu.lst"_s)) << c.label;
    }
}

TEST(WriteListFile, ReportsFailureWhenTheFolderIsMissing)
{
    test::TempFolder folder;
    // The writer does not create a missing folder; it returns false instead.
    EXPECT_FALSE(writeListFile(photoList(), folder.file(u"fehlt/Brindlewick.lst"_s), true));
    EXPECT_FALSE(folder.exists(u"fehlt"_s));
}

TEST(WriteListFile, KeepsEveryLineReadable)
{
    struct Case {
        const char *label;
        QString currentFolder;
        QStringList names;
        QString expectedText;
    };
    // A name with CR or LF would split into several lines on reading, and a backslash would read
    // as a separator, as the bare names case shows. Such entries are left out. An empty current
    // folder is written as "./".
    const std::vector<Case> cases = {
        {"names with line breaks are left out",
         u"/f/"_s,
         {u"a\nb.txt"_s, u"c.txt"_s, u"d\r"_s},
         u"/f/\r\nc.txt\r\n"_s},
        {"no current folder: the working folder", u""_s, {u"a.txt"_s}, u"./\r\na.txt\r\n"_s},
        {"names with a backslash, which would read as a separator, are left out",
         u"/f/"_s,
         {u"a\\b.txt"_s, u"\\c"_s, u"d.txt"_s},
         u"/f/\r\nd.txt\r\n"_s},
    };
    for (const Case &c : cases) {
        test::TempFolder folder;
        FileList list = listWithoutDisk();
        list.currentFolder = c.currentFolder;
        for (const QString &name : c.names) {
            // Entries go straight into the vector, bypassing addPathLine, so the writer sees the
            // names exactly as given.
            list.entries().push_back({});
            list.entries().back().oldName = name;
        }
        ASSERT_TRUE(writeListFile(list, folder.file(u"x.lst"_s), true)) << c.label;
        EXPECT_EQ(folder.read(u"x.lst"_s), utf16WithMark(c.expectedText)) << c.label;
    }
}

TEST(ListFile, RoundTripKeepsEntriesAndReadsTheirFacts)
{
    test::TempFolder folder;
    // a.txt gets 100 bytes, while unter/c.txt below is written empty.
    folder.write(u"a.txt"_s, QByteArray(100, 'a'));
    folder.write(u"grüße 日本.txt"_s);
    // other is a full path in a subfolder, so it is stored with its own folder. fehlt.txt exists
    // nowhere on disk.
    const QString other = folder.write(u"unter/c.txt"_s);
    FileList written;
    written.currentFolder = folder.path();
    written.addPathLine(u"a.txt"_s, true);
    written.addPathLine(u"grüße 日本.txt"_s, true);
    written.addPathLine(other, true);
    written.addPathLine(u"fehlt.txt"_s, true);
    const QString path = folder.file(u"Brindlewick.lst"_s);
    ASSERT_TRUE(writeListFile(written, path, true));

    // read is a default FileList, which, unlike listWithoutDisk, looks the files up. The 100-byte
    // a.txt reports 1, the empty c.txt 0, and the missing fehlt.txt FileEntry::MissingSize.
    FileList read;
    readListFile(read, path, true, 9999);
    EXPECT_EQ(read.currentFolder, written.currentFolder);
    EXPECT_EQ(entriesOf(read), entriesOf(written));
    ASSERT_EQ(read.count(), 4);
    EXPECT_EQ(read.at(0).fileSize64, 1);
    EXPECT_EQ(read.at(2).fileSize64, 0);
    EXPECT_EQ(read.at(3).fileSize64, FileEntry::MissingSize);
}

// Lists written by earlier versions stored a backslash of a name as NUL; they
// still read back as those names, beside a subfolder named by a list line.
TEST(ListFile, ANulOfAnEarlierListIsTheBackslashOfAName)
{
    // Names as unpacked from archives made on Windows, in a folder that has one too.
    test::TempFolder disk;
    // Both folder names contain a backslash as an ordinary character. The trailing slash makes
    // each a folder path.
    const QString current = disk.file(u"Archiv\\alt"_s) + u'/';
    const QString other = disk.file(u"x\\y"_s) + u'/';
    disk.write(u"Archiv\\alt/Fotos\\2019\\IMG_1.jpg"_s, QByteArray(64, 'a'));
    disk.write(u"Archiv\\alt/sub/b.txt"_s, QByteArray(128, 'b'));
    disk.write(u"x\\y/notes\\todo.txt"_s, QByteArray(192, 'c'));
    // The line for the other folder carries folder and name together as one full path.
    QString text = current + u"\r\nFotos\\2019\\IMG_1.jpg\r\n"_s + other + u"notes\\todo.txt\r\n"_s;
    // Every backslash up to here, in folder and file names alike, becomes NUL, as in the earlier
    // lists.
    text.replace(u'\\', QChar(0));
    // This line is appended after the replacement, so its backslash stays a real separator and
    // reads as "sub/b.txt" against the current folder.
    text += u"sub\\b.txt\r\n"_s;
    const QString path = disk.file(u"Brindlewick.lst"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written by hand, because writeListFile leaves out names that contain a
    // backslash.
    file.write(utf16WithMark(text));
    file.close();

    FileList read;
    readListFile(read, path, true, 9999);
    EXPECT_EQ(read.currentFolder, current);
    ASSERT_EQ(read.count(), 3);
    // In a UTF-16 list with mark, NUL reads back as the backslash it replaced. In the UTF-8 NUL
    // case the line is dropped instead.
    EXPECT_EQ(read.fullPath(0), current + u"Fotos\\2019\\IMG_1.jpg"_s);
    EXPECT_EQ(read.fullPath(1), other + u"notes\\todo.txt"_s);
    EXPECT_EQ(read.at(2).oldName, u"sub/b.txt"_s);
    // Sizes 1, 3 and 2 go with the 64, 192 and 128 bytes written, showing that each entry found
    // its own file on disk.
    EXPECT_EQ(read.at(0).fileSize64, 1);
    EXPECT_EQ(read.at(1).fileSize64, 3);
    EXPECT_EQ(read.at(2).fileSize64, 2);
}

TEST(ListFile, RoundTripOfManyEntriesAcrossReadBlocks)
{
    test::TempFolder folder;
    FileList written = listWithoutDisk();
    written.currentFolder = u"/bilder/"_s;
    for (int i = 0; i < 5000; ++i) {
        // Names mix umlauts, the euro sign and CJK characters, so most lines use multi-byte
        // encodings. 5000 entries stay under the limit of 9999, so every one must come back
        // unchanged.
        written.addPathLine(u"Größe €%1 日本.jpg"_s.arg(i), true);
    }
    const QString path = folder.file(u"viele.lst"_s);
    ASSERT_TRUE(writeListFile(written, path, true));
    FileList read = listWithoutDisk();
    readListFile(read, path, true, 9999);
    EXPECT_EQ(entriesOf(read), entriesOf(written));
}

} // namespace
} // namespace namenswerk
