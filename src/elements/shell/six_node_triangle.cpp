#include "elements/shell/six_node_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// The element's energy is Pi = 1/2 E^T Mm E + 1/2 h^T Mb h over the twelve variables z = (corner
// translations u1, u2, u3; side slopes beta1..3): E the three covariant membrane strains, each
// linear plus quadratic in z, and h = (a, b, c) the three (negative) second derivatives of the
// deflection in the triangle's parameters, linear in z. Its gradient and Hessian follow exactly by
// the chain rule, so the tangent is symmetric and fits the forces.
//
// The side slope of side k is the midside rotation's component along the side, taken in the
// direction that runs round the triangle (corner 2 to 3, 3 to 1, 1 to 2) with the normal
// g1 x g2: a rotation theta tilts the surface by theta . (m x n) along a direction m, and for the
// inward normal m = n x c of a side that is theta . c. The slope keeps its sign, so two triangles
// that share a side read its rotation as opposite inward slopes of one smooth surface; a
// rotation about the normal or across the side carries no stiffness.
constexpr int NZ = 12;
using Vec = double[NZ];

struct Energy {
    double grad[NZ];
    double hess[NZ][NZ];
    double side[3][3]; // unit vectors of the three sides, round the triangle
};

void tri6_energy(const double* XYZ, double E, double NU, double T, const double* V, Energy& out,
                 bool hessian) {
    const double* P1 = XYZ;
    const double* P2 = XYZ + 3;
    const double* P3 = XYZ + 6;
    double g1[3], g2[3], s1[3], s2[3], s3[3];
    for (int k = 0; k < 3; ++k) {
        g1[k] = P1[k] - P3[k];
        g2[k] = P2[k] - P3[k];
        s1[k] = P3[k] - P2[k];
        s2[k] = P1[k] - P3[k];
        s3[k] = P2[k] - P1[k];
    }
    const double L1s = dot3(s1, s1), L2s = dot3(s2, s2), L3s = dot3(s3, s3);
    const double L1 = std::sqrt(L1s), L2 = std::sqrt(L2s), L3 = std::sqrt(L3s);
    const double C1 = L2s + L3s - L1s, C2 = L3s + L1s - L2s, C3 = L1s + L2s - L3s;
    const double A = std::sqrt((C1 * C2 + C2 * C3 + C3 * C1) / 16.0);
    double n[3] = {g1[1] * g2[2] - g1[2] * g2[1], g1[2] * g2[0] - g1[0] * g2[2],
                   g1[0] * g2[1] - g1[1] * g2[0]};
    for (double& v : n) v /= 2.0 * A;
    const double* sides[3] = {s1, s2, s3};
    const double Ls[3] = {L1, L2, L3};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) out.side[k][j] = sides[k][j] / Ls[k];

    // -- dual basis of the plane in an orthonormal in-plane frame --
    const double G11 = dot3(g1, g1), G12 = dot3(g1, g2), G22 = dot3(g2, g2), det = G11 * G22 - G12 * G12;
    const double H11 = G22 / det, H12 = -G12 / det, H22 = G11 / det;
    double e1[3], e2[3];
    for (int k = 0; k < 3; ++k) e1[k] = g1[k] / std::sqrt(G11);
    e2[0] = n[1] * e1[2] - n[2] * e1[1];
    e2[1] = n[2] * e1[0] - n[0] * e1[2];
    e2[2] = n[0] * e1[1] - n[1] * e1[0];
    double d1[3], d2[3];
    for (int k = 0; k < 3; ++k) {
        d1[k] = H11 * g1[k] + H12 * g2[k];
        d2[k] = H12 * g1[k] + H22 * g2[k];
    }
    const double ax = dot3(d1, e1), ay = dot3(d1, e2), bx = dot3(d2, e1), by = dot3(d2, e2);
    // strains (xx, yy, gamma) = Tm * (E11, E22, E12); curvatures = -Tm * (a, b, c)
    const double Tm[3][3] = {{ax * ax, bx * bx, 2 * ax * bx},
                             {ay * ay, by * by, 2 * ay * by},
                             {2 * ax * ay, 2 * bx * by, 2 * (ax * by + bx * ay)}};
    const double f = E / (1.0 - NU * NU);
    const double Dm[3][3] = {{f, f * NU, 0}, {f * NU, f, 0}, {0, 0, f * (1 - NU) / 2}};
    double TDT[3][3];
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s) {
            double v = 0.0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) v += Tm[i][r] * Dm[i][j] * Tm[j][s];
            TDT[r][s] = v;
        }
    double Mm[3][3], Mb[3][3];
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 3; ++s) {
            Mm[r][s] = T * A * TDT[r][s];
            Mb[r][s] = A * T * T * T / 12.0 * TDT[r][s];
        }

    // -- the variables --
    double z[NZ];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) z[3 * i + j] = V[6 * i + j];
    for (int k = 0; k < 3; ++k) {
        const double* th = V + 6 * (3 + k) + 3;
        z[9 + k] = dot3(th, out.side[k]); // the side slope: the rotation about the side
    }
    // -- linear parts --
    Vec w[3] = {}, q[3] = {}, la = {}, lb = {}, lc = {}, dD1 = {}, dD2 = {}, l11 = {}, l22 = {}, l12 = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) w[i][3 * i + j] = n[j];
    for (int k = 0; k < 3; ++k) q[k][9 + k] = A / Ls[k];
    const double r1 = C1 / L3s, r2 = C2 / L3s, r31 = C3 / L1s, r32 = C3 / L2s;
    for (int m = 0; m < NZ; ++m) {
        la[m] = 4 * q[0][m] + 4 * q[2][m] - r1 * w[0][m] + (r31 + r1) * w[1][m] - r31 * w[2][m];
        lb[m] = 4 * q[1][m] + 4 * q[2][m] + (r32 + r2) * w[0][m] - r2 * w[1][m] - r32 * w[2][m];
        lc[m] = 4 * q[2][m] + r2 * w[0][m] + r1 * w[1][m] - 2 * w[2][m];
        dD1[m] = w[0][m] - w[2][m];
        dD2[m] = w[1][m] - w[2][m];
    }
    for (int j = 0; j < 3; ++j) {
        l11[j] += g1[j], l11[6 + j] -= g1[j];
        l22[3 + j] += g2[j], l22[6 + j] -= g2[j];
        l12[3 + j] += g1[j] / 2, l12[j] += g2[j] / 2, l12[6 + j] -= (g1[j] + g2[j]) / 2;
    }
    auto zdot = [&](const Vec& v) {
        double s = 0.0;
        for (int m = 0; m < NZ; ++m) s += v[m] * z[m];
        return s;
    };
    const double a = zdot(la), b = zdot(lb), c = zdot(lc), D1 = zdot(dD1), D2 = zdot(dD2);
    const double Es[3] = {zdot(l11) + D1 * D1 / 2 + a * a / 24 + a * b / 12 - c * c / 12,
                          zdot(l22) + D2 * D2 / 2 + b * b / 24 + a * b / 12 - c * c / 12,
                          zdot(l12) + D1 * D2 / 2 + (a + b) * c / 12 - c * c / 8};
    // -- strain gradients --
    Vec dE[3];
    for (int m = 0; m < NZ; ++m) {
        dE[0][m] = l11[m] + D1 * dD1[m] + a * la[m] / 12 + (b * la[m] + a * lb[m]) / 12 - c * lc[m] / 6;
        dE[1][m] = l22[m] + D2 * dD2[m] + b * lb[m] / 12 + (b * la[m] + a * lb[m]) / 12 - c * lc[m] / 6;
        dE[2][m] = l12[m] + (D2 * dD1[m] + D1 * dD2[m]) / 2 + ((la[m] + lb[m]) * c + (a + b) * lc[m]) / 12 -
                   c * lc[m] / 4;
    }
    double sig[3], mom[3];
    const double h[3] = {a, b, c};
    const double* P[3] = {la, lb, lc};
    for (int r = 0; r < 3; ++r) {
        sig[r] = Mm[r][0] * Es[0] + Mm[r][1] * Es[1] + Mm[r][2] * Es[2];
        mom[r] = Mb[r][0] * h[0] + Mb[r][1] * h[1] + Mb[r][2] * h[2];
    }
    for (int m = 0; m < NZ; ++m) {
        double v = 0.0;
        for (int r = 0; r < 3; ++r) v += sig[r] * dE[r][m] + mom[r] * P[r][m];
        out.grad[m] = v;
    }
    if (!hessian) return;
    // -- Hessian: Mm-weighted products of strain gradients, stress-weighted strain curvatures and
    // the bending term --
    for (int i = 0; i < NZ; ++i)
        for (int j = i; j < NZ; ++j) {
            double v = 0.0;
            for (int r = 0; r < 3; ++r)
                for (int s = 0; s < 3; ++s)
                    v += Mm[r][s] * dE[r][i] * dE[s][j] + Mb[r][s] * P[r][i] * P[s][j];
            const double ab = (la[i] * lb[j] + lb[i] * la[j]) / 12, cc = lc[i] * lc[j];
            v += sig[0] * (dD1[i] * dD1[j] + la[i] * la[j] / 12 + ab - cc / 6);
            v += sig[1] * (dD2[i] * dD2[j] + lb[i] * lb[j] / 12 + ab - cc / 6);
            v += sig[2] * ((dD1[i] * dD2[j] + dD2[i] * dD1[j]) / 2 +
                           ((la[i] + lb[i]) * lc[j] + lc[i] * (la[j] + lb[j])) / 12 - cc / 4);
            out.hess[i][j] = v;
            out.hess[j][i] = v;
        }
}

