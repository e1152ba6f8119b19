#include "elements/beam/beam_stiffness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/constants.hpp"
#include "common/double_pairs.hpp"
#include "common/element_words.hpp"
#include "elements/beam/shape_stiffness.hpp"
#include "elements/beam/thermal_pressure.hpp"
#include "elements/section/section_math.hpp"

namespace zerin {

namespace {

// Above this u the forms divided by cosh u are exact to double precision (tanh u = 1, 1/cosh u below
// 1e-21); well below it the products of cosh u with u squared stay finite (at u = 700 they overflow
// while sinh u does not, and their quotients turn into NaN).
constexpr double kBig = 50.0;

// A determinant kept away from zero with its sign.
inline double guarded(double d) {
    if (std::fabs(d) < kClosedFormTiny) return d < 0.0 ? -kClosedFormTiny : kClosedFormTiny;
    return d;
}

// Fixed-end forces of the linearly varying load DL: end 1 L(0.35 q1 + 0.15 q2), end 2 L(0.15 q1 +
// 0.35 q2) for the components from J1 to 3; the others stay zero.
// Inline with its three words unrolled: the caller's F1 and F2 are its own, so the zeros stored
// first and then overwritten are left out.
[[gnu::always_inline]] inline void end_forces(double L, const double* DL, int J1, double* F1, double* F2) {
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
        F1[j] = F2[j] = 0.0;
        if (j + 1 < J1) continue;
        F1[j] = L * (sp(0.35f) * DL[j] + sp(0.15f) * DL[j + 3]);
        F2[j] = L * (sp(0.15f) * DL[j] + sp(0.35f) * DL[j + 3]);
    }
}

} // namespace

void FILV12(double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8, double a9,
            double a10, double a11, double a12, double* V) {
    V[0] = a1;
    V[1] = a2;
    V[2] = a3;
    V[3] = a4;
    V[4] = -a5;
    V[5] = a6;
    V[6] = a7;
    V[7] = a8;
    V[8] = a9;
    V[9] = -a10;
    V[10] = a11;
    V[11] = -a12;
}

namespace {

// STABFN beyond the series threshold: the closed forms of RHO = P/PE.
[[gnu::noinline]] void stability_closed(double rho, double& S1, double& S2, double& S3, double& S4,
                                        double& S5, double& S6) {
    if (rho > 0.0) {
        // -- compression: sine and cosine of u --
        const double u = kPiSp * std::sqrt(rho);
        const double u2 = u * u;
        double s = 0.0;
        double c = 1.0;
        SINCOS(u, s, c);
        // At the fixed-fixed buckling load (u = 2 pi) the determinant passes through zero.
        const double d = guarded(2.0 * (1.0 - c) - u * s);
        S2 = (1.0 - c) * u2 / (6.0 * d);
        S4 = u * (u - s) / (2.0 * d);
        S5 = 10.0 * ((2.0 * c + 1.0) / 3.0 + 4.0 * (1.0 - c) / u2 - 3.0 * s / u) / d;
        S6 = 5.0 * (c + 2.0 - 3.0 * s / u) / d;
        S3 = 1.5 * S2 - 0.5 * S4;
        S1 = S2 - u2 / 12.0;
        return;
    }
    // -- tension: hyperbolic sine and cosine of u --
    const double u = kPiSp * std::sqrt(-rho);
    const double u2 = u * u;
    if (u > kBig) {
        // cosh u and sinh u overflow here; the forms divided by cosh u, with tanh u = 1 and
        // 1/cosh u = 0 to double precision, stay finite.
        const double d = u - 2.0;
        S2 = u2 / (6.0 * d);
        S4 = u / (2.0 * d);
        S5 = 10.0 * (2.0 / 3.0 + 4.0 / u2 - 3.0 / u) / d;
        S6 = 5.0 * (1.0 - 3.0 / u) / d;
    } else {
        const double sh = std::sinh(u);
        const double ch = std::cosh(u);
        const double d = guarded(2.0 * (1.0 - ch) + u * sh);
        S2 = (ch - 1.0) * u2 / (6.0 * d);
        S4 = u * (sh - u) / (2.0 * d);
        S5 = 10.0 * ((2.0 * ch + 1.0) / 3.0 + 4.0 * (ch - 1.0) / u2 - 3.0 * sh / u) / d;
        S6 = 5.0 * (ch + 2.0 - 3.0 * sh / u) / d;
    }
    S3 = 1.5 * S2 - 0.5 * S4;
    S1 = S2 + u2 / 12.0;
}

// STABFN's body: the series inline (most calls, and two for every beam matrix), the closed forms
// out of line.
[[gnu::always_inline]] inline void stability(double P, double PE, double THR, double& S1, double& S2,
                                             double& S3, double& S4, double& S5, double& S6) {
    const double rho = P / PE;
    if (std::fabs(rho) <= THR) {
        const double r2 = rho * rho;
        S1 = 1.0 - sp(0.98696f) * rho - sp(0.0115963f) * r2;
        S2 = 1.0 - sp(0.164493f) * rho - sp(0.0115963f) * r2;
        S3 = 1.0 - sp(0.328987f) * rho - sp(0.0425198f) * r2;
        S4 = 1.0 + sp(0.164493f) * rho + sp(0.0502507f) * r2;
        S5 = 1.0 + sp(0.148827f) * rho + sp(0.0034337f) * r2;
        S6 = 1.0 + sp(0.190476f) * rho + sp(0.0047619f) * r2;
        return;
    }
    stability_closed(rho, S1, S2, S3, S4, S5, S6);
}

} // namespace

