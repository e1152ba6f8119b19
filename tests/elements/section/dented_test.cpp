// Dented and impacted tubes, and box sections with a buckled plate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/section/dented_boxes.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/i_box_sections.hpp"
#include "section_models_util.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Rec;

constexpr double kQPi = 0.785398163375;
constexpr double kFy = 355.0;

Rec tube(double DO, double T) {
    Rec s(20);
    const double di = DO - 2.0 * T;
    s(1) = kQPi * (DO * DO - di * di);
    s(5) = s(6) = (DO * DO * DO - di * di * di) / 6.0;
    s(10) = DO - T;
    s(9) = s(10) * s(1) / 2.0;
    s(11) = T;
    s(12) = s(13) = 0.1;  // dent parameter H
    s(14) = s(15) = 0.05; // dent coefficient J
    return s;
}

// State of one dented position.
struct Dent {
    double d, h = 0.0, lam = 0.0, delta = -1.0, F = 77.0, G[6] = {9, 9, 9, 9, 9, 9};
    int ic = -1;
};

// Forces of the section models' convention from ratios: axial n (compression positive), moments
// about y and z over Mp.
std::array<double, 6> forces(const Rec& s, double n, double my, double mz = 0.0) {
    const double Np = kFy * s(1), Mp = kFy * s(5);
    return {-n * Np, 0.0, 0.0, 0.0, my * Mp, mz * Mp};
}

TEST(Ylddt2, BarelyDentedTubeIsTheIntactTube) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    for (double n : {0.0, 0.3, -0.4}) {
        for (double m : {0.2, 0.6}) {
            Dent st{0.0};
            const auto f = forces(s, n, m);
            YLDDT2(0, 2, 1, 0, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F, st.G, st.ic);
            EXPECT_NEAR(st.F, m - std::cos(1.5707963705062866 * n), 2e-3) << n << " " << m;
            EXPECT_EQ(st.ic, 0);
            // the depth is kept within its bounds, and without a change of the axial force it does not grow
            EXPECT_DOUBLE_EQ(st.d, static_cast<double>(1e-7f) * s(10));
            EXPECT_EQ(st.delta, st.d);
        }
    }
}

TEST(Ylddt2, DentAxesSnapToTheSectionAxes) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const auto f = forces(s, 0.2, 0.3, 0.1);
    auto value = [&](double alpha) {
        Dent st{0.02};
        YLDDT2(0, 2, 1, 0, f.data(), s.p(), e.p(), st.d, st.h, st.lam, alpha, st.delta, st.F, st.G, st.ic);
        return st.F;
    };
    EXPECT_EQ(value(0.0005), value(0.0));
    EXPECT_EQ(value(1.5707963267948966 + 0.0005), value(1.5707963267948966));
    EXPECT_NE(value(0.3), value(0.0));
}

TEST(Ylddt2, DentValueJumpsTo80AndStays) {
    const Rec e = testing::element(kFy);
    // slender wall: 80 S e / D <= fy_d
    const Rec thin = tube(1.0, 0.01);
    Dent a{0.0};
    const auto f = forces(thin, 0.1, 0.3);
    YLDDT2(0, 2, 1, 0, f.data(), thin.p(), e.p(), a.d, a.h, a.lam, 0.0, a.delta, a.F, a.G, a.ic);
    EXPECT_EQ(a.lam, 80.0);
    // thick wall: 80 fy_d / a, below 80
    const Rec thick = tube(0.5, 0.02);
    Dent b{0.0};
    const auto g = forces(thick, 0.1, 0.3);
    YLDDT2(0, 2, 1, 0, g.data(), thick.p(), e.p(), b.d, b.h, b.lam, 0.0, b.delta, b.F, b.G, b.ic);
    EXPECT_GT(b.lam, 0.0);
    EXPECT_LT(b.lam, 80.0);
    // once 80, no longer recomputed
    Dent c{0.0};
    c.lam = 80.0;
    YLDDT2(0, 2, 1, 0, g.data(), thick.p(), e.p(), c.d, c.h, c.lam, 0.0, c.delta, c.F, c.G, c.ic);
    EXPECT_EQ(c.lam, 80.0);
    EXPECT_NE(c.F, b.F);
}

