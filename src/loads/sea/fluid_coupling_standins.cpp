#include "loads/sea/fluid_coupling_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

// The fluid-structure coupling is not yet in the program: a stand-in.
void FSID00(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "FLUIDINT (fluid-structure coupling output)", 0, IERR);
}

void FSII04(const double*, int, int, int, const double*, const double*, int, int&) {}

void FSII11(const double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "FLUIDINT", 0, IERR);
}

} // namespace zerin::standin
