#include "elements/beam/beam_stiffness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "elements/beam/shape_stiffness.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr double kPiSp = 3.1415927f;

// Beam words: element parameters, section, material.
struct Beam {
    double elp[7] = {};
    double sec[11] = {};
    double mat[5] = {};
    double E() const { return elp[3]; }
    double G() const { return elp[3] * 0.5 / (1.0 + mat[1]); }
    double L() const { return elp[0]; }
};

// Tube 500 x 20 mm, L = 10 m, E = 2.1e11, nu = 0.3, shear area of the thin-walled tube.
Beam tube(bool shear = true) {
    Beam b;
    const double D = 0.5, t = 0.02, Di = D - 2 * t;
    b.elp[0] = 10.0;
    b.elp[3] = 2.1e11;
    b.elp[5] = 3.55e8;
    b.sec[0] = std::numbers::pi / 4 * (D * D - Di * Di);
    const double I = std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
    b.sec[1] = 2 * I;
    b.sec[2] = b.sec[3] = I;
    if (shear) b.sec[6] = b.sec[7] = 0.0150971;
    b.sec[9] = D - t;
    b.sec[10] = t;
    b.mat[1] = 0.3;
    b.elp[1] = b.elp[2] = std::numbers::pi * std::numbers::pi * b.E() * I / (b.L() * b.L());
    return b;
}

TEST(Beam, TubeSectionMatchesHandValues) {
    const Beam b = tube();
    EXPECT_NEAR(b.sec[2], 8.70096e-4, 1e-9);
    const double phi = 12 * b.E() * b.sec[2] / (b.G() * 0.0150971 * b.L() * b.L());
    EXPECT_NEAR(phi, 0.017982, 1e-6);
}

// P = 0: Timoshenko terms in both planes with the layout's signs; no shear area gives Euler-Bernoulli.
TEST(Beam, ZeroForceTermsWithAndWithoutShearArea) {
    for (bool shear : {true, false}) {
        SCOPED_TRACE(shear ? "shear area" : "no shear area");
        const Beam b = tube(shear);
        const double F[12] = {}, DL[6] = {};
        double K[144], dql[12];
        BEAMKL(1, 1, b.elp, b.sec, b.mat, F, DL, K, dql);
        const double L = b.L(), EI = b.E() * b.sec[2];
        const double phi = shear ? 12 * EI / (b.G() * 0.0150971 * L * L) : 0.0;
        const double k1 = 12 * EI / (L * L * L * (1 + phi)), k2 = 6 * EI / (L * L * (1 + phi));
        const double k3 = (4 + phi) * EI / (L * (1 + phi)), k4 = (2 - phi) * EI / (L * (1 + phi));
        struct Entry {
            int i, j;
            double v;
        };
        const double EAL = b.E() * b.sec[0] / L, GIL = b.G() * b.sec[1] / L;
        const Entry table[] = {
            {1, 1, EAL},  {1, 7, -EAL}, {7, 7, EAL}, {4, 4, GIL},  {4, 10, -GIL}, {10, 10, GIL}, {2, 2, k1},
            {2, 8, -k1},  {8, 8, k1},   {2, 6, k2},  {2, 12, k2},  {6, 8, -k2},   {8, 12, -k2},  {6, 6, k3},
            {12, 12, k3}, {6, 12, k4},  {3, 3, k1},  {3, 9, -k1},  {9, 9, k1},    {3, 5, -k2},   {3, 11, -k2},
            {5, 9, k2},   {9, 11, k2},  {5, 5, k3},  {11, 11, k3}, {5, 11, k4},
        };
        int listed = 0;
        for (const Entry& e : table) {
            EXPECT_NEAR(k12(K, e.i, e.j), e.v, 1e-9 * std::fabs(e.v)) << e.i << "," << e.j;
            EXPECT_EQ(k12(K, e.i, e.j), k12(K, e.j, e.i));
            listed += e.i == e.j ? 1 : 2;
        }
        int nonzero = 0;
        for (int k = 0; k < 144; ++k) nonzero += K[k] != 0.0;
        EXPECT_EQ(nonzero, listed);
    }
}

