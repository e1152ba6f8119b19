/*
 * Checks the factors by which temperature reduces a material's modulus and yield stress: first the
 * built-in formulas, then user curves, then the refusals with their exact listing text. A
 * material's row of references selects a curve for each property, and reference 0 selects the
 * built-in formula. The fixture holds three such rows and six curves; TMPRED finds the row from a
 * material number, while TMPRED_2 is handed the row itself. PREFUN evaluates the polynomial
 * curves. A test that compares messages creates its Listing before the call that writes them.
 */
#include "model/temperature_curves.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// T is a variable because TMPEMD writes to it: a temperature below zero comes back as 0. At 600
// the linear formula used at 601 would give 69 * 0.4 / 161 = 0.17143, so 0.17308 shows that 600
// still belongs to the lower range.
TEST(BuiltInCurves, ClosedFormValues) {
    double f, T;
    T = 600.0;
    TMPEMD(T, f);
    EXPECT_NEAR(f, 0.17308, 5e-6);
    T = 601.0;
    TMPEMD(T, f);
    EXPECT_NEAR(f, 69 * (1 - 601 * 0.0010000000474974513) / 161, 1e-15);
    // The linear formula would be negative here, 69 * (1 - 2) / 161, so the factor is held at
    // 0.001 in single precision.
    T = 2000.0;
    TMPEMD(T, f);
    EXPECT_DOUBLE_EQ(f, 0.0010000000474974513);
    T = -30.0;
    TMPEMD(T, f);
    EXPECT_EQ(f, 1.0);
    EXPECT_EQ(T, 0.0);
    TMPYLD(700.0, f);
    EXPECT_NEAR(f, 0.12462, 5e-6);
    TMPYLD(1000.0, f);
    EXPECT_DOUBLE_EQ(f, 0.0010000000474974513);
    TMPYLD(300.0, f);
    EXPECT_NEAR(f, 1 + 300 / (767 * std::log(300.0 / 1750)), 1e-15);
    TMPYLD(0.0, f);
    EXPECT_EQ(f, 1.0);
}

// Three materials of MXTHPR = 4 references; curves of MXDPPR = 10 words.
struct Curves {
    // Each row refers, in order, to the curves for EMOD, YIELD, PLAST and expansion, counted from
    // 1.
    int matdep[12] = {0,  0, 0, 0,  // material 1: built-in
                      1,  2, 3, 4,  // material 2: user curves
                      -1, 5, 6, 0}; // material 3: bad references
    // Curve n starts at word 10 * (n - 1): type, count, then values. The count is of points in a
    // table (type 0) and of coefficients in a polynomial (type 1).
    double tmpdep[60] = {};
    Curves() {
        double* c1 = tmpdep; // point table of 3 points
        c1[0] = 0;
        c1[1] = 3;
        double pts[6] = {0, 1.0, 400, 0.8, 800, 0.2};
        std::copy(pts, pts + 6, c1 + 2);
        double* c2 = tmpdep + 10; // polynomial 1 - 1e-3 T + 1e-7 T^2
        c2[0] = 1;
        c2[1] = 3;
        c2[2] = 1.0;
        c2[3] = -1e-3;
        c2[4] = 1e-7;
        double* c3 = tmpdep + 20; // polynomial of one coefficient
        c3[0] = 1;
        c3[1] = 1;
        c3[2] = 0.7;
        double* c4 = tmpdep + 30; // type 2: no formula
        c4[0] = 2;
        c4[1] = 2;
        c4[2] = 1;
        double* c5 = tmpdep + 40; // point table of one point
        c5[0] = 0;
        c5[1] = 1;
        c5[2] = 100;
        c5[3] = 0.9;
        double* c6 = tmpdep + 50; // no points
        c6[0] = 0;
        c6[1] = 0;
    }
    double red(std::string_view id, double T, int mat, int& ierr, int lpu = 0) {
        return TMPRED(id, T, mat, 4, 10, matdep, tmpdep, lpu, ierr);
    }
};

// The error code starts at 5, so a successful call must itself reset it to 0. For material 2 the
// table gives 0.8 - 0.0015 * 200 = 0.5 at 600.
TEST(Tmpred, BuiltInAndUserCurves) {
    Curves c;
    int ierr = 5;
    double ref;
    double T = 600.0;
    TMPEMD(T, ref);
    EXPECT_EQ(c.red("EMOD", 600, 1, ierr), ref);
    EXPECT_EQ(ierr, 0);
    TMPYLD(700, ref);
    EXPECT_EQ(c.red("YIELD", 700, 1, ierr), ref);
    EXPECT_EQ(c.red("PLAST", 700, 1, ierr), ref);
    EXPECT_NEAR(c.red("EMOD", 600, 2, ierr), 0.5, 1e-15);   // table
    // past its last point (800, 0.2) the table holds its end value: the line drawn on from the last two
    // points would give 0.2 - 0.0015 * 200 = -0.1, a negative modulus
    EXPECT_EQ(c.red("EMOD", 1000, 2, ierr), 0.2);
    EXPECT_NEAR(c.red("YIELD", 500, 2, ierr), 1 - 0.5 + 0.025, 1e-15);
    EXPECT_EQ(c.red("PLAST", 500, 2, ierr), 0.7);
    EXPECT_EQ(ierr, 0);
}

