// I-profiles, angle sections and arbitrary open sections: hand-counted rings, nodes and strips,
// section points, tags, refinement across the plates, plate areas L x (sum of plate widths), and the
// limits of the generators and of the caller's arrays.
#include "surfmesh/profile_bodies.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/text_utils.hpp"
#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;
using testing::V3;

// A member along global x from 0 to L with section record SEC and densities D, through MOVEX1.
struct ProfileBodiesMember {
    Mesh m;
    int ierr = 0;
    std::vector<std::int32_t> D;
    ProfileBodiesMember(const std::vector<double>& sec, std::vector<std::int32_t> d, double L = 10.0,
                        int mxnod = 4000, int mxpnl = 16000)
        : m(mxnod, mxpnl), D(std::move(d)) {
        const double E[6] = {0, 0, 0, L, 0, 0};
        const auto T = testing::axes_x();
        D.resize(5, 0);
        m.movex1(7, E, sec.data(), T.data(), D.data(), ierr);
    }
};

// I-profile: bottom width B, top width W, height H at end 1, B2, W2, H2 at end 2.
std::vector<double> iprof(double B, double W, double H, double B2, double W2, double H2) {
    auto s = testing::record(2.0);
    s[1] = B, s[2] = W, s[3] = H, s[4] = B2, s[5] = W2, s[6] = H2;
    return s;
}

// Angle: legs L1, L2 (both ends alike), thickness TV, offsets YC, ZC, angle A, offset E.
std::vector<double> angle(double L1, double L2, double TV, double YC, double ZC, double A, double E) {
    auto s = testing::record(6.0);
    s[1] = L1, s[2] = L2, s[3] = L1, s[4] = L2;
    s[5] = TV, s[6] = YC, s[7] = ZC, s[8] = A, s[9] = E;
    return s;
}

double two(float a, float b) {
    double w = 0.0, x = a, y = b;
    PK2REA(w, x, y, 1);
    return w;
}

// Arbitrary open section from points (y, z) and segments (i, j, thickness), packed in words 5 on.
std::vector<double> arbitrary(const std::vector<std::array<double, 2>>& P,
                              const std::vector<std::array<double, 3>>& S) {
    auto s = testing::record(4.0);
    s.resize(5 + P.size() + S.size() + 2, 0.0);
    s[4] = two(static_cast<float>(P.size()), static_cast<float>(S.size()));
    for (std::size_t k = 0; k < P.size(); ++k)
        s[5 + k] = two(static_cast<float>(P[k][0]), static_cast<float>(P[k][1]));
    for (std::size_t k = 0; k < S.size(); ++k)
        s[5 + P.size() + k] = two(static_cast<float>(S[k][2]), static_cast<float>(1000 * S[k][0] + S[k][1]));
    return s;
}

// A T: flange (-0.2, 0) to (0.2, 0) in two segments from its middle, web from the middle down 0.3.
std::vector<double> tee() {
    return arbitrary({{-0.2, 0.0}, {0.2, 0.0}, {0.0, 0.0}, {0.0, -0.3}},
                     {{1, 3, 0.02}, {3, 2, 0.02}, {3, 4, 0.01}});
}

// ---------------------------------------------------------------------------------------------
// I-profile

TEST(IProfile, DefaultsGiveThreeRingsOfEightNodesAndTenStrips) {
    ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), {0, 0, 0, 0});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.D, (std::vector<std::int32_t>{2, 1, 2, 2, 0}));
    ASSERT_EQ(r.m.nodes(), 24);
    ASSERT_EQ(r.m.panels(), 10);
    // ring 2 at x = 5
    const double y[8] = {-0.15, 0, 0.15, -0.15, 0, 0.15, 0, 0},
                 z[8] = {-0.3, -0.3, -0.3, 0.3, 0.3, 0.3, -0.3, 0.3};
    for (int k = 0; k < 8; ++k) {
        const int n = 9 + k;
        EXPECT_EQ(r.m.x(n), (V3{5.0, y[k], z[k]})) << n;
        EXPECT_EQ(r.m.yz[2 * (n - 1)], y[k]);
        EXPECT_EQ(r.m.yz[2 * (n - 1) + 1], z[k]);
        EXPECT_EQ(r.m.tag(n), k < 6 ? 3.0 : 2.0) << n;
        EXPECT_EQ(r.m.eta[n - 1], 0.5);
        EXPECT_EQ(r.m.owner[n - 1], 7);
    }
    EXPECT_EQ(r.m.panel(1), (std::vector<int>{1, 2, 10, 9}));
    EXPECT_EQ(r.m.panel(2), (std::vector<int>{2, 3, 11, 10}));
    EXPECT_EQ(r.m.panel(3), (std::vector<int>{7, 8, 16, 15}));
    EXPECT_EQ(r.m.panel(4), (std::vector<int>{5, 4, 12, 13}));
    EXPECT_EQ(r.m.panel(5), (std::vector<int>{6, 5, 13, 14}));
    EXPECT_EQ(r.m.panel(6), (std::vector<int>{9, 10, 18, 17}));
    EXPECT_NEAR(testing::total_area(r.m), 12.0, 1e-12);
    EXPECT_TRUE(r.m.guards_intact());
}

