/*
 * Checks ring area, ring inertia and outer section dimension mostly by exact equality, so
 * replacing the single-precision factors with full double ones would fail.
 */
#include "elements/section/section_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zerin {
namespace {

TEST(RingMeasures, SinglePrecisionFactors) {
    EXPECT_EQ(RingArea(1, 1), 0.0);
    // An inner diameter above the outer gives zero, not a negative area.
    EXPECT_EQ(RingArea(1, 2), 0.0);
    EXPECT_EQ(RingArea(2, 0), 3.1415901184082031);
    // The 15 is 2^4 - 1^4.
    EXPECT_EQ(RingInert(2, 1), 15 * 0.049087345600128174);
    EXPECT_EQ(RingInert(1, 1), 0.0);
}

TEST(Geodim, OuterDimensionPerSectionType) {
    const double dim[6] = {0.8, 1.2, 0.5, 0, 0.6, 0};
    EXPECT_EQ(GEODIM(dim, 1), 1.2);
    EXPECT_EQ(GEODIM(dim, 2), 0.8); // flanges narrower than the depth: the depth
    EXPECT_EQ(GEODIM(dim, 3), 0.8);
    EXPECT_DOUBLE_EQ(GEODIM(dim, 4), 5 * std::sqrt(0.8 / 3.140000104904175));
    EXPECT_EQ(GEODIM(dim, 5), 2.0);
    const double wide[6] = {0.8, 0, 0.9, 0, 1.1, 0};
    EXPECT_EQ(GEODIM(wide, 2), 1.1);
    // Types 0 and 6, either side of 1 to 5, return a huge negative marker.
    EXPECT_EQ(GEODIM(dim, 6), -9.999899978428566e+23);
    EXPECT_EQ(GEODIM(dim, 0), -9.999899978428566e+23);
}

} // namespace
} // namespace zerin
