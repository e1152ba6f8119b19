// Soil discs, spudcans, spheres, pontoons and the spring glyph: node and panel counts, ring radii
// and weights, areas against the polygons they approximate, closed surfaces, the node limits of
// the generators and the caller's capacities.
#include "surfmesh/solid_bodies.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;
using testing::V3;

// Serves both as disc axes inside a record and as the separate axes argument of movex1.
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Soil disc record: inner diameter D, ratio G, disc axes A (by columns) in words 5 to 13.
std::vector<double> soil_disc(double D, double G, const double* A = kIdentity) {
    auto r = testing::record(480.0);
    r[1] = D, r[3] = G;
    for (int i = 0; i < 9; ++i) r[4 + i] = A[i];
    return r;
}

// Distance from the line parallel to the global x axis through (cy, cz).
double radius_about(const V3& p, double cy, double cz) {
    return std::hypot(p[1] - cy, p[2] - cz);
}

TEST(SoilDisc, DefaultsRingsWeightsAndArea) {
    Listing lis;
    Mesh m;
    auto sec = soil_disc(2.0, 4.0); // r0 = 1, rings at 1, 2.5, 4
    const double E[3] = {1.0, 2.0, 3.0};
    // Zero densities ask for the defaults, here 2 ring intervals and 8 sectors: 3 * 8 = 24 nodes
    // and 2 * 8 = 16 panels.
    std::int32_t d[5] = {};
    int ierr = 0;
    m.movex1(5, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 24);
    ASSERT_EQ(m.panels(), 16);
    const double radius[3] = {1.0, 2.5, 4.0}, weight[3] = {1.0, 0.5, 0.0};
    for (int k = 1; k <= 24; ++k) {
        // Nodes run ring by ring from the inside: node 12 gives 11 / 8 = 1, the middle ring with
        // radius 2.5 and weight 0.5.
        const int ring = (k - 1) / 8;
        EXPECT_NEAR(radius_about(m.x(k), 2.0, 3.0), radius[ring], 1e-14) << k;
        EXPECT_EQ(m.x(k)[0], 1.0) << k; // in the plane of the local y and z axes
        EXPECT_NEAR(m.eta[k - 1], weight[ring], 1e-15) << k;
        EXPECT_EQ(m.owner[k - 1], 5);
    }
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 10, 9}));
    // The last panel of a ring must close on the ring's first nodes, 1 and 9, not on 9 and 17.
    EXPECT_EQ(m.panel(8), (std::vector<int>{8, 1, 9, 16}));
    EXPECT_EQ(m.panel(16), (std::vector<int>{16, 9, 17, 24}));
    // annulus of two octagons: (m/2) sin(2 pi/m) (g^2 - 1) r0^2
    EXPECT_NEAR(testing::total_area(m), 4.0 * std::sin(std::numbers::pi / 4.0) * 15.0, 1e-9);
    EXPECT_NEAR(testing::total_area(m), 42.426407, 5e-7);
}

