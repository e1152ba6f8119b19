// Tubes and cones: ring and node counts of the sub-cone and station meshes, areas and enclosed
// volumes against the polygon prisms and frusta they approximate, outward normals, the flat dent.
#include "surfmesh/cone_body.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

// Tube or cone along global x from 0 to L, radii R1, R2.
struct Member {
    double L, R1, R2;
    std::vector<double> sec;
    double E[6];
    std::array<double, 9> T = testing::axes_x();
    Member(double l, double r1, double r2, double kind = 1.0)
        : L(l), R1(r1), R2(r2), sec(testing::record(kind)) {
        sec[1] = r1, sec[2] = r2;
        const double e[6] = {0, 0, 0, l, 0, 0};
        std::copy(e, e + 6, E);
    }
    void mesh(Mesh& m, std::int32_t* D, int& ierr, int iel = 1) {
        m.movex1(iel, E, sec.data(), T.data(), D, ierr);
    }
};

// Sum of the chords of NC nodes around a circle of radius R at the angular step 6.28318/NC: the
// closing chord spans what the other NC - 1 steps leave of the full turn.
double chords(int NC, double R) {
    const double s = 6.28318 / NC;
    return R * ((NC - 1) * 2.0 * std::sin(s / 2.0) +
                2.0 * std::sin((2.0 * std::numbers::pi - (NC - 1) * s) / 2.0));
}

// Area of that polygon.
double polygon_area(int NC, double R) {
    const double s = 6.28318 / NC;
    return 0.5 * R * R * ((NC - 1) * std::sin(s) + std::sin(2.0 * std::numbers::pi - (NC - 1) * s));
}

TEST(ConeBody, TubeWithTheDispatcherDefaults) {
    Listing lis;
    Mesh m;
    Member tube(10.0, 1.0, 1.0);
    std::int32_t D[5] = {0, 0, 0, 0, 0};
    int ierr = 0;
    tube.mesh(m, D, ierr, 7);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(D[0], 2); // defaults written back
    EXPECT_EQ(D[1], 8);
    // three rings in two sub-cones: four rings of nodes, the middle one twice
    ASSERT_EQ(m.nodes(), 32);
    EXPECT_EQ(m.panels(), 16);
    const double eta[4] = {0.0, 0.49900001287460327, 0.5009999871253967, 1.0};
    const double x[4] = {0.0, 5.0, 5.0, 10.0};
    for (int ring = 0; ring < 4; ++ring)
        for (int j = 0; j < 8; ++j) {
            const int k = 8 * ring + j + 1;
            EXPECT_EQ(m.eta[k - 1], eta[ring]) << k;
            EXPECT_NEAR(m.x(k)[0], x[ring], 1e-14) << k;
            EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), 1.0, 1e-14) << k;
            EXPECT_EQ(m.owner[k - 1], 7);
        }
    // node 3 of a ring at phi = 2 * 6.28318/8, next to the local z axis
    EXPECT_NEAR(m.yz[2 * 2], std::cos(2 * 6.28318 / 8), 1e-15);
    EXPECT_NEAR(m.yz[2 * 2 + 1], std::sin(2 * 6.28318 / 8), 1e-15);
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 10, 9}));
    EXPECT_EQ(m.panel(8), (std::vector<int>{8, 1, 9, 16}));
    EXPECT_EQ(m.panel(9), (std::vector<int>{17, 18, 26, 25}));
    // L (7 chords of 2 sin(step/2) + the closing chord)
    EXPECT_NEAR(testing::total_area(m), 10.0 * chords(8, 1.0), 1e-12);
    EXPECT_NEAR(testing::total_area(m), 61.229349, 5e-7);
    EXPECT_NEAR(testing::volume_about_x(m), 10.0 * polygon_area(8, 1.0), 1e-12);
    EXPECT_TRUE(testing::outward(m));
    EXPECT_TRUE(m.guards_intact());
}

TEST(ConeBody, FineTube) {
    Mesh m;
    Member tube(10.0, 1.0, 1.0);
    std::int32_t D[5] = {20, 64, 0, 0, 0};
    int ierr = 0;
    tube.mesh(m, D, ierr);
    // 21 rings in two sub-cones of 11
    EXPECT_EQ(m.nodes(), 22 * 64);
    EXPECT_EQ(m.panels(), 20 * 64);
    EXPECT_NEAR(testing::total_area(m), 10.0 * chords(64, 1.0), 1e-11);
    EXPECT_NEAR(testing::total_area(m), 62.806623, 5e-7);
    // the closed sum of area vectors vanishes for an open tube
    const auto s = testing::area_vector_sum(m);
    EXPECT_NEAR(testing::norm(s), 0.0, 1e-12);
}

