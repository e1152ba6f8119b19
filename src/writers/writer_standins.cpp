#include "writers/writer_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

// The model and side-file writers are not yet in the program: stand-ins. The whole-model file is
// asked for by SWITCHES 61 and would be the run's only product: it is refused, not skipped.
void Wri_Stru00(std::int32_t*, double*, const std::string*, int LPU, int& IERR) {
    not_yet_available(LPU, "SWITCHES 61 (the whole model as a ZEF file)", 0, IERR);
}
void WriUpdCoo(std::int32_t*, double*, int, int&) {}
void Pri_CFDSect(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
