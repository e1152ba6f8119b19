/*
 * Turns a sampled channel into a smoothed one-sided power spectrum. COMFFT cuts out, centres and
 * zero-pads the record, taking its length from ILOG2, and passes it to FFTR2 for the forward
 * transform. AUTSPC needs that transform together with COMFFT's NFFT and F1, and SPCRMS needs
 * AUTSPC's lines and step. Nothing is kept between calls: the caller owns the arrays and carries
 * the results from one step to the next.
 */
#include "run_modes/dynres/spectrum.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>

#include "common/constants.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The channel's name in this family's messages.
constexpr const char* kLabel = "X/excitation";

void message(int LPU, const std::string& line) {
    if (LPU > 5) unit_write(LPU, line);
}

} // namespace

// The logarithm only gives a starting guess, and the shifts settle the exact power. For 5 the
// guess 2 rises to 3, since 4 < 5; for -5 it stays 2, since 8 > 5.
int ILOG2(int N) {
    if (N == 0) return 0;
    const long long a = std::llabs(static_cast<long long>(N));
    // a first guess from the logarithms, corrected by the powers of two themselves
    int p = static_cast<int>(std::log(static_cast<double>(a)) / static_cast<double>(0.6931472f));
    p = std::clamp(p, 0, 62);
    if (N > 0) {
        while (p > 0 && (1LL << (p - 1)) >= a) --p;
        while ((1LL << p) < a) ++p;
    } else {
        while ((1LL << p) > a) --p;
        while ((1LL << (p + 1)) <= a) ++p;
    }
    return p;
}

void FFTR2(int ISIGN, float* C, int NFFT, int& ISTAT) {
    ISTAT = 0;
    if (NFFT < 1) return;
    const int p = ILOG2(NFFT);
    if ((1 << p) != NFFT) {
        // The negated argument makes ILOG2 round down: a length of 12 gives 3, so ISTAT is -8.
        ISTAT = -(1 << ILOG2(-NFFT));
        return;
    }
    const bool forward = ISIGN == 1;
    if (forward) {
        const double scale = 1.0 / NFFT;
        for (int k = 0; k < 2 * NFFT; ++k) C[k] = static_cast<float>(C[k] * scale);
    }
    // -- bit-reversed order --
    for (int i = 0, j = 0; i < NFFT; ++i) {
        // Swapping only when i < j exchanges each pair once; a second swap would undo the first.
        if (i < j) {
            std::swap(C[2 * i], C[2 * j]);
            std::swap(C[2 * i + 1], C[2 * j + 1]);
        }
        // Adds one to j with the carry running from the top bit downwards, so j stays the bit
        // reversal of i. For NFFT = 8 it runs 0, 4, 2, 6, 1, 5, 3, 7.
        int m = NFFT >> 1;
        while (m >= 1 && (j & m)) {
            j ^= m;
            m >>= 1;
        }
        j |= m;
    }
    // -- butterflies of the stages le = 2, 4, ... NFFT --
    // Each twiddle factor is computed directly rather than by repeated multiplication, so that its
    // error does not grow along a stage; the products are formed in double precision.
    const double sign = forward ? -1.0 : 1.0;
    for (int le = 2; le <= NFFT; le <<= 1) {
        const int h = le / 2;
        for (int j = 0; j < h; ++j) {
            const double theta = sign * kPi * j / h;
            const double ur = std::cos(theta), ui = std::sin(theta);
            // Joins two finished transforms of h points into one of le points. Both inputs are
            // read before either output is stored, which lets the work stay in place.
            for (int i = j; i < NFFT; i += le) {
                const int k = i + h;
                const double tr = ur * C[2 * k] - ui * C[2 * k + 1];
                const double ti = ur * C[2 * k + 1] + ui * C[2 * k];
                const double ar = C[2 * i], ai = C[2 * i + 1];
                C[2 * k] = static_cast<float>(ar - tr);
                C[2 * k + 1] = static_cast<float>(ai - ti);
                C[2 * i] = static_cast<float>(ar + tr);
                C[2 * i + 1] = static_cast<float>(ai + ti);
            }
        }
    }
}

