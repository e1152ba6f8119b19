// The closed-form six-node triangle: its linear stiffness against the constant-strain membrane and
// Morley's plate, exact energies of linear in-plane and quadratic deflection fields, forces and
// tangent against differences of an energy written out here, and its instruction routines.
#include "elements/shell/six_node_triangle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Vec36 = std::array<double, 36>;

constexpr double kUnit[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0}; // unit right triangle
// A triangle in general position.
constexpr double kTilted[9] = {0.3, -0.1, 0.2, 1.4, 0.2, -0.3, 0.5, 1.1, 0.6};

std::vector<double> stiffness_six_node_triangle(const double* xyz, const Vec36& v, double E = 1.0,
                                                double nu = 0.3, double t = 0.1) {
    std::vector<double> K(1296);
    TR6STF(xyz, E, nu, t, v.data(), K.data());
    return K;
}
Vec36 forces(const double* xyz, const Vec36& v, double E = 1.0, double nu = 0.3, double t = 0.1) {
    Vec36 F;
    TR6FRC(xyz, E, nu, t, v.data(), F.data());
    return F;
}

// The element's energy written out from its definition: corner translations u (9) and side
// slopes beta (3).
double energy(const double* P, const double* u, const double* beta, double E, double nu, double t) {
    auto sub = [](const double* a, const double* b, double* r) {
        for (int k = 0; k < 3; ++k) r[k] = a[k] - b[k];
    };
    auto dot = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    double g1[3], g2[3], e3[3], u13[3], u23[3];
    sub(P, P + 6, g1);
    sub(P + 3, P + 6, g2);
    sub(u, u + 6, u13);
    sub(u + 3, u + 6, u23);
    const double n0[3] = {g1[1] * g2[2] - g1[2] * g2[1], g1[2] * g2[0] - g1[0] * g2[2],
                          g1[0] * g2[1] - g1[1] * g2[0]};
    const double twoA = std::sqrt(dot(n0, n0)), A = twoA / 2;
    for (int k = 0; k < 3; ++k) e3[k] = n0[k] / twoA;
    double s1[3], s2[3], s3[3];
    sub(P + 6, P + 3, s1);
    sub(P + 6, P, s2);
    sub(P + 3, P, s3);
    const double L1 = dot(s1, s1), L2 = dot(s2, s2), L3 = dot(s3, s3);
    const double C1 = L2 + L3 - L1, C2 = L3 + L1 - L2, C3 = L1 + L2 - L3;
    const double w1 = dot(e3, u), w2 = dot(e3, u + 3), w3 = dot(e3, u + 6);
    const double q1 = A * beta[0] / std::sqrt(L1), q2 = A * beta[1] / std::sqrt(L2),
                 q3 = A * beta[2] / std::sqrt(L3);
    const double a = 4 * q1 + 4 * q3 - C1 / L3 * w1 + (C3 / L1 + C1 / L3) * w2 - C3 / L1 * w3;
    const double b = 4 * q2 + 4 * q3 + (C3 / L2 + C2 / L3) * w1 - C2 / L3 * w2 - C3 / L2 * w3;
    const double c = 4 * q3 + C2 / L3 * w1 + C1 / L3 * w2 - 2 * w3;
    const double D1 = w1 - w3, D2 = w2 - w3;
    const double E11 = dot(g1, u13) + D1 * D1 / 2 + a * a / 24 + a * b / 12 - c * c / 12;
    const double E22 = dot(g2, u23) + D2 * D2 / 2 + b * b / 24 + a * b / 12 - c * c / 12;
    const double E12 = (dot(g1, u23) + dot(g2, u13)) / 2 + D1 * D2 / 2 + (a + b) * c / 12 - c * c / 8;
    // Cartesian components in the frame (x along g1, y in the plane) by the inverse Jacobian
    const double x2 = dot(g2, g1) / std::sqrt(dot(g1, g1)), y2 = twoA / std::sqrt(dot(g1, g1));
    const double x1 = std::sqrt(dot(g1, g1));
    // J = [[x1, 0], [x2, y2]] rows g1, g2; dual basis columns of J^-1
    const double det = x1 * y2;
    const double J11 = y2 / det, J12 = 0.0, J21 = -x2 / det, J22 = x1 / det; // J^-1 = [[J11 J12],[J21 J22]]
    // eps_ij = sum J^-1_{i a} E_ab J^-1_{j b}
    const double Eab[2][2] = {{E11, E12}, {E12, E22}}, Hab[2][2] = {{a, c}, {c, b}};
    const double Ji[2][2] = {{J11, J12}, {J21, J22}};
    auto cart = [&](const double M[2][2], int i, int j) {
        double s = 0.0;
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 2; ++r) s += Ji[i][p] * M[p][r] * Ji[j][r];
        return s;
    };
    const double ex = cart(Eab, 0, 0), ey = cart(Eab, 1, 1), gxy = 2 * cart(Eab, 0, 1);
    const double kx = -cart(Hab, 0, 0), ky = -cart(Hab, 1, 1), kxy = -2 * cart(Hab, 0, 1);
    const double f = E / (1 - nu * nu);
    auto quad = [&](double x, double y, double g) {
        return f * (x * x + 2 * nu * x * y + y * y + (1 - nu) / 2 * g * g);
    };
    return t * A / 2 * quad(ex, ey, gxy) + A / 2 * t * t * t / 12 * quad(kx, ky, kxy);
}

