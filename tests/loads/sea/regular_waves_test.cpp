// Stokes fifth-order and stream-function waves against an independent Fourier solution of the full
// steady-wave problem (Rienecker-Fenton, 32 terms, g 9.81, no mean current), against linear theory at
// small steepness, and at their edges: breaking, deep water, non-convergence and the phase tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/stream_function.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;

constexpr double kFoot = 0.3048;
constexpr int kRegularWavesScreen = 18;
constexpr std::int32_t kRegularWavesLoaunt[8] = {5, kRegularWavesScreen, 66, 67, 68, 1, 1, 0};

// A record of TYPE for height H, period T, depth D and phase PHI (rad), with room for its special data;
// INIT sent. IERR the INIT's error counter.
R wave(int type, double h, double t, double d, int& ierr, double phi = 0.0) {
    R r{double(type), h / 2, t, 0, phi, 0, d, 0};
    r.resize(9 + 1700, 0.0);
    int size = 0;
    ierr = 0;
    if (type == 2) LOAI02(r.data(), "INIT", size, kRegularWavesLoaunt, Listing::LPU, ierr);
    if (type == 4) LOAI04(r.data(), "INIT", size, kRegularWavesLoaunt, Listing::LPU, ierr);
    return r;
}

// Elevation, horizontal velocity at height Z above the bed, at x, t of a Stokes record.
struct StokesPoint {
    float u, w, ut, wt, s, eta, wet;
};
StokesPoint stokes(const R& r, double x, double z, double t, int mode = 5) {
    StokesPoint p{};
    Stoke5Kin(float(x), float(z), float(t), p.u, p.w, p.ut, p.wt, p.s, p.eta, p.wet, int(r[9]), r.data() + 10,
              mode);
    return p;
}
float stokes_constant(const R& r, int k) {
    float v[kStokesConstants];
    std::memcpy(v, r.data() + 10, sizeof v);
    return v[k - 1];
}

// Special data word Q(i) of a stream-function record.
double q(const R& r, int i) {
    return r[9 + i - 1];
}
// Horizontal velocity (m/s) of a stream-function record at table point J and height Z (m) above the bed.
double stream_u(const R& r, int j, double z, double* a = nullptr) {
    double V[2], A[2];
    StrmKin(r.data() + 9 + 20, r.data() + 9 + 33, r.data() + 9 + 826, 11, j, r[2], 0.0, 0.0, z / kFoot, V, A);
    if (a) a[0] = A[0] * kFoot, a[1] = A[1] * kFoot;
    return V[0] * kFoot;
}