TEST(IProfile, RefinementAcrossThePlatesKeepsTheArea) {
    struct Case {
        std::vector<std::int32_t> D;
        int nodes, panels;
    };
    // per ring interval a strip split in m adds 2 (m - 1) nodes and m - 1 panels
    const Case cases[] = {
        {{2, 1, 4, 2}, 24 + 8, 10 + 4}, // top halves in two
        {{2, 1, 3, 2}, 24, 10},         // 3 / 2 = 1: no split
        {{2, 3, 2, 2}, 24 + 8, 10 + 4}, // web in three
        {{2, 1, 2, 1}, 24, 10},         // 1 / 2 = 0: no split
        // 5 rings; per interval bottom halves 3 + 3 extra parts, web 1, top halves 2 + 2
        {{4, 2, 6, 8}, 40 + 4 * 11 * 2, 20 + 4 * 11},
    };
    for (const Case& c : cases) {
        ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), c.D);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), c.nodes) << c.D[1] << c.D[2] << c.D[3];
        EXPECT_EQ(r.m.panels(), c.panels) << c.D[1] << c.D[2] << c.D[3];
        EXPECT_NEAR(testing::total_area(r.m), 12.0, 1e-12) << c.D[1] << c.D[2] << c.D[3];
    }
}

TEST(IProfile, WordThreeOfThreeGivesTheSurfaceOfTwo) {
    ProfileBodiesMember a(iprof(0.3, 0.2, 0.6, 0.1, 0.4, 0.5), {2, 1, 3, 2}),
        b(iprof(0.3, 0.2, 0.6, 0.1, 0.4, 0.5), {2, 1, 2, 2});
    ASSERT_EQ(a.m.nodes(), b.m.nodes());
    ASSERT_EQ(a.m.panels(), b.m.panels());
    for (int k = 1; k <= a.m.nodes(); ++k) EXPECT_EQ(a.m.x(k), b.m.x(k));
    for (int q = 1; q <= a.m.panels(); ++q) EXPECT_EQ(a.m.panel(q), b.m.panel(q));
}

TEST(IProfile, TaperedFlangeWidthsFollowTheEndTwoWords) {
    // bottom 0.3 -> 0.1 (a trapezoid of mean width 0.2), top 0.3 -> 0.5 (mean 0.4), height 0.6 kept
    for (auto D : {std::vector<std::int32_t>{2, 1, 2, 2}, {5, 3, 4, 6}}) {
        ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.1, 0.5, 0.6), D);
        EXPECT_NEAR(testing::total_area(r.m), 10.0 * (0.2 + 0.4 + 0.6), 1e-12);
    }
    ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.1, 0.5, 0.6), {2, 1, 2, 2});
    EXPECT_NEAR(r.m.x(17)[1], -0.05, 1e-15); // ring 3 node 1: -b/2 at end 2
    EXPECT_NEAR(r.m.x(22)[1], 0.25, 1e-15);  // ring 3 node 6: w/2 at end 2
}

TEST(IProfile, SixtyTwoRingsPassSixtyThreeAreTooRefined) {
    {
        Listing lis;
        ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), {61, 1, 2, 2}); // 62 rings, 496 nodes
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), 496);
        EXPECT_EQ(r.m.panels(), 5 * 61);
        EXPECT_TRUE(lis.lines().empty());
    }
    Listing lis;
    ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), {62, 1, 2, 2}); // 63 rings
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.m.nodes(), 500);
    EXPECT_EQ(r.m.panels(), 0);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** ERROR IN -IPROF-  ***", "", "   Too Refined Mesh.",
                                        "   MXNOD has to be increased", "*** ERROR IN MOVEX1 ***"}));
    EXPECT_TRUE(r.m.guards_intact());
}