// The null curve table, the bad references and the unknown name all show that the temperature is
// tested first.
TEST(Tmpred, NonPositiveTemperatureReadsNoCurve) {
    Curves c;
    for (double T : {0.0, -10.0}) {
        int ierr = 3;
        EXPECT_EQ(TMPRED("EMOD", T, 3, 4, 10, c.matdep, nullptr, 0, ierr), 1.0);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(TMPRED("NONSENSE", T, 3, 4, 10, c.matdep, nullptr, 0, ierr), 1.0);
        EXPECT_EQ(TMPRED_2("EXP", T, c.matdep + 4, nullptr, 10, 0, ierr), 1.0);
    }
}

// Material 0 marks the case that puts material 1 on curve 4; the reference is put back to 0 after
// each case.
TEST(Tmpred, ErrorsNameTheCurve) {
    Curves c;
    struct Case {
        const char* id;
        int mat;
        std::vector<std::string> lines;
    } cases[] = {
        {"EMOD",
         3,
         {"*** ERROR IN TMPRED ***", "   Error during read of \"EMOD\" reduction",
          "   curve , illegal curve number      -1"}},
        {"PLAST",
         3,
         {"*** ERROR IN TMPRED ***", "   Error during read of \"PLAST\" reduction",
          "   curve, too few parameters specified :        0"}},
        // A point table of one point has no interpolation line.
        {"YIELD",
         3,
         {"*** ERROR IN TMPRED ***", "   Error during read of \"YIELD\" reduction",
          "   curve, too few parameters specified :        1"}},
        // Curve type 2 has no formula: rejected instead of a zero factor.
        {"EMOD", 0, {"*** ERROR IN PREFUN ***", " Illegal temperature dependency curve , IFUNC =      2"}},
        {"TEMP", 1, {"*** ERROR IN TMPRED ***", "   \"TEMP\" identificator not recogniced"}},
    };
    c.matdep[8] = -1;
    for (auto& k : cases) {
        Listing out;
        int ierr = 0;
        int mat = k.mat;
        if (mat == 0) {
            c.matdep[0] = 4; // material 1 Young's modulus on curve 4
            mat = 1;
        }
        const double f = c.red(k.id, 500, mat, ierr, Listing::LPU);
        EXPECT_EQ(ierr, -1) << k.id;
        EXPECT_GE(f, 0.0);
        EXPECT_EQ(out.lines(), k.lines) << k.id;
        c.matdep[0] = 0;
    }
}

// On the type 2 curve PREFUN reports first and TMPRED_2 adds its own line, three in all.
TEST(Tmpred2, OwnRowThreeLetterNamesAndExpansion) {
    Curves c;
    int ierr = 0;
    double ref;
    TMPYLD(700, ref);
    EXPECT_EQ(TMPRED_2("YIE", 700, c.matdep, c.tmpdep, 10, 0, ierr), ref);
    EXPECT_EQ(TMPRED_2("EXPANSION", 700, c.matdep, c.tmpdep, 10, 0, ierr), 1.0);
    EXPECT_NEAR(TMPRED_2("EMO", 600, c.matdep + 4, c.tmpdep, 10, 0, ierr), 0.5, 1e-15);
    EXPECT_EQ(ierr, 0);
    Listing out;
    EXPECT_EQ(TMPRED_2("EXP", 700, c.matdep + 4, c.tmpdep, 10, Listing::LPU, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "*** ERROR IN PREFUN ***");
    EXPECT_EQ(l[2], "*** ERROR IN TMPRED_2 ***");
}

// The count limits the coefficients used, so a count of 1 leaves only the constant 2.0. Type 0 is
// refused here with factor 0.
TEST(Prefun, PolynomialValues) {
    const double c[3] = {2.0, 0.5, 0.25};
    int ierr = 0;
    EXPECT_EQ(PREFUN(1, 3.0, c, 3, 0, ierr), 2 + 1.5 + 2.25);
    EXPECT_EQ(PREFUN(1, 3.0, c, 1, 0, ierr), 2.0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(PREFUN(0, 3.0, c, 3, 0, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin
