/*
 * Builds the time series of one sea quantity at one point by adding up sinusoidal components.
 * SIMSS fills the component arrays in a fixed order: directions, phases and amplitudes, wave
 * numbers, then the phases moved to the point. It then sums twice: the elevation goes through W
 * into ELEV, and the kinematics pass reads ELEV for its dry steps and stretching. The random draws
 * share one seed, so changing their order changes the sea.
 */
#include "loads/sea/wave_simulation_sum.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "loads/sea/wave_simulation_numbers.hpp"
#include "loads/sea/wave_simulation_regular.hpp"
#include "loads/sea/wave_simulation_spectra.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// At this limit exp(-2*K*DEP) is about 4e-31, so sinh and cosh of K*DEP agree to double precision
// and the depth ratio becomes a plain exponential away from the bed.
constexpr float kSumDeepKd = 35.0f; // beyond K*DEP = 35 a component takes the deep-water factor

// The case of a quantity and component: 1 elevation, 2..4 velocity x, y, z, 5..7 acceleration x, y, z.
int case_of(int Q, int J) {
    // Q 2 with J 3 gives 4 and Q 3 with J 1 gives 5. J is ignored for the elevation.
    return Q == 1 ? 1 : (Q == 2 ? J + 1 : J + 4);
}

// The vertical cases take sinh in the depth factor, which is zero at the bed; the horizontal ones
// take cosh.
bool vertical(int c) {
    return c == 4 || c == 7;
}

// The coefficient of component i without depth factor.
float coefficient(int c, int i, const float* AMP, const float* WF, const float* COSD, const float* SIND) {
    // One factor WF makes a velocity, a second an acceleration: AMP 2 and WF 0.5 give 1 and 0.5.
    const float a = AMP[i] * WF[i];
    switch (c) {
    case 2:
        return a * COSD[i];
    case 3:
        return a * SIND[i];
    case 4:
        return a;
    case 5:
        return a * WF[i] * COSD[i];
    case 6:
        return a * WF[i] * SIND[i];
    case 7:
        return a * WF[i];
    default:
        return AMP[i];
    }
}

// Time function of the case: sin for 1, 2, 3, 7; cos for 4, 5, 6. Sign -1 for 7.
bool uses_sin(int c) {
    // Horizontal velocity is in phase with the elevation sine and vertical velocity follows its
    // time derivative, a cosine. Differentiating once more gives cosine for 5 and 6 and minus sine
    // for 7.
    return c <= 3 || c == 7;
}

// Callers treat every component from the returned index on as deep without testing it, so K must
// not fall back below the limit later in the band.
int first_deep(int NPT, const float* K, float DEP) {
    for (int i = 0; i < NPT; ++i)
        if (K[i] * DEP > kSumDeepKd) return i;
    return NPT;
}

void illegal_mode(int LTO, const char* head, int MODE) {
    unit_write(LTO, "");
    unit_write(LTO, std::string(" ") + head);
    unit_write(LTO, " ILLEGAL IEXCOD : " + ed::I(MODE, 5));
    unit_write(LTO, "");
}

// Elevation sum, every step, no dry test.
void elevation_sum(int NP, int NPT, float DT, const float* AMP, float* OUT, const float* FREQ,
                   const float* PHX) {
    for (int m = 1; m <= NP; ++m) {
        const float t = static_cast<float>(m - 1) * DT;
        float s = 0.0f;
        for (int i = 0; i < NPT; ++i) s += AMP[i] * std::sin(FREQ[i] * t + PHX[i]);
        OUT[m - 1] = s;
    }
}

} // namespace