TEST(Ylddt2, DentStateOnlyClearsTheFunction) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const auto f = forces(s, 0.3, 0.3);
    Dent st{0.03};
    st.lam = 12.0;
    YLDDT2(0, 2, 1, -1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F, st.G, st.ic);
    EXPECT_EQ(st.F, 0.0);
    for (double g : st.G) EXPECT_EQ(g, 0.0);
    EXPECT_EQ(st.lam, 12.0);
    EXPECT_EQ(st.h, f[0]); // history in the caller's sign: -N' = f1
}

TEST(Ylddt2, AxialForceBeyondTheDentedCapacityIsOverload) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const auto f = forces(s, 1.2, 0.1);
    Dent st{0.05};
    YLDDT2(0, 2, 1, 0, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F, st.G, st.ic);
    EXPECT_EQ(st.ic, 1);
    EXPECT_GT(st.F, 0.0);
}

// The gradient (forward differences of 0.01 in the ratios) follows the function at both ends.
TEST(Ylddt2, GradientFollowsTheFunction) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    for (int end : {1, 2}) {
        const auto f = forces(s, 0.3, 0.35, 0.2);
        Dent st{0.04};
        YLDDT2(0, end, 1, 1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.3, st.delta, st.F, st.G, st.ic);
        const double lam = st.lam;
        const auto num = testing::numeric_gradient(f, [&](const double* x) {
            Dent c{0.04};
            c.lam = lam;
            YLDDT2(0, end, 1, 0, x, s.p(), e.p(), c.d, c.h, c.lam, 0.3, c.delta, c.F, c.G, c.ic);
            return c.F;
        });
        for (int i : {0, 4, 5}) {
            EXPECT_NEAR(st.G[i], num[i], 0.1 * std::fabs(num[i]) + 1e-3 * std::fabs(num[4]))
                << end << " " << i + 1;
        }
        EXPECT_EQ(st.G[1], 0.0);
        EXPECT_EQ(st.G[2], 0.0);
    }
}

TEST(Ylddt2, ZeroAxialForceGivesAFiniteGradient) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const double f[6] = {0.0, 0, 0, 0, 0.4 * kFy * s(5), 0};
    Dent st{0.03};
    YLDDT2(0, 2, 1, 1, f, s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F, st.G, st.ic);
    for (double g : st.G) EXPECT_TRUE(std::isfinite(g));
    EXPECT_NE(st.G[4], 0.0);
}

// The rotation model without plastic rotation: the mechanism length is 0; the dent keeps its depth
// and the history word stays unset until a rotation exists.
TEST(Ylddt1, NoPlasticRotationKeepsTheDent) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const auto f = forces(s, 0.2, 0.3);
    double upl[6] = {0, 0, 0, 0, 0, 0};
    Dent st{0.02};
    double hist = 0.0;
    YLDDT1(0, 2, 1, 1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, upl, hist, st.delta, st.F, st.G,
           st.ic);
    EXPECT_EQ(hist, 0.0);
    EXPECT_EQ(st.delta, 0.02);
    EXPECT_TRUE(std::isfinite(st.F));
    for (double g : st.G) EXPECT_TRUE(std::isfinite(g));
    EXPECT_EQ(st.h, f[0]);

    upl[4] = 0.05;
    YLDDT1(0, 2, 1, 0, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, upl, hist, st.delta, st.F, st.G,
           st.ic);
    EXPECT_GT(hist, 0.0);
    EXPECT_NEAR(st.delta, 0.02, 1e-15);
}

TEST(Yldimp, IndentationLawAndItsBounds) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const double D = s(10);
    auto depth = [&](double n, double P, double d0) {
        const auto f = forces(s, n, 0.1);
        Dent st{d0};
        double resp = 0.0;
        st.F = 5.0;
        YLDIMP(0, 2, 0, -1, f.data(), s.p(), e.p(), P, 0.0, 0.5, st.d, st.h, st.lam, 0.0, st.delta, st.F,
               st.G, resp, st.ic);
        EXPECT_EQ(st.F, 5.0); // dent state only: function untouched
        return st.delta;
    };
    EXPECT_DOUBLE_EQ(depth(0.2, 1e12, 0.01), 0.75 * D);   // never beyond 0.75 D
    EXPECT_DOUBLE_EQ(depth(0.2, 0.0, 0.01), 0.01);        // no load: current depth
    EXPECT_DOUBLE_EQ(depth(0.7, 1e6, 0.01), 0.01);        // U >= 0.58: current depth
    EXPECT_DOUBLE_EQ(depth(0.2, 0.0, 0.9 * D), 0.75 * D); // a deeper dent is capped too
    const double small = depth(0.2, 0.5, 0.0), large = depth(0.2, 1.0, 0.0);
    EXPECT_GT(large, small);
}

