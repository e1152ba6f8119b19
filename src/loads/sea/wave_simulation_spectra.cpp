/*
 * Turns the description of a sea into the numbers of a component sum: amplitudes, phases and
 * directions. SPCAMP lays out the frequencies, has WSPECT write spectral densities into the
 * amplitude array and converts them there in place. SPRDIR chains SPRDEN, CUMTRP and XINTRP to
 * draw a direction per component from a spreading density. Random amplitudes, phases and
 * directions all advance the one seed the caller passes by reference, so the order of the calls
 * and their counts decide which sea comes out.
 */
#include "loads/sea/wave_simulation_spectra.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {
namespace {

// Frequencies at or below zero are taken as this in the spectra that divide by a power of the
// frequency.
constexpr double kLowestFrequency = 0.0001;

// The floor keeps divisions and logarithms finite at w = 0, where the grid of SPCAMP starts: om^4
// is then 1e-16, and for ordinary sea parameters exp(-B/om^4) underflows to a density of 0 instead
// of 0/0.
double positive_frequency(float w) {
    return w <= 0.0f ? kLowestFrequency : static_cast<double>(w);
}

// Pierson-Moskowitz form A w^-5 exp(-B w^-4) of types 1 and 2.
void pierson_moskowitz(const Ref1<float>& s, const Ref1<const float>& w, int N, double A, double B) {
    for (int i = 1; i <= N; ++i) {
        const double om = positive_frequency(w(i)), om4 = om * om * om * om;
        s(i) = static_cast<float>(A / (om4 * om) * std::exp(-B / om4));
    }
}

// JONSWAP of type 3; parameters <= 0 take their defaults.
void jonswap(const Ref1<float>& s, const Ref1<const float>& w, int N, const float* PAR) {
    constexpr double g = 9.8065;
    // The index counts PAR from 0, so param(3) is the fourth word. The peak frequency PAR[0] is
    // read directly and has no default.
    auto param = [&](int i, double dflt) { return PAR[i] > 0.0f ? static_cast<double>(PAR[i]) : dflt; };
    const double wp = PAR[0], alpha = param(1, 0.008), beta = param(2, 1.25), gamma = param(3, 3.3),
                 sigma1 = param(4, 0.07), sigma2 = param(5, 0.09);
    const double wp4 = wp * wp * wp * wp, lng = std::log(gamma);
    for (int i = 1; i <= N; ++i) {
        const double om = positive_frequency(w(i)), om4 = om * om * om * om;
        const double sigma = om <= wp ? sigma1 : sigma2, d = om - wp;
        // The peak enhancement gamma**exp(...) is carried as a logarithm and joins the exponent
        // below. At om = wp it is ln(gamma), so the default multiplies the density there by 3.3;
        // far from the peak it tends to 0, a factor of 1.
        const double peak = lng * std::exp(-d * d / (2.0 * sigma * sigma * wp * wp));
        s(i) = static_cast<float>(alpha * g * g / (om4 * om) * std::exp(-beta * wp4 / om4 + peak));
    }
}

// Type 4: a peak of height alpha Hs^2 between the offsets wL and wU from the peak frequency.
void peaked_band(const Ref1<float>& s, const Ref1<const float>& w, int N, const float* PAR) {
    const double alpha = PAR[0], beta = PAR[1], delta = PAR[2], hs = PAR[3], wp = PAR[4], wl = PAR[5],
                 wu = PAR[6];
    const double top = alpha * hs * hs;
    for (int i = 1; i <= N; ++i) {
        const double d = static_cast<double>(w(i)) - wp;
        double v = 0.0;
        // The peak is handled apart from the offsets: it gets the full height even if delta is 0,
        // where q would be 0 and the branch below would give 0.
        if (d == 0.0) {
            v = top;
        } else if (wl < d && d < wu) {
            const double q = beta * (d + delta); // the exponent's root has no real value for q <= 0: 0
            v = q > 0.0 ? top * std::exp(-std::sqrt(d * d / q)) : 0.0;
        }
        s(i) = static_cast<float>(v);
    }
}

// Type 5: the user table, interpolated; the bracket search continues from the previous frequency.
void user_table(const Ref1<float>& s, const Ref1<const float>& w, int N, const float* SUSR, const float* WUSR,
                int NUSR) {
    if (NUSR < 1) {
        for (int i = 1; i <= N; ++i) s(i) = 0.0f;
        return;
    }
    const Ref1<const float> su(SUSR, NUSR, "WSPECT user densities"),
        wu(WUSR, NUSR, "WSPECT user frequencies");
    // The bracket moves forward and is not reset, so both w and the table must ascend; a frequency
    // lower than its predecessor could be evaluated in the wrong interval.
    int k = 1; // bracket wu(k) .. wu(k+1)
    for (int i = 1; i <= N; ++i) {
        const float om = w(i);
        if (om < wu(1) || om > wu(NUSR)) {
            s(i) = 0.0f;
            continue;
        }
        while (k < NUSR && wu(k + 1) < om) ++k;
        // Exact hits come before the division. A one-point table always ends here, since om can
        // then only equal wu(1). At a repeated table frequency inside the table the first density
        // is taken, and later frequencies step past the pair, so the interval divided by is not
        // empty.
        if (om == wu(k)) {
            s(i) = su(k);
        } else if (k < NUSR && om == wu(k + 1)) {
            s(i) = su(k + 1);
        } else {
            const double t = (static_cast<double>(om) - wu(k)) / (static_cast<double>(wu(k + 1)) - wu(k));
            s(i) = static_cast<float>(su(k) + t * (static_cast<double>(su(k + 1)) - su(k)));
        }
    }
}

// One peak of the two-peak sea (a generalised JONSWAP form of height H, peak period TP, peak factor
// GAMMA and slopes N, M), added onto S.
void add_peak(const Ref1<float>& s, const Ref1<const float>& w, int NW, double H, double TP, double GAMMA,
              double N, double M) {
    // H^2/16 is the variance of the peak and TP/(2 pi) converts a density over the dimensionless f
    // = w TP/(2 pi) into one over w; their product is H^2 TP/(32 pi).
    const double e = H * H * TP / 100.53097; // 32 pi
    // Makes the area under f^-N exp(-(N/M) f^-M) equal to 1. For N = 5, M = 4: Gamma(1) = 1 and
    // 1.25^-1 = 0.8, so g0 = 4/0.8 = 5.
    const double g0 = M / (GAMFUN(static_cast<float>((N - 1.0) / M)) * std::pow(N / M, (1.0 - N) / M));
    const double lng = std::log(GAMMA);
    // Offsets the area added by the peak factor. GAMMA = 1 gives exactly 1; GAMMA = 3.3 with N =
    // 5, M = 4 gives about 0.66.
    const double agamma = 1.0 - lng * (0.027 * M + 0.177 * std::log(N) - 0.1059);
    for (int i = 1; i <= NW; ++i) {
        const double f = positive_frequency(w(i)) * TP / 6.2831855, lnf = std::log(f);
        const double c = f < 1.0 ? 0.0098 : 0.0162;
        // Both exponents are held at -80 or above, so far from the peak the factor is a tiny
        // positive number, about 2e-35, rather than an underflow.
        const double e1 = std::max(-(f - 1.0) * (f - 1.0) / c, -80.0);
        const double e2 = std::max(lng * std::exp(e1) - N / M * std::exp(-M * lnf), -80.0);
        s(i) = static_cast<float>(s(i) + std::exp(e2) * e * agamma * g0 * std::exp(-N * lnf));
    }
}

// Type 7: the wind-sea peak and, when RH < 1, the swell peak.
void two_peaks(const Ref1<float>& s, const Ref1<const float>& w, int N, const float* PAR) {
    const double hs = PAR[0], rh = PAR[1];
    ZERIN_ASSERT(rh >= 0.0, "two-peak sea with a wind-sea share RH " + std::to_string(rh));
    for (int i = 1; i <= N; ++i) s(i) = 0.0f;
    // -- wind sea --
    const double hw = std::sqrt(rh) * hs, tpw = PAR[2];
    double gw = PAR[3], nw = PAR[4], mw = PAR[5];
    if (nw < 4.0) nw = 5.0; // the test is against 4, the default 5
    if (mw < 2.0) mw = 4.0;
    // A missing peak factor follows from the steepness: tpw = 12 and hw = 9 give exp(5.75 - 1.15 *
    // 4), about 3.16. For hw = 0 and a positive period the quotient is infinite and the clamp
    // returns 1.
    if (gw < 0.01) gw = std::clamp(std::exp(5.75 - 1.15 * tpw / std::sqrt(hw)), 1.0, 5.0);
    add_peak(s, w, N, hw, tpw, gw, nw, mw);
    // -- swell --
    if (rh < 1.0) {
        // Reached for RH below 1, which keeps the root's argument from going negative. PAR[6] to
        // PAR[9] are not read otherwise.
        const double hsw = std::sqrt(hs * hs - hw * hw), tps = PAR[6];
        double gs = PAR[7], ns = PAR[8], ms = PAR[9];
        if (gs < 0.01) gs = 1.0;
        if (ns < 5.0) ns = 5.0;
        if (ms < 4.0) ms = 4.0;
        add_peak(s, w, N, hsw, tps, gs, ns, ms);
    }
}

} // namespace

