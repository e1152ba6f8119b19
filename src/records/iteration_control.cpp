/*
 * Reads the records that steer the solution: iteration limits, load combinations, weighted control
 * nodes, the change from total to incremental loads, and load case times. The adapters at the end
 * connect each reader to SIZCTL and to the tables of the work array. The readers set defaults or
 * clear their output where needed, then let records override them, and stop at the first fault
 * with IERR at -1. PROT2I differs in that it rewrites load tables in place, so the total loads
 * must already be stored, and a second pass would subtract again.
 */
#include "records/iteration_control.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/counting.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {} // namespace

// Settings come in layers: the defaults for a model without records, then CITER, then LITER, which
// replaces only ITMAX. The order matters because LITER has to win over the cap applied to CITER.
void PROITR(const RecordStore& S, int& ITMAX, double& CMIN, double& CMINEG, double& CNEG, int& NITSTF,
            double& EPSIT, int& IARCBC, int LPU, int& IERR) {
    ITMAX = 0;
    CMIN = 0.0;
    CNEG = -2.0;
    NITSTF = 1;
    EPSIT = 0.0001;
    CMINEG = -0.0;
    IARCBC = 1;
    const bool arc_off = RecordCursor::count(S, "ARC_OFF") > 0;
    // IERR may hold a value on entry, so a failed conversion is recognised by a change from this
    // one rather than by a test against zero.
    const int start = IERR;
    RecordCursor c = RecordCursor::first(S, "CITER", LPU, IERR);
    if (c.pos() > 0) {
        // A CITER record without value 3 gets 10 iterations, not the 0 of a model without the
        // record.
        ITMAX = 10;
        if (c.has(1)) CMIN = c.real(1);
        if (c.has(2)) CNEG = c.real(2);
        if (c.has(3)) ITMAX = c.integer(3);
        if (c.has(4)) NITSTF = c.integer(4);
        if (c.has(5)) EPSIT = c.real(5);
        // The negative limit mirrors CMIN unless value 6 is given, so this must follow the reading
        // of CMIN: 0.05 gives -0.05.
        CMINEG = -CMIN;
        if (c.has(6)) CMINEG = c.real(6);
        if (c.has(7)) IARCBC = c.integer(7);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        // A CITER request for 50 iterations becomes 20, and a NITSTF of 0 becomes 1; neither is
        // reported.
        ITMAX = std::min(ITMAX, 20);
        NITSTF = std::max(NITSTF, 1);
        // Zero passes all four checks. Only the first bad entry is reported, in table order.
        struct Check {
            bool bad;
            const char* text;
            double value;
        } const checks[] = {{CMIN < 0.0, "Illegal CMIN-value       ", CMIN},
                            {CMINEG > 0.0, "Illegal CMINEG-value     ", CMINEG},
                            {CNEG > 0.0, "Illegal CNEG-value       ", CNEG},
                            {EPSIT < 0.0, "Illegal EPSIT-value      ", EPSIT}};
        for (const Check& k : checks)
            if (k.bad) {
                ILLVLR("INPPRO", k.text, k.value, LPU);
                error_in(LPU, "PROITR");
                IERR = -1;
                return;
            }
        // ARC_OFF overrides value 7 of the record, so it has to be applied after the values are
        // read.
        if (arc_off) IARCBC = 0;
    }
    RecordCursor l = RecordCursor::first(S, "LITER", LPU, IERR);
    if (l.pos() > 0) {
        // After a CITER capped at 20, LITER with 50 still gives 50; a LITER without a value gives
        // 1.
        ITMAX = l.has(1) ? l.integer(1) : 1; // no upper limit: LITER asks for this many
        if (IERR != start) return;
        if (arc_off) IARCBC = 0;
    }
}

