// The step loop with recording fakes in place of the physics: the order and conditions of the
// service calls, the values the loop computes itself between them, and every way it ends.
#include "../input/store_util.hpp"
#include "common/control_blocks.hpp"
#include "driver/analysis_driver.hpp"
#include "driver/program_services.hpp"
#include "driver/step_loop.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "print/run_ending.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zerin {
namespace {

// -- what the fakes saw and what they are told to do --
struct Script {
    int steps = 1000000;      // LDCOMB gives this many load steps
    double scale = 1.0;       // RDITOT that FMINI leaves
    bool unload = false;      // DFUL reports elastic unloading every time
    std::vector<int> unload_calls; // ... or in these of its calls only (counted from 1)
    std::vector<double> dr_scale; // the Nth backward substitution scales the solution by word N (1 past them)
    int nneg = 0;             // negative pivots after a factorisation
    std::vector<int> nneg_by_step; // ... of each step of the combination, in place of nneg
    int solve_error = 0;      // error word of the factorisation
    bool fracture = false;    // FRANEW reports a fracture failure
    int stop_at = -1;         // the iteration control ends the step in this pass
    int stop_step = 0;        // ... of this step of the combination only (0: of every step)
    int stop_state = 0;       // with this iteration state
    double stop_slamit = 0.0; // and this accumulated arc-length correction
    double stop_csp0 = 0.0, stop_csp = 0.0; // stiffness parameters of predictor and pass then (0: as run)
    bool stop_pivots = false; // and the pass's factor has other negative pivots than the predictor's
    bool stop_follows = false; // the arc length applies that correction instead (ITERSKIP's digit 9)
    int stop_calls = 0;       // calls of the iteration control in that pass
    std::int32_t* IW = nullptr;
    // records
    int ldcomb = 0, stifma = 0, dful = 0, fmini_code = -1, backs = 0;
    double rditot_at_fmini = 0.0;
    std::vector<double> rditot_by_fmini;           // RDITOT as each call of FMINI found it
    std::vector<std::pair<int, int>> stifma_range; // (IFIRST, ILAST) of each assembly
    std::vector<std::string> solves;               // "ITER:IFLAG:scratch booked"
    std::vector<int> wriupd, jntcls;
    std::vector<double> wincr_at_end;
    std::vector<int> iter_at_store; // the step's iteration count as stored
};
Script S;

bool scratch_booked() {
    int e = 0;
    return ARGTIP(S.IW, "TSCRA", 0, e) > 0 && e == 0;
}

void f_ldcomb(std::int32_t*, double*, int&, int&, int&) {
    ++S.ldcomb;
    RUNSTA.LDACT = S.ldcomb <= S.steps ? 1 : 0;
    RUNSTA.ISTEPC = S.ldcomb;
    SIZCTL.ILDROW = 1;
}
void f_stifma(std::int32_t*, double*, int, int IFIRST, int ILAST, int& e) {
    ++S.stifma;
    S.stifma_range.emplace_back(IFIRST, ILAST);
    e = 0;
}
void f_iter_control(std::string_view, std::int32_t* IW, double* RW, int ITER, double, int& ITSTOP, int, int&) {
    // the load norm as the iteration control forms it: the right-hand side over the load increment
    const auto dot2 = [&](const char* name) {
        const double* v = ar_ref<const double>(IW, RW, name).data();
        return v[0] * v[0] + v[1] * v[1];
    };
    const double inc = dot2("RLOINC");
    ZERSTA->LOTEST = inc > 0.0 ? std::sqrt(dot2("DR2") / inc) : 0.0;
    // (a pass the step loop holds under load control has no arc length to end it)
    const bool step = S.stop_step == 0 || RUNSTA.ISTEPC == S.stop_step;
    const bool due = step && ITER == S.stop_at && !ZERSTA->ARCHLD;
    const bool stop = due && !S.stop_follows;
    if (step && ITER == S.stop_at) ++S.stop_calls;
    ITSTOP = stop ? -3 : 0;
    ZERSTA->ITSTAT = stop ? S.stop_state : 0;
    if (!due) return;
    RUNSTA.SLAMIT = S.stop_slamit;
    RUNSTA.RITCTL = S.stop_slamit; // the correction of the pass is the whole of it
    if (S.stop_csp0 != 0.0) ZERSTA->CSPPRD = S.stop_csp0;
    if (S.stop_csp != 0.0) ZERSTA->CSP = S.stop_csp;
    if (S.stop_pivots) RUNSTA.NNEGPR = RUNSTA.NNEGPV + 1;
}
void f_unbal(std::int32_t*, double*, int& e) {
    e = 0;
}
void f_load(std::int32_t* IW, double* RW, int, int, int&) {
    int e = 0;
    double* dr = RW + (ARGTIP(IW, "DR", 0, e) - 1);
    dr[0] = 3.0;
    dr[1] = 4.0;
}
int f_msolsc(int, const int*) {
    return 4;
}
void f_msolve(int, int IFLAG, int*, int& IEQERR, double*, double* B, double*, double, int, int, int,
              int& NNEG, double& D1, double& D2, int, int& IERR) {
    S.solves.push_back(std::to_string(ZERSTA->ITER) + ":" + std::to_string(IFLAG) + ":" +
                       (scratch_booked() ? "booked" : "none"));
    if (IFLAG == 6 && static_cast<std::size_t>(++S.backs) <= S.dr_scale.size()) {
        B[0] *= S.dr_scale[static_cast<std::size_t>(S.backs - 1)];
        B[1] *= S.dr_scale[static_cast<std::size_t>(S.backs - 1)];
    }
    D1 = 1.0;
    D2 = 0.0;
    if (IFLAG == 1) {
        NNEG = S.nneg_by_step.empty()
                   ? S.nneg
                   : S.nneg_by_step[static_cast<std::size_t>(RUNSTA.ISTEPC - 1) % S.nneg_by_step.size()];
        if (S.solve_error != 0) {
            IERR = S.solve_error;
            IEQERR = 7;
        }
    }
}
void f_dful(std::int32_t*, double*, int, int, double, int& IUNLFL, int& e) {
    ++S.dful;
    const bool unload =
        S.unload || std::find(S.unload_calls.begin(), S.unload_calls.end(), S.dful) != S.unload_calls.end();
    IUNLFL = unload ? -1 : 0;
    if (unload) ++RUNSTA.NEVENT; // the unloading point is an event of the step
    e = 0;
}
void f_fmini(std::int32_t*, double*, double, int& IGOVCD, int&, int& e) {
    S.fmini_code = IGOVCD;
    S.rditot_at_fmini = RUNSTA.RDITOT;
    S.rditot_by_fmini.push_back(RUNSTA.RDITOT);
    if (S.scale != 0.0) RUNSTA.RDITOT = S.scale;
    e = 0;
}
void f_geonew(std::int32_t* IW, double* RW, int& e, int) {
    int k = 0;
    double* dui = RW + (ARGTIP(IW, "DUI", 0, k) - 1);
    dui[0] = 1.0;
    dui[1] = 2.0;
    e = 0;
}
// The step loop alone: no model behind the transformation update, the step close and the events.
void f_dtgenc(std::int32_t*, double*, int, int, int& e) {
    e = 0;
}
void f_final(std::int32_t*, double*, int, int&) {}
void f_events(std::int32_t*, double*, int, int, double, int, int&) {}
void f_stores(std::int32_t*, double*, double, double, double, int, int, int& e) {
    S.wincr_at_end.push_back(RUNSTA.WINCR);
    S.iter_at_store.push_back(ZERSTA->ITER);
    e = 0;
}
// The fake storage writes no global-results rows, so the step results print has nothing to print.
void f_outpt1(std::int32_t*, double*, const std::string*, int, int&, int, int& e) {
    e = 0;
}
void f_wriupd(std::int32_t*, double*, int, int&) {
    S.wriupd.push_back(ZERSTA->NPASS);
}
void f_jnt(std::int32_t*, double*, int, int&, int, int, double, double, const std::string*) {
    S.jntcls.push_back(ZERSTA->NPASS);
}
// The scripted steps have no model whose energies could be balanced.
void f_eng000(std::int32_t*, double*, int, int&) {}
void f_franew(std::int32_t*, double*, int& IFRFAL, int& e) {
    IFRFAL = S.fracture ? 1 : 0;
    e = 0;
}

// A work space with the arrays the loop uses (two equations, one load-step row).
struct Rig {
    test::MainWork W;
    std::string lis = ::testing::TempDir() + "loop" + std::to_string(::getpid()) + ".lis",
                scr = ::testing::TempDir() + "loop" + std::to_string(::getpid()) + ".scr";
    Rig() {
        RUNSTA = RunSta{};
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        test::ctldef_on(W);
        int e = 0, p = 0;
        for (const char* n : {"DUI", "DR", "DR2", "R", "RNO", "DRNO", "RLOINC", "RDITRY", "TK"})
            ARBOOK(W.IW(), n, p, 2, "SKIP", "RE", 0, e);
        ARBOOK(W.IW(), "MSOL", p, 4, "SKIP", "IN", 0, e);
        ARBOOK(W.IW(), "MLOADI", p, 2, "SKIP", "IN", 0, e);
        ARBOOK(W.IW(), "MLOADR", p, 5, "SKIP", "RE", 0, e);
        RW()[p - 1] = 1.0; // step target
        RW()[p + 3] = 0.1; // time step
        EXPECT_EQ(e, 0);
        SIZCTL.NEQ = 2;
        UnitOpen o;
        o.status = UnitStatus::Replace;
        o.file = lis;
        unit_open(60, o);
        o.file = scr;
        unit_open(61, o);
        LUNITS.LPU = 60;
        LUNITS.LTO = 61;
        *ZERSTA = ZerSta{};
        for (auto& t : ZERSTA->TITLE) t.assign(72, ' ');
        S = Script{};
        S.IW = W.IW();
        reset_step_services();
        StepServices& sv = step_services();
        sv.LDCOMB = f_ldcomb;
        sv.STIFMA = f_stifma;
        sv.LOAD = f_load;
        sv.MSOLSC = f_msolsc;
        sv.MSOLVE = f_msolve;
        sv.DFUL = f_dful;
        sv.Iter_Control = f_iter_control;
        sv.UNBAL = f_unbal;
        sv.FMINI = f_fmini;
        sv.GEONEW = f_geonew;
        sv.DTGENC = f_dtgenc;
        sv.Final_Update = f_final;
        sv.Event_Record00 = f_events;
        sv.STORES = f_stores;
        sv.OUTPT1 = f_outpt1;
        sv.WriUpdCoo = f_wriupd;
        sv.Jnt_Class00 = f_jnt;
        sv.FRANEW = f_franew;
        sv.ENG000 = f_eng000;
    }
    ~Rig() {
        reset_step_services();
        unit_close(60, false);
        unit_close(61, false);
        LUNITS.LPU = 17;
        LUNITS.LTO = 6;
    }
    double* RW() { return reinterpret_cast<double*>(W.IW()); }
    StepEnd run(std::int32_t opt = 0) {
        ZERSTA->ITSAVE = SIZCTL.ITMAX;
        IOPT = opt;
        return ZERSTP(W.IW(), RW(), IOPT);
    }
    static std::string text(int lun) {
        unit_flush(lun);
        std::ifstream in(unit_inquire(lun).file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::int32_t IOPT = 0;
};

TEST(StepLoop, WithoutIterationsOnePassPerStepAndStepWorkFromTheScaledIncrement) {
    Rig rig;
    S.steps = 3;
    S.scale = 0.5;
    SIZCTL.ITMAX = 0;
    EXPECT_EQ(rig.run(), StepEnd::Completed);
    EXPECT_EQ(rig.IOPT, 2); // load combinations used up
    EXPECT_EQ(S.ldcomb, 4);
    EXPECT_EQ(S.dful, 3); // one pass (the predictor) per step
    // WINCR = 0.5 * s * DUI.DR2 = 0.5 * 0.5 * (1*3 + 2*4)
    ASSERT_EQ(S.wincr_at_end.size(), 3u);
    EXPECT_DOUBLE_EQ(RUNSTA.WINCR, 2.75);
    // the total load grew by s * DR2 per step
    int e = 0;
    const double* r = rig.RW() + (ARGTIP(rig.W.IW(), "R", 0, e) - 1);
    EXPECT_DOUBLE_EQ(r[0], 3 * 0.5 * 3.0);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 1.5);
}

TEST(StepLoop, StiffnessKeptOnOddIterationsAndScratchBookedAroundEverySubstitution) {
    Rig rig;
    S.steps = 1;
    SIZCTL.ITMAX = 3;
    SIZCTL.NITSTF = 2;
    EXPECT_EQ(rig.run(), StepEnd::Completed);
    const std::vector<std::string> want = {
        "0:1:booked", "0:5:booked", "0:6:booked",                             // predictor
        "1:5:booked", "1:6:booked", "1:5:booked", "1:6:booked",               // kept factor
        "2:1:booked", "2:5:booked", "2:6:booked", "2:5:booked", "2:6:booked", // new factor
        "3:5:booked", "3:6:booked", "3:5:booked", "3:6:booked"};
    EXPECT_EQ(S.solves, want);
    EXPECT_EQ(S.stifma, 2);
    EXPECT_FALSE(scratch_booked()); // released after the last substitution
}

TEST(StepLoop, UnloadingEveryRepeatGivesSixRepeatsThenTheMinimumStep) {
    Rig rig;
    S.steps = 1;
    S.unload = true;
    SIZCTL.ITMAX = 0;
    SIZCTL.MXUNRC = 5;
    SIZCTL.IPRIN2 = 1;
    RUNSTA.RDIMIN = 0.01;
    RUNSTA.PRTVAL = 0.0456; // the step's solution accuracy
    rig.run();
    EXPECT_EQ(S.dful, 7);   // the pass and six repeats
    EXPECT_EQ(S.stifma, 7); // the stiffness is assembled again in each repeat
    EXPECT_EQ(S.fmini_code, 10);
    // each full increment that unloaded printed the intermediate results with the accuracy (not
    // the determinant, which has a line of its own)
    const std::string lis = Rig::text(60);
    const std::string accuracy =
        std::string(15, ' ') + "Solution accuracy parameter            =  4.560*E-00002\n";
    std::size_t n = 0;
    for (std::size_t p = lis.find(accuracy); p != std::string::npos; p = lis.find(accuracy, p + 1)) ++n;
    EXPECT_EQ(n, 7u);
    EXPECT_NE(lis.find("  ========     I N T E R M E D I A T E        R E S U L T S         ========\n"),
              std::string::npos);
    // the first assembly computes every element, each repeat those of the events appended since
    const std::vector<std::pair<int, int>> ranges = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    EXPECT_EQ(S.stifma_range, ranges);
}

TEST(StepLoop, WithoutRepeatsAnUnloadingPredictorIsCutAtOnce) {
    Rig rig;
    S.steps = 1;
    S.unload = true;
    S.scale = 0.0; // FMINI leaves RDITOT as it finds it when this is 0
    SIZCTL.ITMAX = 0;
    SIZCTL.MXUNRC = 0;
    RUNSTA.RDIMIN = 0.01;
    rig.run();
    EXPECT_EQ(S.dful, 1); // no repetition
    EXPECT_EQ(S.stifma, 1);
    EXPECT_EQ(S.fmini_code, 10); // cut to the minimum step factor
    EXPECT_DOUBLE_EQ(S.rditot_at_fmini, 0.01);
}

// The second of two steps without iterations: its predictor decides the step's direction from the
// stiffness parameter, t^2 W0 / W with W0 the first step's work (12.5 for the solution (3, 4) of the
// load (3, 4)), 1 / k when the solution is scaled by k: reversed above the spring-back limit (999) and
// at or below 0. When a point unloads and the pass is repeated, a step reversed above the limit keeps
// its direction whatever the repeat's parameter says (the repeat, elastic at the released point, is
// the spring-back); otherwise the repeat decides it again. The load level goes back to 0 or on to 2
// from the first step's 1.
TEST(StepLoop, APredictorRepeatedAfterASpringBackKeepsItsDirection) {
    struct Case {
        double first, repeat; // the scale of the step's predictor solution and of its repeat's
        bool unloads;         // a point unloads in the predictor (the pass is repeated once)
        double direction;     // the step's direction
    };
    const Case cases[] = {
        {1.0e-4, 1.0, true, -1.0},  // sprung back (parameter 1E4); the repeat's 1 would send it forward
        {1.0e-4, 1.0, false, -1.0}, // sprung back, no repeat
        {1.0, 1.0e-4, true, -1.0},  // forward (1); the repeat's 1E4 springs it back
        {-1.0, 1.0, true, 1.0},     // a falling tangent (-1) reverses it; the repeat's 1 sends it forward
        {1.0, 1.0, true, 1.0},      // forward in both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scales " + std::to_string(c.first) + " " + std::to_string(c.repeat) +
                     (c.unloads ? ", repeated" : ""));
        Rig rig;
        S.steps = 2;
        S.scale = 0.0; // FMINI leaves RDITOT as it finds it
        SIZCTL.ITMAX = 0;
        SIZCTL.MXUNRC = 5;
        S.dr_scale = {1.0, c.first, c.repeat};
        if (c.unloads) S.unload_calls = {2};
        rig.run();
        EXPECT_EQ(S.dful, c.unloads ? 3 : 2);
        ASSERT_EQ(S.rditot_by_fmini.size(), 2u);
        EXPECT_EQ(S.rditot_by_fmini[1], c.direction);
        EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 1.0 + c.direction);
    }
}

