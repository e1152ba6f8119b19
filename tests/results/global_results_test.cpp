// Global results: the control displacement, the recomputed load level and its choice, the row of a
// step, the restart step found by combination and step or by time, the run state given back and
// the rows cleared after it, the restart's load level, the stiffness measure of the collapse endings
// kept with a row, the run's own records a restart takes up at its step, and the dynamic-result
// reaction sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/check_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "platform/edit.hpp"
#include "results/global_results.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

TEST(ControlDisplacement, OneOrSeveralControlNodes) {
    const std::vector<double> u = {0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0}; // node 1 z = 3, node 2 y = 4
    const std::int32_t nodes[4] = {1, 3, 2, 2};
    struct Case {
        int n;
        double f[2];
        double expected;
    };
    const Case cases[] = {
        {1, {-1.0, 0.0}, -3.0},                 // minus the displacement
        {2, {1.0, 1.0}, std::sqrt(25.0 / 2.0)}, // 3.5355
        {2, {0.0, 0.0}, 7.0},                   // no weight: the previous value
        {0, {1.0, 1.0}, 7.0},                   // no control node: the previous value
    };
    for (const Case& c : cases) EXPECT_NEAR(Glo_CtrlDisp(c.n, nodes, c.f, u.data(), 7.0), c.expected, 1e-12);
}

TEST(RecomputedLoadLevel, Choice) {
    struct Case {
        double level, e1, e2, chosen;
    };
    const Case cases[] = {
        {1.0, 0.95, 0.96, 0.95}, // |e1|/|e2| < 1.03: e1
        {1.0, 1.0, 0.9, 0.9},    // |e1|/|e2| = 1.11 > 1.05: e2
        {1.0, 1.0, 1.0, 1.0},    // both agree with the level: kept
        {1.0, 0.98, 0.9, 0.9},   // 0.98 / 0.9 = 1.089: e2 twice over
        {0.0, 0.5, 0.5, 0.0},    // no level: kept
        {1.0, 0.5, 0.0, 1.0},    // no second estimate: kept
    };
    for (const Case& c : cases) EXPECT_EQ(Glo_LoadSel(c.level, c.e1, c.e2), c.chosen) << c.e1 << " " << c.e2;
}

// Global rows of 37 words and the run state around them.
struct GlobalRows : ::testing::Test {
    static constexpr int kSteps = 12, kW = 37;
    testing::MainWork ws;
    std::vector<std::int32_t> mglres = std::vector<std::int32_t>(kW * kSteps, 0);
    std::vector<double> tglres = std::vector<double>(kW * kSteps, 0.0);
    std::vector<std::int32_t> mcomb = std::vector<std::int32_t>(4 * 3, 0);
    std::vector<double> tlcomb = std::vector<double>(5 * 3, 0.0), timelc = {0, 0, 0},
                        u = std::vector<double>(6, 0);
    int ierr = 0;

