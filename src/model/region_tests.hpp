// Region tests of the model limitation (box, slab, element list, hollow cylinder, sector) and the
// small searches around them: the distance of a point from a plane, the nearest active node, the
// group holding a node, the elements at a node and the tolerant comparison of two coordinate lists.
//
// A region record R holds the kind in R(1) (its sign is the caller's) and the region's values after
// it: 1 box R(2..4), R(5..7) corners; 2 slab R(2..10) three plane points, R(11) largest distance;
// 3 element list R(2) count, R(3..) internal element numbers; 4 hollow cylinder R(2..4), R(5..7)
// axis points, R(8), R(9) radii; 5 sector R(2), R(3) range of x, R(4), R(5) angles in degrees.
#pragma once

namespace zerin {

/// Number of the NP points P (3 coordinates each) inside the box of R; 0 unless nint(R(1)) is +-1.
int RegBox(const double* R, const double* P, int NP);
/// Signed distance of S from the plane through P1, P2, P3; IERR -1 with a message on failure.
double P3DIST(const double* P1, const double* P2, const double* P3, const double* S, int LPU, int& IERR);
/// Third component of T (S - P1): the distance of S from the plane of the axes T through P1.
double PLDIST(const double* S, const double* P1, const double* T, int LPU, int& IERR);
/// True when |P3DIST(P1, P2, P3, P)| <= DMAX; false with IERR -1 when the distance fails.
bool RegSlab(const double* P1, const double* P2, const double* P3, const double* P, double DMAX, int LPU,
             int& IERR);
/// 1 when IEL is among the R(2) element numbers R(3..) of the list record R, else 0; a negative
/// count writes a message and sets IERR to -1.
int ELMDEF(const double* R, int IEL, int LPU, int& IERR);
/// True when P lies in the hollow cylinder about A->B with radii R1..R2 (tolerance 1e-4).
bool RegCyl(const double* P, const double* A, const double* B, double R1, double R2);
/// True when P lies in the sector of R: R(2) <= x <= R(3) and atan2(y, z) from R(4) to R(5) degrees.
bool RegSector(const double* R, const double* P);
/// Nearest of the N nodes (COORD, 3 each) to P among those with ACTIVE(i) != 0; 0 when none.
int NEARND(const double* P, const double* COORD, int N, const int* ACTIVE);
/// First item i in I1..I2 whose entries LIST(PTR(i)) .. LIST(PTR(i+1)-1) contain NODE; 0 when none.
int FNDGRP(int NODE, const int* PTR, const int* LIST, int I1, int I2);
/// ELIST(1..NCONN) := the elements whose node lists contain NODE, once per occurrence.
void ELCONN(int NODE, int NEL, const int* MNPC, const int* MPMNPC, int& NCONN, int* ELIST);
/// True when N <= 0 or every |B(i) - A(i)| <= TOL.
bool EQUALTOL(const double* A, const double* B, int N, double TOL);

} // namespace zerin
