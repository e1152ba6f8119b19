// Linear kinematics series of a simulated sea against textbook linear wave theory (depth profiles,
// quarter-period lead of the vertical velocity, Parseval's variance), the deep-water second-order
// spectrum against the Stokes second harmonic and the set-down kernel, and the added convective
// accelerations of one component against their closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "loads/sea/wave_simulation_airy.hpp"
#include "loads/sea/wave_simulation_numbers.hpp"
#include "loads/sea/wave_simulation_series.hpp"
#include "loads/sea/wave_simulation_support.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

double variance(const F& x) {
    double m = 0.0, v = 0.0;
    for (float e : x) m += e;
    m /= x.size();
    for (float e : x) v += (e - m) * (e - m);
    return v / x.size();
}

double max_abs(const F& x) {
    double m = 0.0;
    for (float e : x) m = std::max(m, static_cast<double>(std::fabs(e)));
    return m;
}

// Fourier coefficient of a series of 256 samples at frequency index B.
std::complex<double> coefficient(const F& x, int b) {
    std::complex<double> c = 0.0;
    for (int m = 0; m < 256; ++m) c += static_cast<double>(x[m]) * std::polar(1.0, -2 * kPi * b * m / 256);
    return c;
}

// The arrays of one simulated sea and the arguments of AIRY, with the generator's defaults where a
// test does not set them.
struct Sea {
    explicit Sea(int n)
        : N(n), cw(2 * n), x(n + 1), co2(n), cw2(n), es(2 * n), w(n + 1), a(n + 1), cosd(n + 1), sind(n + 1),
          phi(n + 1), k(n + 1), dfac(n + 1), we(n + 1), elev(2 * n) {}
    int N;
    std::vector<cf> cw, x, co2, cw2;
    F es, w, a, cosd, sind, phi, k, dfac, we, elev;
    F auxs = F(10, 0.0f), sinp = {1.0f, 1.0f}, winp = {0.0f, 100.0f}, surcur = F(9, 0.0f);
    int IEXCOD = 2, J = 1, Q = 1, ITS = 1, NL = 2, NH = 2, NINP = 2, ITD = 0, ND = 10, IAMP = 0;
    float P[3] = {0.0f, 0.0f, 0.0f}, DEP = 100.0f, DF = 0.01f, EXPON = 2.0f, THETA = 0.0f, PM = 0.0f;
    std::int32_t IRAN = 17;
    int IERR = 0, IWACUR = 0, NSPCP = 0, ILOAD = 0, IMCFCM = 0, INIT = 0, ISURCH = 0, ISOW = 0;
    float DIA = 0.0f, PARSUR[3] = {0.0f, 0.0f, 0.0f}, SEACOR = 1.0f;
    int IOUT = 6;

    float* out() { return reinterpret_cast<float*>(cw.data()); }
    F result() { return F(out(), out() + 2 * N); }
    AiryRequest request() {
        return {.IEXCOD = IEXCOD,
                .P = P,
                .DEP = DEP,
                .J = J,
                .Q = Q,
                .DF = DF,
                .N = N,
                .NL = NL,
                .NH = NH,
                .OUT = out()};
    }
    SimulatedSea sea() {
        return {.ITS = ITS,
                .AUXS = auxs.data(),
                .ITD = ITD,
                .ND = ND,
                .EXPON = EXPON,
                .THETA = THETA,
                .SINP = sinp.data(),
                .WINP = winp.data(),
                .NINP = NINP,
                .IAMP = IAMP,
                .PM = PM,
                .IWACUR = IWACUR,
                .SURCUR = surcur.data(),
                .NSPCP = NSPCP,
                .DIA = DIA,
                .ILOAD = ILOAD,
                .ISURCH = ISURCH,
                .PARSUR = PARSUR,
                .SEACOR = SEACOR,
                .ISOW = ISOW};
    }
    AiryArrays arrays() {
        return {.CW = cw.data(),
                .W = w.data(),
                .A = a.data(),
                .COSD = cosd.data(),
                .SIND = sind.data(),
                .PHI = phi.data(),
                .K = k.data(),
                .X = x.data(),
                .DFAC = dfac.data(),
                .ELEV = elev.data(),
                .WE = we.data(),
                .CO2 = co2.data(),
                .CW2 = cw2.data()};
    }
    void run() { AIRY(request(), sea(), es.data(), IRAN, arrays(), IMCFCM, INIT, IERR, IOUT); }
    F series(int q, int j) {
        Q = q, J = j;
        run();
        EXPECT_EQ(IERR, 0);
        return result();
    }
    // one component of a flat user spectrum (density 1) at index I: period 2N/(I-1) samples
    void one_component(int i) {
        ITS = 5;
        NL = NH = i;
    }
};

// The one-component sea of several tests: 256 samples of 0.5 s, the component of period 16 s (32
// samples, so a quarter period is 8 samples), amplitude sqrt(2 dw).
Sea one_wave(float depth, float z, float theta) {
    Sea s(128);
    s.DF = 1.0f / 128.0f;
    s.one_component(9);
    s.DEP = depth;
    s.P[2] = z;
    s.THETA = theta;
    return s;
}

// A Pierson-Moskowitz sea of Hs 4 in 512 samples of 0.5 s, band 10..100.
Sea band_sea() {
    Sea s(256);
    s.DF = 1.0f / 256.0f;
    s.NL = 10, s.NH = 100;
    s.auxs[0] = 4.0f, s.auxs[1] = 8.0f;
    return s;
}

// ---------------------------------------------------------------- second-order spectrum

TEST(SecondOrder, StokesHarmonicOfOneComponent) {
    const int n = 64, ns = 128, i = 10;
    const float dt = 0.5f;
    const double dw = 6.2831855 / (ns * dt);
    std::vector<cf> x(n + 1, cf(0, 0)), co(n), cw(n);
    x[i] = cf(0.3f, 0.4f);
    const std::complex<double> c(0.3, 0.4), second = i * i * dw * dw / (2 * kG) * c * c; // k a^2 / 2
    for (const int isow : {1, -3}) {
        std::fill(cw.begin(), cw.end(), cf(7, 7)); // work space as a caller may leave it
        SECORD(co.data(), x.data(), cw.data(), dt, ns, isow);
        for (int m = 0; m < n; ++m) {
            const std::complex<double> want = m == 2 * i ? second : (m == i && isow > 0 ? c : 0.0);
            EXPECT_NEAR(co[m].real(), want.real(), 1e-7) << isow << " " << m;
            EXPECT_NEAR(co[m].imag(), want.imag(), 1e-7) << isow << " " << m;
        }
    }
    // a zero spectrum stays zero
    std::fill(x.begin(), x.end(), cf(0, 0));
    SECORD(co.data(), x.data(), cw.data(), dt, ns, 3);
    for (const cf& v : co) EXPECT_EQ(v, cf(0, 0));
}

TEST(SecondOrder, SumAndDifferenceBands) {
    // components 10..20, every pair (|ISOW| 4): sum terms at 20..40, difference terms at 1..10
    const int n = 64, ns = 128;
    std::vector<cf> x(n + 1, cf(0, 0)), co(n), cw(n);
    for (int i = 10; i <= 20; ++i) x[i] = std::polar(0.2f + 0.01f * i, 0.7f * i);
    SECORD(co.data(), x.data(), cw.data(), 0.5f, ns, -4);
    for (int m = 0; m < n; ++m) {
        const bool band = (m >= 1 && m <= 10) || (m >= 20 && m <= 40);
        EXPECT_EQ(std::abs(co[m]) > 0.0f, band) << m;
    }
    // two components: the set-down -(k2 - k1)/2 C2 conj(C1) at the difference frequency, with the phase
    // difference of the pair
    std::fill(x.begin(), x.end(), cf(0, 0));
    const std::complex<double> c1 = std::polar(1.0, 0.4), c2 = std::polar(1.0, 1.9);
    x[10] = cf(c1), x[14] = cf(c2);
    SECORD(co.data(), x.data(), cw.data(), 0.5f, ns, -2);
    const double dw = 6.2831855 / (ns * 0.5), k1 = 100 * dw * dw / kG, k2 = 196 * dw * dw / kG;
    const std::complex<double> want = -(k2 - k1) / 2 * c2 * std::conj(c1);
    EXPECT_NEAR(co[4].real(), want.real(), 1e-6);
    EXPECT_NEAR(co[4].imag(), want.imag(), 1e-6);
    EXPECT_NEAR(std::arg(std::complex<double>(co[4])), std::arg(-1.0 * std::polar(1.0, 1.9 - 0.4)), 1e-5);
    for (int m = 0; m < n; ++m)
        if (m != 4) {
            EXPECT_EQ(co[m], cf(0, 0)) << m;
        }
}