TEST(Yldimp, GradientAndImpactResponse) {
    const Rec s = tube(0.5, 0.02);
    const Rec e = testing::element(kFy);
    const auto f = forces(s, 0.25, 0.3, 0.1);
    Dent st{0.01};
    double resp = 0.0;
    YLDIMP(0, 2, 0, 1, f.data(), s.p(), e.p(), 0.8, 0.2, 0.5, st.d, st.h, st.lam, 0.2, st.delta, st.F, st.G,
           resp, st.ic);
    EXPECT_TRUE(std::isfinite(st.F));
    EXPECT_GT(st.G[4], 0.0);
    EXPECT_GT(resp, 0.0); // a larger impact load weakens the section
}

// ---------------------------------------------------------------------------------------------
// Box with a buckled plate
// ---------------------------------------------------------------------------------------------

struct Box {
    Rec s{20};
    Rec rsc{12};
    Box(double b = 0.4, double h = 0.6) {
        const double tw = 0.012, tf = 0.016;
        s(1) = 2.0 * (b * tf + h * tw);
        s(5) = b * tf * h + h * h * tw / 2.0;
        s(6) = h * tw * b + b * b * tf / 2.0;
        s(7) = 2.0 * b * tf;
        s(8) = 2.0 * h * tw;
        s(9) = 2.0 * b * h * std::min(tw, tf);
        s(10) = b;
        s(11) = h;
        s(12) = tw;
        s(13) = tf;
        const double br[12] = {s(5), -0.01, 0.02, s(6), -0.01, 0.02, s(1), -0.05, 0.02, 0, 0, 0};
        for (int i = 0; i < 12; ++i) rsc(i + 1) = br[i];
    }
};

