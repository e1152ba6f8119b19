#include "solver/assembly.hpp"

#include <string>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void CEQMAS(const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int ICEQ, int* LIST, int& N) {
    const int first = MPMCEQ[ICEQ - 1];
    N = MPMCEQ[ICEQ] - first - 1;
    for (int i = 1; i <= N; ++i) LIST[i - 1] = MEQN[MMCEQ[first + i - 1] - 1];
}

void ASMERR(int ICODE, int V1, int V2, int LPU, int& IERR) {
    (void)V2;
    if (LPU > 0) {
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        unit_write(LPU, " *** ERROR return from a QUR library routine");
        if (ICODE == 18) {
            unit_write(LPU, "");
            unit_write(LPU, "     Illegal node number (=" + ed::I(V1, 8) + " ) or inconsistent");
            unit_write(LPU, "     control information encountered during assembly");
            unit_write(LPU, "");
            unit_write(LPU, "     Detected by subroutine ADDNV");
        }
    }
    --IERR;
}

} // namespace zerin
