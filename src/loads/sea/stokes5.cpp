/*
 * Solves a fifth-order wave once and afterwards evaluates it from stored numbers. LOAI02 takes
 * amplitude, period, phase and depth from the record, lets Stoke5Set iterate the steepness and the
 * length, and copies flag and constants into the special data. SEAL02 hands those bytes to
 * Stoke5Kin, which sums the five harmonics, and multiplies the elevation by the ramp factor.
 * Set-up and evaluation both derive their foot from the gravity in the record, so that word has to
 * be there before the set-up and stay unchanged after it.
 */
#include "loads/sea/stokes5.hpp"

#include <cmath>
#include <cstring>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr float kStokesGravity = 32.185f;  // ft/s^2
constexpr float kTwoPiF = 6.283185f;       // two pi as the theory uses it
constexpr float kStokesDeepKd = 7.414158f; // kd held in deep water (2 pi 1.18)
constexpr float kDeepRatio = 1.18f;        // depth over length beyond which the wave is in deep water
constexpr int kLambdaSteps = 501;          // evaluations of the steepness equation
constexpr int kLengthPasses = 151;         // wave-length passes
constexpr float kLambdaTol = 0.001f;       // |f| of the steepness equation
constexpr float kLengthTol = 0.001f;       // |L/w - 1|

// The last elevation of SEAL02, returned again for a record of another type.
struct Stokes5Last {
    double seal02 = 0.0;
};
RunBlock<Stokes5Last> STK5LS;

// The coefficients of the theory at relative depth kd.
struct Coefficients {
    double A11, A13, A15, A22, A24, A33, A35, A44, A55;
    double B22, B24, B33, B35, B44, B55, C1, C2;
    // Catches the shallow end: for a tiny kd the high powers of s and t underflow to zero and the
    // quotients become infinite or NaN. Stoke5Set turns that into code -4 before lambda is sought.
    bool finite() const {
        const double v[] = {A11, A13, A15, A22, A24, A33, A35, A44, A55,
                            B22, B24, B33, B35, B44, B55, C1,  C2};
        for (double x : v)
            if (!std::isfinite(x)) return false;
        return true;
    }
};

