// Scaling of the first increment to the next event: a beam end reaching its yield surface by hand,
// both loading directions, an increment inside every surface, the limits of the load history
// (maximum load level with a zero increment, a reached control displacement), and a missing element
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/event_scaling.hpp"
#include "common/control_blocks.hpp"
#include "support/model_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

// One tube beam 500 x 20 mm, 5 m, nodes 1-2; yield surface size 1, bounding 1.25; the step's forces
// as given by the test (no iterations: forces move linearly with the share); load entry 1 with an
// increment of 1.0 and no limits; minimum step factor 0.01.
struct Scaling : testing::ModelSpace {
    SizCtl siz = SIZCTL;
    MaxDim mxd = MAXDIM;
    LUnits lun = LUNITS;
    RunSta run = RUNSTA;
    double Mp = 0.0;

    void SetUp() override {
        SIZCTL.NEL = 1;
        SIZCTL.NNP = 2;
        SIZCTL.ITMAX = 0;
        SIZCTL.ISURF1 = 1;
        SIZCTL.DENTSW = 0;
        SIZCTL.IMPCSW = 0;
        SIZCTL.IFRACT = 0;
        SIZCTL.ITFRAC = 0;
        SIZCTL.ISHAPE = 3;
        SIZCTL.MXTPEL = 0;
        SIZCTL.NCNODS = 0;
        SIZCTL.ILDROW = 1;
        SIZCTL.STPMAX = 1.0;
        SIZCTL.STPMIN = 0.01;
        SIZCTL.EPSINT = 0.1;
        MAXDIM.MXELRE = 24;
        MAXDIM.MXGEPR = 20;
        MAXDIM.MXMAPR = 10;
        MAXDIM.MXDNPR = 25;
        MAXDIM.MXRSCP = 12;
        MAXDIM.MXZYB = 6;
        LUNITS.LPU = kLpu;
        RUNSTA.RDIMIN = 0.01;
        RUNSTA.ALEVEL = 0.0;
        RUNSTA.ILDCMB = 1;
        RUNSTA.NSTROW = 1;
        RUNSTA.ISTEPC = 1;
        const double D = 0.5, t = 0.02, Di = D - 2 * t, fy = 3.55e8;
        const double A = std::numbers::pi / 4 * (D * D - Di * Di), Z = (D * D * D - Di * Di * Di) / 6;
        const double I = std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
        Mp = Z * fy;
        for (const char* n : {"MELMOD", "MFRACT", "MELACT", "MELPAS", "MMFAIL", "MELIMP"})
            put(n, std::vector<int>{0});
        put("MELTYP", std::vector<int>{15});
        put("MELGEO", std::vector<int>{1});
        put("MELMAT", std::vector<int>{1});
        put("MGETYP", std::vector<int>{1});
        put("MELHIN", std::vector<int>{0, 0, 1});
        put("MMFC", std::vector<int>{0, 0, 0});
        put("MCYCL", std::vector<int>(6, 1));
        put("MPMNPC", std::vector<int>{1, 3});
        put("MNPC", std::vector<int>{1, 2});
        put("MNFNP", std::vector<int>{0, 0});
        put("MXAFNP", std::vector<int>{2, 2});
        put("MPEVEC", std::vector<int>{1, 13});
        std::vector<double> elp(24, 0.0);
        elp[0] = 5.0, elp[1] = elp[2] = std::numbers::pi * std::numbers::pi * 2.1e11 * I / 25.0,
        elp[3] = 2.1e11, elp[5] = fy;
        elp[7] = elp[8] = elp[9] = -1.0, elp[10] = elp[11] = elp[12] = -1.0;
        put("RELPA", elp);
        std::vector<double> sec(20, 0.0);
        sec[0] = A, sec[1] = 2 * I, sec[2] = sec[3] = I, sec[4] = sec[5] = Z, sec[6] = sec[7] = A / 2;
        sec[8] = 2 * Z, sec[9] = D - t, sec[10] = t;
        put("TGEPA", sec);
        put("TMAPA", std::vector<double>{2.1e11, 0.3, fy, 7850, 1.2e-5, 0, 0, 0, 0, 0});
        put("TZYB", std::vector<double>{0.8, 1.0, 1.25, 0.8, 1.0, 1.25});
        for (const char* n :
             {"UL", "DUL", "UPL", "DUPL", "RINDEF", "TFLE", "TDFLE", "YSO", "DYSO", "BSO", "DBSO"})
            put(n, std::vector<double>(12, 0.0));
        put("DLOADT", std::vector<double>(6, 0.0));
        put("DLOADI", std::vector<double>(6, 0.0));
        put("TDENT", std::vector<double>(25, 0.0));
        put("RSCPAR", std::vector<double>(12, 0.0));
        put("TROT", identities(1));
        put("MLOADI", std::vector<int>{1, 10});
        put("MLOADR", std::vector<double>{1.0, 0.0, 0.01, 0.0, 0.0});
    }
    void TearDown() override {
        SIZCTL = siz;
        MAXDIM = mxd;
        LUNITS = lun;
        RUNSTA = run;
    }
    struct Result {
        double drmin;
        int code, element, err;
    };
    Result fmini(double drmin, double csp = 1.0) {
        RUNSTA.RDITOT = drmin;
        int code = 77, element = 88, err = 0;
        FMINI(ws.IW(), ws.RW(), csp, code, element, err);
        return {RUNSTA.RDITOT, code, element, err};
    }
};

