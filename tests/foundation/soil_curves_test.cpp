// The soil-curve generators against the API RP 2A formulas worked by hand: Matlock's soft and stiff
// clay p-y curves, the alpha-method t-z curve and the 9 Su tip, the sand p-y, t-z and q-z curves with
// their chart coefficients against the closed forms of the chart; the disc model's bearing factor,
// defaults and wedge; the finished tables, their thinning, the curve report and the tip search.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/disc_curves.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "foundation/soil_curves.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using V = std::vector<double>;
using testing::contains;
using testing::Listing;

const double kNoGroup[20] = {};

// F10.3 of V.
std::string ed_f3(double V) {
    return ed::F(V, 10, 3);
}

// Twenty soil parameters: the given ones, zeros behind.
V params(std::initializer_list<double> P) {
    V p(P);
    p.resize(20, 0.0);
    return p;
}

// The soft clay of the worked case: unit weight 8000 submerged (raised by 9810), Su 20 kPa, eps50 0.02,
// J 0.5, TresF T, plugged.
V soft_clay_soil_curves(double T = 0.9) {
    return params({8000 + 9810, 1, 20000, 0.02, 0.5, T});
}

// A finished table: N points of (resistance, displacement).
struct Table {
    int n = 0;
    double c[2 * soil::kMaxPoints] = {};
    int flag = 0;
    double r(int k) const { return c[2 * k]; }
    double y(int k) const { return c[2 * k + 1]; }
};

Table api(int ISOIL, int ILOAD, const V& P, const char* LABEL, double X, double GAMAVG = 17810,
          double D = 1.0, int LPU = 17, double T = 0.05, const double* GROUP = kNoGroup) {
    Table t;
    API_Soil(ISOIL, ILOAD, P.data(), LABEL, X, D, GAMAVG, 0.0, t.n, t.c, LPU, t.flag, T, GROUP);
    return t;
}

Table disc(int ISOIL, int ILOAD, const V& P, const char* LABEL, double X, double GAMAVG, int LPU = 17) {
    Table t;
    DISK_Soil(ISOIL, ILOAD, P.data(), LABEL, X, 1.0, GAMAVG, 0.0, t.n, t.c, LPU, t.flag, 0.05);
    return t;
}

// The positive branch of a finished p-y or t-z table must mirror its negative branch.
void expect_antisymmetric(const Table& t) {
    ASSERT_EQ(t.n % 2, 1);
    const int m = t.n / 2;
    EXPECT_EQ(t.r(m), 0.0);
    EXPECT_EQ(t.y(m), 0.0);
    for (int k = 1; k <= m; ++k) {
        EXPECT_EQ(t.r(m + k), -t.r(m - k)) << k;
        EXPECT_EQ(t.y(m + k), -t.y(m - k)) << k;
    }
}

// The points of positive displacement (resistance, displacement).
std::vector<std::pair<double, double>> positive(const Table& t) {
    std::vector<std::pair<double, double>> out;
    for (int k = 0; k < t.n; ++k)
        if (t.y(k) > 0) out.emplace_back(t.r(k), t.y(k));
    return out;
}

void expect_points(const Table& t, const std::vector<std::pair<double, double>>& want, const char* what) {
    const auto got = positive(t);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].first, want[k].first, 1e-9 * std::fabs(want[k].first) + 1e-9) << what << " " << k;
        EXPECT_NEAR(got[k].second, want[k].second, 1e-12) << what << " " << k;
    }
}

// Soft clay static at X 2: XR = 6/(8000/20000 + 0.5) = 6.6667 m, pu = 3 Su + g'X + J Su X/D = 96 kPa,
// yc = 2.5 eps50 D = 0.05; the API points 0.23, 0.33, 0.5, 0.72, 1 P at 0.1, 0.3, 1, 3, 8 yc and 10 D.
TEST(ApiClay, SoftClayStaticPyCurveHasMatlocksPoints) {
    const Table t = api(1, 1, soft_clay_soil_curves(), "P-Y", 2.0);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 13);
    expect_antisymmetric(t);
    expect_points(t,
                  {{22080, 0.005}, {31680, 0.015}, {48000, 0.05}, {69120, 0.15}, {96000, 0.4}, {96000, 10}},
                  "soft clay X 2");
    // Matlock's curve p/pu = 0.5 (y/yc)^(1/3) through every point up to 8 yc, within the API's rounding
    for (const auto& [p, y] : positive(t)) {
        if (y > 0.4) continue;
        EXPECT_NEAR(p / 96000, std::min(1.0, 0.5 * std::cbrt(y / 0.05)), 0.005) << y;
    }
}

