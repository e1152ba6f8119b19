// Base shear and overturning moment of line and point loads, and the direction of the shear.
#include "loads/common/base_shear.hpp"

#include <gtest/gtest.h>

namespace zerin::test {
namespace {

TEST(BaseShear, SumsOfLineAndPointLoads) {
    // vertical element from z 2 to z 6 under q = 3 along -y: shear 12 along -y, moment 12 * 4 about
    // z 0; a point load at z = zref adds shear only; vertical forces and moments never count
    double s[2] = {0, 0}, m[2] = {0, 0};
    const double x[6] = {1, 1, 2, 1, 1, 6}, q[6] = {0, -3, 50, 0, -3, 50};
    BShear_Elm(q, x, 0.0, s, m, 2);
    EXPECT_NEAR(s[1], -12.0, 1e-12);
    EXPECT_NEAR(m[0], 48.0, 1e-12);
    EXPECT_EQ(BShear_Dir(s), 270.0);
    const double xp[3] = {0, 0, 0}, fp[6] = {5, 0, 100, 7, 7, 7};
    BShear_Pts(fp, xp, 0.0, s, m, 1);
    EXPECT_EQ(s[0], 5.0);
    EXPECT_EQ(m[1], 0.0);
    const double east[2] = {2, 0}, west[2] = {-2, -1e-9};
    EXPECT_EQ(BShear_Dir(east), 0.0);
    EXPECT_EQ(BShear_Dir(west), 180.0);
}

} // namespace
} // namespace zerin::test
