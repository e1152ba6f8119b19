/*
 * Turns JOINTGAP records, each a gap, a node and one or more beams, into three-word entries of
 * MJNGAP, one per listed beam. Pro_JntGap counts entries across the records and checks the count
 * against the booked number before it writes. External node and element numbers are looked up and
 * stored as internal ones, and the first fault ends the reading. a_Pro_JntGap takes the arrays and
 * counts from the model phase and does nothing when the lookup of MJNGAP fails.
 */
#include "records/joint_gaps.hpp"

#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "input/input_value_keys.hpp"
#include "records/model_phase.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

bool gap_fault(int LPU, const std::string& DETAIL, int& IERR) {
    error_in(LPU, "Pro_JntGap");
    quoted_read_error(LPU, "JOINTGAP", {DETAIL});
    IERR = -1;
    return false;
}

} // namespace

void Pro_JntGap(const RecordStore& S, int NGAPSPEC, int NEL, Ref1<const std::int32_t> MELEX, int NNP,
                Ref1<const std::int32_t> MNPEX, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MJNGAP,
                int LPU, int& IERR) {
    const int start = IERR;
    int k = 0;
    // a further entry; more than booked writes the error line alone
    auto next_entry = [&]() {
        if (++k <= NGAPSPEC) return true;
        error_in(LPU, "Pro_JntGap");
        IERR = -1;
        return false;
    };
    // the internal number of the beam EXT, or 0 after the fault's lines
    auto beam = [&](int EXT, const char* MISSING) {
        // The comma operator drops the false of gap_fault and yields 0, which the caller's e < 1
        // test takes as a fault already reported.
        if (EXT < 0) return gap_fault(LPU, value_line("   Illegal Element ID       : ", EXT), IERR), 0;
        const int e = find_external(EXT, MELEX, NEL);
        if (e < 1) return gap_fault(LPU, value_line(MISSING, EXT), IERR), 0;
        if (MELTYP(e) != kBeamType)
            return gap_fault(LPU, value_line("   Illegal Element Type for Element: ", EXT), IERR), 0;
        return e;
    };
    RecordCursor c(S, "JOINTGAP", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        // a gap needs its node and at least one beam: a shorter record would leave words unset
        if (n < 3)
            return (void)gap_fault(LPU, value_line("   Too few parameters specified          : ", n), IERR);
        // The factor stores the gap in millionths: 0.05 becomes 50000.
        const int gap = c.integer(1, 1.0e6);
        const int node_id = c.integer(2);
        if (IERR != start) return;
        if (!next_entry()) return;
        // Entries follow each other without a break between records; entry k = 2 starts at word 4.
        std::int32_t* entry = MJNGAP.at((3LL * (k - 1)) + 1);
        entry[0] = gap;
        if (node_id < 1)
            return (void)gap_fault(LPU, value_line("   Illegal Node ID          : ", node_id), IERR);
        const int node = find_external(node_id, MNPEX, NNP);
        if (node < 1)
            return (void)gap_fault(LPU, value_line("   Nonexsisting Node ID     : ", node_id), IERR);
        entry[1] = node;
        for (int v = 3; v <= n; ++v) {
            const int ext = c.integer(v);
            if (IERR != start) return;
            // the first beam reports a missing number as not existing, the further ones as illegal
            const int e =
                beam(ext, v == 3 ? "   Nonexsisting Element ID  : " : "   Illegal Element ID       : ");
            if (e < 1) return;
            // The first beam completes the entry opened above, while each further beam opens its
            // own and repeats gap and node. A record of 5 values therefore fills 3 entries.
            if (v > 3) {
                if (!next_entry()) return;
                entry = MJNGAP.at((3LL * (k - 1)) + 1);
                entry[0] = gap;
                entry[1] = node;
            }
            entry[2] = e;
        }
    }
}

namespace {

void a_Pro_JntGap(ModelPhase& M) {
    if (!M.lookup("MJNGAP")) return;
    Pro_JntGap(M.store(), M.geti(key::nGapSpec), M.geti(key::NEL), M.ints("MELEX"), M.geti(key::NNP),
               M.ints("MNPEX"), M.ints("MELTYP"), M.ints("MJNGAP"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> joint_gap_routines() {
    return {{"Pro_JntGap", a_Pro_JntGap}};
}

} // namespace zerin