// Variable and factor of each of the 36 element dofs: corners' translations, midsides' rotations
// (the side's direction cosine); -1 for the dofs without stiffness.
void dof_map(const Energy& en, int* var, double* fac) {
    for (int p = 0; p < 36; ++p) {
        const int node = p / 6, comp = p % 6;
        var[p] = -1;
        fac[p] = 0.0;
        if (node < 3 && comp < 3) {
            var[p] = 3 * node + comp;
            fac[p] = 1.0;
        } else if (node >= 3 && comp >= 3) {
            var[p] = 9 + node - 3;
            fac[p] = en.side[node - 3][comp - 3];
        }
    }
}

} // namespace

namespace {

// The energy's derivatives at V with the variable and factor of each element dof.
struct Mapped {
    Energy en;
    int var[36];
    double fac[36];
};
void mapped(const double* XYZ, double E, double NU, double T, const double* V, bool hessian, Mapped& m) {
    tri6_energy(XYZ, E, NU, T, V, m.en, hessian);
    dof_map(m.en, m.var, m.fac);
}

} // namespace

void TR6FRC(const double* XYZ, double E, double NU, double T, const double* V, double* F) {
    Mapped m;
    mapped(XYZ, E, NU, T, V, false, m);
    for (int p = 0; p < 36; ++p) F[p] = m.var[p] < 0 ? 0.0 : m.fac[p] * m.en.grad[m.var[p]];
}