// End 1 bent from m0 Mp (yield value f0 at the start of the step) by an increment of dM Mp: the
// surface f = |My|/Mp - 1 is reached where m0 + t dM = 1, within the search's tolerance of 1e-4 in
// f; the share keeps the sign of the loading direction; an increment inside every surface leaves the
// factor at +-1 and the code and element as they were. A point slightly outside at the start aims
// at f0 + 0.0002 (share 0.02 here, not 0); a surface reached below the minimum step factor 0.01
// gives that factor (code 4) while the overshoot there is within the tolerance 0.1, and otherwise
// the search goes on below it with a working minimum of 0.01/100 (code 9: a share between the
// crossing 0.001/20 and that working minimum).
TEST_F(Scaling, BeamEndReachesItsSurfaceByHand) {
    const struct {
        const char* name;
        double drmin, m0, f0, dM, share, tol;
        int code, element;
    } cases[] = {
        {"loading", 1.0, 0.5, -0.5, 1.0, 0.5, 1e-4, kScaleEnd1, 1},
        {"unloading direction", -1.0, 0.5, -0.5, -1.0, -0.5, 1e-4, kScaleEnd1, 1},
        {"inside", 1.0, 0.5, -0.5, 0.4, 1.0, 0.0, 77, 88},
        {"inside, unloading direction", -1.0, 0.5, -0.5, -0.4, -1.0, 0.0, 77, 88},
        {"slightly outside at the start", 1.0, 1.05, 0.05, 0.01, 0.02, 0.01, kScaleEnd1, 1},
        {"below the minimum step", 1.0, 0.999, -0.001, 1.0, 0.01, 0.0, kScaleMinStep, 1},
        {"beyond the tolerance at the minimum step", 1.0, 0.999, -0.001, 20.0, 7.5e-5, 2.5e-5,
         kScaleExceedance, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R("TFLE")[4] = c.m0 * Mp;
        R("TDFLE")[4] = c.dM * Mp;
        R("RELPA")[7] = c.f0;
        const Result r = fmini(c.drmin);
        ASSERT_EQ(r.err, 0) << out.text();
        EXPECT_NEAR(r.drmin, c.share, c.tol);
        EXPECT_EQ(r.drmin > 0.0, c.drmin > 0.0);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.element, c.element);
    }
}