TEST(SoilDisc, RatioBelowOneAndTurnedAxes) {
    // local x = global z, local y = global x, local z = global y: the disc lies flat
    const double A[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    Mesh m;
    auto sec = soil_disc(2.0, 0.5, A); // drawn with g = 4
    const double E[3] = {0.0, 0.0, -7.0};
    std::int32_t d[5] = {1, 8, 0, 0, 0};
    int ierr = 0;
    m.movex1(1, E, sec.data(), kIdentity, d, ierr);
    ASSERT_EQ(m.nodes(), 16);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(m.x(k)[2], -7.0) << k;
    EXPECT_NEAR(std::hypot(m.x(9)[0], m.x(9)[1]), 4.0, 1e-14);
    // The step uses the short 6.28318; the true 2 pi would turn node 2 by about 6.6e-7, far
    // outside the tolerance of 1e-15.
    const double s = 6.28318 / 8;
    EXPECT_NEAR(m.x(2)[0], std::cos(s), 1e-15);
    EXPECT_NEAR(m.x(2)[1], std::sin(s), 1e-15);
}

TEST(SoilDisc, TooManyNodesStopsBeforeTheLimit) {
    Listing lis;
    // Room for 1100 nodes, more than the 1025 asked for, so the generator's own limit of 1000 is
    // met and not the caller's capacity.
    Mesh m(1100, 8000);
    auto sec = soil_disc(2.0, 4.0);
    const double E[3] = {0, 0, 0};
    std::int32_t d[5] = {40, 25, 0, 0, 0}; // 41 rings of 25: 1025 nodes
    int ierr = 0;
    m.movex1(1, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.nodes(), 1000);
    // Nodes come before panels, so the stop leaves 1000 nodes behind but no panel that refers to
    // them.
    EXPECT_EQ(m.panels(), 0);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"*** ERROR IN  SoilDisc***",
                                                     "Max Nodes Exceeded, MXNODE & actual:  1000  1001",
                                                     "*** ERROR IN MOVEX1 ***"}));
}

TEST(SoilDisc, RefusedDiscsAndAFullModelAddNothing) {
    struct Case {
        double D, G;
        std::int32_t nr;
        int mxnod;
        std::string first; // the line before the error line
    } cases[] = {
        {2.0, 4.0, 0, 100, " Ring intervals of the disc below 1:     0"},
        {2.0, 4.0, -2, 100, " Ring intervals of the disc below 1:    -2"},
        {0.0, 4.0, 2, 100, " Disc of zero width, inner radius and width:  0.000000E+00  0.000000E+00"},
        {2.0, 1.0, 2, 100, " Disc of zero width, inner radius and width:  0.100000E+01  0.000000E+00"},
        {2.0, 4.0, 2, 23, "*** ERROR IN  SoilDisc***"},
    };
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod);
        auto sec = soil_disc(c.D, c.G);
        const double E[3] = {0, 0, 0};
        std::int32_t d[5] = {c.nr, 8, 0, 0, 0};
        int ierr = 0;
        // Called directly because movex1 turns zero densities into defaults, and a ring count of 0
        // would then be drawn instead of refused.
        SoilDisc(m.surface(1, E, sec.data(), kIdentity, d, Listing::LPU), ierr);
        EXPECT_EQ(ierr, -1) << c.first;
        EXPECT_EQ(m.panels(), 0) << c.first;
        EXPECT_TRUE(m.guards_intact()) << c.first;
        const auto l = lis.lines();
        ASSERT_GE(l.size(), 2u) << c.first;
        EXPECT_EQ(l[0], c.first);
        if (c.mxnod == 23)
            EXPECT_EQ(m.nodes(), 23); // the nodes that fitted stay
        else
            EXPECT_EQ(l[1], "*** ERROR IN  SoilDisc***");
    }
}

