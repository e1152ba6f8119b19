// I-section, box and L-section yield functions against plastic theory and their own gradients.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "elements/section/i_box_sections.hpp"
#include "section_models_util.hpp"

namespace zerin {
namespace {

using testing::numeric_gradient;
using testing::Rec;

// Thin-walled I-section, fy = 1: flanges 0.3 each, web 0.4, flange distance h = 1.
// Plastic modulus about y: Af h + Aw h / 4 = 0.4.
Rec i_section_i_box_sections(double af1 = 0.3, double af2 = 0.3, double wy = 1.0, double wz = 1.0) {
    // The record is indexed from 1. With the default flanges the area is 0.3 + 0.3 + 0.4 = 1, so
    // at fy = 1 the full axial load is also 1.
    Rec s(20);
    const double aw = 0.4, h = 1.0;
    s(1) = af1 + af2 + aw;
    // Stays 0.4 whatever flanges are passed, so closed-form moments hold for the default pair
    // only. The tests with flanges 0.2 and 0.35 compare a result with its own derivative or with
    // another call on the same record.
    s(5) = 0.4;
    s(6) = 0.2;
    s(7) = af1 + af2;
    s(8) = aw;
    s(9) = 0.05;
    s(11) = h;
    s(12) = aw;
    s(13) = af2;
    s(14) = h / 2.0;
    s(16) = wy;
    s(17) = wz;
    return s;
}

// Only the size of My may count: 0.2 gives -0.5 (inside), 0.4 and -0.4 give 0 (on the surface),
// 0.6 gives 0.5 (outside).
TEST(Yldsc2, EqualFlangesPureBendingIsTheMomentRatio) {
    const Rec s = i_section_i_box_sections();
    const Rec e = testing::element(1.0);
    for (double my : {0.2, 0.4, -0.4, 0.6, -0.1}) {
        const double fn[6] = {0, 0, 0, 0, my, 0};
        // Starts at a value that no case expects, so a call that leaves F unwritten fails.
        double F = 99;
        YLDSC2(0, 0, fn, s.p(), e.p(), F, nullptr);
        EXPECT_NEAR(F, std::fabs(my) / 0.4 - 1.0, 1e-14) << my;
    }
}

// Plastic N-M interaction of a thin-walled I-section: neutral axis in the web
// M = Mp - N^2 h / (4 fy Aw) for |N| <= fy Aw; in a flange M = (Np - |N|) h / 2.
TEST(Yldsc2, OnTheTextbookPlasticInteraction) {
    const Rec s = i_section_i_box_sections();
    const Rec e = testing::element(1.0);
    const double Mp = 0.4, Np = 1.0, aw = 0.4, h = 1.0;
    for (double N : {0.1, 0.3, 0.4, 0.5, 0.8, -0.2, -0.7}) {
        // For N = 0.3 the web formula gives 0.4 - 0.09/1.6 = 0.34375, for N = 0.5 the flange
        // formula gives 0.25. Both give 0.3 at N = 0.4, so that case holds whichever branch the
        // code takes at the boundary.
        const double M = std::fabs(N) <= aw ? Mp - N * N * h / (4.0 * aw) : (Np - std::fabs(N)) * h / 2.0;
        for (double sgn : {1.0, -1.0}) {
            const double fn[6] = {N, 0, 0, 0, sgn * M, 0};
            double F = 99;
            YLDSC2(0, 0, fn, s.p(), e.p(), F, nullptr);
            EXPECT_NEAR(F, 0.0, 1e-13) << N << " " << sgn;
        }
    }
}

// The gradient is the derivative of the function in the web and in both flanges, with shear factors
// that differ about y and z (the shear term uses wz).
TEST(Yldsc2, GradientIsTheDerivativeInEveryBranch) {
    const Rec s = i_section_i_box_sections(0.2, 0.35, 1.3, 0.7);
    const Rec e = testing::element(1.0);
    for (double N : {0.05, 0.6, -0.6}) {
        const std::array<double, 6> fn = {N, 0.0, 0.1, 0.0, 0.2, 0.0};
        double F, G[6];
        YLDSC2(0, 1, fn.data(), s.p(), e.p(), F, G);
        // Mode 0 returns the value alone, which is why a null gradient is passed. Differencing it
        // checks the mode 1 gradient without a closed form.
        const auto num = numeric_gradient(fn, [&](const double* f) {
            double v;
            YLDSC2(0, 0, f, s.p(), e.p(), v, nullptr);
            return v;
        });
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(G[i], num[i], 1e-6) << "N " << N << " component " << i + 1;
    }
}

TEST(Yldpol, ZeroForcesAndGradientWithShearFactors) {
    const Rec s = i_section_i_box_sections(0.3, 0.3, 1.4, 0.6);
    const Rec e = testing::element(2.0);
    const double zero[6] = {0, 0, 0, 0, 0, 0};
    double F;
    YLDPOL(0, 0, zero, s.p(), e.p(), F, nullptr);
    // Zero forces do not give exactly -1: 1e-20 remains under the fourth root, so F is 1e-5 - 1 =
    // -0.99999. The constant must go through float, because its rounding already shifts the result
    // by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(F, std::pow(static_cast<double>(1e-20f), 0.25) - 1.0);

    // Every component but torsion is loaded, so both shear factors and both bending axes enter the
    // comparison.
    const std::array<double, 6> fn = {0.5, 0.25, 0.2, 0.0, 0.3, 0.15};
    double G[6];
    YLDPOL(0, 1, fn.data(), s.p(), e.p(), F, G);
    const auto num = numeric_gradient(fn, [&](const double* f) {
        double v;
        YLDPOL(0, 0, f, s.p(), e.p(), v, nullptr);
        return v;
    });
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(G[i], num[i], 1e-6) << "component " << i + 1;
}

// The accepted call must reproduce YLDSC2 exactly, value and My gradient, since it is given the
// same record and forces. The refused calls are recognised by F keeping its preset value.
TEST(Tplsec, OwnRecordForOptionOneOnlyAndSectionTypeTwoOnly) {
    const Rec s = i_section_i_box_sections(0.2, 0.35, 1.0, 1.0);
    const Rec e = testing::element(1.0);
    const double fn[6] = {0.3, 0, 0.05, 0, 0.2, 0};
    double Fref, Gref[6];
    YLDSC2(0, 1, fn, s.p(), e.p(), Fref, Gref);
    double F = 7, G[6] = {7, 7, 7, 7, 7, 7};
    int ierr = 0;
    TPLSEC(1, 2, fn, 0, s.p(), e.p(), F, G, 1, 0, ierr);
    EXPECT_EQ(F, Fref);
    EXPECT_EQ(G[4], Gref[4]);
    EXPECT_EQ(ierr, 0);
    // Reset once for three calls in a row: none of them may write F, so a single check at the end
    // covers them all.
    F = 7;
    TPLSEC(1, 3, fn, 0, s.p(), e.p(), F, G, 1, 0, ierr);  // not an I-section
    TPLSEC(-1, 2, fn, 0, s.p(), e.p(), F, G, 1, 0, ierr); // dent state only
    TPLSEC(1, 2, fn, 0, s.p(), e.p(), F, G, 2, 0, ierr);  // option without a model
    EXPECT_EQ(F, 7.0);
}

// Area 1 and moduli 0.5 and 0.4. At fy = 2 the capacities are N = 2, My = 1 and Mz = 0.8, which
// are the factors used in the closed-form cases.
Rec box_i_box_sections(double avy, double avz) {
    Rec s(20);
    s(1) = 1.0;
    s(5) = 0.5;
    s(6) = 0.4;
    s(7) = avy;
    s(8) = avz;
    s(9) = 0.6;
    return s;
}

TEST(Yldexp, ExponentsFromTheShearAreaRatio) {
    EXPECT_NEAR(box_exponent(0.5, 1.0), 1.54, 1e-7);
    EXPECT_NEAR(box_exponent(0.1, 1.0), 1.1, 1e-7);
    // A tolerance of 0 demands exactly 2.0. A straight line through the two values above would
    // reach only 1.98 here.
    EXPECT_NEAR(box_exponent(0.9, 1.0), 2.0, 0.0);
    EXPECT_EQ(BOXFUN(0, 0, 0, 0, 0, 0, 0, 1.5, 1.5), -1.0);
}

TEST(Yldexp, ClosedFormsOfTheBoxInteraction) {
    const Rec s = box_i_box_sections(0.5, 0.3);
    const Rec e = testing::element(2.0);
    // The two shear areas differ, so the axial cases show that the exponent is the mean of both
    // and not one of them.
    const double ay = box_exponent(0.5, 1.0), az = box_exponent(0.3, 1.0);
    struct Case {
        std::array<double, 6> f;
        double expect;
    };
    const double n = 0.6, my = 0.3, mz = 0.4;
    // The moment cases give 0.3 - 1 = -0.7 and sqrt(0.09 + 0.16 + 0.024) - 1, about -0.477. The
    // long coefficient is 0.2 in single precision, needed to meet the 1e-12 tolerance.
    const std::vector<Case> cases = {
        {{n * 2.0, 0, 0, 0, 0, 0}, std::pow(n, (ay + az) / 2.0) - 1.0},
        {{-n * 2.0, 0, 0, 0, 0, 0}, std::pow(n, (ay + az) / 2.0) - 1.0},
        {{0, 0, 0, 0, my * 1.0, 0}, my - 1.0},
        {{0, 0, 0, 0, my * 1.0, mz * 0.8}, std::sqrt(my * my + mz * mz + 0.2000000029802322 * my * mz) - 1.0},
    };
    for (const Case& c : cases) {
        double F;
        YLDEXP(0, 0, c.f.data(), s.p(), e.p(), F, nullptr);
        EXPECT_NEAR(F, c.expect, 1e-12);
    }
}

// Forward differences of 0.01 in the ratios: the step goes toward the inside of the surface.
TEST(Yldexp, ForwardDifferenceGradient) {
    const Rec s = box_i_box_sections(0.5, 0.5);
    const Rec e = testing::element(1.0);
    const std::array<double, 6> fn = {-0.3, 0.0, 0.1, 0.0, 0.3, 0.2};
    double F, G[6];
    YLDEXP(0, 1, fn.data(), s.p(), e.p(), F, G);
    EXPECT_EQ(G[1], 0.0); // zero ratio
    EXPECT_EQ(G[3], 0.0);
    const auto num = numeric_gradient(fn, [&](const double* f) {
        double v;
        YLDEXP(0, 0, f, s.p(), e.p(), v, nullptr);
        return v;
    });
    // A one-sided step of 0.01 is accurate to first order only, hence the wide tolerance of 5
    // percent plus 0.01. The two unloaded components are checked for exact zero above.
    for (int i : {0, 2, 4, 5}) EXPECT_NEAR(G[i], num[i], 0.05 * std::fabs(num[i]) + 0.01) << i + 1;
}

TEST(Gaml, BeyondFullAxialCapacityOnlyTheAxialTermCounts) {
    // Preset to a nonzero value to show that GAML itself clears the flag.
    int ierr = 5;
    for (double m : {0.0, 0.7, -2.0}) {
        const double r[6] = {1.2, 0, 0, 0, m, -m};
        EXPECT_NEAR(GAML(0, r, ierr), 0.2 / 2.65481, 1e-7);
        const double rn[6] = {-1.2, 0, 0, 0, m, m};
        EXPECT_NEAR(GAML(0, rn, ierr), 0.2 / 2.65481, 1e-7);
    }
    EXPECT_EQ(ierr, 0);
}

TEST(Ldgam, StepDirectionAndUnknownName) {
    // Ratios up to 0.5 in size step away from zero and larger ones step back. The limit itself
    // differs by sign: 0.5 still moves outward, while -0.5 already moves inward, both by a
    // positive step.
    EXPECT_GT(ratio_step(0.5, 0.01), 0.0);
    EXPECT_GT(ratio_step(-0.5, 0.01), 0.0);
    EXPECT_LT(ratio_step(-0.4, 0.01), 0.0);
    EXPECT_LT(ratio_step(0.51, 0.01), 0.0);
    const double r[6] = {0.2, 0, 0, 0, 0.3, 0.1};
    // Unit capacities make ratio and force equal, so the expected derivative needs no scaling.
    const double cap[6] = {1, 1, 1, 1, 1, 1};
    int ierr = 0;
    EXPECT_EQ(LDGAM("Qy", r, cap, 0, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    ierr = 0;
    const double g = LDGAM("My", r, cap, 0, ierr);
    // 0.3 lies below 0.5, so the step is positive and the shifted ratio is 0.31, with 0.01 taken
    // in single precision as the exact comparison requires.
    double rp[6] = {0.2, 0, 0, 0, 0.3 + static_cast<double>(0.01f), 0.1};
    EXPECT_DOUBLE_EQ(g, (GAML(0, rp, ierr) - GAML(0, r, ierr)) / static_cast<double>(0.01f));
}

// A positive principal angle changes the sign of components 2 and 5; the gradient must follow, so
// that it stays the derivative of the function in element axes.
TEST(Secl, GradientIsTheDerivativeForBothSignsOfTheAngle) {
    for (double theta : {0.4, -0.4, 0.0}) {
        Rec s = box_i_box_sections(0.5, 0.5);
        s(12) = theta;
        const Rec e = testing::element(1.0);
        const std::array<double, 6> fn = {0.2, 0.0, 0.0, 0.0, 0.12, 0.18};
        double F, G[6];
        SECL(0, 1, fn.data(), s.p(), e.p(), F, G);
        double F5;
        // Section type 5 must lead to the same function, so both values are compared for exact
        // equality.
        YLDSC5(5, 0, fn.data(), s.p(), e.p(), F5, nullptr, 0);
        EXPECT_EQ(F, F5);
        const auto num = numeric_gradient(fn, [&](const double* f) {
            double v;
            SECL(0, 0, f, s.p(), e.p(), v, nullptr);
            return v;
        });
        for (int i : {0, 4, 5})
            EXPECT_NEAR(G[i], num[i], 0.05 * std::fabs(num[i]) + 0.02) << theta << " " << i + 1;
    }
}

// Another section type, or mode -1 with the right type, must return without touching F.
TEST(Yldsc5, OnlySectionTypeFive) {
    const Rec s = box_i_box_sections(0.5, 0.5);
    const Rec e = testing::element(1.0);
    const double fn[6] = {0.2, 0, 0, 0, 0.1, 0.1};
    double F = 3;
    YLDSC5(3, 0, fn, s.p(), e.p(), F, nullptr, 0);
    YLDSC5(5, -1, fn, s.p(), e.p(), F, nullptr, 0);
    EXPECT_EQ(F, 3.0);
}

} // namespace
} // namespace zerin