TEST(SecondOrder, WeakTailsAreTrimmedBelowOptionFour) {
    // a component at 10 below a band 20..30, of the same amplitude but a small share of the second-order
    // energy (k a^2): its pair with 20 (at 30) and its own harmonic (at 20) are left out with the trimmed
    // band (|ISOW| 1) and kept with every pair (|ISOW| 4). The share is weighed by that energy, not by
    // the amplitude, which alone would keep the component.
    const int n = 64, ns = 128;
    std::vector<cf> x(n + 1, cf(0, 0)), co(n), cw(n);
    x[10] = cf(1.0f, 0.0f);
    for (int i = 20; i <= 30; ++i) x[i] = cf(1.0f, 0.0f);
    SECORD(co.data(), x.data(), cw.data(), 0.5f, ns, -1);
    EXPECT_EQ(co[30], cf(0, 0));
    EXPECT_EQ(co[20], cf(0, 0));
    SECORD(co.data(), x.data(), cw.data(), 0.5f, ns, -4);
    EXPECT_GT(std::abs(co[30]), 0.0f);
    EXPECT_GT(std::abs(co[20]), 0.0f);
}

// ---------------------------------------------------------------- linear series

TEST(AiryKinematics, DefaultSeaVariance) {
    // the generator's default sea: Pierson-Moskowitz Hs 10, 4096 samples of 0.25 s, band 32..513
    Sea s(2048);
    s.DF = 1.0f / 1024.0f;
    s.NL = 32, s.NH = 513;
    s.ITS = 1;
    s.auxs[0] = 10.0f, s.auxs[1] = 1.0864f * 12.0f / 1.4f;
    s.ND = 100;
    const F eta = s.series(1, 1);
    double half_sq = 0.0;
    for (int i = s.NL; i <= s.NH; ++i) half_sq += 0.5 * s.a[i - 1] * s.a[i - 1];
    const double v = variance(eta);
    EXPECT_NEAR(v / half_sq, 1.0, 1e-4); // Parseval: deterministic amplitudes on the grid's frequencies
    EXPECT_NEAR(v, 6.2532, 6e-4);
    EXPECT_NEAR(4.0 * std::sqrt(v), 10.003, 1e-3);
    EXPECT_EQ(F(s.elev.begin(), s.elev.end()), eta);
}

