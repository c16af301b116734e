// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_document.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// The UTF-8 byte order mark, which files written by IniDocument start with.
const QByteArray Bom("\xEF\xBB\xBF");

// A file as the program writes it, with what hands and other writers add.
const QByteArray Golden = Bom + "\r\n"
                                "[Global]\r\n"
                                "Upper=1\r\n"
                                "; written by hand\r\n"
                                "mykey=keep me\r\n"
                                "TxtFind=\"a=b\"\r\n"
                                "\r\n"
                                "[Profile C]\r\n"
                                "Active=0\r\n"
                                "Name=Old\r\n"
                                "RegFindname=\"x\"\r\n"
                                "\r\n"
                                "[Recovery]\r\n"
                                "Magic=1700000000\r\n"
                                "00000=\"/home/u/\"\r\n"
                                "00001=\"a.jpg\" > \"b.jpg\"\r\n";

// bytes is taken by value, so this returns a copy in which every occurrence is replaced, leaving
// Golden unchanged.
QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    return bytes.replace(before, after);
}

// A load and save with no change must keep every byte: the mark, CRLF line ends, the comment, the
// hand-written key and its spelling.
TEST(IniDocument, UnchangedDocumentIsWrittenBackByteForByte)
{
    test::TempFolder folder;
    const QString path = folder.write(u"a.ini"_s, Golden);
    ASSERT_TRUE(IniDocument::load(path).save(path));
    EXPECT_EQ(folder.read(u"a.ini"_s), Golden);
}

