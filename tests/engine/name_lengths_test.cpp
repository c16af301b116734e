// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/name_checks.h"
#include "platform/name_limits.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// One new name set directly on an entry, with the status the status pass is expected to give it.
struct LengthCase {
    const char *what;
    QString newName;
    EntryStatus status;
};

// A name the file system cannot hold is invalid before the run, counted in
// bytes of UTF-8 as the disk stores it.
TEST(NameLengths, NamesAndPathsTooLongForTheDiskAreInvalid)
{
    const test::TempFolder folder;
    // The byte limit for one name component on the file system holding the temp folder. The cases
    // below are derived from it.
    const qsizetype most = platform::nameLimits(folder.path()).nameBytes;
    ASSERT_GE(most, 16);
    QString deepPath;
    // Segments of 200 'd' plus "/" are added until the path reaches 4096 characters: 21 segments,
    // 4221 characters.
    while (deepPath.size() < 4096) {
        deepPath += QString(200, u'd') + u'/';
    }
    // 'ä' takes two UTF-8 bytes. With a limit of 255, 128 of them need 256 bytes and are invalid,
    // while 127 need 254 and fit.
    const LengthCase cases[] = {
        {"as long as the disk allows", QString(most, u'a'), EntryStatus::Ok},
        {"one byte more", QString(most + 1, u'a'), EntryStatus::InvalidName},
        {"umlauts take two bytes each", QString(most / 2 + 1, u'ä'), EntryStatus::InvalidName},
        {"as many umlauts as fit", QString(most / 2, u'ä'), EntryStatus::Ok},
        {"a subfolder name too long", QString(most + 1, u's') + u"/x.txt"_s,
         EntryStatus::InvalidName},
        {"a whole path too long", deepPath + u"x.txt"_s, EntryStatus::InvalidName},
        {"short names in a new subfolder", u"neu/x.txt"_s, EntryStatus::Ok},
    };
    FileList list([](const QString &) { return FileFacts{0, 1, 0, 0}; });
    list.currentFolder = folder.path();
    for (const LengthCase &c : cases) {
        // Each case gets its own entry. Its new name and Ok status are set by hand, so only the
        // status pass judges them.
        list.addPathLine(u"alt.txt"_s, true);
        list.at(list.count() - 1).newName = c.newName;
        list.at(list.count() - 1).status = EntryStatus::Ok;
    }
    runStatusPass(list, false);
    int ready = 0;
    for (int index = 0; index < list.count(); ++index) {
        EXPECT_EQ(list.at(index).status, cases[index].status) << cases[index].what;
        ready += cases[index].status == EntryStatus::Ok ? 1 : 0;
    }
    // readyCount is expected to count exactly the entries that stay Ok.
    EXPECT_EQ(list.readyCount, ready);
}

} // namespace
} // namespace namenswerk