    void SetUp() override {
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        RUNSTA = RunSta{};
        MAXDIM.MXGLPR = kW;
        MAXDIM.MXSTEP = kSteps;
        MAXDIM.MXLCMB = 3;
        LUNITS.LPU = LUNITS.LTO = testing::Listing::LPU;
    }
    std::int32_t& m(int r, int w) { return mglres[kW * (r - 1) + w - 1]; }
    double& t(int r, int w) { return tglres[kW * (r - 1) + w - 1]; }
    void row(int r, int comb, int step, int restart, double level, double time = 0.0) {
        m(r, 1) = 0, m(r, 2) = comb, m(r, 3) = step, m(r, 9) = restart, m(r, 10) = 1;
        t(r, 1) = t(r, 37) = level, t(r, 2) = 0.5, t(r, 6) = 10.0 * r, t(r, 13) = time;
        m(r, 8) = r;
    }
    void putr(const char* n, double v) {
        int e = 0;
        PTTSTR(ws.mstru, n, v, 0, e);
    }
    int glores(int mode, int& step, int& comb) {
        int ires = 0, irst = 0, el = 0, cd = 0, istep = -1, nzero = -1;
        double csp = 0.25, enrgy1 = 3.0, tol = 1e-3;
        const GlobalRowState state{.IRSTST = step,
                                   .IRSTLC = comb,
                                   .IRES = ires,
                                   .CSP = csp,
                                   .ENRGY1 = enrgy1,
                                   .TOL = tol,
                                   .IRST = irst,
                                   .IGOVEL = el,
                                   .IGOVCD = cd,
                                   .ISTEP = istep,
                                   .NZSTF = nzero};
        const GlobalRowArrays arrays{.MCOMB = mcomb.data(),
                                     .TLCOMB = tlcomb.data(),
                                     .MSTRU = ws.mstru,
                                     .MCNODI = nullptr,
                                     .MCNODR = nullptr,
                                     .U = u.data(),
                                     .MGLRES = mglres.data(),
                                     .TGLRES = tglres.data(),
                                     .TIMELC = timelc.data()};
        GLORES(mode, state, arrays, ierr);
        return istep;
    }
    // the restart step found for the time request -1000 x t; the rows are left as they were
    int restart_at_time(int request) {
        const std::vector<std::int32_t> keep_m = mglres;
        const std::vector<double> keep_t = tglres;
        int step = 0, comb = request;
        restart_request() = RestartRequest{.by_time = true, .time = -request / 1000.0};
        const int found = glores(2, step, comb);
        mglres = keep_m;
        tglres = keep_t;
        return found;
    }
};

TEST_F(GlobalRows, StoredRowWithTheRecomputedLevelAndTheLevelItself) {
    // row 1: level 0.5, reaction -50 in x; step 2 now: reaction -100, applied load 120
    row(1, 1, 1, 0, 0.5);
    t(1, 14) = -50.0;
    RUNSTA.LSTSTO = 2, RUNSTA.ILDCMB = 1, RUNSTA.ISTEPC = 2, RUNSTA.ALEVEL = 1.1, RUNSTA.NEVENT = 3;
    putr("ReacXdir", -100.0);
    putr("AppXdir", 120.0);
    int e = 0;
    PTSTRU(ws.mstru, "iRLFCalc", 1, 0, e);
    int step = 0, comb = 0;
    glores(1, step, comb);
    EXPECT_EQ(ierr, 0);
    // e1 = 0.5 x 100 / 50 = 1.0 (reaction path), e2 = 0.5 x 120 / 50 = 1.2 (applied load);
    // e1 / 1.1 < 0.99 and e1 / e2 < 1.03: slot 1 holds e1, slot 37 the level
    double e1 = 0, e2 = 0;
    Glo_LoadEst(2, mglres.data(), tglres.data(), kW, e1, e2);
    EXPECT_DOUBLE_EQ(e1, 1.0);
    EXPECT_DOUBLE_EQ(e2, 1.2);
    EXPECT_DOUBLE_EQ(t(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(t(2, 37), 1.1);
    EXPECT_EQ(m(2, 2), 1);
    EXPECT_EQ(m(2, 3), 2);
    EXPECT_EQ(m(2, 4), 3);
    EXPECT_EQ(t(2, 14), -100.0);
    EXPECT_EQ(t(2, 34), 120.0);

    // recalled, the run goes on from the level of step 2, not from the estimate
    RUNSTA = RunSta{};
    step = 2, comb = 1;
    m(2, 9) = 1;
    EXPECT_EQ(glores(2, step, comb), 2);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 1.1);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVPR, 0.5);
    EXPECT_DOUBLE_EQ(tlcomb[0], 1.1);
}