// With equilibrium iterations the end forces at a share t are recomputed from the displacements, the
// axial forces from t times their increments: a tube pushed from half its squash load by an
// increment of its squash load reaches the surface cos(pi n / 2) = 0 at n = 1, at t = 0.5 (before,
// the whole increment's axial force was taken at every share, and the step crawled at the minimum).
TEST_F(Scaling, AxialForceAtTheShareWithIterations) {
    SIZCTL.ITMAX = 1;
    const double Np = R("TGEPA")[0] * R("RELPA")[5];
    R("TFLE")[0] = 0.5 * Np, R("TFLE")[6] = -0.5 * Np; // compression, positive at end 1
    R("TDFLE")[0] = Np, R("TDFLE")[6] = -Np;
    R("RELPA")[7] = R("RELPA")[8] = -std::cos(std::numbers::pi / 4);
    const Result r = fmini(1.0);
    ASSERT_EQ(r.err, 0) << out.text();
    EXPECT_NEAR(r.drmin, 0.5, 1e-3);
    EXPECT_TRUE(r.code == kScaleEnd1 || r.code == kScaleEnd2) << r.code;
}

// With equilibrium iterations each position's search computes the end forces at the shares it
// tries, and a position searched after another starts from the share that one found: a member
// turned at end 2 by about Mp L / EI takes about 4 Mp there and 2 Mp at end 1 (the 4EI/L and 2EI/L of
// the end rotation, less a little for shear), so end 1's search finds about 0.5 and end 2's, which
// follows it, about 0.25. That share is the one end 2's search finds alone (end 1 locked): no
// position reads the forces of another share.
TEST_F(Scaling, EachShareOfAPositionSearchHasItsOwnEndForces) {
    SIZCTL.ITMAX = 1;
    const double EI = R("RELPA")[1] * 25.0 /
                      (std::numbers::pi * std::numbers::pi); // from the Euler load pi^2 EI / L^2, L = 5
    R("DUL")[10] = Mp * 5.0 / EI;                            // end 2 turned about y
    const Result both = fmini(1.0);
    ASSERT_EQ(both.err, 0) << out.text();
    EXPECT_EQ(both.code, kScaleEnd2);
    EXPECT_NEAR(both.drmin, 0.25, 0.03);
    I("MELHIN")[0] = 1; // end 1 locked: end 2 searched alone, from the whole increment
    const Result alone = fmini(1.0);
    ASSERT_EQ(alone.err, 0) << out.text();
    EXPECT_EQ(alone.code, kScaleEnd2);
    EXPECT_NEAR(both.drmin, alone.drmin, 1e-3);
    I("MELHIN")[0] = 0;
    I("MELHIN")[1] = 1; // end 2 locked: end 1 alone reaches its surface at about twice the share
    const Result end1 = fmini(1.0);
    ASSERT_EQ(end1.err, 0) << out.text();
    EXPECT_EQ(end1.code, kScaleEnd1);
    EXPECT_NEAR(end1.drmin, 2.0 * alone.drmin, 0.05);
}

// The mid node of a member split by it is the first half's end 2: the search reads the half's forces
// and increments from the midspan record (the member's own end forces are not the mid node's), with
// the mid node's surface centres there. Bent from m0 Mp by dM Mp at the mid node while the member's
// ends carry nothing, the midspan reaches the surface where m0 + t dM = 1.
TEST_F(Scaling, TheMidNodeOfASplitMemberReadsItsHalf) {
    put("MPXTRA", std::vector<int>{1});
    put("MMFAIL", std::vector<int>{4});
    put("MELHIN", std::vector<int>{1, 1, 0});
    put("LAMINC", std::vector<double>(3, 0.0));
    put("TRLA", std::vector<double>(54, 0.0));
    MAXDIM.MXELRX = 606;
    std::vector<double> x(606, 0.0);
    x[72 + 6 + 4] = 0.5 * Mp; // the first half's end-2 moment about y: the mid node's
    x[60 + 6 + 4] = 1.0 * Mp; // ... and its increment
    put("REXTRA", x);
    R("RELPA")[9] = -0.5;
    const Result r = fmini(1.0);
    ASSERT_EQ(r.err, 0) << out.text();
    EXPECT_NEAR(r.drmin, 0.5, 1e-4);
    EXPECT_EQ(r.code, kScaleMid);
    EXPECT_EQ(r.element, 1);
}

