/*
 * Fills the element activation table and the hinge tables from their input records. PROACT stores
 * the load case in which an element wakes up. PROHIN works from general to specific: node counts,
 * then defaults, then the NO_MNODE, PLASTHIN and CELHINX records, each able to overwrite what the
 * step before it set. The helpers return false once a fault is written, which ends PROHIN; entries
 * stored until then remain. Both processors clear their tables in a new run only (IRESTA = 0), so
 * a restart changes just the entries its records name.
 */
#include "records/activation_hinges.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// The processor's error line, the quoted read-error header of KEYWORD and the details; IERR := -1.
void hinge_fault(int LPU, std::string_view NAME, std::string_view KEYWORD,
                 std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, NAME);
    quoted_read_error(LPU, KEYWORD, DETAILS);
    IERR = -1;
}

// The fault kinds of the hinge records and their detail lines.
const std::string kTooFewForId = "   Too few parameters given for ID       : ";
const std::string kTooManyForId = "   Too many elements specified for ID    : ";
const std::string kIllegal = "   Illegal external number               : ";
const std::string kMissing = "   Nonexsisting external number          : ";
const std::string kParams = "   Illegal parameters for ID             : ";
const std::string kWake = "   Illegal load-case number for \"wake-up\" : ";

// Values FIRST .. FIRST+2 as the three switches; false (fault written) when one is not 0 or 1.
bool switches(RecordCursor& c, int FIRST, int* SW, std::string_view KEYWORD, int LPU, int& IERR) {
    // The values go to the caller's own array first, so a bad switch leaves MELHIN as it was for
    // this record.
    for (int k = 0; k < 3; ++k) {
        SW[k] = c.integer(FIRST + k);
        if (SW[k] < 0 || SW[k] > 1) {
            hinge_fault(LPU, "PROHIN", KEYWORD, {value_line(kParams, SW[k])}, IERR);
            return false;
        }
    }
    return true;
}

void set_switches(Ref1<std::int32_t> MELHIN, int E, const int* SW) {
    // Three words per element: element 4 owns words 10 to 12.
    for (int k = 1; k <= 3; ++k) MELHIN(3 * (E - 1) + k) = SW[k - 1];
}

// Internal element of value K of the record; 0 (fault written) when it is below 1 or unknown.
int element_of(RecordCursor& c, int K, Ref1<const std::int32_t> MELEX, int NEL, std::string_view KEYWORD,
               int LPU, int& IERR) {
    const int ext = c.integer(K);
    if (ext < 1) {
        hinge_fault(LPU, "PROHIN", KEYWORD, {value_line(kIllegal, ext)}, IERR);
        return 0;
    }
    // An unknown number comes back below 1, which the callers test before they use it as an index.
    const int e = find_external(ext, MELEX, NEL);
    if (e < 1) hinge_fault(LPU, "PROHIN", KEYWORD, {value_line(kMissing, ext)}, IERR);
    return e;
}

bool node_counts(const RecordStore& S, int NNP, Ref1<const std::int32_t> MNPEX, Ref1<std::int32_t> MXAFNP,
                 int MXELNP, int LPU, int& IERR) {
    RecordCursor c(S, "CNOHINX", LPU, IERR);
    while (c.next()) {
        const int node = c.integer(1), count = c.integer(2);
        // hinge_fault returns nothing, so the comma expression writes the fault and then yields
        // false.
        if (c.n() < 2)
            return hinge_fault(LPU, "PROHIN", "CNOHINX", {value_line(kTooFewForId, c.n())}, IERR), false;
        if (c.n() > 2)
            return hinge_fault(LPU, "PROHIN", "CNOHINX", {value_line(kTooManyForId, c.n())}, IERR), false;
        if (node < 1) return hinge_fault(LPU, "PROHIN", "CNOHINX", {value_line(kIllegal, node)}, IERR), false;
        const int i = find_external(node, MNPEX, NNP);
        if (i < 1) return hinge_fault(LPU, "PROHIN", "CNOHINX", {value_line(kMissing, node)}, IERR), false;
        // The count must lie in 1 to MXELNP; the detail line quotes the node, not the count.
        if (count < 1 || count > MXELNP)
            return hinge_fault(LPU, "PROHIN", "CNOHINX", {value_line(kParams, node)}, IERR), false;
        // A second record for the same node replaces the count of the first.
        MXAFNP(i) = count;
    }
    // Reports a reading fault of the cursor to PROHIN, which then stops like after any other
    // fault.
    return c.ok();
}