// Below XR both clays give the same curve; beyond XR soft clay reaches 9 Su, stiff clay 12 Su; a
// critical depth below 2.5 D is raised to it (J 3: XR = 6/3.4 = 1.76 m becomes 2.5 m, so that X 2 is
// still shallow: pu = 60 000 + 16 000 + 120 000 = 196 kPa instead of 9 Su = 180 kPa).
TEST(ApiClay, CapacityAtDepthAndTheCriticalDepth) {
    const struct {
        const char* what;
        int soil;
        V par;
        double X, pu;
    } cases[] = {
        {"soft, shallow", 1, soft_clay_soil_curves(), 2.0, 96000},
        {"stiff, shallow", 2, soft_clay_soil_curves(), 2.0, 96000},
        {"soft, X 10", 1, soft_clay_soil_curves(), 10.0, 180000},
        {"stiff, X 10", 2, soft_clay_soil_curves(), 10.0, 240000},
        {"XR raised", 1, params({17810, 1, 20000, 0.02, 3.0}), 2.0, 196000},
    };
    for (const auto& c : cases) {
        const Table t = api(c.soil, 1, c.par, "P-Y", c.X);
        ASSERT_EQ(t.flag, 0) << c.what;
        EXPECT_NEAR(t.r(t.n - 1), c.pu, 1e-6) << c.what;
    }
}

// Cyclic at X 2: r = X/XR = 0.3, the 15 yc point 0.72 P r = 20 736 N/m at 0.75 m; beyond XR the 15 yc
// point repeats 0.72 P and the finished table drops it (11 points).
TEST(ApiClay, CyclicPyCurve) {
    const Table shallow = api(1, 2, soft_clay_soil_curves(), "P-Y", 2.0);
    ASSERT_EQ(shallow.flag, 0);
    expect_points(shallow,
                  {{22080, 0.005}, {31680, 0.015}, {48000, 0.05}, {69120, 0.15}, {20736, 0.75}, {20736, 10}},
                  "cyclic X 2");
    const Table deep = api(1, 2, soft_clay_soil_curves(), "P-Y", 10.0);
    ASSERT_EQ(deep.flag, 0);
    EXPECT_EQ(deep.n, 11);
    const double P = 180000;
    expect_points(deep,
                  {{0.23 * P, 0.005}, {0.33 * P, 0.015}, {0.5 * P, 0.05}, {0.72 * P, 0.15}, {0.72 * P, 10}},
                  "cyclic X 10");
    // the first cyclic switch with the cycle method and no cycles: f1 = e^0 + 0.1 = 1.1
    V p = soft_clay_soil_curves();
    p[7] = 1, p[8] = 1;
    EXPECT_NEAR(api(1, 2, p, "P-Y", 2.0).r(12), 1.1 * 20736, 1e-6);
}

// t-z at X 10: sigma'v = 8000 x 10 = 80 kPa, psi 0.25, alpha = 0.5 psi^-0.5 = 1.0, tmax = Su pi D with
// pi 3.1415 = 62 830 N/m. psi 0.2 would give alpha 1.118: capped at 1.
TEST(ApiClay, SkinFrictionAlphaCappedAtOne) {
    const Table t = api(1, 1, soft_clay_soil_curves(0.9), "T-Z", 10.0);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 15);
    expect_antisymmetric(t);
    const double tm = 62830;
    expect_points(t,
                  {{0.3 * tm, 0.0016},
                   {0.5 * tm, 0.0031},
                   {0.75 * tm, 0.0057},
                   {0.9 * tm, 0.008},
                   {tm, 0.01},
                   {0.9 * tm, 0.02},
                   {0.9 * tm, 10}},
                  "t-z X 10");
    const Table capped = api(1, 1, params({17810, 1, 16000, 0.02, 0.5, 0.9}), "T-Z", 10.0);
    EXPECT_NEAR(capped.r(capped.n - 3), 16000 * 3.1415, 1e-6); // alpha 1, not 1.118
    // psi 1.25 (X 2): alpha = 0.5 x 1.25^-0.25
    const Table stiff = api(1, 1, soft_clay_soil_curves(), "T-Z", 2.0);
    EXPECT_NEAR(stiff.r(12), 0.5 * std::pow(1.25, -0.25) * 20000 * 3.1415, 1e-6);
    // TresF 1: the points at 0.01 D, 0.02 D and 10 D are equal; the middle one is dropped
    const Table flat = api(1, 1, soft_clay_soil_curves(1.0), "T-Z", 10.0);
    EXPECT_EQ(flat.n, 13);
    expect_points(flat,
                  {{0.3 * tm, 0.0016},
                   {0.5 * tm, 0.0031},
                   {0.75 * tm, 0.0057},
                   {0.9 * tm, 0.008},
                   {tm, 0.01},
                   {tm, 10}},
                  "TresF 1");
    // a negative TresF is taken as 0.7
    EXPECT_NEAR(api(1, 1, soft_clay_soil_curves(-1.0), "T-Z", 10.0).r(14), 0.7 * tm, 1e-6);
}

