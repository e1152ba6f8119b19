#include "workarray/array_access.hpp"

#include <algorithm>

namespace zerin::detail {

void array_fault(const char* name, const ArrayInfo& info, int want) {
    static constexpr const char* kTypes[] = {"?", "IN", "SP", "RE/DP"};
    const int t = info.type >= 0 && info.type <= 3 ? info.type : 0;
    std::string what = std::string("named array ") + name;
    if (info.pos <= 0) {
        what += " is not booked";
    } else {
        what += " holds " + std::string(kTypes[t]) + " items of " + std::to_string(info.wpi) +
                " word(s), viewed as " + kTypes[want];
    }
    internal_fault(what, __FILE__, __LINE__);
}

} // namespace zerin::detail

namespace zerin {
namespace {

// The words the booked real arrays of ARRAYS take.
std::int64_t state_words(std::int32_t* IW, double* RW, std::initializer_list<const char*> ARRAYS) {
    std::int64_t words = 0;
    for (const char* a : ARRAYS) words += ar_opt<double>(IW, RW, a) ? ar_len(IW, a) : 0;
    return words;
}

// Copies ARRAYS into ST after its two header words (KEEP) or back; the words they take, or -1 when
// ST is too short for them (nothing copied then).
std::int64_t copy_state_arrays(std::int32_t* IW, double* RW, const Ref1<double>& ST, std::int64_t LEN,
                               bool KEEP, std::initializer_list<const char*> ARRAYS) {
    constexpr std::int64_t head = 2; // the kept mark and the count of words after it
    const std::int64_t words = state_words(IW, RW, ARRAYS);
    if (head + words > LEN) return -1;
    std::int64_t at = head;
    for (const char* a : ARRAYS) {
        const Ref1<double> v = ar_opt<double>(IW, RW, a);
        copy_state_block(ST, at, v, v ? ar_len(IW, a) : 0, KEEP);
    }
    return words;
}

} // namespace

void copy_state_block(const Ref1<double>& ST, std::int64_t& AT, const Ref1<double>& V, std::int64_t N,
                      bool KEEP) {
    if (N <= 0) return;
    double* kept = view_span(ST, AT + 1, N);
    double* live = view_span(V, 1, N);
    if (KEEP)
        std::copy(live, live + N, kept);
    else
        std::copy(kept, kept + N, live);
    AT += N;
}

void keep_state_arrays(std::int32_t* IW, double* RW, const char* NAME,
                       std::initializer_list<const char*> ARRAYS) {
    keep_state_words(IW, RW, NAME, [&](const Ref1<double>& st, std::int64_t len) {
        return copy_state_arrays(IW, RW, st, len, true, ARRAYS);
    });
}

bool resume_state_arrays(std::int32_t* IW, double* RW, const char* NAME,
                         std::initializer_list<const char*> ARRAYS) {
    // the kept words must be those of this run's arrays, word for word
    return resume_state_words(IW, RW, NAME, state_words(IW, RW, ARRAYS),
                              [&](const Ref1<double>& st, std::int64_t len) {
                                  return copy_state_arrays(IW, RW, st, len, false, ARRAYS);
                              });
}

} // namespace zerin
