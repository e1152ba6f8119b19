#include "elements/beam/shape_stiffness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zerin {
namespace {

constexpr double kShapeStiffnessPiSp = 3.1415927f;
constexpr double kShaplv = 0.05f;

// Families: 0 cubic, 1 compression, 2 tension. phi_k'(xi) and phi_k(xi) of the test's own.
double dphi(int fam, double u, int k, double x) {
    if (k == 2) return 1.0;
    if (fam == 0) return k == 0 ? 3 * x * x : 2 * x;
    if (fam == 1) return k == 0 ? -u * std::sin(u * x) : u * std::cos(u * x);
    return k == 0 ? u * std::exp(u * x) : -u * std::exp(-u * x);
}
double phi(int fam, double u, int k, double x) {
    if (k == 2) return x;
    if (fam == 0) return k == 0 ? x * x * x : x * x;
    if (fam == 1) return k == 0 ? std::cos(u * x) : std::sin(u * x);
    return k == 0 ? std::exp(u * x) : std::exp(-u * x);
}

// Composite Simpson rule on [0, 1].
double simpson(const std::function<double(double)>& f, int n = 2000) {
    const double h = 1.0 / n;
    double s = f(0) + f(1);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(i * h);
    return s * h / 3;
}

struct Element {
    double elp[7] = {3.0, 2.0e6, 2.0e6, 2.0e11};
    double sec[11] = {4.0e-3, 1e-5, 1e-5, 1e-5};
    double mat[5] = {0, 0.3};
    double S[12] = {};
    double del[12] = {};
    double pv[3], pw[3], hv[12], hw[12], kg[144];
    int fam = 0;
    double u = 0.0;
    // Axial force N (compression positive) chooses the family; equal Euler loads in both planes.
    void shapes(int family, double N) {
        fam = family;
        S[0] = N;
        const double PE = elp[1];
        if (fam == 0) {
            SHPCUB(elp, S, del, pv, pw, hv, hw);
            return;
        }
        SHPTRG(elp, S, del, pv, pw, hv, hw, kShaplv);
        u = fam == 1 ? kShapeStiffnessPiSp * std::sqrt(std::max(N, kShaplv * PE) / PE)
                     : kShapeStiffnessPiSp * std::sqrt(std::min(std::max(-N, PE / 100) / PE, 250.0));
    }
    void stiffness() {
        if (fam == 0) KSHCUB(elp, sec, mat, S, pv, pw, hv, hw, del, kg);
        if (fam == 1) KSHCOM(elp, sec, mat, S, pv, pw, hv, hw, del, kg, kShaplv);
        if (fam == 2) KSHTEN(elp, sec, mat, S, pv, pw, hv, hw, del, kg);
    }
    // Lateral displacement of a plane at xi from its parameters; v1 the end-1 value.
    double value(const double* p, double v1, double x) const {
        double v = v1;
        for (int k = 0; k < 3; ++k) v += p[k] * (phi(fam, u, k, x) - phi(fam, u, k, 0));
        return v;
    }
    double slope(const double* p, double x) const {
        double s = 0;
        for (int k = 0; k < 3; ++k) s += p[k] * dphi(fam, u, k, x);
        return s;
    }
};

const struct FamilyCase {
    int fam;
    double N;
    const char* name;
} kFamilies[] = {
    {0, 0.0, "cubic"},
    {1, 1.5e6, "compression"},
    {1, 1.0e3, "compression below the load level"},
    {2, -3.0e6, "tension"},
    {2, -1.0e3, "tension below PE/100"},
};

// Each H reproduces the four end values of its plane: v(0), v(1), s(0)/L, s(1)/L (w: -thetay).
TEST(ShapeFunctions, ParametersReproduceEndValues) {
    for (const auto& c : kFamilies) {
        SCOPED_TRACE(c.name);
        Element e;
        const double d[12] = {0, 0.01, -0.02, 0, 0.003, -0.004, 0, -0.015, 0.025, 0, -0.002, 0.005};
        for (int k = 0; k < 12; ++k) e.del[k] = d[k];
        e.shapes(c.fam, c.N);
        const double L = e.elp[0];
        EXPECT_NEAR(e.value(e.pv, d[1], 1.0), d[7], 1e-12);
        EXPECT_NEAR(e.slope(e.pv, 0.0) / L, d[5], 1e-12);
        EXPECT_NEAR(e.slope(e.pv, 1.0) / L, d[11], 1e-12);
        EXPECT_NEAR(e.value(e.pw, d[2], 1.0), d[8], 1e-12);
        EXPECT_NEAR(e.slope(e.pw, 0.0) / L, -d[4], 1e-12);
        EXPECT_NEAR(e.slope(e.pw, 1.0) / L, -d[10], 1e-12);
    }
}

TEST(ShapeFunctions, StraightElementAndRigidRotation) {
    for (const auto& c : kFamilies) {
        SCOPED_TRACE(c.name);
        Element e;
        e.del[0] = 0.001; // axial only
        e.shapes(c.fam, c.N);
        e.stiffness();
        for (double x : e.kg) EXPECT_EQ(x, 0.0);
        // Rigid rotation theta about z: v2 = L theta, thetaz1 = thetaz2 = theta.
        const double th = 0.002, L = e.elp[0];
        Element r;
        r.del[5] = r.del[11] = th;
        r.del[7] = L * th;
        r.shapes(c.fam, c.N);
        EXPECT_NEAR(r.pv[2], L * th, 1e-15);
        EXPECT_NEAR(r.pv[0], 0.0, 1e-15);
        EXPECT_NEAR(r.pv[1], 0.0, 1e-15);
    }
}

// KG is the Gram matrix of the strain derivatives: eps = du/L + sum alpha_m psi_m'/L + (s_v^2 +
// s_w^2)/(2 L^2), KG = EA L int (d eps)(d eps)^T with the internal modes alpha condensed and the
// axial-axial entries left out. Checked by quadrature with equal Euler loads in both planes.
TEST(ShapeFunctions, SecondOrderMatrixIsTheCondensedStrainGram) {
    for (const auto& c : kFamilies) {
        SCOPED_TRACE(c.name);
        Element e;
        const double d[12] = {0, 0.01, -0.02, 0, 0.003, -0.004, 0, -0.015, 0.025, 0, -0.002, 0.005};
        for (int k = 0; k < 12; ++k) e.del[k] = d[k];
        e.shapes(c.fam, c.N);
        e.stiffness();
        const double L = e.elp[0], EA = e.elp[3] * e.sec[0];
        const double mean[2] = {phi(e.fam, e.u, 0, 1) - phi(e.fam, e.u, 0, 0),
                                phi(e.fam, e.u, 1, 1) - phi(e.fam, e.u, 1, 0)};
        // derivative of eps with respect to dof a (0..11) or internal mode a = 12, 13
        auto g = [&](int a, double x) -> double {
            if (a == 0) return -1 / L;
            if (a == 6) return 1 / L;
            if (a >= 12) return (dphi(e.fam, e.u, a - 12, x) - mean[a - 12]) / L;
            const int v[4] = {1, 5, 7, 11}, w[4] = {2, 4, 8, 10};
            for (int j = 0; j < 4; ++j) {
                double ds = 0;
                if (v[j] == a) {
                    for (int k = 0; k < 3; ++k) ds += e.hv[k + 3 * j] * dphi(e.fam, e.u, k, x);
                    return e.slope(e.pv, x) * ds / (L * L);
                }
                if (w[j] == a) {
                    for (int k = 0; k < 3; ++k) ds += e.hw[k + 3 * j] * dphi(e.fam, e.u, k, x);
                    return e.slope(e.pw, x) * ds / (L * L);
                }
            }
            return 0.0;
        };
        double G[14][14];
        for (int a = 0; a < 14; ++a)
            for (int b = 0; b <= a; ++b)
                G[a][b] = G[b][a] = EA * L * simpson([&](double x) { return g(a, x) * g(b, x); });
        const double det = G[12][12] * G[13][13] - G[12][13] * G[13][12];
        const double inv[2][2] = {{G[13][13] / det, -G[12][13] / det}, {-G[13][12] / det, G[12][12] / det}};
        double scale = 0;
        for (double x : e.kg) scale = std::max(scale, std::fabs(x));
        ASSERT_GT(scale, 0.0);
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b) {
                double want = G[a][b];
                for (int m = 0; m < 2; ++m)
                    for (int n = 0; n < 2; ++n) want -= G[a][12 + m] * inv[m][n] * G[12 + n][b];
                if ((a == 0 || a == 6) && (b == 0 || b == 6)) want = 0;
                EXPECT_NEAR(e.kg[a + 12 * b], want, 1e-7 * scale) << a + 1 << "," << b + 1;
            }
    }
}