void TR6STF(const double* XYZ, double E, double NU, double T, const double* V, double* K) {
    Mapped m;
    mapped(XYZ, E, NU, T, V, true, m);
    for (int j = 0; j < 36; ++j)
        for (int i = 0; i < 36; ++i)
            K[i + 36 * j] =
                m.var[i] < 0 || m.var[j] < 0 ? 0.0 : m.fac[i] * m.fac[j] * m.en.hess[m.var[i]][m.var[j]];
}

// ---------------------------------------------------------------------------------------------
// Instruction routines
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kLen = 1367, kStiff = 36, kForce = 1332;

void tri6_fail(int LPU, const char* NAME, int& IERR) {
    error_in_at_margin(LPU, NAME);
    IERR = -1;
}

// The 36 element displacements from U, node by node.
void tri6_gather(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* V) {
    const int* nodes = MNPC + MPMNPC[IEL - 1] - 1;
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 6; ++c) V[6 * k + c] = U[6L * (nodes[k] - 1) + c];
}

} // namespace

bool shell_hardening(const double* TM, int IEL, int MAT, double& H, std::string& WHY) {
    H = 0.00001 * TM[0];
    if (!(std::fabs(TM[5]) < 10.0 && nint_code(TM[5]) == -3)) return true;
    // The slope runs from the yield point to the first curve point: that point must lie beyond
    // the yield strain, or the slope is infinite or negative.
    const double span = TM[7] - TM[2] / TM[0];
    if (!(span > 0.0)) {
        WHY = " Shell element " + ed::I(IEL, 8) + ": material " + ed::I(MAT, 8) +
              ": first hardening-curve strain" + ed::E(TM[7], 12, 4) + " is not beyond the yield strain" +
              ed::E(TM[2] / TM[0], 12, 4);
        return false;
    }
    H = (TM[6] - TM[2]) / span;
    return true;
}

