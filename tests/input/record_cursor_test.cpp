// The record cursor: walks by identifier and over every record, values and integers by the one
// rule, and the input error that names the record for a value that is no 32-bit integer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "input/record_cursor.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::RecordStoreBuilder;

constexpr int kLpu = 43;

RecordStoreBuilder fixture() {
    RecordStoreBuilder s;
    s.add("NODE", {1, 0, 0, 0})
        .add("BEAM", {7, 1, 2, 3})
        .add("NODE", {2, 10, 0, 0})
        .add("NODE", {3, 3e9, std::numeric_limits<double>::quiet_NaN(), -2.5})
        .add("BEAM", {8, 2, 3});
    return s;
}

TEST(RecordCursor, WalksTheRecordsOfOneKeywordInStoreOrder) {
    const RecordStoreBuilder s = fixture();
    int ierr = 0;
    RecordCursor c(s.view(), "NODE", kLpu, ierr);
    std::vector<int> first;
    while (c.next()) first.push_back(c.integer(1));
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.pos(), 0);
    EXPECT_EQ(ierr, 0);
    c.rewind();
    ASSERT_TRUE(c.find(2));
    EXPECT_EQ(c.real(2), 10.0);
    EXPECT_EQ(c.n(), 4);
    EXPECT_EQ(c.occurrence(), 2);
    EXPECT_EQ(c.real(5), 0.0); // beyond n
    EXPECT_EQ(c.integer(9), 0);
    EXPECT_EQ(c.keyword(), "NODE    ");
    RecordCursor none(s.view(), "NOSUCHKW", kLpu, ierr);
    EXPECT_FALSE(none.next());
    RecordCursor shells(s.view(), "SHELL", kLpu, ierr); // known keyword, no records
    EXPECT_FALSE(shells.next());
}

TEST(RecordCursor, WalksEveryRecordUpToTheEndMark) {
    const RecordStoreBuilder s = fixture();
    int ierr = 0;
    RecordCursor c = RecordCursor::every(s.view(), 1, kLpu, ierr);
    std::vector<std::string> kinds;
    std::vector<int> counts;
    while (c.next()) {
        kinds.push_back(c.keyword());
        counts.push_back(c.n());
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"NODE    ", "BEAM    ", "NODE    ", "NODE    ", "BEAM    "}));
    EXPECT_EQ(counts, (std::vector<int>{4, 4, 4, 4, 3}));
    RecordCursor one = RecordCursor::at(s.view(), 7, kLpu, ierr); // the first BEAM record
    EXPECT_EQ(one.integer(1), 7);
    EXPECT_EQ(one.occurrence(), 1);
}

// The one rule: nearest integer with halves away from zero; NaN and values beyond 32 bits are
// input errors that name the record and the value.
TEST(RecordCursor, ValuesThatAreNoIntegersAreInputErrors) {
    const RecordStoreBuilder s = fixture();
    Listing out(kLpu);
    int ierr = 0;
    RecordCursor c(s.view(), "NODE", kLpu, ierr);
    ASSERT_TRUE(c.find(3));
    EXPECT_EQ(c.integer(4), -3);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(c.integer(2), 0);
    EXPECT_EQ(c.integer(3), 0);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "",
                               "   Error during read of *NODE*  record no.     3",
                               "   Value no  2 = 3.00000000E+09 is not an integer of 32 bits",
                               "",
                               "   Error during read of *NODE*  record no.     3",
                               "   Value no  3 = NAN is not an integer of 32 bits",
                           }));
}

} // namespace
} // namespace zerin
