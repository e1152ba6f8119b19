// Tools of the irregular-wave simulation against independent truth: Fourier pairs and Parseval, the
// closed-form moments of the Pierson-Moskowitz, JONSWAP and two-peak spectra (Hs = 4 sqrt(m0)), the
// normalisation and moments of the cos**s spreading, the dispersion relation with and without current,
// and the MacCamy-Fuchs factors from the Bessel functions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "loads/sea/wave_simulation_numbers.hpp"
#include "loads/sea/wave_simulation_series.hpp"
#include "loads/sea/wave_simulation_spectra.hpp"
#include "loads/sea/wave_simulation_support.hpp"
#include "platform/errors.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// Gaussian samples by Box-Muller from the fully specified Mersenne twister.
std::vector<float> gaussian(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<float> g(n);
    for (int i = 0; i < n; i += 2) {
        const double u1 = (gen() + 0.5) / 4294967296.0, u2 = (gen() + 0.5) / 4294967296.0;
        const double r = std::sqrt(-2.0 * std::log(u1));
        g[i] = static_cast<float>(r * std::cos(2 * kPi * u2));
        if (i + 1 < n) g[i + 1] = static_cast<float>(r * std::sin(2 * kPi * u2));
    }
    return g;
}

// Mean, variance, skewness and kurtosis in double precision.
struct Moments {
    double mean, var, skew, kurt;
};
Moments moments_wave_simulation(const std::vector<float>& x) {
    double m = 0.0;
    for (float v : x) m += v;
    m /= x.size();
    double m2 = 0.0, m3 = 0.0, m4 = 0.0;
    for (float v : x) {
        const double d = v - m;
        m2 += d * d, m3 += d * d * d, m4 += d * d * d * d;
    }
    m2 /= x.size(), m3 /= x.size(), m4 /= x.size();
    return {m, m2, m3 / std::pow(m2, 1.5), m4 / (m2 * m2)};
}

// m0 of spectrum type ITS by the rectangle rule on a fine grid (tails beyond 12 rad/s are below 1e-5).
double zeroth_moment(int ITS, const F& par) {
    const int n = 60000;
    const double dw = 12.0 / n;
    F w(n), s(n, 0.0f);
    for (int i = 0; i < n; ++i) w[i] = static_cast<float>((i + 1) * dw);
    WSPECT(s.data(), w.data(), n, ITS, par.data(), nullptr, nullptr, 0);
    double m0 = 0.0;
    for (float v : s) m0 += v * dw;
    return m0;
}

// ---------------------------------------------------------------- transforms

TEST(WaveSeries, TransformOfAnImpulseAndBack) {
    std::vector<cf> a(8, cf(0, 0));
    a[0] = cf(1, 0);
    CFFT(+1, 6, a.data(), 8, 3);
    for (const cf& v : a) {
        EXPECT_NEAR(v.real(), 0.125, 1e-6);
        EXPECT_NEAR(v.imag(), 0.0, 1e-6);
    }
    CFFT(-1, 6, a.data(), 8, 3);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(a[i].real(), i == 0 ? 1.0 : 0.0, 1e-6) << i;
        EXPECT_NEAR(a[i].imag(), 0.0, 1e-6) << i;
    }
}

TEST(WaveSeries, KnownPairsParsevalAndRoundTrip) {
    // cos(2 pi 5 t / N) has the forward transform 1/2 at bins 5 and N - 5 (indices 6 and N - 4)
    const int n = 64;
    std::vector<cf> a(n);
    for (int j = 0; j < n; ++j) a[j] = cf(static_cast<float>(std::cos(2 * kPi * 5 * j / n)), 0.0f);
    CFFT(+1, 6, a.data(), n, 6);
    for (int k = 0; k < n; ++k) {
        const double want = (k == 5 || k == n - 5) ? 0.5 : 0.0;
        EXPECT_NEAR(a[k].real(), want, 1e-6) << k;
        EXPECT_NEAR(a[k].imag(), 0.0, 1e-6) << k;
    }
    // a shifted impulse: exp(-2 pi i 3 k / N) / N
    std::fill(a.begin(), a.end(), cf(0, 0));
    a[3] = cf(1, 0);
    CFFT(+1, 6, a.data(), n, 6);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(a[k].real(), std::cos(2 * kPi * 3 * k / n) / n, 1e-7) << k;
        EXPECT_NEAR(a[k].imag(), -std::sin(2 * kPi * 3 * k / n) / n, 1e-7) << k;
    }
    // Parseval on a random series of 1024 points, and the inverse restores a series of 4096
    for (const int m : {10, 12}) {
        const int np = 1 << m;
        const F g = gaussian(2 * np, 7u + m);
        std::vector<cf> x(np), y;
        for (int j = 0; j < np; ++j) x[j] = cf(g[2 * j], g[2 * j + 1]);
        y = x;
        CFFT(+1, 6, y.data(), np, m);
        double ex = 0.0, ey = 0.0;
        for (int j = 0; j < np; ++j)
            ex += std::norm(std::complex<double>(x[j])), ey += std::norm(std::complex<double>(y[j]));
        EXPECT_NEAR(ey / (ex / np), 1.0, 1e-5) << np;
        CFFT(-1, 6, y.data(), np, m);
        double err = 0.0;
        for (int j = 0; j < np; ++j) err = std::max(err, static_cast<double>(std::abs(y[j] - x[j])));
        EXPECT_LT(err, 1e-5) << np;
    }
}