// Short stiff member in strong tension: shapes and matrix stay finite.
TEST(ShapeFunctions, StrongTensionStaysFinite) {
    Element e;
    e.del[1] = 0.01;
    e.del[11] = 0.002;
    e.shapes(2, -1.0e6 * e.elp[1]);
    e.stiffness();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(e.pv[k]));
    for (double x : e.hv) EXPECT_TRUE(std::isfinite(x));
    for (double x : e.kg) EXPECT_TRUE(std::isfinite(x));
}

// The general matrix product, column after column, against a hand product.
TEST(ShapeFunctions, MatrixProductByHand) {
    const double A[6] = {1, 4, 2, 5, 3, 6};    // [1 2 3; 4 5 6]
    const double B[6] = {7, 9, 11, 8, 10, 12}; // [7 8; 9 10; 11 12]
    double C[4] = {};
    MATPR2(2, 2, 3, A, B, C);
    EXPECT_EQ(std::vector<double>(C, C + 4), (std::vector<double>{58, 139, 64, 154}));
}

// Compression tables against quadrature of their definitions; K_I^-1 times K_I is the identity.
TEST(ShapeFunctions, CompressionTables) {
    const double u = 2.3, g = 7.0, e3 = 5.0, a = 11.0;
    const double p[3] = {0.3, -0.2, 0.5}, q[3] = {-0.1, 0.4, 0.2};
    auto s = [&](const double* c, double x) {
        double r = 0;
        for (int k = 0; k < 3; ++k) r += c[k] * dphi(1, u, k, x);
        return r;
    };
    double CE[6], M[9], T[9], KI[4];
    KCEND(u, p, g, CE);
    KCINT1(u, p, q, e3, M);
    KCINT2(u, p, g, T);
    KCINV2(u, a, KI);
    double TL[3];
    TLCEND(u, p, g, TL);
    for (int i = 0; i < 3; ++i) {
        const double C = g * simpson([&](double x) { return s(p, x) * dphi(1, u, i, x); });
        EXPECT_NEAR(CE[2 * i], -C, 1e-10);
        EXPECT_NEAR(CE[2 * i + 1], C, 1e-10);
        EXPECT_NEAR(TL[i], -C, 1e-10) << "the thermal end forces are -g int s_p phi'";
        for (int j = 0; j < 3; ++j) {
            const double m = e3 * simpson([&](double x) {
                                 return s(p, x) * s(q, x) * dphi(1, u, i, x) * dphi(1, u, j, x);
                             });
            const double t =
                g * simpson([&](double x) { return s(p, x) * dphi(1, u, i, x) * dphi(1, u, j, x); });
            EXPECT_NEAR(M[i + 3 * j], m, 1e-10);
            EXPECT_NEAR(T[i + 3 * j], t, 1e-10);
        }
    }
    const double mean[2] = {std::cos(u) - 1, std::sin(u)};
    double K[4];
    for (int m = 0; m < 2; ++m)
        for (int n = 0; n < 2; ++n)
            K[m + 2 * n] = a * simpson([&](double x) {
                               return (dphi(1, u, m, x) - mean[m]) * (dphi(1, u, n, x) - mean[n]);
                           });
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(KI[i] * K[2 * j] + KI[i + 2] * K[1 + 2 * j], i == j ? 1.0 : 0.0, 1e-10);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// The second-order matrix is formed by shortcuts (the cubic terms as runs of real powers, the
// exponential terms in real numbers, the steps of an earlier element of the same pattern replayed,
// keyed terms) that must give the plain expansions' numbers word for word. Every element is formed
// twice (the first of a pattern records the plan the second replays) and compared bit for bit with
// the plain expansions, over shape parameters with zeros and signed zeros, a coefficient that
// cancels to zero in the slope's square (3 * (-6) + 6 * 6 + (-6) * 3 = 0), products that underflow
// or overflow (infinite coefficients, NaNs the complex product recovers), the cubic family at its
// range limit, equal and unequal Euler loads, and a sweep of axial forces whose parameters make
// different lambdas (3u - u against 2u, ...) coincide bit for bit.
TEST(ShapeFunctions, SecondOrderMatrixBitForBitWithThePlainExpansions) {
    const double nz = -0.0, nan = std::numeric_limits<double>::quiet_NaN();
    const double params[][3] = {
        {0.011, -0.0042, 0.0031}, {1.0, 3.0, -6.0},   {0.0, 0.002, -0.001}, {nz, 0.002, nz},
        {0.004, 0.0, 0.0},        {0.0, 0.0, 0.0},    {nz, nz, nz},         {1e-170, 2e-170, -1e-170},
        {9e99, -9e99, 9e99},      {1e101, 1.0, -2.0}, {0.003, nan, 0.001},  {-2.5, 1e-300, 7.0},
        {1e160, -3e159, 2e160},
    };
    constexpr int kParams = sizeof(params) / sizeof(params[0]);
    std::vector<double> forces;
    for (int i = 0; i < 40; ++i) forces.push_back(2.0e4 * std::pow(1.23, i)); // 0.01 PE to 63 PE
    int compared = 0;
    for (int fam = 0; fam < 3; ++fam)
        for (const double pez : {2.0e6, 3.7e5}) // equal and unequal Euler loads
            for (std::size_t f = 0; f < (fam == 0 ? 1 : forces.size()); ++f)
                for (int a = 0; a < kParams; ++a) {
                    const int b = (a * 5 + static_cast<int>(f)) % kParams;
                    Element e;
                    e.elp[2] = pez;
                    e.S[0] = fam == 2 ? -forces[f] : forces[f];
                    const double N = e.S[0];
                    if (fam == 0)
                        SHPCUB(e.elp, e.S, e.del, e.pv, e.pw, e.hv, e.hw);
                    else
                        SHPTRG(e.elp, e.S, e.del, e.pv, e.pw, e.hv, e.hw, kShaplv);
                    for (int k = 0; k < 3; ++k) {
                        e.pv[k] = params[a][k];
                        e.pw[k] = params[b][k] * (k == 1 ? -0.5 : 1.0);
                    }
                    double ref[144];
                    KSHREF(fam, e.elp, e.sec, e.S, e.pv, e.pw, e.hv, e.hw, ref, kShaplv);
                    for (int pass = 0; pass < 2; ++pass) {
                        e.fam = fam;
                        for (double& x : e.kg) x = 12345.0;
                        e.stiffness();
                        int differ = 0;
                        for (int i = 0; i < 144; ++i)
                            differ +=
                                std::bit_cast<std::uint64_t>(e.kg[i]) != std::bit_cast<std::uint64_t>(ref[i]);
                        EXPECT_EQ(differ, 0) << "family " << fam << " PEz " << pez << " N " << N << " PV #"
                                             << a << " PW #" << b << " pass " << pass;
                        ++compared;
                    }
                }
    EXPECT_EQ(compared, 2 * 2 * kParams * (1 + 2 * 40));
    // The plans served: a third of the compression and tension elements replayed one.
    long replayed = 0, general = 0, missed = 0;
    KSHCNT(replayed, general, missed);
    EXPECT_GT(3 * replayed, 2 * 2 * 40 * kParams * 2); // compression and tension elements formed
}

// Elements whose parameters u round 3u differently (3u - u is 2u or not, 3u + u is 4u or not) merge
// different terms. The plan that fits is the one tried: a second sweep over the same elements, in
// compression and in tension, replays each at its first try, and every matrix is the plain
// expansions' word for word.
TEST(ShapeFunctions, PlansTriedFirstFitTheElement) {
    const double pv[3] = {0.011, -0.0042, 0.0031}, pw[3] = {-0.002, 0.0057, 0.0013};
    int kinds[4] = {};
    for (int sweep = 0; sweep < 2; ++sweep) {
        long r0 = 0, g0 = 0, m0 = 0;
        KSHCNT(r0, g0, m0);
        for (const int fam : {1, 2})
            for (const double pez : {2.0e6, 3.7e5})
                for (int f = 0; f < 150; ++f) {
                    Element e;
                    e.elp[2] = pez;
                    const double N = 1.0e5 * (1.0 + 0.0731 * f); // 0.05 PE to 0.6 PE of the larger
                    e.S[0] = fam == 1 ? N : -N;
                    SHPTRG(e.elp, e.S, e.del, e.pv, e.pw, e.hv, e.hw, kShaplv);
                    std::copy_n(pv, 3, e.pv);
                    std::copy_n(pw, 3, e.pw);
                    if (sweep == 0 && pez == 2.0e6) {
                        const double u = kShapeStiffnessPiSp * std::sqrt(N / 2.0e6), u3 = (u + u) + u;
                        ++kinds[(u3 - u == u + u ? 1 : 0) + (u3 + u == 4 * u ? 2 : 0)];
                    }
                    double ref[144];
                    KSHREF(fam, e.elp, e.sec, e.S, e.pv, e.pw, e.hv, e.hw, ref, kShaplv);
                    e.fam = fam;
                    e.stiffness();
                    int differ = 0;
                    for (int i = 0; i < 144; ++i)
                        differ +=
                            std::bit_cast<std::uint64_t>(e.kg[i]) != std::bit_cast<std::uint64_t>(ref[i]);
                    EXPECT_EQ(differ, 0)
                        << "family " << fam << " sweep " << sweep << " PEz " << pez << " N " << N;
                }
        long r1 = 0, g1 = 0, m1 = 0;
        KSHCNT(r1, g1, m1);
        if (sweep == 1) {
            EXPECT_EQ(r1 - r0, 600);
            EXPECT_EQ(g1 - g0, 0);
            EXPECT_EQ(m1 - m0, 0);
        }
    }
    // the sweep meets more than one way of rounding
    EXPECT_GE((kinds[0] > 0) + (kinds[1] > 0) + (kinds[2] > 0) + (kinds[3] > 0), 2)
        << kinds[0] << " " << kinds[1] << " " << kinds[2] << " " << kinds[3];
}

// Shape part of the thermal load: F_k = -h int s phi_k', h = EA alpha T / L, placed as H^T F.
TEST(ShapeLoads, ThermalShapeLoadsByQuadrature) {
    for (const auto& c : kFamilies) {
        SCOPED_TRACE(c.name);
        Element e;
        e.mat[4] = 1.2e-5;
        const double d[12] = {0, 0.01, -0.02, 0, 0.003, -0.004, 0, -0.015, 0.025, 0, -0.002, 0.005};
        for (int k = 0; k < 12; ++k) e.del[k] = d[k];
        e.shapes(c.fam, c.N);
        const double T[3] = {50, 0, 0}, T0[3] = {};
        double V[12];
        if (c.fam == 0) TLDCUB(e.elp, e.sec, e.mat, e.S, T, T0, e.pv, e.pw, e.hv, e.hw, e.del, V);
        if (c.fam == 1) TLDCOM(e.elp, e.sec, e.mat, e.S, T, T0, e.pv, e.pw, e.hv, e.hw, e.del, V, kShaplv);
        if (c.fam == 2) TLDTEN(e.elp, e.sec, e.mat, e.S, T, T0, e.pv, e.pw, e.hv, e.hw, e.del, V);
        const double h = e.elp[3] * e.sec[0] / e.elp[0] * 1.2e-5 * 50;
        const int v[4] = {1, 5, 7, 11}, w[4] = {2, 4, 8, 10};
        double want[12] = {};
        for (int k = 0; k < 3; ++k) {
            const double fv =
                -h * simpson([&](double x) { return e.slope(e.pv, x) * dphi(e.fam, e.u, k, x); });
            const double fw =
                -h * simpson([&](double x) { return e.slope(e.pw, x) * dphi(e.fam, e.u, k, x); });
            for (int j = 0; j < 4; ++j) {
                want[v[j]] += e.hv[k + 3 * j] * fv;
                want[w[j]] += e.hw[k + 3 * j] * fw;
            }
        }
        double scale = 0;
        for (double x : want) scale = std::max(scale, std::fabs(x));
        ASSERT_GT(scale, 0.0);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(V[k], want[k], 1e-6 * scale) << k + 1;
    }
}

// Pressure shape loads: cubic weights on the parameters, g = nu p A / L; straight element gives 0.
TEST(ShapeLoads, PressureShapeLoads) {
    Element e;
    e.del[1] = 0.01;
    e.shapes(0, 0.0); // v = 0.01 (1 - 3 xi^2 + 2 xi^3): p = (0.02, -0.03, 0)
    ASSERT_NEAR(e.pv[0], 0.02, 1e-15);
    ASSERT_NEAR(e.pv[1], -0.03, 1e-15);
    double V[12];
    const double p = 1.0e6, g = 0.3 * p * e.sec[0] / e.elp[0];
    PRSLOD(e.elp, e.sec, e.mat, e.S, p, p, e.pv, e.pw, e.hv, e.hw, e.del, V);
    // F = -g (-0.045 + 0.036, -0.04 + 0.03, -0.01) = g (0.009, 0.01, 0.01); v1 word: 2*F0 - 3*F1
    const double F[3] = {g * (0.045 - 1.8 * 0.02), g * (0.04 - 0.03), g * 0.01};
    EXPECT_NEAR(V[1], 2 * F[0] - 3 * F[1], 1e-6 * g);
    EXPECT_NEAR(V[7], -2 * F[0] + 3 * F[1], 1e-6 * g);
    EXPECT_NEAR(V[5], e.elp[0] * (F[0] - 2 * F[1] + F[2]), 1e-6 * g);
    for (int k : {0, 2, 3, 4, 6, 8, 9, 10}) EXPECT_EQ(V[k], 0.0);
    Element s;
    s.shapes(0, 0.0);
    PRSLOD(s.elp, s.sec, s.mat, s.S, p, p, s.pv, s.pw, s.hv, s.hw, s.del, V);
    for (double x : V) EXPECT_EQ(x, 0.0);
}

// The moment int xi^n exp(lambda xi) skips the divisions of parts it knows are zero (a real
// lambda's imaginary parts, an imaginary lambda's real part); it must give the plain complex series'
// words bit for bit, the signs of zeros included, over real, imaginary and general lambdas of both
// signs with either zero, lambdas whose powers underflow (1e-170, 1e-300, the smallest subnormal),
// the series' limit |lambda| = 2 and the recursion beyond it.
TEST(ShapeFunctions, MomentsBitForBitWithThePlainSeries) {
    using cplx = std::complex<double>;
    const auto plain = [](int n, cplx lam) {
        const double m = std::abs(lam);
        if (m == 0.0) return cplx(1.0 / (n + 1));
        if (m <= 2.0) {
            cplx sum = 0.0, term = 1.0;
            for (int k = 0; k < 80; ++k) {
                const cplx add = term / double(n + k + 1);
                sum += add;
                if (std::abs(add) < 1e-18 * std::abs(sum)) break;
                term *= lam / double(k + 1);
            }
            return sum;
        }
        const cplx el = std::exp(lam);
        cplx I = (el - 1.0) / lam;
        for (int k = 1; k <= n; ++k) I = (el - double(k) * I) / lam;
        return I;
    };
    const double nz = -0.0;
    const double parts[] = {0.37,    -1.3,   2.0,       -2.0, 1.999999999999, 0.0078125, 1e-170,
                            -1e-170, 1e-300, -4.9e-324, 2.5,  -3.1,           1e-8};
    int compared = 0;
    for (const double x : parts)
        for (const double zero : {0.0, nz})
            for (const double other : {0.0, 0.6, -1.1e-170}) // general lambdas with x
                for (int n = 0; n <= 6; ++n)
                    for (const cplx lam : {cplx(x, zero), cplx(zero, x), cplx(x, other), cplx(other, x)}) {
                        if (lam.real() == 0.0 && lam.imag() == 0.0) continue;
                        double m[2];
                        SHPMOM(n, lam.real(), lam.imag(), m);
                        const cplx want = plain(n, lam);
                        EXPECT_EQ(std::bit_cast<std::uint64_t>(m[0]),
                                  std::bit_cast<std::uint64_t>(want.real()))
                            << "n " << n << " lambda " << lam << " real " << m[0] << " against "
                            << want.real();
                        EXPECT_EQ(std::bit_cast<std::uint64_t>(m[1]),
                                  std::bit_cast<std::uint64_t>(want.imag()))
                            << "n " << n << " lambda " << lam << " imag " << m[1] << " against "
                            << want.imag();
                        ++compared;
                    }
    EXPECT_GT(compared, 900);
    // and the closed form of one: int xi exp(xi) = 1
    double m[2];
    SHPMOM(1, 1.0, 0.0, m);
    EXPECT_NEAR(m[0], 1.0, 1e-15);
}

} // namespace
} // namespace zerin