float RNDGEN(std::int32_t& ISEED) {
    // products and sums wrap modulo 2**32, as the generator is defined
    std::uint32_t s = static_cast<std::uint32_t>(ISEED) * 843314861u + 453816693u;
    // Dropping the top bit does not alter later draws, because the low 31 bits of the next product
    // depend on the low 31 bits of the seed alone. Seed 0 becomes 453816693 and returns about
    // 0.2113.
    s &= 0x7fffffffu; // a negative seed has 2**31 added: its sign bit cleared
    ISEED = static_cast<std::int32_t>(s);
    const float u = static_cast<float>(s) * 4.656612873077393e-10f; // 2**-31
    // seeds within 64 of 2**31 round to 1 in single precision; the value stays below 1, so that the
    // Rayleigh draw -ln(1 - u) stays finite
    return u < 1.0f ? u : 0.99999994f;
}

void RPHASE(float* PHASE, int N, std::int32_t& ISEED) {
    if (N < 1) return;
    const Ref1<float> ph(PHASE, N, "RPHASE phases");
    for (int i = 1; i <= N; ++i) ph(i) = 6.283185f * RNDGEN(ISEED);
}

void WSPECT(float* S, const float* W, int N, int ITS, const float* PAR, const float* SUSR, const float* WUSR,
            int NUSR) {
    // S is left as the caller passed it, not set to zero.
    if (N < 1 || ITS == 6) return; // type 6: a regular component, no spectrum
    const Ref1<float> s(S, N, "WSPECT densities");
    const Ref1<const float> w(W, N, "WSPECT frequencies");
    switch (ITS) {
    case 2: {
        const double hs = PAR[0];
        pierson_moskowitz(s, w, N, 0.7789564, 3.11 / (hs * hs)); // Hs 0: the calm limit, 0
        break;
    }
    case 3:
        jonswap(s, w, N, PAR);
        break;
    case 4:
        peaked_band(s, w, N, PAR);
        break;
    case 5:
        user_table(s, w, N, SUSR, WUSR, NUSR);
        break;
    case 7:
        two_peaks(s, w, N, PAR);
        break;
    default: { // type 1 and any undefined type
        const double hs = PAR[0], t = PAR[1], t4 = t * t * t * t;
        ZERIN_ASSERT(t > 0.0, "spectrum period " + std::to_string(t));
        pierson_moskowitz(s, w, N, 173.0 * hs * hs / t4, 691.0 / t4);
        break;
    }
    }
}

