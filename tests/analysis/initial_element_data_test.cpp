// Initial element data of a new analysis on small frames taken through the program's own input:
// lengths, Euler loads, starting surface words, imperfection and dent words; and the spring-curve
// routines on hand-made material rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/element_run.hpp"
#include "analysis/initial_element_data.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::ElementRun;
using testing::Listing;
using testing::one_beam;

constexpr double kPi2 = 9.869604950382893;                                  // pi squared of the Euler loads
const double kIpipe = M_PI / 64.0 * (std::pow(0.5, 4) - std::pow(0.46, 4)); // PIPE 0.5 0.02

TEST(InitialElementData, TubeBeamStartsFromItsLengthEulerLoadsAndDefaultDents) {
    struct Case {
        const char* what;
        std::string model;
        int nel;
        double L, Lbuc; // element length and buckling length
    };
    const Case cases[] = {
        {"one beam", one_beam("10.0 0.0 0.0"), 1, 10.0, 10.0},
        {"two beams in a line through a free node", testing::model_text("../records/data/two_beams.zef"), 2,
         5.0, 10.0},
        {"eccentric end 2", one_beam("10.0 0.0 0.0", "  0  0  1", "ECCENT   1   2.0  0.0  0.0\n"), 1, 12.0,
         10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementRun run(c.model);
        ASSERT_EQ(run.dtgeni(), 0) << run.listing();
        for (int e = 1; e <= c.nel; ++e) {
            EXPECT_DOUBLE_EQ(run.relpa(e, 1), c.L);
            // the section constants take pi in single precision: 3e-8 relative
            const double pe = kPi2 * 2.1e11 * kIpipe / (c.L * c.L);
            EXPECT_NEAR(run.relpa(e, 2), pe, 1e-7 * pe);
            EXPECT_NEAR(run.relpa(e, 3), pe, 1e-7 * pe);
            EXPECT_EQ(run.relpa(e, 4), 2.1e11);
            EXPECT_EQ(run.relpa(e, 5), 0.0); // no temperature: no reduction
            EXPECT_EQ(run.relpa(e, 6), 3.55e8);
            EXPECT_EQ(run.relpa(e, 7), 0.0);
            for (int k = 8; k <= 13; ++k) EXPECT_EQ(run.relpa(e, k), -1.0) << k;
            EXPECT_DOUBLE_EQ(run.relpa(e, 14), c.Lbuc);
            const int d = MAXDIM.MXDNPR * (e - 1);
            // a tube without imperfection data: 1e-4 of the outer diameter (0.48 + 0.02)
            for (int k = 1; k <= 3; ++k) EXPECT_NEAR(run.r("TDENT", d + k), 5e-5, 1e-18) << k;
            for (int k = 7; k <= 9; ++k) EXPECT_EQ(run.r("TDENT", d + k), -1.0) << k;
            for (int k = 10; k <= 12; ++k) EXPECT_EQ(run.r("TDENT", d + k), 0.0) << k;
            // the axis matrix is orthonormal and kept as the initial one
            for (int k = 1; k <= 9; ++k)
                EXPECT_EQ(run.r("TROT", 9 * (e - 1) + k), run.r("TROT_INI", 9 * (e - 1) + k));
        }
    }
}

TEST(InitialElementData, ImperfectionGroupGivesAngleAmplitudesAndTheBow) {
    // GIMPER 1: shape 0, angle 90, bow 0.002 of the length, dents 0.01, 0.02, 0.03 of the diameter
    ElementRun run(
        one_beam("10.0 0.0 0.0", "", "GIMPER   1  0  90.0  0.002  0.01  0.02  0.03\nGELIMP   1  1\n"));
    ASSERT_EQ(run.dtgeni(), 0) << run.listing();
    for (int k = 10; k <= 12; ++k)
        EXPECT_EQ(run.r("TDENT", k), 1.5707963705062866) << k; // single-precision pi
    EXPECT_NEAR(run.r("TDENT", 1), 0.01 * 0.5, 1e-15);
    EXPECT_NEAR(run.r("TDENT", 2), 0.02 * 0.5, 1e-15);
    EXPECT_NEAR(run.r("TDENT", 3), 0.03 * 0.5, 1e-15);
    // half sine bow of amplitude a = 0.002 L: end rotations r1 = -r2 = a pi / L, turned by 90 degrees
    const double pi = 3.1415927410125732, r1 = 0.002 * pi, th = pi * 90.0 / 180.0;
    const double want[12] = {0, 0, 0, 0, r1 * std::cos(th),  -r1 * std::sin(th),
                             0, 0, 0, 0, -r1 * std::cos(th), r1 * std::sin(th)};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_NEAR(run.r("RINDEF", k), want[k - 1], 1e-15) << k;
        EXPECT_EQ(run.r("UL", k), run.r("RINDEF", k)) << k;
    }
}

