#include "elements/section/midspan.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Midspan forces from the end-1 forces, the load and the midspan deflections UM2, UM3.
void midspan_forces(const double* d, const double* F, const double* q, double L, const double* UM,
                    double* FM) {
    FM[0] = -((3.0 * q[0] + q[3]) * L / 8.0 + F[0]);
    FM[1] = -(((q[4] - q[1]) / 4.0 + q[1]) * L / 2.0 + F[1]);
    FM[2] = -(((q[5] - q[2]) / 4.0 + q[2]) * L / 2.0 + F[2]);
    FM[3] = -F[3];
    FM[4] = (UM[2] - d[2]) * F[0] - (F[2] * L / 2.0 + F[4]) - (5.0 * q[2] + q[5]) * L * L / 48.0;
    FM[5] = (F[1] * L / 2.0 - F[5]) - (UM[1] - d[1]) * F[0] + (5.0 * q[1] + q[4]) * L * L / 48.0;
}

// Relative half-width of the band about a compressive pole of the stability functions,
// |1 - P/Pcr| < kPoleBand, in which the end-displacement form blends into the end-force form.
constexpr double kPoleBand = 1e-4;
// Poles in u = kL: 2 pi, where sin(u/2) = 0 (midspan deflection), and 2 x0 with tan x0 = x0
// (midspan rotation); they are the buckling loads 4 Pe and 8.18 Pe of the fixed-ended member.
constexpr double kPoleDeflection = 2.0 * kPi;
constexpr double kPoleRotation = 2.0 * 4.493409457909064;

// Weight of the end-displacement form at u for the pole at UPOLE: 1 outside the band, (e/band)^2
// inside (e = 1 - P/Pcr), so that the blend is continuous at the band edge and the pole term, of
// order 1/e, enters bounded and vanishes at the pole.
double displacement_weight(double u, double upole) {
    const double e = 1.0 - (u / upole) * (u / upole);
    return std::fabs(e) >= kPoleBand ? 1.0 : (e / kPoleBand) * (e / kPoleBand);
}

// W times the end-displacement form plus (1 - W) times the end-force form; where W vanishes the
// displacement form is not read (at the pole itself it may be infinite).
double blend(double w, double by_displacements, double by_forces) {
    if (w >= 1.0) return by_displacements;
    const double d = w > 0.0 && std::isfinite(by_displacements) ? w * by_displacements : 0.0;
    return d + (1.0 - w) * by_forces;
}

// One bending plane in the deflection v, slope v' convention: end deflections v1, v2, the end-1
// moment M1 and shear V1, the load intensities q1, q2 at the ends.
struct BendingPlane {
    double v1, v2, M1, V1, q1, q2;
};

// Midspan deflection and slope of a member under the compression P (k = sqrt(P/EI)) from its end
// deflections and end-1 forces: the solution of EI v'' + P v = -M1 + x V1 + P v1 + (load moment)
// through both end deflections. The deflection is finite at the deflection pole (only the slope
// divides by sin(kL/2)) and the slope at the rotation pole; kL = pi, far from both, is singular.
void end_force_form(const BendingPlane& p, double P, double k, double L, double& vmid, double& smid) {
    const double dq = p.q2 - p.q1, k2 = k * k;
    // particular solution for the cubic right-hand side r(x): (r - r''/k^2)/P
    auto vp = [&](double x) {
        const double r = -p.M1 + x * p.V1 + P * p.v1 + p.q1 * x * x / 2.0 + dq * x * x * x / (6.0 * L);
        return (r - (p.q1 + dq * x / L) / k2) / P;
    };
    auto sp = [&](double x) { return (p.V1 + p.q1 * x + dq * x * x / (2.0 * L) - dq / (L * k2)) / P; };
    const double a = k * L / 2.0;
    vmid = (p.v1 + p.v2 - vp(0.0) - vp(L)) / (2.0 * std::cos(a)) + vp(L / 2.0);
    smid = k * (p.v2 - p.v1 - vp(L) + vp(0.0)) / (2.0 * std::sin(a)) + sp(L / 2.0);
}

