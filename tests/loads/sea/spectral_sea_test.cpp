// Spectral seas: the spectra against their closed-form moments, the components of a record, the phase
// generator, the time shift, the DNMI spectrum file, and the crest and trough search.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "loads/sea/answer_unit.hpp"
#include "loads/sea/crest_search.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/spectral_sea.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;

constexpr int kSpectralSeaScreen = 18, kSpectralSeaAnswers = 41;
constexpr std::int32_t kSpectralSeaLoaunt[8] = {kSpectralSeaAnswers, kSpectralSeaScreen, 66, 67, 68, 1, 1, 0};

// Moments m0, m1, m2 of S by Simpson's rule on [0.02, 40] with 400 000 steps (apart from the
// program's own trapezoids).
template <class S> void moments(S&& s, double& m0, double& m1, double& m2) {
    const int n = 400000;
    const double a = 0.02, b = 40.0, h = (b - a) / n;
    m0 = m1 = m2 = 0;
    for (int i = 0; i <= n; ++i) {
        const double w = a + i * h, f = s(w) * (i == 0 || i == n ? 1 : i % 2 ? 4 : 2) * h / 3;
        m0 += f, m1 += f * w, m2 += f * w * w;
    }
}

TEST(Spectra, MomentsOfPiersonMoskowitzAndJonswap) {
    double m0, m1, m2;
    // PM in the two-parameter form: m0 = Hs^2/16 exactly, Tz = 2 pi sqrt(m0/m2) = T, peak (0.8 x 496)^(1/4)/T
    moments([](double w) { return SpecPM(w, 10, 10); }, m0, m1, m2);
    EXPECT_NEAR(m0, 6.25, 6.25 * 5e-4);
    EXPECT_NEAR(2 * std::numbers::pi * std::sqrt(m0 / m2), 10.0, 10.0 * 2e-3);
    const double wp = std::pow(0.8 * 496.0, 0.25) / 10;
    EXPECT_NEAR(wp, 0.44632, 1e-5);
    EXPECT_GT(SpecPM(wp, 10, 10), SpecPM(wp * 0.999, 10, 10));
    EXPECT_GT(SpecPM(wp, 10, 10), SpecPM(wp * 1.001, 10, 10));
    // JONSWAP, Tp 12: m0 near Hs^2/16 for gamma 1, 3.3, 7 (the normalisation 1 - 0.287 ln gamma)
    struct Case {
        double gamma, m0;
    } const cases[] = {{1.0, 6.2501}, {3.3, 6.2652}, {7.0, 6.1405}};
    for (const Case& c : cases) {
        moments([&](double w) { return SpecJonswap(w, 10, 12, c.gamma); }, m0, m1, m2);
        EXPECT_NEAR(m0, c.m0, c.m0 * 5e-4) << c.gamma;
        if (c.gamma != 3.3) continue;
        // mean and zero-crossing periods against the usual regressions 0.8348 Tp and 0.7777 Tp
        EXPECT_NEAR(2 * std::numbers::pi * m0 / m1, 10.012, 10.012 * 2e-3);
        EXPECT_NEAR(2 * std::numbers::pi * std::sqrt(m0 / m2), 9.329, 9.329 * 2e-3);
        EXPECT_NEAR(2 * std::numbers::pi * m0 / m1 / 12, 0.8348, 2e-3);
        EXPECT_NEAR(2 * std::numbers::pi * std::sqrt(m0 / m2) / 12, 0.7777, 2e-3);
    }
    const double wj = 6.2831853 / 12;
    EXPECT_NEAR(SpecJonswap(wj, 10, 12, 3.3) / SpecJonswap(wj, 10, 12, 1.0), 2.1692, 1e-4);
    // computed gamma: exp(3.483 (1 - 0.1975 (0.036 - 0.0056 Tp / sqrt(Hs)) Tp^4 / Hs^2))
    const double g = std::exp(3.483 * (1 - 0.1975 * (0.036 - 0.0056 * 12 / std::sqrt(10.0)) * 20736 / 100));
    EXPECT_DOUBLE_EQ(SpecJonswap0(0.6, 10, 12), SpecJonswap(0.6, 10, 12, g));
    // a user table: linear between its points, 0 with fewer than two
    const double table[] = {0.5, 1.0, 1.0, 3.0};
    EXPECT_DOUBLE_EQ(SpecUser(0.75, 2, table), 2.0);
    EXPECT_DOUBLE_EQ(SpecUser(0.75, 1, table), 0.0);
}

