// The lines of a run's end: what it reached against what it was asked, for a load-level run of one
// or more combinations, a time run and a run without a step, with the cause where it fell short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "print/run_ending.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

// One entry of the load history: combination, steps, increment, largest level, control displacement.
struct Row {
    int comb, steps;
    double inc, level, disp;
};

struct RunEnding : testing::ModelSpace {
    void SetUp() override {
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        MAXDIM.MXSTEP = 100;
        SIZCTL.NLDCS = 2;
        SIZCTL.TDELTA = 0.1;
        RUNSTA.LSTSTO = 0;
    }
    void TearDown() override {
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        RUNSTA.LSTSTO = 0;
    }
    // The load history ROWS of combinations NCOMB, with the level LEVELS and the steps taken STEPS
    // kept for each combination the run left.
    void history(const std::vector<Row>& ROWS, int NCOMB, const std::vector<double>& LEVELS = {},
                 const std::vector<int>& STEPS = {}) {
        std::vector<int> mloadi;
        std::vector<double> mloadr;
        for (const Row& r : ROWS) {
            mloadi.insert(mloadi.end(), {r.comb, r.steps});
            mloadr.insert(mloadr.end(), {r.inc, r.level, 0.001, r.disp, 0.0});
        }
        if (ROWS.empty()) mloadi.assign(2, 0), mloadr.assign(5, 0.0); // booked, no entry in use
        put("MLOADI", mloadi);
        put("MLOADR", mloadr);
        SIZCTL.NLOADS = static_cast<int>(ROWS.size());
        SIZCTL.NLCOMB = NCOMB;
        std::vector<int> mcomb(4 * NCOMB, 0);
        std::vector<double> tlcomb(5 * NCOMB, 0.0);
        for (int c = 1; c <= NCOMB; ++c) {
            mcomb[4 * (c - 1)] = 1; // its first load case
            if (c <= static_cast<int>(STEPS.size())) mcomb[4 * c - 1] = STEPS[c - 1];
            if (c <= static_cast<int>(LEVELS.size())) tlcomb[5 * (c - 1)] = LEVELS[c - 1];
        }
        put("MCOMB", mcomb);
        put("TLCOMB", tlcomb);
    }
    // The end the step loop leaves: its cause, no step or not, and the last accepted step's state.
    void end(int WHY, int COMB, double LEVEL, double TIME = 0.0, bool NOSTEP = false) {
        seti("EndWhy", WHY);
        seti("EndNoStp", NOSTEP ? 1 : 0);
        seti("EndComb", COMB);
        setr("EndLev", LEVEL);
        setr("EndTim", TIME);
    }
    std::vector<std::string> lines() { return run_ending(ws.IW(), ws.RW()); }
};

using Lines = std::vector<std::string>;

TEST_F(RunEnding, OneCombinationReachedOrShortWithItsCause) {
    struct Case {
        int why;
        double level;
        const char* line;
    };
    const Case cases[] = {
        {kEndHistory, 60.0, "    Load level reached        60.000 of        60.000 asked"},
        {kEndHistory, 17.969,
         "    Load level reached        17.969 of        60.000 asked: the steps ran out"},
        {kEndCollapse, 27.69, "    Load level reached        27.690 of        60.000 asked: collapse"},
        {kEndStepLimit, 30.0, "    Load level reached        30.000 of        60.000 asked: the step limit"},
        {kEndLimit, 47.435, "    Load level reached        47.435 of        60.000 asked: the limit point"},
        {kEndCapacity, 16.404,
         "    Load level reached        16.404 of        60.000 asked: the foundation's capacity"},
        {kEndError, 5.0, "    Load level reached         5.000 of        60.000 asked: an error"},
        // within a thousandth of the increment: reached
        {kEndCollapse, 59.9996, "    Load level reached        60.000 of        60.000 asked"},
    };
    // two entries of combination 1: the level asked is the last one's
    history({{1, 10, 2.0, 20.0, 0.0}, {1, 40, 1.0, 60.0, 0.0}}, 1);
    for (const Case& c : cases) {
        end(c.why, 1, c.level);
        EXPECT_EQ(lines(), Lines{c.line}) << c.line;
    }
}

