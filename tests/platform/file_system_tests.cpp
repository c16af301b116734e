// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_facts.h"
#include "platform/file_system.h"
#include "tests/platform/scoped_environment.h"
#include "tests/support/printers.h"
#include "tests/support/temp_folder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namenswerk::test::ScopedEnvironment;
using namenswerk::test::TempFolder;

namespace namenswerk::platform {
namespace {

TEST(CreateFolder, CreatesExactlyOneLevel)
{
    const TempFolder temp;
    EXPECT_TRUE(createFolder(temp.file(u"2016"_s)));
    EXPECT_TRUE(isFolder(temp.file(u"2016"_s)));

    // An existing folder makes createFolder return false rather than count as success.
    EXPECT_FALSE(createFolder(temp.file(u"2016"_s))) << "an existing folder is not created again";
    // Only one level is made: with a missing, the call fails.
    EXPECT_FALSE(createFolder(temp.file(u"a/b"_s)));
    EXPECT_FALSE(pathExists(temp.file(u"a"_s))) << "the missing level above stays missing";
}

TEST(PathExists, CountsEverythingThatHasTheName)
{
    const TempFolder temp;
    temp.write(u"file"_s, "x");
    createFolder(temp.file(u"folder"_s));
    // The link points at a name that is never created, so only the link itself carries a name.
    QFile::link(temp.file(u"gone"_s), temp.file(u"dangling"_s));

    EXPECT_TRUE(pathExists(temp.file(u"file"_s)));
    EXPECT_TRUE(pathExists(temp.file(u"folder"_s)));
    EXPECT_TRUE(pathExists(temp.file(u"folder/"_s)));
    // A dangling symlink counts as existing, so existence is judged by the name itself and not by
    // what it points to.
    EXPECT_TRUE(pathExists(temp.file(u"dangling"_s)));
    EXPECT_FALSE(pathExists(temp.file(u"gone"_s)));
    // An empty path is reported as missing.
    EXPECT_FALSE(pathExists(QString()));
    EXPECT_FALSE(isFolder(temp.file(u"file"_s)));
}

struct ModificationCase {
    const char *zone;
    // localSeconds is the wall-clock time read as though it were UTC, and utcSeconds is the real
    // instant; their difference is the zone's offset at that moment.
    std::int64_t localSeconds;
    std::int64_t utcSeconds;
};

class SetModificationTime : public testing::TestWithParam<ModificationCase> {};

TEST_P(SetModificationTime, StoresTheLocalTimeAsTheMatchingInstant)
{
    const ModificationCase c = GetParam();
    // TZ is set before anything else, so both setModificationTime and pathFacts read local time in
    // that zone.
    const ScopedEnvironment zone("TZ", c.zone);
    const TempFolder temp;
    const QString path = temp.write(u"bild.jpg"_s, "x");

    ASSERT_TRUE(setModificationTime(path, c.localSeconds));
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), c.utcSeconds);
    // Reading back through pathFacts must give the same local seconds, so the conversion holds
    // both ways.
    EXPECT_EQ(pathFacts(path).localTime, c.localSeconds);
}

// Berlin is ahead of UTC, so the offset is subtracted. New York is behind, so 946684740 + 18000 =
// 946702740. 2223376496 is larger than 2147483647, the top of signed 32-bit seconds.
INSTANTIATE_TEST_SUITE_P(Zones, SetModificationTime,
                         testing::Values(
                             // 2016-03-05 08:00:00 in winter time, one hour ahead of UTC.
                             ModificationCase{"Europe/Berlin", 1457164800, 1457164800 - 3600},
                             // 2040-06-15 12:34:56 in summer time: beyond 32-bit seconds.
                             ModificationCase{"Europe/Berlin", 2223376496, 2223376496 - 7200},
                             // 1999-12-31 23:59:00, five hours behind UTC.
                             ModificationCase{"America/New_York", 946684740,
                                              946684740 + 5 * 3600}));

TEST(SetModificationTime, FailsForAMissingFile)
{
    const TempFolder temp;
    // A file that does not exist cannot take a time, and the call reports false.
    EXPECT_FALSE(setModificationTime(temp.file(u"gone"_s), 1457164800));
}

} // namespace
} // namespace namenswerk::platform
