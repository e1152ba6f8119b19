/*
 * Computes load factors from history records and finds the time at which the next step has to
 * stop. GTTFAC adds coefficient times value over its pairs, going through TimHist_Val, which picks
 * an evaluator by record type; types 4 and 5 share one smooth step, types 2 and 5 one harmonic.
 * GTTIMS takes the other path: break_list fills the static array BRK for one history, count_below
 * locates T in it, and the earliest candidate wins. BRK is overwritten for the next history, so
 * its entry must be read before break_list runs again.
 */
#include "common/time_history.hpp"

#include <algorithm>
#include <cmath>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Lies far below the -1e20 limit that the evaluators of types 1 and 6 test, so a missing value
// turns into an error there.
constexpr double kNoValue = -9.99e30;
constexpr double kTwoPi = 6.283185005187988;   // 2 pi as the single-precision constant 6.283185005
constexpr double kHalfPi = 1.5707963705062866; // pi/2 in single precision (1.570796371)
constexpr int kBreakCap = 200000;              // capacity of the break list

// Harmonic of amplitude A, period P, phase PHI, start T0 and NC cycles (0 = 1000).
double harmonic(double T, double A, double P, double PHI, double T0, int NC, int& IERR) {
    // Must come before the division by P below; it refuses negative periods as well as zero.
    if (P < 1.0e-20) {
        --IERR;
        return 0.0;
    }
    if (T - T0 < -1.0e-10) return 0.0;
    if (NC == 0) NC = 1000;
    // The end of the last cycle still counts: with T0 = 1, P = 0.5 and NC = 4 the harmonic acts up
    // to and including T = 3.
    if (T > T0 + NC * P) return 0.0;
    return A * std::sin(kTwoPi * (T - T0) / P - PHI);
}

// Smooth step from T1 to T2 with final value F (< -1e20 = 1) and exponent N (<= 0 = 2).
double scurve(double T, double T1, double T2, double F, int N) {
    if (F < -1.0e20) F = 1.0;
    if (N <= 0) N = 2;
    if (T < T1 + 1.0e-9) return 0.0;
    // T may pass T2 by up to 1e-9 and still reach the last line; the argument is then slightly
    // above 1, which THist_SCurveVal cuts to 1.
    if (T > T2 + 1.0e-9) return F;
    return F * THist_SCurveVal((T - T1) / (T2 - T1), N);
}

// True means the record has another type and IERR has already been decremented, so the caller just
// returns.
bool wrong_type(const double* R, int type, int& IERR) {
    if (nint_code(R[0]) == type) return false;
    --IERR;
    return true;
}

// -- break lists (B(1) = 0 first in every case); NB, or -1 on an error --

double BRK[kBreakCap]; // the break list, reused for every history

// T itself is an entry, so count_below passes over it and the next break becomes T + DT: the
// current step is not lengthened.
int breaks_window(double T, double DT) {
    BRK[0] = 0.0;
    BRK[1] = T;
    BRK[2] = T + DT;
    BRK[3] = T + 1.0e6;
    return 4;
}

// B := (0, T0), or (T0) when T0 is not above 1e-10; returns NB.
int breaks_start(double T0) {
    BRK[0] = 0.0;
    if (T0 > 1.0e-10) {
        BRK[1] = T0;
        return 2;
    }
    BRK[0] = T0;
    return 1;
}

int breaks_harmonic(double T0, double P, int NC, int M) {
    int nb = breaks_start(T0);
    if (NC == 0) NC = 1000;
    if (M == 0) M = 8;
    double t = T0;
    const double dt = P / M;
    for (long k = 0; k < static_cast<long>(NC) * M; ++k) {
        // Stopping here keeps the writes inside BRK; a full list is returned as a normal result,
        // not as an error.
        if (nb >= kBreakCap) return nb; // the list ends here, full
        t += dt;
        BRK[nb++] = t;
    }
    if (nb < kBreakCap) BRK[nb++] = t + 1000.0;
    return nb;
}

