/*
 * Turns numbered sets of six end-fixation flags into one code per element node. read_sets runs
 * first and leaves each set's ID in MEXFIX and its packed code at the same position of MSCRA;
 * SESFIX then takes one GELREF1 record per element and resolves its references through that pair
 * of arrays. The sets must therefore be complete before the first element is read. The first fault
 * ends the call, and codes already written to MELFIX stay there.
 */
#include "records/end_fixations.hpp"

#include <algorithm>
#include <string>

#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kConnected = 111111;

// The error line, the read error of KEYWORD with DETAILS, and the flag; false.
bool fixation_fault(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS,
                    int& IERR) {
    // Returning false lets read_sets leave with the report in a single statement; SESFIX returns
    // nothing, so it calls this and then returns by itself.
    error_in(LPU, "SESFIX");
    read_error(LPU, KEYWORD, DETAILS);
    IERR = -1;
    return false;
}

// The fixation sets of the BELFIX records; false after a fault.
bool read_sets(const RecordStore& S, int NBLFIX, Ref1<std::int32_t> MEXFIX, std::int32_t* CODES, int LPU,
               int& IERR) {
    RecordCursor c(S, "BELFIX", LPU, IERR);
    for (int k = 1; k <= NBLFIX; ++k) {
        if (!c.next()) return fixation_fault(LPU, "BELFIX", {"   Record(s) missing !   "}, IERR);
        // The flags sit at values 5 to 10, so ten values are the least a set can have; value 4 is
        // not read.
        if (c.n() < 10)
            return fixation_fault(LPU, "BELFIX", {value_line("   Too few parameters given      : ", c.n())},
                                  IERR);
        const int id = c.integer(1), opt = c.integer(2), trano = c.integer(3);
        int flags[6];
        for (int j = 0; j < 6; ++j) flags[j] = c.integer(5 + j);
        if (!c.ok()) return false;
        if (id < 1) return fixation_fault(LPU, "BELFIX", {value_line("   Illegal ID number : ", id)}, IERR);
        // Only the k - 1 positions filled so far are searched, so an ID is compared with the sets
        // before it and not with itself.
        if (find_external(id, MEXFIX, k - 1) != 0)
            return fixation_fault(LPU, "BELFIX", {value_line("   Actual ID is doubly defined    : ", id)},
                                  IERR);
        if (opt == 2) return fixation_fault(LPU, "BELFIX", {"   *OPT* equal to 2 not available."}, IERR);
        // This is a message only: IERR is not touched, and the set is still stored with its flags
        // doubled below.
        if (trano != 0)
            read_error(LPU, "BELFIX",
                       {"   *TRANO* different from 0 not available.", value_line("   BELFIX ID : ", id)});
        // The range check has to come before the doubling: a 2 in the input is refused, while a 2
        // made from a 1 is kept.
        for (int j = 0; j < 6; ++j)
            if (flags[j] < 0 || flags[j] > 1)
                return fixation_fault(LPU, "BELFIX",
                                      {value_line("   Illegal Fixation Code number   : ", j + 1),
                                       value_line("   Given for ID                   : ", id)},
                                      IERR);
        // For example, flags 1 0 1 1 0 0 become 2 0 2 2 0 0; released directions stay 0.
        if (trano != 0)
            for (int& f : flags) f *= 2;
        int code = 0, ndig = 6;
        DIGINT(flags, code, 1, ndig);
        // ID and code share position k, which is what lets SESFIX go from a found ID straight to
        // its code.
        MEXFIX(k) = id;
        CODES[k - 1] = code;
    }
    return true;
}

} // namespace

void SESFIX(const RecordStore& S, int NBLFIX, int NEL, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> MEXFIX, Ref1<std::int32_t> MELFIX,
            Ref1<std::int32_t> MSCRA, int LPU, int& IERR) {
    if (NBLFIX < 1) return;
    std::fill(MEXFIX.at(1), MEXFIX.at(NBLFIX + 1), 0);
    std::fill(MSCRA.at(1), MSCRA.at(NBLFIX + 1), 0);
    if (!read_sets(S, NBLFIX, MEXFIX, view_head(MSCRA, NBLFIX), LPU, IERR)) return;
    RecordCursor c(S, "GELREF1", LPU, IERR);
    for (int k = 1; k <= NEL; ++k) {
        if (!c.next()) {
            fixation_fault(LPU, "GELREF1", {"   Record(s) missing !   "}, IERR);
            return;
        }
        const int e = c.integer(1), g = c.integer(9), f = c.integer(10);
        if (!c.ok()) return;
        if (e < 1 || e > NEL) {
            error_in(LPU, "SESFIX");
            IERR = -1;
            return;
        }
        // m is the element's node count, taken from two neighbouring start positions. A negative g
        // moves the node list back by m values: with m = 2 it starts at value 15 instead of 13,
        // and the record then needs 16 values.
        const int m = MPMNPC(e + 1) - MPMNPC(e), first = g < 0 ? 13 + m : 13;
        std::int32_t* codes = MELFIX.at(MPMNPC(e));
        // the code of the reference R: 0 or below fully connected, else the set's code (0: no such set)
        const auto code_of = [&](int R) {
            if (R < 1) return kConnected;
            const int i = find_external(R, MEXFIX, NBLFIX);
            return i == 0 ? 0 : MSCRA(i);
        };
        const auto bad_reference = [&](int R) {
            fixation_fault(LPU, "GELREF1",
                           {value_line("   Illegal *BELFIX* Reference     : ", R),
                            value_line("   Specified For Element (ext.no) : ", MELEX(k))},
                           IERR);
        };
        // Any f other than -1 is one reference for the whole element, so f = 0 gives all m nodes
        // 111111. Only -1 leads to the list with one reference per node.
        if (f != -1) {
            const int code = code_of(f);
            if (code == 0) return bad_reference(f);
            std::fill(codes, codes + m, code);
            continue;
        }
        // one reference per node: the list must be there whole
        if (c.n() < first + m - 1) {
            fixation_fault(LPU, "GELREF1", {value_line("   Too few parameters given      : ", c.n())}, IERR);
            return;
        }
        for (int j = 1; j <= m; ++j) {
            const int r = c.integer(first + j - 1);
            if (!c.ok()) return;
            // In the node list a negative reference is a fault, unlike for f, where values below
            // -1 count as connected. Zero still means connected here.
            const int code = r < 0 ? 0 : code_of(r);
            if (code == 0) return bad_reference(r);
            codes[j - 1] = code;
        }
    }
}

namespace {

// Without sets it returns before asking for an array, so MELFIX is left as it was.
void a_SESFIX(ModelPhase& M) {
    const int nblfix = M.geti(key::NBLFIX);
    if (nblfix < 1) return;
    SESFIX(M.store(), nblfix, M.geti(key::NEL), M.ints("MELEX"), M.ints("MPMNPC"), M.ints("MEXFIX"),
           M.ints("MELFIX"), M.ints("MSCRA"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> end_fixation_routines() {
    return {{"SESFIX", a_SESFIX}};
}

} // namespace zerin
