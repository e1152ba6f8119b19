#include "elements/spring/line_spring.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/constants.hpp"
#include "common/kernels.hpp"
#include "elements/section/section_math.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kPointPasses = 20;                // passes of the return at a point
const double kXi = 0.5773502588272095;          // Gauss point coordinate
const double kDepthPoint = 0.28867512941360474; // xi/2: crack depth at a point
const double kTolerance = sp(1.0e-4f);          // yield tolerance
const double kShallow = sp(0.01f);              // smallest crack depth ratio
const double kShallowLigament = sp(0.99f);
const double kConstantT = sp(0.1f); // below: constant T-stress factor
const double kTFactor = sp(-0.54f);
const double kFailedScale = 1.0e-6; // tangent scale of a failed return

// sum of C(k) * X^(P + k), in the order of the coefficients
double poly(double X, int P, std::initializer_list<float> C) {
    double sum = 0.0, xp = std::pow(X, P);
    for (float c : C) {
        sum += sp(c) * xp;
        xp *= X;
    }
    return sum;
}

double c_tt(double A) {
    return poly(A, 2, {1.98f, -0.54f, 18.65f, -33.70f, 99.26f, -211.90f, 436.84f, -460.48f, 289.98f});
}
double c_tb(double A) {
    return poly(A, 2, {1.98f, -1.91f, 16.01f, -34.84f, 83.93f, -153.65f, 256.62f, -244.67f, 133.50f});
}
double c_bb(double A) {
    return poly(A, 2, {1.98f, -3.28f, 14.43f, -31.26f, 63.56f, -103.36f, 147.52f, -127.70f, 61.50f});
}
double y_t(double A) {
    return poly(A, 0, {1.99f, -0.41f, 18.70f, -38.48f, 53.85f});
}
double y_b(double A) {
    return poly(A, 0, {1.99f, -2.47f, 12.97f, -23.17f, 24.80f});
}
double p_t(double A) {
    return poly(A, 0, {-0.211f, -5.86f, 31.80f, -74.90f, 65.60f});
}
double p_b(double A) {
    return poly(A, 0, {-0.384f, -1.01f, 13.60f, -31.00f, 28.00f});
}

// Power-law hardening at the plastic work measure KAPPA: the hardening value q, its slope h and the
// ligament measure S.
struct Hardening {
    double q = 0.0, h = 0.0, S = 0.0;
    Hardening(const double* MAT, double T, double ALPHA, double KAPPA) {
        const double E = MAT[0], sigma = MAT[2], n = MAT[3];
        const double s0 = 2.0 * sigma, k0 = 2.0 * sigma / E, b = 1.0 + KAPPA / k0;
        const double sk = s0 * std::pow(b, n);
        q = sk / s0 - 1.0;
        h = (n * E / s0) * std::pow(b, n - 1.0);
        const double lig = (1.0 - ALPHA) * T;
        S = sk * lig * lig;
    }
};

// Elastic stiffness K (2 x 2) of the cracked strip: the inverse of its compliance.
void elastic(const double* MAT, double T, double ALPHA, double* K) {
    const double E = MAT[0], nu = MAT[1], c = 1.0 - nu * nu;
    K[0] = 2.0 * c / E * c_tt(ALPHA);
    K[1] = K[2] = 12.0 * c / (E * T) * c_tb(ALPHA);
    K[3] = 72.0 * c / (E * T * T) * c_bb(ALPHA);
    int e = 0; // a singular compliance is reported by the inversion on the screen
    SYMINV(K, 1.0e-14, 2, kScreenUnit, e);
}

// Explicit inverse of the 2 x 2 matrix A into X.
void invert2(const double* A, double* X) {
    const double det = A[0] * A[3] - A[1] * A[2];
    X[0] = A[3] / det;
    X[1] = -A[1] / det;
    X[2] = -A[2] / det;
    X[3] = A[0] / det;
}

// Y := A*X for A (2 x 2).
void times2(const double* A, const double* X, double* Y) {
    Y[0] = A[0] * X[0] + A[2] * X[1];
    Y[1] = A[1] * X[0] + A[3] * X[1];
}

} // namespace

