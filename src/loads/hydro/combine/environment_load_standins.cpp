/*
 * Reports ship impact in a time-based analysis as not yet available and adds no load.
 */
#include "loads/hydro/combine/environment_load_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void Load_SI(std::int32_t*, double*, double*, double, int LPU, int& IERR) {
    not_yet_available(LPU, "SHIP IMPACT IN A TIME-BASED ANALYSIS", 0, IERR);
}

} // namespace zerin::standin