void STABFN(double P, double PE, double THR, double& S1, double& S2, double& S3, double& S4, double& S5,
            double& S6) {
    stability(P, PE, THR, S1, S2, S3, S4, S5, S6);
}

void KASM12(double EAL, double GITL, double K1Y, double K2Y, double K3Y, double K4Y, double K1Z, double K2Z,
            double K3Z, double K4Z, double* K) {
    for (int i = 0; i < 144; ++i) K[i] = 0.0;
    auto put = [K](int i, int j, double v) {
        k12(K, i, j) = v;
        k12(K, j, i) = v;
    };
    put(1, 1, EAL);
    put(7, 7, EAL);
    put(1, 7, -EAL);
    put(4, 4, GITL);
    put(10, 10, GITL);
    put(4, 10, -GITL);
    // x-y plane: v and thetaz
    put(2, 2, K1Z);
    put(8, 8, K1Z);
    put(2, 8, -K1Z);
    put(2, 6, K2Z);
    put(2, 12, K2Z);
    put(6, 8, -K2Z);
    put(8, 12, -K2Z);
    put(6, 6, K3Z);
    put(12, 12, K3Z);
    put(6, 12, K4Z);
    // x-z plane: w and thetay (thetay = -dw/dx)
    put(3, 3, K1Y);
    put(9, 9, K1Y);
    put(3, 9, -K1Y);
    put(3, 5, -K2Y);
    put(3, 11, -K2Y);
    put(5, 9, K2Y);
    put(9, 11, K2Y);
    put(5, 5, K3Y);
    put(11, 11, K3Y);
    put(5, 11, K4Y);
}

BeamTerms beam_terms(int MODE, const double* ELP, const double* SEC, const double* MAT, const double* F,
                     const double* DL, double* DQL) {
    const double L = ELP[beam_word::kLength];
    const double E = ELP[beam_word::kYoung];
    const double A = SEC[0];
    const double G = E * 0.5 / (1.0 + MAT[1]);
    const double EAL = E * A / L;
    const double GITL = G * SEC[1] / L;

    // -- shear parameters; no shear area gives the Euler-Bernoulli beam --
    const double Iy = SEC[2];
    const double Iz = SEC[3];
    const double phiz = SEC[6] > 1e-15 ? 12.0 * E * Iz / (G * SEC[6] * L * L) : 1e-20;
    const double phiy = SEC[7] > 1e-15 ? 12.0 * E * Iy / (G * SEC[7] * L * L) : 1e-20;

    double k1y = 12.0 * E * Iy / (L * L * L), k2y = 6.0 * E * Iy / (L * L), k3y = 4.0 * E * Iy / L,
           k4y = 2.0 * E * Iy / L;
    double k1z = 12.0 * E * Iz / (L * L * L), k2z = 6.0 * E * Iz / (L * L), k3z = 4.0 * E * Iz / L,
           k4z = 2.0 * E * Iz / L;

    // -- stability functions of the end-1 axial force, combined with shear deformation --
    double sy[6] = {1, 1, 1, 1, 1, 1};
    double sz[6] = {1, 1, 1, 1, 1, 1};
    if (MODE > 0) {
        const double thr = sp(0.1f);
        stability(F[0], ELP[beam_word::kEulerY], thr, sy[0], sy[1], sy[2], sy[3], sy[4], sy[5]);
        stability(F[0], ELP[beam_word::kEulerZ], thr, sz[0], sz[1], sz[2], sz[3], sz[4], sz[5]);
    }
    const double ny = sy[1] / (sy[1] / phiy + 1.0);
    const double nz = sz[1] / (sz[1] / phiz + 1.0);
    k1y *= sy[0] - ny;
    k2y *= sy[1] - ny;
    k3y *= sy[2] - 0.75 * ny;
    k4y *= sy[3] - 1.5 * ny;
    k1z *= sz[0] - nz;
    k2z *= sz[1] - nz;
    k3z *= sz[2] - 0.75 * nz;
    k4z *= sz[3] - 1.5 * nz;

    const BeamTerms t{EAL, GITL, k1y, k2y, k3y, k4y, k1z, k2z, k3z, k4z};

    if (MODE != 2) return t;
    // -- fixed-end loads of the linearly varying load --
    double F1[3], F2[3];
    end_forces(L, DL, 1, F1, F2);
    const double L2 = L * L;
    const double m1y = L2 * (sy[4] * DL[2] / 20.0 + sy[5] * DL[5] / 30.0);
    const double m2y = L2 * (sy[4] * DL[5] / 20.0 + sy[5] * DL[2] / 30.0);
    const double m1z = L2 * (sz[4] * DL[1] / 20.0 + sz[5] * DL[4] / 30.0);
    const double m2z = L2 * (sz[4] * DL[4] / 20.0 + sz[5] * DL[1] / 30.0);
    FILV12(F1[0], F1[1], F1[2], 0.0, m1y, m1z, F2[0], F2[1], F2[2], 0.0, m2y, m2z, DQL);
    return t;
}

