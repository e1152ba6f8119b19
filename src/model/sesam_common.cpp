/*
 * Rewrites reference lists in place, swapping external numbers for 1-based positions in a table of
 * known numbers; entries of 0 or below are passed over. Since results overwrite the input,
 * converting a list twice would look up positions as if they were external numbers.
 */
#include "model/sesam_common.hpp"

#include "common/element_types.hpp"
#include "common/number_index.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void EXTINT(int N, std::int32_t* LIST, const std::int32_t* MEX, int M, int& IPOS, int LPU, int& IERR) {
    IPOS = 0;
    LazyNumberIndex index(MEX, M);
    for (int i = 1; i <= N; ++i) {
        const int ext = LIST[i - 1];
        if (ext <= 0) continue;
        const int k = index.find(ext);
        if (k == 0) {
            unit_write(LPU, " ***     Error in EXTINT       ***");
            unit_write(LPU, " External number not found : " + ed::I(ext, 10));
            // Entries before i already hold positions and the rest external numbers, so a failed
            // list is mixed.
            IPOS = i;
            IERR -= 1;
            return;
        }
        LIST[i - 1] = k;
    }
}

void IREPLC(std::int32_t* IA, int N, int IOLD, int INEW) {
    for (int i = 0; i < N; ++i)
        if (IA[i] == IOLD) IA[i] = INEW;
}

void TRAX2I(int NEL, const std::int32_t* MELTYP, std::int32_t* MELLOC, const std::int32_t* MEXLOC, int NLC,
            const std::int32_t* MEXTRA, int NTRANS, int LPU, int& IERR) {
    LazyNumberIndex trans_index(MEXTRA, NTRANS), loc_index(MEXLOC, NLC);
    for (int e = 0; e < NEL; ++e) {
        const int ext = MELLOC[e];
        if (ext <= 0) continue;
        const bool trans = MELTYP[e] == kSpringToGroundType || MELTYP[e] == kNonlinearSpringToGroundType;
        const int k = trans ? trans_index.find(ext) : loc_index.find(ext);
        if (k == 0) {
            unit_write(LPU, " ***     Error in TRAX2I       ***");
            unit_write(LPU, std::string(trans ? " External Node_Trans not found : "
                                              : " External Local Coor not found : ") +
                                ed::I(ext, 10));
            IERR -= 1;
            // Unlike EXTINT the loop goes on: each unmatched element is listed, lowers IERR by one
            // and keeps its external number.
            continue;
        }
        MELLOC[e] = k;
    }
}

} // namespace zerin