// A spectral record with the definition S(1..) after its head; INIT sent.
struct Spectral {
    R r;
    int ierr = 0;
    explicit Spectral(const R& def, double hs = 10, double tp = 10, double phase_deg = 0) {
        r = {8, hs / 2, tp, 30, phase_deg * std::numbers::pi / 180, 0, 100, 0};
        r.insert(r.end(), def.begin(), def.end());
        r.resize(9 + kSpecSize, 0.0);
        int size = 0;
        LOAI08(r.data(), "INIT", size, kSpectralSeaLoaunt, Listing::LPU, ierr);
    }
    int m() const { return static_cast<int>(r[9]); }
    const double* comp(int j) const { return r.data() + 18 + 4 * (j - 1); }
};

TEST(SpectralComponents, EnergiesOfTheBands) {
    Listing out, screen(kSpectralSeaScreen, "screen");
    // PM Hs 10, T 10, 2 .. 50 s in 200 equal steps: the energy of the range, 6.2468
    const Spectral pm({200, 1, 2, 50, 1});
    ASSERT_EQ(pm.ierr, 0) << out.text();
    EXPECT_EQ(pm.m(), 200);
    double e = 0;
    for (int j = 1; j <= 200; ++j) e += pm.comp(j)[0] * pm.comp(j)[0] / 2;
    EXPECT_NEAR(e, 6.2468, 6.2468 * 2e-3);
    // band centres: 2 pi/50 + (j - 1/2) dw; the direction 30 degrees
    const double dw = (6.28318 / 2 - 6.28318 / 50) / 200;
    EXPECT_NEAR(pm.comp(1)[1], 6.28318 / 50 + dw / 2, 1e-12);
    EXPECT_NEAR(pm.comp(200)[1], 6.28318 / 2 - dw / 2, 1e-12);
    EXPECT_NEAR(pm.comp(7)[3], 30 * 3.14159 / 180, 1e-12);
    EXPECT_TRUE(screen.has(" Selected Specter     :        P-M\n")) << screen.text();
    EXPECT_TRUE(screen.has("Special Data generated for Spectr Wave     \n"));
    // the definition follows the components
    EXPECT_EQ(pm.r[8 + 10 + 4 * 200], 200); // R(is + 10 + 4 m), is = 9
    EXPECT_EQ(pm.r[8 + 10 + 4 * 200 + 1], 1);
    // JONSWAP gamma 3.3, Tp 12, 3 .. 30 s, equal energy, 100 bands: every amplitude sqrt(2 m0' / 100)
    const Spectral js({100, 2, 3, 30, 3, 3.3}, 10, 12);
    ASSERT_EQ(js.ierr, 0) << out.text();
    for (int j = 1; j <= 100; ++j) ASSERT_NEAR(js.comp(j)[0], 0.35342, 0.35342 * 1e-3) << j;
    // graded steps round the peak: an odd count loses one; the peak is a band limit
    const Spectral graded({41, 1, 2, 30, 2}, 10, 10);
    ASSERT_EQ(graded.ierr, 0);
    EXPECT_EQ(graded.m(), 40);
    EXPECT_NEAR((graded.comp(20)[1] + graded.comp(21)[1]) / 2, 6.28318 / 10, 0.02);
    // a user table of three points: the energy of the trapezoids
    const Spectral user({10, 4, 5, 10, 1, 3, 0.5, 0, 1.0, 1.0, 1.5, 0}, 10, 8);
    ASSERT_EQ(user.ierr, 0) << out.text();
    double eu = 0;
    for (int j = 1; j <= 10; ++j) eu += user.comp(j)[0] * user.comp(j)[0] / 2;
    // the hat 0 at 0.5, 1 at 1, 0 at 1.5 over 2 pi/10 .. 2 pi/5: (0.25 - (w1 - 0.5)^2) + (0.25 - (1.5 -
    // w2)^2)
    const double w1 = 6.28318 / 10, w2 = 6.28318 / 5;
    EXPECT_NEAR(eu, 0.5 - (w1 - 0.5) * (w1 - 0.5) - (1.5 - w2) * (1.5 - w2), 2e-3);
}

