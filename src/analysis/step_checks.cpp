/*
 * Brings coded switches up to date for a load step and checks a few options. WAKELM, BIFTIM and
 * EQLMSW compare an integer code, which holds a time or a load combination, with TIME or ILCOMB
 * and rewrite it once it falls due, so the next call starts from the new state. TimDepMat and
 * Event_Si gather sizes and array addresses and hand them to a routine supplied by the caller.
 * Failures are written to LPU and passed back through IERR, which stays untouched on success.
 */
#include "common/error_report.hpp"
#include "analysis/step_checks.hpp"

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "loads/impact/impact_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zerin {

namespace {

std::int32_t* mstru_of(std::int32_t* IW, double* RW) {
    return ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
}

} // namespace

void TimDepMat(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR, TimDepMat01Fn CHILD) {
    std::int32_t* mstru = mstru_of(IW, RW);
    int e = 0;
    const int nthist = GTSTRU(mstru, key::NTHIST, LPU, e);
    const int mxthst = GTSTRU(mstru, key::MXTHST, LPU, e);
    const int nma = GTSTRU(mstru, key::NMA, LPU, e);
    const int mxmapr = GTSTRU(mstru, key::MXMAPR, LPU, e);
    // The four look-ups share e, so CHILD runs only if none of them failed, and its own failure
    // comes back through the same e.
    if (e == 0)
        CHILD(nma, ar_opt<const std::int32_t>(IW, RW, "MATYP").data(), ar_opt<double>(IW, RW, "TMAPA").data(),
              mxmapr, nthist, ar_opt<const double>(IW, RW, "TIMHST").data(), mxthst,
              ar_opt<const std::int32_t>(IW, RW, "MPEVEC").data(),
              ar_opt<const double>(IW, RW, "TFLE").data(), TIME, LPU, e);
    if (e != 0) {
        unit_write(LPU, " * ERROR   IN ROUTINE TimDepMat *");
        --IERR;
    }
}

void IMPIEQ(const int* MIMPCT, const int* MNPC, const int* MPMNPC, const int* MEQN, int& IEQ, int LPU,
            int& IERR) {
    const int iel = MIMPCT[0], iend = MIMPCT[1];
    // IEQ keeps its old value on this way out, so the caller must test IERR before using it.
    if (iel == 0 || (iend != 1 && iend != 2)) {
        unit_write(LPU, "*** ERROR IN IMPIEQ ***");
        unit_write(LPU, " Is the Ship Impact Loadcase ");
        unit_write(LPU, "   terminated before all     ");
        unit_write(LPU, "  ship energy is absorbed?   ");
        --IERR;
        return;
    }
    // MPMNPC gives the 1-based place of the element's first node in MNPC. With place 5 and end 2
    // the index is 5 - 1 + 2 - 1 = 5, the sixth entry.
    const int node = MNPC[MPMNPC[iel - 1] - 1 + iend - 1];
    // MEQN holds six entries per node, so node 4 starts at index 18.
    IEQ = MEQN[6 * (node - 1)];
}

void WAKELM(int* MELACT, int NEL, int ILCOMB, int NEWLTY, double TIME, int, int&) {
    for (int e = 0; e < NEL; ++e) {
        const int code = MELACT[e];
        // Zero is an element already active. Negative codes stay as they are, and Final_Update
        // passes over elements whose code is not zero.
        if (code <= 0) continue;
        // Time code 250000 falls due at 2.5 and stays due afterwards; a combination code must
        // equal ILCOMB exactly.
        if (NEWLTY == 1 ? static_cast<double>(code) / 100000.0 <= TIME : code == ILCOMB) MELACT[e] = 0;
    }
}