TEST_F(GlobalRows, RestartStepOfACombinationAndStep) {
    // combination 1 on run steps 1-2, combination 2 on run steps 3-10 (its steps 1-8); restart data
    // at run steps 4 and 8 (combination 2, steps 2 and 6)
    row(1, 1, 1, 0, 0.1);
    row(2, 1, 2, 0, 0.2);
    for (int r = 3; r <= 10; ++r) row(r, 2, r - 2, r == 4 || r == 8, 0.1 * r);
    struct Case {
        int step, comb, found;
        std::vector<std::string> nearest; // refused: the restart steps named
    };
    const std::string near = "    Restart step stored nearest : load combination    2 step";
    const Case cases[] = {
        {2, 2, 4, {}},
        {6, 2, 8, {}},
        // a step stored without restart data, one past the last, step 0 and a negative step (the
        // input passes those two on as combination 0): refused, naming the restart steps nearest
        {5, 2, 0, {near + "     2", near + "     6"}},
        {9, 2, 0, {near + "     6"}},
        {0, 2, 0, {near + "     2"}},
        {-2, 2, 0, {near + "     2"}},
        // a combination without restart data: the first and last restart steps of the file
        {2, 1, 0, {near + "     2", near + "     6"}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> keep_m = mglres;
        std::vector<double> keep_t = tglres;
        restart_request() = RestartRequest{.lc = c.comb, .st = c.step};
        int step = c.step >= 1 ? c.step : 0, comb = c.step >= 1 ? c.comb : 0;
        testing::Listing out(testing::Listing::LPU);
        const int istep = glores(2, step, comb);
        if (c.found == 0) {
            EXPECT_EQ(ierr, 1) << c.step;
            EXPECT_TRUE(out.has("    Error in restart specification"));
            EXPECT_TRUE(out.has("    No restart step stored at the CRESTART load combination and step :" +
                                ed::I(c.comb, 6) + ed::I(c.step, 6)))
                << c.step;
            for (const std::string& line : c.nearest) EXPECT_TRUE(out.has(line)) << c.step << line;
            EXPECT_EQ(mglres, keep_m) << "a refused restart clears no row";
        } else {
            EXPECT_EQ(ierr, 0);
            EXPECT_EQ(istep, c.found) << c.step;
            EXPECT_EQ(RUNSTA.LSTSTO, c.found);
            EXPECT_EQ(RUNSTA.ILDCMB, 2);
            EXPECT_EQ(RUNSTA.ISTEPC, c.found - 2);
            EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 0.1 * c.found);
            EXPECT_DOUBLE_EQ(RUNSTA.DETPRV, 10.0 * (c.found - 1));
            EXPECT_EQ(RUNSTA.NNEGPR, c.found - 1);
            EXPECT_EQ(mcomb[4 * 1 + 3], c.found - 2);
            EXPECT_EQ(mcomb[3], 2);
            for (int r = c.found + 1; r <= kSteps; ++r)
                for (int w = 1; w <= 15; ++w) ASSERT_EQ(m(r, w), 0) << r << " " << w;
            EXPECT_EQ(t(c.found + 1, 37), keep_t[kW * c.found + 36]); // slots beyond 15 stay
        }
        mglres = keep_m;
        tglres = keep_t;
        ierr = 0;
    }
}

TEST_F(GlobalRows, RestartGoesOnFromTheImpactEnergyOfItsStep) {
    // an impact run: slot 20 holds the absorbed impact energy of each step, slot 1 its relative value
    for (int r = 1; r <= 3; ++r) {
        row(r, 1, r, 1, 1.0);
        t(r, 20) = 1000.0 * r * r;
    }
    RUNSTA.EIMPTO = 0.0;
    int step = 2, comb = 1;
    EXPECT_EQ(glores(2, step, comb), 2);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(RUNSTA.EIMPTO, 4000.0);
}

