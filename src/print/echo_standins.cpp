#include "print/echo_standins.hpp"

#include "common/not_available.hpp"
#include "common/record_ids.hpp"

namespace zerin::standin {
namespace {

// The one behaviour of every page stand-in: nothing without data; with data one "not yet
// available" line naming the record (with its count) and an error.
void page(const char* KEYWORD, int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR) {
    if (NDATA < 1) return;
    int e = 0;
    const int n = IDNOCC != nullptr ? GTNOCC(KEYWORD, IDNOCC, 0, e) : 0;
    not_yet_available(LPU, KEYWORD, n, IERR);
}

} // namespace

void PRIJNT(int N, const std::int32_t* ID, int LPU, int& IERR) {
    page("CHJOINT", N, ID, LPU, IERR);
}

} // namespace zerin::standin
