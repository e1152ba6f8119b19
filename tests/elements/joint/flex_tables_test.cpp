// Lookup of the shell influence coefficients on a table that holds the published telling values:
// grid points, interpolation weights worked by hand, clamping at the grid ends, and the signs of a
// point pair.
#include <gtest/gtest.h>

#include "elements/joint/flex_tables.hpp"
#include "flex_support.hpp"

namespace zerin {
namespace {

using testing::telling_tables;

double t1(testing::TestFlexTables& T, double DT, double X, double PHI) {
    const FlexTables& b = T.blk();
    return INTPOL(b.DIMS.data(), b.AXIS.data(), b.TABLE[0], DT, X, PHI);
}

TEST(FlexTables, InterpolatesTableOneByHand) {
    auto T = telling_tables();
    // weight of X 0.15 in the second X interval [0.0977343, 0.2052421]
    const double wx = (0.15 - 0.0977343) / (0.2052421 - 0.0977343);
    struct Case {
        double dt, x, phi, expected;
        const char* why;
    } cases[] = {
        {10.0, 0.0, 0.0, 28.656715, "first D/T grid point"},
        {5.0, 0.0, 0.0, 28.656715, "below the grid: first point"},
        {53.68, 0.0, 0.0, 1618.4583, "fourth D/T grid point"},
        {164.991, 0.0, 0.0, 22163.752, "beyond DTMAX 164.990848: last point"},
        {16.0, 0.0, 0.0, 0.5 * (28.656715 + 197.25143), "D/T 16: halfway between 10 and 22"},
        {10.0, 0.15, 0.0, (1.0 - wx) * 27.816904 + wx * 25.846079, "X 0.15, weight 0.486157"},
        {10.0, 7.0, 0.0, 5.5, "X beyond 5.0: the X = 5 value"},
        {10.0, 5.0, 0.0, 5.5, "X = 5.0: the last X point"},
        {10.0, 0.0, 0.11224314, 26.995451, "second Phi grid point"},
    };
    for (const Case& c : cases) EXPECT_NEAR(t1(T, c.dt, c.x, c.phi), c.expected, 1e-6 * c.expected) << c.why;
    EXPECT_NEAR(wx, 0.486157, 1e-6);
    EXPECT_NEAR(t1(T, 10.0, 0.15, 0.0), 26.85877, 1e-6 * 26.85877);
}

TEST(FlexTables, PairFoldsTheAngleAndGivesTheSigns) {
    struct Case {
        double dx, dpsi, x, phi, sx, spsi;
    } cases[] = {
        {0.0, -0.1, 0.0, 0.1, 1.0, -1.0},     {0.0, -3.1416, 0.0, 3.1414, 1.0, 1.0},
        {0.0, 3.1415, 0.0, 3.1415, 1.0, 1.0}, {0.0, 3.2, 0.0, 3.083, 1.0, -1.0},
        {-0.4, 0.3, 0.4, 0.3, -1.0, 1.0},     {0.4, 0.0, 0.4, 0.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        double x, phi, sx, sp;
        flex_pair(c.dx, c.dpsi, x, phi, sx, sp);
        EXPECT_DOUBLE_EQ(x, c.x) << c.dx;
        EXPECT_NEAR(phi, c.phi, 1e-12) << c.dpsi;
        EXPECT_EQ(sx, c.sx) << c.dx;
        EXPECT_EQ(sp, c.spsi) << c.dpsi;
    }
}

TEST(FlexTables, PairValuesCarryTheirSigns) {
    auto T = telling_tables();
    double a[4], c[3];
    // dPsi -0.11224314: Phi at the second grid point, sPsi -1 turns table 2's -2.5995286 positive
    TABRAD(T.blk(), 1, 0.0, -0.11224314, 10.0, a);
    EXPECT_NEAR(a[0], 26.995451, 1e-5);
    EXPECT_NEAR(a[1], 2.5995286, 1e-6);
    TABRAD(T.blk(), 1, 0.0, 0.11224314, 10.0, a);
    EXPECT_NEAR(a[1], -2.5995286, 1e-6);
    // table 2 is zero at Phi = 0 for every D/T
    TABRAD(T.blk(), 1, 0.0, 0.0, 99.2992, a);
    EXPECT_EQ(a[1], 0.0);
    TABRA3(T.blk(), 5, 0.0, 0.0, 129.159, c);
    EXPECT_NEAR(c[0], 2154.8857, 1e-6 * 2154.8857);
}

TEST(FlexTables, NoBlockUntilOneIsInstalled) {
    EXPECT_EQ(flex_tables(), nullptr);
    auto T = telling_tables();
    T.use();
    EXPECT_EQ(flex_tables(), &T.block);
    set_flex_tables(nullptr);
    EXPECT_EQ(flex_tables(), nullptr);
}

} // namespace
} // namespace zerin