void BEAMKL(int /*IEL*/, int MODE, const double* ELP, const double* SEC, const double* MAT, const double* F,
            const double* DL, double* K, double* DQL) {
    const BeamTerms t = beam_terms(MODE, ELP, SEC, MAT, F, DL, DQL);
    KASM12(t.EAL, t.GITL, t.K1Y, t.K2Y, t.K3Y, t.K4Y, t.K1Z, t.K2Z, t.K3Z, t.K4Z, K);
}

void FMSTIF(int /*IEL*/, int ITER, const double* ELP, const double* SEC, const double* MAT, double H,
            const double* DL, const double* TEMPI, const double* F, const double* DEL, double* EK,
            double* DQL) {
    const double L = ELP[beam_word::kLength];
    const double E = ELP[beam_word::kYoung];
    const double A = SEC[0];

    // -- stiffness: hardening axial term, lateral term of the plastic axial force --
    double h = H / (H + 1.0);
    if (h < sp(0.001f)) h = sp(0.001f);
    const double np = std::fabs(ELP[beam_word::kYield] * A / L);
    const double lat = F[0] > 0.0 ? -np : np;
    const double Iy = SEC[2];
    const double Iz = SEC[3];
    const double tor = sp(0.001f) * E / (2.0 * (1.0 + MAT[1])) * SEC[1] / L;
    // The lateral term of the plastic axial force is added to the bending term that goes with the
    // thousandth of the bending stiffness (12 EI/L^3 times 0.001): in its place, a short member in
    // tension would resist its own rigid rotation less than its bending terms demand, and its
    // matrix would have negative eigenvalues.
    const double k1y = sp(0.012f) * E * Iy / (L * L * L) + lat;
    const double k1z = sp(0.012f) * E * Iz / (L * L * L) + lat;
    KASM12(h * E * A / L, tor, k1y, sp(0.006f) * E * Iy / (L * L), sp(0.004f) * E * Iy / L,
           sp(0.002f) * E * Iy / L, k1z, sp(0.006f) * E * Iz / (L * L), sp(0.004f) * E * Iz / L,
           sp(0.002f) * E * Iz / L, EK);

    if (ITER != 0) return;
    // -- predictor loads: lateral forces of DL, thermal change of the yield force --
    double F1[3], F2[3];
    end_forces(L, DL, 2, F1, F2);
    if (std::fabs(TEMPI[0]) > 1e-10 || std::fabs(TEMPI[1]) > 1e-10 || std::fabs(TEMPI[2]) > 1e-10) {
        const double nt = F[0] >= 0.0 ? -ELP[beam_word::kYieldChange] * A : ELP[beam_word::kYieldChange] * A;
        const double a = -nt * (DEL[1] - DEL[7]) / L;
        const double b = -nt * (DEL[2] - DEL[8]) / L;
        F1[0] += nt;
        F2[0] -= nt;
        F1[1] += a;
        F2[1] -= a;
        F1[2] += b;
        F2[2] -= b;
    }
    FILV12(F1[0], F1[1], F1[2], 0.0, 0.0, 0.0, F2[0], F2[1], F2[2], 0.0, 0.0, 0.0, DQL);
}

