// The line spring against hand values: the compliance of the cracked strip against the integral of its
// stress intensity factor (C = integral of alpha Y^2), stress intensity factors against the handbook
// single-edge-crack formulas, J, the T-stress, the yield in tension, the tangent of a plastic return,
// the two-point integration along the element, the ties and end forces, and the result record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "elements/spring/line_spring.hpp"
#include "platform/errors.hpp"

namespace zerin {
namespace {

constexpr double kE = 2.1e5, kNu = 0.3, kSigma = 355.0, kLineSpringT = 20.0;
const double kXiSingle = 0.5773502588272095; // the Gauss point 1/sqrt 3 in single precision

// The polynomials of the stress intensity factors by the crack depth ratio.
double yt(double a) {
    return 1.99 - 0.41 * a + 18.70 * a * a - 38.48 * a * a * a + 53.85 * a * a * a * a;
}
double yb(double a) {
    return 1.99 - 2.47 * a + 12.97 * a * a - 23.17 * a * a * a + 24.80 * a * a * a * a;
}
// integral from 0 to A of x Y1(x) Y2(x) dx (Simpson, 2000 intervals)
template <class F1, class F2> double integral(double A, F1 y1, F2 y2) {
    const int n = 2000;
    const double h = A / n;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double x = i * h, w = i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0);
        s += w * x * y1(x) * y2(x);
    }
    return s * h / 3.0;
}

// One Gauss point of the law: material (E, nu, sigma, n), thickness T.
struct Point {
    double mat[4] = {kE, kNu, kSigma, 0.1};
    double cst[5] = {0, 0, 0, 1, 1.0e-4};
    double geo[1] = {kLineSpringT};
    double kt[4] = {}, s[2] = {}, bt[8] = {}, b[8] = {};
    double tstr = -7, ki = -7, delta = -7, j = -7, kout = 0.0;

    void run(double ALPHA, double N0, double M0, std::vector<double> DDEF = {0, 0, 0, 0}, double XI = 0.0,
             double KAPPA = 0.0, double DELTA0 = 0.0) {
        const double s0[2] = {N0, M0};
        kout = 0.0;
        LSPOINT(KAPPA, kout, ALPHA, ALPHA / (1.0 - ALPHA), 1.0 - ALPHA, XI, mat, cst, geo, DDEF.data(), s0,
                kt, s, bt, b, tstr, ki, delta, DELTA0, j);
    }
    // the compliance: the inverse of the elastic tangent
    void compliance(double& F11, double& F12, double& F22) const {
        const double det = kt[0] * kt[3] - kt[1] * kt[2];
        F11 = kt[3] / det;
        F12 = -kt[1] / det;
        F22 = kt[0] / det;
    }
};

TEST(LineSpringPoint, ComplianceIsTheIntegralOfTheStressIntensity) {
    // opening w = dU/dN with U = integral of K^2 (1 - nu^2)/E da and K = sqrt(a) (Yt N/T + Yb 6M/T^2):
    // F11 = 2c/E int(x Yt^2), F12 = 12c/(E T) int(x Yt Yb), F22 = 72c/(E T^2) int(x Yb^2)
    const double c = 1.0 - kNu * kNu;
    for (double a : {0.05, 0.1, 0.2, 0.3, 0.4, 0.45}) {
        Point p;
        p.run(a, 0.0, 0.0);
        double F11 = 0, F12 = 0, F22 = 0;
        p.compliance(F11, F12, F22);
        EXPECT_NEAR(F11 / (2 * c / kE * integral(a, yt, yt)), 1.0, 1e-3) << a;
        EXPECT_NEAR(F12 / (12 * c / (kE * kLineSpringT) * integral(a, yt, yb)), 1.0, 1e-3) << a;
        EXPECT_NEAR(F22 / (72 * c / (kE * kLineSpringT * kLineSpringT) * integral(a, yb, yb)), 1.0, 1e-3)
            << a;
        EXPECT_EQ(p.kout, 0.0) << a;
    }
}