TEST_F(RunEnding, EveryCombinationShortOfItsLevelItsOwnLine) {
    // combination 1 left at its level (nothing to say), 2 left short, 3 current at the step limit, 4
    // never started;
    // the release entry of a fractured member (combination 5 of load case 3) is no combination of the input
    history({{1, 10, 1.0, 10.0, 0.0},
             {2, 10, 1.0, 10.0, 0.0},
             {3, 10, 1.0, 10.0, 0.0},
             {5, 100, 0.2, 1.0, 0.0},
             {4, 10, 1.0, 10.0, 0.0}},
            5, {10.0, 7.0, 0.0, 0.0, 1.0}, {10, 7, 3, 0, 5});
    ints("MCOMB")[16] = 3; // combination 5: the load case after the input's two
    end(kEndHistory, 1, 10.0);
    // ended in combination 1 at its level, the others short of theirs
    EXPECT_EQ(
        lines(),
        (Lines{
            "    Load combination    1: level reached        10.000 of        10.000 asked",
            "    Load combination    2: level reached         7.000 of        10.000 asked: the steps ran "
            "out",
            "    Load combination    3: level reached         0.000 of        10.000 asked: the steps ran "
            "out",
            "    Load combination    4: level reached         0.000 of        10.000 asked: not started"}));
    end(kEndStepLimit, 3, 3.0);
    EXPECT_EQ(
        lines(),
        (Lines{
            "    Load combination    2: level reached         7.000 of        10.000 asked: the steps ran "
            "out",
            "    Load combination    3: level reached         3.000 of        10.000 asked: the step limit",
            "    Load combination    4: level reached         0.000 of        10.000 asked: not started"}));
}

TEST_F(RunEnding, AnEntryThatAsksNoLevelAsksForItsSteps) {
    history({{1, 1, 94.4, 0.0, 0.0}, {2, 400, 0.5, 0.0, 0.0}}, 2, {94.4}, {1});
    end(kEndHistory, 2, 200.0);
    EXPECT_EQ(lines(), Lines{"    Load level reached       200.000 (no level asked)"});
    end(kEndCollapse, 2, 16.404);
    EXPECT_EQ(lines(), Lines{"    Load level reached        16.404 (no level asked): collapse"});
}

TEST_F(RunEnding, AControlDisplacementReachedEndsItsEntry) {
    history({{1, 200, 25.0, 520.0, 0.25}}, 1);
    end(kEndHistory, 1, 264.1);
    setr("RDITOT", 0.2503);
    EXPECT_EQ(lines(), (Lines{"    Load level reached       264.100 of       520.000 asked",
                              "    Control displacement reached        0.2503 of        0.2500 asked"}));
    setr("RDITOT", 0.2);
    EXPECT_EQ(lines(),
              Lines{"    Load level reached       264.100 of       520.000 asked: the steps ran out"});
}

