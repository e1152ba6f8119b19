/*
 * Turns three kinds of start-state record into numbers that the analysis reads: values per node in
 * DYNWA and VELINI, and the imperfection settings of the model phase. Both PROICO and ZEFIVE write
 * DYNWA, so where they meet on a node the later write stays. Each reader stops at its first fault,
 * reports it on the listing and sets IERR to -1, leaving what it has already stored. The adapters
 * at the end fetch arrays and sizes from the work array and SIZCTL, and after an error-free ZEFIVE
 * compare the start times with the time records.
 */
#include "records/initial_state.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/counting.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// Column-curve codes: the tens 1 to 7 with a unit digit 0 to 5.
bool column_curve(int CODE) {
    // 34 passes; 36 fails on its unit digit and 80 on the range.
    return CODE >= 10 && CODE <= 75 && CODE % 10 <= 5;
}

// Returns void so that ZEFIVE can report and leave in one return statement.
void velocity_fault(int LPU, std::string_view TEXT, int V, int& IERR) {
    error_in(LPU, "ZEFIVE");
    read_error(LPU, "INI_VELO", {value_line(TEXT, V)});
    IERR = -1;
}

// Writes the record's velocity into node K: DYNWA when it starts at once, else VELINI.
void write_node(const RecordCursor& c, int K, Ref1<double> DYNWA, Ref1<double> VELINI) {
    // Value 2 is the start time. The two targets are separate arrays, so a node may hold an
    // immediate velocity and a delayed one together.
    const double t = c.real(2);
    if (std::fabs(t) <= 1e-20) {
        // Node 3 fills words 13 to 18 from values 3 to 8.
        for (int j = 0; j < 6; ++j) DYNWA(6 * (K - 1) + j + 1) = c.real(3 + j);
    } else {
        // The start time goes in front of the six velocities, hence seven words from value 2 on:
        // node 3 fills words 15 to 21. A second delayed record for the node replaces the first.
        for (int j = 0; j < 7; ++j) VELINI(7 * (K - 1) + j + 1) = c.real(2 + j);
    }
}

} // namespace

void PROICO(const RecordStore& S, int NNP, Ref1<double> DYNWA, int LPU, int& IERR) {
    RecordCursor c(S, 46, LPU, IERR);
    while (c.next()) {
        const int type = c.integer(2), node = c.integer(3);
        if (!c.ok()) return;
        // The number indexes DYNWA directly, with no search among external numbers, so this check
        // must stay ahead of the write below.
        if (node < 1 || node > NNP) {
            error_in(LPU, "PROICO");
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROICO - INCORRECT NP NO."});
            IERR = -1;
            return;
        }
        if (type != 2) {
            error_in(LPU, "PROICO");
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROICO - ILLEGAL INITIAL ", "CONDITION TYPE GIVEN"});
            IERR = -1;
            return;
        }
        // Node 4 fills words 19 to 24. These are assignments, so a repeated node keeps its last
        // record.
        for (int j = 0; j < 6; ++j) DYNWA(6 * (node - 1) + j + 1) = c.real(5 + j);
    }
}