// Evaluates the coefficients from tables of powers, so that each exponent below can be read off as
// an index. A quick check after a change is deep water, where t is nearly 1 and 1/s^2 vanishes:
// B22 tends to 2/4 = 0.5, B33 to 24/64 = 0.375 and C1 to 1.
Coefficients coefficients(double kd) {
    const double s = std::sinh(kd), c = std::cosh(kd), t = s / c;
    // powers t^1..t^12, s^1..s^13, c^1..c^6 (index = exponent)
    double tp[13], sp[14], cp[7];
    tp[0] = sp[0] = cp[0] = 1.0;
    for (int i = 1; i <= 12; ++i) tp[i] = tp[i - 1] * t;
    for (int i = 1; i <= 13; ++i) sp[i] = sp[i - 1] * s;
    for (int i = 1; i <= 6; ++i) cp[i] = cp[i - 1] * c;
    // the denominators are rounded to single precision before the division
    const double e6 = 6.0 * cp[2] - 1.0, e8 = 8.0 * cp[4] - 11.0 * cp[2] + 3.0;
    const auto den = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    Coefficients k{};
    k.A11 = 1.0 / s;
    k.A13 = 5.0 / (8.0 * tp[4] * s) + 1.0 / (8.0 * sp[3] * tp[2]);
    k.A15 = (1184.0 / (tp[10] * s) - 1440.0 / (tp[8] * sp[3]) - 1992.0 / (tp[6] * sp[5]) +
             2641.0 / (tp[4] * sp[7]) - 249.0 / (tp[2] * sp[9]) + 18.0 / sp[11]) /
            1536.0;
    k.A22 = 0.375 / sp[4];
    k.A24 = (192.0 / (tp[8] * sp[2]) - 424.0 / (tp[6] * sp[4]) - 312.0 / (tp[4] * sp[6]) +
             480.0 / (tp[2] * sp[8]) - 17.0 / sp[10]) /
            768.0;
    k.A33 = (13.0 / sp[7] - 4.0 / (tp[2] * sp[5])) / 64.0;
    k.A35 =
        (512.0 / (tp[12] * s) + 4224.0 / (tp[10] * sp[3]) - 6800.0 / (tp[8] * sp[5]) -
         12808.0 / (tp[6] * sp[7]) + 16704.0 / (tp[4] * sp[9]) - 3154.0 / (tp[2] * sp[11]) + 107.0 / sp[13]) /
        den(4096.0 * e6);
    k.A44 = (80.0 / (tp[6] * sp[4]) - 816.0 / (tp[4] * sp[6]) + 1338.0 / (tp[2] * sp[8]) - 197.0 / sp[10]) /
            den(1536.0 * e6);
    k.A55 = (2880.0 / (tp[10] * s) - 72480.0 / (tp[8] * sp[3]) + 324000.0 / (tp[6] * sp[5]) -
             432000.0 / (tp[4] * sp[7]) + 163470.0 / (tp[2] * sp[9]) - 16245.0 / sp[11]) /
            den(61440.0 * e6 * e8);
    k.B22 = (2.0 / tp[3] + 1.0 / (t * sp[2])) / 4.0;
    k.B24 = (272.0 / tp[9] - 504.0 / (tp[7] * sp[2]) - 192.0 / (tp[5] * sp[4]) + 322.0 / (tp[3] * sp[6]) +
             21.0 / (t * sp[8])) /
            384.0;
    k.B33 = (24.0 / tp[6] + 3.0 / sp[6]) / 64.0;
    k.B35 = (88128.0 * cp[2] / tp[12] - 208224.0 / tp[12] + 70848.0 / (tp[10] * sp[2]) +
             54000.0 / (tp[8] * sp[4]) - 21816.0 / (tp[6] * sp[6]) + 6264.0 / (tp[4] * sp[8]) -
             54.0 / (tp[2] * sp[10]) - 81.0 / sp[12]) /
            den(12288.0 * e6);
    k.B44 = (768.0 * cp[2] / tp[9] - 448.0 / tp[9] - 48.0 / (tp[7] * sp[2]) + 48.0 / (tp[5] * sp[4]) +
             106.0 / (tp[3] * sp[6]) - 21.0 / (t * sp[8])) /
            den(384.0 * e6);
    k.B55 = (192000.0 * cp[6] / tp[10] - 262720.0 * cp[4] / tp[10] + 83680.0 * cp[2] / tp[10] +
             20160.0 / tp[10] - 7280.0 / (tp[8] * sp[2]) + 7160.0 / (tp[6] * sp[4]) +
             1800.0 / (tp[4] * sp[6]) - 1050.0 / (tp[2] * sp[8]) + 225.0 / sp[10]) /
            den(12288.0 * e6 * e8);
    k.C1 = (8.0 / tp[4] - 8.0 / (tp[2] * sp[2]) + 9.0 / sp[4]) / 8.0;
    k.C2 = (3840.0 * cp[2] / tp[10] - 4096.0 / tp[10] - 2592.0 / (tp[8] * sp[2]) - 1008.0 / (tp[6] * sp[4]) +
            5944.0 / (tp[4] * sp[6]) - 1830.0 / (tp[2] * sp[8]) + 187.0 / sp[10]) /
           den(512.0 * e6);
    return k;
}

constexpr int kGravityWord = 14; // the model's gravity: the word after the constants
constexpr double kMetreGravity = 9.81;

