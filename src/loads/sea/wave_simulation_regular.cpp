/*
 * Fills the time series of elevation, velocity or acceleration of one regular wave at a fixed
 * point, and supplies the two orders of the second-order wave. The linear variants share
 * linear_series and differ in the Vertical rule for the height of the point and in the dry-step
 * flag. Before the time loop, frame gets the wave number from WAVNCU and folds position and
 * direction into one phase. RWAV12 uses the same frame but takes its values from RWKIN2 at each
 * wet step, and RWAV16 takes them from Stoke5Kin. An elevation series is written behind the
 * requested one, so W needs 2*NP words.
 */
#include "loads/sea/wave_simulation_regular.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/wave_simulation_numbers.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr float kTwoPi = 6.2831855f;

// cosh(a)/sinh(b) (VERT false) or sinh(a)/sinh(b), b > 0, taken through exponentials of a - b when
// the hyperbolic values themselves would leave the range of single precision.
double depth_ratio(bool VERT, double a, double b) {
    if (b < 40.0) return (VERT ? std::sinh(a) : std::cosh(a)) / std::sinh(b);
    const double ea = std::exp(-2.0 * a);
    // Follows from cosh a = e^a (1 + e^-2a)/2 and sinh b = e^b (1 - e^-2b)/2. Only the difference
    // is raised, so a = 900 and b = 1000 give exp(-100), where the separate values would overflow
    // even double precision.
    return std::exp(a - b) * (VERT ? 1.0 - ea : 1.0 + ea) / (1.0 - std::exp(-2.0 * b));
}

// How the height of the point enters the depth factors of one step.
enum class Vertical { AsIs, Frozen, Wheeler, Shift, Surface };

// One wave as met at the point: w in rad/s, theta in radians, k in 1/m, psi the phase at time
// zero, and we the frequency relative to the current.
struct Frame {
    float w, theta, k, psi, we;
};

Frame frame(float WPER, float PHASE, float THETA, const float* P, float DEP, int IWACUR, const float* SURCUR,
            int NSPCP) {
    Frame f{};
    f.w = kTwoPi / WPER;
    f.theta = THETA * kPiF / 180.0f;
    float u = 0.0f;
    WAVNCU(f.w, DEP, f.k, IWACUR, SURCUR, NSPCP, u);
    // The phase lost on the way to the point is taken off once, so the time loops only add w t.
    // With k 0.1 and a point 10 m along the wave direction, the point lags the origin by 1 radian.
    f.psi = PHASE * kPiF / 180.0f - f.k * std::cos(f.theta) * P[0] - f.k * std::sin(f.theta) * P[1];
    // Without interaction WAVNCU returns u = 0, so we equals w for any IWACUR other than 1.
    f.we = f.w - static_cast<float>(IWACUR) * u * f.k;
    return f;
}