void PROCOM(const RecordStore& S, int NLCOMB, int NLDCS, Ref1<std::int32_t> MCOMB, int LPU, int& IERR) {
    // Each combination has four words, number 2 starting at word 5. Until a record replaces it,
    // combination i stands for load case i alone.
    for (int i = 1; i <= NLCOMB; ++i) {
        std::int32_t* e = MCOMB.at((4LL * (i - 1)) + 1);
        e[0] = i;
        e[1] = e[2] = e[3] = 0;
    }
    const int start = IERR;
    RecordCursor c(S, "CCOMB", LPU, IERR);
    while (c.next()) {
        // a combination without a load case value is a record cut short, not a combination
        if (c.n() < 2) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROCOM - ",
                                 "TOO FEW VALUES IN \"CCOMB\" RECORD NO." + ed::I(c.occurrence(), 4) + ":" +
                                     ed::I(c.n(), 3) + ", AT LEAST 2 (COMBINATION, LOAD CASE)"});
            write_record_place(LPU, c.pos());
            IERR = -1;
            return;
        }
        const int comb = c.integer(1);
        int cases[3] = {0, 0, 0};
        // A record of two values gives one case and two zeros, and zero passes the range check
        // below as an empty place.
        for (int j = 0; j < 3; ++j) cases[j] = c.integer(2 + j); // 0 beyond the record
        if (IERR != start) return;
        // The number selects the row of MCOMB to write, so it must be in range before the address
        // is formed.
        if (comb < 1 || comb > NLCOMB) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROCOM - ", "INCORRECT LOAD COMBINATION NO."});
            unit_write(LPU, ccomb_combination_line(c.occurrence(), comb, NLCOMB));
            write_record_place(LPU, c.pos());
            IERR = -1;
            return;
        }
        for (int j = 0; j < 3; ++j)
            if (cases[j] < 0 || cases[j] > NLDCS) {
                old_form_error(LPU,
                               {" * ERROR   IN ROUTINE PROCOM - ", "INCORRECT LOAD CASE NO. IN \"CCOMB\""});
                unit_write(LPU, ccomb_case_line(c.occurrence(), 2 + j, cases[j], NLDCS));
                write_record_place(LPU, c.pos());
                IERR = -1;
                return;
            }
        // The whole row is replaced, default included; a second record for the same combination
        // does not add its cases to the first.
        std::int32_t* e = MCOMB.at((4LL * (comb - 1)) + 1);
        e[0] = cases[0];
        e[1] = cases[1];
        e[2] = cases[2];
        e[3] = 0;
    }
}

void PROCNO(const RecordStore& S, Ref1<std::int32_t> MCNODI, Ref1<double> MCNODR,
            Ref1<const std::int32_t> MNPEX, int NNP, int LPU, int& IERR) {
    const int start = IERR;
    RecordCursor c = RecordCursor::first(S, "CNODES", LPU, IERR);
    if (c.pos() == 0) return;
    // After one leading value come triples of node, dof and weight. Seven values give two nodes;
    // with nine, the incomplete third triple is ignored.
    const int nodes = std::max(0, (c.n() - 1) / 3);
    double sum = 0.0;
    for (int k = 1; k <= nodes; ++k) {
        // Triple k takes values 3k-1 to 3k+1, so the second takes 5, 6 and 7.
        const int ext = c.integer(3 * k - 1);
        int dof = c.integer(3 * k);
        double w = c.real(3 * k + 1);
        if (IERR != start) return;
        if (dof < 1 || dof > 6) {
            // kept as read, but said: a control dof that silently becomes another one misleads
            unit_write(LPU, " * WARNING IN ROUTINE PROCNO - ILLEGAL DOF" + ed::I(dof, 10) +
                                " OF CONTROL NODE" + ed::I(ext, 10) + ", DOF 4 WITH WEIGHT 0.0 USED");
            dof = 4;
            w = 0.0;
        }
        // The lookup also applies to a node whose dof was replaced, so an unknown number there is
        // still a fault.
        const int node = find_external(ext, MNPEX, NNP);
        if (node < 1) {
            ILLVAL("PROCNO", "Illegal CNODE node-number", ext, LPU);
            IERR = -1;
            return;
        }
        MCNODI((2 * (k - 1)) + 1) = node;
        MCNODI(2 * (k - 1) + 2) = dof;
        MCNODR(k) = w;
        // Absolute values keep weights of opposite sign from cancelling in the divisor.
        sum += std::fabs(w);
    }
    // Weights 3 and -1 become 0.75 and -0.25. A single node keeps its weight as given, and a sum
    // of zero is left alone because it cannot be divided by.
    if (nodes >= 2 && sum > 1e-20)
        for (int k = 1; k <= nodes; ++k) MCNODR(k) /= sum;
}

