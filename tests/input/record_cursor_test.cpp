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
    EXPECT_EQ(RecordCursor::count(s.view(), "NODE"), 3);
    EXPECT_EQ(RecordCursor::count(s.view(), "SHELL"), 0);
    EXPECT_EQ(RecordCursor::count(s.view(), "NOSUCHKW"), 0);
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

// The one rule: a whole number is taken as it is; NaN, values beyond 32 bits and values with a
// fraction (-2.5 was taken as -3 without a word) are input errors that name the record and the value.
TEST(RecordCursor, ValuesThatAreNoIntegersAreInputErrors) {
    const RecordStoreBuilder s = fixture();
    Listing out(kLpu);
    int ierr = 0;
    RecordCursor c(s.view(), "NODE", kLpu, ierr);
    ASSERT_TRUE(c.find(3));
    EXPECT_EQ(c.integer(4), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(c.integer(2), 0);
    EXPECT_EQ(c.integer(3), 0);
    EXPECT_EQ(ierr, -3);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{
                  "",
                  "   Error during read of *NODE*  record no.     3",
                  "   Value no  4 = -2.50000000E+00 is not a whole number (an identifier, count or switch)",
                  "",
                  "   Error during read of *NODE*  record no.     3",
                  "   Value no  2 = 3.00000000E+09 is not an integer of 32 bits",
                  "",
                  "   Error during read of *NODE*  record no.     3",
                  "   Value no  3 = NAN is not an integer of 32 bits",
              }));
}

// Whole numbers within round-off (an expression's 3 * 0.1 / 0.1, a value written with nine
// digits) are taken as they are; a fraction beyond round-off is refused.
TEST(RecordCursor, WholeNumbersWithinRoundOff) {
    const struct {
        double x;
        std::int32_t want; // 0 for an error
    } cases[] = {{2.0, 2}, {3 * 0.1 / 0.1, 3}, {2.0000000001, 2}, {-7.9999999999, -8},      {2.4, 0},
                 {1.6, 0}, {2.000001, 0},      {-0.5, 0},         {123456789.0, 123456789}, {123456789.5, 0}};
    for (const auto& c : cases) {
        RecordStoreBuilder s;
        s.add("BEAM", {1, c.x});
        Listing out(kLpu);
        int ierr = 0;
        RecordCursor r(s.view(), "BEAM", kLpu, ierr);
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.integer(2), c.want) << c.x;
        EXPECT_EQ(ierr, c.want == 0 ? -1 : 0) << c.x;
    }
}

// The first record of a keyword or identifier, as the control records are read (only the first
// record of each kind counts).
TEST(RecordCursor, FirstRecordOfAKind) {
    const RecordStoreBuilder s = fixture();
    int ierr = 0;
    RecordCursor beam = RecordCursor::first(s.view(), "BEAM", kLpu, ierr);
    EXPECT_EQ(beam.pos(), 7);
    EXPECT_EQ(beam.integer(1), 7);
    RecordCursor node = RecordCursor::first(s.view(), record_id("NODE"), kLpu, ierr);
    EXPECT_EQ(node.pos(), 1);
    EXPECT_TRUE(node.next()); // it walks on like any cursor of its kind
    EXPECT_EQ(node.integer(1), 2);
    RecordCursor shell = RecordCursor::first(s.view(), "SHELL", kLpu, ierr);
    EXPECT_EQ(shell.pos(), 0);
    EXPECT_EQ(shell.n(), 0);
    EXPECT_EQ(shell.integer(1), 0);
    EXPECT_EQ(ierr, 0);
}

// A value scaled before it is taken as an integer (a time in thousandths), or truncated instead of
// rounded, follows the same rule: NaN and results beyond 32 bits are input errors.
TEST(RecordCursor, ScaledAndTruncatedValues) {
    struct Case {
        double x, scale;
        bool truncate;
        std::int32_t want; // answer (0 for an error)
        bool error;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0.5, 5.0, false, 3, false},   // 2.5: halves away from zero
        {-0.5, 5.0, false, -3, false}, // -2.5
        {1.5, 1000.0, true, 1500, false},
        {1.9375, 1.0, true, 1, false}, // the fraction is dropped
        {-1.75, 1.0, true, -1, false}, // toward zero
        {-2147483648.0, 1.0, true, -2147483647 - 1, false},
        {-2147483649.0, 1.0, true, 0, true},
        {3e6, 1000.0, false, 0, true},
        {3e6, 1000.0, true, 0, true},
        {nan, 1000.0, false, 0, true},
    };
    for (const Case& c : cases) {
        RecordStoreBuilder s;
        s.add("CRESTART", {c.x});
        int ierr = 0;
        RecordCursor r = RecordCursor::first(s.view(), "CRESTART", 0, ierr);
        const std::int32_t got = c.truncate ? r.truncated(1, c.scale) : r.integer(1, c.scale);
        EXPECT_EQ(got, c.want) << c.x << " x " << c.scale;
        EXPECT_EQ(ierr, c.error ? -1 : 0) << c.x << " x " << c.scale;
        EXPECT_EQ(r.ok(), !c.error) << c.x << " x " << c.scale;
    }
    Listing out(kLpu);
    RecordStoreBuilder s;
    s.add("UTILFLAG", {3e6});
    int ierr = 0;
    RecordCursor r = RecordCursor::first(s.view(), "UTILFLAG", kLpu, ierr);
    EXPECT_EQ(r.truncated(1, 1000.0), 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "",
                               "   Error during read of *UTILFLAG*  record no.     1",
                               "   Value no  1 = 3.00000000E+06 times 1000 is not an integer of 32 bits",
                           }));
}

// A walk over every record without the index still names the record by its number among its kind.
TEST(RecordCursor, RecordNumberWithoutTheIndex) {
    const RecordStoreBuilder s = fixture();
    Listing out(kLpu);
    int ierr = 0;
    RecordCursor c = RecordCursor::every(RecordStore{s.rw.data(), nullptr, nullptr}, 1, kLpu, ierr);
    std::vector<int> firsts;
    while (c.ok() && c.next()) firsts.push_back(c.integer(2));
    EXPECT_EQ(firsts, (std::vector<int>{0, 1, 10, 0})); // the walk stops at the bad record
    EXPECT_EQ(ierr, -1);
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "",
                               "   Error during read of *NODE*  record no.     3",
                               "   Value no  2 = 3.00000000E+09 is not an integer of 32 bits",
                           }));
}

} // namespace
} // namespace zerin
