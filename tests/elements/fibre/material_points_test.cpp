// Material points of the fibre beam against hand values: elastic steps, plastic returns without
// hardening, the multilinear curve with rupture, and the elastic kind.
#include "elements/fibre/material_points.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/temperature_curves.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr double kMaterialPointsE = 2.1e11, kFy = 3.55e8;

using State = std::array<double, 20>;

// Steel of model -1 without hardening unless given.
std::array<double, 14> steel(double FY = kFy) {
    return {kMaterialPointsE, 0.3, FY, 0.0, 1.2e-5, -1.0, 0, 0, 0, 0, 0, 0, 0, 0};
}

struct PointResult {
    double sig = 0, et = 0;
    int ierr = 0;
    State a{};
};

PointResult point01(const std::array<double, 14>& P, double EPS, const State& B, double T = 10.0) {
    PointResult r;
    r.a = B;
    const int matdep[4] = {0, 0, 0, 0};
    const double tmpdep[1] = {0.0};
    Mat_Point_01(r.a.data(), 20, P.data(), T, EPS, r.et, r.sig, 1, matdep, tmpdep, 1, 1, 1, B.data(),
                 testing::Listing::LPU, r.ierr);
    return r;
}

TEST(MatPoint01, ElasticStepsAndPlasticReturnsWithoutHardening) {
    State B{};
    B[15] = 1.0e8; // converged stress
    B[5] = 1.0e8 / kMaterialPointsE;
    struct Case {
        const char* what;
        double eps, sig, et;
    };
    const double ey = kFy / kMaterialPointsE;
    const Case cases[] = {
        // sigma = sigma_B + E deps inside the elastic range, tangent E.
        {"loading inside", B[5] + 1.0e-4, 1.0e8 + kMaterialPointsE * 1.0e-4, kMaterialPointsE},
        {"unloading inside", B[5] - 1.0e-4, 1.0e8 - kMaterialPointsE * 1.0e-4, kMaterialPointsE},
        // Beyond yield without hardening the stress returns to the yield stress and the tangent is 0.
        {"tension beyond yield", 3.0 * ey, kFy, 0.0},
        {"compression beyond yield", -3.0 * ey, -kFy, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PointResult r = point01(steel(), c.eps, B);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_NEAR(r.sig, c.sig, 1e-6 * kFy);
        EXPECT_NEAR(r.et, c.et, 1e-9 * kMaterialPointsE);
        EXPECT_DOUBLE_EQ(r.a[15], r.sig);                  // stress word
        EXPECT_DOUBLE_EQ(r.a[5], c.eps);                   // strain word
        EXPECT_NEAR(r.a[0], std::fabs(r.sig / kFy), 1e-9); // utilisation
    }
    // The plastic case keeps its plastic strain: eps - sigma_y/E.
    const PointResult r = point01(steel(), 3.0 * ey, B);
    EXPECT_NEAR(r.a[7], 2.0 * ey, 1e-12);
    EXPECT_NEAR(r.a[14], 2.0 * ey, 1e-12);
}

TEST(MatPoint01, AnElasticAnswerDropsThePlasticWordsOfAnEarlierIterate) {
    State B{};
    PointResult r = point01(steel(), 3.0 * kFy / kMaterialPointsE, B);
    ASSERT_GT(r.a[7], 0.0);
    // The next iterate of the same step comes back inside: nothing plastic may stay from before.
    const int matdep[4] = {};
    const double tmpdep[1] = {};
    double et = 0, sig = 0;
    int e = 0;
    Mat_Point_01(r.a.data(), 20, steel().data(), 10.0, 0.5 * kFy / kMaterialPointsE, et, sig, 1, matdep,
                 tmpdep, 1, 1, 2, B.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(sig, 0.5 * kFy, 1e-6 * kFy);
    EXPECT_EQ(r.a[7], 0.0);
    EXPECT_EQ(r.a[13], 0.0);
    EXPECT_EQ(r.a[14], 0.0);
}

TEST(MatPoint01, HeatReducesTheModulusAndThePredictorScalesTheConvergedStress) {
    // At 400 degrees with the built-in curves: E(T) = rE E. In an iteration sigma = sigma_B + E(T) deps;
    // in the predictor the converged stress of a point last at 10 degrees follows the modulus as well.
    int e = 0;
    const int matdep[4] = {};
    const double tmpdep[1] = {};
    const double rE = TMPRED_2("EMOD", 400.0, matdep, tmpdep, 1, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    ASSERT_LT(rE, 1.0);
    State B{};
    B[4] = 10.0;
    B[15] = 1.0e7;
    B[5] = 1.0e7 / kMaterialPointsE;
    const double deps = 1.0e-5;
    const PointResult r = point01(steel(), B[5] + deps, B, 400.0);
    EXPECT_NEAR(r.sig, 1.0e7 + rE * kMaterialPointsE * deps, 1e-6);
    State A = B;
    double et = 0, sig = 0;
    Mat_Point_01(A.data(), 20, steel().data(), 400.0, B[5] + deps, et, sig, 1, matdep, tmpdep, 1, 1, 0,
                 B.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(sig, rE * 1.0e7 + rE * kMaterialPointsE * deps, 1e-6);
    EXPECT_NEAR(et, rE * kMaterialPointsE, 1e-6 * kMaterialPointsE);
}

TEST(MatPoint01, AYieldStressReducedToNothingYieldsAtOnceInsteadOfNever) {
    // |sigma_y| below 0.001 is held at 0.001: the point cannot carry a stress above it.
    const PointResult r = point01(steel(1.0e-4), 1.0e-6, State{});
    EXPECT_EQ(r.ierr, 0);
    EXPECT_NEAR(r.sig, 0.001, 1e-9);
}

TEST(MatPoint01, AYieldedPointFlowsAgainstItsOverStressNotAlongTheStrainIncrement) {
    // A converged state may lie a hair outside the yield surface (rounding of the last return, a
    // modulus scaled by heat). The next predictor then finds f* > 0 with no strain increment, or with a
    // small increment of the other sense: the return must still bring the stress back onto the surface
    // from the side where it lies, and a point resting on the surface without a strain increment has
    // the plastic tangent of flow in the sense of its stress.
    // With the default hardening of a steel the back stress saturates at C1 = 0.097 fy within a
    // multiplier of about 1/gamma1 = 2E-10, and the surface then sits at alpha +- fy.
    auto hardened = steel();
    const float k[8] = {14.545f, 0.097f, 3.64e-8f, 1.15e-7f, 9.09e-8f, 5.61e-7f, 1.52e-9f, 1.52e-7f};
    for (int i = 0; i < 8; ++i) hardened[6 + i] = kFy * static_cast<double>(k[i]);
    const double C1 = hardened[7];
    struct Case {
        const char* what;
        std::array<double, 14> mat;
        double sigB, alphaB, dlamB, deps, sig;
    };
    const Case cases[] = {
        {"compression, no increment", steel(), -kFy - 1.0e5, 0.0, 1.0e-4, 0.0, -kFy},
        {"compression, small tensile increment", steel(), -kFy - 1.0e5, 0.0, 1.0e-4, 1.0e-10, -kFy},
        {"tension, small compressive increment", steel(), kFy + 1.0e5, 0.0, 1.0e-4, -1.0e-10, kFy},
        // the root point of the tip-loaded fibre cantilever at the predictor of a step near collapse
        {"saturated back stress, just outside", hardened, -kFy - C1 - 1.5, -C1, 1.929e-4, 0.0, -kFy - C1},
        {"saturated back stress, on the surface", hardened, -kFy - C1 + 1.5, -C1, 1.929e-4, 0.0,
         -kFy - C1 + 1.5},
        // a tension-only bar held at its capacity fy + C1 through a long plastic step (multiplier
        // 9.1E-3, and 0.2 beside a soft second path): the secant started from that multiplier found
        // the far root of |sigma - alpha| = fy, the stress crossed to -(fy - C1) = -0.903 fy
        {"saturated, a hair outside after a long plastic step", hardened, kFy + C1 + 1.0e-3, C1, 9.093e-3,
         0.0, kFy + C1},
        {"saturated, outside after a very long plastic step", hardened, kFy + C1 + 2.0e3, C1, 0.2, 0.0,
         kFy + C1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State B{};
        B[5] = -2.0e-3;
        B[15] = c.sigB;
        B[16] = c.alphaB;
        B[13] = c.dlamB;
        const PointResult r = point01(c.mat, B[5] + c.deps, B);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_NEAR(r.sig, c.sig, 1e-4 * kFy);
        EXPECT_NEAR(r.et, 0.0, 1e-6 * kMaterialPointsE); // flow goes on without (effective) hardening
    }
}

TEST(MatPoint01, IllegalModelAndAReturnWithoutConvergenceAreErrors) {
    testing::Listing out(testing::Listing::LPU);
    auto p = steel();
    p[5] = -2.0;
    PointResult r = point01(p, 1e-4, State{});
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN Mat_Point_01 ***",
                                                     "    Illegal Material Type :     -2"}));
    // A hardening term that is no number: the secant steps never converge, and no stress is returned
    // as if it were one.
    p = steel();
    p[6] = 1.0;
    p[7] = std::numeric_limits<double>::quiet_NaN();
    r = point01(p, 3.0 * kFy / kMaterialPointsE, State{});
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Mat_Point_01 ***"));
    EXPECT_EQ(r.a[15], 0.0); // the state keeps its words
}

// Multilinear steel with rupture: yield 355 MPa at 0.00169, 500 MPa at 0.05, 550 MPa at 0.2.
std::array<double, 14> curve() {
    return {kMaterialPointsE, 0.3, kFy, 0.0, 0.0, -3.0, 5.0e8, 0.05, 5.5e8, 0.2, 0, 0, 0, 0};
}

TEST(MatPoint03, FollowsTheCurveRupturesAtTheLastStrainAndKeepsSignsInCompression) {
    const double e1 = kFy / kMaterialPointsE, E2 = (5.0e8 - kFy) / (0.05 - e1),
                 E3 = (5.5e8 - 5.0e8) / (0.2 - 0.05);
    const float tiny = 1.0e-10f;
    struct Case {
        const char* what;
        double rupt, eps, sig, et, util, rupt_after;
    };
    const Case cases[] = {
        {"elastic", 0, 0.5 * e1, 0.5 * kFy, kMaterialPointsE, 0.5, 0},
        {"first hardening segment", 0, 0.02, kFy + (0.02 - e1) * E2, E2, 1.0, 0},
        {"second segment", 0, 0.1, 5.0e8 + 0.05 * E3, E3, 1.0, 0},
        {"at the rupture strain", 0, 0.2, tiny, tiny, 0.0, 1},
        {"ruptured, in tension", 1, 0.001, tiny, tiny, 0.0, 1},
        {"ruptured, compressed again", 1, -0.5 * e1, -0.5 * kFy, kMaterialPointsE, 0.5, 1},
        // Beyond yield in compression the stress is compressive (the sign of the strain).
        {"compression beyond yield", 0, -0.02, -(kFy + (0.02 - e1) * E2), E2, 1.0, 0},
    };
    const int matdep[4] = {};
    const double tmpdep[1] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State s{};
        s[1] = c.rupt;
        double sig = 0, et = 0;
        int e = 0;
        Mat_Point_03(s.data(), 20, curve().data(), 10.0, 1, matdep, tmpdep, c.eps, et, sig,
                     testing::Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(sig, c.sig, 1e-6 * std::fabs(c.sig) + 1e-20);
        EXPECT_NEAR(et, c.et, 1e-6 * std::fabs(c.et) + 1e-20);
        EXPECT_NEAR(s[0], c.util, 1e-9);
        EXPECT_EQ(s[1], c.rupt_after);
    }
}

TEST(MatPoint03, CornerStrainsThatDoNotIncreaseAreRefused) {
    testing::Listing out(testing::Listing::LPU);
    const int matdep[4] = {};
    const double tmpdep[1] = {};
    for (const auto& [e2, e3] : {std::pair{0.05, 0.05}, std::pair{0.001, 0.2}}) {
        auto p = curve();
        p[7] = e2;
        p[9] = e3;
        State s{};
        double sig = 0, et = 0;
        int e = 0;
        Mat_Point_03(s.data(), 20, p.data(), 10.0, 1, matdep, tmpdep, 0.01, et, sig, testing::Listing::LPU,
                     e);
        EXPECT_EQ(e, -1) << e2 << " " << e3;
        EXPECT_TRUE(std::isfinite(sig));
    }
    EXPECT_TRUE(out.has("*** ERROR IN Mat_Point_03 ***"));
    auto p = curve();
    p[5] = -1.0;
    State s{};
    double sig = 0, et = 0;
    int e = 0;
    Mat_Point_03(s.data(), 20, p.data(), 10.0, 1, matdep, tmpdep, 0.01, et, sig, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("    Illegal Material Type :     -1"));
}

TEST(Cons1d, ElasticKindAndItsErrors) {
    testing::Listing out(testing::Listing::LPU);
    const double p[3] = {kMaterialPointsE, 0.3, kFy};
    double st[2] = {}, ct = 0, sf = 0;
    int e = 0;
    CONS1D(0, testing::Listing::LPU, 1, 10, 1e-3, p, st, 2, ct, sf, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(ct, kMaterialPointsE);
    EXPECT_DOUBLE_EQ(sf, kMaterialPointsE * 1e-3);
    EXPECT_DOUBLE_EQ(st[0], 1e-3);
    EXPECT_DOUBLE_EQ(st[1], sf);
    EXPECT_TRUE(out.lines().empty()); // print level 0 writes no trace

    const double zero[3] = {0.0, 0.3, kFy};
    CONS1D(0, testing::Listing::LPU, 1, 10, 1e-3, zero, st, 2, ct, sf, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has(" *** ERROR RETURN FROM ELAS1D\n     ERROR FLAG =    -1\n"));
    EXPECT_TRUE(out.has(" *** ERROR RETURN FROM CONS1D\n     ERROR FLAG =    -1\n"));
    CONS1D(0, testing::Listing::LPU, 1, 1, 1e-3, p, st, 2, ct, sf, e);
    EXPECT_EQ(e, -2);
    EXPECT_TRUE(out.has(" *** ERROR RETURN FROM CONS1D\n     ERROR FLAG =    -2\n"));
}

} // namespace
} // namespace zerin
