// Horizontal base shear, overturning moment about a reference level and the direction of the base
// shear of a load set. The sums S = (Sx, Sy) and M = (Mx, My) belong to the caller, who zeroes them
// before the first call; only horizontal forces enter them (vertical forces and nodal moments never
// do). Element loads are 6 reals per element (qx, qy, qz at end 1, then at end 2: intensities per unit
// length, global axes); nodal loads 6 reals per node (Fx, Fy, Fz, Mx, My, Mz).
#pragma once

namespace zerin {

/// Adds the resultant of one element's linear line load Q over the line from its node 1 to node N of
/// X (3 reals per node) to S and its moment about the level ZREF to M.
void BShear_Elm(const double* Q, // in    element load, 6 reals
                const double* X, // in    node coordinates, 3 per node
                double ZREF,     // in    reference level
                double* S,       // inout shear sums, 2 reals
                double* M,       // inout moment sums, 2 reals
                int N);          // in    number of nodes in X
/// Adds the horizontal forces of N point loads F (6 per point) at X (3 per point) to S and M.
void BShear_Nod(int N, const double* X, const double* F, double ZREF, double* S, double* M);
/// BShear_Nod with the loads first.
void BShear_Pts(const double* F, const double* X, double ZREF, double* S, double* M, int N);
/// Direction in degrees (0 .. 359, nearest integer) of the shear S.
double BShear_Dir(const double* S);
/// Base shear BS, overturning moment OM about ZREF and direction DIR (degrees) of a whole model's
/// nodal loads FNOD and element loads FELM (element nodes with their eccentricities). A failing
/// element geometry: the error line, IERR decremented, outputs unset.
void WavMax_BShear(int NEL,             // in    element count
                   int NNP,             // in    node count
                   const double* FNOD,  // in    nodal loads, 6 per node
                   const double* FELM,  // in    element loads, 6 per element
                   const int* MNPC,     // in    element node lists
                   const int* MPMNPC,   // in    their positions
                   const int* MELECC,   // in    eccentricity number per element node
                   const double* COORD, // in    node coordinates, 3 per node
                   double ZREF,         // in    reference level
                   double& BS,          // out   base shear
                   double& OM,          // out   overturning moment
                   double& DIR,         // out   direction of the base shear, degrees
                   const double* ECC,   // in    eccentricity rows, 9 each
                   int LTO,             // in    listing unit
                   int& IERR);          // inout error counter

} // namespace zerin