void TriSh20(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
             const double* TCOORD, int MXMAPR, const double* TMAPA, int MXGEPR, const double* TCRGEO,
             const int* MATYP, const int*, int ISHELM, int, double* HIST, int LEN, int LPU, int& IERR) {
    auto fail = [&](const std::string& why) {
        if (!why.empty()) unit_write(LPU, why);
        tri6_fail(LPU, "TriSh20", IERR);
    };
    const int mat = MELMAT[IEL - 1], geo = MELGEO[IEL - 1];
    const double* TM = TMAPA + static_cast<long>(mat - 1) * MXMAPR;
    const double t = TCRGEO[static_cast<long>(geo - 1) * MXGEPR];
    if (MATYP[mat - 1] != 1)
        return fail(" Shell element " + ed::I(IEL, 8) + ": material " + ed::I(mat, 8) + " has type " +
                    ed::I(MATYP[mat - 1], 6) + "; the six-node triangle takes material type 1");
    if (LEN != kLen) return fail("");
    if (!(t > 0.0))
        return fail(" Shell element " + ed::I(IEL, 8) + ": thickness of cross-section " + ed::I(geo, 8) +
                    " is not positive:" + ed::E(t, 12, 4));
    const int* nodes = MNPC + MPMNPC[IEL - 1] - 1;
    double xyz[18];
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 3; ++c) xyz[3 * k + c] = TCOORD[3L * (nodes[k] - 1) + c];
    // -- a triangle without area has no normal: refused before its stiffness divides by it --
    double Ls[3];
    for (int k = 0; k < 3; ++k) {
        const double* p = xyz + 3 * ((k + 1) % 3);
        const double* r = xyz + 3 * ((k + 2) % 3);
        Ls[k] = (p[0] - r[0]) * (p[0] - r[0]) + (p[1] - r[1]) * (p[1] - r[1]) + (p[2] - r[2]) * (p[2] - r[2]);
    }
    const double C1 = Ls[1] + Ls[2] - Ls[0], C2 = Ls[2] + Ls[0] - Ls[1], C3 = Ls[0] + Ls[1] - Ls[2];
    const double A2 = (C1 * C2 + C2 * C3 + C3 * C1) / 16.0;
    const double Lmax2 = std::max({Ls[0], Ls[1], Ls[2]});
    if (!(A2 > 0.0) || std::sqrt(A2) <= 1e-12 * Lmax2)
        return fail(" Shell element " + ed::I(IEL, 8) + ": the corner nodes enclose no area");
    double H = 0.0;
    std::string why;
    if (!shell_hardening(TM, IEL, mat, H, why)) return fail(why);
    std::fill(HIST, HIST + 35, 0.0);
    HIST[0] = -kLen;
    HIST[1] = 6, HIST[2] = kStiff, HIST[3] = kForce, HIST[4] = kLen + 1;
    HIST[5] = t;
    HIST[6] = ISHELM;
    HIST[7] = 1.0;
    std::copy(xyz, xyz + 18, HIST + 8);
    HIST[26] = TM[0], HIST[27] = TM[1], HIST[28] = TM[2], HIST[29] = H;
}

void TriSh21(int IEL, double* EK, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC,
             double* HIST, int, int&) {
    double* K = HIST + kStiff - 1;
    double* F = HIST + kForce - 1;
    if (HIST[0] <= 0.0) {
        HIST[0] = std::fabs(HIST[0]);
        double V[36];
        tri6_gather(IEL, MNPC, MPMNPC, U, V);
        TR6STF(HIST + 8, HIST[26], HIST[27], HIST[5], V, K);
        TR6FRC(HIST + 8, HIST[26], HIST[27], HIST[5], V, F);
    }
    std::copy(K, K + 1296, EK);
    std::copy(F, F + 36, FVEC);
}

void TriSh22(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, double* HIST,
             int LPU, int& IERR) {
    if (HIST[0] < 0.0) return tri6_fail(LPU, "TriSh22", IERR);
    double V[36];
    tri6_gather(IEL, MNPC, MPMNPC, U, V);
    TR6FRC(HIST + 8, HIST[26], HIST[27], HIST[5], V, FVEC);
    std::copy(FVEC, FVEC + 36, HIST + kForce - 1);
}

} // namespace zerin