// A time-domain step that is not stored prints its summary row on the screen from the loop's own
// values: no combination column, the step number within the history, the time and the events.
int f_scysto_term(std::int32_t*, std::string_view WORD, int, int&) {
    return WORD == "TermPri" ? 1 : 0;
}
void f_events_two(std::int32_t* IW, double* RW, int, int, double, int, int&) {
    const Ref1<std::int32_t> ev = ar_ref<std::int32_t>(IW, RW, "MEVENT");
    ev(1) = 7, ev(2) = 2, ev(3) = 1;
    RUNSTA.NEVENT = 1;
}

TEST(StepLoop, TimeDomainStepNotStoredPrintsItsSummaryRow) {
    Rig rig;
    int e = 0, p = 0;
    ARBOOK(rig.W.IW(), "MEVENT", p, 12, "SKIP", "IN", 0, e);
    S.steps = 2;
    SIZCTL.ITMAX = 0;
    SIZCTL.IPRIN3 = 1; // the step's events under its row
    MAXDIM.NEWLTY = 1;
    step_services().SCySto = f_scysto_term;
    step_services().Event_Record00 = f_events_two;
    rig.run();
    const std::string scr = Rig::text(61);
    EXPECT_NE(scr.find("         Load     Time   Current    Control"), std::string::npos) << scr;
    // steps 1 and 2 of the history at times 1 and 2 (I8 step, F8.3 time), each with its event
    const std::string event = std::string(56, ' ') + "       7   PLAST   END2\n";
    const std::size_t row1 = scr.find("\n           1      1.000   1.000 "),
                      row2 = scr.find("\n           2      2.000");
    ASSERT_NE(row1, std::string::npos) << scr;
    ASSERT_NE(row2, std::string::npos) << scr;
    EXPECT_EQ(scr.find(event, row1), scr.find('\n', row1 + 1) + 1);
    EXPECT_EQ(scr.find(event, row2), scr.find('\n', row2 + 1) + 1);
}

