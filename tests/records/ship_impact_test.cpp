// The default spring characteristic of a ship impact.
#include <gtest/gtest.h>

#include <vector>

#include "records/ship_impact.hpp"

namespace zerin {
namespace {

TEST(ShipImpact, DefaultSpringCharacteristic) {
    std::vector<double> col(14, 7.0);
    DSHSPR(col.data(), 1, 2.0);
    const double b = 2.0 * 394783.5271177367; // 2 x 3947.835271177367 x 100
    EXPECT_EQ(col[0], 2.0);
    EXPECT_EQ(col[7], 2.0);
    EXPECT_NEAR(col[8], -b, 1e-9);
    EXPECT_EQ(col[9], -100.0);
    EXPECT_NEAR(col[10], b, 1e-9);
    EXPECT_EQ(col[11], 100.0);
    for (int i : {1, 2, 3, 4, 5, 6, 12, 13}) EXPECT_EQ(col[i], 7.0) << i; // the other items stay
    std::vector<double> other(14, 7.0);
    DSHSPR(other.data(), 2, 2.0);
    EXPECT_EQ(other, std::vector<double>(14, 7.0));
}

} // namespace
} // namespace zerin