TEST(SteadyWaves, AgainstTheFourierSolutionOfTheFullProblem) {
    // reference (Fourier, 32 terms): L, crest, trough, u at the crest surface, u at the bed below it
    struct Case {
        int type;
        double d, t, h;
        double L, crest, trough, ucrest, ubed;
        double tolL, tol; // relative
    } const cases[] = {
        {2, 100, 12, 15, 232.36, 8.335, -6.665, 4.819, 0.505, 3e-3, 1.2e-2},
        {2, 50, 12, 12, 211.43, 6.827, -5.173, 4.297, 1.440, 3e-3, 1.2e-2},
        {2, 30, 10, 6, 139.93, 3.346, -2.654, 2.562, 1.032, 3e-3, 1.2e-2},
        {4, 30, 10, 10, 144.49, 6.006, -3.994, 4.842, 1.712, 2e-3, 5e-3},
        {4, 15, 12, 8, 149.24, 5.927, -2.073, 6.055, 2.835, 2e-3, 5e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ": d " + std::to_string(c.d) + ", H " + std::to_string(c.h));
        Listing out;
        int ierr = 0;
        const R r = wave(c.type, c.h, c.t, c.d, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
        double L, crest, trough, ucrest, ubed;
        if (c.type == 2) {
            L = stokes_constant(r, 24);
            crest = stokes(r, 0, c.d, 0, 1).eta;
            trough = stokes(r, L / 2, c.d, 0, 1).eta;
            ucrest = stokes(r, 0, c.d + crest, 0).u;
            ubed = stokes(r, 0, 0, 0).u;
        } else {
            L = q(r, 17);
            crest = q(r, 1620) * kFoot;
            trough = q(r, 1680) * kFoot;
            ucrest = stream_u(r, 1, c.d + crest);
            ubed = stream_u(r, 1, 0.0);
        }
        EXPECT_NEAR(L, c.L, c.tolL * c.L);
        EXPECT_NEAR(crest, c.crest, c.tol * c.crest);
        EXPECT_NEAR(trough, c.trough, -c.tol * c.trough);
        EXPECT_NEAR(ucrest, c.ucrest, c.tol * c.ucrest);
        EXPECT_NEAR(ubed, c.ubed, c.tol * c.ubed);
        EXPECT_GT(crest, -trough) << "a steep wave has its crest higher than its trough is deep";
    }
}

TEST(SteadyWaves, SmallSteepnessIsTheAiryWave) {
    // H 0.1 in 30 m, T 8: L from w^2 = g k tanh(k d) (76.29 m by bisection with g 9.81: both theories use
    // their own g within 0.05 %), crest a, u = a w coth(k d) at the surface and a w / sinh(k d) at the bed
    const double d = 30, t = 8, h = 0.1, a = h / 2, w = 2 * std::numbers::pi / t;
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (9.81 * mid * std::tanh(mid * d) < w * w ? lo : hi) = mid;
    }
    const double k = lo, L = 2 * std::numbers::pi / k;
    for (const int type : {2, 4}) {
        SCOPED_TRACE(type);
        Listing out;
        int ierr = 0;
        const R r = wave(type, h, t, d, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
        const double len = type == 2 ? stokes_constant(r, 24) : q(r, 17);
        EXPECT_NEAR(len, L, 1e-3 * L);
        if (type == 2) {
            EXPECT_NEAR(stokes(r, 0, d, 0, 1).eta, a, 2e-3 * a);
            EXPECT_NEAR(stokes(r, 0, d, 0).u, a * w / std::tanh(k * d), 5e-3 * a * w);
            EXPECT_NEAR(stokes(r, 0, 0, 0).u, a * w / std::sinh(k * d), 5e-3 * a * w);
            // a quarter period on: the surface at still water falling, the acceleration a w^2 sin(k x - w t)
            // coth(k d) = -a w^2 coth(k d) (taken a millimetre below, the surface being within round-off
            // of still water)
            EXPECT_NEAR(stokes(r, 0, d, t / 4).eta, 0.0, 2e-3 * a);
            EXPECT_NEAR(stokes(r, 0, d - 1e-3, t / 4).ut, -a * w * w / std::tanh(k * d), 5e-3 * a * w * w);
        } else {
            EXPECT_NEAR(q(r, 1620) * kFoot, a, 5e-3 * a);
            EXPECT_NEAR(q(r, 1680) * kFoot, -a, 5e-3 * a);
            EXPECT_NEAR(stream_u(r, 1, d), a * w / std::tanh(k * d), 5e-3 * a * w);
            EXPECT_NEAR(stream_u(r, 1, 0), a * w / std::sinh(k * d), 5e-3 * a * w);
            // point 31 (theta = pi/2): the surface at still water, the horizontal acceleration
            // -a w^2 coth(k d) on the half wave the table holds (theta = w t - k x)
            double acc[2];
            stream_u(r, 31, d, acc);
            EXPECT_NEAR(acc[0], -a * w * w / std::tanh(k * d), 1e-2 * a * w * w);
        }
    }
}

TEST(SteadyWaves, StreamFunctionMassAndMeanLevel) {
    // the surface over the half wave averages to the still-water level (Simpson's rule on the table),
    // the flux under the crest and the trough in the frame of the wave is the same (the surface is a
    // streamline), and the height is the one asked for; a converged run makes exactly 21 passes
    Listing out, screen(kRegularWavesScreen, "screen");
    const double H = 10 / kFoot, T = 10, D = 30 / kFoot;
    std::vector<double> X(12), COS(61 * 11), SIN(61 * 11), ETA(61);
    const double w = kTwoPi / T, k0 = w * w / 32.17, L = kTwoPi * std::sqrt(std::tanh(k0 * D)) / k0;
    const double r = (H / (T * T)) / (0.873 * std::tanh(0.8935 * D / (T * T)));
    X[0] = L * (1 + 0.2 * r * r);
    X[1] = -X[0] * H / (2 * T * std::sinh(kTwoPi * (H / 2 + D) / X[0]));
    double damp = 0.3;
    int passes = 0;
    ASSERT_EQ(StrmIter(H, T, D, 10, 0.0, 0.0, 20, damp, X.data(), COS.data(), SIN.data(), ETA.data(),
                       kRegularWavesScreen, passes),
              kStrmSolved);
    EXPECT_EQ(passes, 21);
    double mean = 0;
    for (int j = 1; j <= 61; ++j) mean += (j == 1 || j == 61 ? 1 : j % 2 == 0 ? 4 : 2) * ETA[j - 1];
    EXPECT_NEAR(mean * 0.05235988 / 3 / std::numbers::pi, 0.0, 1e-3 * H);
    EXPECT_NEAR(ETA[0] - ETA[60], H, 1e-3 * H);
    // flux under the surface relative to the wave: integral of (u - c) dz from the bed to eta
    const double c = X[0] / T;
    auto flux = [&](int j) {
        const int n = 2000;
        const double top = D + ETA[j - 1];
        double f = 0;
        for (int i = 0; i <= n; ++i) {
            double V[2], A[2];
            StrmKin(X.data(), COS.data(), SIN.data(), 11, j, T, 0.0, 0.0, top * i / n, V, A);
            f += (i == 0 || i == n ? 0.5 : 1.0) * (V[0] - c) * top / n;
        }
        return f;
    };
    EXPECT_NEAR(flux(1), flux(61), 1e-3 * std::fabs(flux(61)));
    // Bernoulli along the surface: (u - c)^2 + w^2 over 2 g plus eta is the same at crest and trough
    auto bernoulli = [&](int j) {
        double V[2], A[2];
        StrmKin(X.data(), COS.data(), SIN.data(), 11, j, T, 0.0, 0.0, D + ETA[j - 1], V, A);
        return ((V[0] - c) * (V[0] - c) + V[1] * V[1]) / (2 * 32.17) + ETA[j - 1];
    };
    EXPECT_NEAR(bernoulli(1), bernoulli(61), 2e-3 * H);
    EXPECT_NEAR(bernoulli(1), bernoulli(31), 2e-3 * H);
}

TEST(StokesWave, BreakingLimitAndFailures) {
    // H/L0 = 0.142 with L0 = g T^2/2 pi (32.185 ft/s^2): 22.17 m at T 10; the steepness equation of a
    // shallow steep wave runs away (lambda to 1e28 in the old code, which went on as if solved)
    struct Case {
        double h, t, d;
        int ierr;
        const char* reason;
    } const cases[] = {
        {22.16, 10, 100, 0, ""},
        {22.18, 10, 100, -1, "exceeds 0.142 (breaking wave)"},
        {4, 14, 8, -1, "H ="},
        {2, 10, 0, -1, "Illegal Depth or Period"},
        {2, 0, 30, -1, "Illegal Depth or Period"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " m, " + std::to_string(c.t) + " s, depth " + std::to_string(c.d));
        Listing out;
        int ierr = 0;
        const R r = wave(2, c.h, c.t, c.d, ierr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr == 0) {
            EXPECT_EQ(out.text(), "");
            continue;
        }
        EXPECT_TRUE(out.has("\n  *** ERROR IN LOAI02 ***\n\n  ")) << out.text();
        EXPECT_TRUE(out.has(c.reason)) << out.text();
        EXPECT_EQ(r[9], 0.0) << "the flag is not written";
    }
    int flag = 0, e = 0;
    float C[kStokesConstants];
    Stoke5Set(8, 14, 2, 0, flag, C, e);
    EXPECT_TRUE(e == -2 || e == -4) << e; // the steepness run away: not found or not finite
}

TEST(StokesWave, DeepWaterModesAndPhase) {
    Listing out;
    int ierr = 0;
    // depth 200, T 10, H 2: d/L > 1.18 (L 156 m), flag 1; no motion below d - 1.18 L
    const R r = wave(2, 2, 10, 200, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(r[9], 1.0);
    const double L = stokes_constant(r, 24), bottom = 200 - 1.18 * L;
    const StokesPoint below = stokes(r, 0, bottom - 1, 0);
    EXPECT_EQ(below.u, 0.0f);
    EXPECT_EQ(below.eta, 0.0f);
    EXPECT_EQ(below.wet, 1.0f);
    EXPECT_GT(stokes(r, 0, bottom + 10, 0).u, 0.0f);
    // mode 1: elevation only
    const StokesPoint m1 = stokes(r, 0, 150, 0, 1);
    EXPECT_EQ(m1.u, 0.0f);
    EXPECT_EQ(m1.w, 0.0f);
    EXPECT_NEAR(m1.eta, 1.0 + std::numbers::pi / L, 2e-3); // a (1 + k a / 2) to second order
    // above the crest: dry, no motion, a negative depth below the surface
    const StokesPoint dry = stokes(r, 0, 205, 0);
    EXPECT_EQ(dry.wet, -1.0f);
    EXPECT_EQ(dry.u, 0.0f);
    EXPECT_LT(dry.s, 0.0f);
    EXPECT_NEAR(dry.s, 200 + dry.eta - 205, 1e-4);
    // the phase is a time shift phi T / 2 pi
    const R shifted = wave(2, 2, 10, 200, ierr, 1.0);
    for (const double t : {0.0, 1.3, 4.0})
        EXPECT_NEAR(stokes(shifted, 7, 150, t + 10 / (2 * std::numbers::pi), 1).eta,
                    stokes(r, 7, 150, t, 1).eta, 1e-5);
    // the elevation of the record: SEALEV in the record's direction
    const double p[4] = {0, 0, 0, 9.81};
    int e = 0;
    EXPECT_NEAR(SEALEV(0.0, r.data(), p, Listing::LPU, e), m1.eta, 1e-6);
    EXPECT_EQ(e, 0);
}

TEST(RegularWaves, ANegativeHeightIsRefusedAtSetUp) {
    // a height below 0 would turn the wave upside down: Airy, Stokes and the stream function refuse it
    // naming the value; a height of 0 (a current alone) is allowed
    for (const int type : {1, 2, 4}) {
        for (const double h : {-2.0, -5.0, 0.0}) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(h));
            Listing out, screen(kRegularWavesScreen, "screen");
            R r{double(type), h / 2, 8.0, 0, 0, 0, 100.0, 0};
            r.resize(9 + 1700, 0.0);
            int size = 0, ierr = 0;
            if (type == 1) LOAI01(r.data(), "INIT", size, kRegularWavesLoaunt, Listing::LPU, ierr);
            if (type == 2) LOAI02(r.data(), "INIT", size, kRegularWavesLoaunt, Listing::LPU, ierr);
            if (type == 4) LOAI04(r.data(), "INIT", size, kRegularWavesLoaunt, Listing::LPU, ierr);
            const std::string name = "LOAI0" + std::to_string(type);
            const std::string refusal =
                "\n  *** ERROR IN " + name + " ***\n\n  Illegal Wave Height    : " + ed::ES(h, 14, 6) + "\n";
            if (h < 0.0) {
                EXPECT_EQ(ierr, -1);
                EXPECT_TRUE(out.has(refusal)) << out.text();
            } else {
                EXPECT_FALSE(out.has("Illegal Wave Height")) << out.text();
            }
        }
    }
}