TEST(IProfile, CallersCapacitiesAreNeverPassed) {
    struct Case {
        int mxnod, mxpnl;
        std::string line;
    };
    const Case cases[] = {
        {20, 16000, "   Surface model full, node capacity:        20"},
        {24, 36, "   Surface model full, panel list capacity:        36"},
        {26, 16000, "   Surface model full, node capacity:        26"}, // the refinement's nodes
    };
    for (const Case& c : cases) {
        Listing lis;
        ProfileBodiesMember r(iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), {2, 1, c.mxnod == 26 ? 4 : 2, 2}, 10.0,
                              c.mxnod, c.mxpnl);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_TRUE(r.m.guards_intact());
        const auto l = lis.lines();
        EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end()) << c.line;
        EXPECT_EQ(l.back(), "*** ERROR IN MOVEX1 ***");
    }
}

// ---------------------------------------------------------------------------------------------
// Angle section

TEST(AngleSection, DefaultsGiveThreeRingsOfFourNodesAndFourStrips) {
    ProfileBodiesMember r(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), {0, 0, 0, 0});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.D, (std::vector<std::int32_t>{2, 1, 1, 0, 0}));
    ASSERT_EQ(r.m.nodes(), 12);
    ASSERT_EQ(r.m.panels(), 4);
    // c = yc - e - tv/2 = 0.045; points (0.05, -0.02), (-0.15, -0.02), (0.045, -0.02), (0.045, 0.08)
    const double y[4] = {0.05, 0.05 - 0.2, 0.05 - 0.005, 0.05 - 0.005},
                 z[4] = {-0.02, -0.02, -0.02, 0.1 - 0.02};
    for (int k = 0; k < 4; ++k) {
        const int n = 5 + k;
        EXPECT_EQ(r.m.x(n), (V3{5.0, y[k], z[k]})) << n;
        // the turning matrix forms its sines as cosines of an angle off by pi/2 - 1.570796325
        EXPECT_NEAR(r.m.yz[2 * (n - 1)], y[k], 1e-9);
        EXPECT_NEAR(r.m.yz[2 * (n - 1) + 1], z[k], 1e-9);
        EXPECT_EQ(r.m.tag(n), k < 2 ? 3.0 : 2.0);
    }
    EXPECT_EQ(r.m.panel(1), (std::vector<int>{1, 2, 6, 5}));
    EXPECT_EQ(r.m.panel(2), (std::vector<int>{3, 4, 8, 7}));
    EXPECT_EQ(r.m.panel(3), (std::vector<int>{5, 6, 10, 9}));
    EXPECT_NEAR(testing::total_area(r.m), 3.0, 1e-12);
}

TEST(AngleSection, TurnedAxesChangeTheStoredPointsOnly) {
    const double a = std::numbers::pi / 2;
    ProfileBodiesMember flat(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.003), {2, 1, 1, 0});
    ProfileBodiesMember turned(angle(0.2, 0.1, 0.01, 0.05, 0.02, a, 0.003), {2, 1, 1, 0});
    ASSERT_EQ(flat.m.nodes(), turned.m.nodes());
    for (int n = 1; n <= flat.m.nodes(); ++n) {
        EXPECT_EQ(flat.m.x(n), turned.m.x(n));
        const double y = flat.m.yz[2 * (n - 1)], z = flat.m.yz[2 * (n - 1) + 1];
        EXPECT_NEAR(turned.m.yz[2 * (n - 1)], z, 1e-9) << n;
        EXPECT_NEAR(turned.m.yz[2 * (n - 1) + 1], -y, 1e-9) << n;
    }
}

