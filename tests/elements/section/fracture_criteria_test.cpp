// Element fracture criteria: the CTOD value against its closed form, the moment-gradient and axial
// factor, the bisection's acceptance window and its answer when the window is never met, the user
// fracture types with their positions and counts, the angle criterion and the spring fracture.
#include "elements/section/fracture_criteria.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// A tube of steel: fy 300, su 450, E 2e5, L 1, R 0.1, A 0.01; CTOD parameters a = 0.01,
// e_ref 0.1, e_h 0.01.
CtodParams params(double deltac = 5.0e-4) {
    return {deltac, 450.0, 0.1, 0.01, 0.01};
}
CtodTube tube_fracture_criteria() {
    return {0.01, 300.0, 1.0, 2.0e5, 0.1};
}
double ctod(double x) {
    int e = 0;
    return FRCTOD(x, 300.0 / 2.0e5, 0.01, 0.1, 450.0, 150.0, 1.0, 0.1, 2.0e5, 0.01, Listing::LPU, e);
}

TEST(Ctod, ElasticValueIsTheClosedForm) {
    // x = 0: e = e_y; t = 1.5: (0.5 t^2/(t+1) + fy/su) (a 3.14 fy/E) t^2
    const double t = 1.5;
    const double expect = (0.5 * t * t / (t + 1.0) + 300.0 / 450.0) * (0.01 * 3.14 * 300.0 / 2.0e5) * t * t;
    EXPECT_NEAR(ctod(0.0), expect, 1e-15);
    // x = 0.002: c = 2.33 x R/(e_y L) = 0.31067, e = e_y/(1 - c) (below e_h: no hardening)
    const double c = 2.33 * 0.002 * 0.1 / 1.5e-3, e = 1.5e-3 / (1.0 - c);
    const double expect2 =
        (0.5 * t * t / (t + 1.0) + e * 2.0e5 / 450.0) * (0.01 * 3.14 * 300.0 / 2.0e5) * t * t;
    EXPECT_NEAR(ctod(0.002), expect2, 1e-15);
}

TEST(Ctod, FactorOfEndMomentsAndAxialForce) {
    const CtodParams P = params();
    const CtodTube T = tube_fracture_criteria();
    const double lambda = 150.0 / 600.0, D1 = 1.0 - 0.785 / (1.0 + lambda);
    struct Case {
        const char* what;
        double N1, My1, My2;
        double factor;
    } cases[] = {
        {"no moments, no axial force: beta 1, g 1", 0.0, 0.0, 0.0, 1.0},
        {"equal same-signed moments: rho 1, beta 0.5", 0.0, 10.0, 10.0, 0.5},
        {"opposite moments: rho < 0, beta 1", 0.0, 10.0, -10.0, 1.0},
        {"n 0.999 > 0.995: 1/D1 without beta", 0.999 * 3.0, 10.0, 10.0, 1.0 / D1},
    };
    for (const auto& c : cases) {
        double f[12] = {};
        f[0] = c.N1;
        f[4] = c.My1;
        f[10] = c.My2;
        EXPECT_NEAR(fracture_factor(f, P, T), c.factor, 1e-12) << c.what;
    }
}

