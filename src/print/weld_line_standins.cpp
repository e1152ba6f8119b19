/*
 * Passes each call on to not_yet_available under the record name WELDLINE.
 */
#include "print/weld_line_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void WldLin00(std::int32_t*, double*, int, double, int LPU, int& IERR) {
    not_yet_available(LPU, "WELDLINE", 0, IERR);
}

} // namespace zerin::standin
