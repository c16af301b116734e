// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/size_text.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace namenswerk {
namespace {

// size64 is a size in 64-byte units, as Units() builds it. -1 and -2 are the codes readEntryFacts
// uses for a missing entry and a folder.
struct SizeCase {
    std::int32_t size64;
    const char *expected;
};

// Prints only the number, so parameter output stays short.
void PrintTo(const SizeCase &c, std::ostream *out)
{
    *out << c.size64;
}

class SizeTextTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTextTest, ShowsOneDecimalAndUnit)
{
    EXPECT_EQ(sizeText(GetParam().size64).toStdString(), GetParam().expected);
}

// Shifting right by 6 divides by 64 and drops the remainder. For example, 100 bytes become 1 unit,
// which is 64 bytes or 0.0625 K, shown as 0.1 K.
constexpr std::int32_t Units(std::int64_t bytes)
{
    return std::int32_t(bytes >> 6);
}

// 16383 units are 1023.9375 K, shown as 1023.9 K, and 16384 units switch to 1.0 M. The largest
// int32 is about 2^31 units of 2^6 bytes, just under 2^37 bytes, shown as 128.0 G.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTextTest,
                         testing::ValuesIn(std::vector<SizeCase>{
                             {-1, "✕   "},
                             {-2, "ᴰᴵᴿ   "},
                             {-7, "✕   "},
                             {0, "0.0 K"},
                             {Units(100), "0.1 K"}, // 64 bytes are 0.0625 K
                             {Units(1024), "1.0 K"},
                             {Units(1536), "1.5 K"},
                             {16383, "1023.9 K"},
                             {16384, "1.0 M"},
                             {Units(1536LL * 1024), "1.5 M"},
                             {Units(5LL << 30), "5.0 G"},
                             {Units((5LL << 30) + (100LL << 20)), "5.1 G"},
                             {std::numeric_limits<std::int32_t>::max(), "128.0 G"},
                         }));

} // namespace
} // namespace namenswerk
