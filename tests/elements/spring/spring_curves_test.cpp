// Spring curve tables, tangents, loading states and curve forces, against hand values of the curve
// C = (P, Delta): (-150, -1.1) (-100, -0.1) (100, 0.1) (150, 1.1): initial stiffness 1000, hardening 50.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/spring/spring_curves.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

const std::vector<double> kC = {-150, -1.1, -100, -0.1, 100, 0.1, 150, 1.1};

struct Built {
    int nneg = 0, npos = 0, ierr = 0;
    std::vector<double> t;
    double at(int row, int col) const { return t[static_cast<std::size_t>(4 * (row - 1) + col - 1)]; }
};

Built build(const std::vector<double>& c) {
    Built b;
    const int n = static_cast<int>(c.size() / 2);
    b.t.assign(static_cast<std::size_t>(spring_table_size(n)), -7.0);
    SPREOR(n, b.nneg, b.npos, c.data(), b.t.data(), Listing::LPU, b.ierr);
    return b;
}

TEST(SpringTable, BranchesRunOutwardAndEndWithAFarExtension) {
    Listing out(Listing::LPU);
    // An explicit origin point is dropped: the same table.
    std::vector<double> with_origin = {-150, -1.1, -100, -0.1, 0, 0, 100, 0.1, 150, 1.1};
    for (const auto& c : {kC, with_origin}) {
        const Built b = build(c);
        ASSERT_EQ(b.ierr, 0);
        EXPECT_EQ(b.nneg, 3);
        EXPECT_EQ(b.npos, 3);
        EXPECT_DOUBLE_EQ(b.at(1, 1), -0.1);
        EXPECT_DOUBLE_EQ(b.at(1, 2), -100);
        EXPECT_DOUBLE_EQ(b.at(2, 1), -1.1);
        EXPECT_DOUBLE_EQ(b.at(2, 2), -150);
        EXPECT_DOUBLE_EQ(b.at(3, 1), -1.1 - 1.1e6);
        EXPECT_DOUBLE_EQ(b.at(3, 2), -150 - 50 * 1.1e6);
        EXPECT_DOUBLE_EQ(b.at(1, 3), 0.1);
        EXPECT_DOUBLE_EQ(b.at(3, 3), 1.1 + 1.1e6);
        EXPECT_DOUBLE_EQ(b.at(3, 4), 150 + 50 * 1.1e6);
    }
    // Positive points only: compression mirrors the first tension point, stretched by 1e6.
    const Built p = build({100, 0.1, 150, 1.1});
    EXPECT_EQ(p.nneg, 1);
    EXPECT_EQ(p.npos, 3);
    EXPECT_DOUBLE_EQ(p.at(1, 1), -1e5);
    EXPECT_DOUBLE_EQ(p.at(1, 2), -1e8);
    // One point: the extension follows the secant from the origin.
    const Built one = build({-100, -0.1});
    EXPECT_EQ(one.nneg, 2);
    EXPECT_DOUBLE_EQ(one.at(2, 2), -100 + 1000 * (-0.1e6));
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringTable, PointsInTheSecondOrFourthQuadrantAndCurvesWithoutAPointAreRefused) {
    for (const auto& c : {std::vector<double>{100, -0.1, 150, 1.1}, std::vector<double>{0, 0}}) {
        Listing out(Listing::LPU);
        const Built b = build(c);
        EXPECT_EQ(b.ierr, -1);
        const auto l = out.lines();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0], "*** ERROR IN SPREOR ***");
        EXPECT_EQ(l[2], "LEAVING SPREOR");
        if (c.size() == 4) {
            EXPECT_EQ(l[1], "DISCRETE POINTS SPECIFIED IN 2. OR 4. QUADRANT");
        }
    }
}

TEST(SpringTable, SegmentSearch) {
    const Built b = build(kC);
    struct Case {
        double x;
        int low, high;
    };
    for (const Case& c : {Case{0.0, 0, 1}, Case{0.05, 0, 1}, Case{0.1, 0, 1}, Case{0.5, 1, 2},
                          Case{-0.5, 1, 2}, Case{-0.1, 0, 1}, Case{2e6, -2, -3}, Case{-2e6, -2, -3}}) {
        int low = 9, high = 9;
        SPRSEG(b.npos, b.nneg, b.t.data(), c.x, low, high);
        EXPECT_EQ(low, c.low) << c.x;
        EXPECT_EQ(high, c.high) << c.x;
    }
}

