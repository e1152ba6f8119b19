// Ship-impact contact: the grid search and penalty forces by hand, the impact records, the load
// increments and the contact state of a small panel-node model.

#include "../../support/listing.hpp"
#include "../../support/work_space.hpp"
#include "common/control_blocks.hpp"
#include "loads/impact/impact_surface.hpp"
#include "loads/impact/ship_impact.hpp"
#include "workarray/array_access.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zerin {
namespace {

constexpr int kLpu = 17;

// -- section size and stiffness --

TEST(ImpactSection, SizeAndStiffnessOfSectionTypes) {
    const double tube[5] = {0.0, 0.5, 0.02, 0.0, 0.0};
    EXPECT_EQ(SI_CroDiam(tube, 1), 1.0);
    // 0.5 x 0.003 x 2.1E11 x 0.5, factors in single precision
    EXPECT_NEAR(SI_CroStiff(tube, 1), 1.575000037e8, 1.0);
    const double box[5] = {0.3, 0.0, 0.8, 0.0, 0.6};
    EXPECT_EQ(SI_CroDiam(box, 2), 1.6);
    EXPECT_EQ(SI_CroDiam(box, 3), 1.2);
    EXPECT_NEAR(SI_CroDiam(box, 4), 2.0 * 5.0 * std::sqrt(0.3 / double(3.14f)), 1e-12);
    EXPECT_EQ(SI_CroDiam(box, 5), 1.2);
    EXPECT_NEAR(SI_CroDiam(box, 9), -1.99998e24, 1e12);
}

// -- cell grid --

TEST(ImpactGrid, CellsOfPointsAndTheirLists) {
    const double box[6] = {0, 0, 0, 4, 2, 1}; // 4 x 2 x 1 cells of unit size
    const double inside[3] = {2.5, 1.5, 0.5}, upper[3] = {4.0, 1.0, 0.5}, low[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(SI_CellIdx(inside, box, 4, 2, 1), 3 + 4 * 1);
    EXPECT_EQ(SI_CellIdx(low, box, 4, 2, 1), 1);
    EXPECT_EQ(SI_CellIdx(upper, box, 4, 2, 1), 0); // an upper face is outside
    const double flat[6] = {0, 0, 0, 4, 2, 0};
    EXPECT_EQ(SI_CellIdx(low, flat, 4, 2, 1), 0); // a box of no height holds nothing
    // items 1..5 in cells 2, 0, 2, 1, 3
    const int cell[5] = {2, 0, 2, 1, 3};
    int start[4], items[5], count[3];
    SI_CellList(5, 3, cell, start, items, count);
    EXPECT_EQ(std::vector<int>(start, start + 4), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(std::vector<int>(items, items + 4), (std::vector<int>{4, 1, 3, 5}));
    EXPECT_EQ(std::vector<int>(count, count + 3), (std::vector<int>{1, 2, 1}));
}

// -- hits of points against panels --

// Points and panels on nodes: a triangle 1-2-3 in the plane z = 0 (legs 2 along x and y, normal
// +z), a square 1-2-5-3' (corners 1, 2, 5, 6) and the striking nodes from 7 on.
struct Panels {
    std::vector<double> xyz = {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 2, 2, 0, 0, 2, 0};
    std::vector<int> mnpc = {1, 2, 3, 1, 2, 5, 6}, mpmnpc = {1, 4, 8};
    std::vector<double> key = {14, 2, 2, 2, -1, -1, -3, 3, 3, 1, 1e5, 0.01, 8, 0};
    std::vector<double> hitf = std::vector<double>(6 * 100, 0.0);
    std::vector<int> lhit = std::vector<int>(100, 0);
    int nhit = 0;
    double pen = 0.0;
    int point(double x, double y, double z) {
        xyz.insert(xyz.end(), {x, y, z});
        return int(xyz.size() / 3);
    }
    int run(int panel, std::vector<int> pts) {
        int e = 0;
        nhit = 0;
        SI_Main01(1, int(pts.size()), 2, &panel, pts.data(), key.data(), mnpc.data(), mpmnpc.data(),
                  xyz.data(), hitf.data(), nhit, lhit.data(), 100, int(xyz.size() / 3), pen, kLpu, e);
        return e;
    }
    double f(int node, int k) const {
        for (int i = 0; i < nhit; ++i)
            if (lhit[i] == node) return hitf[6 * i + k - 1];
        return NAN;
    }
};

TEST(ImpactHit, PointBehindTriangleTakesPenaltyForceSharedByWeights) {
    Panels p;
    const int q = p.point(0.5, 0.5, -0.06); // 6 tolerances deep: the full force K d
    ASSERT_EQ(p.run(1, {q}), 0);
    ASSERT_EQ(p.nhit, 4);
    EXPECT_NEAR(p.pen, -0.06, 1e-15);
    // weights L1 0.5, L2 0.25, L3 0.25 of F = -6000 along the normal; the point takes +6000
    EXPECT_NEAR(p.f(1, 3), -3000.0, 1e-9);
    EXPECT_NEAR(p.f(2, 3), -1500.0, 1e-9);
    EXPECT_NEAR(p.f(3, 3), -1500.0, 1e-9);
    EXPECT_NEAR(p.f(q, 3), 6000.0, 1e-9);
    for (int n : {1, 2, 3, q}) EXPECT_EQ(p.f(n, 1), 0.0);
    // the depth is kept at the triangle's first corner and at the point
    EXPECT_NEAR(p.f(1, 4), 0.06, 1e-15);
    EXPECT_NEAR(p.f(q, 4), 0.06, 1e-15);
    EXPECT_EQ(p.f(2, 4), 0.0);
}

TEST(ImpactHit, DepthBandsOfThePenaltyForce) {
    struct Case {
        double d, f;
    };
    // K 1e5, tol 0.01: a depth of exactly k tol takes the weaker reduction of the band above
    for (const Case& c : {Case{0.005, -0.5}, Case{0.01, -10.0}, Case{0.015, -15.0}, Case{0.02, -200.0},
                          Case{0.03, -600.0}, Case{0.04, -2000.0}, Case{0.05, -5000.0}, Case{0.0, 0.0}})
        EXPECT_NEAR(SI_Pen_Force(-c.d, 1e5, 0.01), c.f, 1e-9) << c.d;
}

TEST(ImpactHit, PlaneAndTooDeepPoints) {
    Panels p;
    const int inplane = p.point(0.5, 0.5, 0.0), deep = p.point(0.5, 0.5, -2.5),
              front = p.point(0.5, 0.5, 0.1);
    ASSERT_EQ(p.run(1, {inplane, deep, front}), 0);
    // only the point in the plane is hit: depth 0, zero force
    ASSERT_EQ(p.nhit, 4);
    EXPECT_EQ(p.pen, 0.0);
    EXPECT_EQ(p.f(inplane, 3), 0.0);
    EXPECT_TRUE(std::isnan(p.f(deep, 3)));
}

TEST(ImpactHit, QuadrilateralTestsKeptPointsAgainstItsSecondTriangle) {
    Panels p;
    const std::vector<double> xyz = p.xyz;
    const int a = p.point(1.5, 0.5, -0.1), b = p.point(0.5, 1.5, -0.1);
    std::vector<int> corn = {1, 2, 3, 4}; // point numbers: 1-4 the corners, 5 and 6 the strikers
    std::vector<double> pts = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 1.5, 0.5, -0.1, 0.5, 1.5, -0.1};
    std::vector<double> rec(16 * 10);
    int nrec = 0;
    const int cand[2] = {5, 6};
    ASSERT_EQ(SI_Chk_Hit(1, 4, corn.data(), 2, cand, pts.data(), rec.data(), nrec, 10, kLpu), 0);
    ASSERT_EQ(nrec, 2);
    EXPECT_EQ(rec[1], 1.0); // point 5 inside triangle 1-2-3
    EXPECT_EQ(rec[2], 5.0);
    EXPECT_EQ(rec[16 + 1], 2.0); // point 6 only inside triangle 1-3-4
    EXPECT_EQ(rec[16 + 2], 6.0);
    // a panel of two corners cannot be tested
    int n2 = 0;
    const auto lines = testing::capture_unit(kLpu, [&] {
        EXPECT_EQ(SI_Chk_Hit(1, 2, corn.data(), 2, cand, pts.data(), rec.data(), n2, 10, kLpu), 1);
    });
    EXPECT_TRUE(testing::contains(lines, "*** ERROR IN SI_Chk_Hit  ***"));
    // through the grid: both points hit the square, forces balance
    ASSERT_EQ(p.run(2, {a, b}), 0);
    double sum = 0.0;
    for (int i = 0; i < p.nhit; ++i) sum += p.hitf[6 * i + 2];
    EXPECT_NEAR(sum, 0.0, 1e-9);
    EXPECT_NEAR(p.f(a, 3), 1e4, 1e-9);
    EXPECT_NEAR(p.f(b, 3), 1e4, 1e-9);
}

TEST(ImpactHit, GridLimitsAndListErrors) {
    Panels p;
    p.key[1] = p.key[2] = 20; // 20 x 20 x 6 cells
    p.key[3] = 6;
    const int q = p.point(0.5, 0.5, -0.06);
    int e = 0;
    const auto lines = testing::capture_unit(kLpu, [&] { e = p.run(1, {q}); });
    EXPECT_EQ(e, -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** ERROR IN SI_Main01 ***", "   Number of Cells ecceded !",
                                               "   Actual number of cells          :       2400",
                                               "   Max    number of cells          :       2000"}));
    // a hit that would list more nodes than the caller holds
    p.key[1] = p.key[2] = p.key[3] = 2;
    int nhit = 0;
    e = 0;
    const auto l3 = testing::capture_unit(kLpu, [&] {
        SI_Main01(1, 1, 2, &(const int&)1, &q, p.key.data(), p.mnpc.data(), p.mpmnpc.data(), p.xyz.data(),
                  p.hitf.data(), nhit, p.lhit.data(), 3, int(p.xyz.size() / 3), p.pen, kLpu, e);
    });
    EXPECT_EQ(e, -1);
    EXPECT_EQ(
        l3, (std::vector<std::string>{"*** ERROR IN SI_Hit_Forces  ***", "   Number of hit nodes exceeded !",
                                      "   Actual number of hit nodes      :          4",
                                      "   Max    number of hit nodes      :          3"}));
    // a node outside the list cannot take a depth
    std::vector<int> list = {4};
    std::vector<double> ent(6, 0.0);
    const double v[3] = {1, 2, 3};
    int n = 1;
    SI_Acc_Force(list.data(), n, 4, v, 2.0, ent.data());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ent[2], 6.0);
    e = 0;
    const auto l2 =
        testing::capture_unit(kLpu, [&] { SI_Sto_xDat(list.data(), n, 9, 4, 1.0, ent.data(), kLpu, e); });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(l2, "*** ERROR IN SI_Sto_xDat ***"));
}