// Fills the stack below the caller with NaNs, so that a word of a later call's frame that is read
// before it is written shows in that call's result.
[[gnu::noinline]] void poison_stack() {
    volatile double junk[8192];
    for (auto& w : junk) w = std::numeric_limits<double>::quiet_NaN();
}

// End 2 of a member split by its mid node is the second half's end 2; the half's end 1 is the mid
// node, without a plastic displacement of its own in the search. With the end forces from the
// displacements (iterations), the second half turned at end 2 as the whole member is in
// EachShareOfAPositionSearchHasItsOwnEndForces reaches its surface at the same share, whatever
// the stack held before.
TEST_F(Scaling, TheSecondHalfOfASplitMemberStartsAtTheMidNode) {
    SIZCTL.ITMAX = 1;
    const double EI = R("RELPA")[1] * 25.0 / (std::numbers::pi * std::numbers::pi);
    put("MELHIN", std::vector<int>{1, 0, 1});
    R("DUL")[10] = Mp * 5.0 / EI;
    const Result whole = fmini(1.0);
    ASSERT_EQ(whole.err, 0) << out.text();
    ASSERT_EQ(whole.code, kScaleEnd2);
    R("DUL")[10] = 0.0;
    put("MPXTRA", std::vector<int>{1});
    put("MMFAIL", std::vector<int>{4});
    put("LAMINC", std::vector<double>(3, 0.0));
    put("TRLA", std::vector<double>(54, 0.0));
    MAXDIM.MXELRX = 606;
    std::vector<double> x(606, 0.0);
    x[36 + 10] = Mp * 5.0 / EI; // the second half's increment: its end 2 turned about y
    put("REXTRA", x);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "stack as it is" : "stack of NaNs");
        if (round == 1) poison_stack();
        const Result half = fmini(1.0);
        ASSERT_EQ(half.err, 0) << out.text();
        EXPECT_EQ(half.code, kScaleEnd2);
        EXPECT_EQ(half.drmin, whole.drmin);
    }
}

