/*
 * Gives the outputs of the grid wind look-up fixed values, then reports the grid file as
 * unavailable through IERR.
 */
#include "loads/wind/grid_wind_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void TabIntWgt(double, const double*, int, int& IT1, int& IT2, double& W, int LPU, int& IERR) {
    // Both indices name the first step, counted from 1.
    IT1 = IT2 = 1;
    W = 0.5;
    not_yet_available(LPU, "WINDFIEL (grid wind file)", 0, IERR);
}

void GridCell3D(const double*, const int*, const double*, const double*, const double*, int, int, int,
                int& IX, int& IY, int& IZ, int& FLAG, int LPU, int& IERR) {
    IX = IY = IZ = 1;
    FLAG = -1;
    not_yet_available(LPU, "WINDFIEL (grid wind file)", 0, IERR);
}

void GwfTimeInt(int, int, double, const double*, int, int, int, int, int, int, double* U, int LPU,
                int& IERR) {
    // Cleared first, so a caller that reads U despite the failure finds zero wind.
    U[0] = U[1] = U[2] = 0.0;
    not_yet_available(LPU, "WINDFIEL (grid wind file)", 0, IERR);
}

} // namespace zerin::standin