// Whether a combination's end below its peak is a falling branch: it stopped short of the level its
// entries ask up, or its last entry asks no level, and not at the control displacement asked; a
// history that takes the level down falls as asked.
TEST_F(RunEnding, AnEndBelowThePeakIsAFallingBranch) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        double level, disp;
        bool fell;
    };
    const Case cases[] = {
        // a level asked
        {"load control, steps ran out", {{1, 18, 4.0, 100.0, 0.0}}, 45.673, 0.0, true},
        {"reached its level", {{1, 18, 4.0, 100.0, 0.0}}, 100.0, 0.0, false},
        {"short of level and displacement",
         {{1, 1, 1.0, 1.0, 0.0}, {1, 10, 50.0, 5000.0, 0.4}},
         698.5,
         0.2,
         true},
        {"at its displacement", {{1, 1, 1.0, 1.0, 0.0}, {1, 10, 50.0, 5000.0, 0.4}}, 698.5, 0.4, false},
        // no level asked: the entry asks for its steps
        {"no level, steps ran out", {{1, 60, 2.0, 0.0, 0.0}}, 4.19, 0.0, true},
        {"no level after a level", {{1, 1, 1.0, 1.0, 0.0}, {1, 60, 2.0, 0.0, 0.0}}, 4.19, 0.0, true},
        {"no level, short of its displacement", {{1, 60, 2.0, 0.0, 0.4}}, 4.19, 0.2, true},
        {"no level, at its displacement", {{1, 60, 2.0, 0.0, 0.4}}, 4.19, 0.4, false},
        // a cyclic history takes the level down itself
        {"cyclic",
         {{1, 3, 12.0, 12.0, 0.0}, {1, 3, -24.0, -12.0, 0.0}, {1, 3, 24.0, 12.0, 0.0}},
         10.0,
         0.0,
         false},
        {"cyclic, no level last",
         {{1, 3, 12.0, 12.0, 0.0}, {1, 3, -24.0, -12.0, 0.0}, {1, 3, 24.0, 0.0, 0.0}},
         10.0,
         0.0,
         false},
        // an entry of another combination says nothing of this one
        {"no entry of its own", {{2, 60, 2.0, 0.0, 0.0}}, 4.19, 0.0, false},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows = c.rows; // three rows each: the arrays are booked once
        rows.resize(3, Row{0, 0, 0.0, 0.0, 0.0});
        history(rows, 2);
        setr("RDITOT", c.disp);
        EXPECT_EQ(combination_ended_on_falling_branch(ws.IW(), ws.RW(), 1, c.level), c.fell) << c.what;
    }
}

TEST_F(RunEnding, ATimeRunAgainstItsEndTime) {
    MAXDIM.NEWLTY = 1;
    setr("EndTime", 1.0);
    struct Case {
        int why;
        double time;
        const char* line;
    };
    const Case cases[] = {
        {kEndHistory, 1.0, "    Time reached               1.000 of         1.000 asked"},
        {kEndHistory, 0.9,
         "    Time reached               0.900 of         1.000 asked: the time steps ended before the end "
         "time"},
        {kEndHistory, 1.1,
         "    Time reached               1.100 of         1.000 asked: the steps went past the end time"},
        {kEndStepLimit, 0.5, "    Time reached               0.500 of         1.000 asked: the step limit"},
    };
    for (const Case& c : cases) {
        end(c.why, 1, 0.0, c.time);
        EXPECT_EQ(lines(), Lines{c.line}) << c.line;
    }
}

TEST_F(RunEnding, ATimeRunWhoseLastStepIsNotStored) {
    MAXDIM.NEWLTY = 1;
    MAXDIM.MXGLPR = 13;
    RUNSTA.LSTSTO = 2;
    std::vector<double> tglres(26, 0.0);
    tglres[12] = 0.3, tglres[25] = 0.9; // the stored steps at 0.3 and 0.9
    put("TGLRES", tglres);
    setr("EndTime", 1.0);
    end(kEndHistory, 1, 0.0, 1.0);
    EXPECT_EQ(lines(), (Lines{"    Time reached               1.000 of         1.000 asked",
                              "    Its last step is not stored: the results end at time         0.900"}));
}