// The linear members: elevation, velocity or acceleration with the depth factors of MODEL; DRY false
// keeps the kinematics of steps above the surface (model 1 of RWAV01).
void linear_series(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
                   const float* P, float DEP, int IWACUR, const float* SURCUR, int NSPCP, Vertical MODEL,
                   bool DRY) {
    const Frame f = frame(WPER, PHASE, THETA, P, DEP, IWACUR, SURCUR, NSPCP);
    const float z = P[2];
    const float ct = std::cos(f.theta), st = std::sin(f.theta);
    for (int i = 1; i <= NP; ++i) {
        // Time is formed from the step number rather than summed, so rounding does not build up
        // over a long series; the first sample is at time 0.
        const float arg = f.w * static_cast<float>(i - 1) * DT + f.psi;
        const float eta = AMPL * std::sin(arg);
        // the elevation series stands at W(NP+1) for every quantity, the elevation too: the front end
        // returns that position for a regular wave, and a fresh work array would give a calm sea
        W[NP + i - 1] = eta;
        if (Q == 1) {
            W[i - 1] = eta;
            continue;
        }
        // A point exactly at the surface counts as wet. With DRY set, a point at z = -1 gives 0
        // while a trough stands at -3, although it lies below the mean level.
        if (DRY && z > eta) {
            W[i - 1] = 0.0f;
            continue;
        }
        double s = DEP, h = DEP; // distance of the point above the bed, depth of the denominator
        switch (MODEL) {
        case Vertical::AsIs:
            s = DEP + z;
            break;
        case Vertical::Frozen:
            s = DEP + std::min(z, 0.0f);
            break;
        case Vertical::Wheeler:
            // Maps the present water column onto the still one: with DEP 20 and eta 5, the surface
            // z = 5 gives s = 20, z = 0 gives 16 and the bed z = -20 gives 0.
            s = DEP + (z - eta) / (eta / DEP + 1.0f);
            break;
        case Vertical::Shift:
            // Keeps the distance below the moving surface: with DEP 20 and eta 2, a point at z =
            // -3 is taken at s = 15.
            s = DEP + (z - eta);
            break;
        case Vertical::Surface:
            s = DEP + z;
            // Only the divisor follows the surface; at z = eta both depths agree and the vertical
            // factor is exactly 1.
            h = DEP + eta;
            break;
        }
        const bool vert = J == 3;
        const float fac = static_cast<float>(depth_ratio(vert, f.k * s, f.k * h));
        float v = 0.0f;
        if (Q == 2) {
            // The horizontal velocity is in phase with the elevation, so eta already carries AMPL
            // sin(arg); the vertical velocity leads it by a quarter period.
            if (J == 1)
                v = ct * f.we * fac * eta;
            else if (J == 2)
                v = st * f.we * fac * eta;
            else
                v = f.w * AMPL * fac * std::cos(arg);
        } else {
            const float we2 = f.we * f.we;
            if (J == 1)
                v = ct * we2 * AMPL * fac * std::cos(arg);
            else if (J == 2)
                v = st * we2 * AMPL * fac * std::cos(arg);
            else
                v = -we2 * AMPL * fac * std::sin(arg);
        }
        W[i - 1] = v;
    }
}

} // namespace

void rwkin2_bed_message(int LTO, const char* ROUTINE, float DEP, float ETA) {
    error_in(LTO, ROUTINE);
    unit_write(LTO, "  Wave trough at or below the sea bed: depth " + ed::F(DEP, 10, 3) + ", elevation " +
                        ed::F(ETA, 10, 3));
}

void RWAV01(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int IEXCOD, int& IERR, int IWACUR, const float* SURCUR, int NSPCP) {
    IERR = 0;
    // Refused before anything is written, so W keeps its earlier content, and this holds for a
    // request for the elevation too.
    if (IEXCOD == 1 && P[2] > 0.0f) {
        IERR = 1;
        return;
    }
    const Vertical m = IEXCOD == 3 ? Vertical::Frozen : Vertical::AsIs;
    // Model 1 passes DRY false, so a point under the mean level keeps its kinematics even when a
    // trough passes below it.
    linear_series(W, WPER, AMPL, PHASE, THETA, DT, NP, Q, J, P, DEP, IWACUR, SURCUR, NSPCP, m, IEXCOD != 1);
}

void RWAV06(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int, int IWACUR, const float* SURCUR, int NSPCP) {
    linear_series(W, WPER, AMPL, PHASE, THETA, DT, NP, Q, J, P, DEP, IWACUR, SURCUR, NSPCP, Vertical::Wheeler,
                  true);
}

void RWAV07(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int, int IWACUR, const float* SURCUR, int NSPCP) {
    linear_series(W, WPER, AMPL, PHASE, THETA, DT, NP, Q, J, P, DEP, IWACUR, SURCUR, NSPCP, Vertical::Shift,
                  true);
}

void RWAV15(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int IWACUR, const float* SURCUR, int NSPCP) {
    linear_series(W, WPER, AMPL, PHASE, THETA, DT, NP, Q, J, P, DEP, IWACUR, SURCUR, NSPCP, Vertical::Surface,
                  true);
}

