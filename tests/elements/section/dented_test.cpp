// Dented and impacted tubes, and box sections with a buckled plate.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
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

// A straight tube under compression carries moments that are round-off about zero: its gradient about the
// dent axes is the slope of the side of the surface's centre the moments are on, not of the side the
// round-off's sign would pick. The strut tube 0.6 x 0.016 with the start dent 1E-4 D = 6E-5 m, at
// n = 0.99 (equal to its history: the dent does not grow). By hand: R = 0.292, phi = acos(1 - d/R) =
// 0.020273, Y0 = R (sin phi/phi - cos phi) = 4.00E-5, Z1 = R sin phi/(pi - phi) = 1.897E-3, so the dented
// wall's stress ratio is fy_d/fy = 1 - Y0/(R - d + Z1 + Y0) = 1 - 1.361E-4 and the centre of the surface is
// at md = p4 = (fy_d/fy - 1) sin phi/2 = -1.380E-6. On the line mp = 0 the function is |md - p4| - S: the
// slope is +1 from the centre up (every round-off moment, of either sign, is there) and -1 below it,
// whatever round-off the other moment holds; with that moment zero its slope is 0. The axial slope is
// that of the tube's cosine law, (pi/2) sin(0.99 pi/2) = 1.5706 (negated: the first force is -N).
// Before, a step of 0.01 toward zero crossed the centre from a moment of +1E-20 and gave -1, from
// -1E-20 +1.
TEST(Ylddt2, StraightTubeGradientIsTheSlopeOnItsSideOfTheDentCentre) {
    const double DO = 0.6, T = 0.016;
    Rec s = tube(DO, T);
    s(12) = s(13) = 0.10524; // dent parameter H and coefficient J of the strut's slenderness D/t = 36.5
    s(14) = s(15) = -0.29212;
    const Rec e = testing::element(kFy);
    const double Np = kFy * s(1), Mp = kFy * s(5);
    struct Case {
        double md, g5;
    };
    const Case cases[] = {{0.0, 1.0},   {-0.0, 1.0},    {1e-20, 1.0},    {-1e-20, 1.0},
                          {1e-13, 1.0}, {-1e-13, 1.0},  {1e-9, 1.0},     {-1e-9, 1.0},
                          {1e-7, 1.0},  {-1.3e-6, 1.0}, {-1.5e-6, -1.0}, {-1e-5, -1.0}};
    for (const Case& c : cases) {
        for (double mp : {0.0, 1e-13, -1e-13}) {
            for (int end : {1, 2}) {
                const auto f = forces(s, 0.99, c.md, mp);
                Dent st{1e-4 * DO};
                YLDDT2(0, end, 1, 1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F, st.G,
                       st.ic);
                EXPECT_NEAR(st.G[4] * Mp, c.g5, 1e-3) << c.md << " " << mp << " end " << end;
                if (mp == 0.0) {
                    EXPECT_EQ(st.G[5], 0.0) << c.md << " end " << end;
                }
                EXPECT_NEAR(st.G[0] * Np, -1.5706, 1e-3) << c.md << " " << mp;
            }
        }
    }
}

// The rotation model shares the gradient's difference: the straight strut tube without plastic rotation
// keeps its start dent, whose centre is at md = -1.380E-6 as in the force-history model above, and the
// slope about the dent axis is that of the side of the centre its moment is on.
TEST(Ylddt1, StraightTubeGradientIsTheSlopeOnItsSideOfTheDentCentre) {
    const double DO = 0.6, T = 0.016;
    Rec s = tube(DO, T);
    s(12) = s(13) = 0.10524;
    s(14) = s(15) = -0.29212;
    const Rec e = testing::element(kFy);
    const double Mp = kFy * s(5);
    for (double md : {0.0, -0.0, 1e-20, -1e-20, 1e-13, -1e-13, 1e-7, -1e-5}) {
        const auto f = forces(s, 0.99, md);
        double upl[6] = {0, 0, 0, 0, 0, 0};
        double hist = 0.0;
        Dent st{1e-4 * DO};
        YLDDT1(0, 2, 1, 1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, upl, hist, st.delta, st.F, st.G,
               st.ic);
        EXPECT_NEAR(st.G[4] * Mp, md < -1.5e-6 ? -1.0 : 1.0, 1e-3) << md;
        EXPECT_EQ(st.G[5], 0.0) << md;
    }
}

