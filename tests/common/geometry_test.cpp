// Geometry and comparison utilities, checked against hand calculations and textbook geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/geometry.hpp"
#include "model/member_imperfections.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::capture_unit;

TEST(Geometry, AreasAndDistances) {
    const double o[3] = {0, 0, 0}, a[3] = {3, 0, 0}, b[3] = {0, 4, 0};
    EXPECT_DOUBLE_EQ(DISTPP(a, b), 5.0);
    EXPECT_NEAR(TRIARE(o, a, b), 6.0, 1e-14);
    const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {1, 1, 0}, p4[3] = {0, 1, 0};
    EXPECT_NEAR(QUADAR(p1, p2, p3, p4), 1.0, 1e-14);
    const double la[3] = {0, 0, 0}, lb[3] = {2, 0, 0}, lp[3] = {1, 3, 0};
    EXPECT_NEAR(DistPtLine(la, lb, lp), 3.0, 1e-14);
    EXPECT_EQ(DistPtLine(la, la, lp), 0.0);
}

// Beam 1: nodes 1-2, beam 2: nodes 2-3, element 3: a spring at nodes 3-4; nodes along x.
struct GeometryModel {
    int mnpc[6] = {1, 2, 2, 3, 3, 4};
    int mpmnpc[4] = {1, 3, 5, 7};
    int meltyp[3] = {15, 15, 18};
    int melecc[6] = {0, 0, 0, 0, 0, 0};
    double coord[12] = {0, 0, 0, 2, 0, 0, 5, 0, 0, 6, 0, 0};
    double ecc[18] = {};
};