// A deformed state with all 18 active components non-zero.
Vec36 deformed() {
    Vec36 v{};
    for (int p = 0; p < 36; ++p) v[p] = 0.05 * std::sin(1.7 * p + 0.3);
    return v;
}
// Unit vector of side k of triangle P, run round the triangle: corner 2 to 3, 3 to 1, 1 to 2.
std::array<double, 3> side_of(const double* P, int k) {
    const double* s = P + 3 * ((k + 1) % 3);
    const double* e = P + 3 * ((k + 2) % 3);
    const double L = std::hypot(e[0] - s[0], e[1] - s[1], e[2] - s[2]);
    return {(e[0] - s[0]) / L, (e[1] - s[1]) / L, (e[2] - s[2]) / L};
}
// Side slope k: the midside rotation's component about its side.
double beta_of(const double* P, const Vec36& v, int k) {
    const double* th = v.data() + 6 * (3 + k) + 3;
    const auto c = side_of(P, k);
    return th[0] * c[0] + th[1] * c[1] + th[2] * c[2];
}

TEST(SixNodeTriangle, ZeroDisplacementIsTheLinearTriangle) {
    const Vec36 zero{};
    const auto K = stiffness_six_node_triangle(kUnit, zero);
    EXPECT_NEAR(K[0], 0.05 * 1.35 / 0.91, 1e-12);
    EXPECT_NEAR(K[1], 0.05 * 0.65 / 0.91, 1e-12);
    const double Db = 0.1 * 0.1 * 0.1 / (12 * 0.91);
    EXPECT_NEAR(K[2 + 36 * 2], 0.5 * Db * 0.35 * 16, 1e-15); // Morley: w = 1 - x - y + 2xy
    EXPECT_NEAR(K[2 + 36 * 2], 2.5641e-4, 1e-8);
    const auto F = forces(kUnit, zero);
    for (int p = 0; p < 36; ++p) EXPECT_EQ(F[p], 0.0);
    // corner rotations and midside translations carry nothing
    for (int p = 0; p < 36; ++p) {
        const bool dead = (p / 6 < 3) == (p % 6 >= 3);
        if (!dead) continue;
        for (int q = 0; q < 36; ++q) EXPECT_EQ(K[p + 36 * q], 0.0);
    }
}

TEST(SixNodeTriangle, LinearMembraneAndQuadraticDeflectionFieldsGiveExactEnergies) {
    // in-plane u = 1e-3 (2x + y), v = 1e-3 (-x + 3y); deflection w = +-(1 + x + y - (x^2 + xy + 2y^2)/2),
    // whose inward side slopes at the midpoints are +-(0, 0.75, 0.75). The rotation vector that
    // tilts the surface by a slope beta along the inward normal n x c of a side is beta c, c the
    // side run round the triangle: (-1, 1)/sqrt2, (0, -1) and (1, 0) here. Both signs of the
    // deflection store the same bending energy.
    const double E = 2.0, nu = 0.25, t = 0.2;
    const auto K = stiffness_six_node_triangle(kUnit, Vec36{}, E, nu, t);
    const double f = E / (1 - nu * nu), A = 0.5;
    auto quad = [&](double x, double y, double g) {
        return f * (x * x + 2 * nu * x * y + y * y + (1 - nu) / 2 * g * g);
    };
    const double membrane = t * A / 2 * quad(2e-3, 3e-3, 0.0);
    const double bending = A / 2 * t * t * t / 12 * quad(-1.0, -2.0, -1.0);
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        Vec36 v{};
        for (int i = 0; i < 3; ++i) {
            const double x = kUnit[3 * i], y = kUnit[3 * i + 1];
            v[6 * i] = 1e-3 * (2 * x + y);
            v[6 * i + 1] = 1e-3 * (-x + 3 * y);
            v[6 * i + 2] = sign * (1 + x + y - (x * x + x * y + 2 * y * y) / 2);
        }
        const double beta[3] = {0.0, 0.75, 0.75};
        const double c[3][3] = {{-M_SQRT1_2, M_SQRT1_2, 0}, {0, -1, 0}, {1, 0, 0}};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j) v[6 * (3 + k) + 3 + j] = sign * beta[k] * c[k][j];
        double U = 0.0;
        for (int i = 0; i < 36; ++i)
            for (int j = 0; j < 36; ++j) U += 0.5 * v[i] * K[i + 36 * j] * v[j];
        EXPECT_NEAR(U, membrane + bending, 1e-12 * (membrane + bending));
    }
}