// Where a force is zero by hand (the moment at a struck free end, the axial force of a member without
// one) the sums that form it leave round-off of either sign. The function and the gradient are those of
// the zero itself, whatever the round-off, for the shear the position carries too (it does not enter the
// dented section). The impacted tube 0.8 x 0.016 (Dm = 0.784, R = 0.392) with the impact parameter 0 and
// the impact load q = P/P0 of the reference load P0 = (fy t^2/4) sqrt((Dm + t)/t): without axial force
// the indentation law gives the dent delta = Dm (q/(22 sqrt(1.333 (1 - 1/4))))^(3.5/1.925); then
// phi = acos(1 - delta/R), Y0 = R (sin phi/phi - cos phi), e = sqrt(t^2 + 4 Y0^2) - 2 Y0, the wall
// stress ratio rs = sigma/fy = lambda e/Dm (lambda = 80, or 80 fy_d/a when a = 80 fy e/Dm exceeds the
// dented wall's fy_d at the dent the position has), and with no moment the search ends at once on the dent axis of the first region:
// F = -(ap) = -((rs - 1) sin phi/2 + sin((pi - (1 - rs) phi)/2)).
//   q = 1.2449 (P = 2E5 N with fy = 355 MPa): delta = 4.233E-3, lambda = 68.76, rs = 0.99312, F = -0.99950;
//   q = 2.25: delta = 1.2416E-2 (1.6 % of Dm), lambda = 80, rs = 0.66054, F = -0.95670.
// Before, a moment about the dent axis of -1E-16 Mp took the far side of the centre, whose capacity is
// the intact 1.000, and the listing read -1.00 where the zero moment reads -0.96.
TEST(Yldimp, ZeroMomentAndAxialForceGiveTheValueOfTheZeroWhateverTheRoundOff) {
    const double DO = 0.8, T = 0.016, Dm = DO - T;
    const Rec s = tube(DO, T);
    const Rec e = testing::element(kFy);
    const double Np = kFy * s(1), Mp = kFy * s(5), Vp = 2.0 / 3.141592653589793 * s(1) * kFy / std::sqrt(3.0);
    const double P0 = kFy * T * T / 4.0 * std::sqrt((Dm + T) / T);
    const double tiny[] = {0.0, -0.0, 1e-16, -1e-16, 1e-12, -1e-12};
    struct Case {
        double q, delta, F;
    };
    for (const Case c : {Case{1.2449063, 4.2327e-3, -0.99950}, Case{2.25, 1.24159e-2, -0.95670}}) {
        for (int end : {1, 2}) {
            std::vector<std::uint64_t> first;
            for (double n : tiny)
                for (double md : tiny)
                    for (double mp : tiny) {
                        const double f[6] = {-n * Np, 0.04 * Vp, 0.0, 0.0, md * Mp, mp * Mp};
                        Dent st{c.delta}; // the dent the impact has made so far
                        double resp = 0.0;
                        YLDIMP(0, end, 1, 1, f, s.p(), e.p(), c.q * P0, 0.0, 0.0, st.d, st.h, st.lam, 0.0,
                               st.delta, st.F, st.G, resp, st.ic);
                        EXPECT_NEAR(st.F, c.F, 2e-5) << c.q << " " << n << " " << md << " " << mp;
                        std::vector<std::uint64_t> o;
                        for (double v : {st.F, st.delta, st.lam, st.G[0], st.G[3], st.G[4], st.G[5]})
                            o.push_back(std::bit_cast<std::uint64_t>(v));
                        if (first.empty()) first = o;
                        EXPECT_EQ(o, first) << c.q << " end " << end << " " << n << " " << md << " " << mp;
                        // no moment: no slope about either dent axis
                        EXPECT_EQ(st.G[4], 0.0);
                        EXPECT_EQ(st.G[5], 0.0);
                    }
        }
    }
}