TEST(ImpactCandidates, FiveSamplesAlongTwoNodeSlaves) {
    // master 1 from (0,0,0) to (0,0,10), size 1: box [-1,1] x [-1,1] x [-1,11]
    const std::vector<double> xyz = {0,   0,    0, 0,   0,   10, 0.5, -5, 5, 0.5, 5,   5,
                                     0.5, -4.5, 5, 0.5, 7.5, 5,  5,   5,  5, 0.5, 0.5, 9};
    const std::vector<int> mnpc = {1, 2, 3, 4, 5, 6, 7, 8}, mpmnpc = {1, 3, 5, 7, 8, 9};
    // element 2 has its middle sample at the master; element 3 crosses the box between its
    // samples at y -1.5 and 1.5; element 4 is a single node far away, element 5 one inside
    const int slaves[4] = {2, 3, 4, 5};
    int n = 0, out[4];
    SI_Cand_Elems(1, 1.0, 4, slaves, mnpc.data(), mpmnpc.data(), xyz.data(), n, out);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 5);
}

// -- surface model of beams --

// Master tube 1 along x, candidate tube 2 crossing above it at 135 degrees, both D 1, t 0.02.
struct Tubes {
    std::vector<double> xyz = {0, 0, 0, 10, 0, 0, 6, -1, 1.2, 4, 1, 1.2},
                        geo = {0, 1.0, 0.02, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> mnpc = {1, 2, 3, 4}, mpmnpc = {1, 3, 5}, type = {15, 15}, ecc = {0, 0, 0, 0};
    std::vector<int> mgeo = {1, 1}, msu = {1}, mloc = {0, 0};
    std::vector<double> trot = std::vector<double>(18, 0.0), sxyz = std::vector<double>(3 * kSiMaxNodes),
                        eta = std::vector<double>(kSiMaxNodes);
    std::vector<int> owner = std::vector<int>(kSiMaxNodes), smnpc = std::vector<int>(4 * kSiMaxPanels),
                     smp = std::vector<int>(2 * kSiMaxPanels + 1), pan = std::vector<int>(kSiMaxPanels),
                     pts = std::vector<int>(kSiMaxNodes), pairs = std::vector<int>(6);
    SiBeamModel M;
    SiSurface S;
    Tubes() {
        M.MXGEPR = 10;
        M.MNPC = mnpc.data(), M.MPMNPC = mpmnpc.data(), M.MELTYP = type.data(), M.MELECC = ecc.data();
        M.MELGEO = mgeo.data(), M.MSUTYP = msu.data(), M.MLOC = mloc.data();
        M.TCOORD = xyz.data(), M.TROT = trot.data(), M.TSUGEO = geo.data();
        S.XYZ = sxyz.data(), S.OWNER = owner.data(), S.ETA = eta.data(), S.MNPC = smnpc.data();
        S.MPNPC = smp.data(), S.PANELS = pan.data(), S.POINTS = pts.data(), S.PAIRS = pairs.data();
    }
};

TEST(ImpactSurface, PanelsOfTheMasterPointsOfTheCandidateAndTheirAngle) {
    Tubes t;
    const int cand = 2;
    int e = 0;
    Si_Mk_SurfMod(1, 1, &cand, t.M, t.S, 8, 0, kLpu, e);
    ASSERT_EQ(e, 0);
    ASSERT_GT(t.S.np, 0);
    ASSERT_GT(t.S.nq, 0);
    ASSERT_EQ(t.S.npair, 1);
    EXPECT_EQ(t.pairs[0], 1);
    EXPECT_EQ(t.pairs[1], 2);
    // 135 degrees folded to 45, in millionths (57.29578 degrees per radian: 44.999999)
    EXPECT_NEAR(t.pairs[2], 45000000, 2);
    const int m = t.S.nn - t.S.nq;
    for (int k = 1; k <= t.S.nn; ++k) {
        EXPECT_EQ(t.owner[k - 1], k <= m ? 1 : 2) << k;
        EXPECT_GE(t.eta[k - 1], 0.0);
        EXPECT_LE(t.eta[k - 1], 1.0);
    }
    EXPECT_EQ(t.pts[0], m + 1);
    // the master's surface nodes lie on its tube: radius 0.5 about the x axis
    for (int k = 1; k <= m; ++k)
        EXPECT_NEAR(std::hypot(t.sxyz[3 * (k - 1) + 1], t.sxyz[3 * (k - 1) + 2]), 0.5, 1e-9) << k;
    // a master that is no beam
    t.type[0] = 18;
    e = 0;
    const auto lines =
        testing::capture_unit(kLpu, [&] { Si_Mk_SurfMod(1, 1, &cand, t.M, t.S, 8, 0, kLpu, e); });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(lines, "*** ERROR IN Si_Mk_SurfMod ***"));
}