// The height is fixed, so the depth factors go into E1 once per component and the time loop only
// multiplies them by sines or cosines.
void SSAIRYG(int MODE, int Q, int J, int NP, int NPT, float DEP, float DT, float Z, const float* AMP,
             float* OUT, const float* FREQ, const float* PHX, const float* K, const float* COSD,
             const float* SIND, float* E1, const float* ELEV, int LTO, int& IERR, const float* WF) {
    IERR = 0;
    if (MODE < 1 || MODE > 3) {
        illegal_mode(LTO, "ERROR FROM SUBROUTINE SSAIRY", MODE);
        IERR = -1;
        return;
    }
    // This test comes before the elevation branch, so OUT stays untouched for the elevation too.
    if (MODE == 1 && Z > 0.0f) {
        IERR = 1;
        return;
    }
    const int c = case_of(Q, J);
    if (c == 1) {
        elevation_sum(NP, std::max(NPT, 0), DT, AMP, OUT, FREQ, PHX);
        return;
    }
    // Only the depth factors are frozen at the mean level; the dry test below still compares the
    // true Z.
    const float zf = (MODE == 3 && Z > 0.0f) ? 0.0f : Z;
    const bool vert = vertical(c);
    const int i0 = first_deep(NPT, K, DEP);
    for (int i = 0; i < NPT; ++i) {
        double f;
        if (i < i0) {
            // With K 0.1, DEP 20 and zf -10, s is 1 and h is 2: the factor is cosh(1)/sinh(2) =
            // 0.425 for horizontal and sinh(1)/sinh(2) = 0.324 for vertical cases.
            const double s = static_cast<double>(K[i]) * (DEP + zf), h = static_cast<double>(K[i]) * DEP;
            f = (vert ? std::sinh(s) : std::cosh(s)) / std::sinh(h);
        } else {
            f = std::exp(static_cast<double>(K[i]) * zf);
        }
        E1[i] = static_cast<float>(coefficient(c, i, AMP, WF, COSD, SIND) * f);
    }
    const bool sn = uses_sin(c);
    const float sign = c == 7 ? -1.0f : 1.0f;
    for (int m = 1; m <= NP; ++m) {
        OUT[m - 1] = 0.0f;
        if (MODE != 1 && Z > ELEV[m - 1]) continue; // dry step
        const float t = static_cast<float>(m - 1) * DT;
        float s = 0.0f;
        for (int i = 0; i < NPT; ++i) {
            const float th = FREQ[i] * t + PHX[i];
            s += E1[i] * (sn ? std::sin(th) : std::cos(th));
        }
        OUT[m - 1] = sign * s;
    }
}

// The depth factor changes with the elevation, so E1 holds coefficients without it and the factor
// is evaluated for every step and component. IERR is not cleared here; SIMSS does that beforehand.
void SSWHCH(int MODE, int Q, int J, int NP, int NPT, float DEP, float DT, float Z, const float* AMP,
            float* OUT, const float* FREQ, const float* PHX, const float* K, const float* COSD,
            const float* SIND, float* E1, const float* ELEV, int LTO, int& IERR, const float* WF) {
    if (MODE != 4 && MODE != 5 && MODE != 15) {
        illegal_mode(LTO, "ERROR FORM SUBROUTINE SSWHCH ", MODE);
        IERR = -1;
        return;
    }
    const int c = case_of(Q, J);
    if (c == 1) {
        elevation_sum(NP, std::max(NPT, 0), DT, AMP, OUT, FREQ, PHX);
        return;
    }
    const int i0 = first_deep(NPT, K, DEP);
    for (int i = 0; i < NPT; ++i) E1[i] = coefficient(c, i, AMP, WF, COSD, SIND);
    const bool sn = uses_sin(c), vert = vertical(c);
    const float sign = c == 7 ? -1.0f : 1.0f;
    for (int m = 1; m <= NP; ++m) {
        const float eta = ELEV[m - 1];
        OUT[m - 1] = 0.0f;
        if (Z > eta) continue; // dry step
        float s = DEP + Z, h = DEP;
        // With DEP 20, elevation 4 and Z -8, mode 4 gives s = 20 - 12/1.2 = 10 and mode 5 gives s
        // = 8, both over h = 20; mode 15 keeps s = 12 and takes h = 24. Mode 4 maps surface to s =
        // DEP and bed to s = 0.
        if (MODE == 4)
            s = DEP + (Z - eta) / (eta / DEP + 1.0f);
        else if (MODE == 5)
            s = DEP + (Z - eta);
        else
            h = DEP + eta;
        const float t = static_cast<float>(m - 1) * DT;
        float fin = 0.0f, deep = 0.0f;
        for (int i = 0; i < NPT; ++i) {
            const float th = FREQ[i] * t + PHX[i];
            const float tf = sn ? std::sin(th) : std::cos(th);
            if (i < i0) {
                const double a = static_cast<double>(K[i]) * s, b = static_cast<double>(K[i]) * h;
                fin += E1[i] * static_cast<float>((vert ? std::sinh(a) : std::cosh(a)) / std::sinh(b)) * tf;
            } else {
                // All three modes share this factor, which is 1 at the instantaneous surface.
                deep += E1[i] * std::exp(K[i] * (Z - eta)) * tf;
            }
        }
        OUT[m - 1] = sign * (fin + deep);
    }
}

