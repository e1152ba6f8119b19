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

void ENG000(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