// The force-history model in tension and without axial force: the centre of the surface is at zero
// moment (it moves only under compression), so the sign of a round-off moment chose the side, the
// value (the dent's side 0.957 or the intact 1.000) and the slope about the dent axis (+1 or -1).
// The zero moment is the dent's side: F = -ap as above with U = n, sin((pi - (1 - rs) phi - U pi)/2),
// and the slope along md from the centre is +1; along mp there is no side, slope 0. The tube 0.8 x 0.016
// with the dent 0.0124 (phi = 0.25236, lambda = 80, rs = 0.66064): n = 0 gives F = -0.95681, n = -0.2
// F = -0.92111 (the dent does not grow: the axial force is its own history).
TEST(Ylddt2, ZeroMomentOutsideCompressionTakesTheDentSideWhateverTheRoundOff) {
    const double DO = 0.8, T = 0.016;
    const Rec s = tube(DO, T);
    const Rec e = testing::element(kFy);
    const double Mp = kFy * s(5);
    const double tiny[] = {0.0, -0.0, 1e-16, -1e-16, 1e-12, -1e-12};
    struct Case {
        std::vector<double> ns;
        double F;
    };
    const Case cases[] = {{{0.0, -0.0, 1e-16, -1e-16, 1e-12, -1e-12}, -0.95681}, {{-0.2}, -0.92111}};
    for (const Case& c : cases)
        for (int end : {1, 2}) {
            std::vector<std::uint64_t> first;
            for (double n : c.ns)
                for (double md : tiny)
                    for (double mp : tiny) {
                        const auto f = forces(s, n, md, mp);
                        Dent st{0.0124};
                        YLDDT2(0, end, 1, 1, f.data(), s.p(), e.p(), st.d, st.h, st.lam, 0.0, st.delta, st.F,
                               st.G, st.ic);
                        EXPECT_NEAR(st.F, c.F, 2e-5) << n << " " << md << " " << mp;
                        EXPECT_NEAR(st.G[4] * Mp, 1.0, 1e-6) << n << " " << md << " " << mp << " end " << end;
                        EXPECT_EQ(st.G[5], 0.0);
                        std::vector<std::uint64_t> o;
                        for (double v : {st.F, st.delta, st.G[0], st.G[4], st.G[5]})
                            o.push_back(std::bit_cast<std::uint64_t>(v));
                        if (first.empty()) first = o;
                        EXPECT_EQ(o, first) << n << " " << md << " " << mp << " end " << end;
                    }
        }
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
// What the dented-tube evaluations reuse between calls changes no result
// ---------------------------------------------------------------------------------------------

// One call of a wrapper: model 1 YLDDT1, 2 YLDDT2, 3 YLDIMP; a tube of mean diameter 0.48 and ratio
// D/t, a dent depth over Dm, ratios of the axial force and of the moments about the dent axes
// (magnitude m at the angle psi from the dent axis; end 0 is midspan), torsion, dent orientation,
// end and mode. The history ratio is the compression the position carried before (YLDDT2: larger
// than n makes the dent grow), the plastic rotation about the dent axis (YLDDT1) or the impact load
// over 0.5 (YLDIMP; 0.1 makes a dent of about 0.004 Dm in these tubes, 0.2 one of 0.017 Dm).
struct ReuseCase {
    int model;
    double dt, depth, n, hist, m, psi, mx, alpha;
    int end, mode;
};

// Outputs of one call, bit for bit.
struct Outcome {
    std::vector<std::uint64_t> bits;
    int ic = 0;
    bool operator==(const Outcome&) const = default;
};

// Every input of a wrapper call (model 1 YLDDT1, 2 YLDDT2, 3 YLDIMP), and its outputs' start values.
struct Inputs {
    int model = 2, LPU = 0, iend = 2, b = 1, mode = 0;
    double f[6] = {};
    Rec s{20}, e{40};
    double d = 0.0, h = 0.0, lam = 0.0, alpha = 0.0, upl[6] = {}, hist = 0.0, P = 0.0, DP = 0.0, W = 0.5;
};

Outcome call(Inputs in) {
    double delta = -1.0, F = 77.0, resp = 55.0, G[6] = {9, 9, 9, 9, 9, 9};
    int ic = -1;
    if (in.model == 1)
        YLDDT1(in.LPU, in.iend, in.b, in.mode, in.f, in.s.p(), in.e.p(), in.d, in.h, in.lam, in.alpha, in.upl,
               in.hist, delta, F, G, ic);
    else if (in.model == 2)
        YLDDT2(in.LPU, in.iend, in.b, in.mode, in.f, in.s.p(), in.e.p(), in.d, in.h, in.lam, in.alpha, delta,
               F, G, ic);
    else
        YLDIMP(in.LPU, in.iend, in.b, in.mode, in.f, in.s.p(), in.e.p(), in.P, in.DP, in.W, in.d, in.h,
               in.lam, in.alpha, delta, F, G, resp, ic);
    Outcome o;
    for (double v : {in.d, in.h, in.lam, delta, F, resp, in.hist, G[0], G[1], G[2], G[3], G[4], G[5]})
        o.bits.push_back(std::bit_cast<std::uint64_t>(v));
    o.ic = ic;
    return o;
}

Inputs inputs_of(const ReuseCase& c, int LPU) {
    Inputs in;
    in.model = c.model;
    in.LPU = LPU;
    in.iend = c.end == 0 ? 2 : c.end;
    in.b = c.end == 0 ? 0 : 1;
    in.mode = c.mode;
    // one mean diameter for every D/t: equal depths of tubes of other walls
    const double Dm = 0.48, T = Dm / c.dt;
    in.s = tube(Dm + T, T);
    in.s(10) = Dm;
    in.e = testing::element(kFy);
    const double Np = kFy * in.s(1), Mp = kFy * in.s(5), Tp = kFy * in.s(9) / 1.7320507764816284;
    // moments about the dent axes back to the section axes (the end-1 sign of the perpendicular one)
    const double md = c.m * std::cos(c.psi), mp = (c.end == 1 ? -1.0 : 1.0) * c.m * std::sin(c.psi);
    const double ca = std::cos(c.alpha), sa = std::sin(c.alpha);
    const double f[6] = {-c.n * Np, 0.0, 0.0, -c.mx * Tp, (ca * md + sa * mp) * Mp, (ca * mp - sa * md) * Mp};
    std::copy(f, f + 6, in.f);
    in.d = c.depth * Dm;
    in.alpha = c.alpha;
    if (c.model == 1) in.upl[4] = c.hist;
    if (c.model == 2) in.h = -c.hist * Np; // caller's sign: compression negative
    if (c.model == 3) {
        in.P = c.hist * 0.5;
        in.DP = 0.01;
    }
    return in;
}

// The table: every model, three D/t, dent depths from none (0, and below the floor of 1e-7 Dm) to
// deep, and force states with the moment at the region boundaries of the dent (its direction at the
// dent angle phi and at pi - phi, just inside and outside), along the dent axis both ways, without a
// moment, with torsion, beyond the axial capacity, in tension, with a dent that grows with the force
// history, at both ends and midspan, for the function value and for its gradient.
std::vector<ReuseCase> reuse_table() {
    std::vector<ReuseCase> t;
    const double pi = 3.141592653589793;
    for (int model : {1, 2, 3})
        for (double dt : {20.0, 48.0, 90.0})
            for (double depth : {0.0, 1e-9, 1e-4, 0.02, 0.1, 0.3, 0.6}) {
                const double phi = std::acos(1.0 - 2.0 * std::max(depth, 1e-7));
                std::vector<std::array<double, 5>> states = {
                    // n, history, m, psi, mx
                    {0.3, 0.0, 0.4, 0.0, 0.0},   {0.3, 0.0, 0.4, pi, 0.0},      {0.0, 0.0, 0.0, 0.0, 0.0},
                    {0.2, 0.0, 0.01, 0.0, 0.0},  {0.2, 0.0, 0.01, pi, 0.0},     {-0.4, 0.0, 0.5, 1.0, 0.1},
                    {0.5, 0.0, 0.3, -0.7, 0.2},  {1.1, 0.0, 0.2, 0.3, 0.0},     {0.3, 0.6, 0.4, 0.5, 0.0},
                    {0.1, 0.8, 0.2, -2.0, 0.05}, {0.3, 0.0, 0.5, pi / 2.0, 0.0}};
                for (double f : {1.0 - 1e-6, 1.0 + 1e-6}) {
                    states.push_back({0.3, 0.0, 0.5, f * phi, 0.0});
                    states.push_back({0.3, 0.0, 0.5, pi - f * phi, 0.0});
                    states.push_back({0.3, 0.0, 0.5, -(pi - f * phi), 0.0});
                }
                for (const auto& st : states)
                    for (int end : {1, 2, 0})
                        for (int mode : {0, 1}) {
                            const double alpha = end == 1 ? 0.4 : 0.0;
                            t.push_back(
                                {model, dt, depth, st[0], st[1], st[2], st[3], st[4], alpha, end, mode});
                        }
            }
    return t;
}

// Every case evaluated afresh against the same cases with the reuse on: each case twice in a row
// (the second given whole from the first), the table in one run so that each depth's geometry is
// found among the kept depths, evicted and found again. The outputs match bit for bit and the
// listings line for line (warnings of a search stopped by its third region entry included).
TEST(DentReuse, SameResultsBitForBitAsEvaluatedAfresh) {
    const auto table = reuse_table();
    std::vector<Outcome> fresh, first, again;
    std::string fresh_text, reuse_text;
    {
        dent_reuse(false);
        testing::Listing l;
        for (const auto& c : table) {
            fresh.push_back(call(inputs_of(c, l.LPU)));
            EXPECT_EQ(call(inputs_of(c, l.LPU)), fresh.back());
        }
        fresh_text = l.text();
    }
    {
        dent_reuse(true);
        testing::Listing l;
        for (const auto& c : table) {
            first.push_back(call(inputs_of(c, l.LPU)));
            again.push_back(call(inputs_of(c, l.LPU)));
        }
        reuse_text = l.text();
    }
    int growing = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& c = table[i];
        EXPECT_EQ(first[i], fresh[i])
            << "model " << c.model << " D/t " << c.dt << " depth " << c.depth << " n " << c.n << " psi "
            << c.psi << " end " << c.end << " mode " << c.mode;
        EXPECT_EQ(again[i], fresh[i]) << "case " << i;
        if (c.model == 2 && fresh[i].bits[3] != fresh[i].bits[0]) ++growing; // delta beyond d
    }
    EXPECT_GT(growing, 0);
    EXPECT_EQ(reuse_text, fresh_text);
    EXPECT_NE(fresh_text.find("The element did not converge in routine DENTUB"), std::string::npos);
}

