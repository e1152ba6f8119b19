/*
 * Both routines only report BUOYFORM as unavailable and signal failure through IERR; no geometry
 * is read and no panel or node is made.
 */
#include "loads/hydro/surface_mesh_standins.hpp"

#include <algorithm>

#include "common/not_available.hpp"

namespace zerin::standin {

void SI_get_CroPar(int, int, int NCLEAR, const std::int32_t*, const std::int32_t*, const std::int32_t*,
                   std::int32_t*, const double*, double* SECREC, int LPU, int& IERR) {
    // A negative NCLEAR counts as zero, so the range never runs backwards.
    std::fill(SECREC, SECREC + std::max(NCLEAR, 0), 0.0);
    not_yet_available(LPU, "BUOYFORM", 0, IERR);
}

void MOVEX1(int, int&, int&, const double*, const double*, const double*, std::int32_t*, std::int32_t*,
            double*, std::int32_t*, double*, double*, double*, int, std::int32_t*, double*,
            const std::int32_t*, int, const std::int32_t*, int LPU, int& IERR, int, int) {
    // The report gets a throwaway counter, because IERR must leave as exactly -1 whatever it held
    // on entry.
    int e = 0;
    not_yet_available(LPU, "BUOYFORM", 0, e);
    IERR = -1;
}

} // namespace zerin::standin