void SSSTK2(int Q, int J, int NP, int NPT, float DEP, float DT, float Z, const float* AMP, float* OUT,
            const float* FREQ, const float* PHX, const float* K, const float* COSD, const float* SIND,
            float* E1, const float* ELEV, int LTO, int& IERR, const float* WF) {
    constexpr float kHalfPi = 1.57079f;
    IERR = 0;
    for (int m = 1; m <= NP; ++m) {
        const float t = static_cast<float>(m - 1) * DT;
        float e = 0.0f;
        // cos(pi/2 - x) is sin(x), so this elevation follows the same sine convention as the other
        // kernels.
        for (int i = 0; i < NPT; ++i) e += AMP[i] * std::cos(kHalfPi - (t * FREQ[i] + PHX[i]));
        // E1 is indexed by time step here, not by component, and needs NP values.
        E1[m - 1] = e;
    }
    for (int m = 1; m <= NP; ++m) {
        const float t = static_cast<float>(m - 1) * DT, e1 = E1[m - 1];
        OUT[m - 1] = 0.0f;
        // The elevation pass must skip this test, because ELEV is filled only from its result.
        if (Q != 1 && (J == 1 ? e1 : ELEV[m - 1]) < Z) continue; // dry step
        float s1 = 0.0f, s2 = 0.0f;
        for (int i = 0; i < NPT; ++i) {
            const float phi = kHalfPi - (t * FREQ[i] + PHX[i]);
            float r1 = 0.0f, r2 = 0.0f;
            // A failure ends the whole sum: this step stays 0 and later steps of OUT are not
            // written.
            if (!RWKIN2(Q, phi, Z, K[i], DEP, AMP[i], e1, WF[i], r1, r2, J)) {
                rwkin2_bed_message(LTO, "SSSTK2", DEP, e1);
                IERR = -1;
                return;
            }
            const float f = Q == 1 || J == 3 ? 1.0f : (J == 1 ? COSD[i] : SIND[i]);
            s1 += r1 * f;
            s2 += r2 * f;
        }
        OUT[m - 1] = s1 + s2;
    }
}