// Tip: q = 9 Su; plugged Qp = q pi D^2/4 = 141 367.5 N, the table starting with the two tension points
// (-q2 1e-6, -1000 z2) and (-q2 1e-6, -z2 1e-6), q2 = Qp/4 at z2 = 0.002 D; open: q pi D t.
TEST(ApiClay, TipCurve) {
    const Table t = api(1, 1, soft_clay_soil_curves(), "Q-Z", 2.0);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 9);
    const double qp = 141367.5;
    EXPECT_NEAR(t.r(0), -0.035341875, 1e-15);
    EXPECT_NEAR(t.y(0), -2.0, 1e-15);
    EXPECT_NEAR(t.r(1), -0.035341875, 1e-15);
    EXPECT_NEAR(t.y(1), -2e-9, 1e-24);
    EXPECT_EQ(t.r(2), 0.0);
    EXPECT_EQ(t.y(2), 0.0);
    expect_points(
        t,
        {{0.25 * qp, 0.002}, {0.5 * qp, 0.013}, {0.75 * qp, 0.042}, {0.9 * qp, 0.073}, {qp, 0.1}, {qp, 10}},
        "plugged");
    V open = soft_clay_soil_curves();
    open[1] = 0;
    EXPECT_NEAR(api(1, 1, open, "Q-Z", 2.0).r(8), 180000 * 3.1415 * 0.05, 1e-6);
}

// Failures: each message after an empty line, two blanks in, the data messages with IERR= and the flag.
TEST(ApiClay, FailuresWriteTheirMessage) {
    const struct {
        const char* what;
        V par;
        const char* label;
        double X;
        const char* line;
    } cases[] = {
        {"Su 0 beyond XR", params({17810, 1, 0.0, 0.02, 0.5}), "P-Y", 10.0,
         "  *** API CODE 93: ERROR FROM PPEAK DATA IERR=    1"},
        {"Su 0 tip", params({17810, 1, 0.0, 0.02, 0.5}), "Q-Z", 10.0,
         "  *** API 93  CODE: ERROR IN TIP RESISTANCE DATAIERR=    1"},
        {"Su 0 skin", params({17810, 1, 0.0, 0.02, 0.5}), "T-Z", 10.0,
         "  *** API 93  CODE: ERROR IN SKIN FRICTION DATAIERR=    1"},
        {"label", soft_clay_soil_curves(), "X-Y", 2.0, "  **** ILLEGAL FORCE DIRECTION ****"},
        {"rate ratio", params({17810, 1, 20000, 0.02, 0.5, 0.9, 0, 1, 0, 0.1, 1.0, 0.0}), "P-Y", 2.0,
         "  *** API CODE 93: ERROR IN RATE FACTOR DATA IERR=    1"},
    };
    for (const auto& c : cases) {
        Listing lis;
        const Table t = api(1, 2, c.par, c.label, c.X, 17810, 1.0, lis.lun());
        EXPECT_EQ(t.flag, 1) << c.what;
        const auto lines = lis.lines();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[0], "") << c.what;
        EXPECT_EQ(lines[1], c.line) << c.what;
    }
}

// The closed forms of the API chart (Reese): alpha = phi/2, beta = 45 + phi/2, K0 0.4,
// Ka = tan^2(45 - phi/2): C1 = tan^2 b tan a / tan(b - phi) + K0 [tan phi sin b / (cos a tan(b - phi))
// + tan b (tan phi sin b - tan a)], C2 = tan b / tan(b - phi) - Ka, C3 = Ka (tan^8 b - 1) + K0 tan phi
// tan^4 b. The polynomial fits follow them within 3 % at 30 degrees and 6.5 % over 25 ... 40.
TEST(ApiSand, ChartCoefficientsFollowTheClosedForms) {
    for (double phi : {25.0, 30.0, 35.0, 40.0}) {
        const double r = M_PI / 180, a = phi / 2 * r, b = (45 + phi / 2) * r, p = phi * r, K0 = 0.4;
        const double ka = std::pow(std::tan(M_PI / 4 - p / 2), 2);
        const double c1 = std::pow(std::tan(b), 2) * std::tan(a) / std::tan(b - p) +
                          K0 * (std::tan(p) * std::sin(b) / (std::cos(a) * std::tan(b - p)) +
                                std::tan(b) * (std::tan(p) * std::sin(b) - std::tan(a)));
        const double c2 = std::tan(b) / std::tan(b - p) - ka;
        const double c3 = ka * (std::pow(std::tan(b), 8) - 1) + K0 * std::tan(p) * std::pow(std::tan(b), 4);
        double C1, C2, C3;
        soil::sand_coefficients(phi, C1, C2, C3);
        const double tol = phi == 30.0 ? 0.03 : 0.065;
        EXPECT_NEAR(C1 / c1, 1.0, tol) << phi;
        EXPECT_NEAR(C2 / c2, 1.0, tol) << phi;
        EXPECT_NEAR(C3 / c3, 1.0, tol) << phi;
        if (phi == 30.0) {
            EXPECT_NEAR(c1, 1.9117, 5e-5);
            EXPECT_NEAR(c2, 2.6667, 5e-5);
            EXPECT_NEAR(c3, 28.745, 5e-4);
            EXPECT_NEAR(C1, 1.96282, 1e-9);
            EXPECT_NEAR(C2, 2.74390, 1e-9);
            EXPECT_NEAR(C3, 28.19914, 1e-9);
        }
    }
    // the initial modulus: 30.7807 lb/in3 below the water table at 30 degrees, 11.0072 from 29 down
    EXPECT_NEAR(soil::sand_modulus(30, false, true), 30.7807 * 4.44898 / 1.6387063e-5, 1e-6);
    EXPECT_NEAR(soil::sand_modulus(30, false, true), 8.356758e6, 1.0);
    EXPECT_NEAR(soil::sand_modulus(29, false, true), 11.0072 * 4.44898 / 1.6387063e-5, 1e-6);
    EXPECT_NEAR(soil::sand_modulus(29, true, true), 11.0072 * 4.44898 / 1.6387063e-5, 1e-6);
}