TEST(ConeBody, RingAndSubConeCounts) {
    // (density word 1, word 2) -> nodes, panels, parameter of the last node
    struct Case {
        int w1, w2, nodes, panels;
    } cases[] = {
        {1, 8, 16, 8},    // one sub-cone with one division
        {2, 4, 32, 16},   // nc 4 is raised to 8
        {3, 8, 32, 16},   // an odd count: n - 1 divisions, two sub-cones of one
        {4, 8, 48, 32},   // two sub-cones of two divisions
        {-5, 12, 48, 24}, // below 2 rings: three rings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w1);
        Mesh m;
        Member tube(4.0, 0.5, 0.5);
        std::int32_t D[5] = {c.w1, c.w2, 0, 0, 0};
        int ierr = 0;
        CONE(m.surface(1, tube.E, tube.sec.data(), tube.T.data(), D), ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(m.nodes(), c.nodes);
        EXPECT_EQ(m.panels(), c.panels);
        EXPECT_EQ(m.eta[m.nodes() - 1], 1.0);
        EXPECT_NEAR(m.x(m.nodes())[0], 4.0, 1e-14);
        EXPECT_TRUE(testing::outward(m));
    }
    // one sub-cone: its two rings at parameters 0 and 1
    Mesh m;
    Member tube(4.0, 0.5, 0.5);
    std::int32_t D[5] = {1, 8, 0, 0, 0};
    int ierr = 0;
    tube.mesh(m, D, ierr);
    EXPECT_EQ(m.eta[0], 0.0);
    EXPECT_EQ(m.eta[8], 1.0);
}

TEST(ConeBody, StationVariantOfAFrustum) {
    Mesh m;
    Member cone(4.0, 1.0, 0.5);
    std::int32_t D[5] = {4, 32, 0, 0, 1};
    int ierr = 0;
    cone.mesh(m, D, ierr, 2);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 5 * 32);
    EXPECT_EQ(m.panels(), 4 * 32);
    // each panel a planar trapezoid between rings of radii r and r - 0.125, 1 apart
    const double s = 6.28318 / 32, rest = 2.0 * std::numbers::pi - 31 * s;
    double area = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double ra = 1.0 - 0.125 * i, rb = ra - 0.125;
        for (double th : {s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s,
                          s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, rest}) {
            const double h = std::hypot(1.0, 0.125 * std::cos(th / 2.0));
            area += (ra + rb) * std::sin(th / 2.0) * h;
        }
    }
    EXPECT_NEAR(testing::total_area(m), area, 1e-12);
    EXPECT_NEAR(testing::total_area(m), 18.964345, 5e-7);
    // (the true frustum: pi (r1 + r2) slant)
    EXPECT_NEAR(std::numbers::pi * 1.5 * std::hypot(4.0, 0.5), 18.996247, 5e-7);
    // tags (1000 j + i)/1e6, parameters at the stations, panel order
    EXPECT_DOUBLE_EQ(m.tag(32 * 2 + 5), (1000.0 * 5 + 3) / 1e6);
    EXPECT_EQ(m.eta[32 * 2], 0.5);
    EXPECT_EQ(m.panel(1), (std::vector<int>{2, 34, 33, 1}));
    EXPECT_EQ(m.panel(32), (std::vector<int>{1, 33, 64, 32}));
    EXPECT_TRUE(testing::outward(m));
}

TEST(ConeBody, StationVariantKeepsFewNodesAroundAndReadsTheStationList) {
    Mesh m;
    Member tube(10.0, 1.0, 1.0);
    tube.sec[20] = 0.0, tube.sec[21] = 0.3, tube.sec[22] = 1.0;
    std::int32_t D[5] = {2, 4, 0, 0, 1};
    int ierr = 0;
    tube.mesh(m, D, ierr);
    EXPECT_EQ(m.nodes(), 12);
    EXPECT_EQ(m.panels(), 8);
    EXPECT_NEAR(m.x(5)[0], 3.0, 1e-14);
    EXPECT_DOUBLE_EQ(m.eta[4], 0.3);
    // a closed square of side sqrt(2) around: perimeter 4 sqrt(2), nearly (the step is 6.28318/4)
    EXPECT_NEAR(testing::total_area(m), 10.0 * chords(4, 1.0), 1e-12);
}