TEST(SpringTangent, StateAndShiftedOriginChooseTheSegment) {
    Listing out(Listing::LPU);
    struct Case {
        double w1, w2, d, k;
    };
    const Case cases[] = {
        {2.0, 0.0, 0.5, 50.0},     // plastic: the segment that holds d
        {1.0, 0.0, 0.5, 1000.0},   // elastic: the first segment
        {2.0, 0.0, 0.0, 1000.0},   // at the origin: the first segment whatever the state
        {-4.0, 0.8, 0.85, 1000.0}, // unloading on the positive side of the shifted origin
        {-4.0, 0.8, 0.0, 50.0},    // unloading on the negative side follows its segment (x = -0.8)
        {3.0, 0.0, -2.0, 50.0},    // hyperelastic beyond the last point: the last segment
    };
    for (const Case& c : cases) {
        const double h[4] = {c.w1, c.w2, 0.0, 0.0};
        double k = 0.0;
        int ierr = 0;
        SPRSTF(4, kC.data(), h, c.d, k, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(k, c.k, 1e-9) << c.w1 << " " << c.d;
    }
    EXPECT_TRUE(out.lines().empty());
}

// Unequal branches: 4E7 N/m in tension (4E4 N at 1 mm), 2.4E7 N/m in compression (-1.2E5 N at -5 mm).
const std::vector<double> kUneven = {-2.0e5, -0.08, -1.2e5, -0.005, 0.0, 0.0, 4.0e4, 0.001, 1.5e5, 0.03};

TEST(SpringTangent, AStepFromTheOriginTakesTheTangentOfTheBranchItMovesOnto) {
    Listing out(Listing::LPU);
    const int n = static_cast<int>(kUneven.size() / 2);
    struct Case {
        double h[4], d, inc;
        int event;
        double k; // the tangent after the check
    };
    const Case cases[] = {
        {{1.0, 0.0, 0.0, 0.0}, 0.0, -1e-3, 2, 2.4e7},    // first step in compression: its branch
        {{1.0, 0.0, 0.0, 0.0}, 0.0, 1e-3, 0, 4.0e7},     // first step in tension: nothing to change
        {{1.0, 0.0, 0.0, -1e-3}, 0.0, -1e-3, 0, 2.4e7},  // already on the compression side
        {{1.0, 0.0, 0.0, -1e-3}, 0.0, 1e-3, 2, 4.0e7},   // back to tension from the origin
        {{-1.0, 0.02, 0.0, 0.0}, 0.02, -1e-3, 2, 2.4e7}, // at a shifted origin
        {{1.0, 0.0, 0.0, 0.0}, 1e-4, -1e-3, 0, 4.0e7},   // off the origin: the side of the deformation
    };
    for (const Case& c : cases) {
        double h[4] = {c.h[0], c.h[1], c.h[2], c.h[3]};
        int ev = 9, ierr = 0;
        SPUNL1(n, kUneven.data(), h, c.inc, c.d, ev, Listing::LPU, ierr);
        EXPECT_EQ(ev, c.event) << c.d << " " << c.inc;
        EXPECT_EQ(h[0], c.h[0]);
        double k = 0.0;
        SPRSTF(n, kUneven.data(), h, c.d, k, Listing::LPU, ierr);
        EXPECT_NEAR(k, c.k, 1e-3) << c.d << " " << c.inc;
        EXPECT_EQ(ierr, 0);
    }
    // Equal first slopes: no reason to build the stiffness again.
    double h[4] = {1.0, 0.0, 0.0, 0.0};
    int ev = 9, ierr = 0;
    SPUNL1(4, kC.data(), h, -0.01, 0.0, ev, Listing::LPU, ierr);
    EXPECT_EQ(ev, 0);
    EXPECT_TRUE(out.lines().empty());
}

// Unloading from the tension branch (joined at reference 0.002, reversed at 0.011: r = 0.010) on the
// unequal curve, the step ending past the compression yield point. Iterations may leave the step's start
// a hair past the shifted origin on the compression side; the spring still came from the tension branch
// and joins the compression branch at the force it reaches: Frev = 4E4 + (1.1E5 / 0.029)(0.009 - 0.001)
// = 70344.83, less the elastic range 4E4 + 1.2E5 gives -89655.17 on the compression branch's line
// (1.0667E6 N/m from -1.2E5 at -0.005) at -0.005 + 30344.83 / 1.0667E6 = 0.023448: reference
// 0.010 - 0.005 - 0.023448 = -0.018448, not the old tension reference.
TEST(SpringStates, AStepStartingPastTheShiftedOriginKeepsTheSideOfItsReversal) {
    Listing out(Listing::LPU);
    const int n = static_cast<int>(kUneven.size() / 2);
    for (const double start : {-1e-9, 0.0, 1e-9}) {
        double h[4] = {-3.9, 0.010, 0.002, -0.001};
        const double D = 0.010 - 0.006, inc = -0.006 - start;
        int ev = 0, ierr = 0;
        SPSTAT(n, kUneven.data(), h, D, inc, ev, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ev, 5) << start;
        EXPECT_DOUBLE_EQ(h[0], -2.1) << start;
        EXPECT_NEAR(h[1], -0.0184483, 1e-7) << start;
        // the walk from the start (30344.83 at the shifted origin): elastic to -89655.17 at the
        // compression yield deformation, then 1 mm down the compression branch's line
        int e = 0;
        const double h0[3] = {-3.9, 0.010, 0.002};
        const double f =
            spring_path_force(n, kUneven.data(), h0, 1.0, 0.010 + start, 70344.83 - 4e4, D, Listing::LPU, e);
        EXPECT_NEAR(f, -89655.17 + (8e4 / 0.075) * (-0.001), 1.0) << start;
    }
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringTangent, ABadCurveNamesItsRoutines) {
    Listing out(Listing::LPU);
    const double bad[4] = {100, -0.1, 150, 1.1}, h[2] = {1.0, 0.0};
    double k = 0.0;
    int ierr = 0;
    SPRSTF(2, bad, h, 0.5, k, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[3], "*** ERROR IN SPRSTF ***");
    EXPECT_EQ(l[4], "ERROR RETURN FROM SPREOR");
    EXPECT_EQ(l[5], "LEAVING SPRSTF");
}

TEST(SpringStates, AReversalShiftsTheOriginAndAnEarlyReloadingRestoresIt) {
    Listing out(Listing::LPU);
    double h[4] = {2.0, 0.0, 0.0, 0.05};
    int ev = 9, ierr = 0;
    SPUNL1(4, kC.data(), h, -0.01, 0.9, ev, Listing::LPU, ierr);
    EXPECT_EQ(ev, 1);
    EXPECT_EQ(h[0], static_cast<double>(-4.1f));
    EXPECT_DOUBLE_EQ(h[1], 0.8); // 0.9 - 0.1: the point sits at the first tension point
    EXPECT_EQ(h[2], 0.0);
    SPUNL1(4, kC.data(), h, 0.01, 0.89, ev, Listing::LPU, ierr);
    EXPECT_EQ(ev, 1);
    EXPECT_EQ(h[0], -1.9); // plastic again on the tension branch
    EXPECT_EQ(h[1], 0.0);
    // Same direction as the last step, or elastic: nothing changes.
    double e[4] = {2.0, 0.0, 0.0, 0.05}, el[4] = {1.0, 0.0, 0.0, 0.05};
    SPUNL1(4, kC.data(), e, 0.01, 0.9, ev, Listing::LPU, ierr);
    EXPECT_EQ(ev, 0);
    SPUNL1(4, kC.data(), el, -0.01, 0.05, ev, Listing::LPU, ierr);
    EXPECT_EQ(ev, 0);
    EXPECT_EQ(e[0], 2.0);
    EXPECT_EQ(el[0], 1.0);
    // After a compression yield the reference puts the point at the first compression point.
    double c[4] = {2.0, 0.0, 0.0, -0.05};
    SPUNL1(4, kC.data(), c, 0.01, -0.9, ev, Listing::LPU, ierr);
    EXPECT_DOUBLE_EQ(c[1], -0.8);
    EXPECT_EQ(ierr, 0);
}

TEST(SpringStates, ShareOfTheIncrementUpToTheNextPoint) {
    Listing out(Listing::LPU);
    struct Case {
        double w1, w2, d, inc, in, want;
    };
    const Case cases[] = {
        {1.0, 0.0, 0.09, 0.03, 7.0, (0.1 - 0.09) / 0.03 * 1.00001}, // outward across the first point
        {1.0, 0.0, 0.05, -0.08, 7.0, 1.0},                         // across the origin from the first segment
        {-4.0, 0.8, 0.9, -0.25, 7.0, 0.2 / 0.25 * 1.00001},        // and past the first point beyond it
        {1.0, 0.0, 0.02, 0.03, 7.0, 1.0},                          // inside one segment
        {2.0, 0.0, 0.5, -0.5, 7.0, (0.5 - 0.1) / 0.5 * 1.00001},   // inward to the first point
        {-4.0, 0.8, 0.85, 0.1, 7.0, (0.9 - 0.85) / 0.1 * 1.00001}, // shifted origin: x = 0.05
        {2.0, 0.0, 2e6, 1.0, 7.0, 1.0},                            // beyond the table, stays there
    };
    for (const Case& c : cases) {
        const double h[4] = {c.w1, c.w2, 0.0, 0.0};
        double s = c.in;
        int ierr = 0;
        SPSCAL(4, kC.data(), h, c.inc, c.d, s, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(s, c.want, 1e-12) << c.d << " " << c.inc;
    }
    double h[4] = {1.0, 0.0, 0.0, 0.0}, s = 0.0;
    int ierr = 0;
    SPSCAL(4, kC.data(), h, 0.03, 0.09, s, Listing::LPU, ierr);
    EXPECT_NEAR(s, 0.33333667, 5e-9);
}

// A spring to ground under load control without iterations, as the step loop drives it: the step's
// deformation increment is its load increment over the tangent of its start, cut where it reaches a
// curve point (SPSCAL, a step without iterations, its hair past the point measured on the spring's
// displacement and increment), and its force grows by the tangent times the deformation taken: the
// force is the load level. Cycled on curve C (hyperelastic and elasto-plastic), in steps of several
// sizes, each step ends with that force on the curve at the step's deformation (within 1E-6: the point
// passed by a million times the rounding of about 1, 2.2E-10, taken on the tangent of 50 into the
// segment of 1000): a step cut at a point ends on it. Cut past the point by a
// hundred-thousandth of its increment, as a step with iterations is, an unloading cut on the hardening
// tangent ends 20 times that share of its force off the curve (2.9E-3 of 100 for a step of -25).
TEST(SpringStates, AStepWithoutIterationsCutAtAPointEndsOnTheCurve) {
    Listing out(Listing::LPU);
    // the curve by hand: 1000 D up to 100 at 0.1, then 100 + 50 (D - 0.1), odd
    auto curve = [](double D) {
        const double a = std::fabs(D), f = a <= 0.1 ? 1000.0 * a : 100.0 + 50.0 * (a - 0.1);
        return std::copysign(f, D);
    };
    struct Case {
        double w1;   // history word 1 at the start: 3 hyperelastic, 1 elasto-plastic
        double up;   // load step out to 140
        double down; // load step back
        double to;   // level the way back ends at
        bool on;     // the point reached as a step without iterations reaches it
    };
    const Case cases[] = {
        {3.0, 40.0, -25.0, -140.0, true}, // the e2e deck's path: out, back down the curve, reversed
        {3.0, 20.0, -35.0, -140.0, true}, // other step sizes
        {3.0, 70.0, -15.0, -140.0, true},
        {1.0, 40.0, -40.0, -30.0, true},   // elasto-plastic: back inside its elastic range
        {3.0, 40.0, -25.0, -140.0, false}, // with the margin of a step with iterations
    };
    for (const Case& c : cases) {
        double h[4] = {c.w1, 0.0, 0.0, 0.0};
        double D = 0.0, F = 0.0, worst = 0.0;
        int ierr = 0;
        // to level L in steps of S, each cut at the point it reaches, the rest taken by the next step
        auto go = [&](double L, double S, auto hand) {
            for (int guard = 0; guard < 100 && std::fabs(L - F) > 1e-12 * 150.0; ++guard) {
                const double dL = S > 0.0 ? std::min(S, L - F) : std::max(S, L - F);
                double k = 0.0;
                SPRSTF(4, kC.data(), h, D, k, Listing::LPU, ierr);
                double dD = dL / k;
                int ev = 0;
                SPUNL1(4, kC.data(), h, dD, D, ev, Listing::LPU, ierr);
                if (ev != 0) { // an unloading: the step is taken again on the tangent it unloads on
                    SPRSTF(4, kC.data(), h, D, k, Listing::LPU, ierr);
                    dD = dL / k;
                }
                double share = 1.0;
                SPSCAL(4, kC.data(), h, dD, D, share, Listing::LPU, ierr,
                       c.on ? std::max(std::fabs(D), std::fabs(dD)) : 0.0);
                const double d = share < 1.0 ? share * dD : dD;
                F += k * d;
                D += d;
                SPSTAT(4, kC.data(), h, D, d, ev, Listing::LPU, ierr);
                h[3] = d;
                worst = std::max(worst, std::fabs(F - hand(D)));
            }
        };
        go(140.0, c.up, curve);
        // back from the point reached, (0.9, 140) by hand, inside the elastic range of 200 of the
        // elasto-plastic curve
        const double Drev = D, Frev = F;
        if (c.w1 > 2.0)
            go(c.to, c.down, curve);
        else
            go(c.to, c.down, [&](double X) { return Frev - 1000.0 * (Drev - X); });
        EXPECT_EQ(ierr, 0);
        if (c.on) {
            EXPECT_LE(worst, 1e-6) << c.w1 << " " << c.up << " " << c.down;
            // the end on the curve: -140 at -0.9 (hand), or 170 down the elastic line from (0.9, 140)
            EXPECT_NEAR(D, c.w1 > 2.0 ? -0.9 : 0.9 - 0.17, 1e-8) << c.w1;
        } else {
            // the margin's share of the unloading step's 0.3 up to the point (15 over 50) taken on the
            // tangent of 50 into the segment of 1000: 2.85E-3 off the curve from there on
            EXPECT_GT(worst, 0.9 * 1e-5 * 0.3 * (1000.0 - 50.0));
        }
    }
}

// A reversal puts the point at the branch's first point through the reference r = D - 0.1; D - r gives
// 0.1 back only to the rounding of the subtractions, above or below it as D falls. Whichever way, the
// step that unloads from there is whole (not cut to the rounding's width) and passes no curve point.
TEST(SpringStates, AReversalPointIsTheCurvePointWhateverTheRounding) {
    Listing out(Listing::LPU);
    int rounded_above = 0;
    for (int k = 0; k < 400; ++k) {
        for (const double side : {1.0, -1.0}) {
            const double D = side * (0.37 + 0.0173 * k);
            double h[4] = {2.0, 0.0, 0.0, side * 0.05};
            int ev = 0, ierr = 0;
            SPUNL1(4, kC.data(), h, -side * 0.05, D, ev, Listing::LPU, ierr);
            ASSERT_EQ(ev, 1);
            if (side * (D - h[1]) > 0.1) ++rounded_above;
            double s = 7.0;
            SPSCAL(4, kC.data(), h, -side * 0.05, D, s, Listing::LPU, ierr);
            EXPECT_EQ(s, 1.0) << D; // whole: no point on the way
            SPSTAT(4, kC.data(), h, D - side * 0.05, -side * 0.05, ev, Listing::LPU, ierr);
            EXPECT_EQ(ev, 0) << D;
            EXPECT_EQ(h[0], side > 0.0 ? -3.9 : -4.2) << D; // unloading from that side
            EXPECT_EQ(ierr, 0);
        }
    }
    EXPECT_GT(rounded_above, 0); // the table meets the rounding it is about
}

TEST(SpringStates, StatusAfterAStep) {
    Listing out(Listing::LPU);
    struct Case {
        double h0[3];
        double d, inc;
        double h1[3];
        int event;
    };
    const Case cases[] = {
        {{1.0, 0.0, 0.0}, 0.12, 0.03, {2.0, 0.0, 0.0}, 5}, // leaves the first segment: plastic
        {{1.0, 0.0, 0.0}, 0.08, 0.03, {1.0, 0.0, 0.0}, 0}, // stays elastic
        // the codes on a shifted origin carry the side of the reversal (tension: -3.9 unloading,
        // -0.9 elastic; a plain -4 says it by its references, 0.8 beyond 0)
        {{-4.1f, 0.8, 0.0}, 0.85, -0.05, {-3.9, 0.8, 0.0}, 0}, // the unloading is confirmed
        {{-4.0, 0.8, 0.0}, 0.75, -0.1, {-0.9, 0.8, 0.0}, 0},   // crosses the shifted origin: elastic
        {{-4.1f, 0.8, 0.0}, 0.75, -0.15, {-0.9, 0.8, 0.0}, 0}, // crosses it in the reversing step: elastic
        // Yields in compression after the reversal at 0.9 (140 on the virgin branch): the force at the end
        // of the elastic range, 140 - 200 = -60, lies on the compression branch's hardening line at
        // -0.1 + 40 / 50 = 0.7 from its reference, which is the elastic range's end, 0.7: reference 0.
        {{-1.0, 0.8, 0.0}, 0.65, -0.1, {-2.1, 0.0, 0.0}, 5},
        {{-4.0, 0.8, 0.5}, 0.95, 0.1, {-1.9, 0.5, 0.5}, 5}, // back on the old tension branch
        {{3.0, 0.0, 0.0}, 0.2, 0.15, {3.1, 0.0, 0.0}, 5},   // hyperelastic beyond its first point
    };
    for (const Case& c : cases) {
        double h[4] = {c.h0[0], c.h0[1], c.h0[2], 0.0};
        int ev = 9, ierr = 0;
        SPSTAT(4, kC.data(), h, c.d, c.inc, ev, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(ev, c.event) << c.h0[0] << " " << c.d;
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(h[i], c.h1[i]) << c.h0[0] << " " << c.d << " word " << i + 1;
    }
}

// Elastic-perfectly plastic curve: stiffness 1e7, plateau 6e4 from 0.006 on.
const std::vector<double> kPlateau = {-6.0e4, -1.0, -6.0e4, -0.006, 6.0e4, 0.006, 6.0e4, 1.0};

TEST(SpringPathForce, TheWalkFromTheStepStartEndsOnTheCurve) {
    // History words 1-3 at the step's start (state, reference, reference before the unloading), the
    // start (D0, F0) and the deformation reached; forces by hand from the slopes of the curve.
    struct Case {
        const char* what;
        const std::vector<double>* curve;
        double h[3], D0, F0, D, F;
    };
    const Case cases[] = {
        // Yielded in tension at 0.008 and reversed (origin shifted to 0.008 - 0.006): 1.2e-2 of elastic
        // range down to the compression plateau, -6e4 on, not the elastic -1e5 at -0.008.
        {"reversal past the compression plateau", &kPlateau, {-4.1, 0.002, 0.0}, 0.008, 6e4, -0.008, -6e4},
        {"reversal within the elastic range", &kPlateau, {-4.1, 0.002, 0.0}, 0.008, 6e4, 0.004, 2e4},
        // Unloaded to 0.004 (2e4) and reloaded: back on the tension plateau past 0.008.
        {"reloading past the reversal point", &kPlateau, {-4.0, 0.002, 0.0}, 0.004, 2e4, 0.010, 6e4},
        // Elastic on the shifted curve at -0.004 (-6e4 reached at -0.004 exactly): the plateau.
        {"elastic on the shifted curve into yield", &kPlateau, {-1.0, 0.002, 0.0}, -0.002, -4e4, -0.02, -6e4},
        // Plastic in compression on the shifted curve, unloading inside the step is the predictor's:
        // along the curve, the plateau keeps its force.
        {"plastic on the shifted curve", &kPlateau, {-2.0, 0.002, 0.0}, -0.01, -6e4, -0.03, -6e4},
        // C hardens at 50 beyond 0.1. Yielded to 0.9 (140), reversed: elastic 0.2 down to 0.7 (-60),
        // then plastic on the shifted curve at 50: -60 - 50 x 0.2 = -70 at 0.5.
        {"hardening curve reversed past its compression point", &kC, {-4.1, 0.8, 0.0}, 0.9, 140, 0.5, -70},
        // Elastic on the shifted curve at 0.75 (-10), reloaded: through the shifted origin (unloading
        // again), 140 at 0.9, then the old tension branch: 100 + 50 x 0.85 = 142.5 at 0.95.
        {"hardening curve reloaded onto its old branch", &kC, {-1.0, 0.8, 0.0}, 0.75, -10, 0.95, 142.5},
        // A second cycle: the old branch is itself shifted (reference 0.3 kept in word 3), reversed at
        // 1.1 where it carries 100 + 50 x 0.7 = 135. Elastic from 1.05 (85) to 1.1, then the old branch
        // at 50: 135 + 50 x 0.2 = 145 at 1.3.
        {"old branch on its own reference", &kC, {-4.0, 1.0, 0.3}, 1.05, 85, 1.3, 145},
    };
    Listing out(Listing::LPU);
    for (const Case& c : cases) {
        int ierr = 7;
        const double F = spring_path_force(static_cast<int>(c.curve->size() / 2), c.curve->data(), c.h, 1.0,
                                           c.D0, c.F0, c.D, Listing::LPU, ierr);
        EXPECT_NEAR(F, c.F, 1e-9 * std::max(1.0, std::fabs(c.F))) << c.what;
        EXPECT_EQ(ierr, 0) << c.what;
        // The curve factor scales the walk's increments; the start force is already scaled.
        const double F2 = spring_path_force(static_cast<int>(c.curve->size() / 2), c.curve->data(), c.h, 2.0,
                                            c.D0, 2.0 * c.F0, c.D, Listing::LPU, ierr);
        EXPECT_NEAR(F2, 2.0 * c.F, 2e-9 * std::max(1.0, std::fabs(c.F))) << c.what;
    }
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringPathForce, StepsCutAtEveryPointGiveTheWalksForces) {
    // The plateau spring driven 0 -> 0.0084 -> -0.0084 -> 0.0084 in steps of 0.0007 (each a reversal
    // check in the predictor, a walk, and the state after the step), against the hand values of the
    // elastic-perfectly plastic cycle: min(1e7 D, 6e4) up, 6e4 - 1e7 (0.0084 - D) down to -6e4,
    // -6e4 + 1e7 (D + 0.0084) up to 6e4.
    Listing out(Listing::LPU);
    const int n = static_cast<int>(kPlateau.size() / 2);
    double h[4] = {1.0, 0.0, 0.0, 0.0};
    double D = 0.0, F = 0.0;
    int ierr = 0;
    auto walk = [&](double dD) {
        int ev = 0;
        SPUNL1(n, kPlateau.data(), h, dD, D, ev, Listing::LPU, ierr);
        const double D1 = D + dD;
        F = h[0] < 0.0 ? spring_path_force(n, kPlateau.data(), h, 1.0, D, F, D1, Listing::LPU, ierr)
                       : std::clamp(1e7 * D1, -6e4, 6e4); // unshifted: the curve at the total deformation
        SPSTAT(n, kPlateau.data(), h, D1, dD, ev, Listing::LPU, ierr);
        h[3] = dD;
        D = D1;
    };
    for (int i = 0; i < 12; ++i) walk(0.0007);
    EXPECT_NEAR(F, 6e4, 1e-6);
    for (int i = 0; i < 24; ++i) {
        walk(-0.0007);
        EXPECT_NEAR(F, std::max(6e4 - 1e7 * (0.0084 - D), -6e4), 1e-6) << D;
    }
    for (int i = 0; i < 24; ++i) {
        walk(0.0007);
        EXPECT_NEAR(F, std::min(-6e4 + 1e7 * (D + 0.0084), 6e4), 1e-6) << D;
    }
    // Steps of 0.005: the first points are passed inside a step and the forces stay on the curve.
    h[0] = 1.0, h[1] = h[2] = h[3] = 0.0, D = F = 0.0;
    const double hand[] = {5e4, 6e4, 6e4, 6e4, 1e4, -4e4, -6e4, -6e4, -6e4, -1e4, 4e4, 6e4};
    const double incr[] = {5, 5, 5, 5, -5, -5, -5, -5, -5, 5, 5, 5};
    for (int i = 0; i < 12; ++i) {
        walk(1e-3 * incr[i]);
        EXPECT_NEAR(F, hand[i], 1e-6) << "step " << i + 1 << " at " << D;
    }
    // Steps of 0.007, longer than half the elastic range: the first step back passes zero force and
    // the shifted origin, and the next one ends on the compression plateau, not below it.
    h[0] = 1.0, h[1] = h[2] = h[3] = 0.0, D = F = 0.0;
    const double hand7[] = {6e4, 6e4, 6e4, -1e4, -6e4, -6e4, -6e4, -6e4, -6e4, 1e4, 6e4, 6e4};
    const double incr7[] = {7, 7, 7, -7, -7, -7, -7, -7, -7, 7, 7, 7};
    for (int i = 0; i < 12; ++i) {
        walk(1e-3 * incr7[i]);
        EXPECT_NEAR(F, hand7[i], 1e-6) << "step " << i + 1 << " at " << D;
    }
    EXPECT_EQ(ierr, 0);
}

// A spring driven through a history of deformations in small steps, as the solution does it: the
// reversal check of the predictor, the force (the curve at the total deformation while the origin is
// not shifted, the walk from the step's start after), the state after the step.
struct Driven {
    std::vector<double> c; // pairs (force, deformation)
    double h[4] = {1.0, 0.0, 0.0, 0.0};
    double D = 0.0, F = 0.0;
    int ierr = 0;
    int n() const { return static_cast<int>(c.size() / 2); }
    double curve(double x) const { // the curve through the origin, flat beyond its last points
        std::vector<std::pair<double, double>> pts = {{0.0, 0.0}};
        for (int i = 0; i < n(); ++i) pts.emplace_back(c[2 * i + 1], c[2 * i]);
        std::sort(pts.begin(), pts.end());
        if (x <= pts.front().first) return pts.front().second;
        if (x >= pts.back().first) return pts.back().second;
        std::size_t j = 1;
        while (pts[j].first < x) ++j;
        const auto [x0, p0] = pts[j - 1];
        const auto [x1, p1] = pts[j];
        return p0 + (p1 - p0) * (x - x0) / (x1 - x0);
    }
    void step(double dD) {
        int ev = 0;
        SPUNL1(n(), c.data(), h, dD, D, ev, Listing::LPU, ierr);
        const double D1 = D + dD;
        F = h[0] < 0.0 ? spring_path_force(n(), c.data(), h, 1.0, D, F, D1, Listing::LPU, ierr) : curve(D1);
        SPSTAT(n(), c.data(), h, D1, dD, ev, Listing::LPU, ierr);
        h[3] = dD;
        D = D1;
    }
    // to deformation X in steps of about S; the least and the largest force met
    std::pair<double, double> go(double X, double S) {
        const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(X - D) / S)));
        const double dD = (X - D) / k;
        double lo = F, hi = F;
        for (int i = 0; i < k; ++i) {
            step(dD);
            lo = std::min(lo, F), hi = std::max(hi, F);
        }
        return {lo, hi};
    }
};

