// The pile-group modification against the group-efficiency formulas worked by hand: spacing S 3 m,
// ratio x 3, D 1 in the soft clay of the worked case (Su 20 kPa, eps50 0.02, J 0.5) at X 2, where the
// single-pile reference displacement is yc = 2.5 eps50 D = 0.05 m; the dynamic interaction of n piles;
// the limits, the listing and screen lines and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/pile_groups.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "foundation/soil_curves.hpp"
#include "platform/errors.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using V = std::vector<double>;
using testing::contains;

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// A pile-group row: S 3, x 3, one pile, then the given (row, value) pairs.
V row(std::initializer_list<std::pair<int, double>> VALUES = {}) {
    V g(20, 0.0);
    g[0] = 3.0, g[1] = 3.0, g[2] = 1.0;
    for (const auto& [j, v] : VALUES) g[j - 1] = v;
    return g;
}

V clay(double SU = 20000, double EPS50 = 0.02) {
    V p = {17810, 1, SU, EPS50, 0.5, 0.9};
    p.resize(20, 0.0);
    return p;
}

V sand() {
    V p = {19810, 1, 30, 25};
    p.resize(20, 0.0);
    return p;
}

struct GroupRun {
    int n = 0, flag = 0;
    double c[2 * soil::kMaxPoints] = {};
    V plain; // the same curve without the group
    std::string listing, screen;
};

GroupRun run(int ISOIL, const V& PAR, const char* LABEL, const V& GROUP, double X = 2.0,
             double GAMAVG = 17810) {
    GroupRun r;
    testing::ListingAndScreen units;
    const V none(20, 0.0);
    int n0 = 0, e0 = 0;
    double c0[2 * soil::kMaxPoints];
    API_Soil(ISOIL, 1, PAR.data(), LABEL, X, 1.0, GAMAVG, 0.0, n0, c0, 17, e0, 0.05, none.data());
    r.plain.assign(c0, c0 + 2 * n0);
    const std::string before = units.screen();
    API_Soil(ISOIL, 1, PAR.data(), LABEL, X, 1.0, GAMAVG, 0.0, r.n, r.c, 17, r.flag, 0.05, GROUP.data());
    r.listing = units.listing();
    r.screen = units.screen().substr(before.size());
    return r;
}

// Every resistance scaled by F and every displacement by G against the curve without the group.
void expect_scaled(const GroupRun& r, double F, double G, const char* what) {
    ASSERT_EQ(static_cast<std::size_t>(2 * r.n), r.plain.size()) << what;
    for (int k = 0; k < r.n; ++k) {
        EXPECT_NEAR(r.c[2 * k], F * r.plain[2 * k], 1e-9 * std::fabs(r.plain[2 * k]) + 1e-15)
            << what << " " << k;
        EXPECT_NEAR(r.c[2 * k + 1], G * r.plain[2 * k + 1], 1e-12 * std::fabs(r.plain[2 * k + 1]) + 1e-18)
            << what << " " << k;
    }
}

// Soft clay p-y, selector 0: R = 0.49 ln 3 - 0.02 = 0.518320, f = 1 - 0.35 e^(-180 x 0.05 / 3) =
// 0.982575, ff = R f = 0.509288; the Data2 echo and the factors on the screen, PGLTMF on the listing.
TEST(PileGroup, SoftClayPyFactor) {
    const GroupRun r = run(1, clay(), "P-Y", row());
    ASSERT_EQ(r.flag, 0) << r.listing;
    // the natural logarithm divided by that of 2.7182817
    const double ff = (0.49 * std::log(3.0) / 0.99999996963214 - 0.02) * (1 - 0.35 * std::exp(-3.0));
    EXPECT_NEAR(ff, 0.518320 * 0.982575, 1e-6);
    expect_scaled(r, ff, 1.0, "p-y");
    const auto screen = lines_of(r.screen);
    ASSERT_EQ(screen.size(), 22u) << r.screen;
    EXPECT_EQ(screen[0], "");
    EXPECT_EQ(screen[1], "");
    EXPECT_EQ(screen[2], " PGF-CLAY :  Contents of Data2  ");
    EXPECT_EQ(screen[3], " Data2 parameter no:  1 :        1.000");  // n
    EXPECT_EQ(screen[7], " Data2 parameter no:  5 :        3.000");  // S
    EXPECT_EQ(screen[20], " Data2 parameter no: 18 :        0.000"); // rho
    EXPECT_EQ(screen[21], " ForceFac, DispFac and Depth:     0.509     1.000     2.000");
    EXPECT_TRUE(contains(lines_of(r.listing), "  PGLTMF=     0.509  PGDMF=     1.000"));
}