// Clamped at end 1, the end-2 block of K inverted gives the tip flexibility L^3/3EI + L/(G As).
TEST(Beam, TubeTipFlexibilityOfOneElement) {
    const Beam b = tube();
    const double F[12] = {}, DL[6] = {};
    double K[144], dql[12];
    BEAMKL(1, 1, b.elp, b.sec, b.mat, F, DL, K, dql);
    const int planes[2][2] = {{8, 12}, {9, 11}};
    for (const auto& p : planes) {
        const double a = k12(K, p[0], p[0]), c = k12(K, p[0], p[1]), d = k12(K, p[1], p[1]);
        const double flex = d / (a * d - c * c);
        EXPECT_NEAR(flex, 1.83249e-6, 1e-11);
        const double L = b.L();
        EXPECT_NEAR(flex, L * L * L / (3 * b.E() * b.sec[2]) + L / (b.G() * 0.0150971), 1e-9 * flex);
    }
}

// Small axial force: the series gives the textbook geometric stiffness 6P/5L, 2PL/15, -PL/30.
TEST(Beam, SmallForceGivesGeometricStiffness) {
    const Beam b = tube(false);
    const double L = b.L(), EI = b.E() * b.sec[2];
    for (double P : {2.0e5, -2.0e5}) {
        const double F[12] = {P}, DL[6] = {};
        double K[144], dql[12];
        BEAMKL(1, 1, b.elp, b.sec, b.mat, F, DL, K, dql);
        const double tol = 1e-2 * std::fabs(P); // second-order terms of the series
        EXPECT_NEAR(k12(K, 2, 2), 12 * EI / (L * L * L) - 1.2 * P / L, tol * 1e-2);
        EXPECT_NEAR(k12(K, 6, 6), 4 * EI / L - 2 * P * L / 15, tol);
        EXPECT_NEAR(k12(K, 6, 12), 2 * EI / L + P * L / 30, tol);
        EXPECT_NEAR(k12(K, 3, 5), -(6 * EI / (L * L) - 0.1 * P), tol);
    }
}

struct Stab {
    double s[6];
};
Stab stab(double rho, double thr) {
    Stab r;
    STABFN(rho, 1.0, thr, r.s[0], r.s[1], r.s[2], r.s[3], r.s[4], r.s[5]);
    return r;
}

TEST(StabilityFunctions, SeriesMeetsClosedFormsAtThreshold) {
    for (double rho : {0.1, -0.1}) {
        const Stab series = stab(rho, 0.2);
        const Stab closed = stab(rho, 0.05);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(series.s[k], closed.s[k], 1e-3) << rho << " s" << k + 1;
    }
}

TEST(StabilityFunctions, EulerLoadAndClassicForms) {
    // rho = 1: u = pi, Delta = 4, s2 = pi^2/12, s1 = 0; s3 = u(sin u - u cos u)/(4 Delta) = pi^2/16.
    const Stab r = stab(1.0, 0.1);
    EXPECT_NEAR(r.s[1], std::numbers::pi * std::numbers::pi / 12, 1e-6);
    EXPECT_NEAR(r.s[0], 0.0, 1e-6);
    EXPECT_NEAR(r.s[2], std::numbers::pi * std::numbers::pi / 16, 1e-6);
    EXPECT_NEAR(r.s[3], std::numbers::pi * std::numbers::pi / 8, 1e-6); // u(u - sin u)/(2 Delta)
    // Tension rho = -1, u = pi: classic forms with sinh and cosh.
    const double u = kPiSp, sh = std::sinh(u), ch = std::cosh(u), d = 2 * (1 - ch) + u * sh;
    const Stab t = stab(-1.0, 0.1);
    EXPECT_NEAR(t.s[2], u * (u * ch - sh) / (4 * d), 1e-12);
    EXPECT_NEAR(t.s[0], (ch - 1) * u * u / (6 * d) + u * u / 12, 1e-12);
}