// The reason of a failed set-up, for the listing.
std::string set_up_fault(int code, float d, float t, float a, float foot) {
    const float h = 2.0f * a, l0 = t * kStokesGravity * t * 0.5f / kPi6F * foot;
    switch (code) {
    case -1:
        return "Wave Height / Deep-Water Length: " + ed::F(h / l0, 10, 5) + " exceeds 0.142 (breaking wave)";
    case -2:
        return "Steepness parameter not found (H =" + ed::F(h, 8, 2) + ", T =" + ed::F(t, 7, 2) +
               ", depth =" + ed::F(d, 8, 2) + ")";
    case -3:
        return "Wave length not settled in 151 passes (H =" + ed::F(h, 8, 2) + ", T =" + ed::F(t, 7, 2) +
               ", depth =" + ed::F(d, 8, 2) + ")";
    case -4:
        return "No finite fifth-order solution (H =" + ed::F(h, 8, 2) + ", T =" + ed::F(t, 7, 2) +
               ", depth =" + ed::F(d, 8, 2) + ")";
    default:
        return "Illegal Depth or Period: depth =" + ed::F(d, 10, 3) + ", T =" + ed::F(t, 10, 3);
    }
}

// The 24 constants out of the record's 96 bytes.
void unpack(const double* C, float* v) {
    std::memcpy(v, C, sizeof(float) * kStokesConstants);
}

} // namespace

// The special data counts from 1, so word is+14 has index is+13, directly behind the constants at
// indices is+1 to is+12.
void stokes_gravity(double* R, double G) {
    R[LOASPC(R) + kGravityWord - 1] = G;
}

// Scales the foot with gravity: 981 gives 30.48, a foot in centimetres. Zero, negative or
// non-finite gravity falls back to 0.3048, so a record without the word is read in metres.
float stokes_foot(const double* R) {
    const double g = R[LOASPC(R) + kGravityWord - 1];
    return g > 0.0 && std::isfinite(g) ? static_cast<float>(kStokesFoot * (g / kMetreGravity)) : kStokesFoot;
}