TEST(StepLoop, FiveBadStepsEndTheAnalysisWithTheCompletionLine) {
    Rig rig;
    S.nneg = 1; // a negative pivot: the determinant sign is bad (IDETER 1)
    SIZCTL.ITMAX = 0;
    EXPECT_EQ(rig.run(), StepEnd::Completed);
    EXPECT_EQ(S.ldcomb, 5);
    EXPECT_EQ(ZERSTA->NBADST, 5);
    EXPECT_EQ(rig.IOPT, 0); // not the normal end of the combinations
}

TEST(StepLoop, MaximumStepsWritesItsMessageAndNoCompletion) {
    Rig rig;
    SIZCTL.ITMAX = 0;
    MAXDIM.MXSTEP = 1024;
    EXPECT_EQ(rig.run(), StepEnd::MaxSteps);
    EXPECT_EQ(S.ldcomb, 1024);
    EXPECT_NE(Rig::text(60).find("\n     Maximum number of steps is exceeded \n"
                                 "     Max number of steps  :       1024\n"
                                 "     Number of steps run  :       1024\n"
                                 "     Expand max-step by the option *CMAXSTEP* \n"),
              std::string::npos);
}

TEST(StepLoop, UpdatedCoordinatesOnceAndJointClassesOnTheirPasses) {
    Rig rig;
    S.steps = 15;
    SIZCTL.ITMAX = 0;
    SIZCTL.NJOINT = 1;
    ZERSTA->IWRUPC = 4;
    ZERSTA->JNTCLASS = 5;
    rig.run();
    EXPECT_EQ(S.wriupd, std::vector<int>{4});
    EXPECT_EQ(S.jntcls, (std::vector<int>{2, 5, 10, 15}));
}