// -- impact records --

struct Records {
    std::vector<int> m = std::vector<int>(3, 0);
    std::vector<double> t = std::vector<double>(3 * 12, 0.0);
    int n = 0;
    double w(int r, int k) const { return t[12 * (r - 1) + k - 1]; }
};

TEST(ImpactRecords, ImpulseRateAndEnd) {
    Records R;
    const int pairs[3] = {5, 7, 45000000};
    // call at t 1.0: element 7 hit at two nodes (forces 3-4-0 and 0-0-2, depths 0.1 and 0.05)
    const int list[2] = {7, 7};
    const double ent[12] = {3, 4, 0, 0.1, 0, 0, 0, 0, 2, 0.05, 0, 0};
    int e = 0;
    SI_Add_Impulse(2, list, ent, R.m.data(), R.t.data(), R.n, 3, 12, 1, pairs, 0.01, 1.0, kLpu, e);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(R.n, 1);
    EXPECT_EQ(R.m[0], -7);
    EXPECT_NEAR(R.w(1, 3), (5.0 + 2.0) * 0.01, 1e-15);
    EXPECT_EQ(R.w(1, 4), 0.1);
    EXPECT_EQ(R.w(1, 5), -2.0e6);
    EXPECT_EQ(R.w(1, 6), 45.0);
    EXPECT_EQ(R.w(1, 7), 5.0);
    EXPECT_EQ(R.w(1, 8), 7.0);
    // call at t 1.5: depth 0.3; the rate comes from the second contact instant
    const double ent2[6] = {0, 10, 0, 0.3, 0, 0};
    SI_Add_Impulse(1, list, ent2, R.m.data(), R.t.data(), R.n, 3, 12, 0, nullptr, 0.01, 1.5, kLpu, e);
    EXPECT_NEAR(R.w(1, 3), 0.07 + 0.1, 1e-15);
    EXPECT_NEAR(R.w(1, 5), (0.3 - 0.1) / 0.5, 1e-15);
    EXPECT_EQ(R.w(1, 4), 0.3);
    EXPECT_EQ(R.w(1, 12), 0.5);
    // call at t 2.0 without the element: the record ends and stays
    SI_Term_Impact(0, nullptr, 1, R.m.data(), R.t.data(), 12, 2.0);
    EXPECT_EQ(R.m[0], 7);
    EXPECT_EQ(R.w(1, 2), 2.0);
    // a later hit opens a new record
    SI_Add_Impulse(1, list, ent2, R.m.data(), R.t.data(), R.n, 3, 12, 0, nullptr, 0.01, 3.0, kLpu, e);
    EXPECT_EQ(R.n, 2);
    EXPECT_EQ(R.m[1], -7);
    EXPECT_EQ(R.w(2, 6), 0.0);
}