TEST(SpudCan, SkirtAndCylinder) {
    Listing lis;
    Mesh m;
    auto sec = testing::record(181.0);
    sec[1] = 10.0, sec[2] = 2.0;
    for (int i = 0; i < 9; ++i) sec[3 + i] = kIdentity[i];
    const double E[3] = {0.0, 0.0, 0.0};
    std::int32_t d[5] = {};
    int ierr = 0;
    m.movex1(3, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    // The defaults are written back into the caller's array.
    EXPECT_EQ(d[0], 3);
    EXPECT_EQ(d[1], 8);
    // skirt: 4 rings of 8 from radius 5 to 6 at depth 2, weights 1 .. 0; then the cylinder
    ASSERT_EQ(m.nodes(), 32 + 32);
    ASSERT_EQ(m.panels(), 24 + 16);
    for (int k = 1; k <= 32; ++k) {
        const int ring = (k - 1) / 8;
        EXPECT_NEAR(std::hypot(m.x(k)[0], m.x(k)[1]), 5.0 + ring / 3.0, 1e-13) << k;
        EXPECT_EQ(m.x(k)[2], -2.0) << k;
        EXPECT_NEAR(m.eta[k - 1], 1.0 - ring / 3.0, 1e-15) << k;
    }
    // the cylinder: radius 5 from the reference point down to depth 2
    double zmin = 0.0, zmax = -9.0;
    for (int k = 33; k <= 64; ++k) {
        EXPECT_NEAR(std::hypot(m.x(k)[0], m.x(k)[1]), 5.0, 1e-13) << k;
        // The value -99.0 sets the cylinder nodes apart from the skirt, whose weights run from 1
        // to 0.
        EXPECT_EQ(m.eta[k - 1], -99.0) << k;
        zmin = std::min(zmin, m.x(k)[2]), zmax = std::max(zmax, m.x(k)[2]);
    }
    EXPECT_EQ(zmax, 0.0);
    EXPECT_NEAR(zmin, -2.0, 1e-15);
    // skirt annulus plus cylinder side: octagons with the step 6.28318/8
    const double oct = 4.0 * std::sin(std::numbers::pi / 4.0);
    // The second argument is the first panel to sum. Panels 1 to 24 are the skirt, so the
    // difference leaves its annulus, about 31.11.
    EXPECT_NEAR(testing::total_area(m, 1) - testing::total_area(m, 25), oct * (36.0 - 25.0), 1e-9);
    // Eight flat sides, each a chord of 2 * 5 sin(pi/8) wide and 2 high, about 61.23 together.
    EXPECT_NEAR(testing::total_area(m, 25), 2.0 * 8.0 * 2.0 * 5.0 * std::sin(std::numbers::pi / 8.0), 1e-9);
}

TEST(SpudCan, RefusedAndFull) {
    for (int mxnod : {100, 40}) { // no ring intervals; room for the skirt but not the cylinder
        Listing lis;
        Mesh m(mxnod);
        auto sec = testing::record(181.0);
        sec[1] = 10.0, sec[2] = 2.0;
        for (int i = 0; i < 9; ++i) sec[3 + i] = kIdentity[i];
        const double E[3] = {0, 0, 0};
        std::int32_t d[5] = {mxnod == 100 ? -1 : 3, 8, 0, 0, 0};
        int ierr = 0;
        SpudCan(m.surface(1, E, sec.data(), sec.data() + 3, d, Listing::LPU), ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(m.guards_intact());
        const auto l = lis.lines();
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), "*** ERROR IN  SpudCan ***") << mxnod;
        // Bad ring intervals are refused before any node is added. With room for 40, the 32 skirt
        // nodes and the first 8 of the cylinder stay.
        EXPECT_EQ(m.nodes(), mxnod == 100 ? 0 : 40);
    }
}

