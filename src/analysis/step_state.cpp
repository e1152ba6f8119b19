#include "analysis/step_state.hpp"

#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

#include <algorithm>
#include <cstring>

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

// Words of a kept block: a block of this many words that is all zero is left out of the copy.
constexpr std::int64_t kZeroBlock = 64;

// Whether the kZeroBlock words from P are all zero: read as 64-bit words, OR-ed side by side. The
// words lie in the work space, one block that AddressSanitizer sees as a whole: the sanitizer build
// reads them unchecked (the checks of every read were a fiftieth of a sanitized shell sub-model's
// run, the scan of the whole work space at every step's start).
#ifdef ZERIN_SANITIZE
__attribute__((no_sanitize("address", "undefined")))
#endif
bool all_zero(const std::int32_t* P) {
    std::uint64_t acc[4] = {};
    for (int k = 0; k < kZeroBlock / 2; k += 4)
        for (int m = 0; m < 4; ++m) {
            std::uint64_t v;
            std::memcpy(&v, P + 2 * (k + m), sizeof v);
            acc[m] |= v;
        }
    return (acc[0] | acc[1] | acc[2] | acc[3]) == 0;
}

// Appends to SPANS the spans of the words [LO, HI) (0-based) of IW that are not in blocks all zero.
void nonzero_spans(const std::int32_t* IW, std::int64_t LO, std::int64_t HI,
                   std::vector<std::pair<std::int64_t, std::int64_t>>& SPANS) {
    for (std::int64_t b = LO; b < HI; b += kZeroBlock) {
        const std::int64_t e = std::min(b + kZeroBlock, HI);
        if (e - b == kZeroBlock && all_zero(IW + b)) continue;
        if (!SPANS.empty() && SPANS.back().second == b)
            SPANS.back().second = e;
        else
            SPANS.emplace_back(b, e);
    }
}

// N words from FROM to TO, the two not overlapping. memcpy, not std::copy, assign or insert: those copy
// through memmove, which in the sanitizer build is the sanitizer's own and copies byte by byte (the
// copies of the step's start took a hundredth of a sanitized shell sub-model's run). The vectors they
// go to are sized first, most often to the size they have already: nothing is cleared before a copy.
void copy_words(const std::int32_t* FROM, std::int64_t N, std::int32_t* TO) {
    if (N > 0) std::memcpy(TO, FROM, static_cast<std::size_t>(N) * sizeof(std::int32_t));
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
    // the copy skips the unowned records (the largest array of a run with midspan hinges, mostly
    // records never handed out) and every block of kZeroBlock words that is all zero
    KEPT.spans.clear();
    nonzero_spans(IW, 0, before, KEPT.spans);
    nonzero_spans(IW, after, used, KEPT.spans);
    std::int64_t kept = 0;
    for (const auto& [lo, hi] : KEPT.spans) kept += hi - lo;
    KEPT.words.resize(static_cast<std::size_t>(kept));
    kept = 0;
    for (const auto& [lo, hi] : KEPT.spans) {
        copy_words(IW + lo, hi - lo, KEPT.words.data() + kept);
        kept += hi - lo;
    }
    KEPT.length = used;
#ifdef ZERIN_CHECKED
    // what a copy of every word gives back, for the recall's check
    KEPT.full.resize(static_cast<std::size_t>(used));
    copy_words(IW, used, KEPT.full.data());
#endif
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
    const std::int64_t n = KEPT.length;
    // the words not kept were zero
    std::fill(IW, IW + n, 0);
    const std::int32_t* from = KEPT.words.data();
    for (const auto& [lo, hi] : KEPT.spans) {
        copy_words(from, hi - lo, IW + lo);
        from += hi - lo;
    }
#ifdef ZERIN_CHECKED
    ZERIN_ASSERT(std::equal(KEPT.full.begin(), KEPT.full.end(), IW),
                 "recall_step_state: the words given back are not those of the step's start");
#endif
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