TEST(ImpactRecords, CapacityIsKept) {
    Records R;
    const int list[4] = {1, 2, 0, 3};
    const double ent[24] = {};
    int e = 0;
    std::vector<std::string> screen;
    const auto lines = testing::capture_unit(kLpu, [&] {
        screen = testing::capture_unit(6, [&] {
            SI_Add_Impulse(4, list, ent, R.m.data(), R.t.data(), R.n, 2, 12, 0, nullptr, 0.1, 1.0, kLpu, e);
        });
    });
    EXPECT_EQ(R.n, 2); // NSIREC equal to MXSIREC is allowed
    EXPECT_EQ(e, -1);
    const std::string msg = "    Number of Impact records exceeds max of:        2";
    EXPECT_EQ(lines, std::vector<std::string>{msg});
    EXPECT_TRUE(testing::contains(screen, msg));
    EXPECT_TRUE(testing::contains(screen, " Illegal element:        0"));
    EXPECT_TRUE(testing::contains(screen, "        1        2        0        3"));
}

TEST(ImpactRecords, EventsOnlyAtTheirOwnTimes) {
    Records R;
    R.n = 3;
    R.m = {-1, 2, -3};
    R.t[0] = 1.0;      // record 1 under way since 1.0
    R.t[12 + 1] = 1.0; // record 2 ended at 1.0
    R.t[24] = 0.5;     // record 3 under way since 0.5
    const int melex[3] = {101, 102, 103};
    std::vector<int> ev(30, 0);
    int nev = 0, e = 0;
    Si_Log_Event(R.m.data(), R.t.data(), 3, 3, nev, ev.data(), 10, melex, 1.0 + 1e-7, 12, kLpu, e);
    EXPECT_EQ(e, 0);
    ASSERT_EQ(nev, 2);
    EXPECT_EQ(std::vector<int>(ev.begin(), ev.begin() + 6), (std::vector<int>{101, 4, 15, 102, 4, 16}));
    nev = 0;
    Si_Log_Event(R.m.data(), R.t.data(), 3, 3, nev, ev.data(), 10, melex, 1.1, 12, kLpu, e);
    EXPECT_EQ(nev, 0);
}