TEST(AiryKinematics, OneComponentFollowsLinearTheory) {
    // a component of 16 s in 30 m at z = -5, direction 30 degrees: u = cos30 w Fh eta, v = sin30 w Fh eta,
    // w(t) = w Fv eta(t + T/4), du/dt = cos30 w^2 Fh eta(t + T/4), dw/dt = -w^2 Fv eta(t)
    Sea s = one_wave(30.0f, -5.0f, 30.0f);
    const F eta = s.series(1, 1);
    const double om = 8 * (6.2831855f * s.DF), kk = bisect_wave_number(om, 30.0);
    const double fh = std::cosh(kk * 25.0) / std::sinh(kk * 30.0),
                 fv = std::sinh(kk * 25.0) / std::sinh(kk * 30.0);
    const double c = std::cos(kPi / 6), sn = std::sin(kPi / 6), amp = max_abs(eta);
    EXPECT_NEAR(s.a[8], std::sqrt(2 * 6.2831855 / 128), 1e-6); // sqrt(2 S dw) with S = 1
    const F u = s.series(2, 1), v = s.series(2, 2), wv = s.series(2, 3), ax = s.series(3, 1),
            az = s.series(3, 3);
    auto lead = [&](int m) { return eta[(m + 8) % 256]; };
    for (int m = 0; m < 256; ++m) {
        EXPECT_NEAR(u[m], c * om * fh * eta[m], 1e-5 * om * amp) << m;
        EXPECT_NEAR(v[m], sn * om * fh * eta[m], 1e-5 * om * amp) << m;
        EXPECT_NEAR(wv[m], om * fv * lead(m), 1e-5 * om * amp) << m;
        EXPECT_NEAR(ax[m], c * om * om * fh * lead(m), 1e-5 * om * om * amp) << m;
        EXPECT_NEAR(az[m], -om * om * fv * eta[m], 1e-5 * om * om * amp) << m;
    }
    // a deep-water component (kd > 50) decays as exp(kz) both horizontally and vertically
    Sea d = one_wave(4000.0f, -5.0f, 0.0f);
    const F eta_d = d.series(1, 1), ud = d.series(2, 1), wd = d.series(2, 3);
    const double kd = bisect_wave_number(om, 4000.0), e = std::exp(-5.0 * kd);
    ASSERT_GT(kd * 4000.0, 50.0);
    for (int m = 0; m < 256; ++m) {
        EXPECT_NEAR(ud[m], om * e * eta_d[m], 1e-5 * om * amp) << m;
        EXPECT_NEAR(wd[m], om * e * eta_d[(m + 8) % 256], 1e-5 * om * amp) << m;
    }
}

TEST(AiryKinematics, SameSeedSameSeaAndCallsThatChangeNothing) {
    auto sea = [] {
        Sea s = band_sea();
        s.IAMP = 1;
        s.ITD = 1, s.ND = 50;
        s.IOUT = 0; // the spreading table is not printed
        s.P[0] = 15.0f, s.P[1] = -7.0f, s.P[2] = -10.0f;
        return s;
    };
    Sea a = sea(), b = sea();
    const F ua = a.series(2, 2), ub = b.series(2, 2);
    EXPECT_EQ(ua, ub);
    EXPECT_EQ(a.IRAN, b.IRAN);
    EXPECT_NE(a.IRAN, 17); // the draws advanced the seed
    EXPECT_EQ(a.INIT, 1);
    // the same point, quantity and component: returns at once, OUT as the caller left it
    std::fill(a.out(), a.out() + 512, 7.0f);
    a.run();
    EXPECT_EQ(a.result(), F(512, 7.0f));
    // another seed is another sea
    Sea c = sea();
    c.IRAN = 18;
    EXPECT_NE(c.series(2, 2), ua);
}

TEST(AiryKinematics, PointsAboveTheMeanLevel) {
    // model 1 computes nothing above the mean level
    Sea s = one_wave(30.0f, 0.1f, 0.0f);
    s.IEXCOD = 1;
    s.Q = 2;
    std::fill(s.out(), s.out() + 256, 7.0f);
    s.run();
    EXPECT_EQ(s.IERR, 0);
    EXPECT_EQ(s.result(), F(256, 7.0f));
    EXPECT_EQ(s.INIT, 0);
    // model 3: the factors of z = 0 where the point is wet, 0 where the surface is below it; model 2
    // continues the profile upwards
    const float z = 0.15f;
    const double om = 8 * (6.2831855f / 128.0f), kk = bisect_wave_number(om, 30.0);
    for (const int model : {3, 2}) {
        Sea t = one_wave(30.0f, z, 0.0f);
        t.IEXCOD = model;
        const F eta = t.series(1, 1), u = t.series(2, 1);
        const double zf = model == 3 ? 0.0 : z, fh = std::cosh(kk * (30.0 + zf)) / std::sinh(kk * 30.0);
        int dry = 0;
        for (int m = 0; m < 256; ++m) {
            const double want = eta[m] < z ? 0.0 : om * fh * eta[m];
            dry += eta[m] < z;
            EXPECT_NEAR(u[m], want, 1e-5) << model << " " << m;
        }
        EXPECT_GT(dry, 64) << model;
    }
}