// The step count is advanced before a step is run: a refused last step leaves its row unwritten
// (combination and step 0), and the results end at the last row written before it.
TEST_F(RunEnding, ATimeRunEndingInARefusedStepNamesTheLastStoredTime) {
    MAXDIM.NEWLTY = 1;
    MAXDIM.MXGLPR = 13;
    struct Case {
        int lststo;           // the step count the run ended with
        std::vector<int> row; // combination (and step) of rows 1 to 3; 0: not written
        double time;          // time of the last accepted step
        const char* stored;   // the line on the stored results, or none
    } cases[] = {
        // the refused step counted row 3, which nobody wrote: the results end at row 2, 0.6 s
        {3, {1, 1, 0}, 0.9, "    Its last step is not stored: the results end at time         0.600"},
        // ... and the last accepted step is row 2 itself: nothing to say
        {3, {1, 1, 0}, 0.6, nullptr},
        // two refused rows in a row are skipped alike; the first step is stored
        {3, {1, 0, 0}, 0.6, "    Its last step is not stored: the results end at time         0.300"},
        // every row written, the last one not the last step's
        {3, {1, 1, 1}, 1.0, "    Its last step is not stored: the results end at time         0.900"},
    };
    put("MGLRES", std::vector<int>(3 * 13, 0));
    put("TGLRES", std::vector<double>(3 * 13, 0.0));
    setr("EndTime", 1.0);
    for (const Case& c : cases) {
        RUNSTA.LSTSTO = c.lststo;
        int* mglres = ints("MGLRES");
        double* tglres = R("TGLRES");
        for (int k = 0; k < 3; ++k) {
            mglres[13 * k + 1] = c.row[k];
            mglres[13 * k + 2] = c.row[k] != 0 ? k + 1 : 0;
            tglres[13 * k + 12] = c.row[k] != 0 ? 0.3 * (k + 1) : 0.0;
        }
        end(kEndLimit, 1, 0.0, c.time);
        const Lines got = lines();
        ASSERT_GE(got.size(), 1u) << c.lststo;
        if (c.stored == nullptr)
            EXPECT_EQ(got.size(), 1u) << got.back();
        else
            EXPECT_EQ(got.back(), c.stored);
    }
}

TEST_F(RunEnding, ARunWithoutAStepSaysWhy) {
    struct Case {
        int newlty, mxstep;
        double endtime;
        std::vector<Row> rows;
        const char* line;
        bool asks;
    };
    const Case cases[] = {
        {1, 100, 0.0, {}, "    No step was run: the end time asked is     0.000", false},
        {0, 100, 0.0, {}, "    No step was run: the load history asks for no step", false},
        {0,
         100,
         0.0,
         {{1, 0, 0.5, 0.0, 0.0}},
         "    No step was run: the load history asks for no step",
         false},
        {0, 0, 0.0, {{1, 10, 0.5, 2.0, 0.0}}, "    No step was run: the step limit is 0", false},
        {0,
         100,
         0.0,
         {{1, 10, 0.5, 2.0, 0.0}},
         "    No step was run: the load history ended before its first step",
         true},
    };
    for (const Case& c : cases) {
        MAXDIM.NEWLTY = c.newlty;
        MAXDIM.MXSTEP = c.mxstep;
        setr("EndTime", c.endtime);
        int e = 0;
        for (const char* n : {"MLOADI", "MLOADR", "MCOMB", "TLCOMB"})
            if (ar_info(ws.IW(), n).pos > 0) ARFREE(ws.IW(), n, "NOCLEAN", 0, e);
        history(c.rows, 1);
        end(kEndHistory, 1, 0.0, 0.0, true);
        EXPECT_EQ(lines(), Lines{c.line}) << c.line;
        EXPECT_EQ(run_asks_for_steps(ws.IW(), ws.RW()), c.asks) << c.line;
    }
    // steps asked, and an end of its own before the first of them
    end(kEndBifurcation, 1, 0.0, 0.0, true);
    EXPECT_EQ(lines(), Lines{"    No step was run: the bifurcation analysis ended the run"});
}

TEST_F(RunEnding, NoLinesWithoutTheEndOfAStepLoop) {
    history({{1, 10, 1.0, 10.0, 0.0}}, 1);
    EXPECT_TRUE(lines().empty());
}

} // namespace
} // namespace zerin
