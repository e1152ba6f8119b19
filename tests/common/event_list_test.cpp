// Event list: appending, order, names, and a full list.
#include <gtest/gtest.h>

#include <string>

#include "common/event_list.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Checks that UPEVEN appends events of three words each to a flat array, advances the count, and
// refuses a new event once the given maximum is reached. The count and array are carried from one
// call to the next, so each result depends on the calls before it. The tables of position and type
// names are checked separately.
TEST(Upeven, AppendsInOrder) {
    int mevent[12] = {};
    int nev = 0, ierr = 0;
    UPEVEN(nev, mevent, 1001, 6, 2, 4, 6, ierr); // FRACT at END2
    EXPECT_EQ(nev, 1);
    EXPECT_EQ(mevent[0], 1001);
    // The stored order differs from the argument order: type 6 is passed before position 2 but
    // stored after it.
    EXPECT_EQ(mevent[1], 2);
    EXPECT_EQ(mevent[2], 6);
    UPEVEN(nev, mevent, 1001, 1, 3, 4, 6, ierr); // the same element again: both kept
    EXPECT_EQ(nev, 2);
    EXPECT_EQ(mevent[3], 1001);
    EXPECT_EQ(mevent[4], 3);
    EXPECT_EQ(mevent[5], 1);
    EXPECT_EQ(ierr, 0);
}

TEST(Upeven, FullListIsReportedNotOverrun) {
    // two events of room, with the next array's words behind them
    int words[9] = {0, 0, 0, 0, 0, 0, 77, 77, 77};
    int nev = 0, ierr = 0;
    UPEVEN(nev, words, 5, 1, 1, 2, 6, ierr);
    UPEVEN(nev, words, 6, 1, 1, 2, 6, ierr);
    // The maximum is 2, so the third event would land on the words holding 77; the count must stay
    // at 2.
    auto lines = testing::capture_unit(34, [&] { UPEVEN(nev, words, 7, 1, 1, 2, 34, ierr); });
    EXPECT_EQ(nev, 2);
    EXPECT_EQ(ierr, -1);
    for (int i = 6; i < 9; ++i) EXPECT_EQ(words[i], 77);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "  *** ERROR IN UPEVEN ***");
}

TEST(Upeven, NameTables) {
    ASSERT_EQ(EVENT_POSITION_NAMES.size(), 40u);
    ASSERT_EQ(EVENT_TYPE_NAMES.size(), 100u);
    // Names are packed at a fixed width and numbered from 1, so position 2 starts at character 4
    // and spans four. The 40 and 100 characters thus hold 10 positions and 20 types.
    auto pos = [](int k) { return std::string(EVENT_POSITION_NAMES.substr(4 * (k - 1), 4)); };
    auto typ = [](int k) { return std::string(EVENT_TYPE_NAMES.substr(5 * (k - 1), 5)); };
    EXPECT_EQ(pos(2), "END2");
    EXPECT_EQ(pos(3), " MID");
    EXPECT_EQ(pos(4), "    ");
    EXPECT_EQ(pos(8), "Tip ");
    EXPECT_EQ(typ(6), "FRACT");
    EXPECT_EQ(typ(5), typ(8));
    EXPECT_EQ(typ(12), "CYCL ");
    EXPECT_EQ(typ(17), "Stran");
    EXPECT_EQ(typ(20), "dummy");
}

} // namespace
} // namespace zerin