void PROT2I(const RecordStore& S, int NLDCS, int NNP, int NEL, Ref1<double> CLOADI, Ref1<double> DLOADI,
            Ref1<double> TEMPI, int MXTPEL, int LPU, int& IERR) {
    const int start = IERR;
    RecordCursor c = RecordCursor::first(S, "TOTL2INC", LPU, IERR);
    if (c.pos() == 0) return;
    // An empty record means all load cases, from 1 to NLDCS.
    const int f = c.has(1) ? c.integer(1) : 1;
    const int l = c.has(2) ? c.integer(2) : NLDCS;
    if (IERR != start) return;
    // a case outside the tables would subtract into the words after them
    if (f < 1 || l < f || l > NLDCS) {
        error_in(LPU, "PROT2I");
        unit_write(LPU, "   Illegal load case range of TOTL2INC     : " + ed::I(f, 10) + ed::I(l, 10));
        unit_write(LPU, value_line("   Number of load cases                    : ", NLDCS));
        IERR = -1;
        return;
    }
    // Subtracts the block of case L - 1 from that of case L. L must be at least 2, which holds
    // because the loop below ends at f + 1.
    auto difference = [](Ref1<double> a, std::int64_t per_case, int L) {
        for (std::int64_t i = 1; i <= per_case; ++i) a(per_case * (L - 1) + i) -= a(per_case * (L - 2) + i);
    };
    // Runs from the last case down so that each subtraction still finds the total of the case
    // before. Totals 10, 25, 45 become 10, 15, 20; going upwards, the third would be 45 - 15 = 30.
    // Case f keeps its total, and a range of one case changes nothing.
    for (int L = l; L >= f + 1; --L) {
        difference(CLOADI, 6LL * NNP, L);
        difference(DLOADI, 6LL * NEL, L);
        difference(TEMPI, static_cast<std::int64_t>(MXTPEL) * NEL, L);
    }
}

void PROLCT(const RecordStore& S, int NLDCS, Ref1<double> TIMELC, int LPU, int& IERR) {
    // The second pointer is one past the last word, as std::fill expects; the maximum turns a
    // negative count into an empty range.
    std::fill(TIMELC.at(1), TIMELC.at((std::max(NLDCS, 0)) + 1), 0.0);
    const int start = IERR;
    RecordCursor c(S, "LCASETIM", LPU, IERR);
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "PROLCT");
        read_error(LPU, "LCASETIM", {detail});
        IERR = -1;
    };
    while (c.next()) {
        if (c.n() < 2) return fail(value_line("   Too few parameters given      : ", c.n()));
        const int lc = c.integer(1);
        if (IERR != start) return;
        // A number that is too high only skips its record and reading goes on, whereas one below 1
        // ends it as a fault.
        if (lc > NLDCS) {
            // skipped as before, but no longer silently
            read_warning(LPU, "LCASETIM",
                         {value_line("   Load case number above the load cases, ignored : ", lc)});
            continue;
        }
        if (lc < 1) return fail(value_line("   Illegal loadcase number        : ", lc));
        // A load case named twice keeps the later time.
        TIMELC(lc) = c.real(2);
    }
}

// -- the model phase's adapters --

namespace {

// SIZCTL's own fields are passed by reference, so the defaults overwrite them even when the model
// has no iteration record.
void a_PROITR(ModelPhase& M) {
    SizCtl& s = SIZCTL;
    PROITR(M.store(), s.ITMAX, s.CMIN, s.CMINEG, s.CNEG, s.NITSTF, s.EPSIT, s.IARCBC, M.LPU, M.IERR);
}

void a_PROCOM(ModelPhase& M) {
    PROCOM(M.store(), SIZCTL.NLCOMB, SIZCTL.NLDCS, M.ints("MCOMB"), M.LPU, M.IERR);
}

void a_PROCNO(ModelPhase& M) {
    if (SIZCTL.NCNODS < 1) return; // no triples: nothing is stored
    PROCNO(M.store(), M.ints("MCNODI"), M.reals("MCNODR"), M.ints("MNPEX"), SIZCTL.NNP, M.LPU, M.IERR);
}

void a_PROT2I(ModelPhase& M) {
    // Leaves before the load tables are looked up when no subtraction is asked for.
    if (M.nocc("TOTL2INC") < 1) return;
    // These counts set the block length both for the offsets here and for the strides in PROT2I,
    // so the two must agree. With nnploa 10, the current vector takes words 1 to 60 of CLOADI and
    // load case 1 starts at 61.
    const int nnploa = M.geti(key::NNPLOA), nelloa = M.geti(key::NELLOA), mxtpel = SIZCTL.MXTPEL;
    // the first block of each table is the current load vector; load case 1 follows it
    PROT2I(M.store(), SIZCTL.NLDCS, nnploa, nelloa, M.reals_from("CLOADI", 6LL * nnploa + 1),
           M.reals_from("DLOADI", 6LL * nelloa + 1),
           M.reals_from("TEMPI", static_cast<std::int64_t>(mxtpel) * nelloa + 1), mxtpel, M.LPU, M.IERR);
}

void a_PROLCT(ModelPhase& M) {
    PROLCT(M.store(), SIZCTL.NLDCS, M.reals("TIMELC"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> iteration_control_routines() {
    return {{"PROITR", a_PROITR},
            {"PROCOM", a_PROCOM},
            {"PROCNO", a_PROCNO},
            {"PROT2I", a_PROT2I},
            {"PROLCT", a_PROLCT}};
}

} // namespace zerin