// Each position keeps its own last evaluation: each case of the table at a position of its own,
// asked once and then all again (each case long after its first asking, the other positions' cases
// between), and once more at its neighbour's position, which holds another case. Every outcome and the
// listing match the table evaluated afresh bit for bit.
TEST(DentReuse, PositionsKeepTheirOwnEvaluation) {
    const auto table = reuse_table();
    std::vector<Outcome> fresh;
    std::string fresh_text, kept_text;
    {
        dent_reuse(false);
        testing::Listing l;
        for (const auto& c : table) fresh.push_back(call(inputs_of(c, l.LPU)));
        for (const auto& c : table) call(inputs_of(c, l.LPU));
        for (const auto& c : table) call(inputs_of(c, l.LPU));
        fresh_text = l.text();
    }
    dent_reuse(true);
    testing::Listing l;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < table.size(); ++i) {
            dent_position(1 + static_cast<int>(i) + (round == 2 ? 1 : 0));
            EXPECT_EQ(call(inputs_of(table[i], l.LPU)), fresh[i]) << "round " << round << " case " << i;
        }
    dent_position(0);
    kept_text = l.text();
    EXPECT_EQ(kept_text, fresh_text);
}

// Evaluations asked without keeping them (a step's update after its search) between the kept ones:
// each case kept at a position of its own, then its neighbour's case asked there without keeping, then
// its own case again without keeping (given again from the kept one), then kept again. Every outcome
// and the listing match the table evaluated afresh bit for bit.
TEST(DentReuse, EvaluationsNotKeptLeaveTheKeptOne) {
    const auto table = reuse_table();
    const std::size_t n = table.size();
    std::vector<Outcome> fresh;
    std::string fresh_text;
    {
        dent_reuse(false);
        testing::Listing l;
        for (int round = 0; round < 4; ++round)
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t c = round == 1 ? (i + 1) % n : i;
                const Outcome o = call(inputs_of(table[c], l.LPU));
                if (round == 0) fresh.push_back(o);
            }
        fresh_text = l.text();
    }
    dent_reuse(true);
    testing::Listing l;
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = round == 1 ? (i + 1) % n : i;
            dent_position(1 + static_cast<int>(i), round == 0 || round == 3);
            EXPECT_EQ(call(inputs_of(table[c], l.LPU)), fresh[c]) << "round " << round << " case " << c;
        }
    dent_position(0);
    EXPECT_EQ(l.text(), fresh_text);
}