// Symmetric curves of three, four and six points a side with hardening segments, each ending flat
// (the capacity P): after a reversal anywhere on the curve the spring unloads on the first segment's
// stiffness over the elastic range 2 P1, then hardens to the opposite capacity, and back again to
// its own; a reloading inside the elastic range returns to the point it left.
TEST(SpringPathForce, ReversedMultiPointCurvesHoldTheirCapacity) {
    Listing out(Listing::LPU);
    auto mirrored = [](std::vector<std::pair<double, double>> side) {
        std::vector<double> c;
        for (auto it = side.rbegin(); it != side.rend(); ++it) c.insert(c.end(), {-it->second, -it->first});
        for (const auto& [d, p] : side) c.insert(c.end(), {p, d});
        return c;
    };
    const struct {
        const char* what;
        std::vector<double> c;
        double d1, P1, P;
    } curves[] = {
        {"three points", mirrored({{1e-3, 1e4}, {1e-2, 5e4}, {1.0, 5e4}}), 1e-3, 1e4, 5e4},
        {"four points", mirrored({{2e-3, 2e4}, {6e-3, 3.5e4}, {2e-2, 4.5e4}, {1.0, 4.5e4}}), 2e-3, 2e4,
         4.5e4},
        {"six points (API-like)",
         mirrored({{5e-4, 1e4}, {1.5e-3, 2.2e4}, {4e-3, 3.3e4}, {1e-2, 4.2e4}, {3e-2, 4.8e4}, {1.0, 4.8e4}}),
         5e-4, 1e4, 4.8e4},
    };
    for (const auto& cv : curves) {
        for (const double at : {0.6, 1.5, 3.0, 20.0, 60.0}) { // the reversal, in units of d1
            Driven s{cv.c};
            const double Drev = at * cv.d1, far = 80.0 * cv.d1, step = cv.d1 / 20.0;
            s.go(Drev, step);
            const double Frev = s.curve(Drev);
            EXPECT_NEAR(s.F, Frev, 1e-6 * cv.P) << cv.what << " at " << at;
            if (at > 1.0) {
                // within the elastic range and back: the same point again
                s.go(Drev - 1.5 * cv.d1, step);
                EXPECT_NEAR(s.F, Frev - 1.5 * cv.P1, 1e-6 * cv.P) << cv.what << " at " << at;
                s.go(Drev, step);
                EXPECT_NEAR(s.F, Frev, 1e-6 * cv.P) << cv.what << " reloaded at " << at;
                // through the elastic range
                s.go(Drev - 2.0 * cv.d1, step);
                EXPECT_NEAR(s.F, Frev - 2.0 * cv.P1, 1e-6 * cv.P) << cv.what << " at " << at;
            }
            const auto [lo, hi] = s.go(-far, step);
            EXPECT_NEAR(lo, -cv.P, 1e-6 * cv.P) << cv.what << " reversed at " << at;
            EXPECT_NEAR(s.F, -cv.P, 1e-6 * cv.P) << cv.what << " reversed at " << at;
            const auto [lo2, hi2] = s.go(far, step);
            EXPECT_NEAR(hi2, cv.P, 1e-6 * cv.P) << cv.what << " back from " << at;
            EXPECT_NEAR(s.F, cv.P, 1e-6 * cv.P) << cv.what << " back from " << at;
            // a second full cycle repeats the first: the loop closes
            s.go(-far, step);
            EXPECT_NEAR(s.F, -cv.P, 1e-6 * cv.P) << cv.what << " second cycle from " << at;
            (void)hi, (void)lo2;
            EXPECT_EQ(s.ierr, 0);
        }
    }
    EXPECT_TRUE(out.lines().empty());
}