TEST(LineSpringPoint, StressIntensityAgainstTheHandbook) {
    // alpha 0.2, T 20 (a = 4); a flow stress high enough to stay elastic
    Point p;
    p.mat[2] = 1.0e5;
    const double a = 0.2, sa = std::sqrt(std::numbers::pi * 4.0);
    // membrane stress 100 (N = 2000): single-edge crack in tension sigma sqrt(pi a) F
    p.run(a, 2000.0, 0.0);
    const double ft = 1.12 - 0.231 * a + 10.55 * a * a - 21.72 * a * a * a + 30.39 * a * a * a * a;
    EXPECT_NEAR(p.ki, 486.86, 0.005);
    EXPECT_NEAR(p.ki / (100.0 * sa * ft), 1.0, 0.005);
    EXPECT_NEAR(p.j, p.ki * p.ki * (1 - kNu * kNu) / kE, 1e-12);
    EXPECT_EQ(p.s[0], 2000.0);
    EXPECT_EQ(p.kout, 0.0);
    for (int i = 0; i < 4; ++i) EXPECT_NE(p.kt[i], 0.0);
    // bending stress 100 alone (M = 100 T^2 / 6): single-edge crack in bending
    p.run(a, 0.0, 100.0 * kLineSpringT * kLineSpringT / 6.0);
    const double fb = 1.122 - 1.40 * a + 7.33 * a * a - 13.08 * a * a * a + 14.0 * a * a * a * a;
    EXPECT_NEAR(p.ki, 373.82, 0.005);
    EXPECT_NEAR(p.ki / (100.0 * sa * fb), 1.0, 0.005);
    // T-stress: P_t(0.2) = -0.60524, P_b(0.2) = -0.384 - 0.202 + 0.544 - 0.248 + 0.0448 = -0.2452
    p.run(a, 2000.0, 100.0 * kLineSpringT * kLineSpringT / 6.0);
    EXPECT_NEAR(p.tstr, 100.0 * (-0.60524 - 0.2452), 1e-3);
    // below alpha 0.1 the constant factor -0.54 (single precision) on both stresses
    p.run(0.05, 2000.0, 100.0 * kLineSpringT * kLineSpringT / 6.0);
    EXPECT_EQ(p.tstr, -0.5400000214576721 * (100.0 + 100.0));
    EXPECT_EQ(p.delta, 0.0);
}

TEST(LineSpringPoint, FirstYieldInTension) {
    // regime 0 at m = 0: Ab n + Ac n^2 + Ad = 0 with alpha 0.2, beta 0.8, rho 0.25:
    // Ab = -(0.17 - 0.9586 x 0.25) x 0.8 = 0.05572, Ac = 0.51, Ad = -0.64 x 0.6645 = -0.42528
    const double n = (-0.05572 + std::sqrt(0.05572 * 0.05572 + 4 * 0.51 * 0.42528)) / (2 * 0.51);
    const double ny = n * 2 * kSigma * kLineSpringT;
    Point p;
    p.run(0.2, 0.99 * ny, 0.0);
    EXPECT_EQ(p.kout, 0.0) << "elastic below the hand yield force";
    p.run(0.2, 1.01 * ny, 0.0);
    EXPECT_GT(p.kout, 0.0) << "plastic above it";
    EXPECT_LT(p.s[0], 1.01 * ny);
    EXPECT_GT(p.s[0], 0.99 * ny);
    // the returned forces lie on the hardened surface (within the yield tolerance 1e-4); from trials
    // farther out the corrections go on until no yield value of the reached regime is above it
    double f = 0, g[2], H[4];
    const double q = std::pow(1.0 + p.kout * kE / (2 * kSigma), 0.1) - 1.0;
    LSYIELD(0, p.mat, p.geo, 0.2, 0.25, 0.8, f, g, H, p.s, q);
    EXPECT_LT(std::fabs(f), 1e-4);
    for (double over : {1.5, 2.0, 3.0}) {
        Point far;
        far.run(0.2, over * ny, 0.0);
        int reg = -1;
        LSREGIME(far.s, far.mat, far.geo, 0.2, reg);
        double f3 = 0, g3[2], H3[4];
        const double q3 = std::pow(1.0 + far.kout * kE / (2 * kSigma), 0.1) - 1.0;
        LSYIELD(reg, far.mat, far.geo, 0.2, 0.25, 0.8, f3, g3, H3, far.s, q3);
        EXPECT_LT(f3, 1e-4) << over;
        EXPECT_NE(far.tstr, -7.0) << over;
    }
    // the tangent has no stiffness along the gradient at the returned forces and is symmetric
    EXPECT_NEAR(g[0] * p.kt[0] + g[1] * p.kt[1], 0.0, 1e-9 * std::fabs(g[0] * p.kt[0]));
    EXPECT_NEAR(g[0] * p.kt[2] + g[1] * p.kt[3], 0.0, 1e-9 * std::fabs(g[0] * p.kt[2]) + 1e-12);
    EXPECT_NEAR(p.kt[1], p.kt[2], 1e-9 * std::fabs(p.kt[1]));
    EXPECT_GE(p.delta, 0.0);
    EXPECT_GT(p.j, p.ki * p.ki * (1 - kNu * kNu) / kE) << "a plastic part of J";
}

