#include "analysis/step_state.hpp"

#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

#include <algorithm>

namespace zerin {
namespace {

// The words of the midspan records of REXTRA that no member owns yet, as [first, end) word
// addresses of the work space; an empty range when there are none. Records are handed out in
// order (the highest one in MPXTRA is the last handed out) and each is cleared when it is handed
// out, so the words above the last one are all zero: a step that hands out a record writes them,
// and nothing else does.
void unowned_records(std::int32_t* IW, double* RW, std::int64_t& FIRST, std::int64_t& END) {
    FIRST = END = 0;
    const std::int64_t mxelrx = MAXDIM.MXELRX;
    const ArrayInfo rextra = ar_info(IW, "REXTRA");
    const Ref1<const std::int32_t> mpxtra = ar_opt<const std::int32_t>(IW, RW, "MPXTRA");
    if (mxelrx <= 0 || rextra.pos <= 0 || rextra.wpi != 2 || !mpxtra) return;
    std::int64_t owned = 0;
    const std::int64_t nel = ar_len(IW, "MPXTRA");
    for (std::int64_t e = 1; e <= nel; ++e) owned = std::max<std::int64_t>(owned, mpxtra(e));
    const std::int64_t first_item = owned * mxelrx; // items of REXTRA before the first unowned record
    if (first_item >= rextra.len) return;
    // words of the array: item i (1-based) is words 2i-1 and 2i from its position's first word
    const std::int64_t base = 2 * (static_cast<std::int64_t>(rextra.pos) - 1) + 1;
    FIRST = base + 2 * first_item;
    END = base + 2 * rextra.len;
}

} // namespace

bool keep_step_state(std::int32_t* IW, double* RW, StepState& KEPT) {
    KEPT.kept = false;
    // the arrays lie from the directory up to the first free word; above it nothing is booked
    const int used = DMSGET(IW, 4) - 1;
    if (used < 1 || used > DMSGET(IW, 5)) return false;
    std::int64_t first = 0, end = 0;
    unowned_records(IW, RW, first, end);
    if (first < 1 || end > used + 1 || first >= end) first = end = used + 1;
    const std::int64_t before = first - 1, after = end - 1; // words before the gap; words up to its end
#ifdef ZERIN_CHECKED
    // what the restore writes into the unowned records (zeros) is what a copy of them would give
    ZERIN_ASSERT(std::all_of(IW + before, IW + after, [](std::int32_t w) { return w == 0; }),
                 "keep_step_state: a midspan record no member owns holds data");
#endif
    // the copy skips the unowned records: the largest array of a run with midspan hinges, mostly
    // records never handed out
    KEPT.words.resize(static_cast<std::size_t>(used - (after - before)));
    std::copy(IW, IW + before, KEPT.words.begin());
    std::copy(IW + after, IW + used, KEPT.words.begin() + before);
    KEPT.gap_first = first;
    KEPT.gap_end = end;
    KEPT.sizes = SIZCTL;
    KEPT.dims = MAXDIM;
    KEPT.run = RUNSTA;
    KEPT.blocks = keep_step_blocks();
    KEPT.kept = true;
    return true;
}

void recall_step_state(std::int32_t* IW, const StepState& KEPT) {
    ZERIN_ASSERT(KEPT.kept, "recall_step_state: no state kept");
    const std::int64_t used = DMSGET(IW, 4) - 1;
    const std::int64_t before = KEPT.gap_first - 1, after = KEPT.gap_end - 1;
    const std::int64_t n = static_cast<std::int64_t>(KEPT.words.size()) + (after - before); // words kept
    std::copy(KEPT.words.begin(), KEPT.words.begin() + before, IW);
    // the records no member owned at the step's start: zero then, and cleared when handed out again
    std::fill(IW + before, IW + after, 0);
    std::copy(KEPT.words.begin() + before, KEPT.words.end(), IW + after);
    // words booked since the copy above its first free word are free again: cleared, as the manager
    // leaves free words
    if (used > n) std::fill(IW + n, IW + used, 0);
    SIZCTL = KEPT.sizes;
    MAXDIM = KEPT.dims;
    RUNSTA = KEPT.run;
    recall_step_blocks(KEPT.blocks);
    dms_blocks_recalled();
}

} // namespace zerin