TEST(StepLoop, FractureFailureWritesItsLineOnListingAndScreen) {
    Rig rig;
    S.fracture = true;
    SIZCTL.ITMAX = 0;
    SIZCTL.IFRACT = 1;
    EXPECT_EQ(rig.run(), StepEnd::Completed);
    const std::string line = "             F R A C T U R E                 F A I L U R E                \n";
    EXPECT_NE(Rig::text(60).find(line), std::string::npos);
    EXPECT_NE(Rig::text(61).find(line), std::string::npos);
}

// How the loop ended, kept for the lines of the run's end: the cause of each way of ending, and a run
// without a step, which is complete only where its input asks for no step.
TEST(StepLoop, TheCauseOfTheEndAndARunWithoutAStep) {
    struct Case {
        const char* what;
        int steps, nneg, solve_error;
        bool fracture, asks;
        StepEnd end;
        int why, nostep;
    };
    const Case cases[] = {
        {"the load history ends", 3, 0, 0, false, true, StepEnd::Completed, kEndHistory, 0},
        {"five unstable steps", 1000000, 1, 0, false, true, StepEnd::Completed, kEndUnstable, 0},
        {"fracture failure", 1000000, 0, 0, true, true, StepEnd::Completed, kEndFracture, 0},
        {"the step limit", 1000000, 0, 0, false, true, StepEnd::MaxSteps, kEndStepLimit, 0},
        {"a failed solve", 1000000, 0, -3, false, true, StepEnd::PhaseError, kEndError, 1},
        {"no step, none asked", 0, 0, 0, false, false, StepEnd::Completed, kEndHistory, 1},
        {"no step, steps asked", 0, 0, 0, false, true, StepEnd::NoStep, kEndHistory, 1},
    };
    for (const Case& c : cases) {
        Rig rig;
        S.steps = c.steps;
        S.nneg = c.nneg;
        S.solve_error = c.solve_error;
        S.fracture = c.fracture;
        SIZCTL.ITMAX = 0;
        SIZCTL.IFRACT = c.fracture ? 1 : 0;
        MAXDIM.MXSTEP = 20;
        // the load history: one entry of combination 1 that asks for 10 steps up to the level 10
        SIZCTL.NLOADS = 1;
        ar_ref<std::int32_t>(rig.W.IW(), rig.RW(), "MLOADI")(1) = 1;
        ar_ref<std::int32_t>(rig.W.IW(), rig.RW(), "MLOADI")(2) = c.asks ? 10 : 0;
        ar_ref<double>(rig.W.IW(), rig.RW(), "MLOADR")(1) = c.asks ? 1.0 : 0.0;
        ar_ref<double>(rig.W.IW(), rig.RW(), "MLOADR")(2) = c.asks ? 10.0 : 0.0;
        EXPECT_EQ(rig.run(), c.end) << c.what;
        std::int32_t* mstru = ar_ref<std::int32_t>(rig.W.IW(), rig.RW(), "MSTRU").data();
        EXPECT_EQ(GTSTRU(mstru, "EndWhy", 0), c.why) << c.what;
        EXPECT_EQ(GTSTRU(mstru, "EndNoStp", 0), c.nostep) << c.what;
    }
}

TEST(StepLoop, OptionWordOneReturnsAfterOnePass) {
    for (int opt : {-1, 1}) {
        Rig rig;
        SIZCTL.ITMAX = 0;
        EXPECT_EQ(rig.run(opt), StepEnd::SingleStep) << opt;
        EXPECT_EQ(S.ldcomb, 1) << opt;
        EXPECT_EQ(rig.IOPT, opt);
    }
}

