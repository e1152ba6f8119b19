#include "elements/spring/line_spring.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/kernels.hpp"
#include "elements/section/section_math.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kReturnTolerance = 1.0e-10;    // yield value and flow residual of a finished return
const double kXi = 0.5773502588272095;          // Gauss point coordinate
const double kDepthPoint = 0.28867512941360474; // xi/2: crack depth at a point

// Words of the material block (E, nu, sigma, n), of the geometry block (le, T, a1, a2) and of the part
// of it from the thickness on (T, a1, a2) that the point routines take.
enum LineSpringMaterialWord : int { kMatE = 0, kMatNu = 1, kMatSigma = 2, kMatExponent = 3 };
enum LineSpringGeometryWord : int { kGeoLength = 0, kGeoThickness = 1, kGeoDepth1 = 2, kGeoDepth2 = 3 };
constexpr int kGeoFromThickness = 0;
const double kTolerance = sp(1.0e-4f);          // yield tolerance
const double kShallow = sp(0.01f);              // smallest crack depth ratio
const double kShallowLigament = sp(0.99f);
const double kConstantT = sp(0.1f); // below: constant T-stress factor
const double kTFactor = sp(-0.54f);
const double kFailedScale = 1.0e-6; // tangent scale of a failed return

namespace lsh = line_spring_history_word;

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
        const double E = MAT[kMatE], sigma = MAT[kMatSigma], n = MAT[kMatExponent];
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
    const double E = MAT[kMatE], nu = MAT[kMatNu], c = 1.0 - nu * nu;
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
    const double sigma = MAT[kMatSigma], T = GEO[kGeoFromThickness];
    const double n = S[0] / (2.0 * sigma * T), m = S[1] / (sigma * T * T);
    const double theta = ALPHA * 30.0 / 180.0 * kPiSp;
    IREG = std::tan(theta) * m < n ? 0 : 1;
}

void LSYIELD(int IREG, const double* MAT, const double* GEO, double ALPHA, double RHO, double BETA, double& F,
             double* G, double* H, const double* S, double Q) {
    const double sigma = MAT[kMatSigma], T = GEO[kGeoFromThickness];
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
    const double E = MAT[kMatE], nu = MAT[kMatNu], sigma = MAT[kMatSigma], T = GEO[kGeoFromThickness],
                 tol = CONST[4];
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

    // -- return to the yield surface --
    // The forces are returned to the surface by the closest point of the elastic metric: the plastic
    // strain of the step lies along the gradient at the returned forces, s = s_trial - lam K g(s) with
    // f(s) = 0. A correction along the gradient at the trial forces instead makes the plastic flow
    // follow how far outside the trial lies: the stiff strip puts a trial many times the capacity
    // outside, and the opening and rotation of a yielded ligament then depend on the step length (and
    // are not those of normality). In either regime the gradient is affine in the forces, g(s) = gc +
    // H s, so s(lam) = (K^-1 + lam H)^-1 (K^-1 s_trial - lam gc), and the yield value along it falls
    // with lam: its root is bracketed and found by regula falsi. When the forces found lie in the other
    // regime, the other regime's return is taken; when neither holds its own forces (a trial towards
    // the corner of the two), the return has no end. The consistent tangent is Q - (Qg)(Qg)'/(g'Qg)
    // with Q = (K^-1 + lam H)^-1 at the returned forces.
    double kinv[4];
    invert2(K, kinv);
    const double st[2] = {S[0], S[1]}; // trial forces
    bool done = false;
    {
        double f = 0.0, g[2], H[4];
        LSYIELD(reg, MAT, GEO, ALPHA, RHO, BETA, f, g, H, S, hard.q);
        if (f < tol) {
            std::copy(K, K + 4, KT);
            done = true;
        }
    }
    for (int attempt = 0; attempt < 2 && !done; ++attempt) {
        const Hardening start = hard;
        double Q[4], s[2], g[2], H[4], kappa = XKIN;
        // forces, gradient and yield value (hardened by the plastic work of the step) at lam
        auto at = [&](double lam) {
            double f = 0.0, gt[2];
            LSYIELD(reg, MAT, GEO, ALPHA, RHO, BETA, f, gt, H, st, 0.0);
            const double gc[2] = {gt[0] - (H[0] * st[0] + H[2] * st[1]),
                                  gt[1] - (H[1] * st[0] + H[3] * st[1])};
            double m[4], rhs[2];
            for (int i = 0; i < 4; ++i) m[i] = kinv[i] + lam * H[i];
            invert2(m, Q);
            times2(kinv, st, rhs);
            rhs[0] -= lam * gc[0];
            rhs[1] -= lam * gc[1];
            times2(Q, rhs, s);
            kappa = XKIN + lam *
                               std::max(0.0, s[0] * (gc[0] + H[0] * s[0] + H[2] * s[1]) +
                                                 s[1] * (gc[1] + H[1] * s[0] + H[3] * s[1])) /
                               start.S;
            hard = Hardening(MAT, T, ALPHA, kappa);
            LSYIELD(reg, MAT, GEO, ALPHA, RHO, BETA, f, g, H, s, hard.q);
            return f;
        };
        // -- bracket the root: from the first correction along K g at the trial, doubled --
        double f0 = at(0.0), lo = 0.0, hi = 0.0;
        {
            double kg[2];
            times2(K, g, kg);
            hi = f0 / (g[0] * kg[0] + g[1] * kg[1]);
        }
        double fhi = at(hi);
        for (int k = 0; k < 200 && fhi > 0.0 && std::isfinite(fhi); ++k) {
            lo = hi, f0 = fhi;
            hi *= 2.0;
            fhi = at(hi);
        }
        if (!(fhi <= 0.0)) break;
        // -- regula falsi (Illinois) on the bracket --
        double lam = hi, flo = f0;
        for (int k = 0; k < 200; ++k) {
            lam = (lo * fhi - hi * flo) / (fhi - flo);
            const double f = at(lam);
            if (std::fabs(f) < kReturnTolerance || hi - lo <= kReturnTolerance * hi) break;
            if (f > 0.0) {
                lo = lam, flo = f;
                fhi /= 2.0;
            } else {
                hi = lam, fhi = f;
                flo /= 2.0;
            }
        }
        (void)at(lam);
        std::copy(s, s + 2, S);
        int now = reg;
        LSREGIME(S, MAT, GEO, ALPHA, now);
        if (now != reg) {
            if (attempt == 1) { // neither regime holds its forces: those of the last return are kept
                XKOUT = kappa;
                break;
            }
            // the other regime's surface holds these forces: return onto it instead
            reg = now;
            hard = start;
            std::copy(st, st + 2, S);
            continue;
        }
        XKOUT = kappa;
        double qg[2];
        times2(Q, g, qg);
        const double gqg = g[0] * qg[0] + g[1] * qg[1];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) KT[i + 2 * j] = Q[i + 2 * j] - qg[i] * qg[j] / gqg;
        done = true;
    }
    if (!done) {
        // no return: a soft tangent, forces and kappa of the last correction
        for (int i = 0; i < 4; ++i) KT[i] = kFailedScale * K[i];
        return;
    }

    // -- fracture parameters: plastic opening, J, stress intensity factor, T-stress --
    double ds[2] = {S[0] - S0[0], S[1] - S0[1]}, eel[2];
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

