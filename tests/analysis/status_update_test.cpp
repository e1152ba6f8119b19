// Element status update and the plastic hinges of beams: insertion rules at the ends, hinges that
// reach the bounding surface, the node limit and the visiting order, the split and tension failure
// of a member in full tension, the event list's bounds, and the distance between the surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/beam_hinges.hpp"
#include "analysis/event_scaling.hpp"
#include "analysis/member_checks.hpp"
#include "analysis/status_update.hpp"
#include "common/control_blocks.hpp"
#include "support/model_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

// Two tube beams 500 x 20 mm, 5 m each, along x: element 1 nodes 1-2, element 2 nodes 2-3 (external
// numbers 101, 102). Yield surface size 1, bounding size 1.25, size ratio 0.8; two-surface model;
// every node allows 3 plastic ends; nothing loaded.
struct Status : testing::ModelSpace {
    static constexpr int kNel = 2, kNnp = 3;
    SizCtl siz = SIZCTL;
    MaxDim mxd = MAXDIM;
    LUnits lun = LUNITS;
    RunSta run = RUNSTA;
    double A = 0, Z = 0, fy = 3.55e8;
    double Mp() const { return Z * fy; }
    double Np() const { return static_cast<double>(0.99f) * A * fy; }

    // Books NAME once and (re)fills it, so that a case may start the model afresh.
    template <class T> void load(const char* name, const std::vector<T>& v) {
        const auto r = ar_opt<T>(ws.IW(), ws.RW(), name);
        if (!r) {
            put(name, v);
            return;
        }
        ASSERT_EQ(ar_len(ws.IW(), name), static_cast<std::int64_t>(v.size())) << name;
        std::copy(v.begin(), v.end(), r.data());
    }
    void SetUp() override {
        SIZCTL.NEL = kNel;
        SIZCTL.NNP = kNnp;
        SIZCTL.ISURF1 = 0;
        SIZCTL.DENTSW = 0;
        SIZCTL.IMPCSW = 0;
        SIZCTL.ITFRAC = 0;
        SIZCTL.IFRACT = 0;
        SIZCTL.NEWFRA = 0;
        SIZCTL.NJOINT = 0;
        SIZCTL.ISHAPE = 3;
        SIZCTL.MX2DEL = 2;
        SIZCTL.MXELNP = 2;
        MAXDIM.MXELRE = 24;
        MAXDIM.MXGEPR = 20;
        MAXDIM.MXDNPR = 25;
        MAXDIM.MXRSCP = 12;
        MAXDIM.MXZYB = 6;
        MAXDIM.MXELRX = 606;
        LUNITS.LPU = kLpu;
        RUNSTA.NEVENT = 0;
        const double D = 0.5, t = 0.02, Di = D - 2 * t, L = 5.0;
        A = std::numbers::pi / 4 * (D * D - Di * Di);
        Z = (D * D * D - Di * Di * Di) / 6;
        const double In = std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
        load("MELSO", std::vector<int>{1, 2});
        load("MELTYP", std::vector<int>{15, 15});
        load("MELMOD", std::vector<int>{0, 0});
        load("MELPAS", std::vector<int>{0, 0});
        load("MELACT", std::vector<int>{0, 0});
        load("MFRACT", std::vector<int>{0, 0});
        load("MELEX", std::vector<int>{101, 102});
        load("MELGEO", std::vector<int>{1, 1});
        load("MGETYP", std::vector<int>{1});
        load("MELIMP", std::vector<int>{0, 0});
        load("MPEVEC", std::vector<int>{1, 13, 25});
        load("MPMNPC", std::vector<int>{1, 3, 5});
        load("MNPC", std::vector<int>{1, 2, 2, 3});
        load("MNELNP", std::vector<int>{1, 2, 1});
        load("MELNP", std::vector<int>{1, 0, 1, 2, 2, 0});
        load("MPXTRA", std::vector<int>{0, 0});
        load("MMFAIL", std::vector<int>(kNel, 0));
        load("MMFC", std::vector<int>(3 * kNel, 0));
        load("MMFCO", std::vector<int>(3 * kNel, 0));
        load("MELHIN", std::vector<int>(3 * kNel, 0));
        load("MCYCL", std::vector<int>(6 * kNel, 1));
        load("MNFNP", std::vector<int>(kNnp, 0));
        load("MXAFNP", std::vector<int>(kNnp, 3));
        if (!ar_opt<int>(ws.IW(), ws.RW(), "MEVENT")) put("MEVENT", std::vector<int>(12 * kNel, 0));
        std::fill_n(I("MEVENT"), ar_len(ws.IW(), "MEVENT"), 0);
        std::vector<double> elp(24 * kNel, 0.0);
        for (int e = 0; e < kNel; ++e) {
            elp[24 * e] = L;
            elp[24 * e + 1] = elp[24 * e + 2] = std::numbers::pi * std::numbers::pi * 2.1e11 * In / (L * L);
            elp[24 * e + 3] = 2.1e11;
            elp[24 * e + 5] = fy;
            elp[24 * e + 7] = elp[24 * e + 8] = elp[24 * e + 9] = -1.0;
        }
        load("RELPA", elp);
        std::vector<double> sec(20, 0.0);
        sec[0] = A, sec[1] = 2 * In, sec[2] = sec[3] = In, sec[4] = sec[5] = Z;
        sec[6] = sec[7] = A / 2, sec[8] = 2 * Z, sec[9] = D - t, sec[10] = t;
        load("TGEPA", sec);
        load("TZYB", std::vector<double>{0.8, 1.0, 1.25, 0.8, 1.0, 1.25});
        for (const char* n : {"TFLE", "UL", "UPL", "BSO", "YSO", "RINDEF"})
            put(n, std::vector<double>(12 * kNel, 0.0));
        load("DLOADT", std::vector<double>(6 * kNel, 0.0));
        load("DINIT", std::vector<double>(3 * kNel, 0.0));
        load("DCUR", std::vector<double>(3 * kNel, 0.0));
        load("TDENT", std::vector<double>(25 * kNel, 0.0));
        load("RSCPAR", std::vector<double>(12 * kNel, 0.0));
        load("REXTRA", std::vector<double>(606 * 2, 0.0));
    }
    void TearDown() override {
        SIZCTL = siz;
        MAXDIM = mxd;
        LUNITS = lun;
        RUNSTA = run;
    }
    double& relpa(int e, int w) { return R("RELPA")[24 * (e - 1) + w - 1]; }
    double& tfle(int e, int w) { return R("TFLE")[12 * (e - 1) + w - 1]; }
    int& ival(const char* n, int k) { return I(n)[k - 1]; }
    double& rval(const char* n, int k) { return R(n)[k - 1]; }
    std::vector<int> events() {
        const int* m = I("MEVENT");
        return std::vector<int>(m, m + 3 * RUNSTA.NEVENT);
    }
    int strnew(int iter) {
        int e = 0;
        STRNEW(ws.IW(), ws.RW(), iter, e);
        return e;
    }
};