TEST(Sphere, DefaultRingsAndArea) {
    Listing lis;
    Mesh m;
    auto sec = testing::record(11.0);
    sec[1] = 2.0;
    const double E[3] = {1.0, 2.0, 3.0};
    std::int32_t d[5] = {};
    int ierr = 0;
    m.movex1(4, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 56);
    ASSERT_EQ(m.panels(), 48);
    for (int k = 1; k <= 56; ++k) {
        // Rings are equally spaced in height, not in angle: 7 rings of 8 nodes from the bottom
        // pole to the top.
        const int ring = (k - 1) / 8; // t = ring/6
        const V3 p = m.x(k);
        EXPECT_NEAR(p[2], 3.0 - 2.0 + ring * 4.0 / 6.0, 1e-14) << k;
        // Height from the centre in units of the radius. Ring 1 gives 2 * |1/6 - 0.5| = 2/3, hence
        // r = 2 * sqrt(5/9), about 1.491.
        const double s = 2.0 * std::fabs(ring / 6.0 - 0.5);
        // The pole rings do not shrink to a point but keep 0.01 of the radius, in single
        // precision, so the panels next to them still have four distinct corners.
        const double r = ring == 0 || ring == 6 ? 2.0 * 0.009999999776482582 : 2.0 * std::sqrt(1.0 - s * s);
        EXPECT_NEAR(std::hypot(p[0] - 1.0, p[1] - 2.0), r, 1e-14) << k;
        // the vector from the node to the centre
        EXPECT_EQ(m.eta[k - 1], 1.0 - p[0]);
        EXPECT_EQ(m.yz[2 * (k - 1)], 2.0 - p[1]);
        EXPECT_EQ(m.yz[2 * (k - 1) + 1], 3.0 - p[2]);
        EXPECT_EQ(m.tag(k), testing::kGuard); // value rows untouched
    }
    EXPECT_NEAR(std::hypot(m.x(25)[0] - 1.0, m.x(25)[1] - 2.0), 2.0, 1e-15); // the equator
    EXPECT_EQ(m.panel(48), (std::vector<int>{48, 41, 49, 56}));
    // the polygon sphere of radius 1 against the sphere's 4 pi = 12.566
    Mesh u;
    sec[1] = 1.0;
    // Densities start from zero again so that this mesh takes the defaults too.
    std::int32_t d1[5] = {};
    u.movex1(1, E, sec.data(), kIdentity, d1, ierr);
    EXPECT_NEAR(testing::total_area(u), 11.442430, 5e-7);
}

TEST(Sphere, TooManyNodes) {
    Listing lis;
    Mesh m(2100, 16000);
    auto sec = testing::record(11.0);
    sec[1] = 1.0;
    const double E[3] = {0, 0, 0};
    // 41 rings of 50 make 2050 nodes: above the generator's limit of 2000, below the 2100 the mesh
    // can hold.
    std::int32_t d[5] = {40, 50, 0, 0, 0};
    int ierr = 0;
    m.movex1(1, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.nodes(), 2000);
    EXPECT_EQ(m.panels(), 0);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"*** ERROR IN  SPHERE***",
                                                     "Max Nodes Exceeded, MXNODE & actual:  2000  2001",
                                                     "*** ERROR IN MOVEX1 ***"}));
}

TEST(Pontoon, BoxBelowASquare) {
    Listing lis;
    // Two values per node here, which is why val is read below with a stride of 2.
    Mesh m(4000, 16000, 2);
    auto sec = testing::record(12.0);
    sec[1] = 3.0;
    const double E[12] = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0};
    std::int32_t d[5] = {};
    int ierr = 0;
    m.movex1(9, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 8);
    ASSERT_EQ(m.panels(), 6);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(m.x(k)[2], k <= 4 ? 0.0 : -3.0) << k;
        // The corner number 1 to 4 is repeated on the lower nodes, so node 5 has 1 like the node 1
        // above it.
        EXPECT_EQ(m.eta[k - 1], (k - 1) % 4 + 1.0) << k;
        EXPECT_EQ(m.val[2 * (k - 1)], 0.0) << k;
        EXPECT_EQ(m.val[2 * (k - 1) + 1], 0.0) << k;
    }
    // The bottom runs against the order of the top, which turns its normal down and out of the
    // box.
    EXPECT_EQ(m.panel(6), (std::vector<int>{5, 8, 7, 6}));
    // a closed box with outward faces: no net area vector, volume 4 x 4 x 3 (flux of x/3)
    const V3 s = testing::area_vector_sum(m);
    EXPECT_NEAR(std::fabs(s[0]) + std::fabs(s[1]) + std::fabs(s[2]), 0.0, 1e-13);
    double v = 0.0;
    for (int q = 1; q <= 6; ++q) {
        const V3 a = testing::area_vector(m, q);
        V3 c{0, 0, 0};
        for (int k : m.panel(q))
            for (int i = 0; i < 3; ++i) c[i] += m.x(k)[i] / 4.0;
        // Each face adds area vector times centroid over 3. The top at z = 0 adds nothing, the
        // bottom 16 * 3 / 3 = 16, and the sides at x = 4 and y = 4 also 16 each. Inward faces
        // would give -48.
        v += (a[0] * c[0] + a[1] * c[1] + a[2] * c[2]) / 3.0;
    }
    EXPECT_NEAR(v, 48.0, 1e-12);
}

