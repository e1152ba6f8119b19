/*
 * Forwards both spudcan entry points to not_yet_available, ignoring their record and work arrays.
 */
#include "foundation/spudcan_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void SPUCEL(std::int32_t*, double*, std::string_view, int, int, int&, double*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "SPUDCAN ELEMENT", 0, IERR);
}

void GETRE(const double* /*RECORD*/, double& RE, int LPU, int& IERR) {
    // Set so the caller's radius is defined despite the error.
    RE = 0.0;
    not_yet_available(LPU, "SPUDCAN", 0, IERR);
}

} // namespace zerin::standin