void RWAV12(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int IWACUR, const float* SURCUR, int NSPCP, int LTO, int& IERR) {
    IERR = 0;
    const Frame f = frame(WPER, PHASE, THETA, P, DEP, IWACUR, SURCUR, NSPCP);
    const float z = P[2];
    // Turns the value along the wave into its x or y part; elevation and vertical values do not
    // depend on direction.
    const float fac = (Q == 1 || J == 3) ? 1.0f : (J == 1 ? std::cos(f.theta) : std::sin(f.theta));
    for (int i = 1; i <= NP; ++i) {
        // RWKIN2 expects a crest at phase 0, while the linear series are sines. Since cos(pi/2 -
        // arg) = sin(arg), PHASE means the same in both.
        const float phi = 1.5707964f - (f.w * static_cast<float>(i - 1) * DT + f.psi);
        const float eta = AMPL * std::cos(phi);
        // This is the first-order elevation alone. For Q 1 the requested series also gets the
        // second-order part, so the two halves of W can differ.
        W[NP + i - 1] = eta;
        W[i - 1] = 0.0f;
        // Skipping here comes before the bed check in RWKIN2, so for velocity and acceleration a
        // trough at the bed is refused only when the point itself lies at or below that trough.
        if (Q != 1 && z > eta) continue; // dry step
        float r1 = 0.0f, r2 = 0.0f;
        if (!RWKIN2(Q, phi, z, f.k, DEP, AMPL, eta, f.we, r1, r2, J)) {
            rwkin2_bed_message(LTO, "RWAV12", DEP, eta);
            IERR = -1;
            return;
        }
        W[i - 1] = (r1 + r2) * fac;
    }
}

void RWAV16(float* W, float THETA, float DT, int NP, int Q, int J, const float* P, float DEP,
            const float* AUXS, int) {
    const float th = THETA * kPiF / 180.0f;
    const float ct = std::cos(th), st = std::sin(th);
    // The fifth-order routine works in the plane of the wave, with distance along its direction
    // and height above the bed instead of from the mean level.
    const float xh = ct * P[0] + st * P[1], zb = P[2] + DEP;
    const int flag = nint_code(AUXS[28]);
    double c[12];
    // Twelve doubles fill the space of 24 single-precision words, so AUXS must hold their bit
    // patterns, not 24 separate values. Copying the bytes avoids reading doubles through a float
    // pointer.
    std::memcpy(c, AUXS, sizeof c); // the 24 constants as the fifth-order routine reads them
    for (int i = 1; i <= NP; ++i) {
        float u, w, ut, wt, s, eta, wet;
        Stoke5Kin(xh, zb, static_cast<float>(i - 1) * DT, u, w, ut, wt, s, eta, wet, flag, c, Q);
        W[NP + i - 1] = eta;
        float v = eta;
        if (Q != 1) {
            const float h = Q == 2 ? u : ut, vz = Q == 2 ? w : wt;
            v = J == 1 ? ct * h : (J == 2 ? st * h : vz);
            // The routine's own wet flag decides here, not a comparison of the height with eta;
            // the elevation series is stored either way.
            if (std::lround(wet) != 1) v = 0.0f;
        }
        W[i - 1] = v;
    }
}

