#include "loads/hydro/environment_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void WLCOMB(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "TIME-BASED LOAD HISTORY", 0, IERR);
}

} // namespace zerin::standin