TEST(AiryKinematics, ElevationFactorAndTheDryTest) {
    // SEACOR 2 doubles the elevation (and the elevation of the dry test), not the kinematics
    Sea s = one_wave(30.0f, -5.0f, 0.0f), t = one_wave(30.0f, -5.0f, 0.0f);
    t.SEACOR = 2.0f;
    // (one sea after the other: AIRY keeps the state of the last sea it built)
    const F e1 = s.series(1, 1), u1 = s.series(2, 1);
    const F e2 = t.series(1, 1), u2 = t.series(2, 1);
    for (int m = 0; m < 256; ++m) EXPECT_FLOAT_EQ(e2[m], 2.0f * e1[m]);
    EXPECT_EQ(u1, u2);
    for (int m = 0; m < 256; ++m) EXPECT_FLOAT_EQ(t.elev[m], 2.0f * e1[m]);
}

TEST(AiryKinematics, RefusedInput) {
    struct Case {
        const char* what;
        int itd, nd, isurch;
        float kurt;
        std::vector<std::string> lines;
    } const cases[] = {
        {"more spreading angles than frequencies",
         0,
         129,
         0,
         0.0f,
         {"", " ERROR FORM SUBROUTINE AIRY", " Number of points for defining the spreading", " is to large ",
          " AVAILABLE :       128"}},
        {"one spreading angle",
         1,
         1,
         0,
         0.0f,
         {"", " ERROR FORM SUBROUTINE AIRY", " Number of points for defining the spreading", " is too small ",
          " GIVEN     :         1"}},
        {"kurtosis below 7/3",
         0,
         10,
         2,
         2.0f,
         {"", " ERROR FORM SUBROUTINE AIRY", " Kurtosis of the non-Gaussian surface", " is below 7/3 ",
          " GIVEN     :  0.2000E+01"}},
    };
    for (const Case& c : cases) {
        Sea s = one_wave(30.0f, -5.0f, 0.0f);
        s.ITD = c.itd, s.ND = c.nd, s.ISURCH = c.isurch;
        s.PARSUR[0] = 0.3f, s.PARSUR[1] = c.kurt;
        Listing lis;
        s.IOUT = lis.lun();
        s.run();
        EXPECT_EQ(s.IERR, -1) << c.what;
        EXPECT_EQ(lis.lines(), c.lines) << c.what;
    }
    // one angle without spreading is not used and not refused
    Sea s = one_wave(30.0f, -5.0f, 0.0f);
    s.ND = 1;
    s.run();
    EXPECT_EQ(s.IERR, 0);
    // a current that blocks the wave leaves no wave number
    Sea b = one_wave(30.0f, -5.0f, 0.0f);
    b.IWACUR = 1, b.NSPCP = 3;
    b.surcur = {0.0f, -20.0f, 0.0f, -15.0f, -20.0f, 0.0f, -30.0f, -20.0f, 0.0f};
    Listing lis;
    b.IOUT = lis.lun();
    b.run();
    EXPECT_EQ(b.IERR, -1);
    EXPECT_TRUE(lis.has(" No wave number with the current"));
}