TEST(Rsdent, CodeZeroLeavesTheRecordAndTheIntactBoxStands) {
    const Box bx;
    const Rec e = testing::element(kFy);
    double D[9] = {0, 0.1, 0.3, 0, 5, 6, 7, 8, 9};
    const double f[6] = {-0.3 * kFy * bx.s(1), 0, 0, 0, 0.3 * kFy * bx.s(5), 0.1 * kFy * bx.s(6)};
    int ierr = 0;
    RSDENT(0, bx.s.p(), e.p(), bx.rsc.p(), f, 1, D, ierr);
    EXPECT_EQ(D[4], 5.0);
    EXPECT_EQ(D[8], 9.0);
    double F1, F2, G1[6], G2[6];
    YLDDNT(0, 1, f, bx.s.p(), e.p(), D, 1, 1, F1, G1);
    YLDEXP(0, 1, f, bx.s.p(), e.p(), F2, G2);
    EXPECT_EQ(F1, F2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(G1[i], G2[i]);
}

TEST(Rsdent, LinearBranchThenMechanismThenFrozen) {
    const Box bx;
    const double A = 0.4, B = 0.6, T = 0.016, TW = 0.012;
    const double* fn = bx.rsc.p() + 6;
    const double* fm = bx.rsc.p();
    double rn, drn, ecc = 123.0, rm, drm;
    int ierr = 0;
    // below FAC(3): the line, ECC not written
    double th = 0.01;
    RSNCAP(0, A, B, T, T, TW, fn, th, 1, rn, drn, ecc, ierr);
    EXPECT_DOUBLE_EQ(rn, fn[0] + fn[1] * 0.01);
    EXPECT_EQ(drn, fn[1]);
    EXPECT_EQ(ecc, 123.0);
    // at FAC(3): RSMCAP still on the line, RSNCAP already on the mechanism
    th = 0.02;
    RSMCAP(0, A, B, T, T, TW, fm, th, 1, rm, drm, ierr);
    EXPECT_DOUBLE_EQ(rm, fm[0] + fm[1] * 0.02);
    RSNCAP(0, A, B, T, T, TW, fn, th, 1, rn, drn, ecc, ierr);
    EXPECT_NE(ecc, 123.0);
    // below 1e-6 the rotation counts as zero and is written back
    th = 5e-7;
    RSNCAP(0, A, B, T, T, TW, fn, th, 1, rn, drn, ecc, ierr);
    EXPECT_EQ(th, 0.0);
    EXPECT_EQ(rn, fn[0]);
    EXPECT_EQ(ierr, 0);
    // at and beyond alpha the capacities are frozen with zero rates
    const double R = 0.2, alpha = 2.0 * std::asin((R - TW / 2.0) / A);
    double rn1, rn2, rm1, rm2, d1 = 9, d2 = 9, m1 = 9, m2 = 9;
    double t1 = 1.5 * alpha, t2 = 3.0 * alpha;
    RSNCAP(0, A, B, T, T, TW, fn, t1, 1, rn1, d1, ecc, ierr);
    RSNCAP(0, A, B, T, T, TW, fn, t2, 1, rn2, d2, ecc, ierr);
    RSMCAP(0, A, B, T, T, TW, fm, t1, 1, rm1, m1, ierr);
    RSMCAP(0, A, B, T, T, TW, fm, t2, 1, rm2, m2, ierr);
    EXPECT_EQ(rn1, rn2);
    EXPECT_EQ(rm1, rm2);
    EXPECT_EQ(d1, 0.0);
    EXPECT_EQ(m1, 0.0);
    EXPECT_TRUE(std::isfinite(rn1) && std::isfinite(rm1));
    EXPECT_EQ(ierr, 0);
}

TEST(Rsdent, TensionSignOfTheCodeAndTheGradientShift) {
    const Box bx;
    const Rec e = testing::element(kFy);
    const double comp[6] = {-0.3 * kFy * bx.s(1), 0, 0, 0, 0.3 * kFy * bx.s(5), 0};
    const double tens[6] = {0.3 * kFy * bx.s(1), 0, 0, 0, 0.3 * kFy * bx.s(5), 0};
    int ierr = 0;
    double Dt[9] = {1, 0.0, 0.1, 0, 0, 0, 0, 0, 0};
    RSDENT(0, bx.s.p(), e.p(), bx.rsc.p(), tens, 1, Dt, ierr);
    EXPECT_EQ(Dt[4], bx.s(1));
    EXPECT_EQ(Dt[5], 0.0);
    EXPECT_EQ(Dt[8], 0.0);
    EXPECT_LT(Dt[6], bx.s(5)); // the moment capacity is still reduced
    double Dp[9] = {1, 0.0, 0.1, 0, 0, 0, 0, 0, 0}, Dm[9] = {-1, 0.0, -0.1, 0, 0, 0, 0, 0, 0};
    RSDENT(0, bx.s.p(), e.p(), bx.rsc.p(), comp, 1, Dp, ierr);
    RSDENT(0, bx.s.p(), e.p(), bx.rsc.p(), comp, 1, Dm, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NE(Dp[8], 0.0);
    EXPECT_EQ(Dp[8], -Dm[8]);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(Dp[i], Dm[i]);
    // the eccentric axial force turns the flow direction: g1 gains g5 * ECC
    double F, G[6], F0, G0[6];
    YLDDNT(0, 1, comp, bx.s.p(), e.p(), Dp, 1, 1, F, G);
    double Dz[9];
    std::copy(Dp, Dp + 9, Dz);
    Dz[8] = 0.0;
    YLDDNT(0, 1, comp, bx.s.p(), e.p(), Dz, 1, 1, F0, G0);
    EXPECT_EQ(F, F0);
    EXPECT_DOUBLE_EQ(G[0], G0[0] + G0[4] * Dp[8]);
}

TEST(Rsdent, FaultsAndTheirLines) {
    const Box bx;
    const Rec e = testing::element(kFy);
    const double comp[6] = {-0.3 * kFy * bx.s(1), 0, 0, 0, 0.1, 0};
    // a rotation below its reference
    double D[9] = {1, 0.2, 0.1, 0, 5, 6, 7, 8, 9};
    int ierr = 0;
    auto lines =
        testing::capture_unit(33, [&] { RSDENT(33, bx.s.p(), e.p(), bx.rsc.p(), comp, 1, D, ierr); });
    EXPECT_EQ(ierr, -1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "**** ERROR IN RSNCAP: ILLEGAL PLASTIC ROTATION");
    EXPECT_EQ(lines[1], " ***** PRINT AV INPUT TIL RSNCAP *****");
    EXPECT_EQ(lines.back(), "**** RSDENT: ERROR RETURN FROM RSNCAP ");
    EXPECT_EQ(D[4], 5.0);
    // a degenerate plate set: area first, in tension the modulus
    const Box flat(1e-6, 0.6);
    double D2[9] = {1, 0.0, 0.1, 0, 5, 6, 7, 8, 9};
    ierr = 0;
    RSDENT(-1, flat.s.p(), e.p(), flat.rsc.p(), comp, 1, D2, ierr);
    EXPECT_EQ(ierr, -1);
    const double tens[6] = {1.0, 0, 0, 0, 0, 0};
    ierr = 0;
    lines =
        testing::capture_unit(33, [&] { RSDENT(33, flat.s.p(), e.p(), flat.rsc.p(), tens, 1, D2, ierr); });
    EXPECT_EQ(ierr, -2);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**** ERROR IN RSMCAP: ILLEGAL GEOMETRY DATA");
    EXPECT_EQ(lines.back(), "**** RSDENT: ERROR RETURN FROM RSMCAP ");
    EXPECT_EQ(D2[4], 5.0);
    double W = 0.0;
    ierr = 0;
    RSECOL(-1, 0.0, 0.6, 0.01, 0.01, 0.01, 0.1, W, ierr);
    EXPECT_EQ(ierr, -1);
}

// A negative plastic rotation given to either capacity routine: refused with the routine's input and
// outputs on the listing, the capacity and its slope at no rotation (FAC 1 and 2) returned.
TEST(Rsdent, NegativeRotationListsTheRoutinesInputAndOutputs) {
    const Box bx;
    const double A = 0.4, B = 0.6, T = 0.016, TW = 0.012;
    struct Case {
        const char* routine;
        std::vector<std::string> labels; // the line starts after the FAC line
    } cases[] = {{"RSNCAP", {"TETA= ", "IM= ", "RNCAP= ", "DRNCAP= ", "ECC   = ", "IERR= "}},
                 {"RSMCAP", {"TETA= ", "IM= ", "RMCAP= ", "DRMCAP= ", "IERR= "}}};
    for (const Case& c : cases) {
        const bool n = std::string(c.routine) == "RSNCAP";
        const double* fac = bx.rsc.p() + (n ? 6 : 0);
        double th = -0.01, cap = 0.0, dcap = 0.0, ecc = 123.0;
        int ierr = 0;
        const auto lines = testing::capture_unit(33, [&] {
            if (n)
                RSNCAP(33, A, B, T, T, TW, fac, th, 1, cap, dcap, ecc, ierr);
            else
                RSMCAP(33, A, B, T, T, TW, fac, th, 1, cap, dcap, ierr);
        });
        EXPECT_EQ(ierr, -1) << c.routine;
        EXPECT_EQ(cap, fac[0]) << c.routine;
        EXPECT_EQ(dcap, fac[1]) << c.routine;
        EXPECT_EQ(ecc, 123.0) << c.routine;
        ASSERT_EQ(lines.size(), 8u + c.labels.size()) << c.routine;
        EXPECT_EQ(lines[0], "**** ERROR IN " + std::string(c.routine) + ": ILLEGAL PLASTIC ROTATION");
        EXPECT_EQ(lines[1], " ***** PRINT AV INPUT TIL " + std::string(c.routine) + " *****");
        EXPECT_EQ(lines[7].rfind("FAC= ", 0), 0u) << lines[7];
        for (std::size_t k = 0; k < c.labels.size(); ++k)
            EXPECT_EQ(lines[8 + k].rfind(c.labels[k], 0), 0u) << c.routine << ": " << lines[8 + k];
    }
}

} // namespace
} // namespace zerin
