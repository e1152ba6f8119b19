#include "analysis/solution_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"
#include "workarray/array_access.hpp"

#include <cmath>

namespace zerin::standin {

// Restart element data are not yet in the program: stand-in.
void DTGENR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
// A super-element generation run (SUBSTRU) has the super-element as its only product: refused.
void SUBSTR(std::int32_t*, double*, int& IERR) {
    not_yet_available(LUNITS.LPU, "SUBSTRU", 0, IERR);
}

// The scaling to the next event is what enforces the limits of a load-history entry (maximum load
// level, maximum control displacement): a step of an entry with such a limit is refused, instead of
// running past the limit as if it were not there. Entries without limits scale by 1.
void FMINI(std::int32_t* IW, double* RW, double, int&, int&, int& IERRPH) {
    IERRPH = 0;
    const int row = SIZCTL.ILDROW;
    const Ref1<const double> mloadr = ar_opt<const double>(IW, RW, "MLOADR");
    if (row < 1 || !mloadr || 5LL * row > ar_len(IW, "MLOADR")) return;
    if (std::fabs(mloadr(5 * (row - 1) + 2)) < 1.0e-20 && std::fabs(mloadr(5 * (row - 1) + 4)) < 1.0e-20)
        return;
    int e = 0;
    not_yet_available(LUNITS.LPU, "CZERIN load level or displacement limit", 0, e);
    IERRPH = 1;
}
void STRNEW(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}

void ENG000(std::int32_t*, double*, int, int&) {}
void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}

} // namespace zerin::standin