// Sand p-y, phi 30, g' 10 000, D 1, X 5, static: pus = (C1 X + C2 D) g' X = 627 900 N/m, pud = C3 D g' X
// = 1 409 957 N/m; A = 3 - 0.8 X/D = -1 raised to 0.9; ym = 3.8 A pu/(k X) = 0.0513936 m. Every point
// lies on A pu tanh(k X y / (A pu)); of the ten only 0.1, 0.8, 2.7 and 100 ym survive the thinning.
TEST(ApiSand, PyCurveOnTheHyperbolicTangent) {
    const V sand = params({19810, 1, 30, 25});
    const Table t = api(3, 1, sand, "P-Y", 5.0, 19810);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 9);
    expect_antisymmetric(t);
    const double Apu = 0.9 * 627900, k = 30.7807 * 4.44898 / 1.6387063e-5, ym = 3.8 * Apu / (k * 5);
    EXPECT_NEAR(ym, 0.0513936, 1e-7);
    const double kept[] = {0.1, 0.8, 2.7, 100};
    const auto pts = positive(t);
    ASSERT_EQ(pts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].second, kept[i] * ym, 1e-12) << i;
        EXPECT_NEAR(pts[i].first / (Apu * std::tanh(k * 5 * pts[i].second / Apu)), 1.0, 1e-9) << i;
    }
    // at X 0 there is no resistance
    Listing lis;
    const Table none = api(3, 1, sand, "P-Y", 0.0, 19810, 1.0, lis.lun());
    EXPECT_EQ(none.flag, 1);
    EXPECT_TRUE(contains(lis.lines(), "  *** API 93: ERROR FROM PPEAK IERR=    1"));
}

// Sand t-z, delta 25, open tip (K 0.8), sigma'v 50 kPa: f = 0.8 x 50 000 x tan 25 = 18 652.3 Pa, tmax =
// f pi D = 58 597.8 N/m at 0.00254 m, kept to 10 D. The skin-friction limits and their screen notes.
TEST(ApiSand, SkinFrictionAndItsLimits) {
    testing::ListingAndScreen units;
    const Table t = api(3, 1, params({19810, 0, 30, 25}), "T-Z", 5.0, 19810);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 5);
    expect_points(t, {{58597.84264688, 0.00254}, {58597.84264688, 10}}, "t-z");
    EXPECT_NEAR(58597.84264688 / 3.14159, 18652.3, 0.05);
    EXPECT_EQ(units.screen(), "");
    // delta 45, plugged (K 1), X 6: f = 60 000 x tan 45 above the user's 50 000
    const Table limited = api(3, 1, params({19810, 1, 45, 45, 0, 0, 50000}), "T-Z", 6.0, 19810);
    EXPECT_NEAR(limited.r(4), 50000 * 3.14159, 1e-6);
    EXPECT_EQ(units.screen(), " **** User Defined Skin Fric Limit **\n SkinFric Limit:     50000.0\n");
    // no limit given: f = 100 000 x tan 45 becomes 81 300
    const Table standard = api(3, 1, params({19810, 1, 45, 45}), "T-Z", 10.0, 19810);
    EXPECT_NEAR(standard.r(4), 81300 * 3.14159, 1e-6);
    EXPECT_NE(units.screen().find(" SkinFric Limit:     81300.0\n"), std::string::npos);
    // a negative delta is 0.7 phi
    const Table seventy = api(3, 1, params({19810, 1, 30, -1}), "T-Z", 5.0, 19810);
    EXPECT_NEAR(seventy.r(4), 50000 * std::tan(21 * 3.14159 / 180) * 3.14159, 1e-6);
}