// The midspan deflection and slope of the member's own load between its ends, with both ends held
// clamped: the cubic through the end values carries everything else. The load varies linearly, q1
// at end 1 to q2 at end 2: its mean q deflects the middle by q L^4/(384 EI); its linear part, odd
// about the middle, moves it not but turns it by (q2 - q1) L^3/(1920 EI) (the clamped beam under the
// load (q2 - q1)(x/L - 1/2): EI v'''' = q, v and v' zero at both ends). Bending in x-y (v, thz = v')
// takes Iz, bending in x-z (w, thy = -w') Iy. Nothing without a section row or a modulus.
void add_clamped_load_terms(const double* q, const double* ELP, const double* SEC, double* UM) {
    const double L = ELP[beam_word::kLength], E = ELP[beam_word::kYoung];
    if (SEC == nullptr || !(L > 0.0 && E > 0.0)) return;
    const double L3 = L * L * L, L4 = L3 * L;
    const double Iy = SEC[2], Iz = SEC[3];
    if (Iz > 0.0) {
        UM[1] += (q[1] + q[4]) / 2.0 * L4 / (384.0 * E * Iz);
        UM[5] += (q[4] - q[1]) * L3 / (1920.0 * E * Iz);
    }
    if (Iy > 0.0) {
        UM[2] += (q[2] + q[5]) / 2.0 * L4 / (384.0 * E * Iy);
        UM[4] -= (q[5] - q[2]) * L3 / (1920.0 * E * Iy);
    }
}

} // namespace

void MIDINT(const double* UL, const double* UPL, const double* TFLE, const double* DLOADT,
            const double* RELPA, const double* TGEPA, const double* TMAPA, double* UM, double* FM) {
    (void)TMAPA;
    double d[12];
    for (int i = 0; i < 12; ++i) d[i] = UL[i] - UPL[i];
    const double L = RELPA[beam_word::kLength];
    UM[0] = (d[0] + d[6]) / 2.0;
    UM[1] = (d[1] + d[7]) / 2.0 + (d[5] - d[11]) * L / 8.0;
    UM[2] = (d[2] + d[8]) / 2.0 + (d[10] - d[4]) * L / 8.0;
    UM[3] = (d[3] + d[9]) / 2.0;
    // thy = -dw/dx: the slope of the cubic of UM3 enters with a minus sign (a rigid rotation
    // about y must give that rotation at midspan, not its negative).
    UM[4] = -1.5 * (d[8] - d[2]) / L - (d[4] + d[10]) / 4.0;
    UM[5] = 1.5 * (d[7] - d[1]) / L - (d[5] + d[11]) / 4.0;
    // the load's own sag belongs to the lever arm of the axial force as much as the cubic's
    add_clamped_load_terms(DLOADT, RELPA, TGEPA, UM);
    midspan_forces(d, TFLE, DLOADT, L, UM, FM);
}