TEST(StepLoop, SingularStiffnessIsAPhaseErrorOfTheSolve) {
    Rig rig;
    S.solve_error = -3;
    SIZCTL.ITMAX = 0;
    EXPECT_EQ(rig.run(), StepEnd::PhaseError);
    EXPECT_EQ(ZERSTA->PHTAG, "MSOLVE  ");
    EXPECT_EQ(ZERSTA->IERRPH, -3);
}

TEST(StepLoop, AnElementThatFailsItsUpdateFailsTheAnalysisAsAPhase) {
    // A shell sub-model whose own analysis fails answers the element update or the end-of-step
    // update with an error: the run ends as a failed analysis naming the routine, not through the
    // close-down path of a set-up fault.
    struct Case {
        const char* name;
        void (*install)(StepServices&);
        const char* tag;
    };
    const Case cases[] = {
        {"element update",
         [](StepServices& sv) { sv.X_ELEM = [](std::int32_t*, double*, int&, int, int, int& e) { e = -1; }; },
         "X_ELEM  "},
        {"end-of-step update",
         [](StepServices& sv) {
             sv.X_ELEM = [](std::int32_t*, double*, int&, int, int, int& e) { e = 0; };
             sv.Final_Update = [](std::int32_t*, double*, int, int& e) { e = -1; };
         },
         "Final_Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        SIZCTL.ITMAX = 0;
        c.install(step_services());
        EXPECT_EQ(rig.run(), StepEnd::PhaseError);
        EXPECT_EQ(ZERSTA->PHTAG, c.tag);
    }
}

TEST(StepLoop, AnEmptyServiceEntryIsAnInternalFaultNamingIt) {
    Rig rig;
    SIZCTL.ITMAX = 0;
    step_services().STIFMA = nullptr;
    try {
        rig.run();
        ADD_FAILURE() << "the loop ran without its stiffness";
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find("STIFMA"), std::string::npos) << f.what();
    }
    EXPECT_EQ(S.ldcomb, 1); // the services before it ran
}

TEST(StepLoop, EveryEntryOfTheProgramsTableIsFilled) {
    // The table is a struct of function pointers only: each pointer-sized word of it is one entry,
    // and an entry the designated initialisers forgot is a zero word.
    static_assert(sizeof(StepServices) % sizeof(std::uintptr_t) == 0);
    constexpr std::size_t n = sizeof(StepServices) / sizeof(std::uintptr_t);
    std::uintptr_t words[n];
    std::memcpy(words, &program_step_services(), sizeof words);
    for (std::size_t k = 0; k < n; ++k) EXPECT_NE(words[k], 0u) << "entry " << k + 1;
    EXPECT_EQ(n, 52u);
}

