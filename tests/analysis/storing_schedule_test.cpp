// The storing schedule of a step: the stored-step counter, the time-based storing and printing
// switches, the answer per purpose, one interval item, and the analysis time.
#include "analysis/storing_schedule.hpp"

#include "analysis_rig.hpp"

namespace zerin {
namespace {

using test::AnalysisRig;

TEST(StoringSchedule, LoadControlledStepsAreCountedStoredAndPrinted) {
    AnalysisRig rig;
    rig.put("NEWLTY", 0);
    int lststo = 3, ierr = 0;
    SCyUpd(rig.mstru(), lststo, 17, ierr);
    EXPECT_EQ(lststo, 4);
    for (const char* w : {"File", "OutFile", "RafFile", "Restart", "TermPri"})
        EXPECT_EQ(SCySto(rig.mstru(), w, 17, ierr), 1) << w;
    EXPECT_EQ(ierr, 0);
}

TEST(StoringSchedule, TimeBasedSwitchesFollowTheIntervals) {
    struct Case {
        double time, tdelta, restim, pritim; // before the step
        int istfil, isttrm, counted;         // after it
        double restim_after;
        double recend = 0.0; // end time of the current time record (0: none)
    };
    // storing every 1.0, printing every 0.5; the step ends at time + tdelta
    const Case cases[] = {
        {0.0, 0.1, 0.0, 0.0, 1, 1, 1, 0.0}, // first step: both, counted
        {0.3, 0.1, 0.0, 0.0, 0, 0, 0, 0.0}, // 0.4: neither
        {0.4, 0.1, 0.0, 0.0, 0, 1, 0, 0.0}, // 0.5: printing only
        {0.9, 0.1, 0.0, 0.5, 1, 1, 1, 1.0}, // 1.0: both
        // the step that ends a time record: both, and the intervals count from its end
        {0.6, 0.1, 0.0, 0.5, 1, 1, 1, 0.7, 0.7},
        {0.6, 0.3, 0.0, 0.5, 1, 1, 1, 0.7, 0.7}, // a static step asked past the end (cut to it)
        {0.7, 0.1, 0.7, 0.7, 0, 0, 0, 0.7, 0.7}, // the step after it: neither
        {0.3, 0.1, 0.0, 0.0, 0, 0, 0, 0.0, 0.7}, // short of the end: neither
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        rig.put("NEWLTY", 1);
        rig.putr("DtRes", 1.0);
        rig.putr("DtPri", 0.5);
        rig.putr("ResTim", c.restim);
        rig.putr("PriTim", c.pritim);
        rig.putr("Time", c.time);
        rig.putr("TDelta", c.tdelta);
        if (c.recend > 0.0) rig.putr("RecEnd", c.recend);
        int lststo = 0, ierr = 0;
        SCyUpd(rig.mstru(), lststo, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(rig.geti("ISTFIL"), c.istfil) << c.time;
        EXPECT_EQ(rig.geti("ISTTRM"), c.isttrm) << c.time;
        EXPECT_EQ(lststo, c.counted) << c.time;
        EXPECT_NEAR(rig.getr("ResTim"), c.restim_after, 1e-6) << c.time;
        if (c.recend > 0.0 && c.counted == 1) {
            EXPECT_NEAR(rig.getr("PriTim"), c.recend, 1e-6) << c.time;
        }
        EXPECT_EQ(SCySto(rig.mstru(), "File", 17, ierr), c.istfil);
        EXPECT_EQ(SCySto(rig.mstru(), "TermPri", 17, ierr), c.isttrm);
    }
}

// The record keeps its times to 6 significant digits: a step's end summed from the rounded start
// and length (9.58333 + 0.416667 = 9.999997) misses a time it ends on. With the step loop's own
// times the step that ends on a record end or a due time is stored, and one a step short is not.
TEST(StoringSchedule, StepsEndingOnAHeldTimeAreStoredWhateverTheRounding) {
    struct Case {
        double time, tdelta;  // the step loop's start and length
        double dtres, restim; // storing interval and last stored time (as the record holds them)
        double recend;        // end time of the time record (0: none)
        int istfil;
    };
    const Case cases[] = {
        {9.5 + 1.0 / 12.0, 5.0 / 12.0, 100.0, 0.0, 10.0, 1},   // ends the record at 10
        {9.5 - 1.0 / 3.0, 5.0 / 12.0, 100.0, 0.0, 10.0, 0},     // ends at 9.583: the record goes on
        {1.0, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0.0, 1},         // every 2/3 s: 4/3 is due
        {2.0 / 3.0, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0.0, 0},   // 1 s is not
        {4.477408, 0.8333333, 0.8333333, 4.477408, 0.0, 1},     // two steps of 5/12 s on from 4.477
        {4.477408, 0.8333333 - 2.0e-4, 0.8333333, 4.477408, 0.0, 0},
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        rig.put("NEWLTY", 1);
        rig.putr("DtRes", c.dtres);
        rig.putr("DtPri", 100.0);
        rig.putr("ResTim", c.restim);
        rig.putr("PriTim", 0.0);
        rig.putr("Time", c.time);
        rig.putr("TDelta", c.tdelta);
        rig.put("IDYNSW", 1);
        if (c.recend > 0.0) rig.putr("RecEnd", c.recend);
        int lststo = 0, ierr = 0;
        SCyUpd(rig.mstru(), lststo, 17, ierr, c.time, c.tdelta);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(rig.geti("ISTFIL"), c.istfil) << c.time << " + " << c.tdelta;
    }
}

TEST(StoringSchedule, AnUnknownPurposeIsReported) {
    AnalysisRig rig;
    rig.put("NEWLTY", 1);
    int ierr = 0;
    EXPECT_EQ(SCySto(rig.mstru(), "Plot", 17, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(rig.cap.listing().find("*** Unknown instruction:Plot") != std::string::npos);
}

TEST(StoringSchedule, IntervalItems) {
    struct Case {
        int n, lststo, istepc, nstrow, code, limit, due;
    };
    const Case cases[] = {
        {3, 5, 6, 1, 0, 10, 1},                            // every third step of the combination
        {3, 5, 7, 2, 0, 10, 0},   {0, 5, 6, 1, 0, 10, 0},  // never
        {0, 1, 6, 1, 0, 10, 1},                            // the first stored step always
        {-4, 5, 8, 3, 0, 10, 1},                           // |n| divides the step
        {-4, 5, 7, 3, 0, 10, 0},  {-4, 5, 7, 3, 7, 10, 1}, // the step reached the maximum load level
        {-4, 5, 7, 10, 0, 10, 1},                          // the last step of the load-history entry
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        rig.put("INCPRI", c.n);
        RUNSTA.LSTSTO = c.lststo;
        RUNSTA.ISTEPC = c.istepc;
        RUNSTA.NSTROW = c.nstrow;
        EXPECT_EQ(SCyDue(rig.mstru(), "INCPRI", c.code, c.limit), c.due)
            << c.n << " " << c.istepc << " " << c.code << " " << c.nstrow;
    }
}

TEST(StoringSchedule, TimeAfterThePredictor) {
    struct Case {
        int idynsw, newlty;
        double want;
    };
    for (const Case c : {Case{1, 0, 2.25}, Case{0, 1, 0.75}, Case{0, 0, 2.0}}) {
        double time = 2.0;
        UPTIME(time, 0.25, 0.75, c.idynsw, c.newlty);
        EXPECT_DOUBLE_EQ(time, c.want) << c.idynsw << c.newlty;
    }
}

} // namespace
} // namespace zerin