// CASES evaluated afresh, then three rounds of them with the reuse on, case I of round R at the
// position SLOT(R, I): every outcome matches its afresh one bit for bit.
template <class Slot> void expect_afresh_at_positions(const std::vector<ReuseCase>& cases, Slot slot) {
    std::vector<Outcome> fresh;
    dent_reuse(false);
    for (const auto& c : cases) fresh.push_back(call(inputs_of(c, 0)));
    dent_reuse(true);
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < cases.size(); ++i) {
            dent_position(slot(round, static_cast<int>(i)));
            EXPECT_EQ(call(inputs_of(cases[i], 0)), fresh[i]) << "round " << round << " case " << i;
        }
    dent_position(0);
}

// Positions numbered past the slots the evaluations keep share them round (the last slots, the first
// ones and those of no position among them, and the slots ahead of each, which a call asks to be read
// early, beyond the kept ones at first): every outcome matches the table evaluated afresh bit for bit.
TEST(DentReuse, PositionsPastTheKeptSlotsShareThemRound) {
    constexpr int kSlots = 16384; // the slots kept
    expect_afresh_at_positions(reuse_table(),
                               [](int round, int i) { return kSlots - 3 + i + round * kSlots; });
}

// The values a call forms from its section, material, dent depth and orientation are taken from the
// call before it when those words are the same bits, at whatever position: the table in an order that
// goes 37 cases on from one call to the next (most often to another force state, end or mode of the
// same tube and depth, now and then to another depth, wall or model), each call at a position of its
// own: every outcome matches the table evaluated afresh bit for bit.
TEST(DentReuse, ValuesOfTheCallBeforeServeOnlyTheSameWords) {
    const auto table = reuse_table();
    std::vector<ReuseCase> cases;
    const std::size_t n = table.size();
    ASSERT_NE(n % 37, 0U);
    for (std::size_t i = 0; i < n; ++i) cases.push_back(table[(i * 37) % n]);
    const int m = static_cast<int>(n);
    expect_afresh_at_positions(cases, [m](int round, int i) { return 1 + (i + 5 * round) % m; });
}