TEST(LineSpringPoint, OpeningIncrementsAtAPoint) {
    // an opening increment at a point xi: e = B Delta with B = [[N1, 0, N2, 0], [0, N1, 0, N2]]
    Point p;
    p.mat[2] = 1.0e5;
    p.run(0.2, 0.0, 0.0, {1e-3, 2e-4, 3e-3, 4e-4}, -0.5);
    const double e[2] = {0.75e-3 + 0.25 * 3e-3, 0.75 * 2e-4 + 0.25 * 4e-4};
    EXPECT_NEAR(p.s[0], p.kt[0] * e[0] + p.kt[2] * e[1], 1e-9 * std::fabs(p.s[0]));
    EXPECT_NEAR(p.s[1], p.kt[1] * e[0] + p.kt[3] * e[1], 1e-9 * std::fabs(p.s[1]));
    EXPECT_EQ(p.b[0], 0.75);
    EXPECT_EQ(p.b[7], 0.25);
    EXPECT_EQ(p.bt[2], 0.25);
}

TEST(LineSpringPoint, ReturnFromFarOutsideEndsOnTheSurface) {
    // alpha 0.47 at 60 and 98 times the normalising force and moment: the trial lies far beyond both
    // regimes' surfaces (a return along the gradient at the trial crossed the regime line in every
    // pass); the closest point lies on the surface of the regime it falls in
    Point p;
    const double kappa = 0.09;
    p.run(0.47, 60.0 * 2 * kSigma * kLineSpringT, 98.0 * kSigma * kLineSpringT * kLineSpringT, {0, 0, 0, 0},
          0.0, kappa);
    EXPECT_NE(p.tstr, -7.0);
    EXPECT_NE(p.ki, -7.0);
    EXPECT_GE(p.delta, 0.0);
    EXPECT_GT(p.kout, kappa);
    int reg = -1;
    LSREGIME(p.s, p.mat, p.geo, 0.47, reg);
    double f = 0, g[2], H[4];
    const double q = std::pow(1.0 + p.kout * kE / (2 * kSigma), 0.1) - 1.0;
    LSYIELD(reg, p.mat, p.geo, 0.47, 0.47 / 0.53, 0.53, f, g, H, p.s, q);
    EXPECT_LT(std::fabs(f), 1e-8);
    // the consistent tangent takes no force along the gradient
    EXPECT_NEAR(g[0] * p.kt[0] + g[1] * p.kt[1], 0.0,
                1e-9 * (std::fabs(g[0] * p.kt[0]) + std::fabs(g[1] * p.kt[1])));
}

