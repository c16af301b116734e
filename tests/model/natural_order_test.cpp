// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_list.h"
#include "model/natural_order.h"

#include <gtest/gtest.h>

namespace namenswerk {
namespace {

using namespace Qt::StringLiterals;

// expected is the sign compareNaturally must give for a against b; the loop also checks b against
// a for the opposite sign.
struct Pair {
    QString a;
    QString b;
    int expected;
};

// Digit runs by value, everything else as the plain order compares it.
TEST(NaturalOrder, ComparesDigitRunsByValueAndTheRestAsText)
{
    // In "a10b1" against "a9b2", the first digit runs compare as 10 > 9, which decides before "b1"
    // and "b2" are reached. "99999999999999999999" is larger than the largest unsigned 64-bit
    // value, so comparing these runs must not depend on converting them to a 64-bit integer.
    // Letter case does not count, as "img_2.jpg" against "IMG_2.JPG" gives 0.
    const std::vector<Pair> pairs{
        {u"IMG_2"_s, u"IMG_10"_s, -1},
        {u"IMG_10"_s, u"IMG_9"_s, 1},
        {u"img_2.jpg"_s, u"IMG_2.JPG"_s, 0},
        {u"a2b10"_s, u"a2b9"_s, 1},
        {u"a10b1"_s, u"a9b2"_s, 1},
        {u"007"_s, u"7"_s, -1}, // equal values: the plain order decides
        {u"x"_s, u"x1"_s, -1},
        {u"a 1"_s, u"a1"_s, -1}, // a blank sorts before a digit, as in the plain order
        {u"a_1"_s, u"a1"_s, 1},
        {u"99999999999999999999"_s, u"100000000000000000000"_s, -1},
        {u"Äpfel 3"_s, u"äpfel 20"_s, -1},
        {u"B"_s, u"a"_s, 1},
    };
    for (const Pair &pair : pairs) {
        SCOPED_TRACE(pair.a.toStdString() + " / " + pair.b.toStdString());
        EXPECT_EQ(compareNaturally(pair.a, pair.b), pair.expected);
        EXPECT_EQ(compareNaturally(pair.b, pair.a), -pair.expected);
    }
}

TEST(NaturalOrder, SortsTheViewByOldAndNewNamesOnlyWhenOn)
{
    FileList list([](const QString &) { return FileFacts{}; });
    for (const QString &name : {u"IMG_10"_s, u"IMG_2"_s, u"IMG_1"_s}) {
        list.addPathLine(name, true);
        // The new name equals the old one, so sorting by either column must give the same order.
        list.entries().back().newName = name;
    }
    const auto shown = [&list] {
        // The view order is rebuilt on every call, because changing naturalOrder or sortColumn
        // alone does not reorder the view.
        list.rebuildViewOrder();
        QStringList names;
        for (const int index : list.viewOrder()) {
            names.append(list.at(index).oldName);
        }
        return names;
    };
    list.sortDirection = SortDirection::Ascending;
    for (const ListColumn column : {ListColumn::OldName, ListColumn::NewName}) {
        list.sortColumn = column;
        list.naturalOrder = false;
        // The plain order compares character by character, so "IMG_10" comes before "IMG_2", since
        // '1' sorts before '2'.
        EXPECT_EQ(shown(), (QStringList{u"IMG_1"_s, u"IMG_10"_s, u"IMG_2"_s}));
        list.naturalOrder = true;
        EXPECT_EQ(shown(), (QStringList{u"IMG_1"_s, u"IMG_2"_s, u"IMG_10"_s}));
    }
}

} // namespace
} // namespace namenswerk
