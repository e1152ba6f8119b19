/*
 * Produces the time series of one wave quantity at one point, choosing by wave type and model
 * between a regular-wave routine, a component sum (SIMSS) and Fourier synthesis (AIRY). Results,
 * tables and saved series share the caller's array W: the series asked for starts at word 0 and
 * ISURF gives the 1-based place of the surface elevation. The frequency grid and first-call flag
 * live in SIMSAV between calls, so a realization opens with NTSNO 1 and Q 1, and W must stay
 * untouched until its last call. Models 6 and 7 depend on this order most, as they read the
 * elevation left by an earlier call.
 */
#include "loads/sea/wave_simulation_front.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

#include "common/nearest_integer.hpp"
#include "loads/sea/wave_simulation_airy.hpp"
#include "loads/sea/wave_simulation_regular.hpp"
#include "loads/sea/wave_simulation_sum.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using cfloat = std::complex<float>;

// Set-up kept between calls: the first-call flag of the random sea (AIRY's INIT), the frequency grid
// and whether it is still valid.
struct SimkinSaved {
    int INIT = 0;  // 0: AIRY builds the sea afresh
    int SETUP = 0; // 1: NFREQ, DF, NL, NH of the last call hold
    int NFREQ = 0;
    float DF = 0.0f;
    int NL = 0, NH = 0;
};
RunBlock<SimkinSaved> SIMSAV;

int nint(float v) {
    return nint_code(v);
}

void two_lines(int LTO, const char* a, const char* b) {
    unit_write(LTO, a);
    unit_write(LTO, b);
    unit_write(LTO, "");
}

// IERR -1 stands for work space that is too small. The function returns void so that SIMKIN can
// leave with it in a single return statement.
void size_error(int LTO, int& IERR) {
    two_lines(LTO, " ***** ERROR MESSAGE FROM ROUTINE SIMKIN *****",
              "     **** PROGRAM EXCEEDS SIZE OF WORKING ARRAY ****");
    IERR = -1;
}

void not_implemented(int LTO, int& IERR) {
    two_lines(LTO, " *****ERROR MESSAGE FROM ROUTINE SIMKIN *****",
              "     **** WAVE MODEL NOT IMPLEMENTED ******* ");
    IERR = -2;
}

// A band that holds no component (FHIGH below FLOW, a non-positive step) cannot be simulated.
bool band_refused(int LTO, float DF, int NL, int NH, int NFREQ, int& IERR) {
    // Written as the condition to pass, so that a NaN step fails the comparison and is refused.
    // The index limits are those AIRY asserts, which turns a bad input band into an error code
    // before it gets there.
    if (DF > 0.0f && std::isfinite(DF) && NL >= 2 && NL <= NH && NH <= NFREQ + 1) return false;
    unit_write(LTO, " ***** ERROR MESSAGE FROM ROUTINE SIMKIN *****");
    unit_write(LTO, "     **** NO WAVE COMPONENT BETWEEN FLOW AND FHIGH: NLOW" + ed::I(NL, 6) + " NHIGH" +
                        ed::I(NH, 6) + " DF" + ed::E(DF, 12, 4));
    unit_write(LTO, "");
    IERR = -2;
    return true;
}

// Positions (0-based) of AIRY's segments in W for N frequencies.
struct AiryPart {
    std::int64_t given, w, amp, cosd, sind, phase, k, x, dfac, elev, we, work1, work2, end;
};

// The first 10N words are left for results. A stretched model places its three series at 0, 2N and
// 4N, and the last transform, 4N words long, ends at 8N, clear of the given series at 10N. Complex
// tables take two words per value, hence 2N + 2 for x. With NP = 1024, N is 512 and end is 14350.
AiryPart airy_part(std::int64_t N) {
    AiryPart p{};
    p.given = 10 * N;
    p.w = 12 * N;
    p.amp = p.w + N + 1;
    p.cosd = p.amp + N + 1;
    p.sind = p.cosd + N + 1;
    p.phase = p.sind + N + 1;
    p.k = p.phase + N + 1;
    p.x = p.k + N + 1;
    p.dfac = p.x + 2 * N + 2;
    p.elev = p.dfac + N + 1;
    p.we = p.elev + 2 * N;
    p.work1 = p.we + N + 1;
    p.work2 = p.work1 + 2 * N + 2;
    p.end = p.work2 + 2 * N + 2; // 28N + 14 words, the last one at 28N + 15 (1-based) exclusive
    return p;
}

