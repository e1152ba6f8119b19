// Wings and ice cylinders: profile stations, leading and trailing edges, taper and twist, the
// refinement across the profile, areas against the swept profile and the capped cylinder, and the
// refused and overflowing inputs with their error traces.
#include "surfmesh/wing_ice.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::along_x;
using testing::Listing;
using testing::Mesh;

const double kWingIceEnds[6] = {0, 0, 0, 10, 0, 0};

// The foil profile as the wing's table gives it: chord fraction and thickness fraction.
const float kYc[16] = {-0.5f, -0.25f, 0.0f,  0.25f, 0.38f, 0.44f, 0.49f,  0.5f,
                       0.49f, 0.45f,  0.40f, 0.25f, 0.10f, 0.0f,  -0.16f, -0.33f};
const float kA[16] = {-0.3f,  0.2f,   0.5f,   0.7f,   0.6f,   0.5f,   0.2f,   0.0f,
                      -0.15f, -0.21f, -0.26f, -0.12f, -0.08f, -0.04f, -0.04f, -0.2f};

// Straight wing: chord C, thickness ratio RATIO, tag, leading-edge offset E.
std::vector<double> wing1(double C, double RATIO, double TAG, double E) {
    auto r = testing::record(9.0);
    r[2] = 1.0, r[3] = C, r[4] = RATIO, r[5] = TAG, r[7] = E;
    return r;
}

// Tapered and twisted wing.
std::vector<double> wing2(double C0, double DC, double RATIO, double TAG, double TWIST, double E) {
    auto r = testing::record(9.0);
    r[2] = 2.0, r[3] = C0, r[4] = DC, r[5] = RATIO, r[6] = TAG, r[7] = TWIST, r[9] = E;
    return r;
}

TEST(Wing, StraightWingStationsEdgesAndArea) {
    Listing lis;
    Mesh m;
    const auto sec = wing1(2.0, 0.1, 7.5, 0.3);
    std::int32_t d[5] = {1, 1, 0, 0, 0};
    EXPECT_EQ(along_x(m, sec, kWingIceEnds, d, 6), 0);
    ASSERT_EQ(m.nodes(), 32);
    ASSERT_EQ(m.panels(), 16);
    for (int k = 1; k <= 32; ++k) {
        EXPECT_EQ(m.tag(k), 7.5) << k;
        EXPECT_EQ(m.eta[k - 1], k <= 16 ? 0.0 : 1.0) << k;
        EXPECT_EQ(m.x(k)[0], k <= 16 ? 0.0 : 10.0) << k;
        EXPECT_EQ(m.owner[k - 1], 6);
    }
    // leading edge (point 8) at y = e, trailing edge (point 1) at e - c; z = (a - 0.2) c ratio
    EXPECT_NEAR(m.x(8)[1], 0.3, 1e-15);
    EXPECT_NEAR(m.x(1)[1], 0.3 - 2.0, 1e-15);
    EXPECT_NEAR(m.x(24)[1], 0.3, 1e-15);
    EXPECT_NEAR(m.x(4)[2], (0.7 - 0.2) * 0.2, 1e-8);
    EXPECT_EQ(m.yz[2 * 7], m.x(8)[1]);
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 18, 17}));
    EXPECT_EQ(m.panel(16), (std::vector<int>{16, 1, 17, 32}));
    // rectangles: the profile's perimeter times the length
    double perimeter = 0.0;
    for (int j = 0; j < 16; ++j) {
        const int n = (j + 1) % 16;
        perimeter += std::hypot(2.0 * (double{kYc[n]} - kYc[j]), 0.2 * (double{kA[n]} - kA[j]));
    }
    EXPECT_NEAR(testing::total_area(m), 10.0 * perimeter, 1e-12);

    // refined three times across the profile: every panel in three, two mid-edge nodes per station
    Mesh r;
    std::int32_t d3[5] = {1, 3, 0, 0, 0};
    EXPECT_EQ(along_x(r, sec, kWingIceEnds, d3, 6), 0);
    EXPECT_EQ(r.nodes(), 32 + 16 * 4);
    EXPECT_EQ(r.panels(), 48);
    EXPECT_NEAR(testing::total_area(r), 10.0 * perimeter, 1e-12);
    for (int k = 33; k <= r.nodes(); ++k) EXPECT_EQ(r.tag(k), 7.5) << k;
}

