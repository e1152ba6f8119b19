#include "analysis/step_state.hpp"

#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "workarray/dms.hpp"

#include <algorithm>

namespace zerin {

bool keep_step_state(const std::int32_t* IW, StepState& KEPT) {
    KEPT.kept = false;
    // the arrays lie from the directory up to the first free word; above it nothing is booked
    const int used = DMSGET(IW, 4) - 1;
    if (used < 1 || used > DMSGET(IW, 5)) return false;
    KEPT.words.assign(IW, IW + used);
    KEPT.sizes = SIZCTL;
    KEPT.dims = MAXDIM;
    KEPT.run = RUNSTA;
    KEPT.blocks = keep_step_blocks();
    KEPT.kept = true;
    return true;
}

void recall_step_state(std::int32_t* IW, const StepState& KEPT) {
    ZERIN_ASSERT(KEPT.kept, "recall_step_state: no state kept");
    const int used = DMSGET(IW, 4) - 1;
    std::copy(KEPT.words.begin(), KEPT.words.end(), IW);
    // words booked since the copy above its first free word are free again: cleared, as the manager
    // leaves free words
    const std::int64_t n = static_cast<std::int64_t>(KEPT.words.size());
    if (used > n) std::fill(IW + n, IW + used, 0);
    SIZCTL = KEPT.sizes;
    MAXDIM = KEPT.dims;
    RUNSTA = KEPT.run;
    recall_step_blocks(KEPT.blocks);
    dms_blocks_recalled();
}

} // namespace zerin
