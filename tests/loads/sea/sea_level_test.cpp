// Sea-surface elevation, the ramp, and the linear dispersion root against closed-form linear wave
// theory.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;

constexpr double kGravity = 9.81;

// Residual of the dispersion relation, relative to w^2.
double dispersion_residual(double w, double d, double k) {
    return std::fabs(kGravity * k * std::tanh(k * d) - w * w) / (w * w);
}

TEST(Dispersion, ConvergedWaveLengths) {
    // wave lengths L = 2 pi / k solving w^2 = g k tanh(k d) (by bisection to 1e-15 outside the program);
    // the fixed-point steps of the old routine gave 98.97 m instead of 109.05 m for T 10 s in 15 m
    struct Case {
        double period, depth, length;
    } const cases[] = {{10.0, 15.0, 109.04954}, {14.0, 30.0, 215.41330}, {8.0, 100.0, 99.923146}};
    for (const Case& c : cases) {
        const double w = kTwoPi / c.period, k = linear_wave_number(w, c.depth, kGravity);
        EXPECT_NEAR(kTwoPi / k, c.length, 1e-5 * c.length) << c.period << " s in " << c.depth << " m";
    }
    EXPECT_NEAR(linear_wave_number(kTwoPi / 10.0, 15.0, kGravity), 0.057618, 5e-7);
}

TEST(Dispersion, RootAtEveryDepthWithoutJumps) {
    // d / L0 from 1e-4 (very shallow) to 20 (deep): the root satisfies the relation to round-off and
    // changes smoothly where the old routine switched branches (0.05, 0.5)
    const double w = kTwoPi / 9.0, l0 = kGravity * 81.0 / kTwoPi;
    double last = 0.0;
    for (double r = 1e-4; r <= 20.0; r *= 1.01) {
        const double k = linear_wave_number(w, r * l0, kGravity);
        EXPECT_LT(dispersion_residual(w, r * l0, k), 1e-13) << r;
        if (last > 0.0) {
            EXPECT_LE(k, last * (1 + 1e-14)) << r; // deeper water, longer wave (to round-off)
        }
        last = k;
    }
    for (const double r : {0.05, 0.5}) {
        const double below = linear_wave_number(w, r * (1 - 1e-9) * l0, kGravity);
        const double above = linear_wave_number(w, r * (1 + 1e-9) * l0, kGravity);
        EXPECT_NEAR(below / above, 1.0, 1e-8) << r;
    }
    // limits: shallow k = w / sqrt(g d), deep k = w^2 / g
    EXPECT_NEAR(linear_wave_number(w, 1e-4 * l0, kGravity) * std::sqrt(kGravity * 1e-4 * l0) / w, 1.0, 1e-3);
    EXPECT_NEAR(linear_wave_number(w, 20.0 * l0, kGravity) * kGravity / (w * w), 1.0, 1e-15);
}

TEST(Dispersion, WaveNumberIsTheSameRoot) {
    // at wc = 5.551 / sqrt(h) the water is half a deep-water wave length deep: the old first branch gave
    // the deep-water value 5.551^2 / (9.81 h); the root lies tanh(pi) = 0.9963 below it in k tanh(kh)
    for (const double h : {5.0, 20.0, 200.0}) {
        const double wc = 5.551 / std::sqrt(h), deep = 5.551 * 5.551 / (9.81 * h);
        const double k = WaveNumber(wc, h);
        EXPECT_LT(dispersion_residual(wc, h, k), 1e-13) << h;
        EXPECT_GT(k, deep) << h;
        EXPECT_LT(k / deep - 1.0, 0.004) << h;
        EXPECT_EQ(k, linear_wave_number(wc, h, 9.81)) << h;
        // just below wc the old second branch jumped to 3.1416 / h; the root is continuous
        EXPECT_NEAR(WaveNumber(wc * (1 - 1e-9), h) / k, 1.0, 1e-8) << h;
    }
}