void LSREGIME(const double* S, const double* MAT, const double* GEO, double ALPHA, int& IREG) {
    const double sigma = MAT[2], T = GEO[0];
    const double n = S[0] / (2.0 * sigma * T), m = S[1] / (sigma * T * T);
    const double theta = ALPHA * 30.0 / 180.0 * kPiSp;
    IREG = std::tan(theta) * m < n ? 0 : 1;
}

void LSYIELD(int IREG, const double* MAT, const double* GEO, double ALPHA, double RHO, double BETA, double& F,
             double* G, double* H, const double* S, double Q) {
    const double sigma = MAT[2], T = GEO[0];
    const double sn = 2.0 * sigma * T, sm = sigma * T * T; // normalising force and moment
    const double n = S[0] / sn, m = S[1] / sm, a = ALPHA;
    const double Aa = 2.0 * a + sp(0.7f);
    const double Ab = -((sp(0.65f) * a + sp(0.04f)) - (6.875 * a * a - 4.375 * a + sp(1.5586f)) * RHO) * BETA;
    const double Ac = 0.5 * a + sp(0.41f);
    const double Ad = -BETA * BETA * (sp(1.535f) * a + sp(0.3575f));
    if (IREG == 0) {
        F = Aa * m + Ab * n + Ac * n * n + Ad - Q;
        G[0] = (Ab + 2.0 * Ac * n) / sn;
        G[1] = Aa / sm;
        H[0] = 2.0 * Ac / (sn * sn);
        H[1] = H[2] = H[3] = 0.0;
        return;
    }
    const double theta = ALPHA * 30.0 / 180.0 * kPiSp;
    const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
    const double nr = c2 * n - s2 * m; // n along the rotated axis
    F = -Aa * (s2 * n + c2 * m) + Ab * nr + Ac * nr * nr + Ad - Q;
    G[0] = (c2 * Ab - s2 * Aa + 2.0 * c2 * Ac * nr) / sn;
    G[1] = (-c2 * Aa - s2 * Ab - 2.0 * s2 * Ac * nr) / sm;
    H[0] = 2.0 * Ac * c2 * c2 / (sn * sn);
    H[1] = H[2] = -2.0 * Ac * c2 * s2 / (sn * sm);
    H[3] = 2.0 * Ac * s2 * s2 / (sm * sm);
}

