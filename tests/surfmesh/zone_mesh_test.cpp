// The zone-refined cone mesh: angular and axial stations with their zone flags, the geometric
// grading and its failures, the mesh built from the stations and the refused parameters.
#include "surfmesh/zone_mesh.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

struct Stations {
    std::vector<std::int32_t> A = std::vector<std::int32_t>(kZoneList, 9), B = A;
    std::vector<double> PHI = std::vector<double>(kZoneList, 9.0), T = PHI;
    int run(int& NA, int& NC, int N, double REL, double ZANG, double ZDIR, int LPU = 17) {
        int e = 0;
        LSMesh_A1(NA, NC, N, REL, ZANG, ZDIR, A.data(), B.data(), PHI.data(), T.data(), LPU, e);
        return e;
    }
    double deg(int k) const { return PHI[k - 1] * 57.29583; }
};

TEST(ZoneMesh, AngularStationsOfANinetyDegreeZone) {
    Stations s;
    int na = 7, nc = 16;
    ASSERT_EQ(s.run(na, nc, 4, 0.2, 90.0, 0.0), 0);
    EXPECT_EQ(nc, 16);
    const double inside[4] = {-45, -22.5, 0, 22.5};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(s.deg(k), inside[k - 1], 1e-12);
    // outside: 6 steps from 45 to 180, two growing from d = f 135/6 by q with d (1 + q + 4 q^2) = 135
    // (f the single-precision 0.2)
    const double f = static_cast<double>(0.2f), d = f * 22.5;
    const double q = (-1.0 + std::sqrt(1.0 - 16.0 * (1.0 - 6.0 / f))) / 8.0;
    EXPECT_NEAR(s.deg(5), 45.0, 1e-12);
    EXPECT_NEAR(s.deg(6), 45.0 + d, 1e-12);
    EXPECT_NEAR(s.deg(7), 45.0 + d * (1.0 + q), 1e-6);
    EXPECT_NEAR(s.deg(11), 180.0, 1e-6);
    for (int k = 5; k < 11; ++k) EXPECT_LT(s.deg(k), s.deg(k + 1));
    // mirrored on the other side: PHI(11 + m) = 360 - PHI(11 - m)
    for (int m = 1; m <= 5; ++m) EXPECT_NEAR(s.deg(11 + m), 360.0 - s.deg(11 - m), 1e-9) << m;
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(s.B[k - 1], k <= 5 ? 1 : 0) << k;
    // the direction turns every angle
    Stations t;
    na = 7, nc = 16;
    t.run(na, nc, 4, 0.2, 90.0, 30.0);
    for (int k = 1; k <= 16; ++k) EXPECT_NEAR(t.deg(k), s.deg(k) + 30.0, 1e-9);
}

TEST(ZoneMesh, OddCountOutsideTheZoneIsMadeEven) {
    Stations s;
    int na = 6, nc = 15;
    ASSERT_EQ(s.run(na, nc, 4, 0.2, 90.0, 0.0), 0);
    EXPECT_EQ(nc, 14);
}