TEST(WaveSeries, IllegalTransformInputLeavesTheSeries) {
    struct Case {
        int isign, n, m;
    } const bad[] = {{1, 8, 2}, {-1, 8, 4}, {0, 8, 3}, {2, 8, 3}, {1, 8, -3}, {1, 0, 32}, {1, 0, -1}};
    for (const Case& c : bad) {
        std::vector<cf> a = {cf(1, 2), cf(3, 4), cf(5, 6), cf(7, 8), cf(9, 1), cf(2, 3), cf(4, 5), cf(6, 7)};
        const std::vector<cf> before = a;
        Listing lis;
        CFFT(c.isign, lis.lun(), a.data(), c.n, c.m);
        EXPECT_EQ(lis.text(), "\n\n\n   *** ERROR ***   ILLEGAL INPUT TO CFFT\n")
            << c.isign << " " << c.n << " " << c.m;
        EXPECT_EQ(a, before);
    }
    // a single point is its own transform in both directions
    for (const int sign : {1, -1}) {
        cf one(2.5f, -1.5f);
        Listing lis;
        CFFT(sign, lis.lun(), &one, 1, 0);
        EXPECT_EQ(one, cf(2.5f, -1.5f));
        EXPECT_EQ(lis.text(), "");
    }
}

TEST(WaveSeries, MovesBetweenRealAndComplexStorage) {
    { // real to real with the mean of the band as fill
        F r = {9, 9, 2, 4, 9};
        TRASE(r.data(), nullptr, 3, 4, 5, 1, 1, 6);
        EXPECT_EQ(r, (F{2, 4, 3, 3, 3}));
    }
    { // real to complex in the same storage
        std::vector<cf> c(4);
        float* r = reinterpret_cast<float*>(c.data());
        const float in[4] = {1, 2, 3, 4};
        std::copy(in, in + 4, r);
        TRASE(r, c.data(), 1, 4, 4, 1, 2, 6);
        EXPECT_EQ(c, (std::vector<cf>{cf(1, 0), cf(2, 0), cf(3, 0), cf(4, 0)}));
    }
    { // complex band to real in the same storage, filled with the real part of the band's mean
        std::vector<cf> c = {cf(5, 5), cf(1, 7), cf(3, 8), cf(0, 0)};
        float* r = reinterpret_cast<float*>(c.data());
        TRASE(r, c.data(), 2, 3, 4, 2, 1, 6);
        EXPECT_EQ(F(r, r + 4), (F{1, 3, 2, 2}));
    }
    { // complex to complex
        std::vector<cf> c = {cf(5, 5), cf(1, 7), cf(3, 9), cf(0, 0)};
        TRASE(nullptr, c.data(), 2, 3, 4, 2, 2, 6);
        EXPECT_EQ(c, (std::vector<cf>{cf(1, 7), cf(3, 9), cf(2, 8), cf(2, 8)}));
    }
}

