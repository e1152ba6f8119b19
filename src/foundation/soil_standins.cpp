/*
 * Counts the soil columns whose second word rounds to 2 and reports that count once, after the
 * scan.
 */
#include "foundation/soil_standins.hpp"

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

void PILS08(int& NSOIL, int&, const std::int32_t*, int, const double*, const std::int32_t*,
            const std::int32_t*, int, const double*, int MXSOIL, double* SOILDA, const double*, int LPU,
            int& IERR) {
    int api = 0;
    // The 64-bit product keeps large tables from overflowing int; with MXSOIL 100, column 3 is
    // tested at index 201.
    for (int s = 1; s <= NSOIL; ++s)
        api += nint_code(SOILDA[static_cast<std::int64_t>(MXSOIL) * (s - 1) + 1]) == 2;
    if (api == 0) return;
    not_yet_available(LPU, "SOILCHAR", api, IERR);
    unit_write(LPU, "   API-type soils not yet available");
}

} // namespace zerin::standin