// A model without elements has no load step: the program's load combination ends the history at
// once, silently.
TEST(StepLoop, WithoutElementsTheLoadCombinationHasNoStep) {
    Rig rig;
    SIZCTL.NEL = 0;
    RUNSTA.LDACT = 1;
    int lcphas = 0, nprevt = 0, ierr = 0;
    program_step_services().LDCOMB(rig.W.IW(), rig.RW(), lcphas, nprevt, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(RUNSTA.LDACT, 0);
    EXPECT_EQ(Rig::text(60), "");
}

// A step that ends outside its tolerance, its iterations used up or ended by the iteration control,
// leaves a warning with its combination, step, iterations and DITEST on the listing and the screen,
// and is stored as a step without convergence (more iterations than ITMAX); a converged step is not.
TEST(StepLoop, AStepAcceptedUnconvergedIsReported) {
    struct Case {
        double resnrm;
        int stop_at;
        const char* warning; // empty: none
        int stored_iter;
    };
    const Case cases[] = {
        {0.5, -1,
         " *** WARNING: LOAD COMB.   0 STEP     1 NOT CONVERGED AFTER  2 ITERATIONS, DITEST =  0.5000E+00",
         3},
        {0.5, 1,
         " *** WARNING: LOAD COMB.   0 STEP     1 NOT CONVERGED AFTER  1 ITERATIONS, DITEST =  0.5000E+00",
         3},
        {1.0e-6, -1, "", 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        S.steps = 1;
        S.stop_at = c.stop_at;
        SIZCTL.ITMAX = 2;
        SIZCTL.EPSIT = 1.0e-4;
        RUNSTA.RESNRM = c.resnrm;
        rig.run();
        const bool warned = *c.warning != '\0';
        if (warned) {
            const std::string want = std::string(c.warning) + "\n";
            EXPECT_NE(Rig::text(60).find(want), std::string::npos) << Rig::text(60);
            EXPECT_NE(Rig::text(61).find(want), std::string::npos) << Rig::text(61);
        }
        EXPECT_EQ(Rig::text(60).find("NOT CONVERGED") != std::string::npos, warned);
        EXPECT_EQ(Rig::text(61).find("NOT CONVERGED") != std::string::npos, warned);
        ASSERT_EQ(S.iter_at_store.size(), 1u);
        EXPECT_EQ(S.iter_at_store[0], c.stored_iter);
    }
}

// An iteration whose starting state is in balance (its right-hand side (3, 4) against the load R) and
// whose correction is far larger against the step's increment (DITEST 0.5) than that right-hand side is
// against the step's load increment RLOINC (LOTEST 5 / |RLOINC|) is the rounding's answered along a
// near-singular mode: the step ends at that state, without the correction (no element update of the
// iteration). A correction in proportion (500 times), or a state out of balance, is applied, and the
// iterations go on to their end.
TEST(StepLoop, ACorrectionOutOfProportionFromAStateInBalanceIsNotApplied) {
    struct Case {
        double load;    // the load R (in balance: 5 / load below EPSIT)
        double loinc;   // the step's load increment RLOINC
        int dful;       // element updates of the step: the predictor's and each applied iteration's
        int stored_iter;
    };
    const Case cases[] = {
        {5.0e5, 5.0e4, 1, 1}, // in balance, DITEST / LOTEST = 0.5 / 1E-4 = 5000: ends before iteration 1's update
        {5.0e5, 5.0e3, 3, 3}, // in balance, 0.5 / 1E-3 = 500: the corrections are applied
        {5.0e3, 5.0e4, 3, 3}, // 5000 times, but the state 1E-3 out of balance: applied
    };
    for (const Case& c : cases) {
        Rig rig;
        S.steps = 1;
        SIZCTL.ITMAX = 2;
        SIZCTL.EPSIT = 1.0e-4;
        RUNSTA.RESNRM = 0.5;
        int e = 0;
        rig.RW()[ARGTIP(S.IW, "R", 0, e) - 1] = c.load;
        rig.RW()[ARGTIP(S.IW, "RLOINC", 0, e) - 1] = c.loinc;
        ASSERT_EQ(e, 0);
        rig.run();
        EXPECT_EQ(S.dful, c.dful) << c.load << " " << c.loinc;
        ASSERT_EQ(S.iter_at_store.size(), 1u);
        EXPECT_EQ(S.iter_at_store[0], c.stored_iter);
    }
}

// One load step of two iterations (the last left unconverged) whose iteration control ends pass
// STOP_AT in STATE with the accumulated arc-length correction SLAMIT (after the Rig is set up).
void script_arc_stop(int STOP_AT, int STATE, double SLAMIT) {
    S.steps = 1;
    S.stop_at = STOP_AT;
    S.stop_state = STATE;
    S.stop_slamit = SLAMIT;
    SIZCTL.ITMAX = 2;
    SIZCTL.EPSIT = 1.0e-4;
    RUNSTA.RESNRM = 0.5;
}

// The arc length ends a step in its first iteration because the correction is beyond the whole
// increment: the state is the predictor alone, and the run stops as a failed analysis saying so on
// the listing and the screen. Ended later, or by another state, the step is accepted as before.
TEST(StepLoop, AStepTheArcLengthCannotFollowStopsTheRun) {
    struct Case {
        int stop_at, state;
        bool stops;
    };
    const Case cases[] = {
        {1, 9, true},  // beyond the increment in the first iteration
        {2, 9, false}, // beyond it after a correction: accepted unconverged
        {1, 1, false}, // the pivot count changed
        {1, 8, false}, // no arc-length constraint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stop in pass " + std::to_string(c.stop_at) + ", state " + std::to_string(c.state));
        Rig rig;
        script_arc_stop(c.stop_at, c.state, -1.25);
        const StepEnd end = rig.run();
        const std::string head = "  *** ERROR: THE ARC LENGTH CANNOT FOLLOW LOAD STEP      1 ***\n";
        for (int lun : {60, 61}) {
            const std::string t = Rig::text(lun);
            EXPECT_EQ(t.find(head) != std::string::npos, c.stops) << t;
            EXPECT_EQ(t.find("  Correction of the first iteration          :      -1.2500 increments\n") !=
                          std::string::npos,
                      c.stops)
                << t;
            EXPECT_EQ(t.find("NOT CONVERGED") != std::string::npos, !c.stops) << t;
        }
        if (c.stops) {
            EXPECT_EQ(end, StepEnd::PhaseError);
            EXPECT_EQ(ZERSTA->PHTAG, "ARCIT3  ");
            EXPECT_TRUE(S.iter_at_store.empty()); // nothing of the step is stored
        } else {
            EXPECT_EQ(end, StepEnd::Completed);
            EXPECT_EQ(S.iter_at_store.size(), 1u);
        }
    }
}

// The arc length ends a step in its first iteration with a correction raising the load beyond the
// whole increment while the iteration's tangent, with the predictor's pivots, is more than twice as
// stiff as the predictor's (a yielded point unloading elastically): the step goes on under load
// control, said on the listing and the screen, and is accepted. A tangent less than twice as stiff, or
// one whose pivots changed, keeps the stop; so does a correction that lowers the load.
TEST(StepLoop, AStepWhoseTangentStiffenedGoesOnUnderLoadControl) {
    struct Case {
        double slamit, csp0, csp;
        bool pivots, held;
    };
    const Case cases[] = {
        {5.3771, 0.140, 1.000, false, true},  // a joint unloading from its capacity curve: rho 7.1
        {1.5, 0.5, 1.2, false, true},         // just past twice as stiff
        {5.3771, 0.5, 0.9, false, false},     // less than twice: a near-singular tangent, not stiffening
        {5.3771, 0.140, 1.000, true, false},  // the pivots changed in the run's first step: no state to end at
        {-1.25, 0.140, 1.000, false, false},  // the load would fall: a limit point
        {5.3771, -0.140, 1.000, false, false}, // a predictor on a falling branch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("correction " + std::to_string(c.slamit) + ", parameters " + std::to_string(c.csp0) + " " +
                     std::to_string(c.csp) + (c.pivots ? ", pivots changed" : ""));
        Rig rig;
        script_arc_stop(1, 9, c.slamit);
        S.stop_csp0 = c.csp0;
        S.stop_csp = c.csp;
        S.stop_pivots = c.pivots;
        const StepEnd end = rig.run();
        for (int lun : {60, 61}) {
            const std::string t = Rig::text(lun);
            EXPECT_EQ(t.find("  *** LOAD STEP      1 GOES ON UNDER LOAD CONTROL ***\n") != std::string::npos, c.held)
                << t;
            EXPECT_EQ(t.find("THE ARC LENGTH CANNOT FOLLOW") != std::string::npos, !c.held) << t;
        }
        if (c.held) {
            EXPECT_EQ(S.stop_calls, 2); // the pass's iteration control again, without the arc length
            EXPECT_EQ(end, StepEnd::Completed);
            EXPECT_EQ(S.iter_at_store.size(), 1u);
            EXPECT_EQ(RUNSTA.SLAMIT, 0.0); // the refused correction is not the step's
        } else {
            EXPECT_EQ(end, StepEnd::PhaseError);
            EXPECT_TRUE(S.iter_at_store.empty());
        }
    }
}

// The arc length ends the second step in its first iteration, its correction beyond the whole
// increment, with the iteration's tangent holding other negative pivots than the predictor's: the
// tangent turned singular within the step. The run ends as a collapse at the first step, the last
// accepted state (its level 1.0, combination 0, step 1, the peak), on the listing and the screen,
// whichever way the correction goes, and the step is not stored; the status report's words name
// the collapse and the peak. So does a correction raising the load with the pivots kept on a tangent
// no stiffer than the predictor's for the step's load (at most 1.5 times: stiffening by rho raises
// it by (rho - 1) rho / (rho + 1) increments, a third of one at 1.5): the tangent is near-singular.
// Between 1.5 and 2 times as stiff, or lowering the load with the pivots kept, the stop stays. Where
// ITERSKIP's digit 9 lets the arc length apply the correction, the near-singular tangent ends the run
// the same way, and the others go on.
TEST(StepLoop, AStepWhoseTangentTurnsSingularEndsTheRunAsACollapse) {
    struct Case {
        double slamit, csp0, csp;
        bool pivots, collapse;
        const char* why;      // the collapse's own line (none: the stop)
        bool follows = false; // ITERSKIP's digit 9: the arc length applies the correction
    };
    const char* singular =
        "  a bifurcation or limit point lies in the step, and the structure carries no more load;\n";
    const char* near = "  beyond the step's increment: the structure carries no more load;\n";
    const Case cases[] = {
        {16.0324, 1.0, 1.0, true, true, singular},  // the load would rise: a bifurcation in the step
        {-5.7737, 1.0, 1.0, true, true, singular},  // the load would fall: a limit point in the step
        {24.4519, 1.0, 1.0, false, true, near},     // pivots kept, the portal beside its sway load
        {33.1454, 0.903, 0.623, false, true, near}, // ... a jacket at its peak, the parameter falling
        {3.5, 0.5, 0.75, false, true, near},        // ... just 1.5 times as stiff: a third of an increment
        {3.5, 0.5, 0.9, false, false, nullptr},     // 1.8 times: neither stiffening nor near-singular
        {-3.5, 1.0, 1.0, false, false, nullptr},    // lowering the load, the pivots kept: the stop
        {3.5, -0.2, -0.2, false, false, nullptr},   // a predictor on a falling branch: the stop
        // the arc length lets the correction through: the near-singular tangent ends the run as well,
        // one that passed through singular or stiffened is followed
        {33.1454, 0.903, 0.623, false, true, near, true},
        {16.0324, 1.0, 1.0, true, false, nullptr, true},
        {3.5, 0.5, 1.2, false, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("correction " + std::to_string(c.slamit) + ", parameters " + std::to_string(c.csp0) +
                     " " + std::to_string(c.csp) + (c.pivots ? ", pivots changed" : ""));
        Rig rig;
        script_arc_stop(1, 9, c.slamit);
        S.steps = 2;
        S.stop_step = 2;
        S.stop_pivots = c.pivots;
        S.stop_csp0 = c.csp0;
        S.stop_csp = c.csp;
        S.stop_follows = c.follows;
        const StepEnd end = rig.run();
        for (int lun : {60, 61}) {
            const std::string t = Rig::text(lun);
            const bool named =
                t.find("  *** COLLAPSE: THE STRUCTURE IS A MECHANISM AT LOAD LEVEL      1.0000 ***\n") !=
                std::string::npos;
            EXPECT_EQ(named, c.collapse) << t;
            EXPECT_EQ(t.find("  Peak: highest load level of the accepted steps :       1.0000\n") !=
                          std::string::npos,
                      c.collapse)
                << t;
            if (c.why) {
                EXPECT_NE(t.find(c.why), std::string::npos) << t;
            }
            EXPECT_EQ(t.find("THE ARC LENGTH CANNOT FOLLOW") != std::string::npos, !c.collapse && !c.follows)
                << t;
        }
        if (c.follows && !c.collapse) {
            EXPECT_EQ(end, StepEnd::Completed); // both steps, the second iterated on
            EXPECT_EQ(S.iter_at_store.size(), 2u);
            continue;
        }
        EXPECT_EQ(S.iter_at_store.size(), 1u); // the first step only
        if (c.collapse) {
            EXPECT_EQ(end, StepEnd::Completed);
            int e = 0;
            std::int32_t* mstru = ar_ref<std::int32_t>(rig.W.IW(), rig.RW(), "MSTRU").data();
            EXPECT_EQ(GTSTRU(mstru, "CollPass", 0, e), 1);
            EXPECT_DOUBLE_EQ(GTTSTR(mstru, "CollLev", 0, e), 1.0);
            EXPECT_EQ(GTSTRU(mstru, "PeakPass", 0, e), 1);
            EXPECT_EQ(e, 0);
        } else {
            EXPECT_EQ(end, StepEnd::PhaseError);
            EXPECT_EQ(ZERSTA->PHTAG, "ARCIT3  ");
        }
    }
}

// Runs the scripted steps with NNEG negative pivots in each step's factorisations, the direction of
// each step as the loop sets it from them: the run completes with STORED steps accepted, and the
// listing and the screen hold each of LINES exactly when NAMED.
void run_turned_steps(Rig& rig, const std::vector<int>& NNEG, std::size_t STORED,
                      const std::vector<std::string>& LINES, bool NAMED) {
    S.nneg_by_step = NNEG;
    S.scale = 0.0; // FMINI leaves the direction as it finds it
    EXPECT_EQ(rig.run(), StepEnd::Completed);
    EXPECT_EQ(S.iter_at_store.size(), STORED);
    for (int lun : {60, 61}) {
        const std::string t = Rig::text(lun);
        for (const std::string& l : LINES) EXPECT_EQ(t.find(l) != std::string::npos, NAMED) << l << t;
    }
}

// Load steps of 1.0 without iterations whose predictors find the negative pivots of each step's
// tangent as listed: a step whose tangent has one is turned back by the determinant's sign. Turned
// back to the level the step before started from, after which the next step goes forward again, the
// steps would swing across the point where the tangent loses its pivot: the run ends there as a
// collapse at the last accepted step (level 1.0, the start of the step that crossed), named at its
// peak 2.0, with the pivots of the two levels. A step turned back again goes on down its falling
// branch, and a forward step after that is no swing; nor are steps turned back from the start.
TEST(StepLoop, StepsTheDeterminantsSignSwingsEndTheRunAsACollapse) {
    struct Case {
        const char* what;
        std::vector<int> nneg; // negative pivots of each step's predictor
        bool collapse;
        std::size_t stored; // steps accepted
    };
    const Case cases[] = {
        {"up, up, back, up again", {0, 0, 1, 0}, true, 3},
        {"up, up, back, back, up", {0, 0, 1, 1, 0, 0}, false, 6},
        {"up, back, up again from the start", {0, 1, 0, 0}, true, 2},
        {"back at once, then up", {1, 0, 0}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        S.steps = static_cast<int>(c.nneg.size());
        SIZCTL.ITMAX = 0;
        run_turned_steps(
            rig, c.nneg, c.stored,
            {"  and the steps would swing between them: a bifurcation or limit point lies between "
             "the two\n"},
            c.collapse);
        if (!c.collapse) continue;
        const double peak = c.nneg[1] == 0 ? 2.0 : 1.0, level = peak - 1.0;
        const std::string t = Rig::text(60);
        EXPECT_NE(t.find("  *** COLLAPSE: PEAK LOAD LEVEL" +
                         std::string(peak == 2.0 ? "      2.0000" : "      1.0000") +
                         "; THE STRUCTURE IS A MECHANISM AT LOAD LEVEL" +
                         std::string(level == 1.0 ? "      1.0000" : "      0.0000") + " ***\n"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("  The tangent stiffness has   1 negative pivots at load level" +
                         std::string(peak == 2.0 ? "      2.0000" : "      1.0000") + " and   0 at" +
                         std::string(level == 1.0 ? "      1.0000" : "      0.0000") + ":\n"),
                  std::string::npos)
            << t;
        int e = 0;
        std::int32_t* mstru = ar_ref<std::int32_t>(rig.W.IW(), rig.RW(), "MSTRU").data();
        EXPECT_EQ(GTSTRU(mstru, "CollPass", 0, e), static_cast<int>(c.stored));
        EXPECT_DOUBLE_EQ(GTTSTR(mstru, "CollLev", 0, e), level);
        EXPECT_DOUBLE_EQ(GTTSTR(mstru, "PeakLev", 0, e), peak);
        EXPECT_EQ(e, 0);
    }
}

// Steps of 1.0 with iterations whose third step's predictor finds a negative pivot, so that the
// determinant's sign turns it back, and whose first iteration then ends the step with the pivots
// changed again, out of balance: the step undoes the crossing of the step before it, and the run ends
// as a collapse at that step (level 2.0), not accepting the turned-back step. A step that goes on
// forward is accepted as before (it crosses the point with its predictor), and one turned back whose
// iteration keeps its pivots, wholly out of balance, ends as a limit as before.
TEST(StepLoop, AStepTurnedBackThatRegainsItsPivotsOutOfBalanceEndsTheRun) {
    struct Case {
        const char* what;
        std::vector<int> nneg; // negative pivots of each step's factorisations
        int state;             // the iteration state that ends the third step's first iteration
        bool pivots, collapse;
        std::size_t stored; // steps accepted
    };
    const Case cases[] = {
        {"turned back, the pivots changed again", {0, 0, 1}, 1, true, true, 2},
        {"forward, the pivots changed", {0, 0, 0}, 1, true, false, 3},
        {"turned back, the pivots kept", {0, 0, 1}, 3, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        script_arc_stop(1, c.state, 0.0);
        S.steps = 3;
        S.stop_step = 3;
        S.stop_pivots = c.pivots;
        run_turned_steps(
            rig, c.nneg, c.stored,
            {"  *** COLLAPSE: THE STRUCTURE IS A MECHANISM AT LOAD LEVEL      2.0000 ***\n",
             "  The next step, turned back by the determinant's sign, finds the tangent's negative "
             "pivots\n"},
            c.collapse);
    }
}

TEST(StepLoop, DeterminantSignAndPassSchedule) {
    EXPECT_EQ(DETSGN(1, 0), 1);
    EXPECT_EQ(DETSGN(1, 3), -1);
    EXPECT_EQ(DETSGN(2, 3), -1);
    EXPECT_EQ(DETSGN(2, 4), 1);
    EXPECT_EQ(DETSGN(0, 3), 1);
    EXPECT_EQ(DETSGN(1, -2), 1);
    EXPECT_FALSE(NTHSTP(2, 0));
    EXPECT_TRUE(NTHSTP(2, 7));
    EXPECT_TRUE(NTHSTP(14, 7));
    EXPECT_FALSE(NTHSTP(3, 7));
}

TEST(StepLoop, FractureInTheLastStepRaisesTheIterations) {
    int itmax = 0, nfract = 1, newfra = 1, itersk = 0;
    FRITER(itmax, nfract, newfra, 1, 3, itersk);
    EXPECT_EQ(itmax, 20);
    // the counters stay for the load combination, which starts the release entry with them
    EXPECT_EQ(nfract, 1);
    EXPECT_EQ(newfra, 1);
    EXPECT_EQ(itersk, 9);
    newfra = 0; // the release entry has started
    FRITER(itmax, nfract, newfra, 1, 3, itersk);
    EXPECT_EQ(itmax, 3);
}

TEST(StepLoop, ControlDisplacementChecksTheControlNodes) {
    const double u[12] = {0, 0, 0.5, 0, 0, 0, 0, 0, -2.0, 0, 0, 0};
    const std::int32_t one[2] = {1, 3};
    const double w1[1] = {2.0};
    EXPECT_DOUBLE_EQ(CTRDIS(one, w1, 1, u, 12, 9.0, 0), 1.0);
    const std::int32_t two[4] = {1, 3, 2, 3};
    const double w2[2] = {1.0, 1.0};
    // sqrt(((1*0.5)^2 + (1*-2)^2) / 2)
    EXPECT_DOUBLE_EQ(CTRDIS(two, w2, 2, u, 12, 9.0, 0), std::sqrt((0.25 + 4.0) / 2.0));
    const double w0[2] = {0.0, 0.0};
    EXPECT_DOUBLE_EQ(CTRDIS(two, w0, 2, u, 12, 9.0, 0), 9.0);
    EXPECT_DOUBLE_EQ(CTRDIS(nullptr, nullptr, 0, u, 12, 9.0, 0), 9.0);
    // a node or dof outside the displacements is not read
    const std::int32_t bad[2] = {3, 1};
    EXPECT_DOUBLE_EQ(CTRDIS(bad, w1, 1, u, 12, 9.0, 0), 0.0);
    const std::int32_t dof7[2] = {1, 7};
    EXPECT_DOUBLE_EQ(CTRDIS(dof7, w1, 1, u, 12, 9.0, 0), 0.0);
}

} // namespace
} // namespace zerin