// Words of the added acceleration terms after the partition: three series of 2N, two factor tables
// of N+1, a complex series of 2N values and one word.
std::int64_t added_words(std::int64_t N) {
    // The sum must match the offsets given to ACCADD in SIMKIN: SUM, S1 and S2 at 0, 2N and 4N, DH
    // at 6N, DV at 7N + 1 and the transform at 8N + 2, which ends at 12N + 2.
    return 3 * 2 * N + 2 * (N + 1) + 4 * N + 1;
}

bool is_power_of_two(int n) {
    // Clearing the lowest set bit leaves zero only for a power of two: 1024 & 1023 is 0, while
    // 1000 & 999 is not. The lower limit of 4 also refuses 1 and 2.
    return n >= 4 && (n & (n - 1)) == 0;
}

} // namespace

// Component i has the frequency (i - 1) DF, so the band limits are rounded to the nearest grid
// line and shifted by one. With NP = 1024 and DT = 0.5, DF is 1/512 Hz; FLOW 0.02 gives 10.24, so
// NL is 11, and FHIGH 0.3 gives 153.6, so NH is 155. NH stops at NFREQ + 1, the highest frequency
// the time step can resolve.
void FRQGRD(int NP, float DT, float FLOW, float FHIGH, int& NFREQ, float& DF, int& NL, int& NH) {
    NFREQ = NP / 2;
    DF = 1.0f / (static_cast<float>(NP) * DT);
    NL = nint(FLOW / DF) + 1;
    if (NL == 1) NL = 2; // the zero frequency is never a component
    NH = std::min(nint(FHIGH / DF), NFREQ) + 1;
}

// Starts from A[0], so N must be at least 1.
void SMAXMN(const float* A, int N, float& AMAX, float& AMIN) {
    AMAX = AMIN = A[0];
    for (int i = 1; i < N; ++i) {
        if (A[i] > AMAX) AMAX = A[i];
        if (A[i] < AMIN) AMIN = A[i];
    }
}