TEST(LineSpringPoint, YieldedLigamentFlowsByNormalityAtAnyStep) {
    // The strip opened in equal steps of w with its moment held at zero (the face turns freely), no
    // hardening: past the yield force N_y the forces stay at (N_y, 0), and the plastic strain follows
    // the gradient there, dtheta/dw = g_M/g_N = (Aa/(sigma T^2)) / ((Ab + 2 Ac n)/(2 sigma T)).
    // alpha 0.2: Aa = 1.1, Ab = 0.05572, Ac = 0.51, n = 0.860177 (as above); compliance F11 = 8.53568E-7,
    // F12 = 2.14077E-7 (the e2e case of the line spring): theta(w) = F12 N_y + (w - F11 N_y) g_M/g_N.
    const double n = (-0.05572 + std::sqrt(0.05572 * 0.05572 + 4 * 0.51 * 0.42528)) / (2 * 0.51);
    const double ny = n * 2 * kSigma * kLineSpringT;
    const double ratio = 2.0 * 1.1 / (kLineSpringT * (0.05572 + 2 * 0.51 * n));
    const double w_end = 0.03, hand = 2.14077e-7 * ny + (w_end - 8.53568e-7 * ny) * ratio;
    EXPECT_NEAR(hand, 4.92237e-3, 1e-8);
    double first = 0.0;
    for (double dw : {0.0005, 0.001, 0.002, 0.003, 0.006, 0.015}) {
        Point p;
        p.mat[3] = 0.0;
        double s0[2] = {0, 0}, kappa = 0.0, theta = 0.0;
        const int steps = static_cast<int>(std::lround(w_end / dw));
        for (int k = 0; k < steps; ++k) {
            // the rotation increment that leaves no moment: bisection (the moment rises with it)
            double lo = -0.01, hi = 0.01;
            for (int it = 0; it < 200; ++it) {
                const double mid = 0.5 * (lo + hi);
                p.run(0.2, s0[0], s0[1], {dw, mid, dw, mid}, 0.0, kappa);
                (p.s[1] > 0.0 ? hi : lo) = mid;
            }
            p.run(0.2, s0[0], s0[1], {dw, lo, dw, lo}, 0.0, kappa);
            s0[0] = p.s[0], s0[1] = p.s[1];
            if (p.kout != 0.0) kappa = p.kout;
            theta += lo;
        }
        EXPECT_NEAR(s0[0], ny, 1e-3 * ny) << dw;
        EXPECT_NEAR(theta, hand, 1e-4 * hand) << "step " << dw;
        if (first == 0.0) first = theta;
        EXPECT_NEAR(theta, first, 1e-9 * first) << "the same at any step: " << dw;
    }
}

TEST(LineSpringPoint, PredictorTangentAndShareToFirstYield) {
    // the element of two points with equal depths: both points carry the same forces
    const double n = (-0.05572 + std::sqrt(0.05572 * 0.05572 + 4 * 0.51 * 0.42528)) / (2 * 0.51);
    const double ny = n * 2 * kSigma * kLineSpringT;
    const double mat[4] = {kE, kNu, kSigma, 0.0}, geo[4] = {2.0, kLineSpringT, 4.0, 4.0};
    double sold[50] = {};
    // a pure membrane force change dN needs the strains (F11 dN, F12 dN) at both ends: from 0.4 N_y
    // to 1.6 N_y the surface is met at half the increments
    const double F11 = 8.53568e-7, F12 = 2.14077e-7, dN = 1.2 * ny;
    sold[6] = sold[8] = 0.4 * ny;
    const double ddef[4] = {F11 * dN, F12 * dN, F11 * dN, F12 * dN};
    EXPECT_NEAR(Spring3_Share(mat, geo, ddef, sold), 0.5, 2e-4); // the hand factors' rounding
    const double half[4] = {ddef[0] / 4, ddef[1] / 4, ddef[2] / 4, ddef[3] / 4};
    EXPECT_EQ(Spring3_Share(mat, geo, half, sold), 1.0) << "the surface is not met";
    // inside the surface the predictor is elastic: K4 as the element's own stiffness at no increment
    double k4[16], f4[4], kel[16], snew[50];
    Spring3_Kp(mat, geo, sold, k4);
    Spring3_u1(mat, geo, std::vector<double>(4, 0.0).data(), nullptr, f4, kel, sold, snew);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(k4[i], kel[i], 1e-9 * std::fabs(kel[0])) << i;
    // on the surface at (N_y, 0): a yielded point takes no share, and its predictor gives no force
    // along the plastic flow (dw, dtheta) = (1, g_M/g_N) at both ends
    sold[6] = sold[8] = ny;
    EXPECT_EQ(Spring3_Share(mat, geo, ddef, sold), 1.0);
    Spring3_Kp(mat, geo, sold, k4);
    const double ratio = 2.0 * 1.1 / (kLineSpringT * (0.05572 + 2 * 0.51 * n));
    const double flow[4] = {1.0, ratio, 1.0, ratio};
    for (int i = 0; i < 4; ++i) {
        double r = 0.0;
        for (int j = 0; j < 4; ++j) r += k4[i + 4 * j] * flow[j];
        EXPECT_NEAR(r, 0.0, 2e-4 * std::fabs(kel[0])) << i;
    }
    EXPECT_GT(k4[5], 0.0) << "the rotation keeps a stiffness";
}

TEST(LineSpringPoint, CrackOfHalfTheThicknessIsRefused) {
    Point p;
    EXPECT_THROW(p.run(0.5, 0.0, 0.0), InternalFault);
}

