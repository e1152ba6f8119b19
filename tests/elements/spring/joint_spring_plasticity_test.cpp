// The elastic-plastic law of the joint spring against closed forms: plastic curves, the interaction value
// and its gradient, the tangent (elastic, perfectly plastic, linear hardening k0 H / (k0 + H)), the force
// return with its cut-backs, and a monotonic push of a joint spring through its curve (first yield at
// the load scale, the force on the curve and never above its peak).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../../support/listing.hpp"
#include "common/lists.hpp"
#include "elements/joint/joint_spring_materials.hpp"
#include "elements/spring/joint_spring_plasticity.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using testing::Listing;
using R = std::vector<double>;

const double kApi[5] = {1.75, 0, 1, 1, 1};
const double kIso[5] = {1, 0, 2, 2, 1};
const double kAxialOnly[5] = {1, 0, 0, 0, 1}; // bending terms switched off: their ratios count as 0

// -- plastic curves --

TEST(PlasticCurve, DeformationLessTheElasticPart) {
    const double pts[6] = {0.1, 1.0, 0.3, 1.5, 0.6, 1.2}; // k0 = 100, F1 = 10: the first point at F1/k0
    double pc[6] = {};
    int e = 0;
    PLSCRV(100.0, 10.0, pts, pc, 3, 17, e);
    EXPECT_EQ(e, 0);
    const R want{0.0, 1.0, 0.15, 1.5, 0.48, 1.2};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(pc[i], want[static_cast<std::size_t>(i)]) << i;
    // no stiffness or no points: nothing written, the caller learns it
    for (const auto& c : {std::pair{0.5e-9, 3}, std::pair{100.0, 0}}) {
        double keep[6] = {7, 7, 7, 7, 7, 7};
        Listing out;
        e = 0;
        PLSCRV(c.first, 10.0, pts, keep, c.second, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(std::all_of(keep, keep + 6, [](double v) { return v == 7.0; }));
        EXPECT_EQ(out.lines().at(1), "  *** ERROR IN PLSCRV ***");
    }
}

// -- interaction value and gradient --

TEST(InteractionValue, RatiosExponentsAndGradient) {
    const double F1[3] = {10, 20, 40}, r[3] = {1, 1, 2};
    const double zero[3] = {0, 0, 0}, f[3] = {5, 6, 16}; // ratios 0.5, 0.3, 0.2
    struct Case {
        const double* e;
        const double* F;
        double phi;
    } cases[] = {{kApi, zero, -1.0},
                 {kIso, zero, -1.0},
                 {kApi, f, std::pow(0.5, 1.75) + 0.5 - 1.0},
                 {kIso, f, 0.5 + 0.09 + 0.04 - 1.0}};
    for (const Case& c : cases) {
        double phi = 9, g[3] = {9, 9, 9}, q[3] = {9, 9, 9};
        int e = 0;
        MSLSEC(0, 3, c.F, c.e, F1, r, phi, g, q, 17, e);
        EXPECT_NEAR(phi, c.phi, 1e-12);
        EXPECT_EQ(g[0], 9.0) << "mode 0 leaves the gradient";
        MSLSEC(-1, 3, c.F, c.e, F1, r, phi, g, q, 17, e);
        EXPECT_EQ(phi, 0.0);
        EXPECT_EQ(e, 0);
    }
    EXPECT_NEAR(std::pow(0.5, 1.75) + 0.5 - 1.0, -0.202698, 1e-6);
    // an axial ratio of 7 counts as 4.9 (single precision)
    const double big[3] = {70, 0, 0};
    double phi = 0, g[3], q[3];
    int e = 0;
    MSLSEC(0, 3, big, kIso, F1, r, phi, g, q, 17, e);
    EXPECT_EQ(phi, static_cast<double>(4.9f) - 1.0);
    // gradient by the forces (steps of 0.01 in the ratio each way: exact for the squares of the ISO
    // rule, d(u^2)/dF = 2u/c) and q = -g F / (r F1)
    MSLSEC(1, 3, f, kIso, F1, r, phi, g, q, 17, e);
    EXPECT_EQ(e, 0);
    const double c[3] = {10, 20, 80};
    const double want_g[3] = {1.0 / c[0], 2.0 * 0.3 / c[1], 2.0 * 0.2 / c[2]};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(g[k], want_g[k], 1e-9 * std::abs(want_g[k])) << k;
        EXPECT_DOUBLE_EQ(q[k], -g[k] * f[k] / (r[k] * F1[k])) << k;
    }
    // a joint loaded axially only flows axially only: no slope in the moments it does not carry
    // (a one-sided quotient gave them 0.01/c and the joint built moments up from nothing)
    for (const double* rule : {kIso, kApi}) {
        const double axial[3] = {f[0], 0.0, 0.0};
        MSLSEC(1, 3, axial, rule, F1, r, phi, g, q, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_GT(g[0], 0.0);
        EXPECT_EQ(g[1], 0.0);
        EXPECT_EQ(g[2], 0.0);
    }
}

// -- tangent --

// Three curve rows in work rows of 100 words: curve k has its source record at word 20 with the
// stiffness K0[k], load scale F1[k] and the points (d, q) of PTS[k].
struct WorkCurves {
    std::array<double, 3 * kJointWorkCurve> rows{};
    std::int32_t np[3] = {};
    double kd[9] = {}, f1[3] = {};
    void set(int k, double k0, double F1, const R& pts) {
        double* c = rows.data() + kJointWorkCurve * k;
        c[6] = 20;
        c[19] = k0;
        c[20] = F1;
        c[21] = static_cast<double>(pts.size() / 2);
        std::copy(pts.begin(), pts.end(), c + 22);
        np[k] = static_cast<std::int32_t>(pts.size() / 2);
        kd[4 * k] = k0;
        f1[k] = F1;
    }
};

// Axial curve k0 = 1000, F1 = 10 with the plastic curve r = 1 + 2 kappa (H = 2 F1 = 20), bending curves
// flat (perfectly plastic).
WorkCurves hardening() {
    WorkCurves w;
    w.set(0, 1000.0, 10.0, {0.01, 1.0, 1.0 + 3.0 * 0.01, 3.0});
    w.set(1, 500.0, 5.0, {0.01, 1.0, 0.5, 1.0});
    w.set(2, 500.0, 5.0, {0.01, 1.0, 0.5, 1.0});
    return w;
}

TEST(Tangent, ElasticPerfectlyPlasticAndHardening) {
    WorkCurves w = hardening();
    const double kappa[3] = {0, 0, 0};
    double kt[9];
    int e = 0;
    const double F[3] = {10, 0, 0};
    SPRINGSTF(1, 1, 3, 0, w.rows.data(), kApi, w.np, w.kd, w.f1, F, kappa, kt, 17, e);
    EXPECT_EQ(R(kt, kt + 9), R(w.kd, w.kd + 9));
    // only the axial term active: k0 H / (k0 + H) with H = 20, whatever the sign of the force
    for (double sign : {1.0, -1.0}) {
        const double Fs[3] = {10 * sign, 0, 0}, ks[3] = {0, 0, 0};
        SPRINGSTF(1, 1, 3, 1, w.rows.data(), kAxialOnly, w.np, w.kd, w.f1, Fs, ks, kt, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(kt[0], 1000.0 * 20.0 / 1020.0, 1e-6) << sign;
        EXPECT_EQ(kt[4], 500.0);
        EXPECT_EQ(kt[8], 500.0);
        EXPECT_EQ(kt[3], 0.0);
    }
    // zero hardening: the tangent of the one active component drops to zero
    w.set(0, 1000.0, 10.0, {0.01, 1.0, 1.0, 1.0});
    SPRINGSTF(1, 1, 3, 1, w.rows.data(), kAxialOnly, w.np, w.kd, w.f1, F, kappa, kt, 17, e);
    EXPECT_NEAR(kt[0], 0.0, 1e-9);
    // a state the update never writes: no tangent, an error
    std::fill(kt, kt + 9, 3.0);
    Listing out;
    SPRINGSTF(1, 1, 3, 2, w.rows.data(), kAxialOnly, w.np, w.kd, w.f1, F, kappa, kt, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(R(kt, kt + 9), R(9, 3.0));
    EXPECT_EQ(out.text(), "\n     **** ERROR IN ROUTINE - SPRINGSTF\n");
}

// -- force return --

struct Return {
    WorkCurves w;
    double dlam = 7, dp[3] = {7, 7, 7}, df[3] = {7, 7, 7}, phi = 7;
    int state = 0, ncut = 7, ierr = 0;
    std::string screen;
    void run(const R& du, const R& kappa, const R& F, const double* E = kAxialOnly) {
        ::testing::internal::CaptureStdout();
        CUTPLAN2(17,
                 {.N = 3,
                  .CURVES = w.rows.data(),
                  .LDC = kJointWorkCurve,
                  .IREC = w.np,
                  .KD = w.kd,
                  .RREC = w.f1,
                  .ALPHA = E},
                 {.DU = du.data(),
                  .P0 = kappa.data(),
                  .F0 = F.data(),
                  .ISTATE = state,
                  .DLAM = dlam,
                  .DP = dp,
                  .DF = df,
                  .PHI = phi,
                  .NCUT = ncut},
                 17, ierr);
        unit_flush(6);
        screen = ::testing::internal::GetCapturedStdout();
    }
};

// Unit curves: k0 = 1, F1 = 1, perfectly plastic, for the cut-back cases.
Return unit_curves() {
    Return r;
    for (int k = 0; k < 3; ++k) r.w.set(k, 1.0, 1.0, {1.0, 1.0, 3.0, 1.0});
    return r;
}

TEST(ForceReturn, ElasticFromElastic) {
    Return r;
    r.w = hardening();
    r.run({0.004, 0.002, -0.002}, {0, 0, 0}, {1, 0, 0}, kIso);
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.ncut, 0);
    EXPECT_EQ(R(r.df, r.df + 3), (R{4.0, 1.0, -1.0}));
    EXPECT_EQ(r.dlam, 0.0);
    EXPECT_EQ(R(r.dp, r.dp + 3), R(3, 0.0));
}

// From the plastic state a trial that reverses the axial force (10 -> -15) is elastic at the sign change
// (gamma = 0.4): it is cut into floor(1/0.4) + 1 = 3 parts, with the report of the trial increment.
TEST(ForceReturn, SignReversalOutOfThePlasticStateIsCut) {
    Return r;
    r.w = hardening();
    r.state = 1;
    r.run({-0.025, 0, 0}, {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.ncut, 3);
    EXPECT_EQ(R(r.df, r.df + 3), R(3, 7.0)) << "no force increment on a cut";
    EXPECT_EQ(r.screen, " Jnt spring cut-back iElm        17 dof 1\n"
                        "                     dof 1:-2.50E+01/( 1.00* 1.00E+01) = -2.50\n"
                        "                     dof 2: 0.00E+00/( 1.00* 5.00E+00) =  0.00\n"
                        "                     dof 3: 0.00E+00/( 1.00* 5.00E+00) =  0.00\n");
}

// The plastic predictor at the start state: axial only, perfectly plastic unit curves, the axial force
// on its capacity. An axial increment is plastic whole (no force increment); a bending increment is
// not on the surface's gradient and stays elastic whole.
TEST(ForceReturn, PlasticPredictorAtTheStartState) {
    struct Case {
        R du, dp, delta;
        double dlam_sign;
    } cases[] = {{{0.5, 0, 0}, {0.5, 0, 0}, {0, 0, 0}, 1.0}, {{0, 0.3, 0}, {0, 0, 0}, {0, 0.3, 0}, 0.0}};
    for (const Case& c : cases) {
        Return r = unit_curves();
        const R kappa{0, 0, 0}, F{1.0, 0, 0};
        double delta[3] = {7, 7, 7};
        CUTPLAN20(17, 1, c.du.data(), kappa.data(), F.data(), 3, r.w.rows.data(), kAxialOnly, r.w.np, r.w.kd,
                  r.w.f1, kJointWorkCurve, r.dlam, r.dp, delta, 17, r.ierr);
        EXPECT_EQ(r.ierr, 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r.dp[k], c.dp[static_cast<std::size_t>(k)], 1e-12) << k;
            EXPECT_NEAR(delta[k], c.delta[static_cast<std::size_t>(k)], 1e-12) << k;
        }
        if (c.dlam_sign > 0)
            EXPECT_GT(r.dlam, 0.0);
        else
            EXPECT_EQ(r.dlam, 0.0);
    }
}

// A force changing sign almost at once asks for an enormous cut: it is held at 2^30 (the caller stops
// beyond 1024 sub-increments), not wrapped around.
TEST(ForceReturn, CutCountsAreBounded) {
    Return r;
    r.w = hardening();
    r.state = 1;
    r.run({-0.025, 0, 0}, {0, 0, 0}, {1e-300, 0, 0});
    EXPECT_EQ(r.ncut, 1 << 30);
}

// A curve of one point is perfectly plastic at its load scale (a constant capacity factor), not a
// capacity of nothing.
TEST(ForceReturn, OnePointCurveIsPerfectlyPlastic) {
    Return r = unit_curves();
    r.w.set(0, 1.0, 1.0, {1.0, 1.0});
    r.run({0.5, 0, 0}, {0, 0, 0}, {0.7, 0, 0});
    ASSERT_EQ(r.ncut, 0);
    EXPECT_EQ(r.state, 1);
    EXPECT_NEAR(0.7 + r.df[0], 1.0, 1e-9);
    EXPECT_NEAR(r.dp[0], 0.2, 1e-9);
}

// The state after the trial is plastic from an interaction value of -1e-9 up: -2^-30 is plastic,
// -2^-29 elastic.
TEST(ForceReturn, PlasticFromMinusOneNanoOn) {
    for (int k : {30, 29}) {
        Return r = unit_curves();
        r.run({1.0 - std::ldexp(1.0, -k), 0, 0}, {0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(r.state, k == 30 ? 1 : 0) << k;
        EXPECT_NEAR(r.phi, -std::ldexp(1.0, -k), 1e-18);
    }
}

// A plastic pass whose working increment exceeds the current capacity, |2.4| > 1 * 1, is cut into 3.
TEST(ForceReturn, IncrementBeyondTheCapacityIsCut) {
    Return r = unit_curves();
    r.run({2.4, 0, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(r.ncut, 3);
    EXPECT_EQ(R(r.df, r.df + 3), R(3, 7.0));
    EXPECT_EQ(r.screen, " Jnt spring cut-back iElm        17 dof 1\n"
                        "                     dof 1: 2.40E+00/( 1.00* 1.00E+00) =  2.40\n"
                        "                     dof 2: 0.00E+00/( 1.00* 1.00E+00) =  0.00\n"
                        "                     dof 3: 0.00E+00/( 1.00* 1.00E+00) =  0.00\n");
}

// A return that cannot move (a plastic denominator of zero: softening of 2/3 at the force 1.5) does not
// converge in 11 passes: the sub-increment is halved, no force increment is handed back.
TEST(ForceReturn, NoConvergenceHalvesTheSubIncrement) {
    Return r = unit_curves();
    r.w.set(0, 1.0, 1.0, {1.0, 1.0, 1.25, 0.5});
    r.run({1.0, 0, 0}, {0, 0, 0}, {0.5, 0, 0});
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(r.ncut, 2);
    EXPECT_EQ(R(r.df, r.df + 3), R(3, 7.0));
    EXPECT_EQ(r.screen, "");
}

// A plastic return converges onto the hardening curve: with one active component the force follows
// the curve, F = F1 r(kappa), kappa = u - F / k0.
TEST(ForceReturn, PlasticReturnLandsOnTheCurve) {
    Return r;
    r.w = hardening();
    r.run({0.002, 0, 0}, {0, 0, 0}, {9, 0, 0});
    ASSERT_EQ(r.ncut, 0);
    EXPECT_EQ(r.state, 1);
    // from 9 (u = 0.009) to u = 0.011: F = 10 (1 + 2 kappa), kappa = 0.011 - F/1000, F = 10.22 / 1.02
    const double F = 10.22 / 1.02;
    EXPECT_NEAR(9.0 + r.df[0], F, 1e-8);
    EXPECT_NEAR(r.dp[0], 0.011 - F / 1000.0, 1e-10);
    EXPECT_GT(r.dlam, 0.0);
}

// -- the joint's events of a step without iterations --

// Shares of an axial increment with the hardening curves (k0 1000, F1 10, r = 1 + 2 kappa beyond the
// plastic curve's start): from the elastic force 4 the capacity 10 is reached at (10 - 4)/(1000 du);
// an increment that stays inside keeps the whole step; a force on the capacity already gives 0.
TEST(JointEvents, ElasticShareUpToTheFirstYield) {
    WorkCurves w = hardening();
    const struct {
        double F0, du, share;
    } cases[] = {{4.0, 0.01, 0.6}, {4.0, 0.005, 1.0}, {-4.0, -0.012, 0.5}, {10.0, 0.001, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.F0 + c.du);
        const R du{c.du, 0, 0}, kappa{0, 0, 0}, F{c.F0, 0, 0};
        int e = 0;
        const double s = joint_yield_share(du.data(), kappa.data(), F.data(), 3, w.rows.data(), kAxialOnly,
                                           w.np, w.kd, w.f1, kJointWorkCurve, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(s, c.share, 1e-8);
    }
}

// On the plastic branch the plastic deformation grows at du k0/(k0 + H), H = 2 F1 = 20: from kappa 0.5
// an increment of 1.02 moves it by 1.0, and the curve's next point, kappa 1.0 (deformation 1.03 less
// 3 F1/k0), is reached at half the increment (times 1.00001); a shorter increment reaches none. Pulled
// back from a compressive plastic deformation -0.5 the capacity falls as |kappa| falls (H = -20):
// kappa moves at du k0/(k0 - 20) = du 1000/980 and passes 0 at 0.49 of a unit increment. A step
// without iterations passes the point by a hair of plastic deformation (PASS) instead: the share of
// the move of kappa up to the point and PASS beyond it, (0.5 + PASS)/1.0 and (0.5 + PASS) 0.98. An
// increment that turns the force back inside the capacity unloads the joint: its plastic deformation
// stays, and no point is reached (taken plastically, kappa 0.5 shortened by 1.02 would have passed 0,
// kappa -0.5 shortened by 1.0 the point at |kappa| 1.0).
TEST(JointEvents, PlasticShareUpToTheNextCurvePoint) {
    WorkCurves w = hardening();
    const double pass = 1e-9;
    const struct {
        double kappa, F, du, pass, share;
    } cases[] = {{0.5, 20.0, 1.02, 0.0, 0.5 * 1.00001},        {0.5, 20.0, 0.4, 0.0, 1.0},
                 {-0.5, 20.0, 1.0, 0.0, 0.49 * 1.00001},       {-0.5, 20.0, 0.4, 0.0, 1.0},
                 {0.5, 20.0, 1.02, pass, 0.5 + pass},          {0.5, 20.0, 0.4, pass, 1.0},
                 {-0.5, 20.0, 1.0, pass, (0.5 + pass) * 0.98}, {-0.5, 20.0, 0.4, pass, 1.0},
                 {0.5, 20.0, -1.02, 0.0, 1.0},                 {-0.5, 20.0, -1.0, 0.0, 1.0},
                 {0.5, 20.0, -1.02, pass, 1.0},                {-0.5, 20.0, -1.0, pass, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kappa + c.du);
        SCOPED_TRACE(c.pass);
        const R du{c.du, 0, 0}, kappa{c.kappa, 0, 0}, F{c.F, 0, 0};
        int e = 0;
        const double s = joint_curve_share(du.data(), kappa.data(), F.data(), 3, w.rows.data(), kAxialOnly,
                                           w.np, w.kd, w.f1, kJointWorkCurve, 17, e, c.pass);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(s, c.share, c.pass > 0.0 ? 1e-14 : 1e-9);
    }
}

// A plastic joint in tension unloads under a shortening increment and not under a lengthening one; in
// compression the other way round.
TEST(JointEvents, UnloadingOfAPlasticJoint) {
    WorkCurves w = hardening();
    const R kappa{0, 0, 0};
    for (const auto& [F0, du0, unloads] :
         {std::tuple{10.0, -0.001, true}, std::tuple{10.0, 0.001, false}, std::tuple{-10.0, 0.001, true},
          std::tuple{-10.0, -0.001, false}}) {
        const R du{du0, 0, 0}, F{F0, 0, 0};
        int e = 0;
        EXPECT_EQ(joint_unloads(du.data(), kappa.data(), F.data(), 3, w.rows.data(), kAxialOnly, w.np, w.kd,
                                w.f1, kJointWorkCurve, 17, e),
                  unloads)
            << F0 << " " << du0;
        EXPECT_EQ(e, 0);
    }
}

// -- the tangent from the history: previous state, plasticity flag, rows longer than the work copy --

TEST(JointSpringTangent, FromTheHistory) {
    constexpr int kMx = 60;
    R tmapa(kMx * 6, 0.0);
    const double words[6] = {2, 5, 5, 6, 3, 4};
    std::copy(words, words + 6, tmapa.begin());
    std::copy(kAxialOnly, kAxialOnly + 5, tmapa.begin() + 40);
    auto row = [&](int m) { return tmapa.data() + kMx * (m - 1); };
    const double src[3][7] = {
        {1000, 10, 2, 0.01, 1, 1.03, 3}, {500, 5, 2, 0.01, 1, 0.5, 1}, {400, 4, 2, 0.01, 1, 0.5, 1}};
    for (int m = 2; m <= 4; ++m) {
        row(m)[6] = 20;
        std::copy(src[m - 2], src[m - 2] + 7, row(m) + 19);
    }
    JntLinMat(77.0, row(5), 1.0);
    JntLinMat(88.0, row(6), 1.0);
    std::int32_t melmat[1] = {1};
    R h(80, 0.0);
    int e = 0;
    Spring20(1, h.data(), 80, tmapa.data(), kMx, melmat, 17, e);
    ASSERT_EQ(e, 0);
    // previous state block (word 46): plastic, axial force 10 at kappa 0
    h[45 + 3] = 1;
    h[45 + 7] = 10.0;
    for (int flag : {1, 0}) {
        h[21 + 3] = flag; // the current block's yield flag
        R sk(36, 0.0);
        Spring21d(1, 1, kMx, tmapa.data(), h.data(), sk.data(), 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(sk[0], flag == 1 ? 1000.0 * 20.0 / 1020.0 : 1000.0, 1e-6) << flag;
        EXPECT_EQ(sk[4 * 6 + 4], 500.0);
        EXPECT_EQ(sk[5 * 6 + 5], 400.0);
        EXPECT_EQ(sk[1 * 6 + 1], 0.0) << "linear components are SPRLNK's";
    }
    // pulled back in tension from a compressive plastic deformation -0.5 (capacity 1 + 2|kappa| = 2,
    // force 20) the capacity falls with |kappa|: k0 H/(k0 + H) with H = -20; once the step's
    // iterations have carried kappa through 0 (current block) it rises again: H = +20
    const struct {
        double now, kt;
    } turns[] = {
        {-0.6, 1000.0 * -20.0 / 980.0}, {-0.5, 1000.0 * -20.0 / 980.0}, {0.1, 1000.0 * 20.0 / 1020.0}};
    for (const auto& t : turns) {
        h[21 + 3] = 1;
        h[45 + 6] = -0.5;
        h[45 + 7] = 20.0;
        h[21 + 6] = t.now;
        R sk(36, 0.0);
        Spring21d(1, 1, kMx, tmapa.data(), h.data(), sk.data(), 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(sk[0], t.kt, 1e-6) << t.now;
    }
    // the curve rows are copied into work rows of 100 words: longer rows are refused, SK untouched
    R big(101 * 6, 0.0), sk(36, 5.0);
    Listing out;
    Spring21d(1, 1, 101, big.data(), h.data(), sk.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(sk, R(36, 5.0));
    EXPECT_EQ(out.lines().back(), "     **** ERROR IN ROUTINE - Spring21d");
}

// -- a joint spring pushed through its axial curve by the element's own update --

// A joint spring whose axial row is the curve record AXIAL (k0, F1, n, points); bending and shear rows
// linear, interaction of the axial force alone. step(u) runs the element's stiffness, update and final
// update at the total axial deformation u and gives the axial force and the update's event.
struct PushedSpring {
    static constexpr int kMx = 83;
    R tmapa = R(kMx * 6, 0.0), h = R(80, 0.0);
    std::int32_t melmat[1] = {1}, mfract[1] = {0}, melex[1] = {-112}, mnpex[1] = {2};
    double result[20] = {};
    int e = 0;
    explicit PushedSpring(const R& AXIAL) {
        auto row = [&](int m) { return tmapa.data() + kMx * (m - 1); };
        const double words[6] = {2, 5, 5, 6, 3, 4};
        std::copy(words, words + 6, row(1));
        std::copy(kAxialOnly, kAxialOnly + 5, row(1) + 40);
        const R bend{1.0e6, 1.0e4, 2, 0.01, 1.0, 1.0, 1.0};
        JntCurvMat(AXIAL.data(), row(2), 1.0, kMx, 17, e);
        JntCurvMat(bend.data(), row(3), 1.0, kMx, 17, e);
        JntCurvMat(bend.data(), row(4), 1.0, kMx, 17, e);
        JntLinMat(1.0e6, row(5), 1.0);
        JntLinMat(1.0e6, row(6), 1.0);
        if (e == 0) Spring20(1, h.data(), 80, tmapa.data(), kMx, melmat, 17, e);
    }
    double step(double u, int& event) {
        const double def[6] = {u, 0, 0, 0, 0, 0};
        event = 0;
        R sk(36, 0.0);
        Spring21d(1, 1, kMx, tmapa.data(), h.data(), sk.data(), 17, e);
        Spring22(1, 1, 0, def, kMx, tmapa.data(), h.data(), result, melex, mnpex, nullptr, nullptr, 0, event,
                 17, e);
        int final_event = event; // the update's event, not the final update's
        if (e == 0) Spring23(1, h.data(), result, tmapa.data(), kMx, melmat, mfract, final_event, 17, e);
        return h[74];
    }
};

// Axial curve (load scale 100): (0.01, 1), (0.05, 1.5), (0.1, 5/3), (0.3, 1.3), (1.0, 1.2); the peak
// 166.67 at 0.1.
TEST(JointSpringPush, FirstYieldAtTheLoadScaleAndNeverAboveThePeak) {
    PushedSpring s({1.0e4, 100.0, 5, 0.01, 1.0, 0.05, 1.5, 0.1, 5.0 / 3.0, 0.3, 1.3, 1.0, 1.2});
    ASSERT_EQ(s.e, 0);
    const double peak = 100.0 * 5.0 / 3.0;
    int first_event = 0;
    double fmax = 0.0;
    // 0.003 a step in compression to 0.69 (below the ovalisation limit 0.9 x 1.0)
    for (int step = 1; step <= 230; ++step) {
        const double u = -0.003 * step;
        int event = 0;
        const double F = s.step(u, event);
        ASSERT_EQ(s.e, 0) << step;
        if (event == 5 && first_event == 0) first_event = step;
        fmax = std::max(fmax, -F);
        // on the curve: the force at deformation |u| by linear interpolation of (d, q F1), origin first
        const double pts[12] = {0, 0, 0.01, 100, 0.05, 150, 0.1, peak, 0.3, 130, 1.0, 120};
        EXPECT_NEAR(-F, CRVINT(-u, pts, 6), 1e-6 * peak) << "u = " << u;
    }
    // elastic to 0.01 (F = 100): step 3 (0.009) is elastic, step 4 (0.012) yields
    EXPECT_EQ(first_event, 4);
    EXPECT_LE(fmax, peak * (1.0 + 1e-12));
    EXPECT_GT(fmax, 0.99 * peak); // the steps straddle the peak at 0.099 and 0.102
}

// A spring pushed past its peak to -0.2 and pulled back to +0.2: after the reversal the tension
// capacity follows |kappa| back up to the peak, down to F1 where kappa changes sign and up again. Every
// step lies on the exact path of the one-dimensional model: F = k0 (u - kappa), |F| <= F1 r(|kappa|),
// kappa moving in the direction of F while the spring yields. The plastic modulus before the peak is
// 0.63 k0, as on the MSL axial curves.
TEST(JointSpringPush, ReversalFollowsTheCapacityBackAlongItsCurve) {
    constexpr double k0 = 1.0e4, F1 = 100.0;
    PushedSpring s({k0, F1, 5, 0.01, 1.0, 0.0263, 1.63, 0.05, 1.8, 0.3, 1.3, 1.0, 1.2});
    ASSERT_EQ(s.e, 0);
    // the plastic curve (d - q F1 / k0, q) of the axial points, the first one at the origin
    const double plastic[10] = {0.0, 1.0, 0.01, 1.63, 0.032, 1.8, 0.287, 1.3, 0.988, 1.2};
    auto capacity = [&](double kappa) { return F1 * CRVINT(std::fabs(kappa), plastic, 5); };
    // the exact state at the deformation u from (F, kappa): elastic, or kappa moved in the direction of
    // the trial force until the force meets the capacity (bisection on the first crossing)
    double F = 0.0, kappa = 0.0;
    auto advance = [&](double u) {
        const double trial = k0 * (u - kappa);
        if (std::fabs(trial) <= capacity(kappa)) return (void)(F = trial);
        const double sg = trial > 0.0 ? 1.0 : -1.0;
        auto g = [&](double k) { return sg * k0 * (u - k) - capacity(k); };
        double b = kappa;
        while (g(b + sg * 1e-4) > 0.0) b += sg * 1e-4;
        double a = b;
        b += sg * 1e-4;
        for (int i = 0; i < 100; ++i) (g(0.5 * (a + b)) > 0.0 ? a : b) = 0.5 * (a + b);
        kappa = 0.5 * (a + b);
        F = k0 * (u - kappa);
    };
    double fmax_back = 0.0;
    bool crossed = false;
    const double peak = F1 * 1.8;
    for (int step = 1; step <= 67 + 134; ++step) {
        const double u = step <= 67 ? -0.003 * step : -0.201 + 0.003 * (step - 67);
        int event = 0;
        const double force = s.step(u, event);
        ASSERT_EQ(s.e, 0) << "u = " << u;
        advance(u);
        EXPECT_NEAR(force, F, 1e-6 * peak) << "u = " << u;
        if (step > 67) {
            fmax_back = std::max(fmax_back, force);
            crossed = crossed || kappa > 0.0;
        }
    }
    // the pull passed the peak again and the plastic deformation changed sign on the way
    EXPECT_NEAR(fmax_back, peak, 0.01 * peak);
    EXPECT_TRUE(crossed);
}

// A joint spring to ground under load control without iterations, as the step loop drives it: each
// step's deformation is its load increment over the tangent of its start (formed again elastic where
// the joint unloads), cut where the joint first yields or its plastic deformation reaches a curve
// point (Spring24), and the load taken is the step's share of its increment. Axial curve (k0 1E4, load
// scale 100): (0.01, 1), (0.05, 1.5), (0.1, 5/3); plastic curve (0, 1), (0.035, 1.5), (0.08333, 5/3):
// hardening 1428.57 then 344.83, tangents k0 H/(k0 + H) = 1250 then 333.33. Steps of 30 up to 160 and
// of -40 back to 0: the step from 90 is cut at the yield at 100 (10 of its 30), the step from 130 at
// the point at 150 (20 of its 30). Without iterations nothing takes the force back onto the load: a
// step passing the point by a hair (measured on the deformation, a million times its rounding) ends
// with the force at the load level all the way (within 1E-6: the yield share's bisection to 1E-9). Cut
// a hundred-thousandth of its share past the point, as with iterations, the part past it is taken on
// the tangent before it: the force trails the load by 1E-4 (1 - 1250/1E4) + 2E-4 (1 - 333.33/1250)
// = 2.3417E-4 for the rest of the run, also back at 0.
TEST(JointSpringPush, AStepWithoutIterationsCutAtAPointKeepsTheForceAtTheLoad) {
    for (const bool hair : {true, false}) {
        SCOPED_TRACE(hair);
        PushedSpring s({1.0e4, 100.0, 3, 0.01, 1.0, 0.05, 1.5, 0.1, 5.0 / 3.0});
        ASSERT_EQ(s.e, 0);
        double L = 0.0, u = 0.0, worst = 0.0, F = 0.0;
        int cuts = 0;
        auto tangent = [&] {
            R sk(36, 0.0);
            Spring21d(1, 1, s.kMx, s.tmapa.data(), s.h.data(), sk.data(), 17, s.e);
            return sk[0];
        };
        auto go = [&](double target, double S) {
            for (int guard = 0; guard < 50 && std::fabs(target - L) > 1e-12; ++guard) {
                const double dL = S > 0.0 ? std::min(S, target - L) : std::max(S, target - L);
                // the fixture pushes: deformation and force negative
                double ddef[6] = {-dL / tangent(), 0, 0, 0, 0, 0};
                int unload = 0;
                Spring25(1, ddef, 1.0, true, s.kMx, s.tmapa.data(), s.h.data(), unload, 17, s.e);
                if (unload != 0) ddef[0] = -dL / tangent();
                double factor = 1.0;
                Spring24(1, ddef, s.kMx, s.tmapa.data(), s.h.data(), factor, 17, s.e,
                         hair ? std::max(std::fabs(u), std::fabs(ddef[0])) : 0.0);
                if (factor < 1.0) ++cuts;
                L += factor * dL;
                u += factor * ddef[0];
                int event = 0;
                F = -s.step(u, event);
                ASSERT_EQ(s.e, 0) << L;
                worst = std::max(worst, std::fabs(L - F));
            }
        };
        go(160.0, 30.0);
        go(0.0, -40.0);
        EXPECT_EQ(cuts, 2); // the yield and the point at 150
        if (hair) {
            EXPECT_LE(worst, 1e-6);
        } else {
            const double drift = 1e-4 * (1.0 - 1250.0 / 1e4) + 2e-4 * (1.0 - 1e4 / 30.0 / 1250.0);
            EXPECT_NEAR(L - F, drift, 0.01 * drift);
        }
    }
}

// The same spring pushed onto its plastic branch (force 120, kappa 0.2 / (0.5/0.035) = 0.014, at the
// deformation 0.014 + 120/1E4 = 0.026): a step with equilibrium iterations (ITERATED) whose plastic
// deformation would pass the next curve point (0.035) is cut there too, a hundred-thousandth of its share
// past it: a further push of 0.04 moves kappa by 0.04 k0/(k0 + H) = 0.04 x 1E4/11428.57 = 0.035, so
// that (0.035 - 0.014)/0.035 = 0.6 of it reaches the point (the iterations' tangent is formed at the
// step's start, on the first segment). A step that pulls back unloads the joint and is not cut; a step
// that stays on the segment is not cut either. Without iterations alike, the point passed by a hair.
TEST(JointSpringPush, AStepWithIterationsIsCutAtACurvePointToo) {
    const struct {
        double du;
        bool cut;
    } cases[] = {{-0.04, true}, {0.04, false}, {-0.01, false}};
    for (const bool iterated : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(iterated);
            SCOPED_TRACE(c.du);
            PushedSpring s({1.0e4, 100.0, 3, 0.01, 1.0, 0.05, 1.5, 0.1, 5.0 / 3.0});
            ASSERT_EQ(s.e, 0);
            int event = 0;
            s.step(-0.01, event); // elastic to 100, the first yield
            const double F = -s.step(-0.026, event);
            ASSERT_EQ(s.e, 0);
            ASSERT_NEAR(F, 120.0, 1e-6);
            double ddef[6] = {c.du, 0, 0, 0, 0, 0};
            double factor = 1.0;
            Spring24(1, ddef, s.kMx, s.tmapa.data(), s.h.data(), factor, 17, s.e, iterated ? 0.0 : 1e-12);
            EXPECT_EQ(s.e, 0);
            // without iterations the point is passed by a hair of the deformation's rounding instead
            EXPECT_NEAR(factor, !c.cut ? 1.0 : iterated ? 0.6 * 1.00001 : 0.6, 1e-9);
        }
    }
}

} // namespace
} // namespace zerin