TEST_F(GlobalRows, TimeDomainRestartSearchesWithTheRealTime) {
    // restart data at the times 0.4, 12.0, 12.5 and 13.0 (combination 1, steps 1-4)
    const double times[4] = {0.4, 12.0, 12.5, 13.0};
    for (int r = 1; r <= 4; ++r) row(r, 1, r, 1, 1.0, times[r - 1]);
    struct Case {
        int request; // -1000 x time
        int found;
    };
    // 0.5 s: in whole seconds the search would find no step and the restart would drop every step
    for (const Case c : {Case{-500, 1}, Case{-12500, 3}, Case{-12999, 3}, Case{-13000, 4}}) {
        EXPECT_EQ(restart_at_time(c.request), c.found) << c.request;
        EXPECT_EQ(ierr, 0);
    }
}

TEST_F(GlobalRows, TimeDomainRestartTakesAStepEndedJustPastTheTime) {
    // static steps of 1 s end 1e-5 of a step past their times; steps of 0.25 s from 3 s on, the last
    // one ending 0.01 s late; every step stored
    const double times[6] = {1.00001, 2.00001, 3.00001, 3.2500025, 3.5000025, 3.76};
    for (int r = 1; r <= 6; ++r) row(r, 1, r, 1, 1.0, times[r - 1]);
    struct Case {
        int request; // -1000 x time
        int found;
    };
    // 3.75 s: 0.01 s is more than 1e-3 of the 0.26 s step, so that step lies after the request
    for (const Case c :
         {Case{-1000, 1}, Case{-2999, 2}, Case{-3000, 3}, Case{-3250, 4}, Case{-3500, 5}, Case{-3750, 5}}) {
        EXPECT_EQ(restart_at_time(c.request), c.found) << c.request;
        EXPECT_EQ(ierr, 0);
    }
}

TEST_F(GlobalRows, RowsOfADamagedFileAreRefusedBeforeUse) {
    // a combination past the run's table (3), a negative one, a negative step: refused with code 2,
    // before any combination table is written
    struct Case {
        int word, value;
    };
    for (const Case c : {Case{2, 4}, Case{2, -1}, Case{3, -5}, Case{2, 1 << 30}}) {
        row(1, 1, 1, 1, 0.1);
        row(2, 1, 2, 1, 0.2);
        m(2, c.word) = c.value;
        mcomb.assign(mcomb.size(), 0);
        int step = 1, comb = 1;
        restart_request() = RestartRequest{.lc = 1, .st = 1};
        glores(2, step, comb);
        EXPECT_EQ(ierr, 2) << c.word << " " << c.value;
        EXPECT_EQ(mcomb, std::vector<std::int32_t>(mcomb.size(), 0));
        ierr = 0;
    }
}

TEST_F(GlobalRows, TimeDomainRestartBetweenOrBeforeStoredSteps) {
    // restart data at 1, 2 and 4 s; results only at 3 s
    for (int r = 1; r <= 4; ++r) row(r, 1, r, r != 3, 1.0, r);
    struct Case {
        int request; // -1000 x time (0: a time not above 0, passed on as no request)
        int found;
        const char* line; // the line that names the step taken or the refusal
    };
    const Case cases[] = {
        {-3500, 2,
         "    Restart from the restart step stored before the CRESTART time :      3.5000 : load "
         "combination    1 step     2 time      2.0000"},
        {-500, 0, "    No restart step stored at or before the CRESTART time :      0.5000"},
        {-500, 0, "    Restart step stored nearest : load combination    1 step     1 time      1.0000"},
        {0, 0, "    No restart step stored at or before the CRESTART time :      0.0000"},
    };
    for (const Case& c : cases) {
        testing::Listing out(testing::Listing::LPU);
        EXPECT_EQ(restart_at_time(c.request), c.found == 0 ? -1 : c.found) << c.request;
        EXPECT_EQ(ierr, c.found == 0 ? 1 : 0);
        EXPECT_TRUE(out.has(c.line)) << c.line;
        ierr = 0;
    }
    // a stored step's own time names nothing
    testing::Listing out(testing::Listing::LPU);
    EXPECT_EQ(restart_at_time(-2000), 2);
    EXPECT_FALSE(out.has("    Restart from the restart step stored before"));
}