// -- the element: two points along the element --

// Material (E, nu, sigma, n), geometry (le, T, a1, a2).
struct Element {
    double mat[5] = {kE, kNu, kSigma, 0.1, 10.0};
    double geo[4] = {2.0, kLineSpringT, 4.0, 4.0};
    double sold[50] = {}, snew[50] = {}, f4[4] = {}, k4[16] = {};
    void run(std::vector<double> DDEF) { Spring3_u1(mat, geo, DDEF.data(), nullptr, f4, k4, sold, snew); }
};

// Elastic K (2 x 2) of the point law at ALPHA.
std::vector<double> elastic(double ALPHA) {
    Point p;
    p.mat[2] = 1.0e5;
    p.run(ALPHA, 0.0, 0.0);
    return {p.kt[0], p.kt[1], p.kt[2], p.kt[3]};
}

TEST(LineSpringElement, ElasticStiffnessIntegratedAlongTheElement) {
    // equal crack depths: K4 = le/2 K (x) [[sum N1^2, sum N1 N2], [sum N1 N2, sum N2^2]] with
    // sum N1^2 = (1 + xi^2)/2 and sum N1 N2 = (1 - xi^2)/2: le K (x) [[1/3, 1/6], [1/6, 1/3]] for the
    // exact xi = 1/sqrt 3 (the linear element's consistent matrix); xi is held in single precision
    Element el;
    el.mat[2] = 1.0e5;
    el.run({0, 0, 0, 0});
    const auto K = elastic(0.2);
    const double x2 = kXiSingle * kXiSingle;
    const double w[2][2] = {{(1 + x2) / 4, (1 - x2) / 4}, {(1 - x2) / 4, (1 + x2) / 4}};
    for (int I = 0; I < 2; ++I)
        for (int J = 0; J < 2; ++J)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    EXPECT_NEAR(el.k4[(2 * I + i) + 4 * (2 * J + j)],
                                2.0 * K[static_cast<std::size_t>(i + 2 * j)] * w[I][J],
                                1e-9 * std::fabs(K[static_cast<std::size_t>(i + 2 * j)]))
                        << I << J << i << j;
    // no crack at either end: both points at alpha 0.01 (as a crack of 0.01 T)
    Element none, shallow;
    none.geo[2] = none.geo[3] = 0.0;
    shallow.geo[2] = shallow.geo[3] = 0.009999999776482582 * kLineSpringT;
    none.run({0, 0, 0, 0});
    shallow.run({0, 0, 0, 0});
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(none.k4[i], shallow.k4[i], 1e-12 * std::fabs(shallow.k4[i]) + 1e-9);
    EXPECT_NEAR(none.k4[0], 2.0 * elastic(0.009999999776482582)[0] * w[0][0], 1e-9 * none.k4[0]);
}

TEST(LineSpringElement, CrackDepthInterpolatedToThePoints) {
    // a1 = 2, a2 = 6 on T = 20: the points at xi = -+1/sqrt(3) see a = 4 -+ 2/sqrt(3)
    Element el;
    el.mat[2] = 1.0e5;
    el.geo[2] = 2.0;
    el.geo[3] = 6.0;
    el.run({0, 0, 0, 0});
    const double r = kXiSingle;
    const auto K1 = elastic((4.0 - 2.0 * r) / kLineSpringT), K2 = elastic((4.0 + 2.0 * r) / kLineSpringT);
    const double n1[2] = {(1 + r) / 2, (1 - r) / 2}; // N1 at the two points; N2 = 1 - N1
    // K4(w1, w1) = le/2 (N1(p1)^2 K1 + N1(p2)^2 K2), K4(w2, w2) with N2
    EXPECT_NEAR(el.k4[0], (n1[0] * n1[0] * K1[0] + n1[1] * n1[1] * K2[0]), 1e-6 * el.k4[0]);
    EXPECT_NEAR(el.k4[10], ((1 - n1[0]) * (1 - n1[0]) * K1[0] + (1 - n1[1]) * (1 - n1[1]) * K2[0]),
                1e-6 * el.k4[10]);
}