TEST(ImpactRecords, LoadIncrementsAreTheChangeOfTheForces) {
    std::vector<double> F(6 * 3, 0.0);
    std::vector<int> pre = {2, 3, 0};
    std::vector<double> fpre = {0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int np = 2;
    const int cur[2] = {1, 2};
    const double fcur[12] = {0, 4, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0};
    SI_Load_Incr(cur, 2, fcur, pre.data(), np, fpre.data(), F.data());
    EXPECT_EQ(F[1], 4.0);       // new node
    EXPECT_EQ(F[6 + 2], 2.0);   // hit in both calls: the difference
    EXPECT_EQ(F[12 + 0], -1.0); // dropped: loses its force
    EXPECT_EQ(np, 2);
    EXPECT_EQ(pre[0], 1);
    EXPECT_EQ(fpre[8], 7.0);
}

TEST(ImpactRecords, ApproachVelocityOfCrossingMembers) {
    // element 1 along x at z 0 moving +z at 2; element 2 along y at z 1 at rest
    const double X1[6] = {-1, 0, 0, 1, 0, 0}, V1[6] = {0, 0, 2, 0, 0, 2};
    const double X2[6] = {0, -1, 1, 0, 1, 1}, V2[6] = {0, 0, 0, 0, 0, 0};
    // ten points at x = -1 + 2i/9: the nearest is x = -1/9 (the first of two), n = (1/9, 0, 1)/|.|
    const double norm = std::sqrt(1.0 + 1.0 / 81.0);
    EXPECT_NEAR(SI_Rel_Vel(X1, V1, X2, V2), 2.0 / norm, 1e-12);
    // element 2 moves the same way faster: they separate
    const double V2b[6] = {0, 0, 3, 0, 0, 3};
    EXPECT_NEAR(SI_Rel_Vel(X1, V1, X2, V2b), -1.0 / norm, 1e-12);
    // element 2 in line beyond element 1's end: no point projects onto it
    const double X4[6] = {0, 0, 0, 0, 0, 10}, X5[6] = {0, 0, 20, 0, 0, 30};
    EXPECT_EQ(SI_Rel_Vel(X4, V1, X5, V2), 0.0);
}

TEST(ImpactCurve, IndentationResistanceByHand) {
    // D 1, t 0.02, fy 3.55e8, d 0.1: Rc = fy t^2 / 4 sqrt(D/t) = 35500 sqrt(50)
    const double rc = 3.55e8 * 0.0004 / 4.0 * std::sqrt(50.0);
    const double k = std::sqrt(1.0 - 0.25);
    EXPECT_NEAR(SI_Dent_Res(1.0, 0.02, 3.55e8, 0.1, 0.0) / (22.0 * rc * std::pow(0.1, 0.55) * 4.0 / 3.0 * k),
                1.0, 1e-6);
    double c[6];
    SI_Dent_Curve(c, 2, 2.1e11, 3.55e8, 1.0, 0.02);
    EXPECT_GT(c[0], 0.0);
    EXPECT_NEAR(c[2] / c[0], 5.0 / 1.5, 1e-12);
    EXPECT_NEAR(c[3] / c[1], 2.0, 1e-12);
    EXPECT_NEAR(c[5], 1.1 * c[3], 1e-6 * c[5]);
}

// -- the contact of a small model through the work array --

// Triangle element 1 (nodes 1-3 in z = 0, normal +z), mass element 2 on node 4; one panel-node
// definition with K 1e5 and tolerance 0.01.
struct ShipModel : ::testing::Test {
    testing::MainWork ws{400000};
    SizCtl saved = SIZCTL;
    int variant = 0; // 0 one panel-node definition, 1 two of them, 2 a beam-surface one
    std::vector<double> F = std::vector<double>(30, 0.0);
    double* xyz = nullptr;
    template <class T> T* book(const char* name, int len, const char* type) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, len, "STRU", type, kLpu, e);
        EXPECT_EQ(e, 0);
        return ar_ref<T>(ws.IW(), ws.RW(), name).data();
    }
    template <class T> void fill(const char* name, const char* type, std::vector<T> v) {
        T* p = book<T>(name, int(v.size()), type);
        std::copy(v.begin(), v.end(), p);
    }
    void SetUp() override {
        SIZCTL.NNP = 5;
        SIZCTL.NEL = 2;
        SIZCTL.MXELNP = 1;
        SIZCTL.NEQ = 0;
        int e = 0;
        PTSTRU(ws.mstru, "NSI", 1, kLpu, e);
        PTSTRU(ws.mstru, "MXSIREC", 10, kLpu, e);
        PTSTRU(ws.mstru, "MXSIRCPR", 12, kLpu, e);
        const std::vector<double> key = {14, 4, 4, 4, 0, 0, 0, 0, 0, 0, 1e5, 0.01, 8, 0};
        if (variant == 0) {
            fill<std::int32_t>("MSI", "IN", {2, 1, 1, 1, 0, 2, 2, 15});
            fill<std::int32_t>("MMMST", "IN", {1});
            fill<std::int32_t>("MMSLV", "IN", {4});
            fill<double>("TSIKEY", "RE", key);
        } else if (variant == 1) {
            // a second panel-node definition whose node (5, far away) never hits
            PTSTRU(ws.mstru, "NSI", 2, kLpu, e);
            fill<std::int32_t>("MSI", "IN", {2, 1, 1, 1, 2, 2, 2, 15, 0, 3, 3, 29});
            fill<std::int32_t>("MMMST", "IN", {1, 1});
            fill<std::int32_t>("MMSLV", "IN", {4, 5});
            std::vector<double> two = key;
            two.insert(two.end(), key.begin(), key.end());
            fill<double>("TSIKEY", "RE", two);
        } else {
            // a beam-surface definition whose master has a section type outside 1 to 5
            fill<std::int32_t>("MSI", "IN", {1, 1, 1, 1, 0, 2, 2, 15});
            fill<std::int32_t>("MMMST", "IN", {1});
            fill<std::int32_t>("MMSLV", "IN", {2});
            fill<double>("TSIKEY", "RE", key);
            fill<std::int32_t>("MSUTYP", "IN", {7});
            fill<double>("TSUGEO", "RE", std::vector<double>(10, 1.0));
            PTSTRU(ws.mstru, "MXGEPR", 10, kLpu, e);
        }
        book<std::int32_t>("MSIREC", 10, "IN");
        book<double>("TSIREC", 120, "RE");
        book<double>("HITFOR", 60, "RE");
        book<std::int32_t>("MHITFO", 10, "IN");
        fill<std::int32_t>("MELNP", "IN", {1, 1, 1, 2, 0});
        fill<std::int32_t>("MELEX", "IN", {101, 102});
        fill<std::int32_t>("MNPC", "IN", {1, 2, 3, 4});
        fill<std::int32_t>("MPMNPC", "IN", {1, 4, 5});
        fill<std::int32_t>("MELTYP", "IN", {24, 18});
        fill<std::int32_t>("MELECC", "IN", {0, 0, 0, 0});
        fill<std::int32_t>("MELGEO", "IN", {variant == 2 ? 1 : 0, 0});
        fill<std::int32_t>("MELLOC", "IN", {0, 0});
        fill<double>("TROT", "RE", std::vector<double>(18, 0.0));
        fill<double>("TCOORD", "RE", {0, 0, 0, 2, 0, 0, 0, 2, 0, 0.5, 0.5, 1, 50, 50, 50});
        xyz = ar_ref<double>(ws.IW(), ws.RW(), "TCOORD").data();
    }
    void TearDown() override { SIZCTL = saved; }
    // One call at time T with node 4 at height Z; the screen lines.
    std::vector<std::string> step(double T, double Z, int& e) {
        int e1 = 0;
        PTTSTR(ws.mstru, "Time", T, kLpu, e1);
        xyz[11] = Z;
        return testing::capture_unit(6, [&] { Load_SI(ws.IW(), ws.RW(), F.data(), 0.01, kLpu, e); });
    }
    int geti(const char* n) {
        int e = 0;
        return GTSTRU(ws.mstru, n, kLpu, e);
    }
};