TEST(Dispersion, DepthProfilesOfLinearTheory) {
    // cosh and sinh form up to kd = 20, the exponential form beyond: both agree with the closed form,
    // and the deep form does not overflow at kd = 800
    struct Case {
        double k, d, zeta;
    } const cases[] = {{0.05, 15, 0},     {0.05, 15, -7.5}, {0.05, 15, -15}, {0.0629, 100, -10},
                       {0.2, 100.5, -50}, {0.25, 80, -80},  {0.25, 80, -1}};
    for (const Case& c : cases) {
        double fh = 0, fv = 0;
        linear_wave_profile(c.k, c.d, c.zeta, fh, fv);
        const long double sh = std::sinh(static_cast<long double>(c.k) * c.d);
        const long double arg = static_cast<long double>(c.k) * (c.zeta + c.d);
        EXPECT_NEAR(fh, static_cast<double>(std::cosh(arg) / sh), 1e-14) << c.k * c.d;
        EXPECT_NEAR(fv, static_cast<double>(std::sinh(arg) / sh), 1e-14) << c.k * c.d;
    }
    double fh = 0, fv = 0;
    linear_wave_profile(1.0, 800.0, -3.0, fh, fv);
    EXPECT_NEAR(fh, std::exp(-3.0), 1e-15);
    EXPECT_NEAR(fv, std::exp(-3.0), 1e-15);
    // across kd = 20 the two forms meet
    double fh1 = 0, fv1 = 0, fh2 = 0, fv2 = 0;
    linear_wave_profile(0.2, 100.0, -99.0, fh1, fv1);
    linear_wave_profile(0.2, 100.0 * (1 + 1e-12), -99.0, fh2, fv2);
    EXPECT_NEAR(fh1 / fh2, 1.0, 1e-10);
    EXPECT_NEAR(fv1 / fv2, 1.0, 1e-10);
}