// The control blocks of a fresh run, messages to the listing.
void fresh_blocks() {
    SIZCTL = SizCtl{};
    RUNSTA = RunSta{};
    MAXDIM = MaxDim{};
    LUNITS.LPU = LUNITS.LTO = testing::Listing::LPU;
}

// Books afresh the global results rows (STEPS rows of WIDTH words) and the arrays a stored row reads
// (two combinations, one node); false when a booking fails.
bool book_rows(testing::MainWork& ws, int WIDTH, int STEPS) {
    MAXDIM.MXLCMB = 2;
    int e = 0, pos = 0;
    for (const char* n : {"MGLRES", "TGLRES", "MCOMB", "TLCOMB", "U"}) ARFREE(ws.IW(), n, "CLEAN", 0, e);
    e = 0;
    ARBOOK(ws.IW(), "MGLRES", pos, WIDTH * STEPS, "STRU", "IN", 0, e);
    ARBOOK(ws.IW(), "TGLRES", pos, WIDTH * STEPS, "STRU", "RE", 0, e);
    ARBOOK(ws.IW(), "MCOMB", pos, 8, "STRU", "IN", 0, e);
    ARBOOK(ws.IW(), "TLCOMB", pos, 10, "STRU", "RE", 0, e);
    ARBOOK(ws.IW(), "U", pos, 6, "STRU", "RE", 0, e);
    return e == 0;
}

// A fresh run's blocks and six rows of the full width; false when a booking fails.
bool fresh_full_rows(testing::MainWork& ws) {
    fresh_blocks();
    MAXDIM.MXGLPR = 37;
    MAXDIM.MXSTEP = 6;
    return book_rows(ws, 37, 6);
}

// The stiffness measure of the collapse endings goes with a stored row, bit for bit, and a row of a
// file written before the rows held it (or of rows too short for it) gives none.
TEST(StepSecantRows, StoredWithTheRowAndReadBack) {
    testing::MainWork ws;
    fresh_blocks();
    struct Case {
        int width;   // words of a row
        bool stored; // the row holds the measure
    };
    for (const Case c : {Case{37, true}, Case{35, true}, Case{34, false}, Case{26, false}}) {
        MAXDIM.MXGLPR = c.width;
        MAXDIM.MXSTEP = 4;
        MAXDIM.MXLCMB = 2;
        int e = 0;
        ASSERT_TRUE(book_rows(ws, c.width, 4));
        // step 3 of combination 2 stored with a measure that single precision would round
        const StepSecant kept{
            .comb = 2, .ref = 1.0 / 3.0, .secant = -0.0471, .fell = true, .highest = 14.8137};
        Glo_KeepStepSecant(kept);
        RUNSTA.LSTSTO = 3, RUNSTA.ILDCMB = 2, RUNSTA.ISTEPC = 3, RUNSTA.ALEVEL = 12.5;
        int step = 0, comb = 0, ires = 1, irst = 1, el = 0, cd = 0, istep = 0, nz = 0;
        double csp = -0.2, enrgy1 = 3.0, tol = 1e-4;
        GLORES_Work(ws.IW(), ws.RW(), 1, step, comb, ires, csp, enrgy1, tol, irst, el, cd, istep, nz, e);
        EXPECT_EQ(e, 0);
        StepSecant s;
        ASSERT_EQ(Glo_StepSecant(ws.IW(), ws.RW(), 3, s), c.stored) << c.width;
        if (c.stored) {
            EXPECT_EQ(s.comb, 2);
            EXPECT_EQ(s.ref, 1.0 / 3.0);
            EXPECT_EQ(s.secant, -0.0471);
            EXPECT_TRUE(s.fell);
            EXPECT_EQ(s.highest, 14.8137);
        }
        // a row not stored, as a row of an older file, holds none; nor a row outside the rows
        EXPECT_FALSE(Glo_StepSecant(ws.IW(), ws.RW(), 2, s)) << c.width;
        EXPECT_FALSE(Glo_StepSecant(ws.IW(), ws.RW(), 5, s)) << c.width;
        EXPECT_FALSE(Glo_StepSecant(ws.IW(), ws.RW(), 0, s)) << c.width;
    }
}

