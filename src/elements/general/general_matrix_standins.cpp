/*
 * Counts the model's type 70 elements and reports the general matrix element as not available if
 * there are any, whatever instruction or element number it was called with.
 */
#include "elements/general/general_matrix_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void GEMAEL(std::int32_t* IW, double* RW, std::string_view, int, int, int& NEDOF, double*, int LPU,
            int& IERR) {
    NEDOF = 0;
    int e = 0;
    const int nel = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "NEL", LPU, e);
    const auto meltyp = ar_opt<std::int32_t>(IW, RW, "MELTYP");
    int n = 0;
    // Without MELTYP the loop does not run, so n stays 0 and nothing is reported.
    for (int iel = 1; meltyp && iel <= nel; ++iel)
        if (meltyp(iel) == 70) ++n;
    if (n > 0) not_yet_available(LPU, "GENERAL MATRIX ELEMENT", n, IERR);
}

} // namespace zerin::standin