void MIDSTB(const double* UL, const double* UPL, const double* TFLE, const double* DLOADT,
            const double* RELPA, const double* TGEPA, const double* TMAPA, double* UM, double* FM) {
    (void)TGEPA;
    (void)TMAPA;
    constexpr double pi = kPi;
    const double* F = TFLE;
    const double* q = DLOADT;
    const double L = RELPA[beam_word::kLength];
    const double Pe2 = RELPA[beam_word::kEulerY];
    const double Pe3 = RELPA[beam_word::kEulerZ];
    const double Pa = std::max(std::fabs(F[0]), Pe3 / 100.0);
    const double ua = pi * std::sqrt(Pa / Pe3);
    const double Pb = std::max(std::fabs(F[0]), Pe2 / 100.0);
    const double ub = pi * std::sqrt(Pb / Pe2);

    if (ua > 10.0 || ub > 10.0) {
        HSUMDF(TFLE, UL, FM, UM);
        return;
    }
    const double a = ua / 2.0, b = ub / 2.0;
    const double c1 = std::cos(a), s1 = std::sin(a), c2 = std::cos(b), s2 = std::sin(b);

    double d[12];
    for (int i = 0; i < 12; ++i) d[i] = UL[i] - UPL[i];
    UM[0] = (d[0] + d[6]) / 2.0;
    // Twist is linear along the member: the midspan value is the mean of the end values.
    UM[3] = (d[3] + d[9]) / 2.0;
    const double rho1 = (d[7] - d[1]) / L;
    const double rho2 = (d[8] - d[2]) / L;
    const double qy = q[1] + q[4], qz = q[2] + q[5];
    const double dqy = q[4] - q[1], dqz = q[5] - q[2];
    if (F[0] >= 0.0) {
        UM[1] = (d[1] + d[7]) / 2.0 +
                ((d[5] - d[11]) + L * qy / (2.0 * Pa)) * (1.0 - c1) * L / (2.0 * ua * s1) -
                L * L * qy / (16.0 * Pa);
        UM[2] = (d[2] + d[8]) / 2.0 +
                ((d[10] - d[4]) + L * qz / (2.0 * Pb)) * (1.0 - c2) * L / (2.0 * ub * s2) -
                L * L * qz / (16.0 * Pb);
        UM[4] =
            L * dqz / (24.0 * Pb) +
            (L * dqz / (12.0 * Pb) + (d[4] + d[10]) / 2.0 + rho2) * (ub - 2.0 * s2) / (ub * c2 - 2.0 * s2) -
            rho2;
        UM[5] =
            ((d[5] + d[11]) / 2.0 - rho1 - L * dqy / (12.0 * Pa)) * (ua - 2.0 * s1) / (ua * c1 - 2.0 * s1) +
            rho1 - L * dqy / (24.0 * Pa);
        // -- near a buckling load of the fixed-ended member: blend into the end-force form --
        const double wa1 = displacement_weight(ua, kPoleDeflection),
                     wa2 = displacement_weight(ua, kPoleRotation);
        const double wb1 = displacement_weight(ub, kPoleDeflection),
                     wb2 = displacement_weight(ub, kPoleRotation);
        if (wa1 < 1.0 || wa2 < 1.0) {
            // plane of v: thz = v'
            double v, sl;
            end_force_form({d[1], d[7], F[5], F[1], q[1], q[4]}, Pa, ua / L, L, v, sl);
            UM[1] = blend(wa1, UM[1], v);
            UM[5] = blend(wa2, UM[5], sl);
        }
        if (wb1 < 1.0 || wb2 < 1.0) {
            // plane of w: thy = -w', and the moment about y enters with its sign changed
            double w, sl;
            end_force_form({d[2], d[8], -F[4], F[2], q[2], q[5]}, Pb, ub / L, L, w, sl);
            UM[2] = blend(wb1, UM[2], w);
            UM[4] = blend(wb2, UM[4], -sl);
        }
    } else {
        const double C1 = std::cosh(a), S1 = std::sinh(a), C2 = std::cosh(b), S2 = std::sinh(b);
        UM[1] = L * L * qy / (16.0 * Pa) + (d[1] + d[7]) / 2.0 +
                ((d[11] - d[5]) + L * qy / (2.0 * Pa)) * (1.0 - C1) * L / (2.0 * ua * S1);
        UM[2] = L * L * qz / (16.0 * Pb) + (d[2] + d[8]) / 2.0 +
                ((d[4] - d[10]) + L * qz / (2.0 * Pb)) * (1.0 - C2) * L / (2.0 * ub * S2);
        UM[4] =
            ((d[4] + d[10]) / 2.0 + rho2 - L * dqz / (12.0 * Pb)) * (ub - 2.0 * S2) / (ub * C2 - 2.0 * S2) -
            rho2 - L * dqz / (24.0 * Pb);
        UM[5] =
            L * dqy / (24.0 * Pa) +
            (L * dqy / (12.0 * Pa) + (d[5] + d[11]) / 2.0 - rho1) * (ua - 2.0 * S1) / (ua * C1 - 2.0 * S1) +
            rho1;
    }
    midspan_forces(d, F, q, L, UM, FM);
}