// Fixed-fixed buckling (u = 2 pi): the determinant vanishes; the terms must stay finite and bounded
// by those of the smallest admitted determinant 1e-10.
TEST(StabilityFunctions, DeterminantGuardedAtFixedFixedBuckling) {
    const double rhoExact = std::pow(2 * std::numbers::pi / kPiSp, 2); // u = 2 pi to rounding
    for (double rho : {4.0, rhoExact, std::nextafter(rhoExact, 0.0), std::nextafter(rhoExact, 5.0)}) {
        const Stab r = stab(rho, 0.1);
        const double u = kPiSp * std::sqrt(rho);
        for (int k = 0; k < 6; ++k) {
            EXPECT_TRUE(std::isfinite(r.s[k])) << rho << " s" << k + 1;
            EXPECT_LE(std::fabs(r.s[k]), 20 * u * u / 1e-10) << rho << " s" << k + 1;
        }
    }
}

// Strong tension (u beyond the range of cosh): finite, and continuous with the exact forms.
TEST(StabilityFunctions, StrongTensionStaysFinite) {
    const double rhoBelow = -std::pow(699.9 / kPiSp, 2), rhoAbove = -std::pow(700.1 / kPiSp, 2);
    const Stab a = stab(rhoBelow, 0.1), b = stab(rhoAbove, 0.1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(std::isfinite(b.s[k]));
        EXPECT_NEAR(b.s[k], a.s[k], 1e-3 * std::fabs(a.s[k]) + 1e-12) << "s" << k + 1;
    }
    const Stab far = stab(-1e7, 0.1);
    for (double v : far.s) EXPECT_TRUE(std::isfinite(v));
}

// Predictor loads of a uniform q, P = 0: qL/2 at both ends and -/+ qL^2/12 (FILV12 signs).
TEST(Beam, PredictorLoadsOfUniformLoad) {
    const Beam b = tube();
    const double L = b.L(), q = 1.5e3, F[12] = {};
    struct Case {
        int comp; // 0 x, 1 y, 2 z
        double want[12];
    };
    const double f = 0.5 * q * L, m = q * L * L / 12;
    const Case cases[] = {
        {0, {f, 0, 0, 0, 0, 0, f, 0, 0, 0, 0, 0}},
        {1, {0, f, 0, 0, 0, m, 0, f, 0, 0, 0, -m}},
        {2, {0, 0, f, 0, -m, 0, 0, 0, f, 0, m, 0}},
    };
    for (const Case& c : cases) {
        double DL[6] = {};
        DL[c.comp] = DL[c.comp + 3] = q;
        double K[144], dql[12];
        BEAMKL(1, 2, b.elp, b.sec, b.mat, F, DL, K, dql);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(dql[k], c.want[k], 1e-4 * m) << c.comp << " word " << k + 1;
    }
}

// Triangular load q1 -> 0 along y: end forces 7qL/20, 3qL/20 and moments qL^2/20, qL^2/30.
TEST(Beam, PredictorLoadsOfTriangularLoad) {
    const Beam b = tube();
    const double L = b.L(), q = 2.0e3, F[12] = {}, DL[6] = {0, q, 0, 0, 0, 0};
    double K[144], dql[12];
    BEAMKL(1, 2, b.elp, b.sec, b.mat, F, DL, K, dql);
    EXPECT_NEAR(dql[1], 0.35 * q * L, 1e-3);
    EXPECT_NEAR(dql[7], 0.15 * q * L, 1e-3);
    EXPECT_NEAR(dql[5], q * L * L / 20, 1e-6);
    EXPECT_NEAR(dql[11], -q * L * L / 30, 1e-6);
}