void LSPOINT(double XKIN, double& XKOUT, double ALPHA, double RHO, double BETA, double XI, const double* MAT,
             const double* CONST, const double* GEO, const double* DDEF, const double* S0, double* KT,
             double* S, double* BT, double* B, double& TSTR, double& XKI, double& DELTA, double DELTA0,
             double& XJ) {
    // At half the thickness the ligament term T - T*rho of the plastic J vanishes.
    ZERIN_REQUIRE(ALPHA < 0.5, "line-spring point with a crack of half the thickness or more");
    const double E = MAT[0], nu = MAT[1], sigma = MAT[2], T = GEO[0], tol = CONST[4];
    std::fill(KT, KT + 4, 0.0);
    Hardening hard(MAT, T, ALPHA, XKIN);
    double K[4];
    elastic(MAT, T, ALPHA, K);

    // -- interpolation at the point and the trial forces --
    const double n1 = (1.0 - XI) / 2.0, n2 = (1.0 + XI) / 2.0;
    std::fill(B, B + 8, 0.0);
    B[0] = n1; // B(1,1)
    B[3] = n1; // B(2,2)
    B[4] = n2; // B(1,3)
    B[7] = n2; // B(2,4)
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) BT[j + 4 * i] = B[i + 2 * j];
    double e[2] = {B[0] * DDEF[0] + B[4] * DDEF[2], B[3] * DDEF[1] + B[7] * DDEF[3]}, ke[2];
    times2(K, e, ke);
    S[0] = S0[0] + ke[0];
    S[1] = S0[1] + ke[1];
    int reg = 0;
    LSREGIME(S, MAT, GEO, ALPHA, reg);
    double dkappa = 0.0;

    // -- return to the yield surface --
    // The corrections go on until the forces lie on the surface: a correction accepted whatever its
    // yield value leaves the forces of a trial well beyond the surface far outside it (its quadratic
    // term), and the structure's iterations then diverge.
    bool done = false;
    double lam = 0.0; // accumulated multiplier, 0 while elastic
    for (int pass = 1; pass <= kPointPasses; ++pass) {
        double f = 0.0, g[2], H[4];
        LSYIELD(reg, MAT, GEO, ALPHA, RHO, BETA, f, g, H, S, hard.q);
        if (f < tol) {
            if (lam == 0.0) {
                std::copy(K, K + 4, KT);
            } else {
                // -- consistent tangent Q - (Qg)(Qg)'/(g'Qg), Q = (I + lam K H)^-1 K --
                double kh[4] = {}, m[4], mi[4], Q[4] = {}, qg[2];
                MATPRD(K, H, kh, 2, 2, 2, 0);
                for (int i = 0; i < 4; ++i) m[i] = (i == 0 || i == 3 ? 1.0 : 0.0) + lam * kh[i];
                invert2(m, mi);
                MATPRD(mi, K, Q, 2, 2, 2, 0);
                times2(Q, g, qg);
                const double gqg = g[0] * qg[0] + g[1] * qg[1];
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) KT[i + 2 * j] = Q[i + 2 * j] - qg[i] * qg[j] / gqg;
            }
            done = true;
            break;
        }
        double kg[2];
        times2(K, g, kg);
        const double gkg = g[0] * kg[0] + g[1] * kg[1], sg = S[0] * g[0] + S[1] * g[1];
        const double dlam = f / (gkg + sg * hard.h / hard.S);
        lam += dlam;
        dkappa += sg * dlam / hard.S;
        S[0] -= dlam * kg[0];
        S[1] -= dlam * kg[1];
        hard = Hardening(MAT, T, ALPHA, XKIN + dkappa);
        XKOUT = XKIN + dkappa;
        LSREGIME(S, MAT, GEO, ALPHA, reg);
    }
    if (!done) {
        // no return within the passes: a soft tangent, forces and kappa of the last correction
        for (int i = 0; i < 4; ++i) KT[i] = kFailedScale * K[i];
        return;
    }

    // -- fracture parameters: plastic opening, J, stress intensity factor, T-stress --
    double kinv[4], ds[2] = {S[0] - S0[0], S[1] - S0[1]}, eel[2];
    invert2(K, kinv);
    times2(kinv, ds, eel);
    const double ep1 = e[0] - eel[0], ep2 = e[1] - eel[1];
    const double dd = std::max(ep1 + (T / 2.0 - T * RHO) * ep2, 0.0);
    DELTA = DELTA0 + dd;
    const double lig = T - T * RHO;
    const double phi = (T * RHO * S[0] / 2.0 + S[1]) / (sigma * lig * lig / 2.0);
    const double jp = 2.0 * sigma * (1.0 + phi * phi * phi) * DELTA;
    const double sm = S[0] / T, sb = 6.0 * S[1] / (T * T);
    XKI = std::sqrt(ALPHA * T) * (y_t(ALPHA) * sm + y_b(ALPHA) * sb);
    TSTR = ALPHA < kConstantT ? kTFactor * (sm + sb) : p_t(ALPHA) * sm + p_b(ALPHA) * sb;
    XJ = XKI * XKI * (1.0 - nu * nu) / E + jp;
}