// The list is built anew from the current time. With g = 0.1, T = 2, an earlier start and no rise
// time it runs 0, 2, 2.1, 2.2 and so on, giving 2.1 as the next break.
int breaks_sine_rise(const double* R, double T, double DT) {
    const double g = R[1];
    double t0 = std::fabs(R[3]) <= 1.0e-10 ? 0.0 : R[3];
    if (T > t0) t0 = T;
    const double tr = R[4];
    const double te = std::fabs(R[5]) <= 1.0e-10 ? 1.0e6 : R[5];
    // An interval this small would hardly advance h, so the step length takes its place.
    if (g < 1.0e-6) return breaks_window(T, DT);
    int nb = breaks_start(t0);
    const double lim = std::min(T + 10.0 * g, te);
    double h = t0;
    bool rise_end_in = false;
    for (int k = 0; k < kBreakCap - 4; ++k) {
        h += g;
        // Pulls h back to t0 + tr once. Without the flag each later pass would meet the test again
        // and h would never get beyond that time.
        if (tr >= 1.0e-10 && !rise_end_in && t0 + tr <= h) {
            h = t0 + tr;
            rise_end_in = true;
        }
        if (h > lim) {
            BRK[nb++] = lim;
            BRK[nb++] = lim + 1000.0;
            break;
        }
        BRK[nb++] = h;
    }
    return nb;
}

int break_list(const double* R, double T, double DT) {
    switch (nint_code(R[0])) {
    case 1: {
        const int n = std::max(0, nint_code(R[1]));
        // Tested before the copy, since a longer table would run past BRK; GTTIMS turns the -1
        // into its error message.
        if (n > kBreakCap) return -1;
        for (int k = 0; k < n; ++k) BRK[k] = R[2 + 2 * k];
        BRK[0] = 0.0;
        return n;
    }
    case 2:
        return breaks_harmonic(R[4], R[2], nint_code(R[5]), nint_code(R[6]));
    case 3:
        return breaks_sine_rise(R, T, DT);
    case 4:
        return breaks_window(T, DT);
    case 5:
        return breaks_harmonic(R[1], R[5], nint_code(R[7]), nint_code(R[8]));
    case 7:
        // the displacement of an integrated acceleration bends within every interval: each step
        // takes its own increment, not a share of the interval's
        return breaks_window(T, DT);
    case 6: {
        const int n = std::max(0, nint_code(R[1]));
        if (n > kBreakCap) return -1;
        double t = 0.0;
        for (int k = 0; k < n; ++k) {
            BRK[k] = t;
            t += R[2];
        }
        return n;
    }
    default:
        return 0;
    }
}

// Number of leading entries of BRK(1..NB) below T + 1e-10.
int count_below(double T, int NB) {
    const double a = T + 1.0e-10;
    int lo = 1, hi = NB;
    if (NB > 100) {
        if (T <= BRK[0]) return 1;
        if (T >= BRK[NB - 1]) return NB;
        // Bisection keeps entry lo below the limit and stops when the bracket is narrower than 10;
        // the scan below then settles the exact count.
        while (hi - lo >= 10) {
            const int mid = (lo + hi) / 2;
            if (BRK[mid - 1] < a) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        lo = std::max(1, lo - 2);
        hi = std::min(NB, hi + 2);
    }
    for (int i = lo; i <= hi; ++i)
        if (!(BRK[i - 1] < a)) return i - 1;
    return hi;
}

} // namespace

double THist_SCurveVal(double X, int N) {
    if (N <= 0 || X < 0.0) return 0.0;
    if (X > 1.0) return 1.0;
    // This factor makes both halves meet at 1/2. For N = 2 it is 2, so X = 0.25 gives 0.125 and X
    // = 0.75 gives 0.875.
    const double c = std::pow(2.0, N - 1);
    if (X <= 0.5) return c * std::pow(X, N);
    return 1.0 - c * std::pow(1.0 - X, N);
}