// Each position reads the words of its share that concern it, whatever the stack held: without
// iterations the forces move linearly with the share, so end 2 bent from 0.5 Mp by an increment of
// Mp reaches |My|/Mp = 1 at 0.5, and so does the midspan, whose moment is minus end 1's with no load
// and no displacement (M = -(V L/2 + M1)). With iterations the end forces come from the
// displacements, the axial forces from their increments: a tube pushed from half its squash load by
// its squash load reaches cos(pi n / 2) = 0 at n = 1, at every position, at the share 0.5; a thermal
// gradient bends the ends through the same forces. Each position is searched alone (the others
// locked), after the stack was filled with NaNs.
TEST_F(Scaling, EachPositionReadsTheWordsOfItsShare) {
    const double Np = R("TGEPA")[0] * R("RELPA")[5];
    const struct {
        const char* name;
        int itmax, open; // the position searched (the others locked)
        double share, tol;
        int code;
    } cases[] = {
        {"end 1 bent, no iterations", 0, 1, 0.5, 1e-4, kScaleEnd1},
        {"end 2 bent, no iterations", 0, 2, 0.5, 1e-4, kScaleEnd2},
        {"midspan bent, no iterations", 0, 3, 0.5, 1e-4, kScaleMid},
        {"end 1 pushed, iterations", 1, 1, 0.5, 1e-3, kScaleEnd1},
        {"end 2 pushed, iterations", 1, 2, 0.5, 1e-3, kScaleEnd2},
        {"midspan pushed, iterations", 1, 3, 0.5, 1e-3, kScaleMid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SIZCTL.ITMAX = c.itmax;
        for (int k = 1; k <= 3; ++k) I("MELHIN")[k - 1] = k == c.open ? 0 : 1;
        std::fill_n(R("TFLE"), 12, 0.0);
        std::fill_n(R("TDFLE"), 12, 0.0);
        if (c.itmax == 0) {
            const int w = c.open == 2 ? 10 : 4; // My at end 2, else at end 1 (the midspan's source)
            R("TFLE")[w] = 0.5 * Mp;
            R("TDFLE")[w] = Mp;
            R("RELPA")[6 + c.open] = -0.5;
        } else {
            R("TFLE")[0] = 0.5 * Np, R("TFLE")[6] = -0.5 * Np; // compression, positive at end 1
            R("TDFLE")[0] = Np, R("TDFLE")[6] = -Np;
            R("RELPA")[6 + c.open] = -std::cos(std::numbers::pi / 4);
        }
        poison_stack();
        const Result r = fmini(1.0);
        ASSERT_EQ(r.err, 0) << out.text();
        EXPECT_NEAR(r.drmin, c.share, c.tol);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.element, 1);
        R("RELPA")[6 + c.open] = -1.0;
    }
    // A thermal gradient alone (no uniform temperature) bends the ends with iterations: the moment
    // alpha E Iy g2 at end 1 goes from 0.5 Mp by Mp over the step, and reaches Mp at the share 0.5.
    SIZCTL.ITMAX = 1;
    SIZCTL.MXTPEL = 3;
    I("MELHIN")[0] = 0, I("MELHIN")[1] = 1, I("MELHIN")[2] = 1;
    std::fill_n(R("TFLE"), 12, 0.0);
    std::fill_n(R("TDFLE"), 12, 0.0);
    const double g = Mp / (R("TMAPA")[4] * R("RELPA")[3] * R("TGEPA")[2]); // the gradient of Mp
    put("TEMPT", std::vector<double>{0.0, 0.0, 0.5 * g});
    put("TEMPI", std::vector<double>{0.0, 0.0, g});
    R("RELPA")[7] = -0.5;
    poison_stack();
    const Result r = fmini(1.0);
    ASSERT_EQ(r.err, 0) << out.text();
    EXPECT_NEAR(r.drmin, 0.5, 1e-3);
    EXPECT_EQ(r.code, kScaleEnd1);
}

// A yielding end searches its bounding surface (size 1.25, centre BSO), an end inside searches its
// yield surface (size 1, centre YSO), each with its own centre, in one member. End 1, yielding, with
// its bounding centre at 0.25 Mp and bent from 0.5 Mp by 2 Mp, reaches |m - 0.25| = 1.25 at the share
// 0.5 (its bounding value at the start given within the last tenth, which the step crosses whole);
// end 2, inside, with its yield centre at -0.25 Mp and bent likewise, reaches |m + 0.25| = 1 at
// 0.125 (with end 1's centre it would be 0.375, with end 2's bounding centre 0.25).
TEST_F(Scaling, EachPositionSearchesTheSurfaceOfItsState) {
    I("MMFC")[0] = 1;
    R("BSO")[4] = 0.25 * Mp;
    R("YSO")[10] = -0.25 * Mp;
    R("TFLE")[4] = 0.5 * Mp, R("TDFLE")[4] = 2.0 * Mp;
    R("TFLE")[10] = 0.5 * Mp, R("TDFLE")[10] = 2.0 * Mp;
    R("RELPA")[10] = -0.05; // end 1's bounding value
    R("RELPA")[8] = -0.5;  // end 2's yield value
    I("MELHIN")[1] = 1;    // end 1 alone
    const Result end1 = fmini(1.0);
    ASSERT_EQ(end1.err, 0) << out.text();
    EXPECT_NEAR(end1.drmin, 0.5, 1e-3);
    EXPECT_EQ(end1.code, kScaleEnd1);
    I("MELHIN")[1] = 0; // both: end 2 after end 1
    const Result both = fmini(1.0);
    ASSERT_EQ(both.err, 0) << out.text();
    EXPECT_NEAR(both.drmin, 0.125, 1e-3);
    EXPECT_EQ(both.code, kScaleEnd2);
}

