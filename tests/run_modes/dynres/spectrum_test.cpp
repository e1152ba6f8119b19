// Fourier transform and smoothed auto-spectrum of a channel against closed forms: a sine of known
// amplitude and frequency, the record lengths of the truncated end time, and the line counts.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "run_modes/dynres/spectrum.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// 2 sin(2 pi t) at t = k DT, k = 0 ... n - 1.
std::vector<float> sine(int n, float dt) {
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        x[static_cast<std::size_t>(k)] = static_cast<float>(2.0 * std::sin(2.0 * M_PI * k * dt));
    return x;
}

TEST(Spectrum, SineOfOneHertzGivesTwoLinesOfHalfItsAmplitude) {
    const int n = 1024;
    const float dt = 0.0625f;
    const std::vector<float> x = sine(n, dt);
    std::vector<float> w(n), c(2 * n);
    int np = 0, nfft = 0, err = 0;
    float f1 = 0.0f;
    COMFFT(n, x.data(), n, dt, 0.0f, static_cast<float>(n) * dt, w.data(), 6, np, nfft, f1, c.data(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(np, 1024);
    EXPECT_EQ(nfft, 1024);
    EXPECT_EQ(f1, 1.0f);
    // 1 Hz is line 1 x 1024 x 0.0625 = 64, and its mirror 960; A sin = A/(2i) (e^+ - e^-): |C| = 1
    for (int k = 0; k < n; ++k) {
        const float mag = std::hypot(c[2 * k], c[2 * k + 1]);
        if (k == 64 || k == 960)
            EXPECT_NEAR(mag, 1.0f, 1e-5f) << k;
        else
            EXPECT_LT(mag, 2e-5f) << k;
    }
    EXPECT_NEAR(c[2 * 64 + 1], -1.0f, 1e-5f); // sin: the positive line is -i
}

TEST(Spectrum, TruncatedEndTimeDropsTheLastSampleAndPads) {
    const int n = 1000;
    const float dt = 0.1f;
    std::vector<float> x(n);
    for (int k = 0; k < n; ++k)
        x[static_cast<std::size_t>(k)] = 3.0f + std::cos(0.3f * static_cast<float>(k));
    std::vector<float> w(1024), c(2048);
    int np = 0, nfft = 0, err = 0;
    float f1 = 0.0f;
    const float tend = static_cast<float>(n) * dt; // 100.0 in single precision; 100/0.1f = 999.99998
    COMFFT(1024, x.data(), n, dt, 0.0f, tend, w.data(), 6, np, nfft, f1, c.data(), err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(np, 999);
    EXPECT_EQ(nfft, 1024);
    EXPECT_EQ(f1, 1024.0f / 999.0f);
    EXPECT_NEAR(c[0], 0.0f, 1e-6f); // the mean was removed
    EXPECT_NEAR(c[1], 0.0f, 1e-6f);
    // a capacity below the transform length fails with its two lines
    testing::Listing out(41);
    COMFFT(512, x.data(), n, dt, 0.0f, tend, w.data(), 41, np, nfft, f1, c.data(), err);
    EXPECT_EQ(err, 1);
    EXPECT_NE(out.text().find(" *** ERROR *** KESTRUNES.SPEC-FFT/TRAF-FFT routine: -COMFFT- \n"
                              " Maximum allowed dimensions exceeded\n"),
              std::string::npos)
        << out.text();
    COMFFT(1024, x.data(), n, 0.0f, 0.0f, tend, w.data(), 41, np, nfft, f1, c.data(), err);
    EXPECT_EQ(err, 1);
    EXPECT_NE(out.text().find(" ZERO SAMPLING INTERVAL FOR CHANNEL X/excitation\n"), std::string::npos);
}

TEST(Spectrum, TransformOfALengthThatIsNoPowerOfTwoIsRefused) {
    std::vector<float> c(2000);
    for (std::size_t k = 0; k < c.size(); ++k) c[k] = static_cast<float>(k);
    const std::vector<float> before = c;
    int st = 0;
    FFTR2(1, c.data(), 1000, st);
    EXPECT_EQ(st, -512);
    EXPECT_EQ(c, before);
    // the forward transform of a unit impulse is 1/N everywhere
    std::vector<float> d(16, 0.0f);
    d[0] = 1.0f;
    FFTR2(1, d.data(), 8, st);
    EXPECT_EQ(st, 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(d[2 * k], 0.125f);
        EXPECT_FLOAT_EQ(d[2 * k + 1], 0.0f);
    }
}

TEST(Spectrum, PowersOfTwo) {
    for (int p = 0; p <= 30; ++p) EXPECT_EQ(ILOG2(1 << p), p) << p;
    const struct {
        int n, p;
    } cases[] = {{3, 2}, {5, 3}, {999, 10}, {1000, 10}, {1025, 11}, {-1000, 9}, {-1024, 10}, {-1023, 9}};
    for (const auto& c : cases) EXPECT_EQ(ILOG2(c.n), c.p) << c.n;
}

TEST(Spectrum, AutoSpectrumOfTheSine) {
    const int n = 1024;
    const float dt = 0.0625f;
    const std::vector<float> x = sine(n, dt);
    std::vector<float> w(n), c(2 * n), p(n / 2 + 1), s(n);
    int np = 0, nfft = 0, err = 0, nout = 0;
    float f1 = 0.0f, df = 0.0f;
    COMFFT(n, x.data(), n, dt, 0.0f, 64.0f, w.data(), 6, np, nfft, f1, c.data(), err);
    AUTSPC(c.data(), nfft, dt, 5, f1, p.data(), s.data(), nout, df);
    EXPECT_EQ(nout, 102);
    EXPECT_FLOAT_EQ(df, 0.078125f); // 5 / (1024 x 0.0625)
    EXPECT_NEAR(p[64], 1.0f, 2e-5f);
    // line 13 is centred on raw line 60 and holds 55 ... 65, line 14 centred on 65 holds 60 ... 70:
    // each e P_64 with e = 2 F1 / (11 DF0) = 2 x 1 x 64 / 11 = 128/11 (DF0 = 1/64 Hz)
    const float e = 128.0f / 11.0f;
    EXPECT_NEAR(s[12], e, 1e-3f);
    EXPECT_NEAR(s[13], e, 1e-3f);
    for (int k = 0; k < nout; ++k)
        if (k != 12 && k != 13) {
            EXPECT_LT(s[k], 1e-6f) << k;
        }
    // only lines 13 and 14 count: sqrt(DF (S13 + S14))
    EXPECT_NEAR(SPCRMS(s.data(), nout, df), std::sqrt(0.078125f * 2.0f * e), 1e-4f);
    EXPECT_EQ(SPCRMS(s.data(), 0, df), 0.0f);
}

} // namespace
} // namespace zerin
