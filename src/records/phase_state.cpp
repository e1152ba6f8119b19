/*
 * Gives the steps of the model phase their access to named values, arrays and bookings by handing
 * the work space and listing unit on to the work-array routines. A failed store, booking, release
 * or copy sets IERR to -1. IERR is set here but never cleared, so a step can make several such
 * calls and test the flag once at the end.
 */
#include "records/phase_state.hpp"

#include "common/record_ids.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

Ref1<std::int32_t> ModelPhase::mstru() const {
    return ar_ref<std::int32_t>(IW, RW, "MSTRU");
}

int ModelPhase::geti(std::string_view NAME) const {
    return GTSTRU(mstru().data(), NAME, LPU);
}

void ModelPhase::puti(std::string_view NAME, int V) {
    int e = 0;
    PTSTRU(mstru().data(), NAME, V, LPU, e);
    if (e != 0) IERR = -1;
}

double ModelPhase::getr(std::string_view NAME) const {
    return GTTSTR(mstru().data(), NAME, LPU);
}

void ModelPhase::putr(std::string_view NAME, double V) {
    int e = 0;
    PTTSTR(mstru().data(), NAME, V, LPU, e);
    if (e != 0) IERR = -1;
}

// A keyword whose look-up fails counts as 0 records and leaves IERR alone, so the caller takes its
// branch for absent records.
int ModelPhase::nocc(std::string_view KEYWORD) const {
    int e = 0;
    const int n = GTNOCC(KEYWORD, IDNOCC, LPU, e);
    return e == 0 ? n : 0;
}

Ref1<std::int32_t> ModelPhase::ints(const char* NAME) const {
    return ar_ref<std::int32_t>(IW, RW, NAME);
}

Ref1<double> ModelPhase::reals(const char* NAME) const {
    return ar_ref<double>(IW, RW, NAME);
}

Ref1<double> ModelPhase::reals_from(const char* NAME, std::int64_t FIRST) const {
    // Items count from 1 and both ends belong to the view: an array of 10 items taken from item 4
    // gives 10 - 4 + 1 = 7.
    return reals(NAME).sub(FIRST, ar_len(IW, NAME) - FIRST + 1);
}

std::int32_t* ModelPhase::ints_all(const char* NAME) const {
    return view_head(ints(NAME), ar_len(IW, NAME));
}

double* ModelPhase::reals_all(const char* NAME) const {
    return view_head(reals(NAME), ar_len(IW, NAME));
}

std::int32_t* ModelPhase::ints_all_opt(const char* NAME) const {
    const Ref1<std::int32_t> v = ar_opt<std::int32_t>(IW, RW, NAME);
    return v ? view_head(v, ar_len(IW, NAME)) : nullptr;
}

double* ModelPhase::reals_all_opt(const char* NAME) const {
    const Ref1<double> v = ar_opt<double>(IW, RW, NAME);
    return v ? view_head(v, ar_len(IW, NAME)) : nullptr;
}

bool ModelPhase::lookup(const char* NAME) {
    if (ar_info(IW, NAME).pos > 0) return true;
    int e = 0;
    // The flag e is not read: the call is made for its error lines, and IERR becomes -1 whatever
    // it returns.
    ARGTIP(IW, NAME, LPU, e); // writes the look-up's error lines
    IERR = -1;
    return false;
}

bool ModelPhase::book(std::string_view NAME, std::int64_t LEN, std::string_view CLS, std::string_view TYPE) {
    int pos = 0, e = 0;
    // The length is tested while still 64 bits wide, because the cast to int below would turn a
    // larger one into a wrong but plausible size.
    if (LEN < 0 || LEN > 0x7fffffff) e = -1;
    if (e == 0) ARBOOK(IW, NAME, pos, static_cast<int>(LEN), CLS, TYPE, LPU, e);
    if (e != 0) IERR = -1;
    return e == 0;
}

void ModelPhase::release(std::string_view NAME, std::string_view MSG) {
    int e = 0;
    ARFREE(IW, NAME, MSG, LPU, e);
    if (e != 0) IERR = -1;
}

void ModelPhase::copy_array(std::string_view FROM, std::string_view TO) {
    int e = 0;
    arcopy_2(IW, FROM, TO, LPU, e);
    if (e != 0) IERR = -1;
}

} // namespace zerin