TEST(AngleSection, EachLegSplitByItsOwnWordAndTheAreaKept) {
    // (4, 4, 4): 5 rings of 4, each of the 8 strips in four across (+ 6 nodes, + 3 panels each)
    ProfileBodiesMember r(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), {4, 4, 4});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.m.nodes(), 20 + 8 * 6);
    EXPECT_EQ(r.m.panels(), 8 * 4);
    EXPECT_NEAR(testing::total_area(r.m), 3.0, 1e-12);
    // word 2 splits the second leg only: (2, 3, 1) gives 2 strips of the second leg in three
    ProfileBodiesMember s(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), {2, 3, 1});
    EXPECT_EQ(s.m.panels(), 4 + 2 * 2);
    for (int q = 5; q <= s.m.panels(); ++q)
        for (int n : s.m.panel(q)) EXPECT_NEAR(s.m.x(n)[1], 0.045, 1e-15); // on the second leg
    EXPECT_NEAR(testing::total_area(s.m), 3.0, 1e-12);
}

TEST(AngleSection, OneHundredTwentyFiveRingsPassOneHundredTwentySixFail) {
    {
        ProfileBodiesMember r(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), {124, 1, 1});
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), 500);
    }
    Listing lis;
    ProfileBodiesMember r(angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), {125, 1, 1});
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.m.panels(), 0);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** ERROR IN LSECT  ***", "", "   Too Refined Mesh.",
                                        "   MXNOD has to be increased", "*** ERROR IN MOVEX1 ***"}));
}

// ---------------------------------------------------------------------------------------------
// Arbitrary open section

TEST(ArbitrarySection, EverySegmentIsAStripOfItsOwn) {
    ProfileBodiesMember r(tee(), {0, 0, 0, 0});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.D[0], 2);
    ASSERT_EQ(r.m.nodes(), 18);
    ASSERT_EQ(r.m.panels(), 6);
    // ring 1: segment 1 (-0.2, 0) (0, 0); segment 2 (0, 0) (0.2, 0); segment 3 (0, 0) (0, -0.3)
    const float y[6] = {-0.2f, 0, 0, 0.2f, 0, 0}, z[6] = {0, 0, 0, 0, 0, -0.3f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(r.m.x(k + 1), (V3{0.0, y[k], z[k]})) << k;
        double t = 0.0, s = 0.0, w = r.m.tag(k + 1);
        PK2REA(w, t, s, 2);
        EXPECT_EQ(t, static_cast<double>(k < 4 ? 0.02f : 0.01f));
        EXPECT_EQ(s, k / 2 + 1.0);
    }
    // the flange middle point is three nodes of each ring
    int middle = 0;
    for (int n = 7; n <= 12; ++n) middle += r.m.x(n) == V3{5.0, 0.0, 0.0};
    EXPECT_EQ(middle, 3);
    EXPECT_EQ(r.m.panel(1), (std::vector<int>{1, 2, 8, 7}));
    EXPECT_EQ(r.m.panel(3), (std::vector<int>{5, 6, 12, 11}));
    EXPECT_EQ(r.m.panel(4), (std::vector<int>{7, 8, 14, 13}));
    EXPECT_NEAR(testing::total_area(r.m), 7.0, 1e-6); // the points are single precision
}

TEST(ArbitrarySection, DivisionCountsFourToAWordFromWordTwo) {
    struct Case {
        std::vector<std::int32_t> D;
        int nodes, panels;
    };
    const Case cases[] = {
        {{2, 3000000, 0, 0, 0}, 18 + 2 * 4, 6 + 2 * 2},             // segment 1 in three, 2 to 4 whole
        {{2, 0, 2020202, 2020202, 2020202}, 18, 6},                 // word 2 = 0: no division at all
        {{2, 2040000, 0, 0, 0}, 18 + 2 * (2 + 6), 6 + 2 * (1 + 3)}, // segments 1 in two, 2 in four
        {{2, 1010300, 0, 0, 0}, 18 + 2 * 4, 6 + 2 * 2},             // segment 3 in three
        {{2, 1010103, 0, 0, 0}, 18, 6},                             // a count for segment 4 of 3
    };
    const double coarse =
        testing::total_area(ProfileBodiesMember(tee(), {2}).m); // 7.0 of single-precision points
    for (const Case& c : cases) {
        ProfileBodiesMember r(tee(), c.D);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), c.nodes) << c.D[1];
        EXPECT_EQ(r.m.panels(), c.panels) << c.D[1];
        EXPECT_NEAR(testing::total_area(r.m), coarse, 1e-12) << c.D[1];
    }
    // the three parts of segment 1 lie on it: y from -0.2 to 0 on ring 1
    ProfileBodiesMember r(tee(), {2, 3000000});
    EXPECT_EQ(r.m.panel(1), (std::vector<int>{1, 19, 21, 7}));
    EXPECT_NEAR(r.m.x(19)[1], -0.2 * 2 / 3, 1e-7);
}