// A yielding end crosses the zone between its surfaces in sub-steps. End 1 bent from m0 Mp by Mp,
// its bounding surface |m| = 1.25 (f = |m|/1.25 - 1): from m0 = 1.0 (f0 = -0.2) the step may carry f
// three tenths of the way left, to -0.14, where m = 1.075: share 0.075; from m0 = 1.15 (f0 = -0.08,
// within the last tenth) it goes on to the surface, share 0.1; and once the structure's stiffness
// parameter is down to 0.1 (0.05 here) the step from m0 = 1.0 reaches the surface too, share 0.25.
TEST_F(Scaling, YieldingEndCrossesItsTransitionInSubSteps) {
    const struct {
        const char* name;
        double m0, f0, csp, share;
    } cases[] = {
        {"far from the bounding surface", 1.0, -0.2, 1.0, 0.075},
        {"within the last tenth", 1.15, -0.08, 1.0, 0.1},
        {"structure at its post-collapse stiffness", 1.0, -0.2, 0.05, 0.25},
    };
    I("MMFC")[0] = 1;
    I("MELHIN")[1] = 1; // end 1 alone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R("TFLE")[4] = c.m0 * Mp, R("TDFLE")[4] = Mp;
        R("RELPA")[10] = c.f0;
        const Result r = fmini(1.0, c.csp);
        ASSERT_EQ(r.err, 0) << out.text();
        EXPECT_NEAR(r.drmin, c.share, 1e-3);
        EXPECT_EQ(r.code, kScaleEnd1);
    }
}