// Case A: height 2, period 8, depth 100, phase 0, direction DIR, still water 0, after INIT.
R case_a(double dir = 0.0) {
    R r{1, 1, 8, dir, 0, 0, 100, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return r;
}

TEST(SeaLevel, AiryElevationOfLinearTheory) {
    // eta = cos(w t - k x'): L = 99.923 m; the phase turn 1.570796 is pi/2 within 3.3e-7
    const double L = 99.923146;
    struct Case {
        double dir, t, x, y, eta;
    } const cases[] = {
        {0, 0, 0, 0, 1.0},
        {0, 2, 0, 0, 0.0},
        {0, 0, L / 4, 0, 0.0},
        {0, 0, L / 2, 0, -1.0},
        {0, 4, 0, 0, -1.0},
        {0, 1, L / 8, 0, 1.0},
        {90, 0, L / 4, 0, 1.0},
        {90, 0, 0, L / 4, 0.0},
        {180, 0, -L / 4, 0, 0.0},
        {60, 0, L / 2, 0, 0.0},
        {45, 0, L / std::sqrt(2.0) / 2, L / std::sqrt(2.0) / 2, -1.0},
    };
    for (const Case& c : cases) {
        const R r = case_a(c.dir);
        const double p[4] = {c.x, c.y, -5.0, kGravity};
        int ierr = 0;
        EXPECT_NEAR(SEALEV(c.t, r.data(), p, Listing::LPU, ierr), c.eta, 1e-6)
            << c.dir << " deg, t " << c.t << ", (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(ierr, 0);
    }
    // the Qirel record has the same surface
    R q = case_a(30.0);
    const double p[4] = {12.0, -7.0, 0.0, kGravity};
    int ierr = 0;
    const double eta1 = SEAL01(3.3, q.data(), p, Listing::LPU, ierr);
    q[0] = 5;
    EXPECT_EQ(SEALEV(3.3, q.data(), p, Listing::LPU, ierr), eta1);
    EXPECT_EQ(ierr, 0);
}

TEST(SeaLevel, RampAlongAMovingFront) {
    // curve (-100, 1), (0, 0): at t = 0 x' = -50 gives 0.5; outside the curve the factor keeps the
    // nearer end's value: 0 ahead of the front (x' = 10, and 500 m ahead, where a straight line
    // would give -5, a reversed wave), 1 behind its first point
    const R c{2, -100, 1, 0, 0};
    struct Case {
        double t, period, x, factor;
    } const cases[] = {
        {0, 10, -50, 0.5},
        {0, 10, 10, 0.0},
        {0, 10, 500, 0.0},
        {0, 10, -100, 1.0},
        {0, 10, -150, 1.0},
        // at t = 10 s with T = 10 s the front stands at x' = 156
        {10, 10, 156, 0.0},
        {10, 10, 106, 0.5},
    };
    for (const Case& k : cases) EXPECT_NEAR(WavRampFac(k.t, k.period, k.x, c.data()), k.factor, 1e-12) << k.x;
    const R none{0}, one{1, -100, 0.3};
    EXPECT_EQ(WavRampFac(0, 10, 5, none.data()), 1.0);
    EXPECT_EQ(WavRampFac(0, 10, 5, one.data()), 1.0);
    // the elevation is scaled by it: half a wave length behind the front, in a trough, the factor is
    // (L / 2) / 100
    R r{1, 1, 8, 0, 0, 0, 100, 2, -100, 1, 0, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    const double L = 99.923146, p[4] = {-L / 2, 0, 0, kGravity};
    EXPECT_NEAR(SEALEV(0, r.data(), p, Listing::LPU, ierr), -(L / 2) / 100, 1e-6);
    EXPECT_EQ(ierr, 0);
}

TEST(SeaLevel, TypesWithoutASurfaceAndTypesNotYetBuilt) {
    const double p[4] = {0, 0, 0, kGravity};
    for (const double type : {3.0, 10.0, 20.0, 21.0, 1001.0}) {
        Listing out;
        R r = case_a();
        r[0] = type;
        int ierr = 0;
        EXPECT_EQ(SEALEV(0.0, r.data(), p, Listing::LPU, ierr), 0.0) << type;
        EXPECT_EQ(ierr, 0) << type;
        EXPECT_EQ(out.text(), "") << type;
    }
    {
        // a pressure-field record whose special data were never built
        Listing out;
        R r = case_a();
        r[0] = 6;
        int ierr = 0;
        EXPECT_EQ(SEALEV(0.0, r.data(), p, Listing::LPU, ierr), 0.0);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(out.text(),
                  "\n  *** ERROR IN Load06c ***\n\n  *** ERROR IN SEAL06 ***\n\n  *** ERROR IN SEALEV ***\n");
    }
}

TEST(SeaLevel, ARoutineHandedAnotherTypeKeepsItsLastResult) {
    const R a = case_a();
    const double p[4] = {0, 0, 0, kGravity};
    int ierr = 0;
    const double crest = SEAL01(0.0, a.data(), p, Listing::LPU, ierr);
    EXPECT_NEAR(crest, 1.0, 1e-6);
    R q = a;
    q[0] = 5;
    Listing out;
    EXPECT_EQ(SEAL01(2.0, q.data(), p, Listing::LPU, ierr), crest);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN SEAL01 ***\n\n  Illegal Load Type      :          5\n");
}

TEST(SeaLevel, OneRegularComponent) {
    // a component of amplitude 1, w = 2 pi / 8 in 100 m along 0 degrees, phase -pi/2: cos(w t - k x),
    // k the same root as the Airy record's
    const double w = 2 * std::numbers::pi / 8, L = 99.923146;
    struct Case {
        double t, x, y, theta, eta;
    } const cases[] = {{0, 0, 0, 0, 1.0},
                       {0, L / 4, 0, 0, 0.0},
                       {2, 0, 0, 0, 0.0},
                       {0, 0, L / 2, std::numbers::pi / 2, -1.0}};
    for (const Case& c : cases) {
        const double p[4] = {c.x, c.y, 0, kGravity};
        EXPECT_NEAR(SeaL08a(c.t, p, 1.0, w, c.theta, -std::numbers::pi / 2, 100.0), c.eta, 1e-6)
            << c.x << " " << c.t;
    }
}

} // namespace
} // namespace zerin::test