void Spring3_u1(const double* MAT, const double* GEO, const double* DDEF, const double*, double* F4,
                double* K4, const double* SOLD, double* SNEW) {
    const double le = GEO[0], T = GEO[1], a1 = GEO[2], a2 = GEO[3];
    const double xi[2] = {-kXi, kXi}, cd[2] = {-kDepthPoint, kDepthPoint};
    const double cst[5] = {kPiSp, -kXi, kXi, 1.0, kTolerance};
    std::fill(F4, F4 + 4, 0.0);
    std::fill(K4, K4 + 16, 0.0);
    for (int i = 0; i < 2; ++i) {
        // -- crack depth at the point --
        const double a = (a1 + a2) / 2.0 + (a2 - a1) * cd[i];
        double alpha = a / T, beta = (T - a) / T, rho = alpha / beta;
        if (alpha <= kShallow) {
            alpha = kShallow;
            beta = kShallowLigament;
            rho = kShallow;
        }
        // -- the point's law; a failed return keeps the old fracture parameters and delta --
        double kt[4], s[2], bt[8], b[8], kout = 0.0;
        double& tstr = SNEW[10 + 2 * i];
        double& ki = SNEW[11 + 2 * i];
        double& j = SNEW[14 + i];
        double& delta = SNEW[16 + i];
        tstr = SOLD[10 + 2 * i];
        ki = SOLD[11 + 2 * i];
        j = SOLD[14 + i];
        delta = SOLD[16 + i];
        LSPOINT(SOLD[i], kout, alpha, rho, beta, xi[i], MAT, cst, GEO + 1, DDEF, SOLD + 6 + 2 * i, kt, s, bt,
                b, tstr, ki, delta, SOLD[16 + i], j);
        SNEW[i] = kout != 0.0 ? kout : SOLD[i];
        SNEW[6 + 2 * i] = s[0];
        SNEW[7 + 2 * i] = s[1];
        // -- integrated with the weight le/2 --
        double kp[16], w[2], ws[2] = {le / 2.0 * s[0], le / 2.0 * s[1]};
        MATQAQ(kt, b, kp, w, 2, 4);
        for (int k = 0; k < 16; ++k) K4[k] += le / 2.0 * kp[k];
        MATPTA(b, ws, F4, 4, 2, 1, 1);
    }
}

void Spring3_u2(double* SK, const double* K4, double S1, double, int, int&) {
    // -- the line spring: SK = Be' K4 Be with the deformations w1, t1, w2, t2 by rows of Be --
    double be[4 * 24] = {}, w[4];
    auto at = [&](int row, int node, int dof) -> double& {
        return be[(row - 1) + 4 * (6 * (node - 1) + dof - 1)];
    };
    at(1, 1, 2) = 1.0;
    at(1, 2, 2) = -1.0;
    at(2, 1, 4) = -1.0;
    at(2, 2, 4) = 1.0;
    at(3, 3, 2) = -1.0;
    at(3, 4, 2) = 1.0;
    at(4, 3, 4) = 1.0;
    at(4, 4, 4) = -1.0;
    std::fill(SK, SK + 24 * 24, 0.0);
    MATQAQ(K4, be, SK, w, 4, 24);
    // -- ties on x and z of the pairs (1, 2) and (3, 4) --
    for (int pair : {0, 2})
        for (int dof : {1, 3}) {
            const int i = 6 * pair + dof - 1, j = i + 6;
            SK[i + 24 * i] += S1;
            SK[j + 24 * j] += S1;
            SK[i + 24 * j] -= S1;
            SK[j + 24 * i] -= S1;
        }
}

void Spring3_EndF(double* EF, const double* F4, double S1, const double* A, const double* B, int, int&) {
    const double f1 = F4[0], m1 = F4[1], f2 = F4[2], m2 = F4[3];
    const double node[4][6] = {{-S1 * A[0], f1, -S1 * A[2], -m1, 0.0, 0.0},
                               {S1 * A[0], -f1, S1 * A[2], m1, 0.0, 0.0},
                               {S1 * B[0], -f2, S1 * B[2], m2, 0.0, 0.0},
                               {-S1 * B[0], f2, -S1 * B[2], -m2, 0.0, 0.0}};
    for (int k = 0; k < 4; ++k) std::copy(node[k], node[k] + 6, EF + 6 * k);
}

void Spring3_Res(double* R, const double* SNEW, const double* MAT, const double* GEO) {
    const double T = GEO[1], sigma = MAT[2];
    const double lam = T > 1.0 ? 1.0 : sp(0.001f);
    const double phi = sigma > 10000.0 ? 1.0e-6 : 1.0;
    for (int i = 0; i < 2; ++i) {
        double* r = R + 6 * i;
        const double kbar = phi / std::sqrt(lam) * SNEW[11 + 2 * i];
        r[0] = SNEW[2 + 2 * i];
        r[1] = SNEW[3 + 2 * i];
        // an unloaded crack has no stress intensity: its biaxiality ratio is 0, not 0/0
        r[2] = kbar != 0.0 ? std::sqrt(kPi5Sp * GEO[2 + i]) * phi * SNEW[10 + 2 * i] / kbar : 0.0;
        r[3] = kbar;
        r[4] = lam * SNEW[14 + i];
        r[5] = SNEW[16 + i] / lam;
    }
}

} // namespace zerin
