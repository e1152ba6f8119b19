#include "records/dynamic_parameters.hpp"

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/rayleigh_damping.hpp"
#include "common/value_ranges.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

void error_line(int LPU) {
    unit_write(LPU, "");
    unit_write(LPU, "    *** ERROR IN PRODYN ***");
}

// The units a fault goes to: the listing, and for a value that would make a free vibration grow the
// screen as well (once when the screen is the listing), since the run stops before any result.
std::vector<int> fault_units(int LPU, bool GROWTH) {
    if (!GROWTH || LUNITS.LTO == LPU) return {LPU};
    return {LPU, LUNITS.LTO};
}

// A count, predictor or growth fault: the keyword in double quotes, then the detail.
void quoted_fault(int LPU, std::string_view KEYWORD, std::string_view DETAIL, int& IERR,
                  bool GROWTH = false) {
    for (const int u : fault_units(LPU, GROWTH)) {
        error_line(u);
        unit_write(u, " Error during read of \"" + std::string(KEYWORD) + "\" input.");
        unit_write(u, DETAIL);
    }
    IERR = -1;
}

// A DAMPRATI fault of a history, of the frequencies or of a ratio.
void damprati_fault(int LPU, const std::string& DETAIL, int& IERR, bool GROWTH = false) {
    for (const int u : fault_units(LPU, GROWTH)) {
        error_line(u);
        read_error(u, "DAMPRATI", {DETAIL});
    }
    IERR = -1;
}

std::string e14(double V) {
    return ed::E(V, 14, 6, 0, 1);
}

constexpr std::string_view kTooFewNote = "   Too few parameters specified !";

} // namespace