void FRMIDF(int NEL, const int* MELTYP, const int* MMFAIL, const int* MPEVEC, const double* UL,
            const double* UPL, const double* TFLE, const double* DLOADT, const double* RELPA, int MXELRE,
            const int* MPXTRA, const double* REXTRA, int MIDOPT, double MIDTHR, double* TMIDFO,
            double* TMIDPL, const MidspanRows& ROWS) {
    constexpr long MXELRX = 606;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        double* fo = TMIDFO + 6L * (e - 1);
        double* pl = TMIDPL + 6L * (e - 1);
        if (has_mid_node(MMFAIL[e - 1], MPXTRA[e - 1])) {
            const double* X = REXTRA + (MPXTRA[e - 1] - 1) * MXELRX;
            std::copy(X + 78, X + 84, fo);
            std::copy(X + 528, X + 534, pl);
            continue;
        }
        const double* ul = UL + 12L * (e - 1);
        const double* upl = UPL + 12L * (e - 1);
        const double* fl = TFLE + (MPEVEC[e - 1] - 1);
        const double* q = DLOADT + 6L * (e - 1);
        const double* rp = RELPA + static_cast<long>(MXELRE) * (e - 1);
        bool stab = MIDOPT == 1;
        if (MIDOPT == 2) stab = std::fabs(fl[0]) / std::max(rp[1], rp[2]) > MIDTHR;
        // the section's Iy and Iz (words 3 and 4), all the load's own deflection reads
        double row[4] = {};
        const double* sec = nullptr;
        if (ROWS.MELGEO && ROWS.TGEPA && ROWS.MELGEO(e) >= 1) {
            const std::int64_t k = static_cast<std::int64_t>(ROWS.MXGEPR) * (ROWS.MELGEO(e) - 1);
            row[2] = ROWS.TGEPA(k + 3), row[3] = ROWS.TGEPA(k + 4);
            sec = row;
        }
        double um[6];
        if (stab)
            MIDSTB(ul, upl, fl, q, rp, sec, nullptr, um, fo);
        else
            MIDINT(ul, upl, fl, q, rp, sec, nullptr, um, fo);
        std::fill(pl, pl + 6, 0.0);
    }
}

void RSCOL2(int& IRES, int IPOS, double& CODE1, double& CODE2, int MMFC1, int MMFC2, double* W1, double* W2,
            const double* UPL1, const double* UPL2, const double* TFLE1, const double* TFLE2,
            const double* TGEPA, double FY, double E, int LPU, int& IERR) {
    (void)FY;
    IRES = 0;
    const int c1 = nint_code(CODE1);
    const int c2 = nint_code(CODE2);
    if (std::abs(c1) >= 3 || std::abs(c2) >= 3) {
        if (LPU > 0) {
            unit_write(LPU, "*** ERROR IN RSCOL2 ***");
            unit_write(LPU, " *** ILLEGAL LOCAL BUCKLING FAILURE MODE FOR BOX  ");
        }
        IERR = -1;
        return;
    }
    const int end = IPOS == 2 ? 2 : 1;
    const int c = end == 1 ? c1 : c2;
    double& code = end == 1 ? CODE1 : CODE2;
    double* W = end == 1 ? W1 : W2;
    const double* upl = end == 1 ? UPL1 : UPL2;
    const double* fl = end == 1 ? TFLE1 : TFLE2;
    const double sgn = end == 1 ? 1.0 : -1.0;
    const int mmfc = end == 1 ? MMFC1 : MMFC2;
    if (std::abs(c) == 1) {
        W[2] = sgn * upl[4];
    } else if (std::abs(c) == 2) {
        W[2] = sgn * upl[5];
    } else if (mmfc == 2) {
        const double* G = TGEPA;
        const double k1 = 4.71 * E * (G[12] / G[9]) * (G[12] / G[9]);
        const double k2 = 4.71 * E * (G[11] / G[10]) * (G[11] / G[10]);
        const double n = -sgn * fl[0] / G[0];
        const double my = sgn * fl[4] / G[4];
        const double mz = sgn * fl[5] / G[5];
        const double r[4] = {-(n - my) / k1, -(mz + n) / k2, -(my + n) / k1, -(n - mz) / k2};
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (r[i] > r[best]) best = i;
        if (r[best] >= 0.0) {
            static constexpr double codes[4] = {1.0, -2.0, -1.0, 2.0};
            IRES = end;
            code = codes[best];
            W[0] = 0.0;
            W[1] = 0.0;
        }
    }
}

} // namespace zerin