void EL01S1(int IEL, int ITYPE, int ITER, const double* ELP, const double* SEC, const double* MAT,
            const double* DL, const double* TEMPI, const double* TEMPT, double PRESSI, double PRESST,
            const double* F, const double* DEL, double* EK, double* DQL, const double* RINDEF, int SHAPSW,
            double SHAPLV, int IOPT) {
    constexpr int kTube = 1;
    const bool tube = ITYPE == kTube;
    // -- end forces with the pressure end-cap force of a tube --
    const double D = SEC[9], t = SEC[10];
    const double pe = tube && PRESST > 1e-6 ? PRESST * (kPi / 4.0) * (D - t) * (D - t) : 0.0;
    double S[12];
    for (int i = 0; i < 12; ++i) S[i] = F[i];
    S[0] = F[0] + pe;
    S[6] = F[6] - pe;

    // -- elastic matrix with stability functions; the fixed-end loads at the predictor --
    double KB[144];
    BEAMKL(IEL, ITER != 0 ? 1 : 2, ELP, SEC, MAT, S, DL, KB, DQL);

    // -- second-order matrix from the bending shape --
    const double r = std::fabs(S[0]) / std::max(ELP[beam_word::kEulerY], ELP[beam_word::kEulerZ]);
    const bool trig = SHAPSW == 1 || (SHAPSW == 2 && r > SHAPLV);
    double pv[3], pw[3], hv[12], hw[12], KG[144];
    if (trig) {
        SHPTRG(ELP, S, DEL, pv, pw, hv, hw, SHAPLV);
        if (S[0] < 0.0)
            KSHTEN(ELP, SEC, MAT, S, pv, pw, hv, hw, DEL, KG);
        else
            KSHCOM(ELP, SEC, MAT, S, pv, pw, hv, hw, DEL, KG, SHAPLV);
    } else {
        SHPCUB(ELP, S, DEL, pv, pw, hv, hw);
        KSHCUB(ELP, SEC, MAT, S, pv, pw, hv, hw, DEL, KG);
    }

    if (ITER == 0) {
        double V[12];
        // -- thermal loads: direct terms, then the thermal force acting through the shape --
        if (std::fabs(TEMPI[0]) > 1e-10 || std::fabs(TEMPI[1]) > 1e-10 || std::fabs(TEMPI[2]) > 1e-10) {
            const double L = ELP[beam_word::kLength], E = ELP[beam_word::kYoung];
            const double G = E * 0.5 / (1.0 + MAT[1]);
            TMPLOD(L, E * SEC[0] / L, G * SEC[1] / L, E * SEC[2], E * SEC[3], MAT[4],
                   ELP[beam_word::kYoungChange] / E, TEMPI, TEMPT, DEL, KB, DQL, RINDEF);
            // The family and its parameter follow S(1), as the shapes were formed.
            if (!trig)
                TLDCUB(ELP, SEC, MAT, S, TEMPI, TEMPT, pv, pw, hv, hw, DEL, V);
            else if (S[0] < 0.0)
                TLDTEN(ELP, SEC, MAT, S, TEMPI, TEMPT, pv, pw, hv, hw, DEL, V);
            else
                TLDCOM(ELP, SEC, MAT, S, TEMPI, TEMPT, pv, pw, hv, hw, DEL, V, SHAPLV);
            for (int i = 0; i < 12; ++i) DQL[i] -= V[i];
        }
        // -- pressure loads of a tube --
        if (tube && PRESSI > 1e-6) {
            PRSAXL(IEL, PRESSI, MAT, SEC, DQL, IOPT);
            PRSLOD(ELP, SEC, MAT, S, PRESSI, PRESST, pv, pw, hv, hw, DEL, V);
            for (int i = 0; i < 12; ++i) DQL[i] -= V[i];
        }
    }
    // EK = KB + KG, two entries at a time (each lane the scalar sum), unrolled in full: every beam,
    // every pass.
#pragma GCC unroll 72
    for (int i = 0; i < 144; i += 2) store2(EK + i, load2(KB + i) + load2(KG + i));
}

} // namespace zerin