TEST(Wing, TaperedFormWithoutChangeIsTheStraightWing) {
    const auto T = testing::axes_x();
    Mesh a, b;
    std::int32_t d[5] = {3, 2, 0, 0, 0};
    int ierr = 0;
    auto s1 = wing1(2.0, 0.12, 4.0, 0.5);
    auto s2 = wing2(2.0, 0.0, 0.12, 4.0, 0.0, 0.5);
    a.movex1(1, kWingIceEnds, s1.data(), T.data(), d, ierr);
    b.movex1(1, kWingIceEnds, s2.data(), T.data(), d, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(a.nodes(), b.nodes());
    EXPECT_EQ(a.xyz, b.xyz);
    EXPECT_EQ(a.yz, b.yz);
    EXPECT_EQ(a.eta, b.eta);
    EXPECT_EQ(a.val, b.val);
    EXPECT_EQ(a.mnpc, b.mnpc);
}

TEST(Wing, TaperAndTwist) {
    const auto T = testing::axes_x();
    // the chord grows from 2 to 3 over the length 10: the last profile spans e - 3 .. e
    {
        Mesh m;
        auto sec = wing2(2.0, 0.1, 0.1, 1.0, 0.0, 0.4);
        std::int32_t d[5] = {2, 1, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, kWingIceEnds, sec.data(), T.data(), d, ierr);
        ASSERT_EQ(m.nodes(), 48);
        EXPECT_NEAR(m.x(16 + 8)[1], 0.4, 1e-15);
        EXPECT_NEAR(m.x(16 + 1)[1], 0.4 - 2.5, 1e-15);
        EXPECT_NEAR(m.x(32 + 8)[1], 0.4, 1e-15);
        EXPECT_NEAR(m.x(32 + 1)[1], 0.4 - 3.0, 1e-15);
        EXPECT_NEAR(m.x(32 + 4)[2], (0.7 - 0.2) * 0.1 * 3.0, 1e-8); // thickness scales with the chord
    }
    // 90 degrees per unit length on a length of 1 turns the last profile by -90 degrees
    {
        Mesh plain, turned;
        const double E[6] = {0, 0, 0, 1, 0, 0};
        auto s0 = wing2(2.0, 0.0, 0.1, 1.0, 0.0, 0.4);
        auto s1 = wing2(2.0, 0.0, 0.1, 1.0, 90.0, 0.4);
        std::int32_t d[5] = {1, 1, 0, 0, 0};
        int ierr = 0;
        plain.movex1(1, E, s0.data(), T.data(), d, ierr);
        turned.movex1(1, E, s1.data(), T.data(), d, ierr);
        for (int k = 1; k <= 16; ++k) EXPECT_EQ(turned.x(k), plain.x(k)) << k; // end 1 not turned
        for (int k = 17; k <= 32; ++k) {
            const double y = plain.yz[2 * (k - 1)], z = plain.yz[2 * (k - 1) + 1];
            // theta = -90 degrees: y' = y cos + z sin = -z, z' = z cos - y sin = y
            EXPECT_NEAR(turned.yz[2 * (k - 1)], -z, 3e-6) << k;
            EXPECT_NEAR(turned.yz[2 * (k - 1) + 1], y, 3e-6) << k;
            EXPECT_NEAR(turned.x(k)[1], -z, 3e-6) << k;
            EXPECT_NEAR(turned.x(k)[2], y, 3e-6) << k;
        }
    }
}

TEST(Wing, OtherFormsAddNothing) {
    for (double form : {3.0, 0.0}) {
        Listing lis;
        Mesh m;
        auto sec = wing1(2.0, 0.1, 1.0, 0.0);
        sec[2] = form;
        std::int32_t d[5] = {1, 1, 0, 0, 0};
        EXPECT_EQ(along_x(m, sec, kWingIceEnds, d, 1), 0);
        EXPECT_EQ(m.nodes(), 0);
        EXPECT_EQ(lis.text(), "");
    }
}

TEST(Wing, RefusedAndOverflowingWings) {
    struct Case {
        double form;
        std::int32_t d1, d2;
        int mxnod;
        std::vector<std::string> lines;
        int nodes;
    } cases[] = {
        {1.0,
         0,
         1,
         4000,
         {" First mesh density of the wing below 1:     0", "*** ERROR IN Wing_1 ***",
          "*** ERROR IN Cone_IP        ***", "*** ERROR IN MOVEX1 ***"},
         0},
        {2.0,
         -1,
         1,
         4000,
         {" First mesh density of the wing below 1:    -1", "*** ERROR IN Wing_2 ***",
          "*** ERROR IN Cone_IP        ***", "*** ERROR IN MOVEX1 ***"},
         0},
        // a panel divided 999 times across: 2000 patch points, beyond the patch capacity
        {1.0,
         1,
         999,
         4000,
         {"*** ERROR IN Q4MESH ***", " Number of local nodes exceeds  limit :   1000",
          "*** ERROR IN Q4MSH1 ***", "*** ERROR IN Wing_1         ***", "*** Max Nodes Exceeded      ***",
          "*** ERROR IN Cone_IP        ***", "*** Max Nodes Exceeded      ***", "*** ERROR IN MOVEX1 ***"},
         32},
        // the caller's arrays hold 31 nodes
        {2.0,
         1,
         1,
         31,
         {"*** ERROR IN Wing_2 ***", "   Surface model full, node capacity:        31",
          "*** ERROR IN Cone_IP        ***", "*** Max Nodes Exceeded      ***", "*** ERROR IN MOVEX1 ***"},
         0},
    };
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod);
        auto sec = c.form == 1.0 ? wing1(2.0, 0.1, 1.0, 0.0) : wing2(2.0, 0.0, 0.1, 1.0, 0.0, 0.0);
        const auto T = testing::axes_x();
        std::int32_t d[5] = {c.d1, c.d2, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, kWingIceEnds, sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, -1) << c.lines[0];
        EXPECT_EQ(lis.lines(), c.lines);
        EXPECT_EQ(m.nodes(), c.nodes) << c.lines[0];
        EXPECT_TRUE(m.guards_intact());
    }
}

