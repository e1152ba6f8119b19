#include "loads/wind/control/controller_restart.hpp"

#include "common/nearest_integer.hpp"
#include "loads/wind/control/scenario_controller.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>

namespace zerin {

namespace {

constexpr std::int64_t kHead = 2; // the kept flag and the count of words after it

// The arrays kept whole, in their order in CTRLSTAT (the baseline state follows the first, the
// occurrence words the second).
constexpr int kArrays = 5;
constexpr const char* kStateArrays[kArrays] = {"CTRLDATA", "OCC_PACK", "TMAGDAT", "DAMPDEP", "SPRFRC"};

// The named values of the state: the occurrence's begin flag and time (the flag, never set before
// the first begin, reads 0: a restart from before the begin clears the end's flag in a model with
// occurrences), and the largest
// along-wind distance of a blade element from the hub so far, which blends the wake's peak of the
// induced wind (a real: single precision, as the run keeps it).
struct StateValue {
    ValueKey name;
    bool real;
    bool cleared_when_unset;
};
constexpr StateValue kStateValues[] = {
    {key::iOccBegn, false, true}, {key::Occ_Time, true, false}, {key::dXWakMax, true, false}};
constexpr int kValueWords = 2 * 3 + 1; // two words per named value and the gust word

// Booked length of a real array of the state (0 when it is not booked).
std::int64_t booked(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_opt<double>(IW, RW, NAME) ? ar_len(IW, NAME) : 0;
}

// Copies the blocks of the state between CTRLSTAT (ST, after its header) and their homes: into ST
// when KEEP, else back. Returns the words the blocks take, or -1 when ST is too short for them (then
// nothing has been put back, since the sizes are checked before any copy).
std::int64_t copy_state(std::int32_t* IW, double* RW, const Ref1<double>& ST, std::int64_t LEN, bool KEEP,
                        int LPU) {
    std::int64_t len[kArrays];
    for (int k = 0; k < kArrays; ++k) len[k] = booked(IW, RW, kStateArrays[k]);
    const std::int64_t baseline = len[0] > 0 ? kBaselineStateWords : 0;
    const std::int64_t words = len[0] + baseline + len[1] + kValueWords + len[2] + len[3] + len[4];
    if (kHead + words > LEN) return -1;
    std::int64_t at = kHead;
    auto block = [&](const char* name, std::int64_t n) {
        if (n > 0) copy_state_block(ST, at, ar_ref<double>(IW, RW, name), n, KEEP);
    };
    block(kStateArrays[0], len[0]);
    if (baseline > 0) Ctr_BaselineState(view_span(ST, at + 1, kBaselineStateWords), KEEP);
    at += baseline;
    block(kStateArrays[1], len[1]);
    // -- the named values of the state, each a word saying whether it was set and its value; the
    // structure record a restart recalls holds those of the stored run's end --
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    for (const StateValue& v : kStateValues) {
        int e = 0;
        if (KEEP) {
            const double x = v.real ? GTTSTR(mstru, v.name, 0, e) : GTSTRU(mstru, v.name, 0, e);
            ST(at + 1) = e == 0 ? 1.0 : 0.0;
            ST(at + 2) = e == 0 ? x : 0.0;
        } else if (nint_code(ST(at + 1)) == 1 || (v.cleared_when_unset && ar_len(IW, "OCCURS") > 0)) {
            if (v.real)
                PTTSTR(mstru, v.name, ST(at + 2), LPU, e);
            else
                PTSTRU(mstru, v.name, nint_code(ST(at + 2)), LPU, e);
        }
        at += 2;
    }
    // -- the gust an occurrence armed: word 13 of the first wind record --
    const Ref1<double> wilopr = ar_opt<double>(IW, RW, "WILOPR");
    if (wilopr && ar_len(IW, "WILOPR") >= 13) {
        if (KEEP)
            ST(at + 1) = wilopr(13);
        else
            wilopr(13) = ST(at + 1);
    }
    at += 1;
    block(kStateArrays[2], len[2]);
    block(kStateArrays[3], len[3]);
    block(kStateArrays[4], len[4]);
    return at - kHead;
}

} // namespace

void keep_controller_state(std::int32_t* IW, double* RW) {
    keep_state_words(IW, RW, "CTRLSTAT", [&](const Ref1<double>& st, std::int64_t len) {
        return copy_state(IW, RW, st, len, true, 0);
    });
}

bool resume_controller_state(std::int32_t* IW, double* RW, int LPU) {
    // the kept blocks must be those of this run's arrays, word for word
    std::int64_t words = kValueWords + (booked(IW, RW, kStateArrays[0]) > 0 ? kBaselineStateWords : 0);
    for (const char* a : kStateArrays) words += booked(IW, RW, a);
    return resume_state_words(IW, RW, "CTRLSTAT", words, [&](const Ref1<double>& st, std::int64_t len) {
        return copy_state(IW, RW, st, len, false, LPU);
    });
}

} // namespace zerin