// Two nested iterations: the outer one guesses a wave length w, the inner one finds the steepness
// lambda for that guess, and the celerity then gives a new length L = c T. All results are
// gathered in locals, so a failed set-up leaves C as the caller had it, while FLAG may already be
// 1.
void Stoke5Set(float D, float T, float A, float PHI, int& FLAG, float* C, int& IERR, float FOOT) {
    IERR = 0;
    FLAG = 0;
    // the theory divides by the depth and the period: both must be positive and finite
    if (!(D > 0.0f) || !(T > 0.0f) || !std::isfinite(D) || !std::isfinite(T) || !std::isfinite(A) ||
        !std::isfinite(PHI)) {
        IERR = -5;
        return;
    }
    // -- height, depth and deep-water length in feet --
    const float H = 2.0f * A / FOOT, d = D / FOOT;
    const float tau = PHI * T * 0.5f / kPi6F;
    const float L0 = T * kStokesGravity * T * 0.5f / kPi6F;
    if (H / L0 > 0.142f) {
        IERR = -1;
        return;
    }
    // -- wave-length passes: kd, the coefficients, lambda, the celerity --
    float w = L0, L = L0, lambda = 0.0f, c = 0.0f;
    Coefficients k{};
    bool settled = false;
    for (int pass = 1; pass <= kLengthPasses; ++pass) {
        float kd = d * kTwoPiF / w;
        // Beyond this ratio the depth no longer matters to the theory, so kd is held at its limit.
        // Without the cap the hyperbolic functions would grow exponentially with depth. Stoke5Kin
        // needs FLAG to shift its origin to match.
        if (d / w > kDeepRatio) {
            kd = kStokesDeepKd;
            FLAG = 1;
        }
        k = coefficients(kd);
        if (!k.finite()) {
            IERR = -4;
            return;
        }
        // lambda: steps of 0.8 and 1.15 towards the root of f; the last evaluated value is kept
        const float target = kPi6F * H / w;
        const float b33 = static_cast<float>(k.B33), b3555 = static_cast<float>(k.B35 + k.B55);
        lambda = target;
        float f = 0.0f;
        for (int step = 1; step <= kLambdaSteps; ++step) {
            const float l2 = lambda * lambda;
            f = lambda + b33 * l2 * lambda + b3555 * l2 * l2 * lambda - target;
            // Leaving before the scaling on the last step keeps lambda and f a matching pair,
            // which the test after the loop relies on.
            if (std::fabs(f) <= kLambdaTol || step == kLambdaSteps) break;
            lambda = f > 0.0f ? 0.8f * lambda : 1.15f * lambda;
        }
        // a steepness that was not found would give a wave of another height: refused
        if (!(std::fabs(f) <= kLambdaTol) || !std::isfinite(lambda)) {
            IERR = std::isfinite(f) && std::isfinite(lambda) ? -2 : -4;
            return;
        }
        const float kw = kTwoPiF / w, l2 = lambda * lambda;
        // The bracket raises the celerity with steepness; at lambda = 0 it is 1 and c is the
        // linear-wave celerity for the guess w.
        const float corr = 1.0f + l2 * static_cast<float>(k.C1) + l2 * l2 * static_cast<float>(k.C2);
        c = std::sqrt(kStokesGravity * std::tanh(kw * d) * corr / kw);
        if (!std::isfinite(c) || !(c > 0.0f)) {
            IERR = -4;
            return;
        }
        L = c * T;
        if (std::fabs(L / w - 1.0f) <= kLengthTol) {
            settled = true;
            break;
        }
        if (pass < kLengthPasses) w = L;
    }
    if (!settled) {
        IERR = -3;
        return;
    }
    // -- the constants, from lambda, L, w, c and the last coefficients --
    const double l = lambda, l2 = l * l, l3 = l2 * l, l4 = l2 * l2, l5 = l4 * l;
    const double F[5] = {l, l2 * k.B22 + l4 * k.B24, l3 * k.B33 + l5 * k.B35, l4 * k.B44, l5 * k.B55};
    const double G[5] = {l * k.A11 - l3 * k.A13 - l5 * k.A15, l2 * k.A22 + l4 * k.A24,
                         l3 * k.A33 + l5 * k.A35, l4 * k.A44, -l5 * k.A55};
    const float kw = kTwoPiF / w;
    float v[kStokesConstants];
    for (int n = 1; n <= 5; ++n) {
        // The harmonics take their wave numbers from the new length L, while kw below keeps the
        // last guess w, for which the coefficients were computed. The two agree within the 0.001
        // of the length test.
        v[n - 1] = static_cast<float>(n) * kTwoPiF / L;
        v[n + 4] = c * v[n - 1];
        v[n + 9] = static_cast<float>(F[n - 1] / kw);
        v[n + 14] = static_cast<float>(G[n - 1] * c * L / (2.0f * kPi6F));
    }
    v[20] = kw;
    v[21] = tau;
    v[22] = d * FOOT;
    v[23] = L * FOOT;
    for (float x : v)
        if (!std::isfinite(x)) {
            IERR = -4;
            return;
        }
    // Copied only after all 24 values have proved finite, which is what lets callers rely on C
    // after code 0.
    std::memcpy(C, v, sizeof v);
}