// Sand tip: Nq(25) = 0.065 x 625 - 1.1886 x 25 + 9.4286 = 20.3386, q = Nq sigma'v = 1.01693e6 Pa, Qp =
// q pi D^2/4 = 798 694 N; a QpLim of 0 is no limit, 5e5 limits q.
TEST(ApiSand, TipCurveAndItsLimit) {
    EXPECT_NEAR(soil::sand_nq(25), 20.3386, 1e-12);
    const Table t = api(3, 1, params({19810, 1, 30, 25}), "Q-Z", 5.0, 19810);
    ASSERT_EQ(t.flag, 0);
    EXPECT_NEAR(t.r(t.n - 1), 20.3386 * 50000 * 3.14159 / 4, 1e-6);
    EXPECT_NEAR(t.r(t.n - 1), 798694, 0.5);
    const Table limited = api(3, 1, params({19810, 1, 30, 25, 0, 5e5}), "Q-Z", 5.0, 19810);
    EXPECT_NEAR(limited.r(limited.n - 1), 5e5 * 3.14159 / 4, 1e-6);
    // a rate method other than 0 has no factor: 1 with a warning
    Listing lis;
    const Table cyc = api(3, 2, params({19810, 1, 30, 25, 0, 0, 0, 1, 2}), "Q-Z", 5.0, 19810, 1.0, lis.lun());
    EXPECT_EQ(cyc.flag, 0);
    EXPECT_NEAR(cyc.r(cyc.n - 1), 798694, 0.5);
    EXPECT_TRUE(contains(lis.lines(), "  *** WARNING: NO RATE FACTOR DEFINED FOR METHOD    2, 1.0 USED"));
    Listing bad;
    EXPECT_EQ(api(3, 1, params({19810, 1, 30, 25}), "XYZ", 5.0, 19810, 1.0, bad.lun()).flag, 1);
    EXPECT_TRUE(contains(bad.lines(), "  *** ILLEGAL LOAD DIRECTION ***"));
}

// Codes out of range: the message, flag -1, no generator called (nothing else written).
TEST(SoilEntries, IllegalCodes) {
    const struct {
        bool disc;
        int soil, load;
        const char* line;
    } cases[] = {
        {false, 4, 1, "  *** Illegal Soil Type, iSoilTyp =       4"},
        {false, 0, 1, "  *** Illegal Soil Type, iSoilTyp =       0"},
        {false, 1, 3, "  *** Illegal Load Type, iLoadTyp =       3"},
        {true, 3, 1, "  *** Illegal Soil Type, iSoilTyp =       3"},
        {true, 2, 0, "  *** Illegal Load Type, iLoadTyp =       0"},
    };
    for (const auto& c : cases) {
        Listing lis;
        const Table t = c.disc
                            ? disc(c.soil, c.load, soft_clay_soil_curves(), "P-Y", 2.0, 17810, lis.lun())
                            : api(c.soil, c.load, soft_clay_soil_curves(), "P-Y", 2.0, 17810, 1.0, lis.lun());
        EXPECT_EQ(t.flag, -1) << c.line;
        EXPECT_EQ(t.n, 0) << c.line;
        EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", c.line}));
    }
}

// The thinning: of a run of points at the last resistance (within 0.001) only the first is kept, and
// the last point always; input and output may be the same table.
TEST(SoilEntries, ThinningOfTheEndPlateau) {
    const struct {
        V in, out;
    } cases[] = {
        {{1, 1, 2, 2, 2, 3, 2.0005, 4, 2, 5}, {1, 1, 2, 2, 2, 5}},
        {{1, 1, 2, 2, 1.9, 3, 2, 4}, {1, 1, 2, 2, 1.9, 3, 2, 4}},
        {{0, 0, 0, 1, 0, 2}, {0, 0, 0, 2}},
        {{5, 1}, {5, 1}},
    };
    for (const auto& c : cases) {
        V t = c.in;
        int n = static_cast<int>(t.size()) / 2;
        CRVCMP(t.data(), t.data(), n);
        t.resize(static_cast<std::size_t>(2 * n));
        EXPECT_EQ(t, c.out);
    }
}

// Disc bearing factor: 4.5 down to 5 D, 0.5 (4 (X + 7D)/8D + 5 (X + 10D)/10D) between, 9 below 8 D.
TEST(DiscModel, BearingFactor) {
    EXPECT_EQ(soil::disc_bearing(5.0, 1.0), 4.5);
    EXPECT_NEAR(soil::disc_bearing(5.0 + 1e-12, 1.0), 6.75, 1e-9);
    EXPECT_NEAR(soil::disc_bearing(8.0, 1.0), 8.25, 1e-12);
    EXPECT_EQ(soil::disc_bearing(8.0 + 1e-12, 1.0), 9.0);
    EXPECT_NEAR(soil::disc_bearing(10.0, 2.0), 4.5, 1e-12);
}

