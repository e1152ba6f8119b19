/*
 * Validates a coupling record, then lets FSI1F01 exchange the node loads with the fluid side.
 */
#include "loads/hydro/coupled_fluid_loads.hpp"

#include "common/nearest_integer.hpp"
#include "loads/sea/external_fluid/fluid_forces.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void LOAD10_1(int& ISTOP, double& DTFSI, double TIME, const double* R, double* DLOAD, double* TLOAD, int NNP,
              int LTO, int& IERR) {
    auto fail = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN LOAD10_1 ***");
        --IERR;
    };
    if (nint_code(R[0]) != 10 || nint_code(R[3]) != 1) return fail();
    DTFSI = TIME;
    // A separate counter makes a failed exchange lower IERR by exactly one, however many errors
    // FSI1F01 counts itself.
    int e = 0;
    FSI1F01(DLOAD, TLOAD, NNP, nint_code(R[4]), ISTOP, DTFSI, nint_code(R[LOASPC(R)]), LTO, e);
    if (e != 0) fail();
}

} // namespace zerin