// A restart takes up the last step the spring-back rule reversed while it can still take part in a
// swing (the step it restarts from or the one before), from rows stored at every step: the pass and
// level of the step the reversal started from. Rows stored at intervals, or a reversal further back,
// give none; nor does a file whose rows know only whether a step's level fell.
TEST(StepSecantRows, LastSpringBackTakenUp) {
    testing::MainWork ws;
    ASSERT_TRUE(fresh_full_rows(ws));
    // row ROW: step STEP of combination 1 at pass PASS and level LEVEL; REVERSED: the rule reversed it
    auto store = [&](int ROW, int STEP, int PASS, double LEVEL, bool REVERSED, bool FELL) {
        Glo_KeepStepSecant({.comb = 1, .ref = 1.0, .secant = 0.5, .fell = FELL, .highest = 9.0, .reversed = REVERSED});
        RUNSTA.LSTSTO = ROW, RUNSTA.ILDCMB = 1, RUNSTA.ISTEPC = STEP, RUNSTA.IPASS = PASS, RUNSTA.ALEVEL = LEVEL;
        int step = 0, comb = 0, ires = 1, irst = 1, el = 0, cd = 0, istep = 0, nz = 0, e = 0;
        double csp = 1.0, enrgy1 = 3.0, tol = 1e-4;
        GLORES_Work(ws.IW(), ws.RW(), 1, step, comb, ires, csp, enrgy1, tol, irst, el, cd, istep, nz, e);
        EXPECT_EQ(e, 0);
    };
    // steps 1 to 5 stored at every step; step 4 (pass 6, after a refused pass) reversed from step 3
    store(1, 1, 1, 10.0, false, false);
    store(2, 2, 2, 20.0, false, false);
    store(3, 3, 4, 30.0, false, true);
    store(4, 4, 5, 35.0, true, false);
    store(5, 5, 6, 30.0, false, true);
    struct Case {
        int row;     // the restart's row
        bool found;  // a reversal taken up: from step 3, pass 4, level 30
    };
    for (const Case c : {Case{4, true}, Case{5, true}, Case{3, false}, Case{2, false}, Case{1, false}}) {
        int pass = -1;
        double level = -1.0;
        EXPECT_EQ(Glo_LastSpringBack(ws.IW(), ws.RW(), c.row, pass, level), c.found) << c.row;
        if (c.found) {
            EXPECT_EQ(pass, 4) << c.row;
            EXPECT_EQ(level, 30.0) << c.row;
        }
    }
    // a reversal two steps back no longer swings: row 6 (step 6) after it
    store(6, 6, 7, 35.0, false, false);
    int pass = 0;
    double level = 0.0;
    EXPECT_FALSE(Glo_LastSpringBack(ws.IW(), ws.RW(), 6, pass, level));
    // rows stored at intervals: row 4's step follows row 3's by two, its start is no stored row
    store(4, 5, 6, 35.0, true, false);
    EXPECT_FALSE(Glo_LastSpringBack(ws.IW(), ws.RW(), 4, pass, level));
    // an older file's row 4: its word holds whether the level fell alone
    store(4, 4, 5, 35.0, false, true);
    EXPECT_FALSE(Glo_LastSpringBack(ws.IW(), ws.RW(), 4, pass, level));
    StepSecant s;
    ASSERT_TRUE(Glo_StepSecant(ws.IW(), ws.RW(), 4, s));
    EXPECT_TRUE(s.fell);
    EXPECT_FALSE(s.reversed);
}