void SIMSS(const SimulatedSea& SEA, const float* COORD, int J, int Q, const SeaBand& B, std::int32_t& IRAN,
           float* W, const SimssArrays& S, int& IERR, int LTO) {
    const int IEXCOD = SEA.IEXCOD, NP = SEA.NP, ITS = SEA.ITS, NINP = SEA.NINP, ITD = SEA.ITD, ND = SEA.ND,
              IAMP = SEA.IAMP, IWACUR = SEA.IWACUR, NSPCP = SEA.NSPCP;
    const int NFREQ = B.NFREQ, NL = B.NL, NH = B.NH;
    const float DT = SEA.DT, DEP = SEA.DEP, DF = B.DF, EXPON = SEA.EXPON, THETA = SEA.THETA, PM = SEA.PM;
    const float *AUXS = SEA.AUXS, *SINP = SEA.SINP, *WINP = SEA.WINP, *SURCUR = SEA.SURCUR;
    IERR = 0;
    const float th = THETA * kPiF / 180.0f;
    if (NH < NL) {
        unit_write(LTO, "");
        unit_write(LTO, " ERROR FORM SUBROUTINE SIMSS ");
        unit_write(LTO, "  NLOW = " + ed::I(NL, 4));
        unit_write(LTO, "  NHIGH = " + ed::I(NH, 4));
        unit_write(LTO, "  CHECK MODEL PARAMETER - MUST 1 OR LARGER");
        unit_write(LTO, "");
        IERR = -2;
        return;
    }
    // Component 1 has zero frequency and is skipped, which also avoids dividing by sinh(0). NL 1
    // and NH 50 give nl 2, npt 49 and o 1.
    const int nl = std::max(NL, 2), npt = NH - nl + 1, o = nl - 1; // o: 0-based offset of the band
    // -- directions: spread, or long-crested in the main direction (ITD 0 as 2) --
    if (ITD == 1) {
        // The spreading tables borrow component arrays of NFREQ+1 values, which sets the upper
        // limit.
        if (ND < 2 || ND > NFREQ + 1) {
            unit_write(LTO, "");
            unit_write(LTO, " ERROR FORM SUBROUTINE SIMSS ");
            unit_write(LTO, "  SPREADING DIRECTIONS ND = " + ed::I(ND, 6) + " MUST BE 2 TO " +
                                ed::I(NFREQ + 1, 6));
            unit_write(LTO, "");
            IERR = -2;
            return;
        }
        // PHI, K and PHX serve as the three tables of the spreading; they are filled below
        SPRDIR(S.COSD + o, S.SIND + o, ND, EXPON, th, npt, S.PHI, S.K, S.PHX, 0, IRAN);
    }
    // -- components of the spectrum --
    if (ITS != 0) {
        // Phases must be drawn after the spreading, which uses PHI as a work table. RPHASE takes
        // the shifted array, while SPCAMP indexes by component number and takes the whole arrays.
        RPHASE(S.PHI + o, npt, IRAN);
        SPCAMP(S.AMP, S.FREQ, NFREQ, DF, nl, NH, ITS, AUXS, SINP, WINP, NINP, IAMP, IRAN);
    }
    WAVNMS(S.K + o, S.FREQ + o, npt, DEP, IWACUR, SURCUR, NSPCP, S.WE + o);
    // WE arrives holding current speeds and is overwritten in place. With FREQ 1, speed 0.5, K 0.1
    // and IWACUR 1 it becomes 0.95. It enters only the kinematic amplitudes; the phases keep FREQ.
    for (int k = o; k < o + npt; ++k) S.WE[k] = S.FREQ[k] - static_cast<float>(IWACUR) * S.WE[k] * S.K[k];
    if (ITD != 1)
        for (int k = o; k < o + npt; ++k) {
            S.COSD[k] = std::cos(th);
            S.SIND[k] = std::sin(th);
        }
    const float x = COORD[0], y = COORD[1], z = COORD[2];
    // A component travelling along x with K 0.1 loses 1 rad of phase at x = 10.
    for (int k = o; k < o + npt; ++k) S.PHX[k] = S.PHI[k] - (x * S.K[k] * S.COSD[k] + y * S.K[k] * S.SIND[k]);
    // -- elevation pass --
    const float *a = S.AMP + o, *f = S.FREQ + o, *px = S.PHX + o, *kk = S.K + o, *cd = S.COSD + o,
                *sd = S.SIND + o, *we = S.WE + o;
    if (IEXCOD == 12)
        SSSTK2(1, J, NP, npt, DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1, S.ELEV, LTO, IERR, f);
    else
        SSAIRYG(IEXCOD == -1 ? 1 : 2, 1, J, NP, npt, DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1, S.ELEV, LTO,
                IERR, f);
    if (IERR < 0) return;
    // The copy must precede the kinematics pass, which overwrites W.
    std::copy(W, W + NP, S.ELEV);
    if (Q == 1) return;
    // -- kinematics pass --
    switch (IEXCOD) {
    case -1:
    case -2:
    case -3:
    case -14:
        SSAIRYG(IEXCOD == -14 ? 14 : -IEXCOD, Q, J, NP, npt, DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1,
                S.ELEV, LTO, IERR, we);
        break;
    case -13:
    case -16: {
        const float zz = IEXCOD == -16 ? std::fabs(z) : z;
        int n = npt;
        if ((IEXCOD == -16 || z > 0.0f) && zz > 0.0f) {
            // v is the cut-off as a component number. PM 1, zz 5 and DF 0.01 give 56.86, so with
            // nl 2 the sum keeps n = 55 components, 2 to 56. Comparing as float keeps a huge v at
            // small zz out of the integer conversion.
            const float v = std::sqrt(1.56f * PM / zz) / DF + 1.0f;
            if (v < static_cast<float>(NH)) n = static_cast<int>(v) - nl + 1; // else the full band
        }
        // A cut-off below the band makes n negative; clamped to 0, it gives a zero series.
        SSAIRYG(3, Q, J, NP, std::max(n, 0), DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1, S.ELEV, LTO, IERR,
                we);
        break;
    }
    case 4:
    case 5:
    case 15:
        SSWHCH(IEXCOD, Q, J, NP, npt, DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1, S.ELEV, LTO, IERR, we);
        break;
    case 12:
        SSSTK2(Q, J, NP, npt, DEP, DT, z, a, W, f, px, kk, cd, sd, S.E1, S.ELEV, LTO, IERR, we);
        break;
    default:
        break; // other negative models: W keeps the elevation series
    }
}

} // namespace zerin
