// Pontoon buoyancy against rho g V by hand, the rigid pontoon box in still water (displaced weight and
// added masses M C / 4), net drag against the linear law by hand, the mass per length of members whose
// contents and added mass follow time or submergence, and the kinematics at a point in global axes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/net_drag_added_mass.hpp"
#include "loads/hydro/point_kinematics.hpp"
#include "loads/hydro/pontoon_loads.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;
constexpr double kPontoonNetMassG = 9.81;

// An Airy record after INIT: amplitude A, period T, depth D, still water at 0.
R airy_pontoon_net_mass(double A, double T, double D) {
    R r{1.0, A, T, 0, 0, 0, D, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return r;
}

TEST(PontoonVolumes, SphereAndBoxByHand) {
    const double pi = std::numbers::pi;
    struct Case {
        double b, s, want, tol;
    } const sphere[] = {
        {2.0, 1.0, 2.0 * pi / 3.0, 1e-4},                         // half the sphere
        {2.0, 0.5, pi * 0.25 * (3.0 - 0.5) / 3.0, 1e-4 * 0.6545}, // cap pi s^2 (3r - s)/3
        {2.0, 1.5, 4.0 * pi / 3.0 - pi * 0.25 * 2.5 / 3.0, 1e-4}, // sphere less the dry cap
        {2.0, 2.0, 4.0 * pi / 3.0, 1e-4},                         // whole sphere
        {2.0, 0.0, 0.0, 0.0},                                     // at the surface: nothing
        {0.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : sphere) EXPECT_NEAR(SphereSubVol(c.b, c.s), c.want, c.tol) << c.s;
    EXPECT_DOUBLE_EQ(BoxSubVol(1.0, 0.4, 2.5), 1.0);
    EXPECT_DOUBLE_EQ(BoxSubVol(1.0, 1.4, 2.5), 2.5); // deeper than its height: A H
    EXPECT_DOUBLE_EQ(BoxSubVol(1.0, 0.0, 2.5), 0.0);
}

TEST(PontoonPointLoad, PrismBuoyancyAndCurve) {
    double hyd[30] = {};
    hyd[3] = 2.5; // area per point
    hyd[4] = 2.0; // height
    double f[3];
    // the point at d = -1.5 from the surface: bottom 2.5 deep, the whole prism (s 2.5 > h) under water
    PontoonPtLoad(-1.5, hyd, nullptr, 1025.0, kPontoonNetMassG, f, 4);
    EXPECT_NEAR(f[2], 1025.0 * kPontoonNetMassG * 2.5 * 2.0, 1e-6);
    PontoonPtLoad(-0.6, hyd, nullptr, 1025.0, kPontoonNetMassG, f, 4); // s = 1.6
    EXPECT_NEAR(f[2], 1025.0 * kPontoonNetMassG * 2.5 * 1.6, 1e-6);
    PontoonPtLoad(1.0, hyd, nullptr, 1025.0, kPontoonNetMassG, f, 4); // bottom exactly at the surface
    EXPECT_EQ(f[2], 0.0);
    // a curve (factor, submergence) halves the buoyancy at s = 1.6; a one-point curve is ignored
    const double curve[] = {2, 0.0, 0.0, 1.0, 3.2};
    PontoonPtLoad(-0.6, hyd, curve, 1025.0, kPontoonNetMassG, f, 4);
    EXPECT_NEAR(f[2], 0.5 * 1025.0 * kPontoonNetMassG * 2.5 * 1.6, 1e-6);
    const double one[] = {1, 0.3, 1.0};
    PontoonPtLoad(-0.6, hyd, one, 1025.0, kPontoonNetMassG, f, 4);
    EXPECT_NEAR(f[2], 1025.0 * kPontoonNetMassG * 2.5 * 1.6, 1e-6);
}

// A four-node pontoon element 10 x 5 with its corners at height ZC, in still water of 100 m.
struct Box {
    R rec = airy_pontoon_net_mass(0.0, 8.0, 100.0);
    int list[1] = {1};
    double hyd[30] = {}, H[50] = {}, xp[12], vn[24] = {}, an[24] = {}, c[3] = {};
    double eld[6], nb1[24], bl[6], fn[24], amass[24], fz = 0, centre[3];
    int f1 = 9, f2 = 9, f3 = 9, f4 = 9, imass = 9, ierr = 0;
    Box(double zc, double model, double nis = 4) {
        const double x[12] = {0, 0, zc, 10, 0, zc, 10, 5, zc, 0, 5, zc};
        std::copy(x, x + 12, xp);
        hyd[0] = 2.0;
        hyd[3] = 12.5; // a quarter of the area
        hyd[4] = 2.0;  // height
        hyd[6] = nis;
        hyd[12] = model;
        H[0] = 2.0;
        H[5] = 1025.0;
        H[6] = kPontoonNetMassG;
        H[7] = 1.0;
    }
    void run(int wtype = 1, int eltype = 104) {
        const double geo[1] = {4.0};
        const PontoonElement body{.ELTYPE = eltype,
                                  .IHIST = 0,
                                  .GEO = geo,
                                  .HYD = hyd,
                                  .IMAT = 0,
                                  .XP = xp,
                                  .VN = vn,
                                  .AN = an,
                                  .C = c};
        const PontoonSea sea{.WTYPE = wtype, .WALOPR = rec.data(), .LIST = list, .NLIST = 1};
        const ElementLoadBlocks blocks{
            .ELD = eld, .NB1 = nb1, .BL = bl, .FN = fn, .F_ELD = f1, .F_NB1 = f2, .F_BL = f3, .F_FN = f4};
        Pontoon00(0.0, H, body, sea, blocks, fz, centre, imass, amass, Listing::LPU, ierr);
    }
};

TEST(Pontoon, RigidBoxInStillWater) {
    Listing lis;
    Box b(1.0, 1.0); // bottom at -1: s = 1
    b.run();
    ASSERT_EQ(b.ierr, 0) << lis.text();
    EXPECT_NEAR(b.fz, 1025.0 * 9.81 * 50.0 * 1.0, 1e-6); // 502 762.5 N
    EXPECT_EQ(b.imass, 1);
    EXPECT_EQ(b.f4, 1);
    EXPECT_EQ(b.f1 + b.f2 + b.f3, 0);
    const double want[3] = {9225.0, 7431.25, 25625.0}; // M C / 4, M = 51 250 kg, defaults 0.72, 0.58, 2
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(b.fn[6 * k + 2], 502762.5 / 4.0, 1e-6) << k;
        EXPECT_EQ(b.fn[6 * k], 0.0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.amass[6 * k + i], want[i], 1e-9) << k << i;
    }
    EXPECT_NEAR(b.centre[0], 5.0, 1e-12);
    EXPECT_NEAR(b.centre[2], 1.0, 1e-12);
}

TEST(Pontoon, RigidBoxJustTouchingGivesNothing) {
    Listing lis;
    Box b(2.0, 1.0); // bottom exactly at the surface
    b.run();
    ASSERT_EQ(b.ierr, 0);
    EXPECT_EQ(b.fz, 0.0);
    for (double f : b.fn) EXPECT_FALSE(std::isnan(f));
    for (double m : b.amass) EXPECT_EQ(m, 0.0);
}

TEST(Pontoon, PointModelPrismPerPoint) {
    Listing lis;
    Box b(0.5, 0.0); // points lowered by h/2 to -0.5: bottom at -1.5
    b.run();
    ASSERT_EQ(b.ierr, 0) << lis.text();
    EXPECT_EQ(b.imass, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(b.fn[6 * k + 2], 1025.0 * kPontoonNetMassG * 12.5 * 1.5, 1e-6) << k;
    EXPECT_NEAR(b.fz, 4.0 * 1025.0 * kPontoonNetMassG * 12.5 * 1.5, 1e-6);
}

TEST(Pontoon, RefusedInputs) {
    struct Case {
        int wtype, eltype;
        double nis;
        const char* detail;
    } const cases[] = {
        {7, 104, 4, nullptr},       // irregular sea
        {1, 15, 4, nullptr},        // not a pontoon
        {1, 104, 5, " NIS     : "}, // too many load points
    };
    for (const Case& c : cases) {
        Listing lis;
        Box b(0.5, 0.0, c.nis);
        b.run(c.wtype, c.eltype);
        EXPECT_EQ(b.ierr, -1);
        EXPECT_TRUE(lis.has("  *** ERROR IN Pontoon00 ***"));
        if (c.detail) {
            EXPECT_TRUE(lis.has(c.detail));
        }
    }
}

TEST(Pontoon, AUserDefinedSeaGivesNoForce) {
    // a user-defined sea (type 3) has no kinematics to give: the pontoon gets no force (as a member's
    // points get none), where the kinematics would refuse the load type
    for (double model : {0.0, 1.0}) {
        Listing lis;
        Box b(0.5, model);
        b.rec[0] = 3.0;
        b.run(3);
        ASSERT_EQ(b.ierr, 0) << lis.text();
        EXPECT_EQ(b.fz, 0.0);
        for (double f : b.fn) EXPECT_EQ(f, 0.0);
        EXPECT_EQ(b.imass, 0);
    }
}

TEST(Pontoon, SphereArchimedesAndTheCurveOfAPointCurveMaterial) {
    // a one-node sphere D 2 (volume 4 pi / 3) in still water: rho g times the submerged cap
    // pi s^2 (3 r - s) / 3 of its lowest point's submergence s; a point-curve material (count in word
    // 8, pairs (factor, submergence) from word 9) scales it: 0.5 at s = 1.5 on a line from (1, 0) to
    // (0, 3)
    const double pi = std::numbers::pi, rg = 1025.0 * kPontoonNetMassG;
    R rec = airy_pontoon_net_mass(0.0, 8.0, 100.0);
    int list[1] = {1};
    R tmapa(20, 0.0);
    tmapa[7] = 2;
    tmapa[8] = 1.0, tmapa[9] = 0.0, tmapa[10] = 0.0, tmapa[11] = 3.0;
    struct Case {
        double z;
        int imat;
        double want;
    } const cases[] = {
        {0.0, 0, rg * 2.0 * pi / 3.0},                          // half: 21 060 N
        {-0.5, 0, rg * (4.0 * pi / 3.0 - pi * 0.25 * 2.5 / 3)}, // s 1.5: 35 538 N
        {-2.0, 0, rg * 4.0 * pi / 3.0},                         // whole: 42 119 N
        {-0.5, 1, 0.5 * rg * (4.0 * pi / 3.0 - pi * 0.25 * 2.5 / 3)},
    };
    for (const Case& c : cases) {
        Listing lis;
        double hyd[30] = {}, H[50] = {}, xp[12] = {0.0, 0.0, c.z}, vn[24] = {}, an[24] = {}, cur[3] = {};
        double eld[6], nb1[24], bl[6], fn[24], amass[24], fz = 0, centre[3];
        int f1, f2, f3, f4, imass = 0, ierr = 0;
        hyd[0] = hyd[4] = 2.0;
        hyd[6] = 1.0;
        H[0] = 2.0, H[5] = 1025.0, H[6] = kPontoonNetMassG, H[7] = 1.0;
        const double geo[1] = {1.0};
        const PontoonElement body{.ELTYPE = 101,
                                  .IHIST = 0,
                                  .GEO = geo,
                                  .HYD = hyd,
                                  .IMAT = c.imat,
                                  .XP = xp,
                                  .VN = vn,
                                  .AN = an,
                                  .C = cur};
        const PontoonSea sea{
            .WTYPE = 1, .WALOPR = rec.data(), .LIST = list, .NLIST = 1, .TMAPA = tmapa.data(), .MXMAPR = 20};
        const ElementLoadBlocks blocks{
            .ELD = eld, .NB1 = nb1, .BL = bl, .FN = fn, .F_ELD = f1, .F_NB1 = f2, .F_BL = f3, .F_FN = f4};
        Pontoon00(0.0, H, body, sea, blocks, fz, centre, imass, amass, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << lis.text();
        EXPECT_NEAR(fz, c.want, 2e-4 * c.want) << c.z << " " << c.imat;
        EXPECT_NEAR(fn[2], fz, 1e-9);
    }
}

TEST(PontoonCoefficients, FirstPointOfTable) {
    Listing lis;
    double tab[2 + 2 + 18] = {2, 2, 0.0, 1.0};
    for (int i = 0; i < 18; ++i) tab[4 + i] = i + 1;
    double out[18] = {};
    int ierr = 0;
    Gt_HydroCoeff("2DFixed", tab, out, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[8], 9.0);
    Gt_HydroCoeff("3DFixed", tab, out, Listing::LPU, ierr); // a 2D table asked as 3D
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(lis.has("  *** ERROR IN Gt_HydroCoeff ***"));
    double c[9];
    DefHydroCoeff(c);
    EXPECT_EQ(c[0], 0.72);
    EXPECT_EQ(c[8], 1.2);
}

// A vertical member: local x = global z, local y = global x, local z = global y (T by columns).
constexpr double kVertical[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

TEST(NetDrag, LinearLawByHand) {
    double tw[30] = {};
    tw[9] = 2.0;  // divisor a
    tw[10] = 7.0; // axial b: no axial flow on a vertical member in a horizontal current
    tw[11] = 3.0; // transverse c
    const double cur[3] = {1.0, 0.0, 0.0}, still[3] = {0, 0, 0};
    double f[3] = {0.5, 0, 0};
    int ierr = 0;
    Net_Drag(nullptr, still, tw, kVertical, cur, f, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(f[0], 0.5 + 1.5, 1e-12); // c/a u = 1.5 N/m added
    EXPECT_NEAR(f[1], 0.0, 1e-12);
    EXPECT_NEAR(f[2], 0.0, 1e-12);
    // moving with the current: nothing
    double g[3] = {0, 0, 0};
    Net_Drag(nullptr, cur, tw, kVertical, cur, g, Listing::LPU, ierr);
    EXPECT_EQ(g[0], 0.0);
    // the divisor threshold 1e-6 acts, 0.99e-6 not
    for (const double a : {1e-6, 0.99e-6}) {
        tw[9] = a;
        double h[3] = {0, 0, 0};
        Net_Drag(nullptr, still, tw, kVertical, cur, h, Listing::LPU, ierr);
        const double want = a >= 1e-6 ? 3.0 / a : 0.0;
        EXPECT_NEAR(h[0], want, 1e-6 * want);
    }
}

// A beam from (0,0,-10) to (0,0,-5) with D 1.0, buoyancy diameter 0.8, inner diameter 0.6.
struct Beam {
    double tw[30] = {}, hv[50] = {}, xe[6] = {0, 0, -10, 0, 0, -5}, adma[3] = {7, 7, 7};
    double bl[6] = {}, amass[24] = {}, fz = 0;
    double dp[2] = {-5.0, -5.0};
    int fbl = 0, ierr = 0, n = 0;
    const std::int32_t mnpc[2] = {1, 2}, mpmnpc[2] = {1, 3};
    Beam(double cm, double ma, double mb) {
        tw[0] = 1.0;
        tw[2] = cm;
        tw[4] = 0.8;
        tw[5] = 0.6;
        tw[15] = 800.0; // contents density
        tw[19] = 1300.0;
        tw[22] = ma;
        tw[26] = mb;
        hv[5] = 1025.0;
        hv[6] = kPontoonNetMassG;
    }
    void run() {
        const AddedMassElement beam{.IEL = 1,
                                    .ELTYPE = 15,
                                    .TW = tw,
                                    .XE = xe,
                                    .ADMA = adma,
                                    .MXADPR = 3,
                                    .DP = dp,
                                    .NIP = 2,
                                    .T = kVertical,
                                    .AMASS = amass,
                                    .IMASS = 0};
        const HydroNodeMassList none{
            .THYDMA = nullptr, .MHYDMA = nullptr, .nNpHydMa = n, .NNPSIZ = 0, .MNPC = mnpc, .MPMNPC = mpmnpc};
        AddMass00(0.0, -kPontoonNetMassG, hv, beam, none, bl, fz, fbl, nullptr, 0, Listing::LPU, ierr);
    }
};

constexpr double kPi = 3.14159;
const double A = kPi / 4.0, Ab = kPi * 0.64 / 4.0, Ai = kPi * 0.36 / 4.0;

TEST(AddedMass, ContentsFillingAndSubmergence) {
    Listing lis;
    // contents filled to a degree of 0.5 (given as a ratio), added mass with Cm 2
    Beam a(2.0, 2.0, 0.0);
    a.tw[16] = 3.0;
    a.tw[24] = 0.5;
    a.run();
    ASSERT_EQ(a.ierr, 0) << lis.text();
    const double mg = (A - Ab) * 1300.0;
    EXPECT_NEAR(a.adma[1], 0.5 * Ai * 800.0 + A * 1025.0 + mg, 1e-9);
    EXPECT_EQ(a.adma[0], 0.0);
    EXPECT_EQ(a.adma[1], a.adma[2]);
    EXPECT_EQ(a.tw[24], 0.5);
    EXPECT_EQ(a.fbl, 0);
    // Cm 1 exactly: no added mass of the water, the contents (full) and growth still count
    Beam b(1.0, 1.0, 1.0);
    b.run();
    ASSERT_EQ(b.ierr, 0);
    EXPECT_NEAR(b.adma[1], Ai * 800.0 + mg, 1e-9);
    // submergence mode, every point dry: m = mc + mg, q = mg g + Wc, no buoyancy of the ring
    Beam c(2.0, 1.0, 1.0);
    c.dp[0] = c.dp[1] = 5.0;
    c.run();
    ASSERT_EQ(c.ierr, 0);
    const double mc = Ai * 800.0;
    EXPECT_NEAR(c.adma[1], mc + mg, 1e-9);
    EXPECT_NEAR(c.bl[2], (mg + mc) * -kPontoonNetMassG, 1e-9);
    EXPECT_EQ(c.bl[2], c.bl[5]);
    EXPECT_EQ(c.fbl, 1);
    EXPECT_NEAR(c.fz, 5.0 * (mg + mc) * -kPontoonNetMassG, 1e-9);
    // fully wet: the added mass and the buoyancy of the growth ring come in
    Beam d(2.0, 1.0, 1.0);
    d.run();
    EXPECT_NEAR(d.adma[1], A * 1025.0 + mc + mg, 1e-9);
    EXPECT_NEAR(d.bl[2], 1025.0 * kPontoonNetMassG * (A - Ab) - (mg + mc) * kPontoonNetMassG, 1e-9);
}

TEST(AddedMass, BadModesAndFullNodeList) {
    for (const double ma : {3.0, -1.0}) {
        Listing lis;
        Beam a(2.0, ma, 0.0);
        a.run();
        EXPECT_EQ(a.ierr, -1);
        EXPECT_TRUE(lis.has("  *** ERROR IN AddMass00 ***"));
        EXPECT_EQ(a.adma[1], 7.0); // left as it was
    }
    // pontoon nodes: two fit, the third does not
    double thydma[12] = {}, am[24];
    std::int32_t mhydma[2] = {};
    for (int i = 0; i < 24; ++i) am[i] = i + 1;
    const std::int32_t mnpc[4] = {4, 5, 6, 7}, mpmnpc[2] = {1, 5};
    int n = 0;
    EXPECT_FALSE(PontoonHydMass(1, thydma, mhydma, n, 2, mnpc, mpmnpc, am));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(mhydma[1], 5);
    EXPECT_EQ(thydma[6], 7.0);
}

// The hydrodynamic vector of a member of diameter 1 without kinematics reduction.
std::vector<double> member_vector() {
    std::vector<double> h(50, 0.0);
    h[0] = 1.0;
    h[6] = kPontoonNetMassG;
    h[7] = 1.0;
    return h;
}

TEST(PointKinematics, AiryInGlobalAxesAndRefusedTypes) {
    Listing lis;
    R r = airy_pontoon_net_mass(1.0, 8.0, 100.0);
    int list[1] = {1};
    const double x[3] = {0.0, 0.0, -10.0}, cur[3] = {0.2, 0.0, 0.0};
    double kin[6];
    std::vector<double> hv = member_vector();
    double* H = hv.data();
    int ierr = 0;
    WaveKin00(1, 0.0, r.data(), list, 1, x, kin, H, cur, 1, 1, nullptr, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    // linear theory at the crest, T 8 s in 100 m, z -10 (the current at t = 0 moves nothing): 0.41880
    EXPECT_NEAR(kin[0], 0.41880 + 0.2, 1e-4);
    EXPECT_NEAR(kin[2], 0.0, 1e-6);
    EXPECT_NEAR(H[10], 1.0, 1e-9); // the crest
    EXPECT_EQ(H[8], 0.0);
    // a point above the crest: dry, zero kinematics copied
    const double top[3] = {0.0, 0.0, 1.6};
    WaveKin00(1, 0.0, r.data(), list, 1, top, kin, H, cur, 1, 1, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(H[8], 1.0);
    for (double k : kin) EXPECT_EQ(k, 0.0);
    for (const int t : {5, 9}) {
        Listing l2;
        int e = 0;
        WaveKin00(t, 0.0, r.data(), list, 1, x, kin, H, cur, 1, 1, nullptr, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(l2.has("  *** ERROR IN WaveKin00 ***"));
    }
    // an irregular-sea element without stored points: zero kinematics, no error
    R irr{7.0, 0, 0, 0, 0, 0.0, 100.0, 0};
    const std::int32_t mpirrw[2] = {1, 1};
    double H7[50] = {};
    H7[0] = 1.0;
    int e7 = 0;
    WaveKin00(7, 0.0, irr.data(), list, 1, x, kin, H7, cur, 1, 1, mpirrw, Listing::LPU, e7);
    EXPECT_EQ(e7, 0);
    for (double k : kin) EXPECT_EQ(k, 0.0);
}

TEST(PointKinematics, SpectralComponentIsAnAiryRecord) {
    Listing lis;
    // one component a 0.5, w 0.8 rad/s, phase 0.3, direction 0.2 rad in 60 m of water
    R spec(40, 0.0);
    spec[0] = 8.0;
    spec[6] = 60.0;
    spec[9] = 1.0;
    const double comp[4] = {0.5, 0.8, 0.3, 0.2};
    std::copy(comp, comp + 4, spec.begin() + 18);
    int list[1] = {1};
    const double x[3] = {3.0, -2.0, -7.0}, cur[3] = {0.0, 0.0, 0.0};
    double kin[6];
    std::vector<double> hv = member_vector();
    double* H = hv.data();
    int ierr = 0;
    WaveKin00(8, 1.7, spec.data(), list, 1, x, kin, H, cur, 1, 1, nullptr, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    // the same component as an Airy record (1.0, a, 2 pi/w, direction in degrees, phase)
    const double q[8] = {1.0, 0.5, 6.2831854 / 0.8, 0.2 / 0.01745329277777778, 0.3, 0.0, 60.0, 0.0};
    const double sp[4] = {3.0, -2.0, -7.0, kPontoonNetMassG};
    double v[3], a[3];
    WaveKin01a(1.7, q, sp, v, a, H[10], kPontoonNetMassG, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kin[i], v[i], 1e-12) << i;
        EXPECT_NEAR(kin[3 + i], a[i], 1e-12) << i;
    }
    EXPECT_GT(std::fabs(kin[0]) + std::fabs(kin[2]), 1e-3); // the point moves
}

} // namespace
} // namespace zerin::test