// Insertion at END1 of element 1 (pure bending My, f = |My|/Mp - 1 on the yield surface of size 1):
// inside while f stays below -1e-4 (fprev <= 0) or below fprev + 1e-4 (fprev > 0); a hinge gets its
// node counted, mode bit 1, YIELD (two surfaces) with the distance |My|/Mp (1/0.8 - 1) to the
// bounding surface, or PLAST and DINIT 1e20 with one surface; a full node or a forbidden hinge gives
// nothing but the new function value.
TEST_F(Status, EndHingeInsertionRules) {
    const struct {
        const char* name;
        double fprev, f;
        int oneSurface, mxafnp, melhin;
        bool hinge;
    } cases[] = {
        {"grows less than 1e-4 above a positive start", 0.5, 0.50005, 0, 3, 0, false},
        {"grows 2e-4 above a positive start", 0.5, 0.5002, 0, 3, 0, true},
        {"reaches -1e-4 from inside", -0.2, -0.00005, 0, 3, 0, true},
        {"stays below -1e-4", -0.2, -0.0002, 0, 3, 0, false},
        {"one-surface model", -0.2, 0.01, 1, 3, 0, true},
        {"node at its limit", -0.2, 0.01, 0, 0, 0, false},
        {"hinge forbidden", -0.2, 0.01, 0, 3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SIZCTL.ISURF1 = c.oneSurface;
        ival("MXAFNP", 1) = c.mxafnp;
        ival("MELHIN", 1) = c.melhin;
        ival("MELHIN", 3) = 1; // no midspan hinge in this table
        rval("DCUR", 1) = 0.7;
        relpa(1, 8) = c.fprev;
        const double My = (1.0 + c.f) * Mp();
        tfle(1, 5) = My;
        ASSERT_EQ(strnew(0), 0) << out.text();
        EXPECT_NEAR(relpa(1, 8), c.f, 1e-12);
        EXPECT_NEAR(relpa(1, 11), My / (1.25 * Mp()) - 1.0, 1e-12);
        EXPECT_EQ(ival("MMFAIL", 1), c.hinge ? 1 : 0);
        EXPECT_EQ(ival("MNFNP", 1), c.hinge ? 1 : 0);
        if (!c.hinge) {
            EXPECT_TRUE(events().empty());
            // Inside: the distance is cleared; a refused hinge leaves it alone.
            EXPECT_EQ(rval("DCUR", 1), c.mxafnp == 0 || c.melhin == 1 ? 0.7 : 0.0);
            continue;
        }
        if (c.oneSurface) {
            EXPECT_EQ(ival("MMFC", 1), 2);
            EXPECT_EQ(rval("DINIT", 1), 1.0000000200408773e20);
            EXPECT_EQ(rval("DCUR", 1), 0.0);
            EXPECT_EQ(events(), (std::vector<int>{101, 1, 1}));
        } else {
            const double d = My / Mp() * (1 / 0.8 - 1);
            EXPECT_EQ(ival("MMFC", 1), 1);
            EXPECT_NEAR(rval("DINIT", 1), d, 1e-12);
            EXPECT_NEAR(rval("DCUR", 1), d, 1e-12);
            EXPECT_EQ(events(), (std::vector<int>{101, 1, 5}));
        }
        EXPECT_EQ(ival("MMFCO", 1), ival("MMFC", 1));
    }
}

// The bounding value of a position (RELPA 11-13) is the surface of the bounding centre and size:
// kept from the yield evaluation only when both are the yield surface's bit for bit and the section
// model is a plain one. End 1 bent by m Mp (pure bending of the tube, f = |m - c| / z - 1 for a
// centre c Mp and a size z); a tube with an external pressure whose factors are warned about says
// so at each of its evaluations, yield and bounding (AM and AP each), so none is left out.
TEST_F(Status, BoundingValueIsItsOwnSurfaceUnlessBothCoincide) {
    const double m = 0.7;
    const struct {
        const char* name;
        double size, cb, cy; // bounding size; bounding and yield centres, My / Mp
        double f, fb;
    } cases[] = {
        {"larger bounding size", 1.25, 0.0, 0.0, m - 1.0, m / 1.25 - 1.0},
        {"moved bounding centre", 1.0, 0.2, 0.0, m - 1.0, m - 0.2 - 1.0},
        {"moved yield centre", 1.0, 0.0, -0.1, m + 0.1 - 1.0, m - 1.0},
        {"the same surface", 1.0, 0.0, 0.0, m - 1.0, m - 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ival("MELHIN", 3) = 1;
        rval("TZYB", 3) = c.size;
        rval("BSO", 5) = c.cb * Mp();
        rval("YSO", 5) = c.cy * Mp();
        tfle(1, 5) = m * Mp();
        ASSERT_EQ(strnew(0), 0) << out.text();
        EXPECT_NEAR(relpa(1, 8), c.f, 1e-12);
        EXPECT_NEAR(relpa(1, 11), c.fb, 1e-12);
    }
    // Pressure ratios p1, p2 at the ends (midspan: their mean) with factors 1 - 2 p^1.2 and 1 - 2 p:
    // warned where below 0.2, at end 1 or not, at end 2 and midspan always.
    for (const double p1 : {1.0, 0.1}) {
        SCOPED_TRACE(p1);
        SetUp();
        rval("TZYB", 3) = 1.0;
        R("TGEPA")[15] = R("TGEPA")[16] = 2.0;
        relpa(1, 15) = p1;
        relpa(1, 16) = 1.0;
        ival("MELHIN", 3) = 1;
        tfle(1, 5) = 0.1 * Mp();
        const auto warnings = [&] {
            const auto l = out.lines();
            return std::count(l.begin(), l.end(), std::string("*** WARNING IN EXTPR3 ***"));
        };
        const auto before = warnings();
        ASSERT_EQ(strnew(0), 0) << out.text();
        // positions warned x 2 surfaces x 2 factors
        EXPECT_EQ(warnings() - before, (p1 == 1.0 ? 3 : 2) * 2 * 2) << out.text();
    }
}

// A dented tube whose two surfaces coincide (rotation dent model at END1: depth 0.01 m, plastic
// rotation 0.1 about the dent axis) takes its bounding value and its dent words from the yield
// evaluation: the bounding value is the yield value bit for bit, and the dent history word is set to
// d / l0 by that evaluation, l0 = 0.6 Dm sin(pi/2 - kappa - asin(1 - sin(kappa) / 0.6)) the length
// of the rotation's mechanism (0.134504 m for Dm = 0.48 m), as with separate surfaces.
TEST_F(Status, DentedTubeWithCoincidingSurfacesKeepsItsYieldEvaluation) {
    const double d = 0.01, kappa = 0.1, Dm = 0.48;
    const double l0 = 0.6 * Dm * std::sin(std::numbers::pi / 2 - kappa - std::asin(1.0 - std::sin(kappa) / 0.6));
    for (const double bounding : {1.0, 1.25}) {
        SCOPED_TRACE(bounding);
        SetUp();
        SIZCTL.DENTSW = 1;
        ival("MELHIN", 3) = 1;
        rval("TZYB", 3) = bounding;
        rval("TDENT", 1) = d;  // depth at END1
        rval("TDENT", 13) = 1; // the rotation model
        rval("TDENT", 17) = 1;
        rval("UPL", 5) = kappa;
        tfle(1, 5) = 0.3 * Mp();
        ASSERT_EQ(strnew(0), 0) << out.text();
        EXPECT_NEAR(rval("TDENT", 14), d / l0, 1e-6 * d / l0) << "dent history word of END1";
        if (bounding == 1.0)
            EXPECT_EQ(relpa(1, 11), relpa(1, 8));
        else
            EXPECT_GT(relpa(1, 8), relpa(1, 11));
        EXPECT_LT(relpa(1, 8), 0.0);
    }
}

// A yielding hinge: inside the bounding surface its distance shrinks to the new one; on the bounding
// surface it becomes fully plastic (PLAST), distance 0. A member with all three hinges forbidden is
// not evaluated at all.
TEST_F(Status, YieldingHingeReachesTheBoundingSurface) {
    const struct {
        double m; // My / Mp at END1
        int mmfc;
        double dcur;
        std::vector<int> ev;
    } cases[] = {
        {1.1, 1, 1.1 * 0.25, {}},
        {1.3, 2, 0.0, {101, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        SetUp();
        ival("MELHIN", 3) = 1;
        ival("MMFAIL", 1) = 1;
        ival("MMFC", 1) = 1;
        rval("DCUR", 1) = 0.5;
        tfle(1, 5) = c.m * Mp();
        ASSERT_EQ(strnew(1), 0) << out.text();
        EXPECT_EQ(ival("MMFC", 1), c.mmfc);
        EXPECT_NEAR(rval("DCUR", 1), c.dcur, 1e-12);
        EXPECT_EQ(events(), c.ev);
    }
    SetUp();
    for (int k = 1; k <= 3; ++k) ival("MELHIN", k) = 1;
    tfle(1, 5) = 2 * Mp();
    ASSERT_EQ(strnew(0), 0);
    EXPECT_EQ(relpa(1, 8), -1.0);
    EXPECT_EQ(relpa(1, 11), 0.0);
    EXPECT_TRUE(events().empty());
}

// Node 2 allows one plastic end and both members reach their surface there: the member visited
// first (MELSO) gets the hinge, the other nothing.
TEST_F(Status, VisitingOrderDecidesTheLastHingeAtANode) {
    const struct {
        std::vector<int> order;
        int winner;
    } cases[] = {{{1, 2}, 1}, {{2, 1}, 2}};
    for (const auto& c : cases) {
        SetUp();
        std::copy(c.order.begin(), c.order.end(), I("MELSO"));
        ival("MXAFNP", 2) = 1;
        ival("MELHIN", 3) = ival("MELHIN", 6) = 1;
        tfle(1, 11) = 1.1 * Mp(); // element 1, end 2
        tfle(2, 5) = 1.1 * Mp();  // element 2, end 1
        ASSERT_EQ(strnew(0), 0) << out.text();
        EXPECT_EQ(ival("MMFAIL", 1), c.winner == 1 ? 2 : 0);
        EXPECT_EQ(ival("MMFAIL", 2), c.winner == 2 ? 1 : 0);
        EXPECT_EQ(ival("MNFNP", 2), 1);
        EXPECT_EQ(events(), c.winner == 1 ? (std::vector<int>{101, 2, 5}) : (std::vector<int>{102, 1, 5}));
    }
}

// A member in full tension is split at once (midspan record 1, the halves' forces in their own
// axes) and set to the tension failure mode in the same pass: all positions fully plastic, both ends
// counted at their nodes, a YIELD event at midspan and then one AXIAL event. (The whole update then
// stops at the buckling check of split members, which is not in this program yet.)
TEST_F(Status, FullTensionSplitsAndFailsTheMember) {
    const double N = 1.005 * Np();
    tfle(1, 1) = -N;
    tfle(1, 7) = N;
    int e = 0;
    update_beam_hinges(ws.IW(), ws.RW(), 1, e);
    ASSERT_EQ(e, 0) << out.text();
    EXPECT_EQ(ival("MPXTRA", 1), 1);
    EXPECT_EQ(ival("MMFAIL", 1), 8);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ival("MMFC", k), 2);
    EXPECT_EQ(ival("MNFNP", 1), 1);
    EXPECT_EQ(ival("MNFNP", 2), 1);
    EXPECT_EQ(events(), (std::vector<int>{101, 3, 5, 101, 3, 3}));
    const double* X = R("REXTRA");
    EXPECT_NEAR(X[72], -N, 1e-6 * N); // half 1, end 1
    EXPECT_NEAR(X[78], N, 1e-6 * N);  // half 1, midspan
    EXPECT_NEAR(X[96], -N, 1e-6 * N); // half 2, midspan
    EXPECT_NEAR(X[102], N, 1e-6 * N); // half 2, end 2
    EXPECT_NEAR(relpa(1, 1), 2.5, 1e-12);
    for (int k : {0, 4, 8}) EXPECT_DOUBLE_EQ(X[534 + k], 1.0); // straight member: T1 = identity
}

// A split member is evaluated on its halves' forces (midspan record), END1, MID, END2: a hinge at
// END1 adds its bit and keeps the mode's sign (-4 -> -5); a negative mode has no midspan hinge, which
// is then inserted without the MELHIN and node checks and makes the mode positive (5).
TEST_F(Status, SplitMemberKeepsTheSignAndTakesItsMidspanHinge) {
    ival("MMFAIL", 1) = -4;
    ival("MPXTRA", 1) = 1;
    ival("MELHIN", 3) = 1;
    double* X = R("REXTRA");
    X[72 + 4] = 1.1 * Mp(); // half 1, end 1: My
    X[78 + 4] = 1.1 * Mp(); // half 1, midspan: My
    int e = 0;
    update_beam_hinges(ws.IW(), ws.RW(), 1, e);
    ASSERT_EQ(e, 0) << out.text();
    EXPECT_EQ(ival("MMFAIL", 1), 5);
    EXPECT_EQ(ival("MNFNP", 1), 1);
    EXPECT_EQ(ival("MNFNP", 2), 0);
    EXPECT_EQ(ival("MMFC", 1), 1);
    EXPECT_EQ(ival("MMFC", 2), 0);
    EXPECT_EQ(ival("MMFC", 3), 1);
    EXPECT_NEAR(rval("DCUR", 3), 1.1 * 0.25, 1e-12); // |My|/Mp (1/0.8 - 1), midspan centres zero
    EXPECT_EQ(events(), (std::vector<int>{101, 1, 5, 101, 3, 5}));
}

// The event list: 4 x NEL events pass; one more in the first pass ends the update with the
// excessive-failures lines, whether the list is full or has room; in later passes an event beyond
// the list is refused in the same way and nothing is written past it.
TEST_F(Status, EventListBoundsInEveryPass) {
    const struct {
        int preset, iter;
        bool roomy;
        int err;
    } cases[] = {{7, 0, false, 0}, {8, 0, false, 1}, {8, 0, true, 1}, {8, 1, true, 0}, {8, 1, false, 1}};
    bool roomy = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + " iter " + std::to_string(c.iter) +
                     (c.roomy ? " roomy" : ""));
        SetUp();
        if (c.roomy != roomy) {
            int e = 0;
            ARFREE(ws.IW(), "MEVENT", "NOCLEAN", kLpu, e);
            ASSERT_EQ(e, 0);
            put("MEVENT", std::vector<int>(12 * kNel + (c.roomy ? 6 : 0), 0));
            roomy = c.roomy;
        }
        const std::size_t before = out.text().size();
        RUNSTA.NEVENT = c.preset;
        ival("MELHIN", 3) = 1;
        tfle(1, 5) = 1.1 * Mp();
        EXPECT_EQ(strnew(c.iter), c.err);
        const std::string text = out.text().substr(before);
        EXPECT_EQ(text.find("EXCESSIVE MEMBER FAILURES") != std::string::npos, c.err != 0) << text;
        EXPECT_LE(RUNSTA.NEVENT, c.roomy ? 4 * kNel + 2 : 4 * kNel);
    }
}

// A fracture of the step taken back for the impacted member clears its mark and takes one off the
// step's count: the other fractures of the step stay counted.
TEST_F(Status, ImpactFractureTakenBackKeepsTheOtherFractures) {
    SIZCTL.NEWFRA = 2;
    seti("IelImpFr", 2);
    ival("MFRACT", 2) = -1;
    ASSERT_EQ(strnew(1), 0) << out.text();
    EXPECT_EQ(ival("MFRACT", 2), 0);
    EXPECT_EQ(SIZCTL.NEWFRA, 1);
}

// Failures of the update: a zero size ratio stops the distance ("ILLEGAL RZYB").
TEST_F(Status, ZeroSizeRatioStopsTheUpdate) {
    rval("TZYB", 1) = 0.0;
    ival("MELHIN", 3) = 1;
    tfle(1, 5) = 1.1 * Mp();
    EXPECT_NE(strnew(0), 0);
    EXPECT_TRUE(out.has("*** STRNEW : ERROR RETURN FROM  DINO ***")) << out.text();
}

// The member checks of the update append their events: a sleeping element gets SLEEP, a tube
// position whose local deformation passes 0.015 D gets one LocBu (and no second one in the next
// pass); fracture checks on a model without hinges find nothing.
TEST_F(Status, MemberChecksAppendTheirEvents) {
    const double D = 0.48; // TGEPA word 10
    const struct {
        const char* name;
        void (*set)(Status&, double);
        std::vector<int> events;
    } cases[] = {
        {"inactive element", [](Status& s, double) { s.ival("MELACT", 2) = 1; }, {102, 4, 9}},
        {"local deformation 0.016 D at END1 of element 2",
         [](Status& s, double d) {
             for (int k = 4; k <= 6; ++k) s.ival("MELHIN", k) = 1;
             s.rval("TDENT", 25 + 20) = 0.016 * d;
         },
         {102, 1, 11}},
        {"local deformation 0.0149 D",
         [](Status& s, double d) { s.rval("TDENT", 25 + 20) = 0.0149 * d; },
         {}},
        {"fracture checks, no hinge", [](Status&, double) { SIZCTL.IFRACT = 1; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.set(*this, D);
        ASSERT_EQ(strnew(0), 0) << out.text();
        EXPECT_EQ(events(), c.events);
        RUNSTA.NEVENT = 0;
        ASSERT_EQ(strnew(1), 0) << out.text();
        EXPECT_TRUE(events().empty()) << "later passes add no local buckling";
        TearDown();
    }
}

// A member with a midspan hinge buckles when compressed above 0.15 Pe while it shortens and its
// force still grows, and restabilises otherwise: the count of bucklings alternates in sign.
TEST_F(Status, MidspanBucklingAlternates) {
    ival("MMFAIL", 1) = 4;
    relpa(1, 14) = relpa(1, 1);
    put("MELBUC", std::vector<int>{0, 0});
    put("DUL", std::vector<double>(12 * kNel, 0.0));
    put("TDFLE", std::vector<double>(12 * kNel, 0.0));
    const double Pe = relpa(1, 2);
    tfle(1, 1) = 0.2 * Pe;
    R("TDFLE")[6] = 1000.0;
    auto buckled = [&](bool b) {
        R("DUL")[6] = b ? -1e-3 : 1e-3;
        int e = 0;
        MIDBUC(ws.IW(), ws.RW(), kLpu, e);
        EXPECT_EQ(e, 0);
        return ival("MELBUC", 1);
    };
    EXPECT_EQ(buckled(true), 1);
    EXPECT_EQ(buckled(true), 1) << "still buckled: no new event";
    EXPECT_EQ(buckled(false), -1);
    EXPECT_EQ(buckled(true), 2);
    EXPECT_EQ(buckled(false), -2);
    EXPECT_EQ(buckled(true), 3);
    EXPECT_EQ(events(), (std::vector<int>{101, 4, 2, 101, 4, 10, 101, 4, 2, 101, 4, 10, 101, 4, 2}));
    // the single test's limits: 0.15 Pe, and a shortening with a growing force
    const double dul[12] = {0, 0, 0, 0, 0, 0, -1e-3}, dfl[12] = {0, 0, 0, 0, 0, 0, 1000.0};
    const double rel[14] = {5.0, 100.0, 200.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5.0};
    double f[12] = {15.000001};
    EXPECT_TRUE(BUCTST(dfl, dul, f, rel));
    f[0] = 14.99;
    EXPECT_FALSE(BUCTST(dfl, dul, f, rel)) << "below 0.15 Pe";
}

// A position that has just unloaded (plastic before, elastic now) switches to the cyclic surfaces
// when its plastic multiplier passes 5 % of the plastic moment: Mp = |(fy W5, fy W6)| = 424.26.
TEST(CyclicState, SwitchOnceAboveFivePercent) {
    const double rel[6] = {0, 0, 0, 0, 0, 100.0}, sec[6] = {0, 0, 0, 0, 3.0, 3.0};
    const double Mp = std::hypot(300.0, 300.0);
    const double F[6] = {-10, 5, 6, 1, 2, 3}, Z[6] = {0.8, 1.0, 1.25, 0.8, 0.9, 1.1};
    const struct {
        const char* name;
        double r;
        int mmfc, mmfco;
        double w;
        int m;
    } cases[] = {
        {"r 0.06 just unloaded: cyclic", 0.06, 0, 1, 2.0, 4},
        {"r 0.04: only the compression mark", 0.04, 0, 1, 1.0, 1},
        {"r 0.06 still plastic: nothing", 0.06, 1, 1, 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t mc[2] = {1, 0};
        double Y[6] = {1, 1, 1, 1, 1, 1}, w = 0.0;
        CYCTST(c.mmfc, c.mmfco, rel, sec, c.r * Mp, F, mc, Y, Z, w);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(mc[0], c.m);
        if (c.m != 4) {
            EXPECT_EQ(Y[0], 1.0);
            continue;
        }
        EXPECT_EQ(mc[1], 13);
        // Y := (z5/z2)(Y + (z2/z5 - 1) F), then Y2 = Y3 = 0
        const double expect[6] = {0.9 * (1 - 10.0 / 9), 0, 0, 0.9 * (1 + 1.0 / 9), 0.9 * (1 + 2.0 / 9),
                                  0.9 * (1 + 3.0 / 9)};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(Y[i], expect[i], 1e-15) << i;
        // unloading again in compression: no second switch, and the state does not fall back
        CYCTST(0, 1, rel, sec, c.r * Mp, F, mc, Y, Z, w);
        EXPECT_EQ(w, 2.0);
        EXPECT_EQ(mc[0], 4);
        EXPECT_NEAR(Y[3], expect[3], 1e-15);
    }
}

// A user fracture record of the list form (element word -2, type 1 at time 2.0) fractures both
// listed elements in the first pass of the step that reaches the time, each counted.
TEST_F(Status, UserFractureOfAListInTheFirstPass) {
    SIZCTL.NUFRAC = 1;
    SIZCTL.MXCNTP = 8;
    put("TZERRA", std::vector<double>{-2, 1, 2.0, 1, 2, 0, 0, 0});
    RUNSTA.TIME = 1.5;
    ASSERT_EQ(strnew(0), 0) << out.text();
    EXPECT_EQ(SIZCTL.NEWFRA, 0);
    RUNSTA.TIME = 2.0;
    ASSERT_EQ(strnew(1), 0) << out.text();
    EXPECT_EQ(SIZCTL.NEWFRA, 0) << "checked in the first pass only";
    ASSERT_EQ(strnew(0), 0) << out.text();
    EXPECT_EQ(SIZCTL.NEWFRA, 2);
    EXPECT_EQ(ival("MFRACT", 1), -3);
    EXPECT_EQ(ival("MFRACT", 2), -3);
    EXPECT_EQ(events(), (std::vector<int>{101, 3, 6, 102, 3, 6}));
}

// The event scaling's tube criterion: a tube beam with a hinge whose end-2 plastic rotation goes
// from 0.001 by 0.002 reaches the critical opening (set at a rotation of 0.002) at about half the
// increment; no forces, so the factor is 1.
TEST_F(Status, TubeFractureShareOfTheIncrement) {
    SIZCTL.IFRACT = 1;
    MAXDIM.MXMAPR = 8;
    put("MELMAT", std::vector<int>{1, 1});
    put("TMAPA", std::vector<double>{2.1e11, 0, 0, 0, 0, 0, 0, 0});
    put("DUPL", std::vector<double>(12 * kNel, 0.0));
    const double Rm = 0.5 * rval("TGEPA", 10), ey = fy / 2.1e11;
    auto ctod = [&](double x) {
        int e = 0;
        return FRCTOD(x, ey, 0.02, 0.1, 1.3 * fy, 0.3 * fy, 5.0, Rm, 2.1e11, 0.005, kLpu, e);
    };
    const double deltac = ctod(0.002);
    put("FRACPA", std::vector<double>{deltac, 1.3 * fy, 0.1, 0.02, 0.005, 0, 0, 0});
    ival("MMFAIL", 1) = 2;
    rval("UPL", 11) = 0.001;
    R("DUPL")[10] = 0.002;
    double share = 0;
    int iel = 0, e = 0;
    FRACH1(ws.IW(), ws.RW(), share, iel, e);
    ASSERT_EQ(e, 0) << out.text();
    EXPECT_EQ(iel, 1);
    EXPECT_GT(share, 0.5);
    EXPECT_GT(ctod(0.001 + share * 0.002) / deltac, 1.0);
    EXPECT_LT(ctod(0.001 + share * 0.002) / deltac, 1.005);
}

// Local buckling of a box member's end on the bounding surface: with My < 0 alone the third ratio
// -(my + n)/k1 is the only positive one, so end 1 buckles with code -1 and its two other dent
// words are cleared; an end inside the bounding surface is left alone.
TEST_F(Status, BoxEndBucklesLocally) {
    ival("MGETYP", 1) = 3;
    rval("TGEPA", 12) = 0.02;
    rval("TGEPA", 13) = 0.02;
    MAXDIM.MXMAPR = 8;
    put("MELMAT", std::vector<int>{1, 1});
    put("TMAPA", std::vector<double>{2.1e11, 0, 0, 0, 0, 0, 0, 0});
    ival("MMFAIL", 1) = 1;
    tfle(1, 5) = -1.0e6;
    for (int k : {4, 7}) rval("TDENT", k) = 5.0;
    const struct {
        const char* name;
        int mmfc;
        double code, word4;
    } cases[] = {{"inside the bounding surface", 1, 0.0, 5.0}, {"on the bounding surface", 2, -1.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ival("MMFC", 1) = c.mmfc;
        int e = 0;
        RSCOLL(ws.IW(), ws.RW(), kLpu, e);
        EXPECT_EQ(e, 0) << out.text();
        EXPECT_EQ(rval("TDENT", 1), c.code);
        EXPECT_EQ(rval("TDENT", 4), c.word4);
        EXPECT_EQ(rval("TDENT", 7), c.word4);
        EXPECT_EQ(rval("TDENT", 2), 0.0) << "end 2 carries no moment";
    }
}

// The fracture event of the impacted member is removed, not an earlier hinge event of it.
TEST_F(Status, RemovalTakesTheMembersFractureEvent) {
    const int list[] = {102, 1, 1, 101, 2, 5, 102, 3, 6, 101, 1, 6};
    std::copy(std::begin(list), std::end(list), I("MEVENT"));
    RUNSTA.NEVENT = 4;
    int e = 0;
    DELEVT(ws.IW(), ws.RW(), 2, kLpu, e);
    EXPECT_EQ(events(), (std::vector<int>{102, 1, 1, 101, 2, 5, 101, 1, 6}));
    DELEVT(ws.IW(), ws.RW(), 2, kLpu, e);
    EXPECT_EQ(RUNSTA.NEVENT, 3) << "no fracture event of it left: nothing changes";
}

// A temperature fracture: beams above 0.1 degrees compared with the critical temperature (FRACPA
// 6) and the smallest factors of yield stress and modulus (7, 8); 0.09 is not checked.
TEST_F(Status, TemperatureFracture) {
    SIZCTL.MXTPEL = 1;
    MAXDIM.MXTHPR = 4;
    MAXDIM.MXDPPR = 4;
    put("MELMAT", std::vector<int>{1, 1});
    put("MATDEP", std::vector<int>(4, 0));
    put("TMPDEP", std::vector<double>(4, 0.0));
    put("TEMPT", std::vector<double>{0.09, 200.0});
    const struct {
        const char* name;
        double T1, Tc;
        std::vector<int> mfract;
    } cases[] = {
        {"200 below the critical 300", 0.09, 300.0, {0, 0}},
        {"critical 0.05: 200 fractures, 0.09 is not checked", 0.09, 0.05, {0, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load("FRACPA", std::vector<double>{0, 0, 0, 0, 0, c.Tc, 0, 0});
        ival("MFRACT", 2) = 0;
        SIZCTL.NEWFRA = 0;
        RUNSTA.NEVENT = 0;
        int e = 0;
        TFRAC2(ws.IW(), ws.RW(), kLpu, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(ival("MFRACT", 1), c.mfract[0]);
        EXPECT_EQ(ival("MFRACT", 2), c.mfract[1]);
        EXPECT_EQ(SIZCTL.NEWFRA, c.mfract[1] != 0 ? 1 : 0);
    }
}

// The distance between the surfaces by hand: (S - Y)/z - S + B per component, divided by the
// capacities; tubes carry no shear words, I-sections neither shear nor torsion.
TEST(Dino, DistanceByHand) {
    const double elp[6] = {0, 0, 0, 0, 0, 100.0};
    const double sec[9] = {2.0, 0, 0, 0, 3.0, 4.0, 5.0, 6.0, 7.0};
    const double S[6] = {100, 50, 50, 70, 150, 0}, Y[6] = {10, 0, 0, 0, 0, 0}, B[6] = {0, 0, 0, 0, 0, 40};
    const double r3 = 1.7320510149002075;
    auto h = [&](int i, double P) { return ((S[i] - Y[i]) / 0.5 - S[i] + B[i]) / P; };
    const double base = h(0, 200) * h(0, 200) + h(4, 300) * h(4, 300) + h(5, 400) * h(5, 400);
    const struct {
        int type;
        double d2;
    } cases[] = {
        {1, base + h(3, 700 / r3) * h(3, 700 / r3)},
        {3, base + h(3, 700 / r3) * h(3, 700 / r3) + h(1, 500 / r3) * h(1, 500 / r3) +
                h(2, 600 / r3) * h(2, 600 / r3)},
        {2, base},
    };
    for (const auto& c : cases) {
        double d = 0.0;
        int ierr = 0;
        DINO(B, S, elp, sec, Y, 0.5, c.type, d, 0, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(d, std::sqrt(c.d2), 1e-12) << c.type;
    }
}

TEST(Dino, TurnedPairsOfTriples) {
    const double T[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1}; // rows (0,-1,0), (1,0,0), (0,0,1)
    double V[6] = {1, 2, 3, 4, 5, 6};
    VEC2TR(T, V, V);
    EXPECT_EQ(std::vector<double>(V, V + 6), (std::vector<double>{-2, 1, 3, -5, 4, 6}));
}

} // namespace
} // namespace zerin