// A restart takes up the run's own records as they stood at its step, where the structure record
// comes back as the stored run left it at its end: the counts of the steps each check named (none,
// and no first step, where it had named none by then), the balance measure's reference, the event
// records up to the step; and the stored run's collapse or limit is not the restart's.
TEST(RunChecksRows, RestartTakesUpTheRecordsOfItsStep) {
    testing::MainWork ws;
    ASSERT_TRUE(fresh_full_rows(ws));
    int e = 0, pos = 0;
    ARBOOK(ws.IW(), "TEVREC", pos, 10, "STRU", "RE", 0, e);
    ASSERT_EQ(e, 0);
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU");
    PTSTRU(mstru, "MXEVTPR", 1, 0);
    // steps 1 to 5, one row each: the balance check names steps 2 and 4 (the first at 2, node 7),
    // the surface check step 5 only; the reference of the balance measure grows to step 4
    struct Step {
        int balance, surface; // the checks' counts after the step
        double reference;     // the balance measure's reference after it
    };
    const Step steps[] = {{0, 0, 10.0}, {1, 0, 20.0}, {1, 0, 30.5}, {2, 0, 41.25}, {2, 1, 41.25}};
    for (int s = 1; s <= 5; ++s) {
        const Step& t = steps[s - 1];
        PTSTRU(mstru, kBalanceCheckKeys.OFF, t.balance, 0);
        PTSTRU(mstru, kSurfaceCheckKeys.OFF, t.surface, 0);
        PTTSTR(mstru, kBalanceReferenceKey, t.reference, 0);
        if (s == 2) PTSTRU(mstru, kBalanceCheckKeys.STP, 2, 0), PTSTRU(mstru, kBalanceCheckKeys.ND, 7, 0);
        if (s == 5) PTSTRU(mstru, kSurfaceCheckKeys.STP, 5, 0), PTSTRU(mstru, kSurfaceCheckKeys.EL, 3, 0);
        RUNSTA.LSTSTO = s, RUNSTA.ILDCMB = 1, RUNSTA.ISTEPC = s, RUNSTA.IPASS = s, RUNSTA.ALEVEL = s;
        int step = 0, comb = 0, ires = 1, irst = 1, el = 0, cd = 0, istep = 0, nz = 0;
        double csp = 1.0, enrgy1 = 0.0, tol = 0.0;
        GLORES_Work(ws.IW(), ws.RW(), 1, step, comb, ires, csp, enrgy1, tol, irst, el, cd, istep, nz, e);
        ASSERT_EQ(e, 0);
    }
    // the stored run's end: a collapse at step 5, five event records of steps 1, 3, 3, 4, 5
    PTSTRU(mstru, "CollPass", 5, 0);
    PTTSTR(mstru, "CollLev", 5.0, 0);
    PTSTRU(mstru, "LimPass", 5, 0);
    PTSTRU(mstru, "NEVREC", 5, 0);
    const double events[] = {1, 3, 3, 4, 5};
    std::copy(std::begin(events), std::end(events), ar_ref<double>(ws.IW(), ws.RW(), "TEVREC").at(1));
    struct Case {
        int row;                     // the restart step
        int balance, surface, first; // the counts and the balance check's first step there
        double reference;            // the reference there
        int records;                 // the event records kept
    };
    for (const Case c : {Case{5, 2, 1, 2, 41.25, 5}, Case{3, 1, 0, 2, 30.5, 3}, Case{1, 0, 0, 0, 10.0, 1}}) {
        Glo_RecallRunChecks(ws.IW(), ws.RW(), c.row);
        EXPECT_EQ(GTSTRU(mstru, kBalanceCheckKeys.OFF, 0), c.balance) << c.row;
        EXPECT_EQ(GTSTRU(mstru, kSurfaceCheckKeys.OFF, 0), c.surface) << c.row;
        EXPECT_EQ(GTSTRU(mstru, kBalanceCheckKeys.STP, 0), c.first) << c.row;
        EXPECT_EQ(GTSTRU(mstru, kBalanceCheckKeys.ND, 0), c.first > 0 ? 7 : 0) << c.row;
        EXPECT_EQ(GTSTRU(mstru, kSurfaceCheckKeys.EL, 0), c.surface > 0 ? 3 : 0) << c.row;
        EXPECT_EQ(GTTSTR(mstru, kBalanceReferenceKey, 0), c.reference) << c.row;
        EXPECT_EQ(GTSTRU(mstru, "NEVREC", 0), c.records) << c.row;
        EXPECT_EQ(GTSTRU(mstru, "CollPass", 0), 0) << c.row;
        EXPECT_EQ(GTSTRU(mstru, "LimPass", 0), 0) << c.row;
        EXPECT_EQ(GTTSTR(mstru, "CollLev", 0), 0.0) << c.row;
    }
}

