/*
 * Takes the place of three dynamic-result routines: the channel request is refused as not
 * available, labels become blanks and the writer does nothing.
 */
#include "results/dynamic_result_standins.hpp"

#include <algorithm>

#include "common/not_available.hpp"

namespace zerin::standin {

void DynRes_Mult02(RecordCursor&, std::int32_t*, std::int32_t*, int&, const std::int32_t*, int, int LPU,
                   int& IERR) {
    not_yet_available(LPU, "DYNRES_E", 1, IERR);
}

void DynRes_Labels(int COUNT, const std::int32_t*, const std::int32_t*, std::int32_t* ICDYNR, int, int&) {
    // A count of 0 or less leaves ICDYNR untouched.
    if (COUNT > 0) std::fill(ICDYNR, ICDYNR + 80LL * COUNT, std::int32_t{' '});
}

void WriDynRes3(std::int32_t*, double*, int, const double*, int, int&) {}

} // namespace zerin::standin