void PROIND(const RecordStore& S, double& SIZIND, int& INDPAT, int& INDLOA, int NLCOMB, int NLDCS, int LPU,
            int& IERR) {
    // Cleared before the search, so that a model without the record leaves no old values behind.
    SIZIND = 0.0;
    INDPAT = 0;
    INDLOA = 0;
    RecordCursor c = RecordCursor::first(S, "CINIDEF", LPU, IERR);
    if (c.pos() == 0) return;
    SIZIND = c.real(1);
    INDPAT = c.integer(2);
    INDLOA = c.integer(3);
    if (!c.ok()) return;
    // Every fault ends the check with the flag set: the driver stops on a negative flag.
    const double m = SIZIND;
    // One number carries two meanings, split by range: up to 0.1 it is a size e/L, and above the
    // refused gap a column-curve code. The limits are floats widened to double; 0.1F is slightly
    // more than 0.1, so a size entered as 0.1 still passes.
    if (m < 0.0) {
        ILLVLR("PROIND", "Illegal intial deformation magnintude in CINIDEF record : ", m, LPU);
        IERR = -1;
        return;
    }
    if (m > double{0.1F} && m < double{0.9999F}) {
        ILLVLR("PROIND", "Unreasonable intitial def. magnitude in CINIDEF : e/L =", m, LPU);
        IERR = -1;
        return;
    }
    // Only values from 0.9999F on get here, the check before having refused those below. The
    // nearest whole number is tested: 1.0 gives code 1 and is refused, 34 is accepted. SIZIND
    // itself keeps the value as read.
    if (m > double{0.999F}) {
        std::int32_t code = 0;
        nint_checked(m, code);
        if (!column_curve(code)) {
            ILLVAL("PROIND", "Illegal column curve specified in CINIDEF record : Code =", code, LPU);
            IERR = -1;
            return;
        }
    }
    if (INDPAT < 0 || INDPAT > 2) {
        ILLVAL("PROIND", "Illegal imperfection pattern in CINIDEF record : Code =", INDPAT, LPU);
        IERR = -1;
        return;
    }
    // With 3 combinations and 8 load cases, load 5 is refused; with no combinations it is load
    // case 5. Zero passes in both.
    if (INDLOA < 0 || INDLOA > (NLCOMB > 0 ? NLCOMB : NLDCS)) {
        ILLVAL("PROIND", "Illegal load specified in CINIDEF record : Load =", INDLOA, LPU);
        IERR = -1;
    }
}

void ZEFIVE(const RecordStore& S, Ref1<double> DYNWA, int NNP, int NEL, int NMA,
            Ref1<const std::int32_t> MELMAT, Ref1<const std::int32_t> MEXMAT, Ref1<const std::int32_t> MNPEX,
            Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC, Ref1<double> VELINI, int LPU,
            int& IERR) {
    RecordCursor c(S, "INI_VELO", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        // The type, the start time and six velocities make eight values; the IDs of nodes or
        // materials begin at value 9.
        if (n < 8) return velocity_fault(LPU, "   Too few parameters given      : ", n, IERR);
        const int type = c.integer(1);
        if (!c.ok()) return;
        if (type != 1 && type != 2)
            return velocity_fault(LPU, "   Illegal Init-Velocity  Type : ", type, IERR);
        // Without an ID list the record covers the whole model, and type 1 or 2 makes no
        // difference.
        if (n == 8) {
            for (int k = 1; k <= NNP; ++k) write_node(c, k, DYNWA, VELINI);
            continue;
        }
        for (int v = 9; v <= n; ++v) {
            const int id = c.integer(v);
            if (!c.ok()) return;
            if (type == 1) {
                if (id < 1) return velocity_fault(LPU, "   Illegal Node  ID number : ", id, IERR);
                // The external ID becomes a position 1..NNP, which write_node needs for its index;
                // 0 means not found.
                const int k = LOCINT(id, MNPEX, NNP);
                if (k == 0) return velocity_fault(LPU, "   Nonexisiting  Node ID number : ", id, IERR);
                write_node(c, k, DYNWA, VELINI);
                continue;
            }
            if (id < 1) return velocity_fault(LPU, "   Illegal Material ID number : ", id, IERR);
            const int im = LOCINT(id, MEXMAT, NMA);
            if (im == 0) return velocity_fault(LPU, "   Nonexisiting  Material ID number : ", id, IERR);
            // Elements hold the internal material index, so the comparison uses im and not the ID.
            // A node shared by several elements is written repeatedly with the same values.
            for (int e = 1; e <= NEL; ++e) {
                if (MELMAT(e) != im) continue;
                // The next element's start ends the list: starts 5 and 7 give entries 5 and 6. The
                // last element needs the entry at NEL + 1.
                for (int j = MPMNPC(e); j < MPMNPC(e + 1); ++j) write_node(c, MNPC(j), DYNWA, VELINI);
            }
        }
    }
}