// The phase is k x - omega (T - tau), so a crest passes X = 0 at T = tau. Lengths come in as model
// lengths, are divided by FOOT for the sums and multiplied back at the end; only d and L are
// stored in model lengths already.
void Stoke5Kin(float X, float Z, float T, float& U, float& W, float& UT, float& WT, float& S, float& ETA,
               float& WET, int FLAG, const double* C, int MODE, float FOOT) {
    float v[kStokesConstants];
    unpack(C, v);
    const float* kn = v;
    const float* wn = v + 5;
    const float* en = v + 10;
    const float* pn = v + 15;
    const float kw = v[20], tau = v[21], d = v[22], L = v[23];
    U = W = UT = WT = ETA = 0.0f;
    const float tp = T - tau, xf = X / FOOT, zf = Z / FOOT;
    // For d = 300 and L = 100 the wave reaches down to 300 - 118 = 182. A point at Z = 250 then
    // counts as 68 above the wave's own bottom, matching the capped kd of the set-up.
    const float bottom = d - kDeepRatio * L; // below this level the deep-water wave has no motion
    bool still = false;
    if (MODE != 1 && Z < bottom) {
        still = true; // everything 0, the elevation included
    } else if (MODE != 1) {
        const float Zp = FLAG == 1 ? zf - bottom / FOOT : zf;
        for (int n = 1; n <= 5; ++n) {
            const float th = kn[n - 1] * xf - wn[n - 1] * tp;
            float cs = std::cos(th), sn = std::sin(th);
            // An infinite X or T makes the sine and cosine NaN; the harmonic is then taken at its
            // crest.
            if (!std::isfinite(cs) || !std::isfinite(sn)) cs = 1.0f, sn = 0.0f;
            const float nk = static_cast<float>(n) * kw;
            // The minus sign makes W positive downwards: ahead of the crest sn is positive and the
            // surface rises, and with a positive amplitude W comes out negative.
            const float h = std::cosh(nk * Zp), g = -std::sinh(nk * Zp);
            if (MODE == 2 || MODE == 5) {
                U += kn[n - 1] * pn[n - 1] * h * cs;
                W += nk * pn[n - 1] * g * sn;
            }
            if (MODE == 3 || MODE == 5) {
                // UT and WT are the derivatives of U and W in time at a fixed point; the
                // convective part is not included.
                UT += kn[n - 1] * wn[n - 1] * pn[n - 1] * h * sn;
                WT -= static_cast<float>(n) * wn[n - 1] * kw * pn[n - 1] * g * cs;
            }
        }
    }
    if (!still)
        for (int n = 1; n <= 5; ++n) ETA += en[n - 1] * std::cos(kn[n - 1] * xf - wn[n - 1] * tp);
    // -- back to metres; a point above the surface has no motion --
    U *= FOOT;
    W *= FOOT;
    UT *= FOOT;
    WT *= FOOT;
    ETA *= FOOT;
    const float z = zf * FOOT;
    WET = 1.0f;
    // S counts downwards from the moving surface. With d = 30, ETA = 4 and Z = 35 it is -1, so the
    // point is dry; S = 0 still counts as wet.
    S = d + ETA - z;
    if (S < 0.0f) {
        WET = -1.0f;
        U = W = UT = WT = 0.0f;
    }
}

void LOAI02(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    if (load_type_message(R, MSG, 2, 30, "LOAI02", SIZE, LOAUNT, LPU, IERR) != LoadTypeStep::init) return;
    if (wave_height_refused(R, "LOAI02", LPU, IERR)) return;
    const int is = LOASPC(R);
    R[is - 1] = 30.0;
    const float d = static_cast<float>(R[6]), t = static_cast<float>(R[2]), a = static_cast<float>(R[1]),
                phi = static_cast<float>(R[4]);
    int flag = 0, e = 0;
    float c[kStokesConstants];
    const float foot = stokes_foot(R);
    // The code goes into a local e, because the caller's IERR is a running counter that a failed
    // set-up lowers by exactly one, whatever the code.
    Stoke5Set(d, t, a, phi, flag, c, e, foot);
    if (e != 0) {
        load_type_fault(LPU, "LOAI02", set_up_fault(e, d, t, a, foot));
        --IERR;
        return;
    }
    R[is] = flag;
    // Flag and constants are stored only after success; a refused wave leaves just the size word
    // written.
    std::memcpy(R + is + 1, c, sizeof c);
    load_type_screen(LOAUNT[1], "Special Data generated for Stoke 5th order ");
}

double SEAL02(double T, const double* R, const double* P, int LPU, int& IERR) {
    if (!elevation_type_ok(R, 2, "SEAL02", LPU, IERR)) return STK5LS->seal02;
    const int is = LOASPC(R);
    const double xp = projected_coordinate(R, P);
    const int flag = static_cast<int>(R[is]); // the deep-water flag: the integer part
    float u, w, ut, wt, s, eta, wet;
    // In MODE 1 the Z argument affects only S and WET, which are dropped here, so the still-water
    // depth serves as a placeholder and the cosh and sinh sums are skipped.
    Stoke5Kin(static_cast<float>(xp), static_cast<float>(R[6]), static_cast<float>(T), u, w, ut, wt, s, eta,
              wet, flag, R + is + 1, 1, stokes_foot(R));
    STK5LS->seal02 = WavRampFac(T, R[2], xp, R + 7) * eta;
    return STK5LS->seal02;
}

} // namespace zerin