TEST(LineSpringElement, ZeroIncrementsKeepTheForces) {
    Element el;
    el.mat[2] = 1.0e5;
    const double s1[2] = {1000.0, 2000.0}, s2[2] = {3000.0, -500.0};
    std::copy(s1, s1 + 2, el.sold + 6);
    std::copy(s2, s2 + 2, el.sold + 8);
    el.sold[0] = 0.25; // kappa at point 1 is kept when no correction is made
    el.run({0, 0, 0, 0});
    EXPECT_EQ(el.snew[6], 1000.0);
    EXPECT_EQ(el.snew[7], 2000.0);
    EXPECT_EQ(el.snew[8], 3000.0);
    EXPECT_EQ(el.snew[9], -500.0);
    EXPECT_EQ(el.snew[0], 0.25);
    // F4 = le/2 sum B' s: at end 1 N1(p1) s1 + N1(p2) s2
    const double r = kXiSingle, a = (1 + r) / 2, b = (1 - r) / 2;
    EXPECT_NEAR(el.f4[0], a * 1000.0 + b * 3000.0, 1e-9);
    EXPECT_NEAR(el.f4[1], a * 2000.0 - b * 500.0, 1e-9);
    EXPECT_NEAR(el.f4[2], b * 1000.0 + a * 3000.0, 1e-9);
    EXPECT_NEAR(el.f4[3], b * 2000.0 - a * 500.0, 1e-9);
}

TEST(LineSpringElement, FarPointsAreReturnedAndWriteTheirFractureWords) {
    // both points at alpha 0.47 far beyond the surface: each is returned onto it and writes its
    // fracture words anew; the deformation words stay the caller's
    Element el;
    el.geo[2] = el.geo[3] = 0.47 * kLineSpringT;
    for (int p = 0; p < 2; ++p) {
        el.sold[p] = 0.09;
        el.sold[6 + 2 * p] = 60.0 * 2 * kSigma * kLineSpringT;
        el.sold[7 + 2 * p] = 98.0 * kSigma * kLineSpringT * kLineSpringT;
    }
    for (int w = 11; w <= 18; ++w) el.sold[w - 1] = 100.0 + w;
    std::fill(el.snew, el.snew + 50, -1.0);
    el.run({0, 0, 0, 0});
    for (int w : {11, 12, 13, 14}) EXPECT_NE(el.snew[w - 1], 100.0 + w) << "word " << w;
    EXPECT_GT(el.snew[0], 0.09);
    EXPECT_LT(el.snew[6], el.sold[6]);
    for (int w = 3; w <= 6; ++w) EXPECT_EQ(el.snew[w - 1], -1.0) << "words 3-6 are the caller's";
}

// -- element matrix, end forces, results --

TEST(LineSpringElement, MatrixTiesAndEndForcesAgree) {
    double k4[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) k4[i + 4 * j] = (i == j ? 10.0 : 1.0) * (1 + i + j);
    const double k = 500.0;
    std::vector<double> sk(576, 0.0);
    int e = 0;
    Spring3_u2(sk.data(), k4, k, -1.0, 17, e);
    auto at = [&](int node_i, int dof_i, int node_j, int dof_j) {
        return sk[static_cast<std::size_t>((6 * (node_i - 1) + dof_i - 1) +
                                           24 * (6 * (node_j - 1) + dof_j - 1))];
    };
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) EXPECT_EQ(sk[i + 24 * j], sk[j + 24 * i]) << i << " " << j;
    for (const auto& [n1, n2] : {std::pair{1, 2}, std::pair{3, 4}})
        for (int d : {1, 3}) {
            EXPECT_EQ(at(n1, d, n1, d), k);
            EXPECT_EQ(at(n2, d, n2, d), k);
            EXPECT_EQ(at(n1, d, n2, d), -k);
        }
    for (int n = 1; n <= 4; ++n)
        for (int d : {5, 6})
            for (int j = 1; j <= 24; ++j)
                EXPECT_EQ(sk[static_cast<std::size_t>((6 * (n - 1) + d - 1) + 24 * (j - 1))], 0.0);
    // w1 = v1 - v2: K4(1,1) at (v1, v1), -K4(1,1) at (v1, v2)
    EXPECT_EQ(at(1, 2, 1, 2), k4[0]);
    EXPECT_EQ(at(1, 2, 2, 2), -k4[0]);

    // end forces of an elastic line spring (F4 = K4 w) are SK u
    std::vector<double> u(24);
    for (int i = 0; i < 24; ++i) u[static_cast<std::size_t>(i)] = std::sin(1.0 + i);
    auto uu = [&](int node, int dof) { return u[static_cast<std::size_t>(6 * (node - 1) + dof - 1)]; };
    const double w[4] = {uu(1, 2) - uu(2, 2), uu(2, 4) - uu(1, 4), uu(4, 2) - uu(3, 2), uu(3, 4) - uu(4, 4)};
    double f4[4] = {}, A[6], B[6], ef[24];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) f4[i] += k4[i + 4 * j] * w[j];
    for (int i = 1; i <= 6; ++i) {
        A[i - 1] = uu(2, i) - uu(1, i);
        B[i - 1] = uu(3, i) - uu(4, i);
    }
    Spring3_EndF(ef, f4, k, A, B, 17, e);
    for (int i = 0; i < 24; ++i) {
        double r = 0.0;
        for (int j = 0; j < 24; ++j)
            r += sk[static_cast<std::size_t>(i + 24 * j)] * u[static_cast<std::size_t>(j)];
        EXPECT_NEAR(ef[i], r, 1e-9) << "dof " << i + 1;
    }
    EXPECT_EQ(e, 0);
}