bool beam_switches(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX,
                   Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELHIN, int LPU, int& IERR) {
    RecordCursor c(S, "PLASTHIN", LPU, IERR);
    while (c.next()) {
        if (c.n() < 3)
            return hinge_fault(LPU, "PROHIN", "PLASTHIN", {value_line(kTooFewForId, c.n())}, IERR), false;
        // Three switches and at most one entry per element: with NEL = 10 a record of 14 values
        // names 11 elements and is refused.
        if (c.n() > NEL + 3)
            return hinge_fault(LPU, "PROHIN", "PLASTHIN", {value_line(kTooManyForId, c.n() - 3)}, IERR),
                   false;
        int sw[3];
        if (!switches(c, 1, sw, "PLASTHIN", LPU, IERR)) return false;
        // Switches alone apply to every beam, and elements of other types are passed over. In the
        // form with a list, naming such an element is a fault.
        if (c.n() == 3) {
            for (int e = 1; e <= NEL; ++e)
                if (MELTYP(e) == kBeamType) set_switches(MELHIN, e, sw);
            continue;
        }
        for (int k = 4; k <= c.n(); ++k) {
            const int e = element_of(c, k, MELEX, NEL, "PLASTHIN", LPU, IERR);
            if (e < 1) return false;
            if (MELTYP(e) != kBeamType)
                return hinge_fault(LPU, "PROHIN", "PLASTHIN",
                                   {value_line("   Illegal element    type for element   : ", MELEX(e))},
                                   IERR),
                       false;
            // Records apply in input order, so a later one wins. A general record after a specific
            // one resets that element as well.
            set_switches(MELHIN, e, sw);
        }
    }
    return c.ok();
}

bool element_switches(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX,
                      Ref1<std::int32_t> MELHIN, int LPU, int& IERR) {
    RecordCursor c(S, "CELHINX", LPU, IERR);
    while (c.next()) {
        if (c.n() < 4)
            return hinge_fault(LPU, "PROHIN", "CELHINX", {value_line(kTooFewForId, c.n())}, IERR), false;
        if (c.n() > 4)
            return hinge_fault(LPU, "PROHIN", "CELHINX", {value_line(kTooManyForId, c.n())}, IERR), false;
        // The element is value 1 and its switches are values 2 to 4. Its type is not tested here,
        // unlike in beam_switches.
        const int e = element_of(c, 1, MELEX, NEL, "CELHINX", LPU, IERR);
        if (e < 1) return false;
        int sw[3];
        if (!switches(c, 2, sw, "CELHINX", LPU, IERR)) return false;
        set_switches(MELHIN, e, sw);
    }
    return c.ok();
}

} // namespace

void PROACT(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELACT,
            int IRESTA, int NEWLTY, int MXWAKE, int LPU, int& IERR) {
    // For other values of IRESTA neither the table nor the records are touched.
    if (IRESTA != 0 && IRESTA != 1) return;
    if (IRESTA == 0)
        for (int e = 1; e <= NEL; ++e) MELACT(e) = 0;
    RecordCursor c(S, "ACTIVELM", LPU, IERR);
    while (c.next()) {
        const int w = NEWLTY == 1 ? c.truncated(2, 100000.0) : c.integer(2);
        if (!c.ok()) return;
        // a load case beyond the load combinations never comes: the element would stay out of the
        // model and leave its nodes without stiffness
        if (w < 1 || (MXWAKE > 0 && w > MXWAKE))
            return hinge_fault(LPU, "PROACT", "ACTIVELM", {value_line(kWake, w)}, IERR);
        // The element numbers start at value 3, so two values do not count; a record with nothing
        // after them assigns no element.
        if (c.n() - 2 > NEL)
            return hinge_fault(LPU, "PROACT", "ACTIVELM",
                               {value_line("   Too many elements specified           : ", c.n() - 2)}, IERR);
        for (int k = 3; k <= c.n(); ++k) {
            const int ext = c.integer(k);
            if (!c.ok()) return;
            // Numbers below 1 are not looked up and share the fault for unknown elements.
            const int e = ext < 1 ? 0 : find_external(ext, MELEX, NEL);
            if (e < 1)
                return hinge_fault(LPU, "PROACT", "ACTIVELM",
                                   {value_line("   Illegal external element number       : ", ext),
                                    value_line("   The elem is assigned to load-case  no.: ", w)},
                                   IERR);
            // Since w is at least 1, a nonzero entry means the element was assigned before in this
            // run. A restart starts from the kept table, so there a new load case simply replaces
            // the old one.
            if (IRESTA == 0 && MELACT(e) != 0)
                return hinge_fault(LPU, "PROACT", "ACTIVELM",
                                   {"   \"Wake up\" load case defined twice for   ",
                                    value_line("   element number                        : ", ext)},
                                   IERR);
            MELACT(e) = w;
        }
    }
}

