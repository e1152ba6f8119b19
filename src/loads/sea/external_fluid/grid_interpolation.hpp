// Interpolation in gridded fields read from files (grid wave and grid wind files): the time bracket of
// a tabulated series, the grid node of a point, and the storage and linear time interpolation of
// elevation and vector grids. Arrays are stored with the first index fastest; indices are 1-based.
#pragma once

#include <cstdint>

namespace zerin {

/// Offsets of the tail of a stored grid file (an array at offset p begins at word p + 1): after the
/// NSTEP times at PTIM the coordinate lists XC(NX + 1), YC(NY + 1), ZC(NZ + 1), then 100 spare words.
struct GridTail {
    std::int64_t pxc, pyc, pzc, pend, size;
};
GridTail grid_tail(std::int64_t PTIM, int NSTEP, int NX, int NY, int NZ);
/// Bracketing interval of X in the ascending table TAB(1..N): I1, I2 and the weight W of I2. At or
/// before TAB(1): I1 = I2 = 1, W = 0.5; at or after TAB(N): I1 = I2 = N, W = 0.5; an interval shorter
/// than 1e-12 gives W = 0.
void TabIntWgt(double X, const double* TAB, int N, int& I1, int& I2, double& W);
/// Index of the node of the ascending list V(1..N) nearest to X (a point midway takes the lower node).
int GridNearest(double X, const double* V, int N);
/// Node indices IX, IY, IZ of point P(3) in a grid whose axes have the kinds KIND(3) (1: uniform, the
/// list holds the first and last coordinate; else a full list); IPOS the node's position
/// NX*NY*(IZ-1) + NX*(IY-1) + IX, or 0 when an index lies outside its count (a coordinate that is
/// not finite has index 0).
void GridCell3D(const double* P, const int* KIND, const double* XC, const double* YC, const double* ZC,
                int NX, int NY, int NZ, int& IX, int& IY, int& IZ, int& IPOS);
/// E := W*ELEV(IX,IY,I2) + (1-W)*ELEV(IX,IY,I1) of ELEV(NX,NY,*).
void GwfElevInt(int I1, int I2, double W, const double* ELEV, int NX, int NY, int IX, int IY, double& E);
/// V(c) := W*A(c,IX,IY,IZ,I2) + (1-W)*A(c,IX,IY,IZ,I1), c = 1..3, of A(3,NX,NY,NZ,*).
void GwfTimeInt(int I1, int I2, double W, const double* A, int NX, int NY, int NZ, int IX, int IY, int IZ,
                double* V);
/// Stores the NX*NY values V (x slowest, y fastest) as ELEV(*,*,IT).
void GwfStoreElev(int IT, const double* V, double* ELEV, int NX, int NY);
/// Stores NC*NX*NY*NZ values V (x slowest, then y, z, components fastest) as A(NC,NX,NY,NZ,IT).
void GwfStoreVec(int IT, const double* V, int NC, double* A, int NX, int NY, int NZ);

} // namespace zerin
