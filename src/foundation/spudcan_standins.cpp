#include "foundation/spudcan_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void GETRE(const double* /*RECORD*/, double& RE, int LPU, int& IERR) {
    RE = 0.0;
    not_yet_available(LPU, "SPUDCAN", 0, IERR);
}

} // namespace zerin::standin