// A checked read-only view over a test array.
template <class T> Ref1<const T> cv(const T* P, std::size_t N) {
    return Ref1<const T>(P, static_cast<std::int64_t>(N), "test array");
}
template <class T> Ref1<const T> cv(const std::vector<T>& V) {
    return cv(V.data(), V.size());
}

// Curve forces of one element: material 1 the curve C (or another), material 2 the reference
// material with the curve on degree of freedom 1 and its peak force 150.
struct ForceFixture : ::testing::Test {
    static constexpr int kMx = 70;
    std::vector<double> tmapa = std::vector<double>(3 * kMx, 0.0);
    std::vector<double> hist = std::vector<double>(24, 0.0);
    std::vector<double> ul = std::vector<double>(12, 0.0);
    std::int32_t melmat[1] = {2}, mpelhi[2] = {1, 25};
    Listing out{Listing::LPU};
    int ierr = 0;
    double* col(int m) { return tmapa.data() + (m - 1) * kMx; }
    void SetUp() override {
        curve(1, kC, 4.0);
        col(2)[0] = 1;
        col(2)[10] = 150;
        hist[0] = 1.0;
    }
    void curve(int m, const std::vector<double>& pts, double kind) {
        col(m)[0] = kind;
        col(m)[7] = static_cast<double>(pts.size() / 2);
        std::copy(pts.begin(), pts.end(), col(m) + 8);
    }
    std::vector<double> forces(int type, std::vector<double> in = std::vector<double>(12, 0.0)) {
        SPRFOR(1, in.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), type, 1,
               Listing::LPU, ierr);
        return in;
    }
};