TEST(LineSpringElement, TiesPullTheFacesTogether) {
    const double f4[4] = {}, k = 500.0;
    double ef[24];
    int e = 0;
    // equal translations of all four nodes: no relative displacement, no end force
    const double zero[6] = {};
    Spring3_EndF(ef, f4, k, zero, zero, 17, e);
    EXPECT_TRUE(std::all_of(ef, ef + 24, [](double v) { return v == 0.0; }));
    // face 2 slides by 0.01 along x and 0.02 along z against face 1 at both ends
    const double slip[6] = {0.01, 0, 0.02, 0, 0, 0};
    Spring3_EndF(ef, f4, k, slip, slip, 17, e);
    // internal forces k d: the element pulls node 2 back by -5 along x and node 1 along by +5
    EXPECT_EQ(ef[0], -5.0); // node 1
    EXPECT_EQ(ef[6], 5.0);  // node 2
    EXPECT_EQ(ef[8], 10.0);
    EXPECT_EQ(ef[12], 5.0);        // node 3 (face 2 at end 2)
    EXPECT_EQ(ef[18], -5.0);       // node 4
    EXPECT_EQ(ef[4] + ef[5], 0.0); // no moments about y and z
}

TEST(LineSpringElement, ResultRecord) {
    double snew[50] = {}, r[12];
    snew[2] = 0.1;  // w1
    snew[3] = 0.2;  // t1
    snew[4] = 0.3;  // w2
    snew[5] = 0.4;  // t2
    snew[10] = 50;  // T-stress 1
    snew[11] = 400; // K 1
    snew[12] = -20; // T-stress 2
    snew[13] = 0;   // K 2: no stress intensity at end 2
    snew[14] = 7;   // J 1
    snew[15] = 8;
    snew[16] = 0.5; // delta 1
    snew[17] = 0.6;
    const double mat[4] = {kE, kNu, kSigma, 0.1};
    const double geo[4] = {2.0, kLineSpringT, 4.0, 6.0};
    Spring3_Res(r, snew, mat, geo);
    const double want[12] = {
        0.1, 0.2, std::sqrt(3.141590118408203 * 4.0) * 50 / 400, 400, 7, 0.5, 0.3, 0.4, 0.0, 0.0, 8, 0.6};
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(r[i], want[i]) << "word " << i + 1;
    // a thickness of 1 or less: lengths in thousandths; a flow stress above 10000: stresses in millions
    const double geo_m[4] = {2.0, 0.02, 0.004, 0.006};
    const double mat_pa[4] = {kE, kNu, 3.55e8, 0.1};
    Spring3_Res(r, snew, mat_pa, geo_m);
    const double lam = 0.0010000000474974513;
    EXPECT_DOUBLE_EQ(r[3], 1e-6 / std::sqrt(lam) * 400);
    EXPECT_DOUBLE_EQ(r[4], lam * 7);
    EXPECT_DOUBLE_EQ(r[5], 0.5 / lam);
    EXPECT_DOUBLE_EQ(r[2], std::sqrt(3.141590118408203 * 0.004) * 1e-6 * 50 / r[3]);
}

} // namespace
} // namespace zerin