void BIFTIM(int ILCOMB, double TIME, int& ITCODE, int IEIGSW, int& IDYNSW) {
    if (ITCODE < 10) return;
    // Code 25010 stands for (25010 - 10) / 10000 = 2.5.
    if (static_cast<double>(ITCODE - 10) / 10000.0 <= TIME) {
        // Overwriting the code with ILCOMB makes later calls return at the first test while the
        // combination is below 10.
        ITCODE = ILCOMB;
        if (IDYNSW == 0) IDYNSW = 1;
    } else if (IEIGSW == -2) {
        // Until the time is reached, this eigenvalue setting holds the run static.
        IDYNSW = 0;
    }
}

void EQLMSW(int ILCOMB, double TIME, std::int32_t* MSTRU, int LPU, int& IERR) {
    int e = 0;
    int code = GTSTRU(MSTRU, key::IQUILM, LPU, e);
    if (e == 0 && code != 0 && code != 99999999) {
        if (MAXDIM.NEWLTY == 1) {
            // The last four digits are the start and the rest the end, in hundredths; a minus sign
            // means still waiting. Code -12000500 turns positive at 5.00 and becomes 0 at 12.00.
            // One call makes one change only, so a step past both times needs a second call to
            // reach 0.
            const int a = std::abs(code);
            const double ton = static_cast<double>(a % 10000) / 100.0;
            const double toff = static_cast<double>(a / 10000) / 100.0;
            if (code > 0 && TIME >= toff)
                code = 0;
            else if (code < 0 && TIME >= ton)
                code = a;
        } else {
            // Here the code is the combination itself: -3 becomes 3 when combination 3 runs, and 0
            // at the next different one.
            if (code > 0 && code != ILCOMB)
                code = 0;
            else if (code < 0 && -code == ILCOMB)
                code = -code;
        }
        PTSTRU(MSTRU, key::IQUILM, code, LPU, e);
    }
    if (e != 0) {
        unit_write(LPU, " * ERROR   IN ROUTINE EQLMSW *");
        --IERR;
    }
}

// The counts are those of the control block, which the structure record mirrors. The refusal names
// the iteration record and the record of the element that cannot follow it, on the screen too.
void CHKOPT(std::int32_t*, int LPU, int& IERR) {
    const int nshell = SIZCTL.NSHELL, nel70 = SIZCTL.NEL70;
    if (SIZCTL.ITMAX == 0) return;
    if (nshell <= 0 && nel70 < 1) return;
    // With both kinds present the message names the shells only.
    const std::string record = nshell > 0 ? "SHELL" : "SUPERELM";
    const std::string what = nshell > 0 ? "the shell model of a joint" : "a super-element";
    unit_write(LPU, "*** ERROR IN CHKOPT ***");
    const std::string lines[] = {
        "   CITER: the equilibrium iterations cannot run with " + what + " (" + record + " record);",
        "   remove CITER (the steps then run without iterations) or the " + record + " record."};
    listing_and_screen(LPU, lines);
    IERR = -1;
}

void Event_Si(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR,
              SiLogEventFn CHILD) {
    std::int32_t* mstru = mstru_of(IW, RW);
    int e = 0;
    if (GTSTRU(mstru, key::NSI, LPU, e) < 1 || e != 0) return;
    const int nsirec = GTSTRU(mstru, key::NSIREC, LPU, e);
    const int mxsirec = GTSTRU(mstru, key::MXSIREC, LPU, e);
    const int mxsircpr = GTSTRU(mstru, key::MXSIRCPR, LPU, e);
    // An event takes three words of MEVENT, so a length of 300 lets CHILD store 100 events; NEVENT
    // is advanced by CHILD through the reference.
    if (e == 0)
        CHILD(ar_opt<const std::int32_t>(IW, RW, "MSIREC").data(),
              ar_opt<const double>(IW, RW, "TSIREC").data(), nsirec, mxsirec, NEVENT,
              ar_ref<std::int32_t>(IW, RW, "MEVENT").data(), static_cast<int>(ar_len(IW, "MEVENT") / 3),
              ar_ref<const std::int32_t>(IW, RW, "MELEX").data(), TIME, mxsircpr, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Event_Si ***");
        --IERR;
    }
}

} // namespace zerin