// Uses two expansions, split at 2.5: the truncated power series serves small arguments, Stirling's
// asymptotic series large ones, where its terms in 1/x fall off quickly.
float GAMFUN(float X) {
    // power series of 1/Gamma(z) (Abramowitz and Stegun 6.1.34)
    static constexpr double c[26] = {
        1.0000000000000000,  0.5772156649015329,  -0.6558780715202538, -0.0420026350340952,
        0.1665386113822915,  -0.0421977345555443, -0.0096219715278770, 0.0072189432466630,
        -0.0011651675918591, -0.0002152416741149, 0.0001280502823882,  -0.0000201348547807,
        -0.0000012504934821, 0.0000011330272320,  -0.0000002056338417, 0.0000000061160950,
        0.0000000050020075,  -0.0000000011812746, 0.0000000001043427,  0.0000000000077823,
        -0.0000000000036968, 0.0000000000005100,  -0.0000000000000206, -0.0000000000000054,
        0.0000000000000014,  0.0000000000000001};
    const double x = X;
    if (x < 2.5) {
        double s = 0.0, p = 1.0;
        for (double ck : c) {
            // The power is raised before use, so c[0] belongs to x^1. The sum is 1/Gamma and is
            // inverted at the end.
            p *= x;
            s += ck * p;
        }
        return static_cast<float>(1.0 / s);
    }
    const double series = 1.0 + 1.0 / (12.0 * x) + 1.0 / (288.0 * x * x) - 139.0 / (51840.0 * x * x * x) -
                          571.0 / (2488320.0 * x * x * x * x);
    return static_cast<float>(2.5066282749176025 * std::pow(x, x - 0.5) * std::exp(-x) * series);
}