TEST_F(ShipModel, ContactStateForcesAndRecordsOverAnImpact) {
    int e = 0;
    EXPECT_TRUE(step(0.1, 0.1, e).empty());
    EXPECT_EQ(geti("IPENTR"), 0);
    EXPECT_EQ(step(0.3, -0.06, e), std::vector<std::string>{"New Contact"});
    EXPECT_EQ(geti("IPENTR"), 1);
    EXPECT_NEAR(F[3 * 6 + 2], 6000.0, 1e-9);
    EXPECT_NEAR(F[0 * 6 + 2], -3000.0, 1e-9);
    EXPECT_EQ(geti("NSIREC"), 2); // the panel element and the mass element
    EXPECT_TRUE(step(0.4, -0.08, e).empty());
    EXPECT_EQ(geti("IPENTR"), 1);
    EXPECT_NEAR(F[3 * 6 + 2], 8000.0, 1e-9); // the load vector holds the sum of the increments
    EXPECT_TRUE(step(0.5, -0.07, e).empty());
    EXPECT_EQ(geti("IPENTR"), -1);
    EXPECT_EQ(step(0.6, 0.1, e), std::vector<std::string>{"No  Contact"});
    EXPECT_EQ(geti("IPENTR"), 0);
    for (double f : F) EXPECT_NEAR(f, 0.0, 1e-9);
    EXPECT_EQ(e, 0);
    const int* m = ar_ref<const std::int32_t>(ws.IW(), ws.RW(), "MSIREC").data();
    const double* t = ar_ref<const double>(ws.IW(), ws.RW(), "TSIREC").data();
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[1], 2);
    const double* r2 = t + 12; // the mass element: the striking node's force alone
    EXPECT_NEAR(r2[0], 0.3, 1e-6);
    EXPECT_NEAR(r2[1], 0.6, 1e-6);
    EXPECT_NEAR(r2[2], (6000.0 + 8000.0 + 7000.0) * 0.01, 1e-6);
    EXPECT_NEAR(r2[3], 0.08, 1e-12);
    EXPECT_NEAR(r2[4], (0.08 - 0.06) / 0.1, 1e-4);
    EXPECT_EQ(r2[8], 0.0); // no pair: no approach velocity
}