// The dent axes of more orientations than are kept (the section axes snapped to near 0, pi/2, pi and
// -pi/2 among them), each asked in turn, round after round, by every wrapper with its gradient and a
// dent that grows: the outcomes match the same calls evaluated afresh bit for bit.
TEST(DentReuse, OrientationsBeyondTheKeptOnesAreFoundAgain) {
    const double pi = 3.141592653589793;
    const double alphas[] = {0.0, 0.4, pi / 2.0, 2e-4, pi, -pi / 2.0 + 3e-4, 2.0, -1.1};
    std::vector<ReuseCase> cases;
    for (int model : {1, 2, 3})
        for (double alpha : alphas)
            cases.push_back({model, 48.0, 0.1, 0.3, 0.6, 0.4, 0.5, 0.05, alpha, 1, 1});
    // each call a position of its own, so that none is given again whole
    const int n = static_cast<int>(cases.size());
    expect_afresh_at_positions(cases, [n](int round, int i) { return 1 + i + round * n; });
}

// A call right after another that differs in one input only is evaluated, not given again from the
// kept one: each input word the wrappers read, moved a little, against the moved call evaluated
// afresh.
TEST(DentReuse, ACallDifferingInOneInputIsEvaluatedAgain) {
    using Move = void (*)(Inputs&);
    const std::vector<std::pair<const char*, Move>> moves = {
        {"axial force", [](Inputs& in) { in.f[0] *= 1.01; }},
        {"torsion", [](Inputs& in) { in.f[3] *= 1.01; }},
        {"moment y", [](Inputs& in) { in.f[4] *= 1.01; }},
        {"moment z", [](Inputs& in) { in.f[5] *= 1.01; }},
        {"area", [](Inputs& in) { in.s(1) *= 1.01; }},
        {"plastic modulus", [](Inputs& in) { in.s(5) *= 1.01; }},
        {"torsional modulus", [](Inputs& in) { in.s(9) *= 1.01; }},
        {"mean diameter", [](Inputs& in) { in.s(10) *= 1.01; }},
        {"wall", [](Inputs& in) { in.s(11) *= 1.01; }},
        {"dent parameter at an end", [](Inputs& in) { in.s(12) *= 2.0; }},
        {"dent parameter at midspan", [](Inputs& in) { in.s(13) *= 2.0; }},
        {"dent coefficient at an end", [](Inputs& in) { in.s(14) *= 2.0; }},
        {"dent coefficient at midspan", [](Inputs& in) { in.s(15) *= 2.0; }},
        {"Young's modulus", [](Inputs& in) { in.e(4) *= 0.5; }},
        {"yield stress", [](Inputs& in) { in.e(6) *= 1.01; }},
        {"dent depth", [](Inputs& in) { in.d *= 1.01; }},
        {"history", [](Inputs& in) { in.h *= 1.01; }},
        {"dent value", [](Inputs& in) { in.lam = 80.0; }}, // below 79.999 it is found afresh
        {"dent orientation", [](Inputs& in) { in.alpha += 0.01; }},
        {"plastic rotation 5", [](Inputs& in) { in.upl[4] += 0.01; }},
        {"plastic rotation 6", [](Inputs& in) { in.upl[5] += 0.01; }},
        {"dent history word", [](Inputs& in) { in.hist = 0.05; }},
        {"backing of the wall", // option block at word 30: its thickness word given (q3 = 1)
         [](Inputs& in) {
             in.e(17) = 30.0;
             in.e(33) = 1.0;
             in.e(34) = 0.02;
         }},
        {"impact load", [](Inputs& in) { in.P *= 1.01; }},
        {"its increment", [](Inputs& in) { in.DP *= 1.5; }},
        {"impact parameter", [](Inputs& in) { in.W += 0.1; }},
        {"end", [](Inputs& in) { in.iend = 1; }},
        {"position", [](Inputs& in) { in.b = 0; }},
        {"mode", [](Inputs& in) { in.mode = 1; }},
        {"output unit", [](Inputs& in) { in.LPU = 0; }},
    };
    for (int model : {1, 2, 3})
        for (int mode : {0, 1}) {
            ReuseCase c{model, 40.0, 0.002, 0.3, 0.0, 0.5, 0.6, 0.1, 0.3, 2, mode};
            // rotation, a dent grown to a dent value below 80, impact load
            c.hist = model == 1 ? 0.03 : model == 2 ? 0.35 : 0.2;
            testing::Listing l;
            const Inputs base = inputs_of(c, l.LPU);
            for (const auto& [what, move] : moves) {
                Inputs moved = base;
                move(moved);
                dent_reuse(false);
                const Outcome fresh = call(moved);
                dent_reuse(true);
                call(base);
                EXPECT_EQ(call(moved), fresh) << "model " << model << " mode " << mode << ": " << what;
            }
        }
}