TEST(SpectralComponents, RefusedDefinitions) {
    struct Case {
        R def;
        double hs, tp;
        std::vector<std::string> lines;
    } const cases[] = {
        {{5001, 1, 2, 50, 1},
         10,
         10,
         {"  *** Too Many frequencies  :       5001", "      Limit                 :       5000"}},
        {{10001, 1, 2, 50, 1}, 10, 10, {"      Limit                 :      10000"}},
        {{100, 1, 2, 8, 1}, 10, 10, {"   T_Max is smaller than Tp "}},
        {{100, 1, 12, 30, 1}, 10, 10, {"   T_Min is greater than Tp "}},
        {{100, 1, 0, 30, 1}, 10, 10, {"  Illegal Periods (Tmin, Tmax, Tp) : "}},
        {{100, 2, 3, 30, 1, 0}, 0, 10, {"  Hs must be positive for a computed Gamma : "}},
        {{100, 7, 3, 30, 1}, 10, 10, {"  Illegal Spectrum Type :          7"}},
        {{10, 4, 5, 10, 3, 2, 0.1, 0, 0.2, 0}, 10, 8, {"  No wave energy between the periods"}},
    };
    for (const Case& c : cases) {
        Listing out, screen(kSpectralSeaScreen, "screen");
        const Spectral s(c.def, c.hs, c.tp);
        EXPECT_EQ(s.ierr, -1);
        for (const std::string& l : c.lines) EXPECT_TRUE(out.has(l)) << out.text();
        EXPECT_TRUE(out.has("  *** ERROR IN LOAI08 ***\n")) << out.text();
    }
}

