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

void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}

} // namespace zerin::standin
