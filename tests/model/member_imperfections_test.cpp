// Member imperfection shapes and the triangle area from side lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry.hpp"
#include "model/element_load_transfer.hpp"
#include "model/member_imperfections.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr double kPi6 = 3.141590118408203; // the shapes' pi: 3.14159 in single precision

TEST(Triar3, HeronAndDegenerateTriangles) {
    EXPECT_NEAR(TRIAR3(3, 4, 5), 6.0, 1e-14);
    EXPECT_NEAR(TRIAR3(2, 2, 2), std::sqrt(3.0), 1e-14);
    EXPECT_EQ(TRIAR3(1, 2, 3), 0.0);
    // sides that round-off makes slightly impossible still give a small real area
    const double a = TRIAR3(1, 2, 3.0000001);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_LT(a, 1e-3);
}

TEST(Impco1, HalfSineTurnedByTheDirectionAngle) {
    const double w = 0.001 * 10 * std::sin(kPi6 * 0.5);
    const double th = std::atan(0.001 * std::cos(kPi6 * 0.5));
    double off[3], ry, rz;
    IMPCO1(0, 180.0, 0.001, 10.0, 0.5, off, ry, rz);
    EXPECT_EQ(off[0], 0.0);
    EXPECT_NEAR(off[1], 0.0, 1e-18);
    EXPECT_NEAR(off[2], w, 1e-17);
    EXPECT_NEAR(ry, 0.0, 1e-18);
    EXPECT_NEAR(rz, th, 1e-18);
    IMPCO1(0, 270.0, 0.001, 10.0, 0.5, off, ry, rz);
    EXPECT_NEAR(off[1], -w, 1e-12);
    EXPECT_NEAR(off[2], 0.0, 1e-7); // cos of pi/2 taken to six digits
}

TEST(Impco1, SineShapes) {
    struct Case {
        int type;
        double xi, w;
    } cases[] = {
        {0, 0.25, 0.02 * std::sin(kPi6 / 4)},
        {1, 0.25, 0.02 * (std::sin(kPi6 / 4) - std::sin(2 * kPi6 / 4))},
        {2, 0.25, 0.02 * (std::sin(kPi6 / 4) + std::sin(2 * kPi6 / 4))},
        {0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        double off[3], ry, rz;
        IMPCO1(c.type, 180.0, 0.002, 10.0, c.xi, off, ry, rz);
        EXPECT_NEAR(off[2], c.w, 1e-7) << c.type; // 2 pi taken as 6.28318
        EXPECT_EQ(off[0], 0.0);
    }
}

TEST(Impco1, CircularArcs) {
    double off[3], ry, rz;
    // radius 2 below half of L = 10 is replaced by 0.501 L: the middle rises R - sqrt(R^2 - 25)
    const double r = 0.5009999871253967 * 10;
    IMPCO1(10, 180.0, 2.0, 10.0, 0.5, off, ry, rz);
    EXPECT_NEAR(off[2], r - std::sqrt(r * r - 25), 1e-12);
    EXPECT_NEAR(rz, 0.0, 1e-15);
    IMPCO1(10, 180.0, 2.0, 10.0, 0.0, off, ry, rz);
    EXPECT_NEAR(off[2], 0.0, 1e-12); // the arc passes through the member ends
    IMPCO1(10, 180.0, 20.0, 10.0, 0.25, off, ry, rz);
    EXPECT_EQ(off[0], 0.0);
    // length-true division: the point at a quarter of the arc length lies off the quarter chord
    IMPCO1(11, 180.0, 20.0, 10.0, 0.25, off, ry, rz);
    const double v = 20 * std::sin(std::asin(0.25) * -0.5);
    EXPECT_NEAR(off[0], v + 2.5, 1e-12);
    EXPECT_NE(off[0], 0.0);
    EXPECT_NEAR(off[2], std::sqrt(400 - v * v) - std::sqrt(400 - 25), 1e-12);
}

TEST(Impco1, UnknownShapeGivesNoOffset) {
    double off[3] = {9, 9, 9}, ry = 9, rz = 9;
    IMPCO1(5, 180.0, 0.001, 10.0, 0.5, off, ry, rz);
    for (double o : off) EXPECT_EQ(o, 0.0);
    EXPECT_EQ(ry, 0.0);
    EXPECT_EQ(rz, 0.0);
    double w = 1, th = 1, ax = 1;
    int ierr = 0;
    auto lines = testing::capture_unit(35, [&] { IMPCO2(5, 0.001, 10, 0.5, w, th, ax, 35, ierr); });
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(w, 0.0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "  *** ERROR IN IMPCO2 ***");
}

TEST(Impcoo, BowOffsetTurnedToGlobalAxes) {
    // member along global y: local axes (0,1,0), (-1,0,0), (0,0,1)
    const double t[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const double w = 0.001 * 10 * std::sin(3.141590118408203 / 2);
    double xyz[3] = {1, 2, 3};
    int ierr = 0;
    IMPCOO(0, 180.0, 0.001, 10.0, 0.5, xyz, t, 6, ierr); // along local z = global z
    EXPECT_NEAR(xyz[0], 1, 1e-15);
    EXPECT_NEAR(xyz[1], 2, 1e-15);
    EXPECT_NEAR(xyz[2], 3 + w, 1e-15);
    double q[3] = {0, 0, 0};
    IMPCOO(0, 270.0, 0.001, 10.0, 0.5, q, t, 6, ierr); // along -local y = +global x
    EXPECT_NEAR(q[0], w, 1e-8);
    EXPECT_NEAR(q[1], 0, 1e-15);
    EXPECT_NEAR(q[2], 0, 1e-7); // pi to six digits: cos(beta) is about 1e-6
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