TEST(FailedMember, LateralTermFollowsAxialForce) {
    const Beam b = tube();
    const double npl = b.elp[5] * b.sec[0] / b.L();
    // a thousandth of the elastic 12 EI/L^3, and the plastic axial force over the length, negative
    // in compression
    const double bend = 0.012 * b.E() * b.sec[3] / (b.L() * b.L() * b.L());
    for (double P : {1.0e5, -1.0e5}) {
        const double F[12] = {P}, DL[6] = {}, T[3] = {}, DEL[12] = {};
        double K[144], dql[12];
        FMSTIF(1, 1, b.elp, b.sec, b.mat, 0.01, DL, T, F, DEL, K, dql);
        const double want = bend + (P > 0 ? -npl : npl);
        EXPECT_NEAR(k12(K, 2, 2), want, 1e-9 * npl);
        EXPECT_NEAR(k12(K, 3, 3), want, 1e-9 * npl);
        EXPECT_NEAR(k12(K, 2, 8), -want, 1e-9 * npl);
        EXPECT_NEAR(k12(K, 1, 1), 0.01 / 1.01 * b.E() * b.sec[0] / b.L(), 1e-6);
        EXPECT_NEAR(k12(K, 6, 6), 0.004 * b.E() * b.sec[3] / b.L(), 1e-7 * k12(K, 6, 6));
    }
}

// A short failed member pulled at its plastic axial force resists like a string: turning it rigidly
// by theta (translations -L/2 and +L/2 across its axis, both ends turned by theta) costs
// Np L theta^2 in each plane, and no deformation of it releases energy (no negative eigenvalue:
// every 2 x 2 principal minor of a lateral pair is positive).
TEST(FailedMember, AShortMemberInTensionIsAString) {
    Beam b = tube();
    const double L = 0.6;
    b.elp[0] = L;
    const double Np = b.elp[5] * b.sec[0];
    const double F[12] = {-Np}, DL[6] = {}, T[3] = {}, DEL[12] = {};
    double K[144], dql[12];
    FMSTIF(1, 1, b.elp, b.sec, b.mat, 0.0, DL, T, F, DEL, K, dql);
    for (const int plane : {0, 1}) {
        const int v1 = plane == 0 ? 2 : 3, r1 = plane == 0 ? 6 : 5, v2 = v1 + 6, r2 = r1 + 6;
        const double s = plane == 0 ? 1.0 : -1.0; // theta_y = -dw/dx
        double u[13] = {};
        u[v1] = -L / 2, u[v2] = L / 2, u[r1] = s, u[r2] = s;
        double e = 0.0;
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j) e += u[i] * k12(K, i, j) * u[j];
        EXPECT_NEAR(e, Np * L, 1e-7 * Np * L) << plane; // single-precision factors
        EXPECT_GT(k12(K, v1, v1) * k12(K, r1, r1) - k12(K, v1, r1) * k12(K, v1, r1), 0.0) << plane;
    }
}

