// Load type 9: the sea state of a grid wave file written by an outside wave simulator (elevations and
// particle velocities, accelerations and pressures on a rectangular 3-D grid at a sequence of times).
// The load-type routine reads the whole file into the record's special data; the elevation and the
// placement of a point in the grid serve the sea-surface dispatcher and the member loads. The grid
// wind file of wind records has the same record structure and is read by the same reader.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Load-type routine of type 9 (SIZE: asks for the file and reads its header; INIT: reads it all).
void LOAI09(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Reads the grid wave file open on LUN: IOP 1 up to the size record (nX, nY, nZ, nStep and the
/// reordered iCode out), IOP 2 all of it into the arrays (iCode in, iGridTyp out).
void LOAI09a(int IOP, int& iCode, int& nStep, int& nX, int& nY, int& nZ, double* ELEV, double* VELO,
             double* ACC, double* PRESS, double* TIMES, int& iGridTyp, double* XC, double* YC, double* ZC,
             int LUN, int IOUT, int& IERR);
/// Reads the grid wind file open on LUN (type 21, sub-type -3): IOP 1 up to the size record (nX, nY,
/// nZ, nStep and iCode: mean-field digit, wind-vector digit), IOP 2 all of it: the mean field MEAN,
/// the wind vectors WIND at every time, the twelve words of a COO record in TRANS, iGridTyp out.
void LOAI21a(int IOP, int& iCode, int& nStep, int& nX, int& nY, int& nZ, double* MEAN, double* WIND,
             double* TRANS, double* TIMES, int& iGridTyp, double* XC, double* YC, double* ZC, int LUN,
             int IOUT, int& IERR);
/// Sea-surface elevation of grid wave record R at analysis time T above point X; 0 outside.
double SEAL09(double T, const double* R, const double* X, int IOUT, int& IERR);
/// Places X and T in the grid of record R: INSIDE 1 when the grid wave acts there, then the node
/// indices, its position, the bracketing times I1, I2 with the weight W of I2 and the transformation.
/// Sets the record's outside flag when the point lies outside.
void Load09b(double T, const double* R, const double* X, int& INSIDE, int& nStep, int& nX, int& nY, int& nZ,
             int& IPOS, int& IX, int& IY, int& IZ, int& I1, int& I2, double& W, double* TRANS, int IOUT,
             int& IERR);

} // namespace zerin