TEST(InitialElementData, SpringAxesAreTheIdentityOrTheirNodalTransformation) {
    struct Case {
        const char* what;
        const char* records;
        double trot[9]; // by columns
    };
    // NODTRANS rows (0 1 0), (-1 0 0), (0 0 1): a quarter turn about z
    const Case cases[] = {
        {"no local system", "SPRNG2GR 2   2  3\n", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"nodal transformation 1",
         "SPRNG2GR 2   2  3  1\nNODTRANS 1  0 1 0  -1 0 0  0 0 1\n",
         {0, -1, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementRun run(
            one_beam("10.0 0.0 0.0", "",
                     std::string("SPRIDIAG 3   1.0E6 1.0E6 1.0E6 1.0E6 1.0E6 1.0E6\n") + c.records));
        ASSERT_EQ(run.dtgeni(), 0) << run.listing();
        int spring = run.n("MELTYP", 1) == 18 ? 1 : 2;
        ASSERT_EQ(run.n("MELTYP", spring), 18);
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(run.r("TROT", 9 * (spring - 1) + k), c.trot[k - 1]) << k;
    }
}

TEST(InitialElementData, InitialTemperatureReducesStiffnessAndYield) {
    struct Case {
        const char* records;
        double T, fE, fY; // element temperature, reduction factors of E and the yield stress
    };
    // steel curves (STEELTDE) at 500 degrees: E to 0.60, yield stress to 0.78 (the tabulated steel
    // values); a temperature below zero is taken as 0, where nothing is reduced
    const Case cases[] = {{"INITEMP  500.0\nSTEELTDE\n", 500.0, 0.60, 0.78},
                          {"INITEMP  -30.0\nSTEELTDE\n", -30.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        ElementRun run(one_beam("10.0 0.0 0.0", "", c.records));
        ASSERT_EQ(run.dtgeni(), 0) << run.listing();
        EXPECT_EQ(run.r("TEMPT", 1), c.T);
        EXPECT_EQ(run.relpa(1, 4), 2.1e11);
        EXPECT_NEAR(run.relpa(1, 5), 2.1e11 * (c.fE - 1.0), 1e-6 * 2.1e11);
        EXPECT_EQ(run.relpa(1, 6), 3.55e8);
        EXPECT_NEAR(run.relpa(1, 7), 3.55e8 * (c.fY - 1.0), 1e-6 * 3.55e8);
    }
}

TEST(PDPeak, PeaksOfTheReferencedCurves) {
    // material 1: a spring (kind 3) with curve 2 on dof 1 and curve 3 on dof 3; 2 and 3 are curves
    constexpr int W = 40;
    std::vector<double> tmapa(3 * W, 0.0);
    tmapa[0] = 2.0, tmapa[2] = 3.0;
    const double c2[] = {0, 0, 0, 0, 0, 0, 0, 3, -1.0, -5.0, 0.0, 0.0, 2.0, 7.0};
    const double c3[] = {0, 0, 0, 0, 0, 0, 0, 2, 0.5, 1.0, 4.0, 3.0};
    std::copy(std::begin(c2), std::end(c2), tmapa.begin() + W);
    std::copy(std::begin(c3), std::end(c3), tmapa.begin() + 2 * W);
    const int matyp[3] = {3, 2, 2};
    Listing lis;
    int ierr = 0;
    P_D_Peak(3, matyp, tmapa.data(), W, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(tmapa[10], 2.0);
    EXPECT_EQ(tmapa[11], 0.0);
    EXPECT_EQ(tmapa[12], 4.0);

    const int wrong[3] = {3, 1, 2}; // material 2 is no curve
    ierr = 0;
    P_D_Peak(3, wrong, tmapa.data(), W, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(lis.has("*** ERROR IN P_D_Peak ***"));
}

TEST(Sprty1, SpringModeOfEveryCurveDof) {
    // element 1 uses spring material 1: dof 1 on curve 2 (type 4), dof 2 on curve 3 (type 1); both
    // curves are (-150,-1.1) (-100,-0.1) (100,0.1) (150,1.1): 1000 on both sides of the origin
    constexpr int W = 40;
    std::vector<double> tmapa(3 * W, 0.0);
    tmapa[0] = 2.0, tmapa[1] = 3.0;
    tmapa[W] = 4.0;
    tmapa[2 * W] = 1.0;
    const double pts[8] = {-150.0, -1.1, -100.0, -0.1, 100.0, 0.1, 150.0, 1.1};
    for (int c : {1, 2}) {
        tmapa[c * W + 7] = 4.0;
        std::copy(pts, pts + 8, tmapa.begin() + c * W + 8);
    }
    tmapa[20] = tmapa[21] = 9.0;
    const int matyp[3] = {3, 2, 2}, melmat[1] = {1}, meltyp[1] = {48}, mpelhi[2] = {1, 25},
              mexmat[3] = {11, 12, 13};
    std::vector<double> hist(24, -1.0);
    int ierr = 0;
    SPRTY1(1, meltyp, melmat, matyp, hist.data(), tmapa.data(), mpelhi, W, mexmat, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(hist[0], 1.0);
    EXPECT_EQ(hist[4], 3.0);
    EXPECT_EQ(hist[8], -1.0) << "dof 3 has no curve";
    EXPECT_NEAR(tmapa[20], 1000.0, 1e-6);
    EXPECT_NEAR(tmapa[21], 1000.0, 1e-6);

    // a curve without points is refused
    tmapa[2 * W + 7] = 0.0;
    ierr = 0;
    SPRTY1(1, meltyp, melmat, matyp, hist.data(), tmapa.data(), mpelhi, W, mexmat, Listing::LPU, ierr);
    EXPECT_LT(ierr, 0);
}

} // namespace
} // namespace zerin