bool RWKIN2(int Q, float PHI, float Z, float K, float DEP, float A, float ETA, float WE, float& R1, float& R2,
            int J) {
    // Tested before any result is set, since the factors below divide by powers of sinh(K (DEP +
    // ETA)), which is zero when the trough just touches the bed.
    if (DEP + ETA <= 0.0f) return false;
    const double a2k = static_cast<double>(A) * A * K;
    const double cp = std::cos(PHI), sp = std::sin(PHI), c2 = std::cos(2.0 * PHI), s2 = std::sin(2.0 * PHI);
    const double we = WE, we2 = we * we;
    const bool vert = J == 3;
    double r1 = 0.0, r2 = 0.0;
    // At K*DEP = 19 with ETA 0, 1/sinh^2 is about 1e-16, so the finite-depth terms it carries no
    // longer count in double precision.
    if (static_cast<double>(K) * DEP > 19.0) { // deep water
        // Decay is measured from the instantaneous surface, so e is 1 at Z = ETA and no
        // exponential of the full depth is formed.
        const double e = std::exp(static_cast<double>(K) * (Z - ETA)), e2 = e * e, e4 = e2 * e2;
        if (Q == 1) {
            // r2 stays 0 because both second-order elevation terms of the finite-depth form vanish
            // as the depth grows.
            r1 = A * cp;
        } else if (Q == 2 && vert) {
            r1 = A * we * e * sp;
            r2 = a2k * we * (1.5 * e2 - 2.0 * e4) * s2;
        } else if (Q == 2) {
            r1 = A * we * e * cp;
            r2 = 2.0 * a2k * we * (0.75 * e2 - 0.5 * e4) * c2 + a2k * we * e * sp * sp;
        } else if (vert) {
            r1 = -A * we2 * e * cp;
            r2 = a2k * we2 * e2 - a2k * we2 * (3.0 * e2 - 4.0 * e4) * c2 - a2k * we2 * e * sp * sp;
        } else {
            r1 = A * we2 * e * sp;
            r2 = a2k * we2 * (3.0 * e2 - 2.0 * e4) * s2 - 1.5 * a2k * we2 * e * s2;
        }
    } else {
        const double X = static_cast<double>(K) * (Z + DEP), kh = static_cast<double>(K) * (DEP + ETA);
        const double s = std::sinh(kh), c = std::cosh(kh), ss = s * s, s4 = ss * ss;
        // In deep water B cosh(2X) tends to 0.75 e2 and C cosh(4X) to -0.5 e4, the coefficients
        // written out in the branch above. A change to one branch therefore needs its match in the
        // other, or the series jumps at K*DEP = 19.
        const double B = (7.0 / ss + 6.0 + 1.0 / s4) / (16.0 * ss + 8.0);
        const double C = -1.0 / (8.0 * ss * (2.0 * ss + 1.0));
        if (Q == 1) {
            const double G = (5.0 / ss + 4.0 + 1.0 / s4) / (4.0 * c * (1.0 / s + 2.0 * s));
            r1 = A * cp;
            r2 = a2k * G * c2 + a2k / (4.0 * s * c);
        } else if (vert) {
            const double shx = std::sinh(X), sh2 = std::sinh(2.0 * X), sh4 = std::sinh(4.0 * X);
            if (Q == 2) {
                r1 = A * we * (shx / s) * sp;
                r2 = a2k * we * (2.0 * B * sh2 + 4.0 * C * sh4) * s2;
            } else {
                r1 = -A * we2 * (shx / s) * cp;
                r2 = 0.5 * a2k * we2 * sh2 / ss - 2.0 * a2k * we2 * (2.0 * B * sh2 + 4.0 * C * sh4) * c2 -
                     a2k * we2 * (shx / s) * sp * sp;
            }
        } else {
            const double chx = std::cosh(X), ch2 = std::cosh(2.0 * X), ch4 = std::cosh(4.0 * X);
            if (Q == 2) {
                r1 = A * we * (chx / s) * cp;
                r2 = 2.0 * a2k * we * (B * ch2 + C * ch4) * c2 + a2k * we * (c / ss) * chx * sp * sp;
            } else {
                r1 = A * we2 * (chx / s) * sp;
                r2 = 4.0 * a2k * we2 * (B * ch2 + C * ch4) * s2 - 0.5 * a2k * we2 * s2 / ss -
                     1.5 * a2k * we2 * (c / ss) * chx * s2;
            }
        }
    }
    R1 = static_cast<float>(r1);
    R2 = static_cast<float>(r2);
    return true;
}

} // namespace zerin