// Each case starts from a fresh document built from Golden, so changes never add up across cases.
TEST(IniDocument, ChangesTouchOnlyTheirOwnLines)
{
    struct Case {
        const char *name;
        std::function<void(IniDocument &)> change;
        QByteArray expected;
    };
    // Group and key names match without regard to case, so "GLOBAL"/"MyKey" finds "mykey". Setting
    // the value it already has rewrites nothing. A new key goes right after RegFindname, before
    // the blank line. removeGroup drops from "[Recovery]" to the end but keeps the blank line
    // before it. In a value, CR and LF each become one space, so "1\r\n[Recovery]" stays on one
    // line.
    const std::vector<Case> cases{
        {"value changed in place",
         [](IniDocument &d) { d.setValue(u"Global"_s, u"Upper"_s, u"0"_s); },
         replaced(Golden, "Upper=1", "Upper=0")},
        {"same value keeps the hand-written spelling",
         [](IniDocument &d) { d.setValue(u"GLOBAL"_s, u"MyKey"_s, u"keep me"_s); }, Golden},
        {"new key after the group's last key",
         [](IniDocument &d) { d.setValue(u"profile c"_s, u"RegFindext"_s, u"\"y\""_s); },
         replaced(Golden, "RegFindname=\"x\"\r\n", "RegFindname=\"x\"\r\nRegFindext=\"y\"\r\n")},
        {"new group at the end, after an empty line",
         [](IniDocument &d) { d.setValue(u"Colors"_s, u"Ok"_s, u"88FFC0"_s); },
         Golden + "\r\n[Colors]\r\nOk=88FFC0\r\n"},
        {"key removed", [](IniDocument &d) { d.removeKey(u"Profile C"_s, u"NAME"_s); },
         replaced(Golden, "Name=Old\r\n", "")},
        {"group removed", [](IniDocument &d) { d.removeGroup(u"recovery"_s); },
         Golden.first(Golden.indexOf("[Recovery]"))},
        {"line breaks in a value cannot start a group",
         [](IniDocument &d) { d.setValue(u"Global"_s, u"Upper"_s, u"1\r\n[Recovery]"_s); },
         replaced(Golden, "Upper=1\r\n", "Upper=1  [Recovery]\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document = IniDocument::fromBytes(Golden);
        c.change(document);
        EXPECT_EQ(document.toBytes(), c.expected);
    }
}

// A new document starts with the mark and an empty line. A later key for Global joins the existing
// group, and groups are separated by one empty line with none after the last.
TEST(IniDocument, NewFileHasMarkEmptyLineAndEmptyLinesBetweenGroups)
{
    IniDocument document;
    document.setValue(u"Global"_s, u"Upper"_s, u"1"_s);
    document.setValue(u"Profile A"_s, u"Active"_s, u"0"_s);
    document.setValue(u"Global"_s, u"Logging"_s, u"0"_s);
    EXPECT_EQ(document.toBytes(), Bom + "\r\n[Global]\r\nUpper=1\r\nLogging=0\r\n\r\n"
                                        "[Profile A]\r\nActive=0\r\n");
}

// contains must agree with whether a value is expected, and value must return the fallback exactly
// when the key is absent.
TEST(IniDocument, ReadsLeniently)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString group;
        QString key;
        std::optional<QString> expected;
    };
    // A repeated group is ignored as a whole, so L, which exists only under the second [g], is
    // absent. Keys before the first group, comment lines and lines without '=' hold no key. Only
    // the first '=' splits a line.
    const std::vector<Case> cases{
        {"LF only, no mark", "[Global]\nUpper=1\n", u"Global"_s, u"Upper"_s, u"1"_s},
        {"no line end at the end", "[Global]\r\nUpper=1", u"Global"_s, u"Upper"_s, u"1"_s},
        {"case of group and key", "[gLoBaL]\r\nUPPER=2", u"Global"_s, u"upper"_s, u"2"_s},
        {"blanks around a group name", " [ Profile A ] \r\nActive=1", u"Profile A"_s, u"Active"_s,
         u"1"_s},
        {"duplicate key: the first counts", "[G]\r\nK=1\r\nK=2\r\n", u"G"_s, u"K"_s, u"1"_s},
        {"duplicate group: the first counts", "[G]\r\nK=1\r\n[g]\r\nK=2\r\nL=3", u"G"_s, u"L"_s,
         std::nullopt},
        {"line without '=' holds no key", "[G]\r\nno sign here\r\nK=1", u"G"_s, u"no sign here"_s,
         std::nullopt},
        {"comment holds no key", "[G]\r\n;K=1\r\n", u"G"_s, u"K"_s, std::nullopt},
        {"'=' inside the value", "[G]\r\nK=a=b", u"G"_s, u"K"_s, u"a=b"_s},
        {"empty value is present", "[G]\r\nK=\r\n", u"G"_s, u"K"_s, QString()},
        {"key before any group", "K=1\r\n[G]\r\n", u"G"_s, u"K"_s, std::nullopt},
        {"UTF-8 value", Bom + "[G]\r\nK=\"Größe\"", u"G"_s, u"K"_s, u"\"Größe\""_s},
        // Only LF ends a line; a CR elsewhere is part of the value.
        {"CR inside a line", "[G]\r\nK=a\rb\r\r\n", u"G"_s, u"K"_s, u"a\rb\r"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IniDocument document = IniDocument::fromBytes(c.bytes);
        EXPECT_EQ(document.contains(c.group, c.key), c.expected.has_value());
        EXPECT_EQ(document.value(c.group, c.key, u"fallback"_s),
                  c.expected.value_or(u"fallback"_s));
    }
}

// Groups keep their first spelling, and the empty [b] still counts. [a] repeats A and is not
// listed. The keys of "a" come only from the first A: x and Y, with the repeated X dropped and z
// from the second group ignored.
TEST(IniDocument, ListsGroupsAndKeysOnceInFileOrder)
{
    const IniDocument document =
        IniDocument::fromBytes("[A]\r\nx=1\r\nY=2\r\nX=3\r\n[b]\r\n[a]\r\nz=4\r\n");
    EXPECT_EQ(document.groups(), QStringList({u"A"_s, u"b"_s}));
    EXPECT_EQ(document.keys(u"a"_s), QStringList({u"x"_s, u"Y"_s}));
}

TEST(IniDocument, HostileContentIsReadAndKeptWhole)
{
    const QByteArray longValue(1024 * 1024, 'x');
    QByteArray manyGroups;
    for (int i = 0; i < 5000; ++i) {
        manyGroups += "[G" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
    }
    // The explicit length keeps the bytes after the zero byte, which a plain C string would cut
    // off.
    const QByteArray binary("[B]\r\nK=\xFF\xFE\x00\x01\r\n\xC3(=\r\n[unclosed\r\n", 29);
    const QByteArray bytes =
        Bom + "\r\n[Long]\r\nK=" + longValue + "\r\nL=1\r\n" + manyGroups + binary + longValue;

    IniDocument document = IniDocument::fromBytes(bytes);
    EXPECT_EQ(document.value(u"Long"_s, u"K"_s).size(), longValue.size());
    EXPECT_EQ(document.value(u"long"_s, u"l"_s), u"1"_s);
    // The groups are Long, the 5000 numbered groups and B; the unclosed "[unclosed" line does not
    // start a group.
    EXPECT_EQ(document.groups().size(), 5000 + 2);
    EXPECT_EQ(document.value(u"G4999"_s, u"K"_s), u"4999"_s);
    // The only change on write is a CRLF added after the last line, which had no line end.
    EXPECT_EQ(document.toBytes(), bytes + "\r\n");

    // Changing one group among thousands must change only that group's line.
    document.setValue(u"G2500"_s, u"K"_s, u"new"_s);
    EXPECT_EQ(document.toBytes(), replaced(bytes, "K=2500\r\n", "K=new\r\n") + "\r\n");
}

// The file past the limit is sparse: its size counts, not its bytes.
TEST(IniDocument, OversizedFileIsNotRead)
{
    test::TempFolder folder;
    const QString path = folder.write(u"big.ini"_s, "[G]\r\nK=1\r\n");
    // The size check alone decides: one byte over MaxFileSize leaves the document unread and
    // empty.
    ASSERT_TRUE(QFile::resize(path, IniDocument::MaxFileSize + 1));
    const IniDocument document = IniDocument::load(path);
    EXPECT_FALSE(document.wasRead());
    EXPECT_TRUE(document.groups().isEmpty());
}

// A record of a large run made files of tens of megabytes, which an earlier
// limit of 32 MiB refused: every setting was lost with them.
TEST(IniDocument, FileOfTensOfMegabytesIsReadAndWrittenBack)
{
    test::TempFolder folder;
    QByteArray bytes = Bom + "\r\n[G]\r\nK=1\r\n\r\n[Big]\r\n";
    // Each line is 4 + 200 + 2 = 206 bytes, and the loop stops once the file exceeds 40 MiB; all
    // the lines share the key "Key".
    const QByteArray line = "Key=" + QByteArray(200, 'v') + "\r\n";
    while (bytes.size() <= qsizetype{40} * 1024 * 1024) {
        bytes += line;
    }
    const QString path = folder.write(u"large.ini"_s, bytes);
    IniDocument document = IniDocument::load(path);
    ASSERT_TRUE(document.wasRead());
    EXPECT_EQ(document.value(u"g"_s, u"k"_s), u"1"_s);
    document.setValue(u"G"_s, u"K"_s, u"2"_s);
    ASSERT_TRUE(document.save(path));
    // After a save, only the one changed line differs from the original bytes.
    EXPECT_EQ(folder.read(u"large.ini"_s), replaced(bytes, "K=1\r\n", "K=2\r\n"));
}

TEST(IniDocument, MissingFileIsEmptyAndSaveCreatesIt)
{
    test::TempFolder folder;
    IniDocument document = IniDocument::load(folder.file(u"new.ini"_s));
    EXPECT_FALSE(document.wasRead());
    EXPECT_TRUE(document.groups().isEmpty());

    document.setValue(u"Global"_s, u"Upper"_s, u"1"_s);
    ASSERT_TRUE(document.save(folder.file(u"new.ini"_s)));
    // Saving a new document writes the mark, an empty line and the group, and loading it again
    // counts as read.
    EXPECT_EQ(folder.read(u"new.ini"_s), Bom + "\r\n[Global]\r\nUpper=1\r\n");
    EXPECT_TRUE(IniDocument::load(folder.file(u"new.ini"_s)).wasRead());
}

TEST(IniDocument, FailedSaveKeepsTheOldFile)
{
    test::TempFolder folder;
    const QString path = folder.write(u"ro/a.ini"_s, Golden);
    const QString readOnly = folder.file(u"ro"_s);
    // The folder keeps read and enter rights for its owner but loses write rights, so a save into
    // it must fail.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // The super-user writes into read-only folders anyway; nothing to test then.
    QFile probe(readOnly + u"/probe"_s);
    // If the probe can still be written, the user ignores folder permissions. Write rights are
    // restored before the skip so the temporary folder can be removed.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "read-only folders are writable for this user";
    }

    IniDocument document = IniDocument::load(path);
    document.setValue(u"Global"_s, u"Upper"_s, u"0"_s);
    EXPECT_FALSE(document.save(path));
    // Write rights are restored before reading, so the checks and the cleanup can reach the
    // folder. The old file must be unchanged, and it must be the folder's only file.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(folder.read(u"ro/a.ini"_s), Golden);
    EXPECT_EQ(QDir(readOnly).entryList(QDir::Files), QStringList(u"a.ini"_s));
}

TEST(IniDocument, SaveOntoAFolderOrIntoAMissingFolderFails)
{
    test::TempFolder folder;
    QDir(folder.path()).mkdir(u"taken.ini"_s);
    const IniDocument document = IniDocument::fromBytes(Golden);
    // A folder already at the target path and a target inside a missing folder must both make save
    // return false.
    EXPECT_FALSE(document.save(folder.file(u"taken.ini"_s)));
    EXPECT_FALSE(document.save(folder.file(u"missing/a.ini"_s)));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList(u"taken.ini"_s));
}

} // namespace
} // namespace namenswerk
