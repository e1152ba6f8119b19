// Stand-ins for the grid look-up of grid wind files (time weights, grid cell, time interpolation),
// which the grid-file set-up owns. Each says that grid wind files are not yet available and fails.
#pragma once

namespace zerin::standin {

/// Time steps IT1, IT2 and weight W of time T in a table of N times: not yet available.
void TabIntWgt(double T, const double* TAB, int N, int& IT1, int& IT2, double& W, int LPU, int& IERR);
/// Grid cell of point Q: not yet available.
void GridCell3D(const double* Q, const int* DIGITS, const double* XS, const double* YS, const double* ZS,
                int NX, int NY, int NZ, int& IX, int& IY, int& IZ, int& FLAG, int LPU, int& IERR);
/// Three components at a grid point between two time steps: not yet available.
void GwfTimeInt(int IT1, int IT2, double W, const double* DATA, int NX, int NY, int NZ, int IX, int IY,
                int IZ, double* U, int LPU, int& IERR);

} // namespace zerin::standin