double THist_EqTab(double X, const double* V, double DT, int N) {
    if (N < 2) return kNoValue;
    const double l = (N - 1) * DT;
    // The two end tests keep the index inside the table and also catch DT = 0 before it can
    // divide.
    if (X >= l) return V[N - 1];
    if (X <= 0.0) return V[0];
    // For DT = 0.1 and X = 0.25, i is 3 and the result lies midway between the third and fourth
    // values. The min below covers a quotient that rounds up to N - 1.
    const int i = static_cast<int>(std::floor(X / DT)) + 1;
    const int j = std::min(i + 1, N);
    return V[i - 1] + (V[j - 1] - V[i - 1]) / DT * (X - (i - 1) * DT);
}

double THist_Points(double T, const double* R, int& IERR) {
    if (wrong_type(R, 1, IERR)) return 0.0;
    const double v = CRVINT(T, R + 2, nint_code(R[1]));
    // two points at one time leave no slope there: the value is no number
    if (v < -1.0e20 || !std::isfinite(v)) --IERR;
    return v;
}

double THist_Harmonic(double T, const double* R, int& IERR) {
    if (wrong_type(R, 2, IERR)) return 0.0;
    return harmonic(T, R[1], R[2], R[3], R[4], nint_code(R[5]), IERR);
}

double THist_SineRise(double T, const double* R, int& IERR) {
    if (wrong_type(R, 3, IERR)) return 0.0;
    const double f = std::fabs(R[2]) <= 1.0e-10 ? 1.0 : R[2];
    const double t0 = std::fabs(R[3]) <= 1.0e-10 ? 0.0 : R[3];
    const double tr = R[4];
    const double te = std::fabs(R[5]) <= 1.0e-10 ? 1.0e6 : R[5];
    if (T < t0 + 1.0e-9) return 0.0;
    // The rise is tested before the end time, so an end time that falls within the rise does not
    // cut it short.
    if (T <= t0 + tr + 1.0e-9) {
        if (tr <= 0.0) return f; // no rise time: an instant rise, not a division by zero
        return f * std::sin(kHalfPi * (T - t0) / tr);
    }
    if (T <= te + 1.0e-9) return f;
    return 0.0;
}

double THist_SCurve(double T, const double* R, int& IERR) {
    if (wrong_type(R, 4, IERR)) return 0.0;
    return scurve(T, R[1], R[2], R[3], nint_code(R[4]));
}

double THist_RampHarm(double T, const double* R, int& IERR) {
    if (wrong_type(R, 5, IERR)) return 0.0;
    // A separate counter, so that an error already present in the caller's IERR is not taken for a
    // failure of this harmonic.
    int ierr = 0;
    const double h = harmonic(T, R[4], R[5], R[6], R[1], nint_code(R[7]), ierr);
    if (ierr != 0) {
        --IERR;
        return 0.0;
    }
    return h * scurve(T, R[1], R[2], 1.0, nint_code(R[3]));
}

double THist_ConstInc(double T, const double* R, int& IERR) {
    if (wrong_type(R, 6, IERR)) return 0.0;
    const double v = THist_EqTab(T, R + 3, R[2], nint_code(R[1]));
    // Catches the marker THist_EqTab returns for fewer than two values, and table values below the
    // limit too.
    if (v < -1.0e20) --IERR;
    return v;
}

double THist_AccPoints(double T, const double* R, int& IERR) {
    if (wrong_type(R, 7, IERR)) return 0.0;
    const int n = nint_code(R[1]);
    if (n < 2) {
        --IERR;
        return 0.0;
    }
    const double* P = R + 2;
    if (T <= P[0]) return 0.0;
    // Displacement and velocity at the start of the current interval. From rest, points (0, 0) and
    // (1, 2) give slope 2, hence D = 2/6 and V = 1 at time 1.
    double D = 0.0, V = 0.0;
    for (int k = 1; k < n; ++k) {
        const double t0 = P[2 * (k - 1)], a0 = P[2 * (k - 1) + 1];
        const double t1 = P[2 * k], a1 = P[2 * k + 1];
        // Two equal times make this infinite or NaN; that carries on through D and V and is caught
        // by the finiteness test at the return.
        const double s = (a1 - a0) / (t1 - t0);
        // the last interval goes on beyond its end point with its own slope
        const bool here = T <= t1 || k == n - 1;
        const double h = here ? T - t0 : t1 - t0;
        const double Dh = D + V * h + a0 * h * h / 2.0 + s * h * h * h / 6.0;
        if (here) {
            if (!std::isfinite(Dh)) --IERR;
            return Dh;
        }
        D = Dh;
        V += a0 * h + s * h * h / 2.0;
    }
    return D; // not reached: the last interval returns
}