TEST(Cooelm, EccentricityRecordBeforeAndAfterFilling) {
    GeometryModel m;
    m.melecc[1] = 2; // second node of beam 1 uses eccentricity record 2
    double* r = m.ecc + 9;
    r[0] = 0.1, r[1] = 0.2, r[2] = 0.3;
    double xyz[6];
    int ierr = 0;
    COOELM(1, xyz, m.mnpc, m.mpmnpc, m.melecc, m.coord, m.ecc, 9, 2, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const double want1[6] = {0, 0, 0, 2.1, 0.2, 0.3};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(xyz[i], want1[i]) << i;
    // filled: words 1-9 the skew matrix of the offset (1, 2, 3), row by row
    const double skew[9] = {0, -3, 2, 3, 0, -1, -2, 1, 0};
    for (int i = 0; i < 9; ++i) r[i] = skew[i];
    COOELM(1, xyz, m.mnpc, m.mpmnpc, m.melecc, m.coord, m.ecc, 9, 2, 6, ierr);
    const double want2[6] = {0, 0, 0, 3, 2, 3};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(xyz[i], want2[i]) << i;
    double len = 0;
    LENT15(1, len, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 6, ierr);
    EXPECT_NEAR(len, std::sqrt(9.0 + 4.0 + 9.0), 1e-14);
    LENT15(3, len, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 6, ierr);
    EXPECT_EQ(len, 0.0);
    EXPECT_EQ(ierr, 0);
}

TEST(Cooelm, BadElementAndTooManyNodes) {
    GeometryModel m;
    double xyz[6];
    int ierr = 0;
    auto err =
        capture_unit(32, [&] { COOELM(0, xyz, m.mnpc, m.mpmnpc, m.melecc, m.coord, m.ecc, 9, 2, 32, ierr); });
    EXPECT_EQ(ierr, -1);
    ASSERT_EQ(err.size(), 3u);
    EXPECT_EQ(err[2], " *** ERROR   IN ROUTINE COOELM ***");
    ierr = 0;
    auto warn =
        capture_unit(32, [&] { COOELM(2, xyz, m.mnpc, m.mpmnpc, m.melecc, m.coord, m.ecc, 9, 1, 32, ierr); });
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(warn.size(), 7u);
    EXPECT_EQ(warn[0], " *** Warning from routine COOELM ***");
    EXPECT_EQ(warn[3], "   Number of nodes per element ecceded !");
    EXPECT_EQ(warn[4], "   Actual element number, (internal) :          2");
    EXPECT_EQ(warn[5], "   Actual number of element nodes    :          2");
    EXPECT_EQ(warn[6], "   Max number of element nodes       :          1");
    EXPECT_EQ(xyz[0], 2.0); // the first node only
}

TEST(Coltst, StraightnessOfTwoBeams) {
    GeometryModel m;
    int ierr = 0;
    // collinear beams of length 2 and 3: far nodes 5 apart, ratio 1
    EXPECT_TRUE(COLTST(1, 2, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 0.99, 6, ierr));
    EXPECT_FALSE(COLTST(2, 3, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 0.99, 6, ierr));
    // a kink: node 3 moved to (2,3,0): far nodes sqrt(13) apart over 2 + 3
    GeometryModel k;
    k.coord[6] = 2, k.coord[7] = 3;
    EXPECT_FALSE(COLTST(1, 2, k.mnpc, k.mpmnpc, k.meltyp, k.melecc, k.coord, k.ecc, 9, 0.99, 6, ierr));
    EXPECT_TRUE(COLTST(1, 2, k.mnpc, k.mpmnpc, k.meltyp, k.melecc, k.coord, k.ecc, 9, 0.7, 6, ierr));
    EXPECT_EQ(ierr, 0);
}

TEST(Coltst, ZeroLengthBeamsAreNotInLine) {
    // Eccentricities shrink both beams to points (length 0) while their far nodes are 5 apart:
    // the ratio is undefined and must not count as straight.
    GeometryModel m;
    m.melecc[0] = 1; // beam 1, node 1 moved onto node 2
    m.melecc[3] = 2; // beam 2, node 3 moved onto node 2
    m.ecc[0] = 2.0;
    m.ecc[9] = -3.0;
    int ierr = 0;
    double l1 = -1, l2 = -1;
    LENT15(1, l1, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 6, ierr);
    LENT15(2, l2, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 6, ierr);
    ASSERT_EQ(l1 + l2, 0.0);
    EXPECT_FALSE(COLTST(1, 2, m.mnpc, m.mpmnpc, m.meltyp, m.melecc, m.coord, m.ecc, 9, 0.99, 6, ierr));
}

TEST(Gtxhit, ProjectionOnSegment) {
    const double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, v[3] = {0, 0, 4};
    struct Case {
        const double* b;
        double p[3];
        double want;
    } cases[] = {
        {b, {1, 5, 0}, 0.5},  {b, {3, 0, 0}, 1.5},  {b, {-1, 1, 1}, -0.5},
        {v, {1, 1, 1}, 0.25}, {a, {1, 1, 1}, 1000},
    };
    for (const auto& c : cases) EXPECT_NEAR(GTXHIT(a, c.b, c.p), c.want, 1e-14);
}

TEST(Geometry, NearestPointAndVectorAngle) {
    const double p[3] = {0, 0, 0};
    const double pts[9] = {5, 0, 0, 0, 1, 0, -1, 0, 0};
    EXPECT_EQ(NearestPt(p, pts, 3), 2); // (0,1,0) and (-1,0,0) tie: the first
    EXPECT_EQ(NearestPt(p, pts, 0), 0);
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, x2[3] = {2, 0, 0};
    int ierr = 0;
    EXPECT_NEAR(SI_VecAngle(o, x, o, y, ierr), std::acos(-1.0) / 2, 1e-15);
    EXPECT_EQ(SI_VecAngle(o, x, o, x2, ierr), 0.0);
    EXPECT_EQ(ierr, 0);
    SI_VecAngle(o, x, o, o, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(Compare, RelativeEquality) {
    struct Case {
        double a, b, tol;
        int want;
    } cases[] = {
        {1.0, 1.0000001, 1e-6, 1}, {1e-100, -1e-100, 1e-6, 1}, {0.0, 1e-5, 1e-6, 0},
        {2.0, -2.0, 1e-6, 0},      {0.0, 0.0, 0.0, 1},         {1.0, 1.1, 0.1, 0}, // the limits are strict
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RELEQL(c.a, c.b, c.tol), c.want) << c.a << " " << c.b;
        EXPECT_EQ(EQLREL(c.a, c.b, c.tol), c.want == 1);
    }
    const double a[2] = {1, 2}, b[2] = {1, 2.5};
    EXPECT_TRUE(AllEqual(a, b, 0, 1e-6));
    EXPECT_TRUE(AllEqual(a, b, 1, 1e-6));
    EXPECT_FALSE(AllEqual(a, b, 2, 1e-6));
}

TEST(Compare, AnglesAndSigns) {
    EXPECT_TRUE(ANGEQL(0.001, 6.283, 0.01));
    EXPECT_TRUE(ANGEQL(6.283, 0.001, 0.01));
    EXPECT_FALSE(ANGEQL(-0.1, 0.1, 0.5));
    EXPECT_TRUE(ANGEQL(1.0, 1.005, 0.01));
    EXPECT_FALSE(ANGEQL(1.0, 1.02, 0.01));
    EXPECT_EQ(SGNMAX(-3, 2), -1.0);
    EXPECT_EQ(SGNMAX(2, -2), 1.0);
    EXPECT_EQ(SGNMAX(0, 0), -1.0);
}

TEST(Polynomial, ValueAndRoot) {
    const double lin[4] = {1, -1, 1, 0}; // x - 1, step limit 0 (means 10)
    EXPECT_EQ(POLVAL(lin, 3.0), 2.0);
    EXPECT_EQ(POLROT(lin, 0.0, 1.0, 1e-9), 1.0);
    const double quad[5] = {2, 1, -2, 1, 0}; // (x - 1)^2
    EXPECT_EQ(POLVAL(quad, 4.0), 9.0);
    // root just inside X2: one step over it, then back by half steps
    const double near_end[4] = {1, -0.99995, 1, 0};
    EXPECT_NEAR(POLROT(near_end, 0.0, 1.0, 1e-9), 0.99995, 1e-12);
}

TEST(Rndscl, PrintScales) {
    struct Case {
        double x, want;
    } cases[] = {{250, 250},      {2370, 2500}, {980, 1000}, {2.37, 2.35},
                 {0.0237, 0.025}, {10, 10},     {1234, 1000}};
    for (const auto& c : cases) EXPECT_NEAR(RNDSCL(c.x), c.want, 1e-12 * c.want) << c.x;
}

TEST(Rndscl, NonPositiveValuesHaveNoScale) {
    // the logarithm of zero or a negative value is not a scale: the value comes back unchanged
    EXPECT_EQ(RNDSCL(0.0), 0.0);
    EXPECT_EQ(RNDSCL(-2370.0), -2370.0);
}

} // namespace
} // namespace zerin