// Defaults on the generator's copy: the residual ratio within 0.7 .. 0.9, OCR 0 -> 1 (b 2.2 below 2,
// 1.5 up to 10, 1.1 beyond), OCR above 100 -> 100, a within 0.75 .. 1, the clay tip limit 9 Su, the
// sand tip limit 1e6 (0.0163 d^2 - 0.2763 d + 2.1543) = 8.5353e6 N/m2 for delta 30.
TEST(DiscModel, ParameterDefaults) {
    double work[2 * soil::kMaxPoints];
    int n = 0, e = 0;
    Listing lis;
    V clay = params({17810, 1, 20000, 30, 20, 0.3, 0.5, 0, 0});
    clay[18] = 0.5;
    DISK_ClAY("Static  ", clay.data(), "Q-Z", 2.0, 1.0, 17810, 0.0, 0.05, 10.0, n, work, lis.lun(), e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ((V{clay[8], clay[7], clay[6], clay[18], clay[19]}), (V{1.0, 2.2, 0.75, 0.7, 180000}));
    const struct {
        double ocr, b, rho;
        V want; // OCR, b, residual ratio
    } sands[] = {{5, 0, 0.95, {5, 1.5, 0.9}}, {20, 0, 0.8, {20, 1.1, 0.8}}, {500, 1.7, 0.8, {100, 1.7, 0.8}}};
    for (const auto& c : sands) {
        V sand = params({19810, 1, 30, 30, 0.3, 1.2, c.b, c.ocr});
        sand[18] = c.rho;
        DISK_Sand("Static  ", sand.data(), "Q-Z", 5.0, 1.0, 19810, 0.0, 0.05, 10.0, n, work, lis.lun(), e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ((V{sand[7], sand[6], sand[18]}), c.want) << c.ocr;
        EXPECT_EQ(sand[5], 1.0);
        EXPECT_NEAR(sand[19], 8.5353e6, 1.0);
    }
}

// Clay p-y, A = B = 30: s = 0 and the wedge factor is L = cos B. Su 20 kPa, E = 1000 Su, a 1, b 2.2,
// X 2 (Np 4.5), D 1: P = 90 000 N/m, ymax = 3.42 b D L P/(2 a E) = 0.0147 is moved out to 0.2 D
// (r1 = 13.6), Kr = 2aE/(0.9 b D L P) = 259 is bounded to 3.8/0.2 = 19 (r2 = 0.0733): Kc = 19. The
// points 0.04 i carry P L th(19 y)/(0.5 a n), n = b + 0.3 = 2.5, then (10 D, the fifth).
TEST(DiscModel, ClayPyCurveByHand) {
    const V clay = params({17810, 1, 20000, 30, 30, 0.3, 1.0, 0, 1});
    const Table t = disc(1, 1, clay, "P-Y", 2.0, 17810);
    ASSERT_EQ(t.flag, 0);
    EXPECT_EQ(t.n, 13);
    const double scale = 90000 * std::cos(30 * 3.1415 / 180) / 1.25;
    std::vector<std::pair<double, double>> want;
    for (int i = 1; i <= 5; ++i) want.emplace_back(scale * std::tanh(9.5 * 0.04 * i), 0.04 * i);
    want.emplace_back(want.back().first, 10.0);
    expect_points(t, want, "disc clay");
    EXPECT_NEAR(want[0].first, 22616.40107, 1e-5);
}

// Sand p-y, phi 30, delta 20, X 5, OCR 1, K0 0 -> (1 - sin phi) = 0.50001: pu = min(pu1, pud, pus) with
// pu1 = Np sigma'h (X + D) = 675 018, pus = 627 900; L = A pu D (A 0.9). G from 1000 L/2.6 is raised to
// 3800 b L F/(Np a), so ymax = 3.42 D/7600 = 0.00045 m; the API reference ym0 = 0.0514 is larger but
// below 0.1 D: ymax = 0.1 D, r1 = 0.1/0.00045; Kr bounded to 3.8/0.1: Kc = 38. Points at 0.02 i with
// L th(38 y)/(0.5 a n), n = 2.5.
TEST(DiscModel, SandPyCurveByHand) {
    const V sand = params({19810, 1, 30, 20, 0.3, 1.0, 0, 1});
    const Table t = disc(2, 1, sand, "P-Y", 5.0, 19810);
    ASSERT_EQ(t.flag, 0);
    const auto pts = positive(t);
    ASSERT_GE(pts.size(), 5u);
    const double L = 0.9 * 627900;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(pts[i - 1].second, 0.02 * i, 1e-12) << i;
        EXPECT_NEAR(pts[i - 1].first / (L * std::tanh(19 * 0.02 * i) / 1.25), 1.0, 1e-9) << i;
    }
    EXPECT_NEAR(pts[0].first, 163975.6936, 1e-3);
    EXPECT_EQ(pts.back().second, 10.0);
}

// Sand t-z: fs = K0 sigma'v tan delta; with G raised to its bound the shape does not depend on K0,
// so the curve of K0 0 is the curve of K0 1 times (1 - sin 30) = 0.50001.
TEST(DiscModel, SandEarthPressureDefault) {
    const Table zero = disc(2, 1, params({19810, 1, 30, 30, 0.3, 1.0, 0, 1, 0}), "T-Z", 5.0, 19810);
    const Table one = disc(2, 1, params({19810, 1, 30, 30, 0.3, 1.0, 0, 1, 1}), "T-Z", 5.0, 19810);
    ASSERT_EQ(zero.flag, 0);
    ASSERT_EQ(one.flag, 0);
    ASSERT_EQ(zero.n, one.n);
    for (int k = 0; k < zero.n; ++k) {
        if (one.r(k) == 0.0) continue;
        EXPECT_NEAR(zero.r(k) / one.r(k), 0.50001, 1e-5) << k;
        EXPECT_NEAR(zero.y(k), one.y(k), 1e-15) << k;
    }
    // the residual ratio at 2 zmax and 10 D: zmax = 0.0009 Np D = 0.00405 m, rho_r 0.7 by default
    const auto pts = positive(one);
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_NEAR(pts[4].second, 0.00405, 1e-12);
    EXPECT_NEAR(pts[5].second, 0.0081, 1e-12);
    EXPECT_NEAR(pts[5].first, 0.7 * pts[4].first, 1e-9);
    EXPECT_EQ(pts[6].second, 10.0);
    // delta 0: no skin friction
    Listing lis;
    EXPECT_EQ(disc(2, 1, params({19810, 1, 30, 0, 0.3, 1.0}), "T-Z", 5.0, 19810, lis.lun()).flag, -1);
    EXPECT_TRUE(contains(lis.lines(), "  *** DISK CODE 98: ERROR IN SKIN FRICTION DATAIERR=    1"));
    EXPECT_TRUE(contains(lis.lines(), "  *** ERROR IN API_Soil ***"));
}

// A wedge angle B steeper than A (no real s) or a zero A (division by zero) fails the curve in the
// generator's frame, not with NaN points.
TEST(DiscModel, WedgeAnglesWithoutValue) {
    const struct {
        int soil;
        V par;
        const char* label;
    } cases[] = {
        {1, params({17810, 1, 20000, 20, 30}), "P-Y"},
        {1, params({17810, 1, 20000, 20, 30}), "T-Z"},
        {1, params({17810, 1, 20000, 0, 0}), "P-Y"},
        {1, params({17810, 1, 20000, 30, 0}), "P-Y"}, // L = 0: no peak displacement
        {2, params({19810, 1, 20, 30}), "P-Y"},
        {2, params({19810, 1, 0, 0}), "P-Y"},
    };
    for (const auto& c : cases) {
        Listing lis;
        const Table t = disc(c.soil, 1, c.par, c.label, 5.0, 19810, lis.lun());
        EXPECT_EQ(t.flag, -1) << c.soil << c.label;
        EXPECT_EQ(lis.lines(),
                  (std::vector<std::string>{"", "  *** DISK CODE 98: ERROR IN WEDGE ANGLE DATA IERR=    1",
                                            "", "  *** ERROR IN API_Soil ***"}));
    }
}

// Cyclic loading with the first switch off still scales the disc clay tip by the first factor (method
// 1, no cycles: 1.1); the p-y curve is not scaled by it.
TEST(DiscModel, FirstFactorOfTheTipCurve) {
    V clay = params({17810, 1, 20000, 30, 30, 0.3, 1.0, 0, 1});
    clay[10] = 1; // method 1, switch (10) off
    const Table st = disc(1, 1, clay, "Q-Z", 2.0, 17810), cy = disc(1, 2, clay, "Q-Z", 2.0, 17810);
    ASSERT_EQ(cy.flag, 0);
    EXPECT_NEAR(cy.r(cy.n - 1), 1.1 * st.r(st.n - 1), 1e-6);
    EXPECT_NEAR(st.r(st.n - 1), 180000 * 3.1415 / 4, 1e-6);
    EXPECT_EQ(disc(1, 2, clay, "P-Y", 2.0, 17810).r(10), disc(1, 1, clay, "P-Y", 2.0, 17810).r(10));
    // disc sand: a rate method other than 0 has no factor: 1 with a warning
    V sand = params({19810, 1, 30, 25, 0.3, 1.0, 0, 1});
    sand[9] = 1, sand[10] = 1;
    Listing lis;
    const Table scy = disc(2, 2, sand, "Q-Z", 5.0, 19810, lis.lun()),
                sst = disc(2, 1, sand, "Q-Z", 5.0, 19810);
    ASSERT_EQ(scy.flag, 0);
    EXPECT_EQ(scy.r(scy.n - 1), sst.r(sst.n - 1));
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{
                               "", "  *** WARNING: NO RATE FACTOR DEFINED FOR METHOD    1, 1.0 USED"}));
}