TEST(AiryKinematics, SurfaceOptions) {
    // the Hermite option with skewness 0 and kurtosis 3 keeps the Gaussian sea
    Sea g = band_sea(), h = band_sea();
    h.ISURCH = 2, h.PARSUR[0] = 0.0f, h.PARSUR[1] = 3.0f;
    const F eg = g.series(1, 1), eh = h.series(1, 1);
    const double amp = max_abs(eg);
    for (int m = 0; m < 512; ++m) EXPECT_NEAR(eh[m], eg[m], 1e-5 * amp) << m;
    // deep-water second order of one component (ISOW 1): the Stokes harmonic (k a^2 / 2) cos 2psi; the
    // band reaches the harmonic, the spectrum is non-zero at the component only
    auto wide = [] {
        Sea s = one_wave(4000.0f, -5.0f, 0.0f);
        s.NL = 2, s.NH = 60;
        const float dw = 6.2831855f * s.DF;
        s.sinp = {0.0f, 1.0f, 0.0f}, s.winp = {7.5f * dw, 8.0f * dw, 8.5f * dw}, s.NINP = 3;
        return s;
    };
    Sea l = wide();
    const F e1 = l.series(1, 1);
    Sea s = wide();
    s.ISOW = 1;
    const F e2 = s.series(1, 1);
    const double om = 8 * (6.2831855f / 128.0f), a = s.a[8], k0 = om * om / kG;
    for (int m = 0; m < 256; ++m) {
        const double psi = om * m * 0.5 + s.phi[8];
        EXPECT_NEAR(e1[m], a * std::cos(psi), 1e-6) << m;
        EXPECT_NEAR(e2[m], a * std::cos(psi) + k0 * a * a / 2 * std::cos(2 * psi), 1e-6) << m;
    }
}

TEST(AiryKinematics, ModelsOfTheUpperLevels) {
    // model 14 above the mean level: one depth factor from the wave number of 2 pi PM, also when the sea
    // was built at a point below the mean level
    const double om = 8 * (6.2831855f / 128.0f);
    Sea s = one_wave(30.0f, -1.0f, 0.0f);
    s.IEXCOD = 14, s.PM = 0.1f;
    s.series(1, 1);
    s.P[2] = 0.05f;
    const F eta = s.series(1, 1), u = s.series(2, 1), w = s.series(2, 3);
    const double ks = bisect_wave_number(2 * kPi * 0.1, 30.0);
    const double fh = std::cosh(ks * 30.05) / std::sinh(ks * 30.0),
                 fv = std::sinh(ks * 30.05) / std::sinh(ks * 30.0);
    for (int m = 0; m < 256; ++m) {
        const bool dry = eta[m] < 0.05f;
        EXPECT_NEAR(u[m], dry ? 0.0 : om * fh * eta[m], 1e-5) << m;
        EXPECT_NEAR(w[m], dry ? 0.0 : om * fv * eta[(m + 8) % 256], 1e-5) << m;
    }
    // model 16: components shorter than |z|/PM in deep-water length are cut from the kinematics (at
    // z = -10 and PM 0.5 the cut index is INT(sqrt(1.56 0.5/10)/DF + 1) = 36), not from the elevation
    Sea c = one_wave(30.0f, -10.0f, 0.0f);
    c.IEXCOD = 16, c.PM = 0.5f;
    c.NL = 2, c.NH = 60;
    const F e16 = c.series(1, 1), u16 = c.series(2, 1);
    for (int b = 1; b <= 59; ++b) {
        EXPECT_GT(std::abs(coefficient(e16, b)), 1e-3) << b;
        EXPECT_EQ(std::abs(coefficient(u16, b)) > 1e-4, b <= 35) << b; // index 36 is frequency 35
    }
}