TEST(ConeBody, StationVariantCapacity) {
    // 2001 nodes in one station mesh: refused, no panel; the nodes stay
    Listing lis;
    Mesh m(3000, 12000);
    Member tube(10.0, 1.0, 1.0);
    std::int32_t D[5] = {2, 667, 0, 0, 1}; // 3 x 667 = 2001
    int ierr = 0;
    tube.mesh(m, D, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.nodes(), 2000);
    EXPECT_EQ(m.panels(), 0);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** ERROR IN Cone_IP        ***", "*** Max Nodes Exceeded      ***",
                                        "*** ERROR IN  CONE  ***", "*** ERROR IN MOVEX1 ***"}));
}

TEST(ConeBody, FullSurfaceModelFailsBeforeWritingPastIt) {
    struct Case {
        int mxnod, mxpnl, w5;
    } cases[] = {{20, 400, 0}, {400, 40, 0}, {20, 400, 1}, {400, 40, 1}};
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod, c.mxpnl);
        Member tube(10.0, 1.0, 1.0);
        std::int32_t D[5] = {2, 8, 0, 0, c.w5};
        int ierr = 0;
        tube.mesh(m, D, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(m.guards_intact());
        EXPECT_LE(m.nodes(), c.mxnod);
        EXPECT_EQ(lis.lines().back(), "*** ERROR IN MOVEX1 ***");
    }
}

TEST(ConeBody, ConeClosingToAPoint) {
    Mesh m;
    Member cone(3.0, 1.0, 0.0);
    std::int32_t D[5] = {2, 8, 0, 0, 0};
    int ierr = 0;
    cone.mesh(m, D, ierr);
    for (int k = 25; k <= 32; ++k) EXPECT_EQ(m.x(k), (testing::V3{3, 0, 0}));
    // a polygon cone: base area times height / 3
    EXPECT_NEAR(testing::volume_about_x(m), polygon_area(8, 1.0) * 3.0 / 3.0, 1e-12);
}

TEST(Dent, RadiusByHand) {
    // r = 1, depth 0.1 of the diameter: dd = 0.2, flat plane at 0.8, half extent acos(0.8)/2,
    // dent length w = min(2 dd, L/2) = 0.4 for L = 10
    const double zdir = 1.57079625;
    struct Case {
        double phi, t, r;
    } cases[] = {
        {zdir, 0.5, 0.8},                       // centre: full depth
        {zdir, 0.51, 1.0 - 0.2 * 0.75},         // 0.1 from mid-length: e/w = 0.3/0.4
        {zdir, 0.0, 1.0},                       // end of the member
        {zdir, 0.46, 1.0},                      // |0.5 - t| L = w: e = 0
        {0.0, 0.5, 1.0},                        // local y axis: outside the dent
        {zdir + 0.3, 0.5, 0.8 / std::cos(0.3)}, // inside, off-centre: on the flat plane
        {zdir + 0.33, 0.5, 1.0},                // beyond acos(0.8)/2 = 0.3218
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DNTRAD(c.phi, c.t, 1.0, 0.1, 0.0, 10.0), c.r, 1e-12) << c.phi << " " << c.t;
    // the direction angle turns the dent: 90 degrees puts it on the negative local y axis
    EXPECT_NEAR(DNTRAD(std::numbers::pi, 0.5, 1.0, 0.1, 90.0, 10.0), 0.8, 1e-5);
    // no dent below a depth of 1e-5
    EXPECT_EQ(DNTRAD(zdir, 0.5, 2.0, 0.9e-5, 0.0, 10.0), 2.0);
}

TEST(Dent, ImperfectTubeMovesItsMidLengthNodesNearLocalZ) {
    Mesh m;
    Member tube(10.0, 1.0, 1.0, 1.1);
    tube.sec[15] = 0.1; // dent depth; imperfection amplitude 0
    std::int32_t D[5] = {2, 8, 0, 0, 0};
    int ierr = 0;
    tube.mesh(m, D, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 32);
    auto radius = [&](int k) { return std::hypot(m.yz[2 * (k - 1)], m.yz[2 * (k - 1) + 1]); };
    for (int k = 1; k <= 32; ++k) {
        const int ring = (k - 1) / 8, j = (k - 1) % 8 + 1;
        const bool mid = ring == 1 || ring == 2;
        // node 3 lies at 2 * 6.28318/8, next to the local z axis: 0.01 L from mid-length, e/w = 0.975
        const double want = mid && j == 3 ? 1.0 - 0.2 * 0.975 : 1.0;
        EXPECT_NEAR(radius(k), want, 1e-5) << k;
        EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), want, 1e-5) << k;
    }
}

} // namespace
} // namespace zerin