TEST(ArbitrarySection, SectionsBeyondTheListsOrNamingNoPointAreRefused) {
    struct Case {
        std::vector<double> sec;
        std::string line;
    };
    std::vector<std::array<double, 3>> many(100, {1, 2, 0.01});
    const Case cases[] = {
        {arbitrary({{0, 0}, {1, 0}}, many), "   Segments in the section:     100, at most  99"},
        {arbitrary({{0, 0}, {1, 0}}, {{1, 3, 0.01}}),
         "   Segment   1 joins points    1 and    3 of a section of   2 points"},
    };
    for (const Case& c : cases) {
        Listing lis;
        ProfileBodiesMember r(c.sec, {2});
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(r.m.nodes(), 0);
        EXPECT_EQ(lis.lines(),
                  (std::vector<std::string>{"*** ERROR IN ARBOPN  ***", c.line, "*** ERROR IN MOVEX1 ***"}));
    }
    // 99 segments fit the lists
    std::vector<std::array<double, 3>> most(99, {1, 2, 0.01});
    ProfileBodiesMember r(arbitrary({{0, 0}, {1, 0}}, most), {1});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.m.nodes(), 2 * 2 * 99);
    EXPECT_EQ(r.m.panels(), 99);
}

TEST(ArbitrarySection, ASectionBeyondASmallCapacityFailsBeforeWritingPastIt) {
    for (auto [mxnod, mxpnl, D] :
         {std::tuple{17, 16000, 0}, std::tuple{18, 20, 0}, std::tuple{20, 16000, 3000000}}) {
        Listing lis;
        ProfileBodiesMember r(tee(), {2, D}, 10.0, mxnod, mxpnl);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_TRUE(r.m.guards_intact());
        const auto l = lis.lines();
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l.back(), "*** ERROR IN MOVEX1 ***");
        EXPECT_NE(std::find(l.begin(), l.end(), "*** ERROR IN ARBOPN  ***"), l.end());
    }
}

// ---------------------------------------------------------------------------------------------
// The imperfect-member option: words 11 to 13, or 2 to 4 for the arbitrary section

TEST(OpenSections, ImperfectMembersMoveTheirRingCentres) {
    struct Case {
        std::vector<double> sec;
        int word; // shape code word (1-based); direction and amplitude follow
        int ring; // nodes a ring
    };
    const Case cases[] = {
        {iprof(0.3, 0.3, 0.6, 0.3, 0.3, 0.6), 11, 8},
        {angle(0.2, 0.1, 0.01, 0.05, 0.02, 0.0, 0.0), 11, 4},
        {tee(), 2, 6},
    };
    for (const Case& c : cases) {
        auto bowed = c.sec;
        bowed[0] += 0.1;
        // a half sine (shape 0) of amplitude 0.001 L towards local +z (direction 180 degrees)
        bowed[static_cast<std::size_t>(c.word - 1)] = 0.0;
        bowed[static_cast<std::size_t>(c.word)] = 180.0;
        bowed[static_cast<std::size_t>(c.word + 1)] = 0.001;
        ProfileBodiesMember a(c.sec, {2}), b(bowed, {2});
        ASSERT_EQ(a.m.nodes(), 3 * c.ring);
        ASSERT_EQ(b.m.nodes(), 3 * c.ring);
        for (int n = 1; n <= a.m.nodes(); ++n) {
            const double dz = (n > c.ring && n <= 2 * c.ring) ? 0.01 : 0.0; // 0.001 x 10 at mid-length
            // the shapes take pi to single precision: at end 2 the sine is 2.5e-6, not 0
            EXPECT_NEAR(b.m.x(n)[2] - a.m.x(n)[2], dz, 1e-7) << c.sec[0] << " node " << n;
            EXPECT_NEAR(b.m.x(n)[1], a.m.x(n)[1], 1e-15);
            EXPECT_EQ(b.m.eta[n - 1], a.m.eta[n - 1]);
        }
    }
}

} // namespace
} // namespace zerin