namespace {

// Crack depth ratio alpha, ligament ratio beta and rho = alpha/beta at point I (0 or 1) of the element:
// the depth interpolated from the end depths a1, a2 of GEO (le, T, a1, a2); a shallower crack than
// 0.01 T is taken at 0.01 T.
void point_ratios(const double* GEO, int I, double& ALPHA, double& BETA, double& RHO) {
    const double T = GEO[kGeoThickness], a1 = GEO[kGeoDepth1], a2 = GEO[kGeoDepth2];
    const double a = (a1 + a2) / 2.0 + (a2 - a1) * (I == 0 ? -kDepthPoint : kDepthPoint);
    ALPHA = a / T, BETA = (T - a) / T, RHO = ALPHA / BETA;
    if (ALPHA <= kShallow) {
        ALPHA = kShallow;
        BETA = kShallowLigament;
        RHO = kShallow;
    }
}

// Yield value of the forces S (their own regime) at the hardening value Q.
double yield_value(const double* S, const double* MAT, double T, double ALPHA, double RHO, double BETA,
                   double Q, double* G = nullptr) {
    int reg = 0;
    LSREGIME(S, MAT, &T, ALPHA, reg);
    double f = 0.0, g[2], H[4];
    LSYIELD(reg, MAT, &T, ALPHA, RHO, BETA, f, g, H, S, Q);
    if (G != nullptr) G[0] = g[0], G[1] = g[1];
    return f;
}

// The point's B (2 x 4) at the coordinate XI, as LSPOINT forms it.
void point_b(double XI, double* B) {
    std::fill(B, B + 8, 0.0);
    B[0] = B[3] = (1.0 - XI) / 2.0;
    B[4] = B[7] = (1.0 + XI) / 2.0;
}

} // namespace

void Spring3_Kp(const double* MAT, const double* GEO, const double* SOLD, double* K4) {
    const double le = GEO[kGeoLength], T = GEO[kGeoThickness];
    const double xi[2] = {-kXi, kXi};
    std::fill(K4, K4 + 16, 0.0);
    for (int i = 0; i < 2; ++i) {
        double alpha = 0.0, beta = 0.0, rho = 0.0;
        point_ratios(GEO, i, alpha, beta, rho);
        const Hardening hard(MAT, T, alpha, SOLD[lsh::kKappa + i]);
        double K[4], kt[4], g[2];
        elastic(MAT, T, alpha, K);
        std::copy(K, K + 4, kt);
        const double* s = SOLD + lsh::kPointForces + 2 * i;
        // on the surface (or outside it by a return that had no end): the elasto-plastic tangent
        if (yield_value(s, MAT, T, alpha, rho, beta, hard.q, g) > -kTolerance) {
            double kg[2];
            times2(K, g, kg);
            const double sg = s[0] * g[0] + s[1] * g[1];
            const double d = g[0] * kg[0] + g[1] * kg[1] + std::max(0.0, sg) * hard.h / hard.S;
            if (d > 0.0)
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) kt[a + 2 * b] = K[a + 2 * b] - kg[a] * kg[b] / d;
        }
        double b[8], kp[16], w[2];
        point_b(xi[i], b);
        MATQAQ(kt, b, kp, w, 2, 4);
        for (int k = 0; k < 16; ++k) K4[k] += le / 2.0 * kp[k];
    }
}