TEST(SpringGlyph, StationsRadiiAndPanels) {
    Listing lis;
    Mesh m;
    auto sec = testing::record(10.0);
    const double E[6] = {0, 0, 0, 80, 0, 0};
    std::int32_t d[5] = {};
    int ierr = 0;
    m.movex1(2, E, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 72);
    ASSERT_EQ(m.panels(), 64);
    // Kept as floats on purpose of the comparison: 0.3f is about 1.2e-8 above 0.3, which over a
    // length of 80 is about 1e-6, far beyond the 1e-13 allowed.
    const float at[9] = {0.0f, 0.3f, 0.3666f, 0.4333f, 0.5f, 0.5666f, 0.6333f, 0.7f, 1.0f};
    // Three wide rings between narrow ones form the zigzag; 9 stations of 8 nodes give 72 nodes
    // and 8 bands of 8 panels.
    const double radius[9] = {1, 1, 8, 1, 8, 1, 8, 1, 1};
    for (int k = 1; k <= 72; ++k) {
        const int st = (k - 1) / 8;
        EXPECT_NEAR(m.x(k)[0], 80.0 * at[st], 1e-13) << k;
        EXPECT_NEAR(radius_about(m.x(k), 0.0, 0.0), radius[st], 1e-14) << k;
        EXPECT_NEAR(m.eta[k - 1], at[st], 1e-16) << k;
        EXPECT_EQ(m.tag(k), testing::kGuard); // value rows untouched
    }
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 10, 9}));
    EXPECT_EQ(m.panel(64), (std::vector<int>{64, 57, 65, 72}));
    // a spring between coincident nodes collapses to its point, with the fractions as parameters
    Mesh z;
    const double E0[6] = {1, 1, 1, 1, 1, 1};
    z.movex1(2, E0, sec.data(), kIdentity, d, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(z.nodes(), 72);
    // Index 32 is the first node of station 5. Its parameter must be the stored fraction, since
    // dividing by the zero length would give NaN.
    EXPECT_NEAR(z.eta[8 * 4], 0.5, 1e-7);
    for (int k = 1; k <= 72; ++k) EXPECT_FALSE(std::isnan(z.eta[k - 1])) << k;
}

TEST(PontoonAndSpring, SmallCapacitiesRefuseTheWholeBody) {
    struct Case {
        double kind;
        int mxnod, mxpnl;
    } cases[] = {{12.0, 7, 100}, {12.0, 8, 23}, {10.0, 71, 1000}, {10.0, 72, 255}};
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod, c.mxpnl);
        auto sec = testing::record(c.kind);
        sec[1] = 3.0;
        const double E[12] = {0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0};
        std::int32_t d[5] = {};
        int ierr = 0;
        m.movex1(1, E, sec.data(), kIdentity, d, ierr);
        EXPECT_EQ(ierr, -1) << c.kind << " " << c.mxnod;
        // No partial body here, unlike the disc and the spudcan, which keep the nodes that fitted.
        EXPECT_EQ(m.nodes(), 0);
        EXPECT_EQ(m.panels(), 0);
        EXPECT_TRUE(m.guards_intact());
        const auto l = lis.lines();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0], c.kind == 12.0 ? "*** ERROR IN Pontoon ***" : "*** ERROR IN MOVSPR ***");
        EXPECT_EQ(l[2], "*** ERROR IN MOVEX1 ***");
    }
}

} // namespace
} // namespace zerin