TEST(FailedMember, PredictorLoadsLateralAndThermal) {
    Beam b = tube();
    b.elp[6] = -2.0e7; // yield stress change
    const double L = b.L(), A = b.sec[0], q = 1.0e3;
    const double F[12] = {5.0e4}, DL[6] = {q, q, q, q, q, q}, T0[3] = {}, T1[3] = {0, 0, 40.0};
    double DEL[12] = {};
    DEL[1] = 0.02; // v1
    double K[144], dql[12];
    FMSTIF(1, 0, b.elp, b.sec, b.mat, 0.0, DL, T0, F, DEL, K, dql);
    const double want[12] = {0, 0.5 * q * L, 0.5 * q * L, 0, 0, 0, 0, 0.5 * q * L, 0.5 * q * L, 0, 0, 0};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(dql[k], want[k], 1e-6) << k + 1;
    FMSTIF(1, 0, b.elp, b.sec, b.mat, 0.0, DL, T1, F, DEL, K, dql);
    const double nt = 2.0e7 * A; // -dfy*A in compression
    const double a = -nt * 0.02 / L;
    EXPECT_NEAR(dql[0], nt, 1e-6);
    EXPECT_NEAR(dql[6], -nt, 1e-6);
    EXPECT_NEAR(dql[1], 0.5 * q * L + a, 1e-6);
    EXPECT_NEAR(dql[7], 0.5 * q * L - a, 1e-6);
    for (int k : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(dql[k], 0.0);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

struct Local {
    Beam b = tube();
    double F[12] = {}, DEL[12] = {}, DL[6] = {}, TI[3] = {}, TT[3] = {}, RIN[12] = {};
    double EK[144], DQL[12];
    double pi = 0, pt = 0;
    int iopt = 1;
    void run(int iter, int shapsw = 2) {
        b.mat[4] = 1.2e-5;
        EL01S1(1, 1, iter, b.elp, b.sec, b.mat, DL, TI, TT, pi, pt, F, DEL, EK, DQL, RIN, shapsw, 0.05f,
               iopt);
    }
};

TEST(BeamLocal, PredictorThermalAndPressureLoadsOfStraightTube) {
    const Beam b = tube();
    const double EA = b.E() * b.sec[0], n = EA * 1.2e-5 * 40.0;
    const double my = 1.2e-5 * 10.0 * b.E() * b.sec[2];
    const double Dm = b.sec[9], t = b.sec[10], p = 3.0e6;
    const double poisson = b.sec[0] * (Dm - t) * 0.3 * p / (2 * t);
    const double cap = p * std::numbers::pi / 4 * (Dm - t) * (Dm - t);
    struct Case {
        const char* name;
        double T[3];
        double p;
        int opt;
        double want[12];
    } cases[] = {
        {"uniform temperature", {40, 0, 0}, 0, 1, {-n, 0, 0, 0, 0, 0, n, 0, 0, 0, 0, 0}},
        {"gradient over z", {0, 0, 10}, 0, 1, {0, 0, 0, 0, -my, 0, 0, 0, 0, 0, my, 0}},
        {"pressure option 1", {0, 0, 0}, p, 1, {poisson, 0, 0, 0, 0, 0, -poisson, 0, 0, 0, 0, 0}},
        {"pressure option 2", {0, 0, 0}, p, 2, {poisson - cap, 0, 0, 0, 0, 0, cap - poisson, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int shapsw : {1, 2, 3}) {
            Local l;
            for (int k = 0; k < 3; ++k) l.TI[k] = c.T[k];
            l.pi = l.pt = c.p;
            l.iopt = c.opt;
            l.run(0, shapsw);
            for (int k = 0; k < 12; ++k)
                EXPECT_NEAR(l.DQL[k], c.want[k], 1e-6 * n) << shapsw << " word " << k + 1;
        }
    }
}

TEST(BeamLocal, StraightElementMatrixIsTheElasticOneAndLaterIterationsKeepLoads) {
    Local l;
    l.F[0] = 3.0e6;
    l.F[6] = -3.0e6;
    for (double& x : l.DQL) x = 7.0;
    l.DL[2] = l.DL[5] = 1e3;
    l.run(1);
    for (double x : l.DQL) EXPECT_EQ(x, 7.0);
    double K[144], r[12];
    BEAMKL(1, 1, l.b.elp, l.b.sec, l.b.mat, l.F, l.DL, K, r);
    for (int k = 0; k < 144; ++k) EXPECT_EQ(l.EK[k], K[k]);
    // A bent member gets a symmetric second-order part.
    Local bent;
    bent.F[0] = 3.0e6;
    bent.DEL[1] = 0.02;
    bent.DEL[8] = -0.01;
    bent.run(1);
    double diff = 0;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            EXPECT_NEAR(k12(bent.EK, i, j), k12(bent.EK, j, i), 1e-9 * std::fabs(k12(bent.EK, i, j)));
            diff = std::max(diff, std::fabs(k12(bent.EK, i, j) - k12(K, i, j)));
        }
    EXPECT_GT(diff, 0.0);
}

} // namespace
} // namespace zerin