// A position keeps what its evaluations form from its section, material, dent orientation and dent
// depth; its forces move from call to call, and so does its dent depth once the dent grows (each call
// starts from the local deformation and histories the call before left, as a position's update makes
// the deformation its new depth; the dent value is found afresh, below 80, from the reduced wall
// stress of the depth).
// Every call matches the same call evaluated afresh bit for bit: the values of a depth are not given
// to a call at another depth, nor those of one tube, orientation or wrapper to another at the same
// position.
TEST(DentReuse, APositionWhoseDentGrowsIsGivenTheValuesOfItsNewDepth) {
    struct Step {
        double n, m;        // axial ratio and moment ratio of the call
        double dt, alpha;   // the tube's D/t and dent orientation (another member at the same position)
        bool carry;         // true: the depth, history and dent value the call before left
    };
    const std::vector<Step> steps = {
        {0.30, 0.50, 40.0, 0.3, false}, {0.32, 0.50, 40.0, 0.3, true}, {0.34, 0.48, 40.0, 0.3, true},
        {0.36, 0.46, 40.0, 0.3, true},  {0.20, 0.30, 40.0, 0.3, true}, {0.38, 0.46, 40.0, 0.3, true},
        {0.30, 0.50, 60.0, 0.3, false}, {0.31, 0.50, 60.0, 0.3, true}, {0.31, 0.50, 60.0, 0.9, false},
        {0.33, 0.52, 60.0, 0.9, true}};
    for (int model : {1, 2, 3})
        for (int mode : {0, 1}) {
            // a dent that grows with the force history (YLDDT2), the plastic rotation (YLDDT1) or the
            // impact load (YLDIMP)
            auto run = [&](bool reuse) {
                dent_reuse(reuse);
                dent_position(reuse ? 7 : 0);
                std::vector<Outcome> out;
                Inputs carried;
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    const Step& st = steps[i];
                    ReuseCase c{model, st.dt, 0.0002, st.n, 0.0, st.m, 0.6, 0.05, st.alpha, 2, mode};
                    c.hist = model == 1 ? 0.03 * (1.0 + 0.3 * static_cast<double>(i))
                             : model == 2 ? st.n + 0.01
                                          : 0.2 * (1.0 + 0.2 * static_cast<double>(i));
                    Inputs in = inputs_of(c, 0);
                    if (st.carry) {
                        in.d = carried.d;
                        if (model == 1) in.hist = carried.hist;
                    }
                    out.push_back(call(in));
                    const auto& b = out.back().bits;
                    carried.d = std::bit_cast<double>(b[3]);
                    carried.h = std::bit_cast<double>(b[1]);
                    carried.hist = std::bit_cast<double>(b[6]);
                }
                dent_position(0);
                return out;
            };
            const auto fresh = run(false);
            const auto kept = run(true);
            std::set<std::uint64_t> depths;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                EXPECT_EQ(kept[i], fresh[i]) << "model " << model << " mode " << mode << " call " << i;
                if (steps[i].carry) depths.insert(fresh[i - 1].bits[3]);
            }
            // the dent grew: the calls that carry it start from more than one depth
            EXPECT_GT(depths.size(), 2u) << "model " << model << " mode " << mode;
        }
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
