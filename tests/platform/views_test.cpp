// 1-based views over the work space: formula indexing, and in the checked build the bounds and
// staleness checks that stand guard where the sanitizers cannot see.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/errors.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

TEST(Views, OneBasedVectorAndColumnMajorMatrix) {
    std::vector<double> w(20);
    for (int i = 0; i < 20; ++i) w[static_cast<std::size_t>(i)] = i + 1; // w holds 1..20
    // A 3 x 2 matrix at position 5 of the array: items 5..10, stored by columns.
    auto a = view2(w.data(), 5, 3, 2, "A");
    EXPECT_EQ(a(1, 1), 5.0);
    EXPECT_EQ(a(3, 1), 7.0);
    EXPECT_EQ(a(1, 2), 8.0);
    EXPECT_EQ(a(3, 2), 10.0);
    EXPECT_EQ(a.at(1, 2), &w[7]);
    auto v = view1(w.data(), 11, 4, "V");
    EXPECT_EQ(v(1), 11.0);
    EXPECT_EQ(v(4), 14.0);
    v(2) = -1.0;
    EXPECT_EQ(w[11], -1.0);
}

#ifdef ZERIN_CHECKED
TEST(Views, CheckedBuildCatchesOutOfRangeAndStalePositions) {
    std::vector<std::int32_t> iw(10);
    auto v = view1(iw.data(), 3, 4, "MNPC");
    EXPECT_NO_THROW(v(4));
    EXPECT_THROW(v(0), InternalFault);
    EXPECT_THROW(v(5), InternalFault);
    auto m = view2(iw.data(), 1, 2, 3, "TTRANS");
    EXPECT_THROW(m(3, 1), InternalFault);
    EXPECT_THROW(m(1, 4), InternalFault);
    ++booking_generation; // an array was booked or released: positions held so far are stale
    EXPECT_THROW(v(1), InternalFault);
    EXPECT_THROW(m(1, 1), InternalFault);
    auto fresh = view1(iw.data(), 3, 4, "MNPC");
    EXPECT_NO_THROW(fresh(1));
}
#endif

} // namespace
} // namespace zerin
