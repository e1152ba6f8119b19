// One linear load step through the program's step loop and this loop's routines (load combination,
// load vector, iteration control, full increment, schedule), with the skyline solver: a 10 m
// cantilever tube under a tip load. Only the element stiffness is a hand-written matrix here.
#include "../input/store_util.hpp"
#include "analysis_rig.hpp"
#include "cantilever.hpp"
#include "driver/program_services.hpp"
#include "driver/step_loop.hpp"
#include "solver/solver_front.hpp"

#include <vector>

namespace zerin {
namespace {

// The element's stiffness: the hand matrix assembled, and kept in its ESKEL slot for the recovery.
void hand_stifma(std::int32_t* IW, double* RW, int, int, int, int& IERRPH) {
    const std::vector<double> K = test::Cantilever().matrix();
    Ref1<double> tk = ar_ref<double>(IW, RW, "TK"), eskel = ar_ref<double>(IW, RW, "ESKEL");
    for (std::int64_t i = 1; i <= ar_len(IW, "TK"); ++i) tk(i) = 0.0;
    for (std::size_t i = 0; i < K.size(); ++i) eskel(static_cast<std::int64_t>(i) + 1) = K[i];
    int e = 0;
    MADDEM(1, K.data(), nullptr, ar_ref<const std::int32_t>(IW, RW, "MPAR").data(),
           ar_ref<const std::int32_t>(IW, RW, "MADOF").data(),
           ar_ref<const std::int32_t>(IW, RW, "MEQN").data(),
           ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data(),
           ar_ref<const std::int32_t>(IW, RW, "MNPC").data(), nullptr, nullptr,
           ar_ref<std::int32_t>(IW, RW, "MSOL").data(), 1, 12, 17, 0, tk.data(), nullptr, e);
    IERRPH = e;
}

// The scaling to the next event, the geometry update, the element status update, the close of the
// step and its storing are not under test here: they do nothing.
void no_update(std::int32_t*, double*, int& IERRPH, int) {
    IERRPH = 0;
}
void no_frames(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void no_status(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}
void no_scaling(std::int32_t*, double*, double, int&, int&, int& IERRPH) {
    IERRPH = 0;
}
void no_close(std::int32_t*, double*, int, int& IERR) {
    IERR = 0;
}
void no_events(std::int32_t*, double*, int, int, double, int, int& IERR) {
    IERR = 0;
}

void no_store(std::int32_t*, double*, double, double, double, int, int, int& IERRPH) {
    IERRPH = 0;
}
// Nothing stored, so no global-results row for the step results print.
void no_print(std::int32_t*, double*, const std::string*, int, int&, int, int& IERRPH) {
    IERRPH = 0;
}

TEST(LinearStep, CantileverTipLoadThroughTheStepLoop) {
    test::AnalysisRig rig;
    test::ctldef_on(rig.W);
    LUNITS.LPU = 17;
    LUNITS.LTO = 18;
    SizCtl& c = SIZCTL;
    c.NNP = 2;
    c.NEL = 1;
    c.NEQ = 2;
    c.NTK = 3;
    c.NLOADS = 1;
    c.NLCOMB = 0;
    c.ITMAX = 0;
    MAXDIM.MXSTEP = 1024;
    RUNSTA.ISOLVR = 1;
    for (const char* n : {"NPDOF", "NXELEM", "ITERSKIP", "NEWLTY"}) rig.put(n, 0);
    rig.put("NWEVEC", 12);
    // model: node 1 fixed; node 2 free in w (equation 1) and theta_y (equation 2)
    std::vector<int> mpar(25, 0);
    mpar[0] = 2, mpar[1] = 1, mpar[2] = 12, mpar[10] = 2;
    rig.ints("MPAR", mpar);
    rig.ints("MADOF", {1, 7, 13});
    rig.ints("MEQN", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0});
    rig.ints("MSOL", {1, 3});
    rig.reals("TK", {0, 0, 0});
    rig.ints("MPMNPC", {1, 3});
    rig.ints("MNPC", {1, 2});
    rig.ints("MELTYP", {15});
    rig.ints("MELEX", {1});
    for (const char* n : {"MELMOD", "MELPAS", "MELACT", "MFRACT", "MMFAIL"}) rig.ints(n, {0});
    rig.ints("MEVENT", std::vector<int>(12, 0));
    rig.ints("MPEVEC", {1, 13});
    rig.ints("MPESEL", {1, 145});
    rig.reals("ESKEL", std::vector<double>(144, 0.0));
    rig.reals("TROT", {1, 0, 0, 0, 1, 0, 0, 0, 1});
    rig.ints("MELECC", {0, 0});
    rig.reals("ECC", std::vector<double>(9, 0.0));
    // load history: load case 1 (the tip load -1.0E4 in z) once with factor 1
    rig.ints("MLOADI", {1, 1});
    rig.reals("MLOADR", {1.0, 0.0, 0.0, 0.0, 0.0});
    std::vector<double> cloadi(24, 0.0);
    cloadi[12 + 6 + 2] = -1.0e4;
    rig.reals("CLOADI", cloadi);
    for (const char* n : {"DR", "DR2", "R", "RNO", "DRNO", "RDIINC", "RLOINC", "RNOINC", "RDITRY", "DUI"})
        rig.reals(n, {0, 0});
    for (const char* n : {"REAC", "DREAC", "DU", "DUL", "DUPL", "TDFLE", "TFLE", "DQL", "U"})
        rig.reals(n, std::vector<double>(12, 0.0));

    reset_step_services();
    StepServices& sv = step_services();
    sv.STIFMA = hand_stifma;
    sv.GEONEW = no_update;
    sv.DTGENC = no_frames;
    sv.STRNEW = no_status;
    sv.FMINI = no_scaling;
    sv.Final_Update = no_close;
    sv.Event_Record00 = no_events;
    sv.STORES = no_store;
    sv.OUTPT1 = no_print;
    *ZERSTA = ZerSta{};
    ZERSTA->ITSAVE = 0;
    std::int32_t iopt = 0;
    const StepEnd end = ZERSTP(rig.IW(), rig.RW(), iopt);
    reset_step_services();
    EXPECT_EQ(end, StepEnd::Completed) << rig.cap.listing();
    EXPECT_EQ(iopt, 2); // the load history is used up
    EXPECT_EQ(RUNSTA.LSTSTO, 1);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 1.0);
    const std::vector<double> du = rig.real("DU"), dreac = rig.real("DREAC");
    EXPECT_NEAR(du[8], -1.8325e-2, 1.9e-5);      // PL^3/3EI + PL/(G As)
    EXPECT_NEAR(du[10], 2.7364e-3, 2.8e-6);      // PL^2/2EI
    EXPECT_NEAR(dreac[2], 1.0e4, 1e-3);          // support force
    EXPECT_NEAR(dreac[4], -1.0e5, 1e-2);         // support moment about y
    EXPECT_NEAR(rig.real("R")[0], -1.0e4, 1e-6); // total load of the step on equation 1
    EXPECT_DOUBLE_EQ(ZERSTA->CSP, 1.0);          // the first step is the stiffness reference
}

} // namespace
} // namespace zerin