TEST(ZoneMesh, AxialStationsCrowdTowardsTheZone) {
    Stations s;
    int na = 7, nc = 16;
    const double rel = 0.2, h2 = 0.1;
    ASSERT_EQ(s.run(na, nc, 4, rel, 90.0, 0.0), 0);
    EXPECT_EQ(na, 6);
    const double want[6] = {0, (0.5 - h2) / 2, 0.5 - h2, 0.5 + h2, (1.5 + h2) / 2, 1};
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(s.T[i - 1], want[i - 1], 1e-15) << i;
    EXPECT_EQ(std::vector<int>(s.A.begin(), s.A.begin() + 6), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    // m = 4 and more: graded, still from end to end
    Stations g;
    na = 12, nc = 16;
    ASSERT_EQ(g.run(na, nc, 4, rel, 90.0, 0.0), 0);
    EXPECT_EQ(na, 12);
    EXPECT_NEAR(g.T[0], 0.0, 1e-6);
    EXPECT_NEAR(g.T[11], 1.0, 1e-3 * 0.4);
    EXPECT_NEAR(g.T[5], 0.4, 1e-15);
    EXPECT_NEAR(g.T[6], 0.6, 1e-15);
    for (int i = 1; i < 12; ++i) EXPECT_LT(g.T[i - 1], g.T[i]);
}

TEST(ZoneMesh, GradingCountsAndTheirMessages) {
    struct Case {
        int nc;
        const char* text; // nullptr: succeeds
    } cases[] = {
        {8, "b is out of range, increase number of init. steps"},  // nc - n = 4
        {10, "b is out of range, increase number of init. steps"}, // 6
        {4, "numbers out of range, nl=     0 ns=    -1 fsh=  0.200000"},
        {6, "numbers out of range, nl=     1 ns=    -1 fsh=  0.200000"},
        {12, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nc);
        Listing lis;
        Stations s;
        int na = 7, nc = c.nc;
        const int e = s.run(na, nc, 4, 0.2, 90.0, 0.0);
        if (c.text == nullptr) {
            EXPECT_EQ(e, 0);
            EXPECT_EQ(lis.text(), "");
            continue;
        }
        EXPECT_EQ(e, -1);
        EXPECT_EQ(lis.lines(),
                  (std::vector<std::string>{c.text, "", " *** error return from lenpla ",
                                            "*** ERROR IN LSMesh_A1 ***", "*** Illegal Mesh Param ***"}));
    }
}

TEST(ZoneMesh, RefusedParameters) {
    // fewer angles than zone divisions, a zone too wide to grade outside, graded lists of 1000
    struct Case {
        int na, nc, n;
        double zang;
    } cases[] = {{7, 3, 4, 90.0}, {7, 16, 4, 260.0}, {7, 2004, 4, 90.0}, {2002, 16, 4, 90.0}};
    for (const Case& c : cases) {
        Listing lis;
        Stations s;
        int na = c.na, nc = c.nc;
        EXPECT_EQ(s.run(na, nc, c.n, 0.2, c.zang, 0.0), -1);
        EXPECT_EQ(lis.lines(),
                  (std::vector<std::string>{"*** ERROR IN LSMesh_A1 ***", "*** Illegal Mesh Param ***"}));
    }
    // 259.99 still grades
    Listing lis;
    Stations s;
    int na = 7, nc = 24;
    EXPECT_EQ(s.run(na, nc, 4, 0.2, 259.99, 0.0), 0);
}

TEST(ZoneMesh, TraceOnlyUnderTheDebugSwitch) {
    Listing lis;
    Stations s;
    int na = 7, nc = 16;
    s.run(na, nc, 4, 0.2, 90.0, 0.0);
    EXPECT_EQ(lis.text(), "");
    SMDEBUG->ZONETRC = 1;
    na = 7, nc = 16;
    s.run(na, nc, 4, 0.2, 90.0, 0.0);
    SMDEBUG->ZONETRC = 0;
    const auto lines = lis.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "nCirc,Phi:    16");
    EXPECT_EQ(lines[1].substr(0, 30), "   -45.000   -22.500     0.000");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "MPpiLS   :");
    EXPECT_EQ(lines[5], "    1    1    1    1    1    0    0    0    0    0");
}

