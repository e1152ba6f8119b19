#include "analysis/element_state_checks.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/joint_spring_plasticity.hpp"
#include "elements/spring/line_spring.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "foundation/spudcan_soil.hpp"

namespace zerin {

namespace {

// Column M (1-based) of the material columns.
const double* material_column(const double* TMAPA, int MXMAPR, int M) {
    return TMAPA + static_cast<long>(M - 1) * MXMAPR;
}

// A friction force without a friction limit: far beyond any tolerance.
constexpr double kNoLimitValue = 1.0e30;
constexpr double kNoLimit = 1.0e-30;

} // namespace

double spudcan_state_value(const double* F, const double* UP, const double* M, const double* RELPA, int LPU) {
    const double vpre = RELPA[5];
    if (!(vpre > 0.0)) return 0.0;
    const double V = -F[2];
    // the surfaces end at the preload and at a lifted footing: beyond either the state is outside
    if (V > vpre) return V / vpre - 1.0;
    if (V < 0.0) return -V / vpre;
    // the surface routines write their mobilisations into the result record: a copy takes them
    double relpa[14];
    std::copy(RELPA, RELPA + 14, relpa);
    double gamma = 0.0, g[6], h[2];
    int e = 0;
    SPUSEC(0, F, M, relpa, UP, gamma, g, h, 0, LPU, e);
    if (e != 0) return 0.0;
    // the size of the surface at this vertical load: minus its value without horizontal force and
    // moment (4v(1 - v) on the SNAME form); the value is a share of it, of at least a quarter of the
    // largest size, so that a footing near the ends of its vertical range, where the surface closes
    // to a point, is not named for forces that are small against its capacity
    const double axial[6] = {0.0, 0.0, F[2], 0.0, 0.0, F[5]};
    double gamma0 = 0.0;
    SPUSEC(0, axial, M, relpa, UP, gamma0, g, h, 0, LPU, e);
    if (e != 0) return 0.0;
    return gamma / std::max(-gamma0, 0.25);
}

double joint_spring_state_value(const double* H, const double* SPRING, const double* TMAPA, int MXMAPR,
                                int LPU) {
    constexpr int kDisconnected = 17; // history word: the joint has disconnected
    if (nint_code(H[0]) != kJointSpringHistory || H[kDisconnected - 1] != 0.0) return -1.0;
    const JointSpringLayout L = joint_spring_layout(H);
    if (L.n < 1) return -1.0;
    const double* prev = H + L.c - 1;
    std::array<double, kJointSpringDofs> f{}, f1{}, r{};
    for (int i = 0; i < L.n; ++i) {
        // the curve of the component: initial stiffness, load scale and points (deformation, load/F1)
        const double* m = material_column(TMAPA, MXMAPR, nint_code(SPRING[L.comp[i] - 1]));
        const int k = nint_code(m[6]);
        const double k0 = m[k - 1];
        f1[i] = m[k];
        const int np = nint_code(m[k + 1]);
        if (np < 1 || np > kJointWorkCurve) return -1.0;
        // the capacity factor at the plastic deformation: the plastic curve, deformations less the
        // elastic part of each load
        std::array<double, 2 * kJointWorkCurve> pc{};
        int e = 0;
        PLSCRV(k0, f1[i], m + k + 2, pc.data(), np, LPU, e);
        if (e != 0) return -1.0;
        const double kappa = std::fabs(prev[6 + L.s * i]);
        r[i] = std::max(np == 1 ? pc[1] : CRVINT(kappa, pc.data(), np), 1.0e-10);
        f[i] = prev[7 + L.s * i];
    }
    double phi = 0.0, g[kJointSpringDofs], q[kJointSpringDofs];
    int e = 0;
    MSLSEC(0, L.n, f.data(), H + L.p - 1, f1.data(), r.data(), phi, g, q, LPU, e);
    return phi;
}

double cutting_plane_state_value(const double* H, const double* SPRING, const double* TMAPA, int MXMAPR,
                                 int& GROUP) {
    constexpr int kForces = 16; // history word of the first spring force
    GROUP = 0;
    double worst = -1.0;
    for (int g = 1; g <= 2; ++g) {
        const int mat = nint_code(SPRING[g - 1]);
        if (mat < 1) continue;
        // the group's hardening record: stiffness, point count, then (plastic deformation / reference
        // force, capacity) pairs, the first capacity the reference force
        const double* m = material_column(TMAPA, MXMAPR, mat);
        const int k = nint_code(m[6]);
        const int n = nint_code(m[k]);
        const double* curve = m + k + 1;
        const double fy = curve[1];
        if (n < 1 || !(fy > 0.0)) continue;
        const double kappa = H[nint_code(H[0]) + nint_code(H[1]) * (g - 1) - 1];
        const double cap = n == 1 ? curve[1] : CRVINT(kappa / fy, curve, n);
        const double* f = H + kForces - 1;
        const double force = g == 1 ? std::fabs(f[0]) : std::hypot(f[1], f[2]);
        const double v = (force - cap) / fy;
        if (v > worst) {
            worst = v;
            GROUP = g;
        }
    }
    return worst;
}

double friction_state_value(const double* H, double& FRICTION, double& LIMIT) {
    FRICTION = LIMIT = 0.0;
    const double* B = H + 32; // words 33-38: the converged forces
    const int nf = nint_code(H[13]), nn = nint_code(H[16]);
    const int fc[2] = {nint_code(H[14]), nint_code(H[15])}, nc[2] = {nint_code(H[17]), nint_code(H[18])};
    auto force = [&](int c) { return c >= 1 && c <= 6 ? B[c - 1] : 0.0; };
    // a component that is also a force component carries the normal spring, not friction
    double sq = 0.0;
    int counted = 0;
    for (int i = 0; i < nf && i < 2; ++i) {
        if ((nn >= 1 && fc[i] == nc[0]) || (nn >= 2 && fc[i] == nc[1])) continue;
        sq += force(fc[i]) * force(fc[i]);
        ++counted;
    }
    if (counted == 0) return -1.0;
    FRICTION = std::sqrt(sq);
    const double N = nn == 0   ? 1.0
                     : nn == 1 ? std::fabs(force(nc[0]))
                               : std::hypot(force(nc[0]), force(nc[1]));
    LIMIT = std::fabs(H[19]) * N;
    if (!(LIMIT > kNoLimit)) return FRICTION > kNoLimit ? kNoLimitValue : -1.0;
    return (FRICTION - LIMIT) / LIMIT;
}

void line_spring_state_values(const double* H, double* F) {
    F[0] = F[1] = 0.0;
    // block starts: words 3 (material), 4 (geometry) and 8 (the previous, accepted state)
    const double* mat = H + nint_code(H[2]) - 1;
    const double* geo = H + nint_code(H[3]) - 1;
    const double* state = H + nint_code(H[7]) - 1;
    const double T = geo[1], a1 = geo[2], a2 = geo[3];
    const double E = mat[0], sigma = mat[2], n = mat[3];
    if (!(T > 0.0) || !(E > 0.0) || !(sigma > 0.0)) return;
    // the two Gauss points' crack depths, as the element's own update takes them
    const double cd = 0.28867512941360474, shallow = static_cast<double>(0.01f);
    for (int i = 0; i < 2; ++i) {
        const double a = (a1 + a2) / 2.0 + (a2 - a1) * (i == 0 ? -cd : cd);
        double alpha = a / T, beta = (T - a) / T, rho = alpha / beta;
        if (alpha <= shallow) {
            alpha = shallow;
            beta = static_cast<double>(0.99f);
            rho = shallow;
        }
        // power-law hardening by the plastic work: the capacity 2 sigma (1 + kappa / kappa0)^n
        const double kappa0 = 2.0 * sigma / E;
        const double q = std::pow(1.0 + state[i] / kappa0, n) - 1.0;
        const double s[2] = {state[6 + 2 * i], state[7 + 2 * i]};
        int reg = 0;
        LSREGIME(s, mat, geo + 1, alpha, reg);
        double g[2], h[4];
        LSYIELD(reg, mat, geo + 1, alpha, rho, beta, F[i], g, h, s, q);
    }
}

double fibre_point_state_value(const double* S, const double* PMAT, double RY, double RE) {
    const int model = std::fabs(PMAT[5]) < 10.0 ? nint_code(PMAT[5]) : 0;
    const double sig = S[15], eps = S[5];
    if (model == -1) {
        // the yield surface |sigma - (alpha1 + alpha2)| = sy + R1 + R2
        double sy = RY * PMAT[2];
        if (std::fabs(sy) < 0.001) sy = 0.001;
        const double f = std::fabs(sig - (S[16] + S[17])) - (sy + S[18] + S[19]);
        return f / std::fabs(sy);
    }
    if (model != -3) return 0.0;
    // the multilinear curve: elastic to (e1, s1), lines to (e2, s2) and (e3, s3), ruptured beyond e3
    // (or in tension once ruptured); the compression side mirrors it
    const double E = RE * PMAT[0], s1 = RY * PMAT[2];
    if (!(E > 0.0) || !(s1 > 0.0)) return 0.0;
    const double e1 = s1 / E, s2 = RY * PMAT[6], e2 = PMAT[7], s3 = RY * PMAT[8], e3 = PMAT[9];
    if (!(e1 < e2 && e2 < e3)) return 0.0;
    const double a = std::fabs(eps), sg = eps < 0.0 ? -1.0 : 1.0;
    double curve = 0.0;
    if ((S[1] == 1.0 && eps > 0.0) || eps >= e3)
        curve = 0.0;
    else if (eps >= e2)
        curve = s2 + (a - e2) * (s3 - s2) / (e3 - e2);
    else if (a <= e1)
        curve = E * eps;
    else
        curve = sg * (s1 + (a - e1) * std::max((s2 - s1) / (e2 - e1), 0.0));
    return std::fabs(sig - curve) / s1;
}

double shell_point_state_value(const double* R, double HARD, const double* MATB, double T) {
    const double yfac = MATB[9];
    const double sy = MATB[2] * yfac, H1 = MATB[3] * yfac, s2 = MATB[7] * yfac, a1 = MATB[6], a2 = MATB[8];
    if (!(sy > 0.0) || !(T > 0.0)) return 0.0;
    const double N0 = sy * T, M0 = sy * T * T * 0.25;
    // -- the radius of the surface grown by the trilinear hardening at HARD --
    const double alpha = HARD / N0;
    double q = 0.0;
    if (alpha <= a1) {
        q = H1 / N0 * HARD;
    } else if (alpha <= a2) {
        const double k = (s2 - (sy + H1 * a1)) / ((a2 - a1) * N0);
        q = k * (HARD - a1 * N0) + H1 * a1;
    } else {
        q = s2 + static_cast<double>(0.2f) * H1 / N0 * (HARD - a2 * N0) - sy;
    }
    const double r = 1.0 + q / sy;
    // -- Ilyushin's surface of the membrane forces and moments --
    auto quad = [](const double* v) { return v[0] * v[0] - v[0] * v[1] + v[1] * v[1] + 3.0 * v[2] * v[2]; };
    const double phi = quad(R) / (N0 * N0) + quad(R + 3) / (M0 * M0);
    if (!(r > 0.0)) return 0.0;
    return std::sqrt(phi) / r - 1.0;
}

} // namespace zerin