// The curve report: the title and heads once, then one row per curve with the points of positive
// displacement (p-y in MN/m, t-z as stress in MPa over pi D, q-z in MN).
TEST(CurveReport, RowsOfTheSoftClayLayer) {
    Listing lis;
    int e = 0;
    Pils20(-999, 0, "", 0, 0, 0, 0, 0, 0, 0, nullptr, lis.lun(), e);
    const Table py = api(1, 1, soft_clay_soil_curves(), "P-Y", 2.0),
                tz = api(1, 1, soft_clay_soil_curves(), "T-Z", 2.0),
                qz = api(1, 1, soft_clay_soil_curves(), "Q-Z", 2.0);
    Pils20(1, 1, "P-Y", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, py.n, py.c, lis.lun(), e);
    Pils20(1, 1, "T-Z", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, tz.n, tz.c, lis.lun(), e);
    Pils20(1, 1, "Q-Z", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, qz.n, qz.c, lis.lun(), e);
    EXPECT_EQ(e, 0);
    const auto lines = lis.lines();
    ASSERT_EQ(lines.size(), 11u);
    for (int k : {0, 1, 2, 4, 5}) EXPECT_EQ(lines[k], "") << k;
    EXPECT_EQ(lines[3], " -------------------------  A P I  _  S O I L  ------------------------------");
    EXPECT_EQ(lines[6], std::string(" Type     Dir      Ztop     Zbotm     Depth       Do") +
                            "    GamAvg   Np    For/Strss   Disp    " + "  F2/S2      d2     " +
                            "  F3/S3      d3     " + "  F4/S4      d4     ");
    EXPECT_EQ(lines[7], std::string("                   [m]       [m]       [m]h      [m]") +
                            "    [kN/m3]        [MN/MPa]    [m]     " + "[MN/MPa]    [m]     " +
                            "[MN/MPa]    [m]     ");
    EXPECT_EQ(
        lines[8],
        " SoftClay P-Y     0.000    -4.000     2.000     1.000    17.810   6     0.022     0.005     "
        "0.032     0.015     0.048     0.050     0.069     0.150     0.096     0.400     0.096    10.000");
    // t-z at X 2: psi = 20 000 / 16 000 = 1.25, alpha = 0.5 x 1.25^-0.25 = 0.47287, f = alpha Su =
    // 9457 Pa; shown as tmax / (pi D) with pi 3.14159 against the generator's 3.1415
    const double f = 0.5 * std::pow(1.25, -0.25) * 20000 * 3.1415 / 3.14159 * 1e-6;
    EXPECT_EQ(lines[9].substr(0, 87), " SoftClay T-Z     0.000    -4.000     2.000     1.000    17.810   7" +
                                          ed_f3(0.3 * f) + "     0.002");
    EXPECT_EQ(lines[10],
              " SoftClay Q-Z     0.000    -4.000     2.000     1.000    17.810   6     0.035     0.002     "
              "0.071     0.013     0.106     0.042     0.127     0.073     0.141     0.100     0.141    "
              "10.000");
}