TEST(WaveSeries, ArgumentsNoCallerMayPassEndTheRun) {
    struct Case {
        int nl, nh, np, it, ot;
        std::vector<std::string> lines;
    } const cases[] = {
        {5, 4, 5, 1, 1, {" NL=          5", " NH=          4", " NP=          5"}},
        {1, 4, 3, 1, 1, {" NL=          1", " NH=          4", " NP=          3"}},
        {1, 4, 4, 3, 1, {" IITYP =          3", " IOTYP =          1"}},
    };
    for (const Case& c : cases) {
        F r(8, 0.0f);
        Listing lis;
        try {
            TRASE(r.data(), nullptr, c.nl, c.nh, c.np, c.it, c.ot, lis.lun());
            ADD_FAILURE() << "TRASE must end the run";
        } catch (const RunAbort& a) {
            EXPECT_NE(a.code(), 0);
        }
        std::vector<std::string> want = {"", " PROGRAMMING ERROR DETECTED IN SUBROUTINE TRASE"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.insert(want.end(),
                    {"", " PROGRAM EXECUTION TERMINATED", " CONTACT THE PROGRAM RESPONSIBLE PERSON", ""});
        EXPECT_EQ(lis.lines(), want);
    }
}

TEST(WaveSeries, MeansAndMoments) {
    float m = 7.0f;
    SMEAN(nullptr, 0, m);
    EXPECT_EQ(m, 0.0f);
    std::vector<cf> c = {cf(1, 2), cf(3, 6)};
    cf cm;
    CMEAN(c.data(), 2, cm);
    EXPECT_EQ(cm, cf(2, 4));
    CZERO(c.data(), 2);
    EXPECT_EQ(c, (std::vector<cf>{cf(0, 0), cf(0, 0)}));
    // (1, 2, 3, 4): mean 2.5, central moments 1.25, 0, 2.5625; raw second moment 7.5
    const F x = {1, 2, 3, 4};
    F xm(4, -1.0f);
    int flag = 9;
    MOMNTS(x.data(), 4, 0, 4, xm.data(), flag);
    EXPECT_EQ(flag, 0);
    EXPECT_FLOAT_EQ(xm[0], 2.5f);
    EXPECT_FLOAT_EQ(xm[1], 1.25f);
    EXPECT_NEAR(xm[2], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(xm[3], 2.5625f);
    MOMNTS(x.data(), 4, 1, 2, xm.data(), flag);
    EXPECT_FLOAT_EQ(xm[1], 7.5f);
    EXPECT_EQ(x, (F{1, 2, 3, 4}));
}

TEST(WaveSeries, HermiteTransformation) {
    // skewness 0 and kurtosis 3: the standardised input at its own standard deviation
    const F x = {3, 5, 4, 8, 0};
    F y(5);
    HERMIT(y.data(), x.data(), 5, 0.0f, 3.0f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(y[i], x[i] - 4.0f, 1e-5) << i;
    // the lowest kurtosis the transformation takes, 7/3 in single precision, gives finite values
    HERMIT(y.data(), x.data(), 5, 0.2f, 7.0f / 3.0f);
    for (float v : y) EXPECT_TRUE(std::isfinite(v));
    // a calm (constant) series stays calm
    F calm(4, 1.5f);
    HERMIT(calm.data(), calm.data(), 4, 0.3f, 3.5f);
    EXPECT_EQ(calm, F(4, 0.0f));
    // Gaussian input, skewness 0.3 and kurtosis 3.5: the transformation's own values for Gaussian input
    // are 0.2996 and 3.6208 (it does not reach the target kurtosis)
    const int n = 1 << 20;
    F g = gaussian(n, 12345u);
    const Moments in = moments_wave_simulation(g);
    HERMIT(g.data(), g.data(), n, 0.3f, 3.5f); // in place
    const Moments out = moments_wave_simulation(g);
    EXPECT_NEAR(out.skew, 0.30, 0.015);
    EXPECT_NEAR(out.kurt, 3.62, 0.05);
    EXPECT_NEAR(out.mean, 0.0, 1e-4);
    EXPECT_NEAR(std::sqrt(out.var / in.var), 1.0, 1e-4);
}

// ---------------------------------------------------------------- random components and spectra

TEST(WaveSpectra, RandomNumbersAndPhases) {
    std::int32_t seed = 0;
    EXPECT_NEAR(RNDGEN(seed), 0.2113248655, 1e-8);
    EXPECT_EQ(seed, 453816693);
    // seeds stay non-negative and values in [0, 1)
    for (int i = 0; i < 10000; ++i) {
        const float u = RNDGEN(seed);
        ASSERT_GE(seed, 0);
        ASSERT_TRUE(u >= 0.0f && u < 1.0f) << u;
    }
    // the seed whose next state is 2**31 - 1 rounds to 1 in single precision: the value stays below 1
    std::uint32_t a = 843314861u, inv = a;
    for (int i = 0; i < 5; ++i) inv *= 2u - a * inv; // inverse modulo 2**32
    seed = static_cast<std::int32_t>((0x7fffffffu - 453816693u) * inv);
    std::int32_t again = seed;
    EXPECT_LT(RNDGEN(seed), 1.0f);
    EXPECT_EQ(seed, 0x7fffffff);
    F amp(3, 0.0f), w(3), s = {1.0f, 1.0f}, wu = {0.0f, 100.0f};
    SPCAMP(amp.data(), w.data(), 2, 1.0f, 2, 2, 5, nullptr, s.data(), wu.data(), 2, 1, again);
    EXPECT_TRUE(std::isfinite(amp[1])) << amp[1];
    // phases: 2 pi times the same draws
    std::int32_t s1 = 99, s2 = 99;
    F ph(5);
    RPHASE(ph.data(), 5, s1);
    for (float p : ph) EXPECT_FLOAT_EQ(p, 6.283185f * RNDGEN(s2));
    EXPECT_EQ(s1, s2);
}

TEST(WaveSpectra, ZerothMomentsOfTheClosedForms) {
    // m0 for Hs 10: Pierson-Moskowitz forms A/(4B) = 173/2764 Hs^2 and 0.7789564 Hs^2/12.44, the
    // normalised two-peak form Hs^2/16 (gamma 1), and its approximate peak normalisation for 3.3
    const float t1 = 1.0864f * 12.0f / 1.4f;
    struct Case {
        const char* what;
        int its;
        F par;
        double m0;
    } const cases[] = {
        {"type 1", 1, {10.0f, t1}, 6.2590},
        {"undefined type as 1", 9, {10.0f, t1}, 6.2590},
        {"type 2", 2, {10.0f}, 6.2617},
        {"type 7 wind sea, gamma 1", 7, {10.0f, 1.0f, 12.0f, 1.0f, 0, 0, 0, 0, 0, 0}, 6.2500},
        {"type 7 wind sea, gamma 3.3", 7, {10.0f, 1.0f, 12.0f, 3.3f, 0, 0, 0, 0, 0, 0}, 6.2654},
        {"type 7 wind sea and swell, gamma 1", 7, {10.0f, 0.5f, 8.0f, 1.0f, 0, 0, 16.0f, 1.0f, 0, 0}, 6.2500},
    };
    for (const Case& c : cases) EXPECT_NEAR(zeroth_moment(c.its, c.par) / c.m0, 1.0, 5e-4) << c.what;
    // 4 sqrt(m0) = Hs within the spectrum's own constant
    EXPECT_NEAR(4.0 * std::sqrt(zeroth_moment(1, {10.0f, t1})), 10.0, 0.01);
    // the type-1 peak lies at 2 pi / (4 B / 5)^(1/4): 12.07 s
    const int n = 20000;
    F w(n), s(n);
    for (int i = 0; i < n; ++i) w[i] = 0.3f + i * 0.0001f;
    const F par = {10.0f, t1};
    WSPECT(s.data(), w.data(), n, 1, par.data(), nullptr, nullptr, 0);
    const int ip = static_cast<int>(std::max_element(s.begin(), s.end()) - s.begin());
    EXPECT_NEAR(2 * kPi / w[ip], 12.07, 0.01);
}

TEST(WaveSpectra, PeakFactorsAndTables) {
    // JONSWAP with defaults: at the peak the factor is exactly gamma 3.3 over alpha g^2 wp^-5 exp(-beta)
    const float wp = 0.6f;
    F par3 = {wp, 0, 0, 0, 0, 0}, w = {wp}, s(1);
    WSPECT(s.data(), w.data(), 1, 3, par3.data(), nullptr, nullptr, 0);
    EXPECT_NEAR(s[0] / (0.008 * 9.8065 * 9.8065 * std::pow(wp, -5.0) * std::exp(-1.25)), 3.3, 1e-5);
    // type 6 computes nothing
    F keep = {4.0f, 5.0f}, w2 = {0.5f, 1.0f};
    WSPECT(keep.data(), w2.data(), 2, 6, par3.data(), nullptr, nullptr, 0);
    EXPECT_EQ(keep, (F{4.0f, 5.0f}));
    // type 5: linear in the table, its own values at its frequencies, 0 outside
    const F su = {1.0f, 3.0f, 2.0f}, wu = {0.5f, 1.0f, 2.0f};
    F wq = {0.4f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 2.0001f}, sq(7);
    WSPECT(sq.data(), wq.data(), 7, 5, nullptr, su.data(), wu.data(), 3);
    const F want = {0.0f, 1.0f, 2.0f, 3.0f, 2.5f, 2.0f, 0.0f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(sq[i], want[i], 1e-6) << wq[i];
    // type 4: alpha Hs^2 at the peak, the exponential inside the band, 0 outside and where the root of
    // the exponent has no real value (d + delta <= 0)
    const F par4 = {0.1f, 2.0f, 0.5f, 3.0f, 1.0f, -0.8f, 0.5f};
    F w4 = {1.0f, 1.2f, 0.6f, 1.6f, 0.3f}, s4(5);
    WSPECT(s4.data(), w4.data(), 5, 4, par4.data(), nullptr, nullptr, 0);
    EXPECT_NEAR(s4[0], 0.9, 1e-6);
    EXPECT_NEAR(s4[1], 0.9 * std::exp(-std::sqrt(0.04 / (2.0 * 0.7))), 1e-5);
    EXPECT_NEAR(s4[2], 0.9 * std::exp(-std::sqrt(0.16 / (2.0 * 0.1))), 1e-5);
    EXPECT_EQ(s4[3], 0.0f); // beyond wU
    EXPECT_EQ(s4[4], 0.0f); // d + delta = -0.2
    // type 7 without GAMAW: gamma 5 for TPW/sqrt(Hw) <= 3.6, 1 for >= 5, as if given
    F wg(40), sa(40), sb(40);
    for (int i = 0; i < 40; ++i) wg[i] = 0.2f + 0.05f * i;
    for (const auto& [tp, gamma] : {std::pair{6.0f, 5.0f}, std::pair{12.0f, 1.0f}}) {
        const F dflt = {4.0f, 1.0f, tp, 0.0f, 0, 0, 0, 0, 0, 0},
                given = {4.0f, 1.0f, tp, gamma, 0, 0, 0, 0, 0, 0};
        WSPECT(sa.data(), wg.data(), 40, 7, dflt.data(), nullptr, nullptr, 0);
        WSPECT(sb.data(), wg.data(), 40, 7, given.data(), nullptr, nullptr, 0);
        for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(sa[i], sb[i]) << tp << " " << wg[i];
    }
}

TEST(WaveSpectra, GammaFunction) {
    EXPECT_NEAR(GAMFUN(0.5f), 1.7724539, 1e-6);
    EXPECT_NEAR(GAMFUN(1.0f), 1.0, 1e-5);
    EXPECT_NEAR(GAMFUN(3.0f), 2.0, 1e-5);
    EXPECT_NEAR(GAMFUN(2.4f) / std::tgamma(2.4), 1.0, 1e-5); // both branches about the switch
    EXPECT_NEAR(GAMFUN(2.5f) / std::tgamma(2.5), 1.0, 1e-5);
}

TEST(WaveSpectra, ComponentAmplitudes) {
    // constant spectrum 1 with DF 1/(2 pi): dw = 1, every amplitude sqrt(2)
    const F su = {1.0f, 1.0f}, wu = {0.0f, 1.0e4f};
    const int n = 10;
    F a(n + 1, -7.0f), w(n + 1);
    std::int32_t seed = 5;
    SPCAMP(a.data(), w.data(), n, 1.0f / (2.0f * static_cast<float>(kPi)), 3, 8, 5, nullptr, su.data(),
           wu.data(), 2, 0, seed);
    EXPECT_EQ(seed, 5);
    for (int k = 1; k <= n + 1; ++k) {
        EXPECT_NEAR(w[k - 1], k - 1.0, 1e-5) << k;
        if (k >= 3 && k <= 8) {
            EXPECT_NEAR(a[k - 1], std::sqrt(2.0), 1e-5) << k;
        } else {
            EXPECT_EQ(a[k - 1], -7.0f) << k; // outside the band: untouched
        }
    }
    // Rayleigh amplitudes: mean square 2 S dw over 10**4 components, one draw each
    const int m = 10000;
    F ar(m + 1), wr(m + 1);
    const float df = 0.001f;
    SPCAMP(ar.data(), wr.data(), m, df, 1, m, 5, nullptr, su.data(), wu.data(), 2, 1, seed);
    double ms = 0.0;
    for (int k = 0; k < m; ++k) ms += ar[k] * ar[k];
    EXPECT_NEAR(ms / m / (2.0 * 6.2831855 * df), 1.0, 0.05);
    std::int32_t ref = 5;
    for (int k = 0; k < m; ++k) RNDGEN(ref);
    EXPECT_EQ(seed, ref);
}

// ---------------------------------------------------------------- directional spreading

TEST(WaveSpreading, CosSquaredSpreadingDraws) {
    // s = 2: the mean of cos^2 over draws is int cos^4 / int cos^2 = 3/4
    const int nd = 100, nc = 10000;
    const float theta0 = 0.7f;
    F cosd(nc), sind(nc), ang(nd), den(nd), cum(nd);
    std::int32_t seed = 4711;
    Listing lis;
    SPRDIR(cosd.data(), sind.data(), nd, 2.0f, theta0, nc, ang.data(), den.data(), cum.data(), lis.lun(),
           seed);
    double mean = 0.0;
    for (int i = 0; i < nc; ++i) {
        const double c = std::cos(std::atan2(sind[i], cosd[i]) - theta0);
        ASSERT_GT(c, 0.0) << i; // within the half circle
        mean += c * c;
    }
    EXPECT_NEAR(mean / nc, 0.75, 0.01);
    // the seed has advanced by one draw per component; the same seed gives the same directions
    std::int32_t ref = 4711;
    for (int i = 0; i < nc; ++i) RNDGEN(ref);
    EXPECT_EQ(seed, ref);
    F cos2(nc), sin2(nc);
    std::int32_t seed2 = 4711;
    SPRDIR(cos2.data(), sin2.data(), nd, 2.0f, theta0, nc, ang.data(), den.data(), cum.data(), 0, seed2);
    EXPECT_EQ(cos2, cosd);
    EXPECT_EQ(sin2, sind);
    // the printed table: heading, empty line, column titles, one line per angle
    const auto lines = lis.lines();
    ASSERT_EQ(lines.size(), 3u + nd);
    EXPECT_EQ(lines[0], " SPREADING PROBABILITY FUNCTION");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "         ANGLE        DENSITY   CUMULATIVE DISTR");
    EXPECT_EQ(lines[3].size(), 46u);
    // the density integrates to 1 by the rectangle rule and is 2/pi cos^2 at the centre (to the
    // rule's error)
    double rect = 0.0;
    for (float d : den) rect += d;
    EXPECT_NEAR(rect * (ang[nd - 1] - ang[0]) / (nd - 1), 1.0, 1e-5);
    EXPECT_NEAR(den[nd / 2], 2.0 / kPi * std::pow(std::cos(ang[nd / 2] - theta0), 2), 1e-3);
    EXPECT_NEAR(cum[nd - 1], 1.0, 1e-4);
}

TEST(WaveSpreading, DensityTablesAndTheirInverse) {
    // s = 0: a flat density (ND - 1)/(ND range), the cumulative rises to (ND - 1)/ND
    const int nd = 5;
    F ang(nd), den(nd, 9.0f), cum(nd);
    for (int i = 0; i < nd; ++i) ang[i] = -1.5f + 0.75f * i;
    const F flat = {0.0f, 1.0f, 0.0f};
    SPRDEN(den.data(), ang.data(), nd, 1, flat.data());
    for (float d : den) EXPECT_NEAR(d, 4.0 / (5.0 * 3.0), 1e-6);
    CUMTRP(den.data(), cum.data(), nd, ang[0], ang[nd - 1]);
    EXPECT_EQ(cum[0], 0.0f);
    EXPECT_NEAR(cum[nd - 1], 0.8, 1e-6);
    F keep = den;
    SPRDEN(keep.data(), ang.data(), nd, 2, flat.data()); // IFLAG 2: unchanged
    EXPECT_EQ(keep, den);
    // inversion: u = 0 gives the first angle, a draw beyond the table extends the last bracket
    EXPECT_EQ(XINTRP(cum.data(), ang.data(), 0.0f, nd), ang[0]);
    EXPECT_NEAR(XINTRP(cum.data(), ang.data(), 0.4f, nd), 0.0f, 1e-6);
    EXPECT_NEAR(XINTRP(cum.data(), ang.data(), 0.9f, nd), 1.5 + 0.1 / 0.2 * 0.75, 1e-5);
    // a flat end of the cumulative (vanishing density): the mean angle of the last bracket
    const F x = {0.0f, 0.5f, 1.0f, 1.0f}, y = {0.0f, 1.0f, 2.0f, 3.0f};
    EXPECT_EQ(XINTRP(x.data(), y.data(), 1.2f, 4), 2.5f);
    EXPECT_EQ(XINTRP(x.data(), y.data(), 1.0f, 4), 3.0f);
    EXPECT_EQ(XINTRP(x.data(), y.data(), 0.5f, 4), 1.0f);
}

// ---------------------------------------------------------------- wave numbers and diffraction

TEST(WaveNumbers, DispersionRootsWithoutCurrent) {
    float k = 0.0f;
    WAVNUM(1.0f, 1000.0f, k);
    EXPECT_NEAR(k / 0.10194, 1.0, 1e-3);
    // WAVNCU without current: the converged root (d 50 m, T 10 s), no current speed
    float u = 7.0f;
    WAVNCU(6.2831855f / 10.0f, 50.0f, k, 0, nullptr, 0, u);
    EXPECT_NEAR(k, 0.041528, 1e-5);
    EXPECT_EQ(u, 0.0f);
    for (const auto& [w, d] : {std::pair{6.2831855f / 10.0f, 50.0f}, std::pair{0.3f, 15.0f},
                               std::pair{1.2f, 8.0f}, std::pair{2.5f, 300.0f}}) {
        float kn = 0.0f, kc = 0.0f;
        WAVNUM(w, d, kn);
        WAVNCU(w, d, kc, 0, nullptr, 0, u);
        EXPECT_EQ(kn, kc) << w << " " << d; // one root
        EXPECT_NEAR(kn / bisect_wave_number(w, d), 1.0, 2e-7) << w << " " << d;
    }
    // no frequency or depth: never iterated
    EXPECT_THROW(WAVNUM(0.0f, 50.0f, k), InternalFault);
    EXPECT_THROW(WAVNUM(1.0f, 0.0f, k), InternalFault);
}

// Weighted mean of a piecewise-linear current profile by the trapezoid rule on a fine grid.
double weighted_current(const F& prof, int np, double d, double k) {
    const int n = 200000;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double z = -d + d * i / n;
        double u = 0.0;
        for (int j = 0; j + 1 < np; ++j)
            if (z <= prof[3 * j] && z >= prof[3 * j + 3]) u = prof[3 * j + 1] + prof[3 * j + 2] * z;
        const double wgt = 2 * k * std::cosh(2 * k * (z + d)) / std::sinh(2 * k * d);
        s += (i == 0 || i == n ? 0.5 : 1.0) * u * wgt * d / n;
    }
    return s;
}

TEST(WaveNumbers, CurrentProfilesAndTheDopplerShift) {
    // a profile of two linear segments, weighted for two wave numbers (finite water)
    const F prof = {0.0f, 1.2f, 0.02f, -20.0f, 0.4f, -0.02f, -60.0f, 0.0f, 0.0f};
    const double d = 60.0;
    for (const float k : {0.01f, 0.08f}) {
        float u = 0.0f;
        CURAVG(prof.data(), 3, 60.0f, k, u);
        EXPECT_NEAR(u, weighted_current(prof, 3, d, k), 1e-4) << k;
    }
    // deep water (2kd >= 35): the exponential weight, the same mean
    float ud = 0.0f;
    CURAVG(prof.data(), 3, 60.0f, 0.4f, ud);
    EXPECT_NEAR(ud, weighted_current(prof, 3, d, 0.4), 1e-4);
    // a uniform current U0: the weighted mean is U0 and the root solves (w - k U0)^2 = g k tanh(kd)
    for (const float u0 : {0.8f, -0.5f}) {
        // three points: two would be the shear case
        float k = 0.0f, u = 0.0f, k0 = 0.0f;
        const float w = 0.7f;
        const F uni3 = {0.0f, u0, 0.0f, -20.0f, u0, 0.0f, -40.0f, u0, 0.0f};
        WAVNCU(w, 40.0f, k, 1, uni3.data(), 3, u);
        EXPECT_NEAR(u, u0, 1e-5);
        const double sig = w - k * u0;
        EXPECT_NEAR(sig * sig / (kG * k * std::tanh(k * 40.0)), 1.0, 1e-6) << u0;
        WAVNUM(w, 40.0f, k0);
        EXPECT_EQ(k<k0, u0> 0.0f) << u0; // a following current lengthens the wave
    }
    // a current that blocks the wave has no root: K = 0
    const F block = {0.0f, -3.0f, 0.0f, -20.0f, -3.0f, 0.0f, -40.0f, -3.0f, 0.0f};
    float kb = 1.0f, ub = 1.0f;
    WAVNCU(2.0f, 40.0f, kb, 1, block.data(), 3, ub);
    EXPECT_EQ(kb, 0.0f);
    // shear current of surface speed us and vorticity S (NSPCP 2): the constant-vorticity relation
    // (w - k us)^2 = (g k - S (w - k us)) tanh(kd)
    for (const float sv : {0.05f, -0.05f}) {
        const F sh = {0.0f, 0.6f, sv};
        float k = 0.0f, u = 0.0f;
        WAVNCU(0.8f, 30.0f, k, 1, sh.data(), 2, u);
        const double sig = 0.8 - k * 0.6, t = std::tanh(k * 30.0);
        EXPECT_NEAR(sig * sig / ((kG * k - sv * sig) * t), 1.0, 1e-6) << sv;
    }
}

TEST(WaveNumbers, WaveNumbersOfABand) {
    const F w = {0.4f, 0.8f, 1.6f};
    F k(3), u(3, 9.0f);
    WAVNMS(k.data(), w.data(), 3, 25.0f, 0, nullptr, 0, u.data());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(k[i] / bisect_wave_number(w[i], 25.0), 1.0, 2e-7);
        EXPECT_EQ(u[i], 0.0f);
    }
}

TEST(WaveNumbers, MacCamyFuchsFactors) {
    // cylinder of diameter 2 in deep water: ka = k; W from the dispersion relation
    auto at = [](double ka, float& cmf, float& delta) {
        const double w = std::sqrt(kG * ka * std::tanh(ka * 1000.0));
        MCFCOR(cmf, delta, static_cast<float>(w), 2.0f, 1000.0f, 3.1415927f);
    };
    struct Case {
        double ka, cmf, cmf_tol, delta, delta_tol;
    } const cases[] = {
        {0.02 * (1 + 1e-5), 0.955, 1e-3, 0.02, 1e-3}, // the four-decimal table value 0.0006
        {0.02 * (1 - 1e-4), 1.0, 0.0, 0.0, 0.0},      // below the table: slender body
        {0.5, 1.003, 1e-3, 10.32, 2e-3},
        {1.0, 0.686, 1e-3, 20.54, 2e-3},
        {12.0, 0.0175, 1e-4, -83.14, 2e-3}, // beyond the table: its last row
        {5.3, 2.0 * (2.8626 + 2.9172) / 2 / (kPi * 5.3 * 5.3), 1e-4, -178.24, 0.01},
    };
    for (const Case& c : cases) {
        float cmf = 0.0f, delta = 0.0f;
        at(c.ka, cmf, delta);
        EXPECT_NEAR(cmf, c.cmf, c.cmf_tol) << c.ka;
        EXPECT_NEAR(delta, c.delta, c.delta_tol) << c.ka;
    }
    // across the wrap between ka 5.2 and 5.4 the phase stays near 180 degrees (not near 0), and it
    // always lies in (-180, 180]
    for (double ka = 5.2; ka <= 5.4; ka += 0.01) {
        float cmf = 0.0f, delta = 0.0f;
        at(ka, cmf, delta);
        EXPECT_GT(std::fabs(delta), 172.0f) << ka;
        EXPECT_TRUE(delta > -180.0f && delta <= 180.0f) << ka;
    }
    // the factor is 4 A/(pi ka^2) / 2 with A from the Bessel functions: ka 3 gives 2 * 2.1752/(9 pi)
    float cmf = 0.0f, delta = 0.0f;
    at(3.0, cmf, delta);
    EXPECT_NEAR(cmf, 2 * 2.1752 / (9 * kPi), 1e-4);
    EXPECT_NEAR(delta, -54.24, 0.02);
}

} // namespace
} // namespace zerin::test
