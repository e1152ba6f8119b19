/*
 * Counts the load cases with a positive MACCF_LC entry and, if there is at least one, reports that
 * count through not_yet_available; without the array or a positive entry it returns silently.
 */
#include "loads/mass/acceleration_field_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void LOA_0117(std::int32_t* IW, double* RW, double*, int, int LPU, int& IERR) {
    const auto maccf = ar_opt<std::int32_t>(IW, RW, "MACCF_LC");
    if (!maccf) return;
    int e = 0;
    const int nldcs = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "NLDCS", LPU, e);
    int n = 0;
    for (int lc = 1; lc <= nldcs; ++lc)
        if (maccf(lc) > 0) ++n;
    if (n > 0) not_yet_available(LPU, "ACCELERATION FIELD", n, IERR);
}

} // namespace zerin::standin