TEST_F(ForceFixture, TwoNodeAndGroundSpringsTakeTheCurveForceOfTheTotalDeformation) {
    ul[6] = 0.5; // end 2 - end 1 = 0.5: 100 + 50 (0.5 - 0.1)
    const auto f = forces(49);
    EXPECT_NEAR(f[0], -120.0, 1e-9);
    EXPECT_NEAR(f[6], 120.0, 1e-9);
    EXPECT_EQ(f[1], 0.0);
    ul[6] = 0.0;
    ul[0] = -2.1; // ground spring: end 1 only, the last segment extrapolated
    EXPECT_NEAR(forces(48)[0], -200.0, 1e-9);
    // The factor of words 2-3 scales the force.
    col(1)[1] = 1.0;
    col(1)[2] = 2.0;
    EXPECT_NEAR(forces(48)[0], -400.0, 1e-9);
    // Nothing is done while the switch is not positive.
    std::vector<double> in(12, 3.0);
    SPRFOR(1, in.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 48, 0, Listing::LPU,
           ierr);
    EXPECT_EQ(in[0], 3.0);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ForceFixture, ASinglePointCurveIsMirroredThroughTheOrigin) {
    curve(1, {100, 0.1}, 4.0);
    ul[0] = -0.05;
    EXPECT_NEAR(forces(48)[0], -50.0, 1e-9);
    ul[0] = 0.3; // extrapolated with the secant
    EXPECT_NEAR(forces(48)[0], 300.0, 1e-9);
}