// Soft clay t-z, tip code 1 and value 0.5: R = 0.0016 x^5 - ... - 2.6878 = 0.6962, f = 1 - 0.155 e^-0.16,
// the factor 0.60424 raised to 0.7 since x > 2.5. With the rate switch (type 1, a 0.1): Fr = 0.96034.
// Q-z with tip code 0: R = 2/pi + 0.5 = 1.1366 limited to 1, ff = 1 - 0.35 e^-1.6 = 0.929336, 0.5 with
// the cap switch; the two tension points are scaled as the others.
TEST(PileGroup, SoftClayAxialFactors) {
    const struct {
        const char* what;
        const char* label;
        V group;
        double ff;
        const char* line;
    } cases[] = {
        {"t-z", "T-Z", row({{4, 1}, {5, 0.5}}), 0.7, "  PGLTMF=     0.700  PGDMF=     1.000"},
        {"t-z rate", "T-Z", row({{4, 1}, {5, 2.0}, {11, 1}, {13, 1}}), 0.960339094,
         "  PGLTMF=     0.960  PGDMF=     1.000"},
        {"q-z", "Q-Z", row(), 1 - 0.35 * std::exp(-1.6), "  PGLTMF=     0.929  PGDMF=     1.000"},
        {"q-z cap", "Q-Z", row({{7, 1}}), 0.5, "  PGLTMF=     0.500  PGDMF=     1.000"},
        {"q-z tip code 2", "Q-Z", row({{4, 2}, {5, 1.0}}), 1 - 0.35 * std::exp(-1.6),
         "  PGLTMF=     0.929  PGDMF=     1.000"},
    };
    for (const auto& c : cases) {
        const GroupRun r = run(1, clay(), c.label, c.group, 10.0);
        ASSERT_EQ(r.flag, 0) << c.what << r.listing;
        expect_scaled(r, c.ff, 1.0, c.what);
        EXPECT_TRUE(contains(lines_of(r.listing), c.line)) << c.what << "\n" << r.listing;
    }
    EXPECT_NEAR(0.6962 * (1 - 0.155 * std::exp(-0.16)), 0.60424, 1e-5);
    EXPECT_NEAR(1 - 0.35 * std::exp(-1.6), 0.929336, 1e-6);
}

// Stiff clay p-y, x 10, selector 0 (R = 0.601 ln 10 - 0.234 = 1.15 -> 1), eps50 0.0482012 (yr = 0.1205 m,
// f = 1 - 0.35 e^(-180 yr / 10) = 0.96) and rate type 1 (Fd = 8.2 -> 1.25): ff = 1.2 is printed but
// the curve is scaled by 1.0; Su 1e5 passes the stiff-clay strength test.
TEST(PileGroup, StiffClayFactorAboveOneScalesByOne) {
    const GroupRun r = run(2, clay(1e5, 0.0482012), "P-Y", row({{1, 10}, {2, 10}, {10, 1}, {13, 1}}), 10.0);
    ASSERT_EQ(r.flag, 0) << r.listing;
    EXPECT_TRUE(contains(lines_of(r.listing), "  PGLTMF=     1.200  PGDMF=     1.000")) << r.listing;
    expect_scaled(r, 1.0, 1.0, "stiff");
    EXPECT_NE(r.screen.find(" ForceFac, DispFac and Depth:     1.000     1.000    10.000"),
              std::string::npos);
}