void SPCAMP(float* A, float* W, int N, float DF, int NL, int NH, int ITS, const float* PAR, const float* SUSR,
            const float* WUSR, int NUSR, int IAMP, std::int32_t& ISEED) {
    const Ref1<float> a(A, N + 1, "SPCAMP amplitudes"), w(W, N + 1, "SPCAMP frequencies");
    const float dw = DF * 6.2831855f;
    // Each frequency is a product rather than a running sum, so rounding does not build up along
    // the grid.
    for (int k = 1; k <= N + 1; ++k) w(k) = static_cast<float>(k - 1) * dw;
    // With an empty band the frequencies are already set, but A and the seed are untouched.
    // Amplitudes outside NL..NH are not written either, so the caller must have set them.
    if (NH < NL) return;
    WSPECT(a.at(NL), w.at(NL), NH - NL + 1, ITS, PAR, SUSR, WUSR, NUSR);
    // A component of amplitude sqrt(2 S dw) carries the energy a^2/2 = S dw of its strip.
    const float f = std::sqrt(2.0f * dw);
    for (int k = NL; k <= NH; ++k) {
        if (IAMP == 1) {
            const float u = RNDGEN(ISEED);
            // Rayleigh draw: -ln(1 - u) has mean 1, so the expected energy matches the fixed
            // amplitude. For u = 0.5 the factor is about 0.833. Each component uses one draw,
            // which shifts whatever is drawn later from the same seed.
            a(k) = f * std::sqrt(-std::log(1.0f - u)) * std::sqrt(a(k));
        } else {
            a(k) = std::sqrt(a(k)) * f;
        }
    }
}

void SPRDIR(float* COSD, float* SIND, int ND, float S, float THETA0, int NCOMP, float* ANG, float* DEN,
            float* CUM, int IOUT, std::int32_t& ISEED) {
    ZERIN_ASSERT(ND >= 2, "spreading on " + std::to_string(ND) + " angles");
    const Ref1<float> ang(ANG, ND, "SPRDIR angles"), den(DEN, ND, "SPRDIR densities"),
        cum(CUM, ND, "SPRDIR cumulative");
    // -- angles just inside the half circle about the main direction, where the cosine stays positive --
    ang(1) = THETA0 - 1.570795f;
    const float step = kPi5F / static_cast<float>(ND - 1);
    for (int l = 1; l <= ND - 1; ++l) ang(l + 1) = ang(1) + static_cast<float>(l) * step;
    const float par[3] = {S, 1.0f, THETA0};
    SPRDEN(DEN, ANG, ND, 1, par);
    CUMTRP(DEN, CUM, ND, ang(1), ang(ND));
    if (IOUT >= 1) {
        unit_write(IOUT, " SPREADING PROBABILITY FUNCTION");
        unit_write(IOUT, "");
        unit_write(IOUT, "      " + std::string("   ANGLE     ") + "   DENSITY  " + " CUMULATIVE DISTR");
        for (int i = 1; i <= ND; ++i)
            unit_write(IOUT, " " + ed::E(ang(i), 15, 6) + ed::E(den(i), 15, 6) + ed::E(cum(i), 15, 6));
    }
    // -- one direction per component, by the inverse of the cumulative distribution --
    if (NCOMP < 1) return;
    const Ref1<float> cosd(COSD, NCOMP, "SPRDIR cosines"), sind(SIND, NCOMP, "SPRDIR sines");
    for (int i = 1; i <= NCOMP; ++i) {
        const float u = RNDGEN(ISEED);
        // The table is read backwards, cumulative value to angle, so steep parts of CUM, where the
        // density is high, receive more of the draws.
        const float theta = XINTRP(CUM, ANG, u, ND);
        cosd(i) = std::cos(theta);
        sind(i) = std::sin(theta);
    }
}

