// The per-step switches and checks: element activation, the bifurcation switch to dynamics, the
// coding of IQUILM, the impacted equation and the options that cannot go with iterations.
#include "analysis/step_checks.hpp"

#include "analysis_rig.hpp"

namespace zerin {
namespace {

using test::AnalysisRig;

// In time mode a code comes due once code/100000 is reached, so 250000 still waits at 2.49 and
// clears at exactly 2.5. In combination mode the code has to equal the combination: 2 clears in
// combination 2 but stays in combination 3, and a time of 9.0 does not wake 250000.
TEST(StepChecks, ElementsWakeWhenTheirCodeComesDue) {
    struct Case {
        int newlty, ilcomb;
        double time;
        std::vector<int> after;
    };
    // codes: 250000 (time 2.5 or combination 250000), 2 (combination 2 or time 0.00002), 0 active
    const Case cases[] = {
        {1, 2, 2.49, {250000, 0, 0}},
        {1, 2, 2.5, {0, 0, 0}},
        {0, 2, 9.0, {250000, 0, 0}},
        {0, 3, 9.0, {250000, 2, 0}},
    };
    for (const Case& c : cases) {
        // WAKELM writes the codes in place, so each case needs its own fresh set.
        std::vector<int> melact = {250000, 2, 0};
        int ierr = 0;
        WAKELM(melact.data(), 3, c.ilcomb, c.newlty, c.time, 17, ierr);
        EXPECT_EQ(melact, c.after) << c.newlty << " " << c.time;
    }
}

// While a time code is pending the run is held static (idynsw 1 goes to 0 at time 2.0); once the
// time is reached 0 goes to 1, but a 2 is kept. The plain code 5 leaves both values as they were,
// even at time 9.0.
TEST(StepChecks, BifurcationRunSwitchesToDynamicsAtItsTime) {
    struct Case {
        int code, eigsw, idynsw;
        double time;
        int code_after, idynsw_after;
    };
    const Case cases[] = {
        {25010, -2, 1, 2.0, 25010, 0}, // (25010 - 10)/10000 = 2.5 not reached: held static
        {25010, -2, 0, 2.5, 4, 1},     // reached: the code becomes the combination, dynamics on
        {25010, 1, 2, 3.0, 4, 2},      // a scheme already chosen stays
        {5, -2, 1, 9.0, 5, 1},         // no time code
    };
    for (const Case& c : cases) {
        int code = c.code, idynsw = c.idynsw;
        // The leading 4 is the combination that takes the place of a due code. Both code and
        // idynsw are changed by reference, hence the local copies.
        BIFTIM(4, c.time, code, c.eigsw, idynsw);
        EXPECT_EQ(code, c.code_after) << c.time;
        EXPECT_EQ(idynsw, c.idynsw_after) << c.time;
    }
}

TEST(StepChecks, QuilmoreCodeByTimeOrCombination) {
    struct Case {
        int newlty, code, ilcomb;
        double time;
        int after;
    };
    // time-based: a = 2000150, switch on at 150/100 = 1.5, off at 200/100 = 2.0
    const Case cases[] = {
        {1, -2000150, 1, 1.4, -2000150},
        {1, -2000150, 1, 1.5, 2000150},
        {1, 2000150, 1, 1.9, 2000150},
        {1, 2000150, 1, 2.0, 0},
        {0, 3, 3, 0.0, 3},
        {0, 3, 4, 0.0, 0},
        {0, -4, 4, 0.0, 4},
        {0, -4, 3, 0.0, -4},
        {0, 99999999, 3, 0.0, 99999999},
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        // EQLMSW is not handed the mode as an argument, so the control block has to be set before
        // the call.
        MAXDIM.NEWLTY = c.newlty;
        rig.put("IQUILM", c.code);
        int ierr = 0;
        EQLMSW(c.ilcomb, c.time, rig.mstru(), 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(rig.geti("IQUILM"), c.after) << c.code << " " << c.time << " " << c.ilcomb;
    }
}

// The equation is found in three steps: mpmnpc gives the element's first entry in mnpc, the end
// picks the node, and meqn gives that node's first equation. For {1, 2, 7} this is entry 1, then
// node 5, then equation 21.
TEST(StepChecks, ImpactedEquationIsThatOfTheHitEnd) {
    // element 1 with nodes 3 and 5; equations of node 5 start at 21
    std::vector<int> mnpc = {3, 5}, mpmnpc = {1, 3}, meqn(36, 0);
    // Each node has six entries and nodes count from 1, so node 5 begins at 6 * (5 - 1) = 24 and
    // node 3 at 12.
    meqn[6 * 4] = 21;
    meqn[6 * 2] = 9;
    int ieq = 0, ierr = 0;
    const int end2[3] = {1, 2, 7}, end1[3] = {1, 1, 7};
    IMPIEQ(end2, mnpc.data(), mpmnpc.data(), meqn.data(), ieq, 17, ierr);
    EXPECT_EQ(ieq, 21);
    IMPIEQ(end1, mnpc.data(), mpmnpc.data(), meqn.data(), ieq, 17, ierr);
    EXPECT_EQ(ieq, 9);
    EXPECT_EQ(ierr, 0);
    testing::ListingAndScreen cap;
    // Element 0 stands for no element hit; it must end in an error rather than be used as a
    // one-based index.
    const int none[3] = {0, 1, 7};
    IMPIEQ(none, mnpc.data(), mpmnpc.data(), meqn.data(), ieq, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(cap.listing(),
              "*** ERROR IN IMPIEQ ***\n Is the Ship Impact Loadcase \n   terminated before all     \n"
              "  ship energy is absorbed?   \n");
}

// A nonzero ITMAX of either sign counts as iterating, so -3 is refused just like 10. With ITMAX 0
// shells and super-elements are both accepted.
TEST(StepChecks, IterationsAreRefusedWithShellsAndSuperElements) {
    struct Case {
        int itmax, nshell, nel70;
        std::string listing;
    };
    const Case cases[] = {
        {0, 4, 1, ""},
        // the refusal names the iteration record and the record that cannot follow it
        {10, 4, 0,
         "*** ERROR IN CHKOPT ***\n   CITER: the equilibrium iterations cannot run with the shell model of a "
         "joint (SHELL record);\n   remove CITER (the steps then run without iterations) or the SHELL record.\n"},
        {-3, 0, 2,
         "*** ERROR IN CHKOPT ***\n   CITER: the equilibrium iterations cannot run with a super-element "
         "(SUPERELM record);\n   remove CITER (the steps then run without iterations) or the SUPERELM "
         "record.\n"},
        {10, 0, 0, ""},
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        SIZCTL.ITMAX = c.itmax;
        SIZCTL.NSHELL = c.nshell;
        SIZCTL.NEL70 = c.nel70;
        int ierr = 0;
        CHKOPT(rig.mstru(), 17, ierr);
        // An empty expected listing also marks the case as accepted, so the error code is derived
        // from it.
        EXPECT_EQ(ierr, c.listing.empty() ? 0 : -1);
        EXPECT_EQ(rig.cap.listing(), c.listing);
    }
}

// The step's material and ship-impact services are reached through the routines handed in; their
// failures are reported under the calling routine's name.
int g_child_calls = 0;
int g_child_error = 0;
// The expected sizes are the values the test stores by name in the work space; TIME is the one
// passed to TimDepMat.
void fake_timdepmat01(int NMA, const int*, double*, int MXMAPR, int NTHIST, const double*, int MXTHST,
                      const int*, const double*, double TIME, int, int& IERR) {
    ++g_child_calls;
    EXPECT_EQ(NMA, 2);
    EXPECT_EQ(MXMAPR, 40);
    EXPECT_EQ(NTHIST, 3);
    EXPECT_EQ(MXTHST, 2002);
    EXPECT_DOUBLE_EQ(TIME, 1.5);
    // Added rather than assigned, so that failures of successive calls stay countable in one ierr.
    IERR += g_child_error;
}
void fake_si_log_event(const int*, const double*, int NSIREC, int, int& NEVENT, int*, int, const int*, double,
                       int, int, int& IERR) {
    ++g_child_calls;
    EXPECT_EQ(NSIREC, 4);
    ++NEVENT;
    IERR += g_child_error;
}

// With NSI 0 the impact service is not called, which leaves one call. In the failing case ierr
// goes from 0 to -1 in TimDepMat and to -2 in Event_Si, so an earlier error does not keep the
// second service from running, and the messages appear in call order.
TEST(StepChecks, MaterialAndImpactServicesOfTheStep) {
    struct Case {
        int nsi, error, calls, ierr;
        std::string listing;
    };
    const Case cases[] = {
        {0, 0, 1, 0, ""},
        {1, 0, 2, 0, ""},
        {1, -1, 2, -2, " * ERROR   IN ROUTINE TimDepMat *\n*** ERROR IN Event_Si ***\n"},
    };
    for (const Case& c : cases) {
        AnalysisRig rig;
        rig.put("NMA", 2);
        rig.put("MXMAPR", 40);
        rig.put("NTHIST", 3);
        rig.put("MXTHST", 2002);
        rig.put("NSI", c.nsi);
        rig.put("NSIREC", 4);
        rig.ints("MEVENT", std::vector<int>(12, 0));
        rig.ints("MELEX", {1});
        // The counters are globals and outlive a case, so they are reset before each one.
        g_child_calls = 0;
        g_child_error = c.error;
        int ierr = 0, nevent = 0;
        TimDepMat(rig.IW(), rig.RW(), 1.5, 17, ierr, fake_timdepmat01);
        Event_Si(rig.IW(), rig.RW(), nevent, 1.5, 17, ierr, fake_si_log_event);
        EXPECT_EQ(g_child_calls, c.calls);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(rig.cap.listing(), c.listing);
    }
}

} // namespace
} // namespace zerin