// The load-history limits: a maximum load level reached within the step scales it to the level
// (1.00001 over, the entry ends after this step); an entry with a zero increment leaves the factor
// alone instead of dividing by zero; a control displacement already at its maximum gives 0.0001
// and ends the entry.
TEST_F(Scaling, LoadHistoryLimits) {
    const struct {
        const char* name;
        double dL, lmax, umax, reached, level;
        double share;
        int code, steps;
    } cases[] = {
        {"load level within the step", 1.0, 0.4, 0.0, 0.0, 0.0, 0.4 * 1.00001, kScaleLoadLevel, 1},
        {"load level from a level reached", 2.0, 3.0, 0.0, 0.0, 2.0, 0.5 * 1.00001, kScaleLoadLevel, 1},
        {"load level beyond the step", 1.0, 3.0, 0.0, 0.0, 0.0, 1.0, 77, 10},
        {"zero increment", 0.0, 0.5, 0.0, 0.0, 0.0, 1.0, 77, 10},
        {"control displacement reached", 1.0, 0.0, 0.5, 0.6, 0.0, 0.0001, 77, 1},
        {"control displacement not reached", 1.0, 0.0, 0.5, 0.2, 0.0, 1.0, 77, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double* r = R("MLOADR");
        r[0] = c.dL, r[1] = c.lmax, r[3] = c.umax;
        I("MLOADI")[1] = 10;
        RUNSTA.ALEVEL = c.level;
        setr("RDITOT", c.reached);
        const Result res = fmini(1.0);
        ASSERT_EQ(res.err, 0) << out.text();
        EXPECT_TRUE(std::isfinite(res.drmin));
        EXPECT_NEAR(res.drmin, c.share, 1e-12);
        EXPECT_EQ(res.code, c.code);
        EXPECT_EQ(I("MLOADI")[1], c.steps);
    }
}

// An entry whose steps add up to its end level takes level range / step steps, whether or not the
// sum is exact in binary (0.1 ten times is 0.9999999999999999, 0.7 three times 2.0999999999999996,
// 0.05 twenty times 1.0000000000000002), and when it starts from the hair past the end of an entry
// before (4.00001 back to -4 by 1: 8 steps): the last whole step reaches the end (the entry's step
// limit set to it), and no step of no length follows. A level within 2e-5 of a step of the end
// counts as reached (a millionth past 1 by 0.1: 10 steps); one a ten-thousandth of a step further
// takes a step of its own (1.00001 by 0.1: an eleventh step of that share of the increment), as does
// one a thousandth of the level further (1.001 by 0.1: an eleventh step of a hundredth of it).
TEST_F(Scaling, StepsThatAddUpToTheEndLevelEndTheEntry) {
    const struct {
        double dL, from, lmax;
        int steps;
    } cases[] = {
        {0.1, 0.0, 1.0, 10},        {0.5, 0.0, 13.0, 26},     {0.7, 0.0, 2.1, 3},
        {0.3, 0.0, 0.9, 3},         {0.1, 0.0, 0.7, 7},       {0.25, 0.0, 1.0, 4},
        {0.05, 0.0, 1.0, 20},       {0.1, 0.0, 0.3, 3},       {-0.1, 1.0, 0.2, 8},
        {-0.7, 0.0, -2.1, 3},       {0.2, -1.0, 1.0, 10},     {0.1, 0.0, 1.0 - 1e-6, 10},
        {0.1, 0.0, 1.0 + 1e-6, 10}, {-1.0, 4.00001, -4.0, 8}, {0.1, 0.0, 1.0 + 1e-3, 11},
        {0.1, 0.0, 1.0 + 1e-5, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.dL << " from " << c.from << " to " << c.lmax);
        double* r = R("MLOADR");
        r[0] = c.dL, r[1] = c.lmax, r[3] = 0.0;
        I("MLOADI")[1] = 1000;
        RUNSTA.ALEVEL = c.from;
        int taken = 0;
        for (RUNSTA.NSTROW = 1; RUNSTA.NSTROW <= 100 && RUNSTA.NSTROW <= I("MLOADI")[1]; ++RUNSTA.NSTROW) {
            const Result res = fmini(1.0);
            ASSERT_EQ(res.err, 0) << out.text();
            RUNSTA.ALEVEL += res.drmin * c.dL;
            taken = RUNSTA.NSTROW;
        }
        EXPECT_EQ(taken, c.steps);
        EXPECT_EQ(I("MLOADI")[1], c.steps);
        // the end is passed by the hair that lets it be seen, not more
        EXPECT_NEAR(RUNSTA.ALEVEL, c.lmax, 2e-5 * std::fabs(c.dL));
        EXPECT_TRUE(c.dL > 0.0 ? RUNSTA.ALEVEL >= c.lmax : RUNSTA.ALEVEL <= c.lmax);
    }
}

// Temperature fracture: an element heated from T0 by dT past the critical temperature Tc fractures at
// the share 1 - (T0 + dT - Tc)/dT of the step (code 13, its element); reaching Tc only at the end
// of the step, or a step without a temperature increment, limits nothing.
TEST_F(Scaling, TemperatureFractureShareByHand) {
    SIZCTL.ITFRAC = 1;
    SIZCTL.MXTPEL = 1;
    MAXDIM.MXTHPR = 4;
    MAXDIM.MXDPPR = 10;
    put("TEMPT", std::vector<double>{500.0});
    put("TEMPI", std::vector<double>{100.0});
    put("FRACPA", std::vector<double>{0, 0, 0, 0, 0, 550.0, 0.0, 0.0});
    put("MATDEP", std::vector<int>{0, 0, 0, 0});
    put("TMPDEP", std::vector<double>(10, 0.0));
    const struct {
        const char* name;
        double T0, dT;
        double share;
        int code;
    } cases[] = {
        {"past the critical temperature", 500.0, 100.0, 0.5, kScaleFracture},
        {"reaching it at the step end", 450.0, 100.0, 1.0, 77},
        {"no temperature increment in the step", 600.0, 0.0, 1.0, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R("TEMPT")[0] = c.T0;
        R("TEMPI")[0] = c.dT;
        const Result r = fmini(1.0);
        ASSERT_EQ(r.err, 0) << out.text();
        EXPECT_NEAR(r.drmin, c.share, 1e-12);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.element, c.code == 77 ? 88 : 1);
    }
}

// A nonlinear spring (type 49) with the curve (-150, -1.1), (-100, -0.1), (100, 0.1), (150, 1.1) on
// its first degree of freedom, stretched 0.09 with an increment of 0.03: the next curve point 0.1 is
// reached at the share (0.1 - 0.09)/0.03, code 15: with iterations times 1.00001; without them passing
// the point by a million times the rounding (machine epsilon) of the largest of the spring's end
// displacements and increments, so that the step ends on it: 0.09 for a spring whose end 1 stays put,
// 5.09 for one carried 5 along its axis, whose deformation is a small part of its displacements. A point
// closer than the minimum step factor (0.01) is reached all the same, not passed by the minimum step; a
// dof sitting on the point moves on by a thousandth of the minimum step factor.
TEST_F(Scaling, SpringReachesItsNextCurvePoint) {
    int e = 0;
    ARFREE(ws.IW(), "TMAPA", "NOCLEAN", kLpu, e);
    ASSERT_EQ(e, 0);
    MAXDIM.MXMAPR = 20;
    std::vector<double> tmapa(40, 0.0);
    tmapa[0] = 2;  // spring material: curve material 2 on dof 1
    tmapa[27] = 4; // curve material: 4 points from word 9
    const double curve[8] = {-150, -1.1, -100, -0.1, 100, 0.1, 150, 1.1};
    std::copy(curve, curve + 8, tmapa.begin() + 28);
    put("TMAPA", tmapa);
    I("MELTYP")[0] = 49;
    put("MPELHI", std::vector<int>{1, 25});
    std::vector<double> hist(24, 0.0);
    hist[0] = 1.0;
    put("ELHIST", hist);
    const double hair = 1e6 * std::numeric_limits<double>::epsilon();
    const struct {
        int itmax;
        double u1, d, share; // end 1's displacement, the deformation, the share by hand
    } cases[] = {{5, 0.0, 0.09, (0.1 - 0.09) / 0.03 * 1.00001},
                 {5, 0.0, 0.0999, (0.1 - 0.0999) / 0.03 * 1.00001},
                 {5, 0.0, 0.1, 0.01 / 1000.0},
                 {0, 0.0, 0.09, (0.1 - 0.09 + hair * 0.09) / 0.03},
                 {0, 0.0, 0.0999, (0.1 - 0.0999 + hair * 0.0999) / 0.03},
                 {0, 5.0, 0.09, (0.1 - 0.09 + hair * 5.09) / 0.03},
                 {0, 0.0, 0.1, 0.01 / 1000.0}};
    for (const auto& c : cases) { // (the fixture puts SIZCTL back)
        SCOPED_TRACE(c.d);
        SCOPED_TRACE(c.itmax);
        SIZCTL.ITMAX = c.itmax;
        R("UL")[0] = c.u1;
        R("UL")[6] = c.u1 + c.d;
        R("DUL")[6] = 0.03;
        const Result r = fmini(1.0);
        ASSERT_EQ(r.err, 0) << out.text();
        EXPECT_NEAR(r.drmin, c.share, 1e-14);
        EXPECT_EQ(r.code, kScaleSpring);
        EXPECT_EQ(r.element, 1);
    }
}

// A model whose element table cannot be found is not scanned as if it had no events: the step is
// refused with an error.
TEST_F(Scaling, MissingElementTableIsAnError) {
    int e = 0;
    ARFREE(ws.IW(), "MELTYP", "NOCLEAN", kLpu, e);
    ASSERT_EQ(e, 0);
    const Result r = fmini(1.0);
    EXPECT_NE(r.err, 0);
    EXPECT_EQ(r.drmin, 1.0);
    EXPECT_TRUE(out.has("*** ERROR IN FMINI ***")) << out.text();
}

} // namespace
} // namespace zerin