TEST(DynamicReactions, SumsAndWaveSigns) {
    testing::MainWork ws;
    // two support nodes, fixed, at (+-1, 0) about their mean; REAC - CLOADT gives the reactions
    const std::vector<double> reacnp = {1, -1, 0, 0, 2, 1, 0, 0};
    const std::vector<double> reac = {10, 0, -5, 0, 1, 0, 20, 0, 5, 2, 0, 0};
    const std::vector<double> cloadt(12, 0.0);
    const std::vector<std::int32_t> nboun(12, 1), mnelnp = {1, 1}, melnp = {1, 1}, meltyp = {15};
    int ierr = 0, e = 0;
    PTSTRU(ws.mstru, "iStoBsh", 1, 0, e);
    PTTSTR(ws.mstru, "BSHEAR", 7.0, 0, e);
    struct Case {
        double dir, sign;
    };
    for (const Case c : {Case{135.0, -1.0}, Case{335.0, -1.0}, Case{335.5, 1.0}, Case{0.0, 1.0}}) {
        PTTSTR(ws.mstru, "DIRBSH", c.dir, 0, e);
        DynRes_Reac(2, reacnp.data(), mnelnp.data(), melnp.data(), meltyp.data(), nullptr, nullptr, nullptr,
                    nboun.data(), cloadt.data(), nullptr, nullptr, reac.data(), 0, 1, nullptr, ws.mstru,
                    testing::Listing::LPU, ierr);
        EXPECT_EQ(GTTSTR(ws.mstru, "WaveBSH", 0, e), c.sign * 7.0) << c.dir;
    }
    EXPECT_EQ(ierr, 0);
    // SFx = 30, SFy = 0, SFz = 0; SMx = sum(Fz y + Mx) = 2; SMy = sum(My - Fz x) = 1 - (-5)(-1) - 5(1) = -9
    EXPECT_EQ(GTTSTR(ws.mstru, "ReacXdir", 0, e), 30.0);
    EXPECT_EQ(GTTSTR(ws.mstru, "ReacBSH", 0, e), 30.0);
    EXPECT_EQ(GTTSTR(ws.mstru, "ReacXMom", 0, e), 2.0);
    EXPECT_EQ(GTTSTR(ws.mstru, "ReacYMom", 0, e), -9.0);
    EXPECT_NEAR(GTTSTR(ws.mstru, "ReacOVTM", 0, e), -std::sqrt(85.0), 1e-4);
    // nothing during the initial-time phase
    PTSTRU(ws.mstru, "INI_TIME", 1, 0, e);
    PTTSTR(ws.mstru, "ReacXdir", 0.0, 0, e);
    DynRes_Reac(2, reacnp.data(), mnelnp.data(), melnp.data(), meltyp.data(), nullptr, nullptr, nullptr,
                nboun.data(), cloadt.data(), nullptr, nullptr, reac.data(), 0, 1, nullptr, ws.mstru,
                testing::Listing::LPU, ierr);
    EXPECT_EQ(GTTSTR(ws.mstru, "ReacXdir", 0, e), 0.0);
}

} // namespace
} // namespace zerin
