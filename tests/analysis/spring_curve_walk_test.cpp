// The force a curve spring must carry along a path of deformations, against hand values of the curve
// and its rule: loading follows the curve; a reversal unloads over the elastic range of the first
// segments (P1+ - P1- in force) and then yields on the other side's branch joined at the force
// reached (a kinematic shift that keeps the curve's capacity); a branch that is one straight line
// never yields.
#include "analysis/spring_curve_walk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zerin {
namespace {

struct WalkCase {
    std::string name;
    std::vector<double> curve;                   // pairs (force, deformation), ascending
    bool plastic;                                // elasto-plastic (otherwise hyperelastic)
    std::vector<std::pair<double, double>> path; // deformation reached, force by hand
};

class SpringCurveWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SpringCurveWalk, FollowsTheCurveAndItsRule) {
    const WalkCase& c = GetParam();
    SpringBackbone B;
    ASSERT_TRUE(B.build(static_cast<int>(c.curve.size() / 2), c.curve.data(), 1.0, c.plastic));
    SpringWalk W;
    for (const auto& [d, f] : c.path)
        EXPECT_NEAR(walk_spring_curve(B, W, d), f, 1e-6 * std::max(1.0, std::fabs(f))) << "at " << d;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SpringCurveWalk,
    ::testing::Values(
        // 1E4 N at 1 mm (k1 1E7 N/m), 5E4 N at 10 mm (k2 4E4 / 9 mm), flat: back from the plateau at 20 mm
        // elastic over 2E4 N to 3E4 N at 18 mm, then the compression branch's line joined at 3E4 N
        // (x = -1 mm + 4E4 / k2 = 8 mm, so its reference is 10 mm): 3E4 - k2 (18 mm - u) to -5E4 at 0
        WalkCase{"three_segments",
                 {-5e4, -1.0, -5e4, -1e-2, -1e4, -1e-3, 1e4, 1e-3, 5e4, 1e-2, 5e4, 1.0},
                 true,
                 {{0.02, 5e4}, {0.018, 3e4}, {0.008, 3e4 - 4e4 / 9e-3 * 0.010}, {0.0, -5e4}, {-0.02, -5e4}}},
        // 1E4 N at 1 mm, 4E4 N at 5 mm, flat: to 10 mm and back, the opposite plateau -4E4 N from 0 on
        // (elastic to 2E4 N at 8 mm, the compression line joined there at x = -1 + 3E4 / 7.5E6 = 3 mm)
        WalkCase{"two_segments",
                 {-4e4, -1.0, -4e4, -0.005, -1e4, -0.001, 1e4, 0.001, 4e4, 0.005, 4e4, 1.0},
                 true,
                 {{0.010, 4e4}, {0.008, 2e4}, {0.005, -1e4 + 7.5e6 * 0.001}, {0.0, -4e4}, {-0.010, -4e4}}},
        // a linear compression side (one point, extended): elastic both ways, +5E4 N from 2.5 mm on
        WalkCase{"linear_compression_side",
                 {-7e4, -0.0035, 5e4, 0.0025, 5e4, 1.0},
                 true,
                 {{-0.012, -2.4e5}, {-0.006, -1.2e5}, {0.0, 0.0}, {0.0025, 5e4}, {0.012, 5e4}}},
        // the mirror: a linear tension side; the compression plateau sets a permanent set of -8.5 mm
        WalkCase{"linear_tension_side",
                 {-7e4, -1.0, -7e4, -0.0035, 5e4, 0.0025},
                 true,
                 {{0.012, 2.4e5},
                  {0.006, 1.2e5},
                  {-0.012, -7e4},
                  {-0.006, -7e4 + 2e7 * 0.006},
                  {0.012, 2e7 * (0.012 + 0.0085)}}},
        // bilinear hardening (100 at 0.1, 150 at 1.1, k0 1000, k2 50): kinematic, the compression
        // branch is the virgin line; a partial unloading and reloading goes back onto the old branch
        WalkCase{"bilinear_kinematic",
                 {-150.0, -1.1, -100.0, -0.1, 100.0, 0.1, 150.0, 1.1},
                 true,
                 {{0.9, 140.0},
                  {0.8, 40.0},
                  {1.0, 145.0},
                  {0.9, 45.0},
                  {0.76, -100.0 + 50.0 * 0.86},
                  {-0.1, -100.0},
                  {-0.9, -140.0}}},
        // elastic-perfectly plastic, one step back longer than the elastic range
        WalkCase{"perfectly_plastic_large_step",
                 {-6e4, -1.0, -6e4, -0.003, 6e4, 0.003, 6e4, 1.0},
                 true,
                 {{0.012, 6e4}, {0.0085, -1e4}, {0.005, -6e4}, {-0.010, -6e4}}},
        // a hyperelastic curve: its force at the deformation both ways, the last slope beyond
        WalkCase{"hyperelastic",
                 {-8e4, -0.01, -6e4, -0.003, 0.0, 0.0, 3e4, 0.002, 4e4, 0.01},
                 false,
                 {{0.012, 4e4 + 1e4 / 0.008 * 0.002}, {-0.003, -6e4}, {0.002, 3e4}, {0.010, 4e4}}}),
    [](const ::testing::TestParamInfo<WalkCase>& i) { return i.param.name; });

TEST(SpringBackbone, YieldsAtTheFirstKinkOfEachSide) {
    // points on the line of the first segment are no yield point; a side without points mirrors the
    // other side's first segment and never yields
    const double c[] = {1e4, 1e-3, 2e4, 2e-3, 3e4, 5e-3};
    SpringBackbone B;
    ASSERT_TRUE(B.build(3, c, 1.0, true));
    EXPECT_DOUBLE_EQ(B.yield_d(1), 2e-3);
    EXPECT_DOUBLE_EQ(B.yield_p(1), 2e4);
    EXPECT_EQ(B.yield[0], 0);
    EXPECT_DOUBLE_EQ(B.force(-4e-3), -4e4);
    // a factor scales the forces
    SpringBackbone S;
    ASSERT_TRUE(S.build(3, c, 2.0, true));
    EXPECT_DOUBLE_EQ(S.force(5e-3), 6e4);
    // a point in the 2nd or 4th quadrant, or none off the origin, is no curve
    const double bad[] = {-1e4, 1e-3};
    EXPECT_FALSE(SpringBackbone().build(1, bad, 1.0, true));
    const double origin[] = {0.0, 0.0};
    EXPECT_FALSE(SpringBackbone().build(1, origin, 1.0, true));
}

} // namespace
} // namespace zerin