TEST_F(ShipModel, DepthOfExactlyTheThresholdChangesNoState) {
    int e = 0;
    EXPECT_TRUE(step(0.2, -1e-10, e).empty());
    EXPECT_EQ(geti("IPENTR"), 0);
    EXPECT_EQ(step(0.3, -0.06, e), std::vector<std::string>{"New Contact"});
    EXPECT_TRUE(step(0.4, -1e-10, e).empty()); // shrinking, not ended
    EXPECT_EQ(geti("IPENTR"), -1);
    EXPECT_EQ(e, 0);
}

struct ShipModelTwo : ShipModel {
    ShipModelTwo() { variant = 1; }
};

TEST_F(ShipModelTwo, LaterDefinitionKeepsTheHitsOfTheFirst) {
    int e = 0;
    step(0.3, -0.06, e);
    step(0.4, -0.08, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(geti("NSIREC"), 2);
    const int* m = ar_ref<const std::int32_t>(ws.IW(), ws.RW(), "MSIREC").data();
    const double* t = ar_ref<const double>(ws.IW(), ws.RW(), "TSIREC").data();
    EXPECT_EQ(m[0], -1); // still in contact: not ended by the second definition
    EXPECT_EQ(m[1], -2);
    EXPECT_NEAR(t[12 + 4], (0.08 - 0.06) / 0.1, 1e-4);
    EXPECT_NEAR(F[3 * 6 + 2], 8000.0, 1e-9);
}

struct ShipModelBeam : ShipModel {
    ShipModelBeam() { variant = 2; }
};

TEST_F(ShipModelBeam, SectionWithoutSizeIsAnError) {
    int e = 0;
    const auto lines = testing::capture_unit(kLpu, [&] { step(0.3, -0.06, e); });
    EXPECT_EQ(e, -1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"*** ERROR IN SI_Main11 ***",
                                        "   Illegal surface section type of element :        101     7",
                                        "*** ERROR IN SI_Impact ***", "*** ERROR IN Load_SI ***"}));
    for (double f : F) EXPECT_EQ(f, 0.0);
}

TEST_F(ShipModel, NoDefinitionsChangesNothing) {
    int e = 0;
    PTSTRU(ws.mstru, "NSI", 0, kLpu, e);
    step(0.3, -0.06, e);
    EXPECT_EQ(e, 0);
    for (double f : F) EXPECT_EQ(f, 0.0);
    EXPECT_EQ(geti("ISIFLG"), 0);
}

} // namespace
} // namespace zerin