int THist_Disorder(const double* R) {
    if (nint_code(R[0]) != 1) return 0;
    const int n = nint_code(R[1]);
    // Point k has its time in R[2k], so k = 2 compares R[4] with R[2]. The negated comparison also
    // reports a NaN time.
    for (int k = 2; k <= n; ++k)
        if (!(R[2 * k] > R[2 * k - 2])) return k;
    return 0;
}

void THist_Check(const double* R, int ID, int LPU, int& IERR) {
    const int k = THist_Disorder(R);
    if (k == 0) return;
    unit_write(LPU, "   Time not above the one before, point  : " + ed::I(k, 10));
    unit_write(LPU, "   Occured for history ID                : " + ed::I(ID, 10));
    --IERR;
}

double TimHist_Val(double T, const double* R, int& IERR) {
    switch (nint_code(R[0])) {
    case 1:
        return THist_Points(T, R, IERR);
    case 2:
        return THist_Harmonic(T, R, IERR);
    case 3:
        return THist_SineRise(T, R, IERR);
    case 4:
        return THist_SCurve(T, R, IERR);
    case 5:
        return THist_RampHarm(T, R, IERR);
    case 6:
        return THist_ConstInc(T, R, IERR);
    case 7:
        return THist_AccPoints(T, R, IERR);
    default:
        --IERR;
        return 0.0;
    }
}

double GTTFAC(const int* LIST, int NPAIR, const double* TIMHST, int MXTHST, double T, const double* COEF,
              int LPU, int& IERR) {
    (void)LPU;
    double sum = 0.0;
    for (int k = 1; k <= NPAIR; ++k) {
        // Third word of the entry's triple: entry 2 reads COEF[5]. The skip comes before the
        // history number is looked at, so a pair with a negligible coefficient needs no valid
        // history.
        const double c = COEF[3 * LIST[2 * k - 2] - 1];
        if (std::fabs(c) <= 1.0e-8) continue;
        const int h = LIST[2 * k - 1];
        ZERIN_ASSERT(h >= 1, "history number of a load entry below 1");
        int ierr = 0;
        const double v = TimHist_Val(T, TIMHST + static_cast<long>(h - 1) * MXTHST, ierr);
        if (ierr != 0) {
            IERR = -1;
            return sum;
        }
        sum += c * v;
    }
    return sum;
}

void GTTIMS(const int* LIST, int NPAIR, const double* TIMHST, int MXTHST, double T, double TEND, double DT,
            double& TNEXT, int LPU, int& IERR) {
    // Above the 9.99e20 used for a history with no break left, so any candidate replaces it; TEND
    // then bounds the result.
    TNEXT = 1.0e21;
    for (int k = 1; k <= NPAIR; ++k) {
        const int h = LIST[2 * k - 1];
        ZERIN_ASSERT(h >= 1, "history number of a load entry below 1");
        const double* r = TIMHST + static_cast<long>(h - 1) * MXTHST;
        const int type = nint_code(r[0]);
        // Unlike in TimHist_Val, an unknown type is no error here; it just contributes no break.
        if (type < 1 || type > 7) continue;
        const int nb = break_list(r, T, DT);
        if (nb < 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN GTTIMS ***");
            --IERR;
            // TNEXT then holds the minimum of the pairs handled so far, not yet limited by TEND.
            return;
        }
        const int i = count_below(T, nb);
        const double c = (i < nb) ? BRK[i] : 9.99e20;
        TNEXT = std::min(TNEXT, c);
    }
    TNEXT = std::min(TNEXT, TEND);
}

} // namespace zerin
