#include "loads/hydro/combine/environment_load_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void Load_SprForce(std::int32_t*, double*, double*, int, double, double, int LPU, int& IERR) {
    not_yet_available(LPU, "CONTROLLED SPRING FORCES", 0, IERR);
}

void Load_Magnet(std::int32_t*, double*, double*, double, int LPU, int& IERR) {
    not_yet_available(LPU, "MAGNETS", 0, IERR);
}

void CTR_0300(std::int32_t*, double*, const char*, double, double, int LPU, int& IERR) {
    not_yet_available(LPU, "OCCURRENCES", 0, IERR);
}

} // namespace zerin::standin