// Sand: the liquefaction flag limits ff to 0.01 with both warnings; without it the p-y factor is
// R = 1 - e^(0.25 - 0.425 x) = 0.64121 (selector 1) times f = 1 - 0.35 e^(-22.5 yr / S), yr = 3.8 A pu
// D/(k X) = ym; t-z with phi 30: R = 1.34528 within 1 .. 1.4, phi 20: 0.85; no PGLTMF line.
TEST(PileGroup, SandFactors) {
    const GroupRun liq = run(3, sand(), "P-Y", row({{19, 30}, {20, 1}}), 5.0, 19810);
    ASSERT_EQ(liq.flag, 0);
    expect_scaled(liq, 0.01, 1.0, "liquefaction");
    const auto lis = lines_of(liq.listing);
    EXPECT_TRUE(contains(lis, "  *** WARNING: LIQUFACTION RISK IN SAND LAYER***"));
    EXPECT_TRUE(contains(lis, "  *** SOIL RESISTANCE MIGHT BE TOO LOW ***"));
    EXPECT_EQ(liq.listing.find("PGLTMF"), std::string::npos);
    EXPECT_NE(liq.screen.find(" PGF-SAND :  Contents of Data2  "), std::string::npos);
    EXPECT_NE(liq.screen.find(" Data2 parameter no:  2 :       30.000"), std::string::npos); // phi
    EXPECT_NE(liq.screen.find(" Data2 parameter no: 18 :        1.000"), std::string::npos); // flag
    const double ym = 0.0513935671658774;
    const GroupRun py = run(3, sand(), "P-Y", row({{1, 0.3}, {6, 1}, {19, 30}}), 5.0, 19810);
    expect_scaled(py, (1 - std::exp(0.25 - 0.425 * 3)) * (1 - 0.35 * std::exp(-22.5 * ym / 0.3)), 1.0,
                  "sand p-y");
    // at S 3 the same ratio meets the lower limits: f 0.762 is raised to 0.8, ff 0.327 to 0.4
    expect_scaled(run(3, sand(), "P-Y", row({{19, 30}}), 5.0, 19810), 0.4, 1.0, "sand p-y at S 3");
    const double f = 1 - 0.155 * std::exp(-0.16);
    // phi 30: ff = 1.16759 from the model, a force factor of 1 on the curve
    const double d2[18] = {1, 30, 0, 3, 3}, ref[3] = {1, 0.00254, 10};
    double ff = 0, df = 0;
    int e = 0;
    PGMSAND("T-Z", d2, ref, ff, df, 17, e);
    EXPECT_NEAR(ff, 1.3452794435 * f, 1e-9);
    expect_scaled(run(3, sand(), "T-Z", row({{19, 30}}), 5.0, 19810), 1.0, 1.0, "phi 30");
    expect_scaled(run(3, sand(), "T-Z", row({{19, 20}}), 5.0, 19810), 0.85 * f, 1.0, "phi 20");
}