TEST(StreamFunction, BreakingWarningAndNonConvergenceEndTheSetUp) {
    // depth 30, T 10: H 21 diverges to NaN (reported as solved before), H 19.5 is beyond the breaking
    // indicator: a warning, then a finite solution or the error, never a hang
    for (const double h : {19.5, 21.0}) {
        SCOPED_TRACE(h);
        Listing out, screen(kRegularWavesScreen, "screen");
        int ierr = 0;
        const R r = wave(4, h, 10, 30, ierr);
        EXPECT_TRUE(screen.has(" **** WAVE HEIGHT EXCEEDS BREAKING WAVE HEIGHT OF APPROXIMATELY"))
            << screen.text();
        if (ierr == 0) {
            for (int i = 1; i <= 1680; ++i) ASSERT_TRUE(std::isfinite(q(r, i))) << i;
        } else {
            EXPECT_EQ(ierr, -1);
            EXPECT_TRUE(out.has("  *** ERROR IN LOAI04 ***")) << out.text();
        }
        if (h == 21.0) {
            EXPECT_EQ(ierr, -1);
            EXPECT_TRUE(out.has("Stream-function solution")) << out.text();
        }
        if (h == 19.5 && ierr == 0) {
            // the solution falls short of the height asked for: the height of its surface table
            // (crest less trough) is told on the listing and the screen
            const double reached = (q(r, 1620) - q(r, 1680)) * kFoot;
            EXPECT_LT(reached, 0.999 * h);
            const std::string line =
                "  *** WARNING: Stream Function Wave height reached :" + ed::F(reached, 10, 3) +
                "\n      Wave height asked for                       :    19.500\n";
            EXPECT_TRUE(out.has(line)) << out.text();
            EXPECT_TRUE(screen.has(line)) << screen.text();
        }
    }
    {
        // a wave that reaches its height says nothing
        Listing out, screen(kRegularWavesScreen, "screen");
        int ierr = 0;
        wave(4, 10, 10, 30, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_FALSE(out.has("WARNING")) << out.text();
    }
    // order above 50: the message and an error; a singular system is reported
    Listing out, screen(kRegularWavesScreen, "screen");
    std::vector<double> X(60), T(61 * 60), E(61);
    double S = 0, V[2], A[2];
    int status = 0;
    StrmSolve(10, 10, 100, 51, 0, 0, 0, 0, X.data(), T.data(), T.data(), E.data(), S, V, A,
              kRegularWavesScreen, status);
    EXPECT_EQ(status, kStrmOrder50);
    EXPECT_TRUE(screen.has(" THE THEORY ORDER CAN NOT EXCEED 50\n"));
    double M[4] = {1, 2, 2, 4}, B[2] = {1, 1};
    int ks = 0;
    StrmGauss(M, B, 2, ks);
    EXPECT_EQ(ks, 1);
    double M2[4] = {0, 1, 2, 0}, B2[2] = {4, 3}; // by columns: [0 2; 1 0] x = (4, 3): x = (3, 2)
    StrmGauss(M2, B2, 2, ks);
    EXPECT_EQ(ks, 0);
    EXPECT_DOUBLE_EQ(B2[0], 3.0);
    EXPECT_DOUBLE_EQ(B2[1], 2.0);
}

TEST(StreamFunction, PhaseTableAndElevation) {
    // theta = -0.1 and 0.1 give the same table point, the sign of the sine
    const double T = 10, k = 0.05;
    int j1 = 0, j2 = 0;
    double s1 = 0, s2 = 0;
    LOA04C(0.0, T, 0.1, k, 0.0, 61, j1, s1);  // theta = -0.1
    LOA04C(0.0, T, -0.1, k, 0.0, 61, j2, s2); // theta = 0.1
    EXPECT_EQ(j1, j2);
    EXPECT_EQ(j1, 3); // 0.1 / (pi/60) = 1.9: point 3
    EXPECT_EQ(s1, -1.0);
    EXPECT_EQ(s2, 1.0);
    int j = 0;
    double sg = 0;
    LOA04C(T / 2, T, 0.0, k, 0.0, 61, j, sg); // theta = pi: the trough
    EXPECT_EQ(j, 61);
    Listing out, screen(kRegularWavesScreen, "screen");
    int ierr = 0;
    const R r = wave(4, 10, 10, 30, ierr);
    ASSERT_EQ(ierr, 0);
    const double crest = q(r, 1620) * kFoot, trough = q(r, 1680) * kFoot;
    const double p[4] = {0, 0, 0, 9.81};
    int e = 0;
    EXPECT_DOUBLE_EQ(SEALEV(T, r.data(), p, Listing::LPU, e), crest); // theta = 2 pi
    EXPECT_DOUBLE_EQ(SEALEV(T / 2, r.data(), p, Listing::LPU, e), trough);
    EXPECT_DOUBLE_EQ(SEALEV(0.0, r.data(), p, Listing::LPU, e), crest);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(screen.has("Special Data generated for Stream Function Wave \n"));
}

} // namespace
} // namespace zerin::test