TEST(Ctod, BisectionAcceptsOnlyRatiosAboveOne) {
    // the critical value equals delta at the first midpoint: a ratio of exactly 1 moves x upwards
    const double x0 = 0.0, dx = 0.004;
    CtodParams P = params(ctod(0.002));
    int e = 0;
    const double s = FRSCAL(x0, dx, P, tube_fracture_criteria(), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_GT(s, 0.5);
    const double r = ctod(x0 + s * dx) / P.deltac;
    EXPECT_GT(r, 1.0);
    EXPECT_LT(r, 1.005);
}

TEST(Ctod, BisectionWithoutConvergenceStopsBelowTheTarget) {
    // a bracket so wide that no evaluation falls in the acceptance window: the warning, and the
    // share of the last point below the critical value instead of the whole increment
    Listing lis;
    int e = 0;
    const CtodParams P = params(5.0e-4);
    const double dx = 1.0e5;
    const double s = FRSCAL(0.0, dx, P, tube_fracture_criteria(), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(lis.has("*** WARNING FROM FRSCAL ***"));
    EXPECT_TRUE(lis.has("NO CONVERGENSE AFTER 30 ITERATIONS "));
    EXPECT_LT(s, 1.0e-6);
    EXPECT_GT(s, 0.0);
    EXPECT_LE(ctod(s * dx), P.deltac);
}

TEST(Ctod, StatusCheckMarksTheLaterPosition) {
    // no forces: factor 1; end 2 rotated 0.003 (measure 0.003 > 0.002 where delta passes 2.6e-4)
    double u1[6] = {}, u2[6] = {}, f[12] = {};
    u2[4] = 0.003;
    const CtodParams P = params(ctod(0.002));
    std::int32_t mf = 0;
    int e = 0;
    EXPECT_EQ(FRCH21(u1, u2, f, P, tube_fracture_criteria(), 0, mf, Listing::LPU, e), 2);
    EXPECT_EQ(mf, -2);
    u1[4] = 0.003;
    EXPECT_EQ(FRCH21(u1, u2, f, P, tube_fracture_criteria(), 0, mf, Listing::LPU, e), 2);
    EXPECT_EQ(FRCH21(u1, u2, f, P, tube_fracture_criteria(), 2, mf, Listing::LPU, e), 2)
        << "mode 2 skips position 1";
    u2[4] = 0.0;
    EXPECT_EQ(FRCH21(u1, u2, f, P, tube_fracture_criteria(), 0, mf, Listing::LPU, e), 1);
    EXPECT_EQ(FRCH21(u1, u2, f, P, tube_fracture_criteria(), 2, mf, Listing::LPU, e), 0);
    EXPECT_EQ(mf, 0);
    // the increment share: total 0.001, increment 0.002 on end 2 -> crosses 0.002 at half
    double d1[6] = {}, d2[6] = {};
    u1[4] = 0.0;
    u2[4] = 0.001;
    d2[4] = 0.002;
    const double s = FRCH11(d1, d2, u1, u2, f, P, tube_fracture_criteria(), 0, 1, Listing::LPU, e);
    EXPECT_GT(s, 0.5);
    EXPECT_GT(ctod(0.001 + s * 0.002) / P.deltac, 1.0);
    EXPECT_LT(ctod(0.001 + s * 0.002) / P.deltac, 1.005);
    EXPECT_EQ(e, 0);
}

// Three beams and one type-491 spring (element 4), external numbers 11..14; TFLE 12 words each.
struct Frac : ::testing::Test {
    int nev = 0, newfra = 0;
    std::vector<std::int32_t> mfract = std::vector<std::int32_t>(4, 0),
                              mevent = std::vector<std::int32_t>(48, 0);
    std::vector<std::int32_t> melex{11, 12, 13, 14}, meltyp{15, 15, 15, 491}, mpevec{1, 13, 25, 37};
    std::vector<std::int32_t> melgeo{1, 1, 1, 1};
    std::vector<double> tfle = std::vector<double>(48, 0.0), tgepa = std::vector<double>(20, 0.0);
    std::vector<double> relpa = std::vector<double>(4 * 20, 0.0);
    std::vector<std::int32_t> mloadi{1, 10, 1, 10};
    FractureContext C;
    FractureStep S;
    Listing lis;
    void SetUp() override {
        tgepa[0] = 0.5;
        C = {4,
             mfract.data(),
             mevent.data(),
             16,
             &nev,
             &newfra,
             melex.data(),
             meltyp.data(),
             mpevec.data(),
             tfle.data(),
             melgeo.data(),
             tgepa.data(),
             20,
             relpa.data(),
             20,
             Listing::LPU};
        S.MLOADI = mloadi.data();
    }
    std::vector<int> event(int k) const { return {mevent[3 * k - 3], mevent[3 * k - 2], mevent[3 * k - 1]}; }
};

TEST_F(Frac, ListedElementsFractureTogetherAtTheTime) {
    // element word -2: two elements listed behind the one parameter (time 2.0)
    double row[8] = {-2, 1, 2.0, 1, 3};
    int e = 0;
    S.TIME = 1.9;
    FRCH23(row, C, S, e);
    EXPECT_EQ(newfra, 0);
    S.TIME = 2.0;
    FRCH23(row, C, S, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(newfra, 2);
    EXPECT_EQ(mfract, (std::vector<std::int32_t>{-3, 0, -3, 0}));
    EXPECT_EQ(event(1), (std::vector<int>{11, 3, 6}));
    EXPECT_EQ(event(2), (std::vector<int>{13, 3, 6}));
    FRCH23(row, C, S, e);
    EXPECT_EQ(newfra, 2) << "a fractured element is not recorded twice";
}

TEST_F(Frac, CombinationLevelAndStepTypes) {
    double r2[4] = {2, 2, 3, 0.8}, r5[4] = {1, 5, 3, 4};
    int e = 0;
    S.ICOMB = 3;
    S.LEVEL = 0.79;
    S.ISTEP = 3;
    FRCH24(r2, C, S, e);
    FRCH27(r5, C, S, e);
    EXPECT_EQ(newfra, 0);
    S.LEVEL = 0.8;
    S.ISTEP = 4;
    FRCH24(r2, C, S, e);
    FRCH27(r5, C, S, e);
    EXPECT_EQ(mfract, (std::vector<std::int32_t>{-3, -3, 0, 0}));
    EXPECT_EQ(newfra, 2);
}

TEST_F(Frac, AxialForceTypesAndTheirPositions) {
    struct Case {
        const char* what;
        int type;
        double limit, N1, N2;
        int mfract;
    } cases[] = {
        {"tension limit, equal end forces: midspan", 6, 100.0, -120.0, 120.0, -3},
        {"tension limit, end 1 larger", 6, 100.0, -130.0, 110.0, -1},
        {"tension limit, end 2 larger", 6, 100.0, -110.0, 130.0, -2},
        {"tension limit not reached", 6, 100.0, -100.0, 100.0, 0},
        {"compression limit (negative F)", 6, -100.0, 120.0, -120.0, -3},
        {"stress limit: 60/0.5 = 120 > 100", 7, 100.0, -60.0, 60.0, -3},
        {"stress limit not reached: 40/0.5 = 80", 7, 100.0, -40.0, 40.0, 0},
    };
    for (const auto& c : cases) {
        mfract[1] = 0;
        newfra = 0;
        tfle[12] = c.N1;
        tfle[18] = c.N2;
        double row[4] = {2, static_cast<double>(c.type), c.limit};
        int e = 0;
        if (c.type == 6)
            FrCh06(row, C, e);
        else
            FrCh07(row, C, e);
        EXPECT_EQ(e, 0) << c.what;
        EXPECT_EQ(mfract[1], c.mfract) << c.what;
        EXPECT_EQ(newfra, c.mfract != 0 ? 1 : 0) << c.what;
    }
}

TEST_F(Frac, SurfaceValueTypeIsReleasedAndCounted) {
    // type 3: RELPA 11, 12, 13 plus 1; equal end values report end 1; marked minus the position
    // and counted, so that the release after the step takes its forces out
    relpa[10] = 0.5;
    relpa[11] = 0.5;
    relpa[12] = 0.2;
    double row[4] = {1, 3, 1.4};
    int e = 0;
    FRCH25(row, C, e);
    EXPECT_EQ(mfract[0], -1);
    EXPECT_EQ(newfra, 1);
    EXPECT_EQ(event(1), (std::vector<int>{11, 1, 6}));
}

TEST_F(Frac, StrainTypesFractureOrEndTheLoadEntry) {
    double v[3] = {0.01, 0.05, 0.02}; // end 1, midspan, end 2
    const StrainSource strain = [&](int, double* out) {
        std::copy(v, v + 3, out);
        return true;
    };
    int e = 0;
    double r4[4] = {1, 4, 0.04};
    FRCH26(r4, C, S, strain, e);
    EXPECT_EQ(mfract[0], -3) << "a midspan maximum carries the midspan code";
    EXPECT_EQ(event(1), (std::vector<int>{11, 3, 6}));
    // type 104: entry 2 of the load history ends at step 7; the row is switched off; nothing breaks
    S.ILOAD = 2;
    S.KSTEP = 7;
    double r104[4] = {2, 104, 0.04};
    v[2] = 0.06;
    FRCH26(r104, C, S, strain, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(mfract[1], 0);
    EXPECT_EQ(newfra, 1);
    EXPECT_EQ(mloadi[3], 7);
    EXPECT_EQ(r104[0], 0.0);
    EXPECT_EQ(event(2), (std::vector<int>{12, 2, 17}));
}

TEST_F(Frac, IllegalTypeAndElement) {
    struct Case {
        double el, type;
        const char* line;
    } cases[] = {{1, 5, "   Illegal user fract type:  "}, {0, 0, "   Illegal element number :  "}};
    for (const auto& c : cases) {
        double row[4] = {c.el, c.type};
        int e = 0;
        FRCH22(row, C, e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(lis.has("*** ERROR IN FRCH22 ***"));
        EXPECT_TRUE(lis.has(c.line)) << c.line;
    }
    double row[4] = {3, 0};
    int e = 0;
    FRCH22(row, C, e);
    EXPECT_EQ(mfract[2], -3);
}

TEST_F(Frac, AngleCriterionTakesTheFirstPositionOverItsLimit) {
    std::vector<double> upl(48, 0.0), mid(24, 0.0), ang{2.0, 2.0, 0.0, 0.0};
    upl[12 + 10] = 0.03; // element 2, end 2: 0.03 rad = 1.71888 degrees
    upl[12 + 11] = 0.02; // with 0.02: |(0.03, 0.02)| = 0.036056 rad = 2.0658 degrees
    mid[4] = 0.04;       // element 1 midspan: 2.2918 degrees
    upl[24 + 4] = 1.0;   // element 3 has no criterion (0)
    int e = 0;
    pfpfra01(ang.data(), upl.data(), mid.data(), C, e);
    EXPECT_EQ(mfract, (std::vector<std::int32_t>{-3, -2, 0, 0}));
    EXPECT_EQ(newfra, 2);
}

TEST_F(Frac, SpringOnASofteningBranchFracturesAtEnd2AndIsCounted) {
    std::vector<double> K(144, 0.0), mat(20, 0.0);
    mat[0] = 5;      // dof 1 has curve 5
    mat[10] = 1e3;   // its reference force
    K[0] = -10.0;    // softening
    tfle[36] = 20.0; // 2 % of the reference: intact
    relpa[3 * 20 + 8] = 7.0;
    int e = 0;
    SPRGAM(4, K.data(), mat.data(), C, e);
    EXPECT_EQ(mfract[3], 0);
    tfle[36] = 9.0; // 0.9 %
    SPRGAM(4, K.data(), mat.data(), C, e);
    EXPECT_EQ(mfract[3], -2);
    EXPECT_EQ(newfra, 1);
    EXPECT_EQ(event(1), (std::vector<int>{14, 2, 6}));
    EXPECT_EQ(relpa[3 * 20 + 8], 0.0);
    EXPECT_EQ(tfle[36], 9.0) << "forces are taken out by the release after the step";
    // a fracture requested by the joint interaction is carried out
    mfract[3] = 3;
    K[0] = 10.0;
    SPRGAM(4, K.data(), mat.data(), C, e);
    EXPECT_EQ(mfract[3], -2);
    EXPECT_EQ(newfra, 2);
}

} // namespace
} // namespace zerin