void PRODYN(const RecordStore& S, double& ALFA, double& BETA, double& GAMMA, double& C0ALF1, double& C0ALF2,
            int& IDYNPR, double& DYNPR4, int& IDYNSW, int ITMAX, std::int32_t* MSTRU,
            const std::int32_t* MEXHST, int NTHIST, int LPU, int& IERR) {
    const int start = IERR;
    // -- time integration --
    ALFA = -0.1;
    BETA = 0.3025;
    GAMMA = 0.6;
    RecordCursor c = RecordCursor::first(S, "CDYNPAR", LPU, IERR);
    if (c.pos() > 0) {
        BETA = GAMMA = -1.0; // a negative beta or gamma asks for the value derived from alpha
        if (c.has(1)) ALFA = c.real(1);
        if (c.has(2)) BETA = c.real(2);
        if (c.has(3)) GAMMA = c.real(3);
        // Outside -1/3 <= alpha <= 0 the HHT-alpha scheme is unstable: its high modes grow without
        // bound, so no result of the run could be trusted (a rounding margin of 1e-6 on -1/3).
        if (!(ALFA >= -(1.0 + 1.0e-6) / 3.0 && ALFA <= 0.0))
            return quoted_fault(LPU, "CDYNPAR", "   Alpha must lie between -1/3 and 0 :" + e14(ALFA), IERR,
                                true);
        if (BETA < 0.0) BETA = (1.0 - ALFA) * (1.0 - ALFA) * 0.25;
        if (GAMMA < 0.0) GAMMA = (1.0 - ALFA * 2.0) * 0.5;
        // The Newmark family is unconditionally stable for gamma >= 1/2 and beta >= (1/2 + gamma)^2/4;
        // below either bound a free vibration grows. The values derived from alpha lie on the beta
        // bound, hence the rounding margin.
        if (!(GAMMA >= 0.5 * (1.0 - 1.0e-9)))
            return quoted_fault(LPU, "CDYNPAR", "   Gamma must be at least 1/2 :" + e14(GAMMA), IERR, true);
        const double least = 0.25 * (0.5 + GAMMA) * (0.5 + GAMMA);
        if (!(BETA >= least * (1.0 - 1.0e-9)))
            return quoted_fault(
                LPU, "CDYNPAR",
                "   Beta must be at least (1/2 + gamma)**2/4 =" + e14(least) + " :" + e14(BETA), IERR, true);
    }
    // -- Rayleigh coefficients --
    C0ALF1 = C0ALF2 = 0.0;
    RecordCursor r = RecordCursor::first(S, "RAYLDAMP", LPU, IERR);
    if (r.pos() > 0) {
        if (r.n() < 2) return quoted_fault(LPU, "RAYLDAMP", kTooFewNote, IERR);
        C0ALF1 = r.real(1);
        C0ALF2 = r.real(2);
        // a negative coefficient is negative damping: it feeds energy into the motion
        for (const double a : {C0ALF1, C0ALF2})
            if (!(a >= 0.0))
                return quoted_fault(LPU, "RAYLDAMP", "   Negative damping coefficient    :" + e14(a), IERR,
                                    true);
    }
    // -- mass formulation --
    DYNPR4 = static_cast<double>(0.01f); // the single-precision 0.01 of the step loop
    RecordCursor lm = RecordCursor::first(S, "LUMPMASS", LPU, IERR);
    if (lm.pos() > 0 && lm.has(1)) DYNPR4 = lm.real(1);
    IDYNPR = RecordCursor::count(S, "CONSIMAS") > 0 ? 2 : 1;
    // -- predictor: both switches need a dynamic analysis, so both together are a fault --
    for (std::string_view kw : {"PCOR_ON", "PCOR_OFF"}) {
        if (RecordCursor::count(S, kw) < 1) continue;
        if (IDYNSW != 1) return quoted_fault(LPU, kw, " *CDYNAMIC* input not specified !!!    ", IERR);
        // The predictor pass of this form solves nothing: without corrector passes no equation of
        // motion would ever be solved.
        if (kw == "PCOR_ON" && ITMAX < 1)
            return quoted_fault(
                LPU, kw, "   The predictor-corrector form needs CITER with 1 or more iterations", IERR);
        if (kw == "PCOR_ON") IDYNSW = 2;
    }
    // -- damping ratios --
    RecordCursor d = RecordCursor::first(S, "DAMPRATI", LPU, IERR);
    if (d.pos() == 0) return;
    if (d.n() < 4) return quoted_fault(LPU, "DAMPRATI", kTooFewNote, IERR);
    int index[2] = {0, 0};
    for (int j = 0; j < 2; ++j) {
        if (!d.has(5 + j)) {
            index[j] = index[0];
            continue;
        }
        const int id = d.integer(5 + j);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        if (id < 0) return damprati_fault(LPU, "   Illegal Time Histroy ID      : " + ed::I(id, 10), IERR);
        if (id == 0) {
            index[j] = j == 0 ? 0 : index[0]; // history 2 of 0 is the same as history 1
            continue;
        }
        index[j] = find_external(id, MEXHST, NTHIST);
        if (index[j] < 1)
            return damprati_fault(LPU, "   Nonexisiting  Time History ID      : " + ed::I(id, 10), IERR);
    }
    const double xi1 = d.real(1), xi2 = d.real(2), f1 = d.real(3), f2 = d.real(4);
    // a negative ratio is negative damping: it feeds energy into the motion
    for (const double xi : {xi1, xi2})
        if (!(xi >= 0.0))
            return damprati_fault(LPU, "   Negative damping ratio          :" + e14(xi), IERR, true);
    // the two frequencies are positive and in range: a negative one gives negative damping
    for (int k : {3, 4})
        if (std::string f = value_range_fault(k, d.real(k), ValueKind::Frequency); !f.empty())
            return damprati_fault(LPU, f, IERR, true);
    if (!(f2 > f1)) return damprati_fault(LPU, "   Illegal Parameter(s) Specified", IERR);
    int e = 0;
    PTSTRU(MSTRU, "IDAMPSW", 1, LPU, e);
    PTSTRU(MSTRU, "IDMPHS1", index[0], LPU, e);
    PTSTRU(MSTRU, "IDMPHS2", index[1], LPU, e);
    PTTSTR(MSTRU, "DMPRA1", xi1, LPU, e);
    PTTSTR(MSTRU, "DMPRA2", xi2, LPU, e);
    PTTSTR(MSTRU, "DMPFQ1", f1, LPU, e);
    PTTSTR(MSTRU, "DMPFQ2", f2, LPU, e);
    if (e != 0) {
        error_line(LPU);
        IERR = -1;
        return;
    }
    RAYCOF(C0ALF1, C0ALF2, xi1, xi2, f1, f2);
}

// -- the model phase's adapter --

namespace {

void a_PRODYN(ModelPhase& M) {
    SizCtl& s = SIZCTL;
    const Ref1<std::int32_t> mexhst = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    PRODYN(M.store(), s.ALFA, s.BETA, s.GAMMA, s.C0ALF1, s.C0ALF2, s.IDYNPR, s.DYNPR4, s.IDYNSW, s.ITMAX,
           M.mstru().data(), mexhst.data(), MAXDIM.NTHIST, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> dynamic_parameter_routines() {
    return {{"PRODYN", a_PRODYN}};
}

} // namespace zerin