TEST_F(ForceFixture, ADofOnItsUnloadingPathKeepsItsPathForce) {
    // Yielded to 0.9 (force 140), unloaded to 0.76 (force 0): the backbone would give 133 there.
    hist[0] = -4.0;
    hist[1] = 0.8;
    ul[0] = 0.76;
    std::vector<double> in(12, 0.0);
    in[0] = 0.0;
    EXPECT_EQ(forces(48, in)[0], 0.0);
    ul[0] = 0.7;
    in[0] = -60.0;
    EXPECT_EQ(forces(48, in)[0], -60.0);
    // No equilibrium correction pulls it towards the backbone either.
    double corr[6] = {9, 9, 9, 9, 9, 9};
    SPRFOR_CORR(1, in.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 48, corr,
                Listing::LPU, ierr);
    EXPECT_EQ(corr[0], 0.0);
    // Unshifted: the correction is the distance to the curve.
    hist[0] = 2.0;
    in[0] = 140.0;
    ul[0] = 0.5;
    SPRFOR_CORR(1, in.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 48, corr,
                Listing::LPU, ierr);
    EXPECT_NEAR(corr[0], 20.0, 1e-9);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ForceFixture, AnUnloadingDofIsWalkedFromTheStepStart) {
    // Two-node spring yielded to 0.9 (140) and reversed, the step's start at 0.9 (end 2 - end 1):
    // at 0.5 the walk gives -70 (elastic to 0.7, then 50 x 0.2 down the shifted curve), at end 2 with
    // -70 and at end 1 with +70; the factor of words 2-3 doubles the walk's increments.
    std::vector<double> h0(24, 0.0), ulpre(12, 0.0), fpre(12, 0.0);
    h0[0] = static_cast<double>(-4.1f);
    h0[1] = 0.8;
    ulpre[0] = 0.1, ulpre[6] = 1.0;
    fpre[0] = -140.0, fpre[6] = 140.0;
    ul[0] = 0.1, ul[6] = 0.6;
    // The element's own history already says plastic on the shifted curve (judged at the end of the
    // first pass): the walk follows the start's.
    hist[0] = -2.0;
    hist[1] = 0.8;
    for (double factor : {1.0, 2.0}) {
        col(1)[1] = factor > 1.0 ? 1.0 : 0.0;
        col(1)[2] = factor;
        std::vector<double> f(12, 5.0), start = fpre;
        for (double& v : start) v *= factor;
        const SpringStepStart s{cv(ulpre), start.data(), h0.data()};
        SPRFOR(1, f.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 49, 1,
               Listing::LPU, ierr, &s);
        EXPECT_NEAR(f[6], -70.0 * factor, 1e-9);
        EXPECT_NEAR(f[0], 70.0 * factor, 1e-9);
        EXPECT_EQ(f[1], 0.0); // no curve
    }
    // Unloaded to 0.76 (0) at the start and reloaded to 1.0 in the step: 140 at 0.9, then the old
    // branch, 145 at 1.0; the end of the first pass has put the element's history back on the old
    // branch (reference 0), from where the start's force would not be reached.
    col(1)[1] = 0.0;
    h0[0] = -4.0;
    hist[0] = -2.0, hist[1] = 0.0;
    ulpre[6] = 0.86, ul[6] = 1.1;
    std::vector<double> start(12, 0.0), f(12, 0.0);
    const SpringStepStart s{cv(ulpre), start.data(), h0.data()};
    SPRFOR(1, f.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 49, 1, Listing::LPU,
           ierr, &s);
    EXPECT_NEAR(f[6], 145.0, 1e-9);
    // First loading from 0.05 (50) past the first point in one step: the curve at the total
    // deformation, 100 + 50 (0.5 - 0.1) = 120 at 0.5, whatever the start.
    h0[0] = hist[0] = 1.0;
    h0[1] = hist[1] = 0.0;
    ulpre[6] = 0.15, ul[6] = 0.6;
    start[6] = 50.0, start[0] = -50.0;
    SPRFOR(1, f.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 49, 1, Listing::LPU,
           ierr, &s);
    EXPECT_NEAR(f[6], 120.0, 1e-9);
    EXPECT_NEAR(f[0], -120.0, 1e-9);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ForceFixture, APlasticDofTakenBackInTheIterationsIsWalkedWithItsElasticStiffness) {
    // Curve U: (-150, -1.2) (-100, -0.2) (100, 0.1) (150, 1.1): first slopes 500 in compression and
    // 1000 in tension, hardening 50. Two-node spring yielded in tension to 0.9 (140) at the step's
    // start. An iteration that takes it back walks down the elastic range from the first point of the
    // tension branch on the origin shifted to 0.8: its force falls with 1000 down to that origin and
    // with 500 beyond, until the compression point 0.3 lower; going on with its flow, or past the
    // elastic range, it is on a plastic branch, whose stiffness the step's tangent holds (0: none).
    curve(1, {-150, -1.2, -100, -0.2, 100, 0.1, 150, 1.1}, 4.0);
    std::vector<double> h0(24, 0.0), ulpre(12, 0.0), start(12, 0.0);
    h0[0] = 2.0;
    h0[3] = 0.1;
    ulpre[6] = 0.9;
    start[0] = -140.0, start[6] = 140.0;
    const struct {
        double D, factor, F, stiffness;
    } cases[] = {
        {0.85, 1.0, 90.0, 1000.0},  // back 0.05 on the tension side of the shifted origin
        {0.75, 1.0, 15.0, 500.0},   // past the shifted origin: 140 - 100 - 500 x 0.05
        {0.75, 2.0, 15.0, 1000.0},  // the curve factor scales both
        {0.95, 1.0, 142.5, 0.0},    // on with the flow: the branch, 100 + 50 x 0.85
        {0.55, 1.0, -62.5, 0.0},    // past the compression point: on the compression branch joined at -60
    };
    for (const auto& c : cases) {
        col(1)[1] = c.factor > 1.0 ? 1.0 : 0.0;
        col(1)[2] = c.factor;
        std::vector<double> f(12, 0.0), s0 = start;
        for (double& v : s0) v *= c.factor;
        const SpringStepStart s{cv(ulpre), s0.data(), h0.data()};
        ul[6] = c.D;
        SPRFOR(1, f.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 49, 1,
               Listing::LPU, ierr, &s);
        EXPECT_NEAR(f[6], c.F * c.factor, 1e-9) << c.D;
        EXPECT_NEAR(spring_back_walk_stiffness(1, 1), c.stiffness, 1e-9) << c.D << " " << c.factor;
        EXPECT_EQ(spring_back_walk_stiffness(1, 2), 0.0); // no curve
    }
    // Without the step's start nothing is walked, and nothing is left of an earlier walk.
    col(1)[1] = 0.0;
    ul[6] = 0.85;
    const SpringStepStart s{cv(ulpre), start.data(), h0.data()};
    std::vector<double> f(12, 0.0);
    SPRFOR(1, f.data(), cv(melmat, 1), cv(tmapa), kMx, cv(hist), cv(mpelhi, 2), cv(ul), 49, 1, Listing::LPU,
           ierr, &s);
    EXPECT_NEAR(spring_back_walk_stiffness(1, 1), 1000.0, 1e-9);
    forces(49);
    EXPECT_EQ(spring_back_walk_stiffness(1, 1), 0.0);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ForceFixture, LongCurvesAreNotCutAtTwentyFivePoints) {
    // 30 points (the column holds 31): the force of the last segment.
    std::vector<double> pts;
    for (int i = -15; i <= 15; ++i)
        if (i != 0) pts.insert(pts.end(), {100.0 * i, 0.1 * i});
    curve(1, pts, 4.0);
    ul[0] = 1.45;
    EXPECT_NEAR(forces(48)[0], 1450.0, 1e-9);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(ForceFixture, ElastoPlasticAndHyperelasticCurvesAreNotMixed) {
    curve(3, kC, 2.0);
    col(2)[1] = 3;
    hist[4] = 3.0;
    forces(49);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR  IN SPRFOR  ***",
                                                     " ElastoPlastic and HyperElastic Material ",
                                                     " Can NOT be mixed within same *MREF*     ",
                                                     " Define Two Separate Springs Instead.    "}));
}

TEST_F(ForceFixture, UtilisationIsTheForceOverThePeak) {
    double f[6] = {-120, 0, 0, 0, 0, 0}, row[24] = {};
    for (int type : {491, 48, 15}) {
        std::fill(row, row + 24, 5.0);
        SPRRAT(1, f, row, type, cv(melmat, 1), kMx, cv(tmapa), Listing::LPU, ierr);
        if (type == 15) {
            EXPECT_EQ(row[7], 5.0);
            continue;
        }
        EXPECT_NEAR(row[7], type == 491 ? 0.8 : -0.8, 1e-12);
        EXPECT_EQ(row[8], 0.0); // no curve
    }
}

} // namespace
} // namespace zerin