void COMFFT(int MAXN, const float* X, int NPTS, float DT, float TSTART, float TEND, float* W, int LPU, int& N,
            int& NFFT, float& F1, float* C, int& IERR) {
    // Failure is preset, so every early return reports it; only a completed transform clears it.
    IERR = 1;
    auto fail = [&](const std::string& line) {
        message(LPU, line);
        message(LPU, "");
    };
    if (DT == 0.0f) return fail(std::string(" ZERO SAMPLING INTERVAL FOR CHANNEL ") + kLabel);
    // The quotients in double precision: an end time of 1000 x 0.1 held in single precision is
    // 999.99998 intervals, not the 1000 that a single-precision quotient rounds to.
    auto truncated = [&](float t) {
        const double q = static_cast<double>(t) / static_cast<double>(DT);
        return static_cast<long long>(std::clamp(q, -1.0e18, 1.0e18));
    };
    // Sample numbers count from 1, so a start time below one interval becomes sample 1.
    const long long i1 = std::max(truncated(TSTART), 1LL);
    long long i2 = truncated(TEND);
    if (i2 <= 0) i2 = NPTS;
    const long long n = std::min<long long>(i2, NPTS) - i1 + 1;
    if (i2 <= 0 || n < 1) return fail(std::string(" ZERO LENGTH TIME SERIES FOR CHANNEL ") + kLabel);
    N = static_cast<int>(n);
    const int p = ILOG2(N);
    // The test on p comes first because a larger shift would not fit an int.
    if (p > 30 || (1 << p) > MAXN) {
        NFFT = p > 30 ? 0 : 1 << p;
        message(LPU, " *** ERROR *** KESTRUNES.SPEC-FFT/TRAF-FFT routine: -COMFFT- ");
        return fail(" Maximum allowed dimensions exceeded");
    }
    NFFT = 1 << p;
    // -- the record: samples i1 ... i1+N-1 less their mean, then zeros --
    double sum = 0.0;
    for (int k = 0; k < N; ++k) sum += X[i1 - 1 + k];
    const auto mean = static_cast<float>(sum / N);
    // The mean goes before the padding; otherwise the record would end in a step down to the zeros
    // and add false low-frequency power.
    for (int k = 0; k < N; ++k) W[k] = X[i1 - 1 + k] - mean;
    std::fill(W + N, W + NFFT, 0.0f);
    // Padding with zeros dilutes the mean power by N/NFFT, and this factor restores it. For N =
    // 999, NFFT is 1024 and F1 about 1.025.
    F1 = static_cast<float>(NFFT) / static_cast<float>(N);
    for (int k = 0; k < NFFT; ++k) {
        C[2 * k] = W[k];
        C[2 * k + 1] = 0.0f;
    }
    int status = 0;
    FFTR2(1, C, NFFT, status);
    IERR = status == 0 ? 0 : 1;
}

void AUTSPC(const float* C, int NFFT, float DT, int NC, float F1, float* P, float* S, int& NOUT, float& DF) {
    const int half = NFFT / 2;
    for (int k = 0; k <= half; ++k) {
        const double re = C[2 * k], im = C[2 * k + 1];
        P[k] = static_cast<float>(re * re + im * im);
    }
    const float df0 = 1.0f / (static_cast<float>(NFFT) * DT);
    NOUT = NC >= 1 ? half / NC : 0;
    DF = static_cast<float>(NC) * df0;
    if (NOUT < 1) return;
    // the factor 2 folds the negative frequencies into the one-sided spectrum
    const float e = 2.0f * F1 / (static_cast<float>(2 * NC + 1) * df0);
    // The window around zero frequency reaches lines -NC to NC. A real record has equal power at k
    // and -k, so the positive lines count twice.
    double first = P[0];
    for (int k = 1; k <= NC; ++k) first += 2.0 * P[k];
    S[0] = static_cast<float>(e * first);
    for (int k = 2; k <= NOUT; ++k) {
        const int m = (k - 1) * NC;
        double sum = 0.0;
        for (int j = m - NC; j <= m + NC; ++j) sum += P[j];
        S[k - 1] = static_cast<float>(e * sum);
    }
}

float SPCRMS(const float* S, int NOUT, float DF) {
    if (NOUT < 1) return 0.0f;
    double sum = 0.0;
    for (int k = 0; k < NOUT; ++k) sum += S[k];
    // The sum times DF approximates the area under the spectrum, which is the variance.
    return std::sqrt(static_cast<float>(sum) * DF);
}

} // namespace zerin