// Ice feature record: form, diameter, height.
std::vector<double> ice(double FORM, double D, double H) {
    auto r = testing::record(15.0);
    r[1] = FORM, r[2] = D, r[3] = H;
    return r;
}

TEST(Ice, CylinderWithCaps) {
    Listing lis;
    Mesh m;
    const auto sec = ice(1.0, 4.0, 6.0);
    const double E[6] = {1.0, 2.0, 3.0, 50.0, 50.0, 50.0}; // end 2 and the axes play no part
    std::int32_t d[5] = {};
    EXPECT_EQ(along_x(m, sec, E, d, 8), 0);
    EXPECT_EQ(d[0], 2);
    EXPECT_EQ(d[1], 16);
    ASSERT_EQ(m.nodes(), 34);
    ASSERT_EQ(m.panels(), 16 + 32);
    EXPECT_EQ(m.mpnpc[48], 1 + 16 * 4 + 32 * 3);
    for (int k = 1; k <= 32; ++k) {
        EXPECT_NEAR(std::hypot(m.x(k)[0] - 1.0, m.x(k)[1] - 2.0), 2.0, 1e-14) << k;
        EXPECT_EQ(m.x(k)[2], k <= 16 ? 0.0 : 6.0) << k; // the axis along global z
    }
    for (int k = 1; k <= 34; ++k) {
        EXPECT_EQ(m.eta[k - 1], 1.0);
        EXPECT_EQ(m.tag(k), 6.0);
    }
    EXPECT_EQ(m.x(33), (testing::V3{1.0, 2.0, 0.0}));
    EXPECT_EQ(m.x(34), (testing::V3{1.0, 2.0, 6.0}));
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 18, 17}));
    EXPECT_EQ(m.panel(16), (std::vector<int>{16, 1, 17, 32}));
    EXPECT_EQ(m.panel(17), (std::vector<int>{1, 2, 33}));
    EXPECT_EQ(m.panel(32), (std::vector<int>{16, 1, 33}));
    EXPECT_EQ(m.panel(33), (std::vector<int>{17, 18, 34}));
    // side of 16 chords by the height, and two polygon caps (step 6.28318/16)
    const double s = 6.28318 / 16;
    const double chords =
        2.0 * (15 * 2.0 * std::sin(s / 2) + 2.0 * std::sin((2 * std::numbers::pi - 15 * s) / 2));
    const double cap = 0.5 * 4.0 * (15 * std::sin(s) + std::sin(2 * std::numbers::pi - 15 * s));
    EXPECT_NEAR(testing::total_area(m), 6.0 * chords + 2.0 * cap, 1e-11);
}

TEST(Ice, FormsRingLimitAndCapacity) {
    struct Case {
        double form;
        std::int32_t m;
        int mxnod;
        int ierr, nodes;
        std::vector<std::string> lines;
    } cases[] = {
        {0.0, 16, 4000, 0, 0, {}},
        {1.0, 99, 4000, 0, 200, {}},
        {1.0,
         100,
         4000,
         -1,
         0,
         {" Segments of the ice cylinder outside 1 to 99:   100", "*** ERROR IN ICECYL ***",
          "*** ERROR IN Cone_IP        ***", "*** ERROR IN MOVEX1 ***"}},
        {1.0,
         16,
         33,
         -1,
         0,
         {"*** ERROR IN ICECYL ***", "   Surface model full, node capacity:        33",
          "*** ERROR IN Cone_IP        ***", "*** Max Nodes Exceeded      ***", "*** ERROR IN MOVEX1 ***"}},
    };
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod);
        const auto sec = ice(c.form, 4.0, 6.0);
        const double E[6] = {0, 0, 0, 0, 0, 1};
        const auto T = testing::axes_x();
        std::int32_t d[5] = {2, c.m, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, E, sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.m;
        EXPECT_EQ(m.nodes(), c.nodes) << c.m;
        EXPECT_EQ(lis.lines(), c.lines) << c.m;
        EXPECT_TRUE(m.guards_intact());
    }
}

} // namespace
} // namespace zerin
