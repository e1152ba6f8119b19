/*
 * Overwrites both output flags with zero on every call, ignoring the work space.
 */
#include "analysis/solution_standins.hpp"

namespace zerin::standin {

void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}

} // namespace zerin::standin