// DISCSOIL rows show their own soil names; bad codes count the error counter down.
TEST(CurveReport, DiscLabelsAndBadCodes) {
    Listing lis;
    int e = 0;
    const double pt[6] = {-1e6, -1, 0, 0, 1e6, 1};
    Pils20(1, 2, "P-Y", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, 3, pt, lis.lun(), e, 5);
    Pils20(2, 1, "P-Y", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, 3, pt, lis.lun(), e, 5);
    EXPECT_EQ(e, 0);
    Pils20(3, 1, "P-Y", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, 3, pt, lis.lun(), e, 5);
    Pils20(1, 7, "P-Y", 1.0, 17810, 0.0, 2.0, 0.0, -4.0, 3, pt, lis.lun(), e);
    EXPECT_EQ(e, -2);
    const auto lines = lis.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, 13), " Clay     P-Y");
    EXPECT_EQ(lines[1].substr(0, 13), " Sand     P-Y");
    EXPECT_EQ(lines[3], "  *** Illegal Soil Type, iSoilTyp =       3");
    EXPECT_EQ(lines[5], "  *** Illegal Load Type, iLoadTyp =       7");
}

// The tip search: layers 0/-5 and -5/-10 below a soil surface at -10; a tip on a layer's bottom
// belongs to that layer, one on its top to the layer above; the first pile of the soil in input order
// is taken; piles of other soils are passed over.
TEST(TipSearch, FirstPileWhoseTipLiesInTheLayer) {
    V soil = {5, 2, -10, 1, 1, 1, 0, -5, 21, -5, -10, 22};
    soil.resize(30, 9.9e36);
    const std::vector<std::int32_t> mpile = {1, 0, 0, 3, 0, 0, 0, 0, 0, 0, //
                                             2, 0, 0, 5, 0, 0, 0, 0, 0, 0, //
                                             3, 0, 0, 5, 0, 0, 0, 0, 0, 0, //
                                             4, 0, 0, 5, 0, 0, 0, 0, 0, 0};
    const struct {
        V tips; // D, t, z per pile
        int layer1, layer2;
    } cases[] = {
        {{1, .1, -12, 1, .1, -15, 2, .2, -13, 1, .1, -20}, 2, 4},   // bottom of layer 1; bottom of layer 2
        {{1, .1, -12, 1, .1, -10, 2, .2, -13, 1, .1, -17}, 3, 4},   // on the top: layer above (none)
        {{1, .1, -12, 1, .1, -21, 2, .2, -14.9, 1, .1, -14}, 3, 0}, // first of two; none above -20
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TIPPIL(mpile.data(), 4, 5, 1, c.tips.data(), soil.data()), c.layer1);
        EXPECT_EQ(TIPPIL(mpile.data(), 4, 5, 2, c.tips.data(), soil.data()), c.layer2);
    }
}

} // namespace
} // namespace zerin