TEST(AiryKinematics, GivenElevationSeries) {
    // a measured series of one 16-s component (period 32 samples) at the origin; at x four samples'
    // travel downstream the elevation is the series four samples late, whether the components are
    // shifted in phase (ISURCH 0) or the series is moved in time (ISURCH 1); the velocity follows
    const double om = 8 * (6.2831855f / 128.0f), kk = bisect_wave_number(om, 30.0);
    const float x = static_cast<float>(4 * 0.5 * om / kk);
    auto given = [&](int isurch) {
        Sea s = one_wave(30.0f, -5.0f, 0.0f);
        s.ITS = 0, s.NL = 2, s.NH = s.N;
        for (int m = 0; m < 256; ++m) s.es[m] = static_cast<float>(0.4 * std::cos(2 * kPi * m / 32 + 0.3));
        s.P[0] = x;
        s.ISURCH = isurch;
        s.PARSUR[0] = 16.0f, s.PARSUR[1] = 0.5f;
        return s;
    };
    const double fh = std::cosh(kk * 25.0) / std::sinh(kk * 30.0);
    for (const int isurch : {0, 1}) {
        Sea s = given(isurch);
        const F eta = s.series(1, 1), u = s.series(2, 1);
        EXPECT_NEAR(s.a[8], 0.4, 1e-6);
        for (int m = 0; m < 256; ++m) {
            EXPECT_NEAR(eta[m], s.es[(m + 252) % 256], 2e-6) << isurch << " " << m;
            EXPECT_NEAR(u[m], om * fh * eta[m], 1e-5) << isurch << " " << m;
        }
    }
}

TEST(AiryKinematics, MacCamyFuchsAccelerations) {
    // one component on a cylinder of 80 m (ka 0.94): the acceleration is scaled by CMF and lags by delta
    Sea s = one_wave(30.0f, -5.0f, 0.0f), t = one_wave(30.0f, -5.0f, 0.0f);
    t.ILOAD = 4, t.DIA = 80.0f;
    const F a0 = s.series(3, 1), a1 = t.series(3, 1);
    EXPECT_EQ(s.IMCFCM, 0);
    EXPECT_EQ(t.IMCFCM, 1);
    float cmf = 0.0f, delta = 0.0f;
    MCFCOR(cmf, delta, t.w[8], 80.0f, 30.0f, 3.1415927f);
    ASSERT_LT(cmf, 0.99f);
    // the component's complex amplitude in each series (its Fourier coefficient at the bin)
    const std::complex<double> ratio = coefficient(a1, 8) / coefficient(a0, 8);
    EXPECT_NEAR(std::abs(ratio), cmf, 1e-5);
    EXPECT_NEAR(std::arg(ratio) * 180 / kPi, -delta, 1e-3);
    // a diameter of 0 leaves the accelerations and the flag alone
    Sea u = one_wave(30.0f, -5.0f, 0.0f);
    u.ILOAD = 4;
    EXPECT_EQ(u.series(3, 1), a0);
    EXPECT_EQ(u.IMCFCM, 0);
}

// ---------------------------------------------------------------- added acceleration terms

struct Added {
    explicit Added(int n) : sum(2 * n), s1(2 * n), s2(2 * n), dh(n + 1), dv(n + 1), cw(2 * n) {}
    F sum, s1, s2, dh, dv;
    std::vector<cf> cw;
    int IERR = 5, DONE = 5;
    // adds the terms of IOPADD to the acceleration series that S's last call made
    void run(Sea& s, std::vector<int> iopadd, float zcut = -1000.0f) {
        AiryArrays at = s.arrays();
        at.CW = cw.data();
        const AccaddWork wk{
            .SUM = sum.data(), .S1 = s1.data(), .S2 = s2.data(), .DH = dh.data(), .DV = dv.data()};
        ACCADD(s.request(), s.sea(), at, wk, iopadd.data(), zcut, DONE, IERR, s.IOUT);
    }
};