void PROHIN(const RecordStore& S, int NEL, int NNP, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MNPEX, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELHIN,
            Ref1<std::int32_t> MXAFNP, int MXELNP, int IRESTA, int LPU, int& IERR) {
    // Valid counts start at 1, so -1 marks a node that no CNOHINX record names.
    if (IRESTA == 0)
        for (int i = 1; i <= NNP; ++i) MXAFNP(i) = -1;
    if (!node_counts(S, NNP, MNPEX, MXAFNP, MXELNP, LPU, IERR)) return;
    // The defaults must be set before the records below are applied, or they would wipe out their
    // switches.
    if (IRESTA == 0)
        for (int k = 1; k <= 3 * NEL; ++k) MELHIN(k) = 0;
    RecordCursor first = RecordCursor::first(S, "NO_MNODE", LPU, IERR);
    // Position 0 means the record is absent. It works as a flag, so any value on it is a fault.
    if (first.pos() != 0) {
        if (first.n() > 0)
            return hinge_fault(LPU, "PROHIN", "NO_MNODE", {value_line(kTooManyForId, first.n())}, IERR);
        // Changes only the third switch, so in a new run a beam gets 0, 0, 1. A PLASTHIN record
        // with 1, 1, 0 then replaces all three.
        for (int e = 1; e <= NEL; ++e)
            if (MELTYP(e) == kBeamType) MELHIN(3 * (e - 1) + 3) = 1;
    }
    if (!beam_switches(S, NEL, MELEX, MELTYP, MELHIN, LPU, IERR)) return;
    // The result is not needed: this is the last step, and a fault has already set IERR.
    element_switches(S, NEL, MELEX, MELHIN, LPU, IERR);
}

namespace {

void a_PROACT(ModelPhase& M) {
    // 0 switches off the upper limit in PROACT. Otherwise the limit is the number of load
    // combinations, or MXLDCS when there are none: NLCOMB = 12 gives 12, NLCOMB = 0 with MXLDCS =
    // 5 gives 5.
    const int mxwake = MAXDIM.NEWLTY == 1 ? 0 : SIZCTL.NLCOMB != 0 ? SIZCTL.NLCOMB : SIZCTL.MXLDCS;
    PROACT(M.store(), M.geti(key::NEL), M.ints("MELEX"), M.ints("MELACT"), SIZCTL.IRESTA, MAXDIM.NEWLTY,
           mxwake, M.LPU, M.IERR);
}

void a_PROHIN(ModelPhase& M) {
    PROHIN(M.store(), M.geti(key::NEL), M.geti(key::NNP), M.ints("MELEX"), M.ints("MNPEX"), M.ints("MELTYP"),
           M.ints("MELHIN"), M.ints("MXAFNP"), SIZCTL.MXELNP, SIZCTL.IRESTA, M.LPU, M.IERR);
}

} // namespace

// Pairs each routine name with its adapter, which supplies the arrays and the control values.
std::vector<InpproService> activation_hinge_routines() {
    return {{"PROACT", a_PROACT}, {"PROHIN", a_PROHIN}};
}

} // namespace zerin