void SPRDEN(float* DEN, const float* ANG, int N, int IFLAG, const float* P) {
    if (IFLAG == 2) return;
    ZERIN_ASSERT(N >= 2, "spreading density on " + std::to_string(N) + " angles");
    const Ref1<float> den(DEN, N, "SPRDEN densities");
    const Ref1<const float> ang(ANG, N, "SPRDEN angles");
    // The floor keeps the logarithm finite. The factor c itself cancels in the scaling below,
    // apart from its effect on the cut-off at -100.
    const double s = P[0], c = std::max(static_cast<double>(P[1]), 1e-37), theta0 = P[2];
    const double range = std::fabs(static_cast<double>(ang(1)) - ang(N)), lnc = std::log(c);
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double cs = std::cos(static_cast<double>(ang(i)) - theta0);
        double v = 0.0;
        // With s = 0 the density is uniform at all angles, and the logarithm of a cosine that may
        // be zero or negative is not formed.
        if (cs > 0.0 || s == 0.0) { // cos**s is 0 beyond the half circle (s > 0)
            const double x = (s == 0.0 ? 0.0 : s * std::log(cs)) + lnc;
            v = x < -100.0 ? 0.0 : std::exp(x);
        }
        den(i) = static_cast<float>(v);
        sum += den(i);
    }
    // rectangle-rule integral sum(DEN) range/(N - 1) = 1
    const double scale = (N - 1) / (range * sum);
    for (int i = 1; i <= N; ++i) den(i) = static_cast<float>(den(i) * scale);
}

void CUMTRP(const float* DEN, float* CUM, int N, float A, float B) {
    ZERIN_ASSERT(N >= 2, "cumulative integral over " + std::to_string(N) + " points");
    const Ref1<const float> den(DEN, N, "CUMTRP densities");
    const Ref1<float> cum(CUM, N, "CUMTRP cumulative");
    // Assumes equally spaced points from A to B. With non-negative densities and B >= A the result
    // does not decrease, as the search in XINTRP requires.
    const float delta = (B - A) / static_cast<float>(N - 1);
    cum(1) = 0.0f;
    for (int i = 1; i <= N - 1; ++i) cum(i + 1) = cum(i) + delta * (den(i) + den(i + 1)) / 2.0f;
}

float XINTRP(const float* X, const float* Y, float XV, int N) {
    ZERIN_ASSERT(N >= 2, "interpolation in a table of " + std::to_string(N) + " points");
    const Ref1<const float> x(X, N, "XINTRP abscissae"), y(Y, N, "XINTRP values");
    // For XV above the last abscissa j stays N, and the last segment is extended beyond the table;
    // a value below the first one extends the first segment.
    int j = N;
    if (XV == x(N)) return y(N);
    if (XV < x(N)) {
        // The search ends by j = N at the latest, because XV < x(N) here.
        j = 2;
        while (XV > x(j)) ++j;
        if (XV == x(j)) return y(j);
    }
    // A flat segment is met when XV lies outside the table next to a flat end; the midpoint of its
    // two values avoids a division by zero.
    if (x(j) == x(j - 1)) return (y(j - 1) + y(j)) / 2.0f;
    return y(j - 1) + (y(j) - y(j - 1)) * (XV - x(j - 1)) / (x(j) - x(j - 1));
}

} // namespace zerin