namespace {

void a_PROICO(ModelPhase& M) {
    // the initial conditions are those of a dynamic analysis: a static run books no DYNWA
    const Ref1<double> dynwa = ar_opt<double>(M.IW, M.RW, "DYNWA");
    if (!dynwa) return;
    PROICO(M.store(), M.geti(key::NNP), dynwa, M.LPU, M.IERR);
}

void a_PROIND(ModelPhase& M) {
    PROIND(M.store(), M.SIZIND, M.INDPAT, M.INDLOA, SIZCTL.NLCOMB, SIZCTL.NLDCS, M.LPU, M.IERR);
}

// The time the last step of the time records starts at: each record steps by whole time steps from
// the end of the one before, with a shorter last step for a rest (within round-off of a whole step
// there is none). 0 without time records.
double last_step_start(ModelPhase& M) {
    const Ref1<const double> ctrloa = ar_opt<const double>(M.IW, M.RW, "CTRLOA");
    const int rows = SIZCTL.NLOADS;
    // A row of CTRLOA is ten words, with the end time in word 1 and the step in word 2; the length
    // check keeps the reads below inside the table.
    if (MAXDIM.NEWLTY != 1 || !ctrloa || rows < 1 || 10LL * rows > ar_len(M.IW, "CTRLOA")) return 0.0;
    const double before = rows > 1 ? ctrloa(10LL * (rows - 2) + 1) : 0.0;
    const double end = ctrloa(10LL * (rows - 1) + 1), dt = ctrloa(10LL * (rows - 1) + 2);
    if (!(dt > 0.0) || !(end > before)) return before;
    // The small addition keeps round-off from losing a step when the quotient falls just below a
    // whole number.
    const double whole = std::floor((end - before) / dt + 1.0e-6);
    const bool exact = std::fabs(before + whole * dt - end) <= 1.0e-6 * dt;
    // From 0 to 1 with step 0.3, three whole steps leave a rest, so the last step starts at 0.9;
    // with step 0.25 the fourth ends exactly at 1 and starts at 0.75. The maximum stops a record
    // much shorter than its step from giving a time before its start.
    return before + std::max(whole - (exact ? 1.0 : 0.0), 0.0) * dt;
}

// An INI_VELO record whose start time no step of the time records reaches (a delayed velocity is
// given at the start of the first step at or after its time) is said on the listing: its velocity
// is never given.
void warn_unreached_velocities(ModelPhase& M) {
    const double last = last_step_start(M);
    if (MAXDIM.NEWLTY != 1 || SIZCTL.NLOADS < 1) return;
    const Ref1<const double> ctrloa = ar_ref<const double>(M.IW, M.RW, "CTRLOA");
    const double end = ctrloa(10LL * (SIZCTL.NLOADS - 1) + 1);
    const double tol = 1.0e-6 * std::max(ctrloa(10LL * (SIZCTL.NLOADS - 1) + 2), 0.0);
    // A local error flag keeps this second reading of the records from changing the phase's IERR.
    int e = 0, k = 0;
    RecordCursor c(M.store(), "INI_VELO", M.LPU, e);
    while (c.next()) {
        ++k;
        const double t = c.real(2);
        // Immediate velocities are passed over. With the last step starting at 0.75, a start time
        // of 0.7 is served by that step, while 0.8 is warned about even if the run ends at 1.
        if (!(t > 1.0e-20) || t <= last + tol) continue;
        unit_write(M.LPU, "");
        unit_write(M.LPU, "  *** WARNING: INI_VELO record" + ed::I(k, 4) + ": its velocity starts at time" +
                              ed::F(t, 12, 4));
        unit_write(M.LPU, "      the last step starts at time" + ed::F(last, 12, 4) + " and the run ends at" +
                              ed::F(end, 12, 4) + ": no step gives this velocity");
    }
}

void a_ZEFIVE(ModelPhase& M) {
    ZEFIVE(M.store(), M.reals("DYNWA"), M.geti(key::NNP), M.geti(key::NEL), M.geti(key::NMA),
           M.ints("MELMAT"), M.ints("MEXMAT"), M.ints("MNPEX"), M.ints("MNPC"), M.ints("MPMNPC"),
           M.reals("VELINI"), M.LPU, M.IERR);
    if (M.IERR == 0) warn_unreached_velocities(M);
}

} // namespace

std::vector<InpproService> initial_state_routines() {
    return {{"PROICO", a_PROICO}, {"PROIND", a_PROIND}, {"ZEFIVE", a_ZEFIVE}};
}

} // namespace zerin