void SIMKIN(float* W, std::int64_t NWORK, const SimulatedSea& S, const float* COORD, int J, int Q,
            std::int32_t& IRAN, int& ISURF, int& IMCFCM, int& IERR, int LTO) {
    const int NP = S.NP, IEXCOD = S.IEXCOD, ITS = S.ITS, NW = S.NW, NTSNO = S.NTSNO, IWACUR = S.IWACUR,
              NSPCP = S.NSPCP, ISURCH = S.ISURCH;
    const float DT = S.DT, FLOW = S.FLOW, FHIGH = S.FHIGH, THETA = S.THETA, DEP = S.DEP;
    const float *AUXS = S.AUXS, *SURCUR = S.SURCUR;
    float* PARSUR = S.PARSUR;
    const int* IOPADD = S.IOPADD;
    SimkinSaved& st = *SIMSAV;
    // A new realization drops the grid for whichever quantity is asked, but the sea itself only at
    // the elevation call. Velocities and accelerations requested with NTSNO 1 therefore still
    // belong to the components drawn for that elevation.
    if (NTSNO == 1) {
        st.SETUP = 0;
        if (Q == 1) st.INIT = 0;
    }
    IERR = 0;

    // -- a regular wave --
    if (ITS == 6) {
        ISURF = NP + 1;
        // The result and the elevation take NP words each; the 64-bit product keeps a large NP
        // from overflowing.
        if (2 * static_cast<std::int64_t>(NP) + 1 > NWORK) return size_error(LTO, IERR);
        const float per = AUXS[0], amp = AUXS[1], ph = AUXS[2];
        int ierr = 0;
        if (IEXCOD <= 3) {
            RWAV01(W, per, amp, ph, THETA, DT, NP, Q, J, COORD, DEP, IEXCOD, ierr, IWACUR, SURCUR, NSPCP);
            IERR = ierr;
        } else if (IEXCOD == 6) {
            RWAV06(W, per, amp, ph, THETA, DT, NP, Q, J, COORD, DEP, LTO, IWACUR, SURCUR, NSPCP);
        } else if (IEXCOD == 7) {
            RWAV07(W, per, amp, ph, THETA, DT, NP, Q, J, COORD, DEP, LTO, IWACUR, SURCUR, NSPCP);
        } else if (IEXCOD == 12) {
            RWAV12(W, per, amp, ph, THETA, DT, NP, Q, J, COORD, DEP, IWACUR, SURCUR, NSPCP, LTO, ierr);
            if (ierr < 0) IERR = -3;
        } else if (IEXCOD == 15) {
            RWAV15(W, per, amp, ph, THETA, DT, NP, Q, J, COORD, DEP, IWACUR, SURCUR, NSPCP);
        } else if (IEXCOD == 16) {
            RWAV16(W, THETA, DT, NP, Q, J, COORD, DEP, AUXS, LTO);
        } else if (IEXCOD <= 11) { // 4, 5, 8 to 11
            not_implemented(LTO, IERR);
        } else {
            unit_write(LTO, " *****  ERROR MESSAGE FROM ROUTINE SIMKIN ****");
            unit_write(LTO, "");
            unit_write(LTO, " Unknown wave models");
            unit_write(LTO, "");
            IERR = -2; // an unknown model has computed nothing: not a success
        }
        return;
    }

    // -- an irregular sea by component sum --
    const bool summed = IEXCOD == 4 || IEXCOD == 5 || IEXCOD == 15 || IEXCOD < 0 || IEXCOD == 12;
    if (summed) {
        if (st.SETUP == 0 || IEXCOD == 12) {
            if (ITS == 0) {
                FRQGRD(NP, DT, FLOW, FHIGH, st.NFREQ, st.DF, st.NL, st.NH);
            } else if (NW == 1) {
                // One component at the middle of the band, with the band width as step: FLOW 0.09
                // and FHIGH 0.11 give DF 0.02, NFREQ 5 and component 6, whose frequency is 5 *
                // 0.02 = 0.10.
                st.DF = FHIGH - FLOW;
                st.NFREQ = nint((FHIGH + FLOW) * 0.5f / st.DF);
                st.NL = st.NH = st.NFREQ + 1;
            } else {
                // NW components with both band ends included: 0.05 to 0.25 with NW 21 gives DF
                // 0.01, NL 6 and NH 26.
                st.DF = (FHIGH - FLOW) / static_cast<float>(NW - 1);
                st.NFREQ = nint(FHIGH / st.DF);
                st.NL = nint(FLOW / st.DF) + 1;
                st.NH = st.NFREQ + 1;
            }
        }
        const int nl = std::max(st.NL, 2);
        // a reversed band is SIMSS's own error; an empty or undefined one is refused here
        if (st.NH >= st.NL && band_refused(LTO, st.DF, nl, st.NH, st.NFREQ, IERR)) return;
        const std::int64_t N1 = st.NFREQ + 1;
        const std::int64_t e1 = IEXCOD == 12 ? NP : std::max(st.NH - st.NL + 1, 1);
        // Order in W: the result, seven tables of N1 words, the elevation, a segment of e1 words
        // and a last table of N1. With NP 1000, NFREQ 25 and a band of 21 components, elev is
        // 1182, next 2182, we 2203 and end 2229.
        const std::int64_t seg = NP, elev = seg + 7 * N1, next = elev + NP, we = next + e1, end = we + N1;
        if (end + 1 > NWORK) return size_error(LTO, IERR);
        const SimssArrays arrays{
            W + seg,          W + seg + N1,     W + seg + 2 * N1, W + seg + 3 * N1, W + seg + 4 * N1,
            W + seg + 5 * N1, W + seg + 6 * N1, W + elev,         W + next,         W + we};
        SIMSS(S, COORD, J, Q, SeaBand{.DF = st.DF, .NFREQ = st.NFREQ, .NL = st.NL, .NH = st.NH}, IRAN, W,
              arrays, IERR, LTO);
        ISURF = static_cast<int>(elev + 1);
        st.SETUP = 1;
        return;
    }
    const bool single = (IEXCOD >= 0 && IEXCOD <= 3) || IEXCOD == 13 || IEXCOD == 14 || IEXCOD == 16;
    const bool stretched = IEXCOD == 6 || IEXCOD == 7;
    if (!single && !stretched) return not_implemented(LTO, IERR);

    // -- an irregular sea by Fourier synthesis (AIRY) --
    if (st.SETUP == 0) {
        FRQGRD(NP, DT, FLOW, FHIGH, st.NFREQ, st.DF, st.NL, st.NH);
        // Written into the caller's own PARSUR, where AIRY finds the time step it needs to move
        // the given series.
        if (ISURCH == 1) PARSUR[1] = DT;
        if (ITS == 0) {
            // A given series keeps its whole content, whatever FLOW and FHIGH say, except the zero
            // frequency and the top line NFREQ + 1.
            st.NL = 2;
            st.NH = st.NFREQ;
        }
    }
    if (!is_power_of_two(NP)) { // the synthesis transforms NP = 2 NFREQ samples
        unit_write(LTO, " ***** ERROR MESSAGE FROM ROUTINE SIMKIN *****");
        unit_write(LTO, "     **** NUMBER OF TIME STEPS" + ed::I(NP, 10) + " IS NOT A POWER OF TWO ****");
        unit_write(LTO, "");
        IERR = -1;
        return;
    }
    if (band_refused(LTO, st.DF, st.NL, st.NH, st.NFREQ, IERR)) return;
    const int N = st.NFREQ;
    const AiryPart p = airy_part(N);
    const bool added = Q == 3 && std::max(IOPADD[1], IOPADD[2]) > 0;
    // the added terms' work space joins the size check: it lies beyond the partition
    const std::int64_t need = p.end + 1 + (added ? added_words(N) : 0);
    if (need > NWORK) return size_error(LTO, IERR);
    // The given series arrives at the start of W, where AIRY's transform and result will overwrite
    // it, so it is saved first. Later calls find an earlier result there, and copying that would
    // replace the input.
    if (st.SETUP == 0 && st.INIT == 0) std::copy(W, W + NP, W + p.given);
    auto cp = [W](std::int64_t at) { return reinterpret_cast<cfloat*>(W + at); };
    const float* given = W + p.given;
    auto airy = [&](const float* P, std::int64_t out) {
        int ierr = 0;
        const AiryRequest req{.IEXCOD = IEXCOD,
                              .P = P,
                              .DEP = DEP,
                              .J = J,
                              .Q = Q,
                              .DF = st.DF,
                              .N = N,
                              .NL = st.NL,
                              .NH = st.NH,
                              .OUT = W + out};
        const AiryArrays arrays{.CW = cp(out),
                                .W = W + p.w,
                                .A = W + p.amp,
                                .COSD = W + p.cosd,
                                .SIND = W + p.sind,
                                .PHI = W + p.phase,
                                .K = W + p.k,
                                .X = cp(p.x),
                                .DFAC = W + p.dfac,
                                .ELEV = W + p.elev,
                                .WE = W + p.we,
                                .CO2 = cp(p.work1),
                                .CW2 = cp(p.work2)};
        // IRAN has to come back unchanged on the next call: AIRY compares it with the seed it
        // saved and builds another sea when they differ.
        AIRY(req, S, given, IRAN, arrays, IMCFCM, st.INIT, ierr, LTO);
        st.SETUP = 1;
        if (ierr < 0) return false;
        if (added) {
            const std::int64_t a = p.end;
            int done = 0;
            // the added terms' series use their own transform storage beyond AIRY's partition
            AiryArrays at = arrays;
            // OUT shares its storage with AIRY's CW, so a transform there would destroy the
            // acceleration to which ACCADD adds its terms at the end.
            at.CW = cp(a + 8 * N + 2);
            const AccaddWork wk{.SUM = W + a,
                                .S1 = W + a + 2 * N,
                                .S2 = W + a + 4 * N,
                                .DH = W + a + 6 * N,
                                .DV = W + a + 7 * N + 1};
            ACCADD(req, S, at, wk, IOPADD, S.ZCUT, done, ierr, LTO);
        }
        return ierr >= 0;
    };
    ISURF = static_cast<int>(p.elev + 1);
    // The elevation does not depend on the level, so the stretched models need only one call for
    // it, which also fills the ELEV segment they read later.
    if (single || Q == 1) {
        if (!airy(COORD, 0)) IERR = -3;
        return;
    }
    // -- stretched models 6 and 7: three levels, interpolated to the moving surface --
    const float z = COORD[2];
    float emax = 0.0f, emin = 0.0f;
    // Read before AIRY runs in this call, so the elevation must already be there from an earlier
    // call at the same x and y.
    SMAXMN(W + p.elev, NP, emax, emin);
    // The level at which the kinematics are taken is highest under the lowest surface (za) and
    // lowest under the highest (zb). For model 7 with z = -5, emin = -4 and emax = 6, za is -1 and
    // zb is -11, which gives zm = -6, zr = 3 and levels -3, -6 and -9.
    float za = IEXCOD == 6 ? DEP * (z - emin) / (DEP + emin) : z - emin;
    const float zb = IEXCOD == 6 ? DEP * (z - emax) / (DEP + emax) : z - emax;
    za = std::min(za, 0.0f);
    const float zm = 0.5f * (za + zb), zr = 0.3f * (za - zb);
    const float lev[3] = {zm + zr, zm, zm - zr};
    auto fail = [&] {
        two_lines(LTO, " ****** ERROR MESSAGE FROM ROUTINE SIMKIN *****",
                  "         ***ERROR IN SIMULATION ROUTINE CALLED BY SIMKIN***");
        IERR = -3;
    };
    float P[3] = {COORD[0], COORD[1], lev[0]};
    // The levels must run in this order. Each transform takes 2 NP words from its output position,
    // spilling over the next series' place but never over an earlier one.
    if (!airy(P, 0)) return fail();
    // The difference equals 2 zr, so this return also keeps the division by zr below away from
    // zero; the series of the first level stands as the result.
    if (std::fabs(lev[0] - lev[2]) < 0.0001f * DEP) return; // the point sees no stretching
    P[2] = lev[1];
    if (!airy(P, NP)) return fail();
    P[2] = lev[2];
    if (!airy(P, 2 * static_cast<std::int64_t>(NP))) return fail();
    const float* el = W + p.elev;
    for (int i = 0; i < NP; ++i) {
        float v = z - el[i];
        // AIRY leaves samples above the surface uncleared for models 6 and 7, so they are set to
        // zero here.
        if (v > 0.0f) {
            W[i] = 0.0f; // the point is above the surface
            continue;
        }
        if (IEXCOD == 6) v = DEP * v / (el[i] + DEP);
        // Parabola through the three levels, with s = -1, 0 and 1 at lev[0], lev[1] and lev[2]. In
        // the example above, an elevation of 1 gives v = -6 and s = 0, the middle series alone; an
        // elevation of -4 gives v = -1 and s = -5/3, a moderate extrapolation whose weights still
        // add up to 1.
        const float s = (zm - v) / zr;
        W[i] =
            s * (s - 1.0f) / 2.0f * W[i] + (1.0f - s * s) * W[NP + i] + s * (s + 1.0f) / 2.0f * W[2 * NP + i];
    }
}

} // namespace zerin