TEST(SixNodeTriangle, TwoTrianglesBentToAConstantCurvatureLeaveTheirSharedSideInBalance) {
    // The unit square split along (0,0)-(1,1), the triangles in either order of corners, bent to
    // w = x^2/2 + 0.3 y^2/2 - 0.2 xy: each midside node takes the rotation of the surface there,
    // theta = (dw/dy, -dw/dx, 0). Morley's triangle holds constant curvatures exactly, so the two
    // triangles together store (1/2) kappa^T Db kappa over the unit area, and the moments at the
    // shared midside node cancel.
    const double E = 1.0, nu = 0.3, t = 0.1, Db = E * t * t * t / (12 * (1 - nu * nu));
    const double kx = 1.0, ky = 0.3, kxy = -0.2;
    const double corner[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Tri {
        int c[3];
    };
    for (const auto& tris : {std::array<Tri, 2>{Tri{{0, 1, 2}}, Tri{{0, 2, 3}}},
                             std::array<Tri, 2>{Tri{{2, 0, 1}}, Tri{{3, 0, 2}}}}) {
        double U = 0.0, shared[3] = {0, 0, 0};
        for (const Tri& tr : tris) {
            double P[9];
            Vec36 v{};
            for (int i = 0; i < 3; ++i) {
                const double x = corner[tr.c[i]][0], y = corner[tr.c[i]][1];
                std::copy(corner[tr.c[i]], corner[tr.c[i]] + 3, P + 3 * i);
                v[6 * i + 2] = kx * x * x / 2 + ky * y * y / 2 + kxy * x * y;
            }
            for (int k = 0; k < 3; ++k) {
                const double x = (P[3 * ((k + 1) % 3)] + P[3 * ((k + 2) % 3)]) / 2;
                const double y = (P[3 * ((k + 1) % 3) + 1] + P[3 * ((k + 2) % 3) + 1]) / 2;
                v[6 * (3 + k) + 3] = ky * y + kxy * x;
                v[6 * (3 + k) + 4] = -(kx * x + kxy * y);
            }
            const auto K = stiffness_six_node_triangle(P, Vec36{}, E, nu, t);
            for (int i = 0; i < 36; ++i) {
                double Kv = 0.0;
                for (int j = 0; j < 36; ++j) Kv += K[i + 36 * j] * v[j];
                U += 0.5 * v[i] * Kv;
                const int node = i / 6, comp = i % 6;
                if (node < 3 || comp < 3) continue;
                const auto* a = corner[tr.c[(node - 3 + 1) % 3]];
                const auto* b = corner[tr.c[(node - 3 + 2) % 3]];
                if (a[0] + b[0] == 2.0 && a[1] + b[1] == 2.0) shared[comp - 3] += Kv; // the diagonal
            }
        }
        const double bending = 0.5 * Db * (kx * kx + 2 * nu * kx * ky + ky * ky + 2 * (1 - nu) * kxy * kxy);
        EXPECT_NEAR(U, bending, 1e-12 * bending);
        for (double m : shared) EXPECT_NEAR(m, 0.0, 1e-14);
    }
}

TEST(SixNodeTriangle, ForcesAreTheEnergyGradientAndTheTangentItsDerivative) {
    const double E = 3.0, nu = 0.3, t = 0.05;
    const Vec36 v = deformed();
    const auto F = forces(kTilted, v, E, nu, t);
    const auto K = stiffness_six_node_triangle(kTilted, v, E, nu, t);
    double u[9], beta[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) u[3 * i + j] = v[6 * i + j];
    for (int k = 0; k < 3; ++k) beta[k] = beta_of(kTilted, v, k);
    const double h = 1e-5;
    double fmax = 0.0;
    for (double f : F) fmax = std::max(fmax, std::fabs(f));
    // corner translations against differences of the energy
    for (int i = 0; i < 9; ++i) {
        double up[9], um[9];
        std::copy(u, u + 9, up);
        std::copy(u, u + 9, um);
        up[i] += h, um[i] -= h;
        const double d =
            (energy(kTilted, up, beta, E, nu, t) - energy(kTilted, um, beta, E, nu, t)) / (2 * h);
        EXPECT_NEAR(F[6 * (i / 3) + i % 3], d, 1e-6 * fmax) << i;
    }
    // midside components: the side's cosine times the slope derivative
    for (int k = 0; k < 3; ++k) {
        double bp[3], bm[3];
        std::copy(beta, beta + 3, bp);
        std::copy(beta, beta + 3, bm);
        bp[k] += h, bm[k] -= h;
        const double d = (energy(kTilted, u, bp, E, nu, t) - energy(kTilted, u, bm, E, nu, t)) / (2 * h);
        const auto c = side_of(kTilted, k);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(F[6 * (3 + k) + 3 + j], c[j] * d, 1e-6 * fmax) << k << j;
    }
    // tangent: differences of the forces, column by column; exactly symmetric
    double kmax = 0.0;
    for (double x : K) kmax = std::max(kmax, std::fabs(x));
    for (int p = 0; p < 36; ++p) {
        const int node = p / 6, comp = p % 6;
        if ((node < 3) != (comp < 3)) continue;
        Vec36 vp = v, vm = v;
        double scale = 1.0;
        if (node < 3) {
            vp[p] += h, vm[p] -= h;
        } else { // change the slope by h: a rotation h about the side
            const auto c = side_of(kTilted, node - 3);
            for (int j = 0; j < 3; ++j) {
                vp[6 * node + 3 + j] += h * c[j];
                vm[6 * node + 3 + j] -= h * c[j];
            }
            scale = c[comp - 3];
        }
        const auto Fp = forces(kTilted, vp, E, nu, t), Fm = forces(kTilted, vm, E, nu, t);
        for (int r = 0; r < 36; ++r) {
            EXPECT_NEAR(K[r + 36 * p], scale * (Fp[r] - Fm[r]) / (2 * h), 1e-6 * kmax) << r << "," << p;
            EXPECT_EQ(K[r + 36 * p], K[p + 36 * r]);
        }
    }
}

TEST(SixNodeTriangle, SideSlopesAreTheRotationsAboutTheSides) {
    Vec36 v = deformed();
    const auto F = forces(kUnit, v);
    const auto K = stiffness_six_node_triangle(kUnit, v);
    // side 3 (corners 1-2) lies along x: its midside node 6 couples through component 4 only
    for (int c : {4, 5}) {
        EXPECT_EQ(F[6 * 5 + c], 0.0);
        for (int q = 0; q < 36; ++q) EXPECT_EQ(K[6 * 5 + c + 36 * q], 0.0);
    }
    EXPECT_NE(F[6 * 5 + 3], 0.0);
    // a rotation about the normal or across a side tilts nothing: the forces stay
    Vec36 w = v;
    w[6 * 5 + 4] += 0.3, w[6 * 5 + 5] -= 0.2;
    w[6 * 3 + 3] += 0.1, w[6 * 3 + 4] += 0.1, w[6 * 3 + 5] += 0.4; // (1, 1) across side 1, and z
    const auto Fw = forces(kUnit, w);
    for (int p = 0; p < 36; ++p) EXPECT_NEAR(Fw[p], F[p], 1e-15) << p;
    // a reversed midside rotation is the opposite slope: the flat triangle bent by it alone
    // answers with the opposite bending forces (the energy is even in the slopes and
    // deflections), which are the linear stiffness's up to the moderate-rotation strains
    Vec36 one{}, rev{};
    one[6 * 4 + 4] = -2e-3, rev[6 * 4 + 4] = 2e-3;
    const auto F1 = forces(kUnit, one), F2 = forces(kUnit, rev);
    const auto K0 = stiffness_six_node_triangle(kUnit, Vec36{});
    for (int p = 0; p < 36; ++p) {
        double Kv = 0.0;
        for (int j = 0; j < 36; ++j) Kv += K0[p + 36 * j] * one[j];
        if ((p / 6 < 3) && (p % 6 < 2)) continue; // in-plane corner forces: the moderate-rotation strains
        EXPECT_NEAR(F1[p], Kv, 1e-3 * std::fabs(Kv) + 1e-16) << p;
        EXPECT_NEAR(F2[p], -F1[p], 1e-12 * std::fabs(F1[p]) + 1e-20) << p;
    }
}

// ---------------------------------------------------------------------------------------------
// Instruction routines

struct Model {
    std::vector<int> MNPC{1, 2, 3, 4, 5, 6}, MPMNPC{1, 7}, MELMAT{1}, MELGEO{1}, MATYP{1}, MGETYP{1};
    std::vector<double> TCOORD{0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0.5, 0, 0, 0.5, 0, 0.5, 0, 0};
    std::vector<double> TMAPA{2.1e11, 0.3, 3.55e8, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> TCRGEO{0.01};
    std::vector<double> HIST = std::vector<double>(1367, 7.0);
    int init(int len, int lpu) {
        int e = 0;
        TriSh20(1, MNPC.data(), MPMNPC.data(), MELMAT.data(), MELGEO.data(), TCOORD.data(), 10, TMAPA.data(),
                1, TCRGEO.data(), MATYP.data(), MGETYP.data(), 30, 6, HIST.data(), len, lpu, e);
        return e;
    }
};

TEST(SixNodeTriangle, InitiateRefusesWrongMaterialLengthAndZeroArea) {
    struct Case {
        const char* name;
        void (*change)(Model&, int& len);
    };
    const Case cases[] = {
        {"material type 10", [](Model& m, int&) { m.MATYP[0] = 10; }},
        {"record length 1366", [](Model&, int& len) { len = 1366; }},
        {"collinear corners", [](Model& m, int&) { m.TCOORD[7] = 0.0, m.TCOORD[6] = 2.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing l;
        Model m;
        int len = 1367;
        c.change(m, len);
        EXPECT_EQ(m.init(len, Listing::LPU), -1);
        const auto lines = l.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back(), "*** ERROR IN TriSh20 ***");
        EXPECT_EQ(m.HIST, std::vector<double>(1367, 7.0));
    }
}

TEST(SixNodeTriangle, StiffnessIsKeptAndUpdateNeedsIt) {
    Listing l;
    Model m;
    ASSERT_EQ(m.init(1367, Listing::LPU), 0);
    EXPECT_EQ(m.HIST[0], -1367.0);
    EXPECT_EQ(std::vector<double>(m.HIST.begin() + 1, m.HIST.begin() + 8),
              (std::vector<double>{6, 36, 1332, 1368, 0.01, 30, 1}));
    EXPECT_EQ(m.HIST[26], 2.1e11);
    EXPECT_EQ(m.HIST[29], 0.00001 * 2.1e11);
    std::vector<double> U(36, 0.0), F(36, 1.0), EK(1296), EK2(1296);
    int e = 0;
    TriSh22(1, m.MNPC.data(), m.MPMNPC.data(), U.data(), F.data(), m.HIST.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"", "*** ERROR IN TriSh22 ***"}));
    for (int p = 0; p < 36; ++p) U[p] = 1e-3 * std::cos(p + 1.0);
    e = 0;
    TriSh21(1, EK.data(), m.MNPC.data(), m.MPMNPC.data(), U.data(), F.data(), m.HIST.data(), Listing::LPU, e);
    EXPECT_EQ(m.HIST[0], 1367.0);
    const auto K0 = stiffness_six_node_triangle(
        m.TCOORD.data(),
        [&] {
            Vec36 v;
            std::copy(U.begin(), U.end(), v.begin());
            return v;
        }(),
        2.1e11, 0.3, 0.01);
    EXPECT_EQ(EK, K0);
    for (double& x : U) x *= 2.0;
    TriSh21(1, EK2.data(), m.MNPC.data(), m.MPMNPC.data(), U.data(), F.data(), m.HIST.data(), Listing::LPU,
            e);
    EXPECT_EQ(EK2, EK);
    TriSh22(1, m.MNPC.data(), m.MPMNPC.data(), U.data(), F.data(), m.HIST.data(), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(std::vector<double>(m.HIST.begin() + 1331, m.HIST.end()), F);
}

} // namespace
} // namespace zerin