TEST(AddedAcceleration, ConvectiveTermsOfOneComponent) {
    // u du/dx + w du/dz = (a^2 w^2 k / (2 sinh^2 kd)) sin 2psi for eta = a cos psi: twice the frequency,
    // no mean; the two parts cancel in deep water
    for (const float depth : {30.0f, 4000.0f}) {
        Sea s = one_wave(depth, -5.0f, 0.0f);
        const F lin = s.series(3, 1);
        Added add(s.N);
        add.run(s, {0, 1, 0, 0, 0});
        EXPECT_EQ(add.DONE, 1);
        EXPECT_EQ(add.IERR, 0);
        const double om = 8 * (6.2831855f / 128.0f), kk = bisect_wave_number(om, depth), a = s.a[8];
        const double full = a * a * om * om * kk,
                     c = depth < 100 ? full / (2 * std::pow(std::sinh(kk * depth), 2)) : 0.0;
        const F got = s.result();
        double mean = 0.0;
        for (int m = 0; m < 256; ++m) {
            const double psi = om * m * 0.5 + s.phi[8];
            EXPECT_NEAR(got[m] - lin[m], c * std::sin(2 * psi), 1e-4 * full) << depth << " " << m;
            mean += got[m] - lin[m];
        }
        EXPECT_NEAR(mean / 256, 0.0, 1e-5 * full) << depth;
        // option word 2: the added terms alone
        Sea t = one_wave(depth, -5.0f, 0.0f);
        t.series(3, 1);
        add.run(t, {0, 2, 0, 0, 0});
        const F alone = t.result();
        for (int m = 0; m < 256; ++m) EXPECT_NEAR(alone[m], got[m] - lin[m], 1e-5 * full) << m;
    }
}

TEST(AddedAcceleration, DiffractionOfTheAddedTerms) {
    // the added terms of one component live at twice its frequency (index 17, outside the band of the
    // sea): with DIA and option word 5 they are scaled by the MacCamy-Fuchs factor of that frequency
    Sea s = one_wave(30.0f, -5.0f, 0.0f);
    s.series(3, 1);
    Added add(s.N);
    std::fill(s.out(), s.out() + 256, 0.0f);
    add.run(s, {0, 1, 0, 0, 0});
    const F plain = s.result();
    std::fill(s.out(), s.out() + 256, 0.0f);
    s.DIA = 40.0f;
    add.run(s, {0, 1, 0, 0, 1});
    const F diffracted = s.result();
    float cmf = 0.0f, delta = 0.0f;
    MCFCOR(cmf, delta, 16 * (6.2831855f / 128.0f), 40.0f, 30.0f, 3.1415927f);
    const std::complex<double> ratio = coefficient(diffracted, 16) / coefficient(plain, 16);
    EXPECT_NEAR(std::abs(ratio), cmf, 1e-4);
    EXPECT_NEAR(std::arg(ratio) * 180 / kPi, -delta, 1e-2);
}

TEST(AddedAcceleration, StretchingTermAndWhereNothingIsAdded) {
    // 0.5 u dw/dz = -(a^2 w^2 k Fh^2 / 4) sin 2psi
    Sea s = one_wave(30.0f, -5.0f, 0.0f);
    const F lin = s.series(3, 1);
    Added add(s.N);
    add.run(s, {0, 0, 1, 0, 0});
    const double om = 8 * (6.2831855f / 128.0f), kk = bisect_wave_number(om, 30.0), a = s.a[8];
    const double fh = std::cosh(kk * 25.0) / std::sinh(kk * 30.0), c = -a * a * om * om * kk * fh * fh / 4;
    const F got = s.result();
    for (int m = 0; m < 256; ++m)
        EXPECT_NEAR(got[m] - lin[m], c * std::sin(2 * (om * m * 0.5 + s.phi[8])), 1e-4 * std::fabs(c)) << m;
    // below the cut level nothing is added; with an option word above 1 the series becomes zero
    add.run(s, {0, 1, 0, 0, 0}, 0.0f);
    EXPECT_EQ(add.DONE, 0);
    EXPECT_EQ(s.result(), got);
    add.run(s, {0, 2, 0, 0, 0}, 0.0f);
    EXPECT_EQ(s.result(), F(256, 0.0f));
    // the vertical component has no terms: nothing is added and DONE stays 0
    Sea v = one_wave(30.0f, -5.0f, 0.0f);
    const F az = v.series(3, 3);
    add.run(v, {0, 1, 1, 0, 0});
    EXPECT_EQ(add.DONE, 0);
    EXPECT_EQ(v.result(), az);
}

} // namespace
} // namespace zerin::test