// Dynamic interaction, n 4, beta 0.05, T 10 s, G by default 16 335 000, nu 0.4, rho 1800: df = 1 +
// (n - 1) sqrt(1/2x) e^(-beta w S/V) cos(w S/V) with Vp for p-y (2.22421), Vs for t-z (2.22329); ff
// stays 1; one pile gives df 1. Sand with T 0 and G 0 takes 10 s and 66 832 500 (nu 0.33): 2.22443.
TEST(PileGroup, DynamicDisplacementFactor) {
    const V dyn = {4, 0, 0, 0, 3, 3, 0, 1, 1, 0, 0, 0, 0, 10, 0.05, 0, 0, 1800};
    const double ref[3] = {1, 0.05, 10};
    const struct {
        const char* label;
        double n, df;
    } cases[] = {
        {"P-Y", 4, 2.2242103556}, {"T-Z", 4, 2.2232942631}, {"Q-Z", 4, 2.2232942631}, {"P-Y", 1, 1.0}};
    for (const auto& c : cases) {
        V d = dyn;
        d[0] = c.n;
        double ff = 0, df = 0;
        int e = 0;
        PGMCSOFT(c.label, d.data(), ref, ff, df, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(ff, 1.0) << c.label;
        EXPECT_NEAR(df, c.df, 1e-9) << c.label << c.n;
    }
    const V sand_dyn = {4, 30, 0, 3, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0.05, 0, 0, 1800, 0};
    double ff = 0, df = 0;
    int e = 0;
    PGMSAND("P-Y", sand_dyn.data(), ref, ff, df, 17, e);
    EXPECT_NEAR(df, 2.2244282942, 1e-9);
    // through the curve: the displacements grow, the resistances stay
    const GroupRun r = run(1, clay(), "P-Y", row({{3, 4}, {8, 1}, {14, 10}, {15, 0.05}, {18, 1800}}));
    ASSERT_EQ(r.flag, 0) << r.listing;
    expect_scaled(r, 1.0, 2.22421035556345, "dynamic p-y");
    EXPECT_TRUE(contains(lines_of(r.listing), "  PGLTMF=     1.000  PGDMF=     2.224"));
}

// Faults of the factor models: flag 4 and a line; the curve is left as it was, API_PilGrp and API_Soil
// add their lines and the flag becomes -1. A selector or tip code out of range is no longer a factor
// left over from an earlier call; a dynamic switch without a mass density, spacing ratio or a
// Poisson's ratio below 0.5 has no interaction value.
TEST(PileGroup, ModelFaults) {
    const struct {
        const char* what;
        const char* label;
        V group;
        const char* line;
    } cases[] = {
        {"selector", "P-Y", row({{6, 4}}), "  **** ILLEGAL P-Y FORMULA SELECTOR:       4"},
        {"negative selector", "P-Y", row({{6, -1}}), "  **** ILLEGAL P-Y FORMULA SELECTOR:      -1"},
        {"tip code", "Q-Z", row({{4, 3}}), "  **** ILLEGAL CLAY TIP CODE:       3"},
        {"mass density", "P-Y", row({{8, 1}}), "  **** ILLEGAL MASS DENSITY:  0.0000E+00"},
        {"spacing ratio", "T-Z", row({{2, 0}, {9, 1}, {18, 1800}}),
         "  **** ILLEGAL SPACING RATIO S/D:  0.0000E+00"},
        {"spacing ratio of the logarithm", "P-Y", row({{2, -1}}),
         "  **** ILLEGAL SPACING RATIO S/D: -1.0000E+00"},
        {"Poisson's ratio", "P-Y", row({{8, 1}, {17, 0.5}, {18, 1800}}),
         "  **** ILLEGAL POISSON RATIO:  5.0000E-01"},
    };
    for (const auto& c : cases) {
        const GroupRun r = run(1, clay(), c.label, c.group, 10.0);
        EXPECT_EQ(r.flag, -1) << c.what;
        expect_scaled(r, 1.0, 1.0, c.what);
        const auto lis = lines_of(r.listing);
        EXPECT_TRUE(contains(lis, c.line)) << c.what << "\n" << r.listing;
        EXPECT_TRUE(contains(lis, "  *** ERROR IN API_PilGrp ***")) << c.what;
        EXPECT_TRUE(contains(lis, "  *** ERROR IN API_Soil ***")) << c.what;
        EXPECT_EQ(r.screen.find("ForceFac"), std::string::npos) << c.what;
    }
    double ff = 0, df = 0;
    int e = 0;
    const double d2[18] = {1, 0, 0, 0, 3, 3}, ref[3] = {1, 0.05, 10};
    testing::Listing lis;
    PGMCSTIF("Z-Z", d2, ref, ff, df, lis.lun(), e);
    EXPECT_EQ(e, 4);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", "  **** ILLEGAL FORCE DIRECTION ****"}));
    // PGF with a bad soil code counts its flag down
    e = 0;
    PGF(5, 1, "P-Y", ref, d2, ff, df, lis.lun(), e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(contains(lis.lines(), "  *** Illegal Soil Type, iSoilTyp =       5"));
}

// A clay whose Su does not fit its type ends the run after the message (soft clay above 1e5 N/m2);
// as stiff clay the same layer passes. Without a spacing (g1 0) nothing is modified or written.
TEST(PileGroup, StrengthTestAndNoGroup) {
    testing::ListingAndScreen units;
    const V group = row();
    int n = 0, e = 0;
    double c[2 * soil::kMaxPoints];
    const V strong = clay(120000);
    try {
        API_Soil(1, 1, strong.data(), "P-Y", 10.0, 1.0, 17810, 0.0, n, c, 17, e, 0.05, group.data());
        ADD_FAILURE() << "the run goes on";
    } catch (const RunAbort& stop) {
        EXPECT_EQ(stop.code(), -1);
    }
    const auto lis = lines_of(units.listing());
    ASSERT_GE(lis.size(), 2u);
    EXPECT_EQ(lis[lis.size() - 2], "");
    EXPECT_EQ(lis.back(),
              "  *** API CODE93: ERROE IN USING SOFT CLAY APPROACH        ERROR REFERS.TO:SOIL TYPE "
              "SELECTION OR SUSTIF VALUE");
    e = 0;
    API_Soil(2, 1, strong.data(), "P-Y", 10.0, 1.0, 17810, 0.0, n, c, 17, e, 0.05, group.data());
    EXPECT_EQ(e, 0);
    EXPECT_THROW(API_Soil(2, 1, clay().data(), "P-Y", 10.0, 1.0, 17810, 0.0, n, c, 17, e, 0.05, group.data()),
                 RunAbort);
    EXPECT_NE(
        units.listing().find("***API CODE 93: ERROR IN USING STIFF CLAY APPROACH         ERROR REFS. TO: "
                             "SOIL TYPE SELECTION OR SUSTIF VLAUE"),
        std::string::npos);
    const GroupRun none = run(1, clay(), "P-Y", row({{1, 0}}));
    expect_scaled(none, 1.0, 1.0, "no group");
    EXPECT_EQ(none.screen, "");
    EXPECT_EQ(none.listing, "");
}

} // namespace
} // namespace zerin