TEST(SpectralComponents, PhasesAndTheTimeShift) {
    int iph[6];
    PhaseGen(17, 6, iph);
    EXPECT_EQ(std::vector<int>(iph, iph + 6), (std::vector<int>{332, 94, 204, 282, 142, 196}));
    PhaseGen(47, 3, iph);
    EXPECT_EQ(std::vector<int>(iph, iph + 3), (std::vector<int>{165, 71, 66}));
    Listing out, screen(kSpectralSeaScreen, "screen");
    // a record of phase 30 degrees is seeded with 47
    const Spectral s({3, 1, 5, 15, 1}, 4, 10, 30);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_NEAR(s.comp(1)[2], 165 * 3.14159 / 180, 1e-12);
    EXPECT_NEAR(s.comp(3)[2], 66 * 3.14159 / 180, 1e-12);
    // the shifted sea is the sea later by the shift
    R shifted = s.r;
    int e = 0;
    Loai08g(7.3, shifted.data(), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    const double p[4] = {12, -4, 0, 9.81};
    for (const double t : {0.0, 2.5, 11.0})
        EXPECT_NEAR(SEALEV(t, shifted.data(), p, Listing::LPU, e),
                    SEALEV(t + 7.3, s.r.data(), p, Listing::LPU, e), 1e-9);
    EXPECT_EQ(e, 0);
    // the elevation is the sum of the components
    double sum = 0;
    for (int j = 1; j <= 3; ++j)
        sum += SeaL08a(2.5, p, s.comp(j)[0], s.comp(j)[1], s.comp(j)[3], s.comp(j)[2], 100);
    EXPECT_NEAR(SEALEV(2.5, s.r.data(), p, Listing::LPU, e), sum, 1e-12);
    R airy{1, 1, 8, 0, 0, 0, 100, 0, 0};
    Loai08g(1.0, airy.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("  *** ERROR IN Loai08g ***\n  Illegal Load Type      :          1\n")) << out.text();
}

// -- DNMI spectrum files --

struct Dnmi : AnswerUnit {
    Dnmi(const std::string& text, const std::string& answer)
        : AnswerUnit(kSpectralSeaAnswers, "dnmi_test_spectrum.txt", text, "dnmi_test_answers.txt", answer) {}
};

// Two directions 0 and 90 degrees, two frequencies 0.1 and 0.2 Hz, factor 1.
const char* kTwoByTwo = "header line\n"
                        "WIND 10\n"
                        "0 90\n"
                        "0.1 1 4 0\n"
                        "0.2 1 0 2\n"
                        "WIND 20\n"
                        "0 90\n";

TEST(DnmiSpectrum, FullNumericalSpectrumStoresRadiansPerSecondAndRadians) {
    Listing out, screen(kSpectralSeaScreen, "screen");
    const Dnmi f(kTwoByTwo, "dnmi_test_spectrum.txt\n");
    // full option; threshold 0.5, amplitude factor 1, direction offset 10 degrees
    const Spectral s({0, 3, 5, 15, 30, 1, 0.5, 1, 10}, 4, 10);
    ASSERT_EQ(s.ierr, 0) << out.text();
    // cell energy E c dtheta pi/180 (dtheta 90): 4 pi/2 and 2 pi/2; directions turned by 180 degrees
    ASSERT_EQ(s.m(), 2);
    EXPECT_NEAR(s.comp(1)[0], std::sqrt(2 * 4 * 90 * 3.14159 / 180), 1e-9);
    EXPECT_NEAR(s.comp(1)[1], 2 * std::numbers::pi * 0.1, 1e-6);
    EXPECT_NEAR(s.comp(1)[3], (180 + 10) * std::numbers::pi / 180, 1e-6);
    EXPECT_NEAR(s.comp(2)[1], 2 * std::numbers::pi * 0.2, 1e-6);
    EXPECT_NEAR(s.comp(2)[3], (270 + 10) * std::numbers::pi / 180, 1e-6);
    EXPECT_TRUE(screen.has("Give Wave Energy Spectrum File      :  ")) << screen.text();
    EXPECT_TRUE(out.has(" ==  Full Numerical DNMI Wave Energy Spect. ==")) << out.text();
    // the phases: 6.28318 SpecRandom(q^2 trunc(1000 phi) - 2 q) with phi 0
    EXPECT_NEAR(s.comp(1)[2], 6.28318 * SpecRandom(-2), 1e-12);
    EXPECT_NEAR(SpecRandom(0), std::sin(std::log(12345678.0) * std::sqrt(std::log(12345678.0))), 1e-12);
    EXPECT_EQ(SpecRandom(1), 0.0);
}

TEST(DnmiSpectrum, SectorSpectrumAndRefusedFiles) {
    {
        // a sector of 90 degrees round 180 (the record direction 180): only the bin at 180 (the file's
        // 0 turned by 180) counts, with its whole width; S(w) = E dtheta pi/180 / 2 pi at w = 2 pi f
        Listing out, screen(kSpectralSeaScreen, "screen");
        const Dnmi f(kTwoByTwo, "no_such_file.txt\ndnmi_test_spectrum.txt\n");
        DnmiSpectrum ds;
        int e = 0;
        unit_open(66, [] {
            UnitOpen u;
            u.file = "dnmi_test_spectrum.txt";
            u.status = UnitStatus::Old;
            return u;
        }());
        LOAI08b("Size", 66, ds, Listing::LPU, e);
        unit_rewind(66);
        LOAI08b("Init", 66, ds, Listing::LPU, e);
        unit_close(66);
        ASSERT_EQ(e, 0) << out.text();
        EXPECT_EQ(ds.nd, 2);
        EXPECT_EQ(ds.nf, 2);
        EXPECT_EQ(ds.dir[0], 180.0);
        EXPECT_EQ(ds.dir[1], 270.0);
        double curve[4];
        ASSERT_TRUE(SpecSector(ds, 180, 90, curve));
        EXPECT_NEAR(curve[0], 6.28319 * 0.1, 1e-12);
        EXPECT_NEAR(curve[1], 4 * 90 * 3.14159 / 180 / 6.28319, 1e-12);
        EXPECT_NEAR(curve[3], 0.0, 1e-12);
        EXPECT_NEAR(SpecSectFrac(180, 90, 180, 90), 1.0, 1e-3);
        EXPECT_NEAR(SpecSectFrac(270, 90, 180, 90), 0.0, 1e-3);
        EXPECT_NEAR(SpecSectFrac(0, 90, 350, 90), 0.889, 2e-3); // 40 of the bin's 45 on each side
        // through the record: a file that cannot be opened is asked for again
        const Spectral s({4, 3, 5, 15, 90, 0}, 4, 7, 0);
        EXPECT_EQ(s.ierr, 0) << out.text();
        EXPECT_TRUE(screen.has("*** ERROR Opening File:no_such_file.txt\n      Try once more !\n"))
            << screen.text();
        EXPECT_TRUE(screen.has(" Number of Directions :        2\n")) << screen.text();
    }
    struct Case {
        std::string text, answer, line;
    } const cases[] = {
        // more than 48 directions would be written past the tables
        {"WIND\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 49; ++i) s += std::to_string(i * 7) + " ";
                 return s;
             }() +
             "\n",
         "dnmi_test_spectrum.txt\n", "  Number of Directions :     49 exceeds 48"},
        {"WIND\n0 90\n0.1 1 4\n", "dnmi_test_spectrum.txt\n",
         "  Frequency line with     3 items, expected     4"},
        // no answer at the prompt: refused, never asked again
        {kTwoByTwo, "", "  No Wave Energy Spectrum File given (end of input)"},
    };
    for (const Case& c : cases) {
        Listing out, screen(kSpectralSeaScreen, "screen");
        const Dnmi f(c.text, c.answer);
        const Spectral s({0, 3, 5, 15, 30, 1, 0.5, 1, 10}, 4, 10);
        EXPECT_EQ(s.ierr, -1);
        EXPECT_TRUE(out.has(c.line)) << out.text();
        EXPECT_TRUE(out.has("  *** ERROR IN LOAI08 ***")) << out.text();
    }
}

