// How far hand-built element states lie outside their own surfaces, against the surfaces by hand:
// for each kind a state inside (a negative value), one on the surface (0) and each way of leaving it.
#include "analysis/element_state_checks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/spring/spring_formulation2.hpp"

namespace zerin {
namespace {

struct Expect {
    std::string what;
    double value, hand;
};

void check(const std::vector<Expect>& cases, double tol) {
    for (const Expect& c : cases) EXPECT_NEAR(c.value, c.hand, tol) << c.what;
}

// -- spudcan: sand, SNAME form, fully hardened (plastic rotation beyond its reference, weight 1): the
// outer surface sqrt(h^2 + (M/M0)^2) = 4 v (1 - v), h = H/H0, H0 = 0.12 VPRE, M0 = 0.075 2R VPRE --
TEST(ElementStateChecks, SpudcanAgainstItsOuterSurface) {
    const double vpre = 1.0e7, R = 5.0, H0 = 0.12 * vpre, M0 = 0.075 * 2.0 * R * vpre;
    std::vector<double> M(60, 0.0);
    M[0] = vpre, M[1] = R, M[2] = 90.0, M[3] = M[4] = M[5] = 1.0e7, M[6] = 0.3, M[7] = 30.0;
    M[10] = 1.0, M[11] = 0.3, M[12] = 1.4, M[49] = 8.0;
    double relpa[14] = {};
    relpa[3] = R, relpa[5] = vpre;
    const double up[6] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0}; // 1 rad: far beyond the reference rotation
    auto at = [&](double H, double V, double Mm) {
        const double F[6] = {H, 0.0, -V, 0.0, Mm, 0.0};
        return spudcan_state_value(F, up, M.data(), relpa, 6);
    };
    const double s3 = 4.0 * 0.3 * 0.7, s02 = 4.0 * 0.02 * 0.98;
    check({{"inside, v 0.5", at(0.9 * H0, 0.5 * vpre, 0.0), -0.1},
           {"on it by moment and shear", at(0.6 * H0, 0.5 * vpre, 0.8 * M0), 0.0},
           {"20 % outside by shear", at(1.2 * H0, 0.5 * vpre, 0.0), 0.2},
           {"15 % outside by moment", at(0.0, 0.5 * vpre, 1.15 * M0), 0.15},
           {"12 % outside at v 0.3 (a share of 4v(1-v))", at(1.12 * s3 * H0, 0.3 * vpre, 0.0), 0.12},
           {"near v 0: a share of at least 0.25", at(0.1 * H0, 0.02 * vpre, 0.0), (0.1 - s02) / 0.25},
           {"above the preload", at(0.0, 1.05 * vpre, 0.0), 0.05},
           {"lifted", at(0.0, -0.1 * vpre, 0.0), 0.1}},
          1e-9);
}

// -- joint spring (formulation 2), API interaction |u1|^1.75 + |u5| + |u6| - 1 with u = F / (r F1),
// the capacity factor r from the plastic curve (d - q F1/k0, q) at |kappa| --
TEST(ElementStateChecks, JointSpringAgainstItsCapacity) {
    constexpr int mx = 60;
    const double F1 = 1.0e6, d1 = 1.0e-3;
    std::vector<double> tmapa(5 * mx, 0.0);
    // the spring: components 1, 5, 6 on curve materials 2, 3, 4 (2-4 linear, on 5); API exponents
    double* spring = tmapa.data();
    const double comps[6] = {2, 5, 5, 5, 3, 4};
    for (int i = 0; i < 6; ++i) spring[i] = comps[i];
    const double api[5] = {1.75, 0.0, 1.0, 1.0, 1.0};
    for (int i = 0; i < 5; ++i) spring[40 + i] = api[i];
    // each curve: k0 = F1/d1, points (d1, 1) and (2 d1, 1.2): plastic points (0, 1) and (0.8 d1, 1.2)
    for (int m = 2; m <= 5; ++m) {
        double* c = tmapa.data() + (m - 1) * mx;
        c[6] = 10.0;
        const double rec[7] = {F1 / d1, F1, 2.0, d1, 1.0, 2.0 * d1, 1.2};
        for (int i = 0; i < 7; ++i) c[9 + i] = rec[i];
    }
    const std::int32_t melmat[1] = {1};
    auto value = [&](double f1, double f5, double f6, double kappa1, bool disconnected = false) {
        std::vector<double> H(kJointSpringHistory, 0.0);
        int e = 0;
        Spring20(1, H.data(), kJointSpringHistory, tmapa.data(), mx, melmat, 6, e);
        EXPECT_EQ(e, 0);
        const JointSpringLayout L = joint_spring_layout(H.data());
        double* prev = H.data() + L.c - 1;
        const double f[3] = {f1, f5, f6};
        for (int i = 0; i < 3; ++i) prev[7 + L.s * i] = f[i];
        prev[6] = kappa1;
        if (disconnected) H[16] = 1.0;
        return joint_spring_state_value(H.data(), spring, tmapa.data(), mx, 6);
    };
    const double u1 = 0.8 / 1.1; // kappa 0.4 d1: r = 1.1
    check({{"inside", value(0.5 * F1, 0.3 * F1, 0.0, 0.0), std::pow(0.5, 1.75) + 0.3 - 1.0},
           {"on it by bending alone", value(0.0, 0.6 * F1, 0.4 * F1, 0.0), 0.0},
           {"outside", value(0.8 * F1, 0.5 * F1, 0.0, 0.0), std::pow(0.8, 1.75) + 0.5 - 1.0},
           {"the capacity grown by the plastic deformation", value(0.8 * F1, 0.5 * F1, 0.0, 0.4 * d1),
            std::pow(u1, 1.75) + 0.5 - 1.0},
           {"a disconnected joint", value(5.0 * F1, 0.0, 0.0, 0.0, true), -1.0}},
          1e-9);
}

// -- cutting-plane spring (formulation 1): |F1| against the capacity of group 1, the resultant of F2,
// F3 against group 2; capacity curve (kappa/FY, capacity) (0, 100) (0.01, 150), FY 100 --
TEST(ElementStateChecks, CuttingPlaneSpringAgainstItsCapacityCurve) {
    constexpr int mx = 30;
    std::vector<double> tmapa(3 * mx, 0.0);
    tmapa[0] = 2.0, tmapa[1] = 3.0;
    for (int m = 2; m <= 3; ++m) {
        double* c = tmapa.data() + (m - 1) * mx;
        c[6] = 10.0;
        const double rec[6] = {1.0e4, 2.0, 0.0, 100.0, 0.01, 150.0};
        for (int i = 0; i < 6; ++i) c[9 + i] = rec[i];
    }
    auto value = [&](double f1, double f2, double f3, double k1, double k2, int& group) {
        std::vector<double> H(21, 0.0);
        H[0] = 6.0, H[1] = 5.0, H[5] = k1, H[10] = k2;
        H[15] = f1, H[16] = f2, H[17] = f3;
        return cutting_plane_state_value(H.data(), tmapa.data(), tmapa.data(), mx, group);
    };
    int g1 = 0, g2 = 0, g3 = 0, g4 = 0, g5 = 0;
    check({{"inside", value(90.0, 60.0, 0.0, 0.0, 0.0, g1), -0.1},
           {"group 1 beyond its capacity", value(-120.0, 0.0, 0.0, 0.0, 0.0, g2), 0.2},
           {"group 1 hardened to 125", value(120.0, 0.0, 0.0, 0.5, 0.0, g3), -0.05},
           {"group 2 on its capacity", value(0.0, 60.0, 80.0, 0.0, 0.0, g4), 0.0},
           {"group 2 beyond it", value(0.0, 90.0, 80.0, 0.0, 0.0, g5),
            (std::hypot(90.0, 80.0) - 100.0) / 100.0}},
          1e-9);
    EXPECT_EQ(g2, 1);
    EXPECT_EQ(g5, 2);
}

// -- friction spring (formulation 4): the friction force against mu N of the converged forces --
TEST(ElementStateChecks, FrictionAgainstItsLimit) {
    auto value = [](const std::vector<int>& fric, const std::vector<int>& force, double mu,
                    const std::vector<double>& B) {
        std::vector<double> H(60, 0.0);
        H[13] = static_cast<double>(fric.size());
        for (std::size_t i = 0; i < fric.size(); ++i) H[14 + i] = fric[i];
        H[16] = static_cast<double>(force.size());
        for (std::size_t i = 0; i < force.size(); ++i) H[17 + i] = force[i];
        H[19] = mu;
        for (std::size_t i = 0; i < 6; ++i) H[32 + i] = B[i];
        double f = 0.0, limit = 0.0;
        return friction_state_value(H.data(), f, limit);
    };
    check(
        {{"sticking", value({1}, {3}, 0.5, {400, 0, -1000, 0, 0, 0}), -0.2},
         {"slipping at the limit, two components", value({1, 2}, {3}, 0.5, {300, 400, 1000, 0, 0, 0}), 0.0},
         {"above the limit", value({1}, {3}, 0.5, {600, 0, -1000, 0, 0, 0}), 0.2},
         {"a slip force where no force component is named", value({1}, {}, 50.0, {60, 0, 0, 0, 0, 0}), 0.2}},
        1e-12);
    // a friction force without a normal force
    EXPECT_GT(value({1}, {3}, 0.5, {10, 0, 0, 0, 0, 0}), 1e20);
}

// -- line spring: the ligament yield value of regime 0 at m = 0, f = A_b n + A_c n^2 + A_d (q = 0),
// n = N / (2 sigma T), crack depth ratio 0.01: A_b = -0.031031, A_c = 0.415, A_d = -0.365430 --
TEST(ElementStateChecks, LineSpringAgainstTheLigamentSurface) {
    std::vector<double> H(154, 0.0);
    H[0] = 154, H[2] = 27, H[3] = 37, H[7] = 105;
    const double sigma = 3.55e8, T = 0.02;
    const double mat[4] = {2.1e11, 0.3, sigma, 0.1};
    for (int i = 0; i < 4; ++i) H[26 + i] = mat[i];
    H[36] = 0.5, H[37] = T; // element length, thickness, no crack depth
    H[104 + 6] = 0.9 * 2.0 * sigma * T;
    H[104 + 8] = 1.2 * 2.0 * sigma * T;
    double f[2];
    line_spring_state_values(H.data(), f);
    check({{"point 1 inside", f[0], -0.0572083}, {"point 2 outside", f[1], 0.1949323}}, 2e-6);
}

// -- fibre points: |sigma - (alpha1 + alpha2)| against sy + R1 + R2 (model -1); the multilinear curve
// (model -3) at the point's strain --
TEST(ElementStateChecks, FibrePointAgainstItsMaterial) {
    const double sy = 3.55e8;
    double p1[14] = {2.1e11, 0.3, sy, 0.0, 0.0, -1.0};
    auto point = [](double sig, double a1, double r1, double eps = 0.0) {
        std::vector<double> S(20, 0.0);
        S[5] = eps, S[15] = sig, S[16] = a1, S[18] = r1;
        return S;
    };
    auto v1 = [&](const std::vector<double>& S, double ry = 1.0) {
        return fibre_point_state_value(S.data(), p1, ry, 1.0);
    };
    double p3[14] = {2.0e11, 0.3, 4.0e8, 0.0, 0.0, -3.0, 5.0e8, 0.05, 5.5e8, 0.2};
    const double on3 = 4.0e8 + (0.01 - 2.0e-3) * 1.0e8 / 0.048;
    auto v3 = [&](double sig, double eps) {
        return fibre_point_state_value(point(sig, 0, 0, eps).data(), p3, 1, 1);
    };
    check({{"on the surface", v1(point(sy, 0, 0)), 0.0},
           {"inside", v1(point(-0.5 * sy, 0, 0)), -0.5},
           {"20 % beyond", v1(point(1.2 * sy, 0, 0)), 0.2},
           {"on the surface moved by a back stress", v1(point(-sy + 0.5e8, 0.5e8, 0)), 0.0},
           {"beyond the surface grown by R1", v1(point(4.5e8, 0, 0.5e8)), 0.45e8 / sy},
           {"yield stress halved by heat", v1(point(0.6 * sy, 0, 0), 0.5), 0.2},
           {"on the multilinear curve", v3(on3, 0.01), 0.0},
           {"off the multilinear curve", v3(4.8e8, 0.01), (4.8e8 - on3) / 4.0e8},
           {"ruptured and still carrying", v3(1.0e8, 0.25), 0.25}},
          1e-9);
}

// -- shell stress points: Ilyushin's surface of N0 = sy t, M0 = sy t^2 / 4 at sy = fy/1.12 --
TEST(ElementStateChecks, ShellPointAgainstTheYieldSurfaceAtFyOver112) {
    const double fy = 3.55e8, sy = fy / 1.12, t = 0.02, N0 = sy * t, M0 = sy * t * t / 4.0;
    double mat[11] = {2.1e11, 0.3, sy, 2.0e9 / 1.12, 1.2e-5, 0.0, 0.1, 4.0e8 / 1.12, 0.15, 1.0, 1.0};
    auto v = [&](std::vector<double> R, double hard = 0.0) {
        return shell_point_state_value(R.data(), hard, mat, t);
    };
    const double r = 1.0 + mat[3] / N0 * 1.0e-3 * N0 / sy; // hardened by HARD = 0.001 N0 on its first slope
    check({{"inside", v({0.9 * N0, 0, 0, 0, 0, 0}), -0.1},
           {"at fy: 12 % outside", v({fy * t, 0, 0, 0, 0, 0}), 0.12},
           {"on it by force and moment", v({0.6 * N0, 0, 0, 0.8 * M0, 0, 0}), 0.0},
           {"outside by moment", v({0, 0, 0, 1.1 * M0, 0, 0}), 0.1},
           {"outside in shear", v({0, 0, 0.7 * N0, 0, 0, 0}), std::sqrt(3.0) * 0.7 - 1.0},
           {"on the hardened surface", v({r * N0, 0, 0, 0, 0, 0}, 1.0e-3 * N0), 0.0}},
          1e-9);
}

} // namespace
} // namespace zerin