TEST(ZoneMesh, GeometricGradingByHand) {
    // one geometric step: q = (N/f - 1)/(N - 1) = 49/9; the stations end at x0 + length
    double X[11];
    int e = 0;
    BConQ4(X, 3.0, 7.0, 10, 2, 0.2, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(X[0], 3.0);
    EXPECT_NEAR(X[1], 3.0 + 0.14, 1e-15);
    EXPECT_NEAR(X[2] - X[1], 0.14 * 49.0 / 9.0, 1e-14);
    EXPECT_NEAR(X[10], 10.0, 1e-12);
    // invalid data
    for (auto bad : {std::vector<double>{10, 2, 1.0}, {1, 1, 0.2}, {4, 5, 0.2}}) {
        Listing lis;
        e = 0;
        BConQ4(X, 0.0, 1.0, static_cast<int>(bad[0]), static_cast<int>(bad[1]), bad[2], 17, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(lis.lines().at(0).substr(0, 25), "numbers out of range, nl=");
        EXPECT_EQ(lis.lines().back(), " *** error return from lenpla ");
    }
    // an earlier failure makes it return at once
    Listing lis;
    X[0] = -5.0;
    e = -1;
    BConQ4(X, 0.0, 1.0, 10, 2, 0.2, 17, e);
    EXPECT_EQ(X[0], -5.0);
    EXPECT_EQ(lis.text(), "");
}

// Tube r = 1, L = 10 along x with a zone of 90 degrees, 4 divisions, length 2, centred on the
// local z axis (direction 90).
struct ZoneTube {
    std::vector<double> sec = testing::record(1.0);
    std::array<double, 9> T = testing::axes_x();
    double E[6] = {0, 0, 0, 10, 0, 0};
    ZoneTube() {
        sec[1] = sec[2] = 1.0;
        sec[3] = 2.0;
        sec[16] = 90.0;
        sec[17] = 90.0;
        sec[19] = 4.0;
    }
    void mesh(Mesh& m, std::int32_t* D, int& ierr) { m.movex1(1, E, sec.data(), T.data(), D, ierr); }
};

TEST(ZoneMesh, MeshOfAZoneRefinedTube) {
    testing::ListingAndScreen io;
    Mesh m;
    ZoneTube z;
    std::int32_t D[5] = {6, 16, 0, 0, 0};
    int ierr = 0;
    z.mesh(m, D, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(io.screen(), "    90.000\n");
    ASSERT_EQ(m.nodes(), 6 * 16);
    EXPECT_EQ(m.panels(), 5 * 16);
    // zone nodes: rings 3 and 4 (at 0.4 and 0.6) times the first five angles
    int zone = 0;
    for (int k = 1; k <= 96; ++k) {
        const int ring = (k - 1) / 16 + 1, j = (k - 1) % 16 + 1;
        const bool in = (ring == 3 || ring == 4) && j <= 5;
        EXPECT_EQ(m.tag(k), in ? -1.0 : 0.0) << k;
        zone += in;
        EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), 1.0, 1e-14);
    }
    EXPECT_EQ(zone, 10);
    EXPECT_NEAR(m.x(2 * 16 + 3)[0], 4.0, 1e-12);
    // the zone centre (angle 3) lies on the local z axis
    EXPECT_NEAR(m.x(2 * 16 + 3)[2], 1.0, 1e-10);
    // a polygon of 16 unequal chords swept along 10: area and enclosed volume by hand
    double chord = 0.0, poly = 0.0;
    for (int j = 1; j <= 16; ++j) {
        const auto a = m.x(j), b = m.x(j % 16 + 1);
        chord += std::hypot(a[1] - b[1], a[2] - b[2]);
        poly += 0.5 * (a[1] * b[2] - a[2] * b[1]);
    }
    EXPECT_NEAR(testing::total_area(m), 10.0 * chord, 1e-11);
    EXPECT_NEAR(testing::volume_about_x(m), 10.0 * poly, 1e-11);
    EXPECT_GT(poly, 0.0); // angles run once round, counter-clockwise about x
}

TEST(ZoneMesh, FailedStationsBuildNoMesh) {
    testing::ListingAndScreen io;
    Mesh m;
    ZoneTube z;
    std::int32_t D[5] = {6, 8, 0, 0, 0}; // nc - n = 4: no geometric step
    int ierr = 0;
    z.mesh(m, D, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.nodes(), 0);
    EXPECT_EQ(m.panels(), 0);
    const std::string lis = io.listing();
    EXPECT_NE(lis.find("*** Illegal Mesh Param ***\n*** ERROR IN  CONE  ***\n*** ERROR IN MOVEX1 ***\n"),
              std::string::npos)
        << lis;
    // a zone angle of 0.1 exactly is no zone
    z.sec[16] = 0.1;
    D[0] = 2, D[1] = 8;
    ierr = 0;
    z.mesh(m, D, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.nodes(), 32);
}

TEST(ZoneMesh, ZoneMeshCapacity) {
    testing::ListingAndScreen io;
    Mesh m(50, 4000);
    ZoneTube z;
    std::int32_t D[5] = {6, 16, 0, 0, 0};
    int ierr = 0;
    z.mesh(m, D, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.panels(), 0);
    EXPECT_TRUE(m.guards_intact());
    EXPECT_NE(io.listing().find("*** ERROR IN  LSMesh1***"), std::string::npos);
}

} // namespace
} // namespace zerin
