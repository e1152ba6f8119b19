/*
 * Passes models without magnets through unchanged and reports the magnet count otherwise.
 */
#include "loads/wind/magnet_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void LOA_4200(std::int32_t* IW, double* RW, std::string_view, int LPU, int& IERR) {
    int e = 0;
    const int n = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "nMag", LPU, e);
    // A count of 0 leaves IERR exactly as the caller set it.
    if (n >= 1) not_yet_available(LPU, "MAGNET", n, IERR);
}

} // namespace zerin::standin