// -- crest and trough search --

TEST(CrestSearch, HighestCrestLowestTroughAndRanks) {
    // Case A: Airy H 2, T 8 in 100 m after INIT: eta = cos(w t) at the origin
    R r{1, 1, 8, 0, 0, 0, 100, 0, 0};
    int e = 0;
    LOAINI(r.data(), kSpectralSeaLoaunt, Listing::LPU, e);
    ASSERT_EQ(e, 0);
    Listing out;
    const double p[4] = {0, 0, 0, 9.81};
    int n = 1;
    EXPECT_NEAR(GtMxElev(0, 6, 0.05, r.data(), p, Listing::LPU, n), 0.0, 1e-9);
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(GtMinElev(0, 6, 0.05, r.data(), p, Listing::LPU, n), 4.0, 1e-9);
    EXPECT_EQ(n, 1);
    // a second entry of the thinned crest table: a time of positive elevation
    n = 2;
    const double t2 = GtMxElev(0, 20, 0.05, r.data(), p, Listing::LPU, n);
    EXPECT_EQ(n, 2);
    EXPECT_GT(SEALEV(t2, r.data(), p, Listing::LPU, e), 0.0);
    // fewer crests than asked, a rank above 100, a step that would never end: N 0, time 0
    struct Case {
        int n;
        double dt;
    } const cases[] = {{5, 0.05}, {101, 0.05}, {1, 0.0}, {1, -1.0}};
    for (const Case& c : cases) {
        n = c.n;
        EXPECT_EQ(GtMxElev(0, 6, c.dt, r.data(), p, Listing::LPU, n), 0.0);
        EXPECT_EQ(n, 0);
    }
    EXPECT_TRUE(out.has("  *** ERROR IN GtMxElev ***\n  Illegal Time Window    : ")) << out.text();
    // a surface that never rises above -1 has no highest crest
    R low{1, 0, 8, 0, 0, 0, 100, 0, 0};
    LOAINI(low.data(), kSpectralSeaLoaunt, Listing::LPU, e);
    n = 1;
    EXPECT_EQ(GtMxElev(0, 6, 0.05, low.data(), p, Listing::LPU, n), 0.0);
}

} // namespace
} // namespace zerin::test