double Spring3_Share(const double* MAT, const double* GEO, const double* DDEF, const double* SOLD) {
    const double T = GEO[kGeoThickness];
    const double xi[2] = {-kXi, kXi};
    double share = 1.0;
    for (int i = 0; i < 2; ++i) {
        double alpha = 0.0, beta = 0.0, rho = 0.0;
        point_ratios(GEO, i, alpha, beta, rho);
        const Hardening hard(MAT, T, alpha, SOLD[lsh::kKappa + i]);
        const double* s0 = SOLD + lsh::kPointForces + 2 * i;
        // a point on its surface already goes on plastic: its tangent follows the surface
        if (yield_value(s0, MAT, T, alpha, rho, beta, hard.q) > -kTolerance) continue;
        double K[4], b[8], ds[2];
        elastic(MAT, T, alpha, K);
        point_b(xi[i], b);
        const double e[2] = {b[0] * DDEF[0] + b[4] * DDEF[2], b[3] * DDEF[1] + b[7] * DDEF[3]};
        times2(K, e, ds);
        auto f_at = [&](double t) {
            const double s[2] = {s0[0] + t * ds[0], s0[1] + t * ds[1]};
            return yield_value(s, MAT, T, alpha, rho, beta, hard.q);
        };
        if (!(f_at(1.0) > 0.0)) continue;
        // -- the elastic trial reaches the surface inside the step: bisection on the share --
        double lo = 0.0, hi = 1.0;
        for (int k = 0; k < 100 && hi - lo > 1.0e-15; ++k) {
            const double mid = 0.5 * (lo + hi);
            (f_at(mid) > 0.0 ? hi : lo) = mid;
        }
        share = std::min(share, hi);
    }
    return share;
}

void Spring3_u1(const double* MAT, const double* GEO, const double* DDEF, const double*, double* F4,
                double* K4, const double* SOLD, double* SNEW) {
    const double le = GEO[kGeoLength];
    const double xi[2] = {-kXi, kXi};
    const double cst[5] = {kPiSp, -kXi, kXi, 1.0, kTolerance};
    std::fill(F4, F4 + 4, 0.0);
    std::fill(K4, K4 + 16, 0.0);
    for (int i = 0; i < 2; ++i) {
        // -- crack depth at the point --
        double alpha = 0.0, beta = 0.0, rho = 0.0;
        point_ratios(GEO, i, alpha, beta, rho);
        // -- the point's law; a failed return keeps the old fracture parameters and delta --
        double kt[4], s[2], bt[8], b[8], kout = 0.0;
        double& tstr = SNEW[lsh::kTStress + 2 * i];
        double& ki = SNEW[lsh::kIntensity + 2 * i];
        double& j = SNEW[lsh::kJ + i];
        double& delta = SNEW[lsh::kOpening + i];
        tstr = SOLD[lsh::kTStress + 2 * i];
        ki = SOLD[lsh::kIntensity + 2 * i];
        j = SOLD[lsh::kJ + i];
        delta = SOLD[lsh::kOpening + i];
        LSPOINT(SOLD[lsh::kKappa + i], kout, alpha, rho, beta, xi[i], MAT, cst, GEO + kGeoThickness, DDEF,
                SOLD + lsh::kPointForces + 2 * i, kt, s, bt, b, tstr, ki, delta, SOLD[lsh::kOpening + i], j);
        SNEW[lsh::kKappa + i] = kout != 0.0 ? kout : SOLD[lsh::kKappa + i];
        SNEW[lsh::kPointForces + 2 * i] = s[0];
        SNEW[lsh::kPointForces + 2 * i + 1] = s[1];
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
    const double T = GEO[kGeoThickness], sigma = MAT[kMatSigma];
    const double lam = T > 1.0 ? 1.0 : sp(0.001f);
    const double phi = sigma > 10000.0 ? 1.0e-6 : 1.0;
    for (int i = 0; i < 2; ++i) {
        double* r = R + 6 * i;
        const double kbar = phi / std::sqrt(lam) * SNEW[lsh::kIntensity + 2 * i];
        r[0] = SNEW[lsh::kDeformations + 2 * i];
        r[1] = SNEW[lsh::kDeformations + 2 * i + 1];
        // an unloaded crack has no stress intensity: its biaxiality ratio is 0, not 0/0
        r[2] = kbar != 0.0
                   ? std::sqrt(kPi5Sp * GEO[kGeoDepth1 + i]) * phi * SNEW[lsh::kTStress + 2 * i] / kbar
                   : 0.0;
        r[3] = kbar;
        r[4] = lam * SNEW[lsh::kJ + i];
        r[5] = SNEW[lsh::kOpening + i] / lam;
    }
}

} // namespace zerin
