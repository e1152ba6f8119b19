// Small geometric and comparison routines shared by the element, load, joint and print routines:
// distances, element node coordinates with eccentricities, beam length and straightness, areas,
// point-line relations, nearest point, vector angle, imperfection offsets, relative equality of
// reals and angles, sign of the larger value, polynomials and print-scale rounding.
//
// Points are triples of doubles. Element connectivity is MNPC with its position array MPMNPC
// (nodes of element e are MNPC(MPMNPC(e)) .. MNPC(MPMNPC(e+1)-1)); MELECC parallels MNPC with the
// eccentricity number of each element node (0 = none). Eccentricity records are NW doubles each;
// with NW = 9 the offset is words 1-3 until words 4-9 are filled, then (word 8, word 3, word 4).
#pragma once

namespace zerin {

/// Euclidean distance of the points A and B.
double DISTPP(const double* A, const double* B);
/// XYZ(3,k) := coordinates of node k of element IEL plus its eccentricity offset,
/// k = 1..min(nodes, MAXN). IEL < 1 decrements IERR; more than MAXN nodes warns and uses MAXN.
void COOELM(int IEL,             // in  element number, 1-based
            double* XYZ,         // out 3*MAXN coordinates
            const int* MNPC,     // in  element node list
            const int* MPMNPC,   // in  position array of MNPC
            const int* MELECC,   // in  eccentricity number per element node
            const double* COORD, // in  node coordinates, 3 per node
            const double* ECC,   // in  eccentricity records, NW each
            int NW,              // in  words per eccentricity record
            int MAXN,            // in  capacity of XYZ in nodes
            int LPU,             // in  print unit
            int& IERR);          // inout decremented on error
/// L := distance between the eccentric end points of beam IEL (type 15); 0 for other types.
void LENT15(int IEL, double& L, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* COORD, const double* ECC, int NW, int LPU, int& IERR);
/// True when two beams meeting at a node are in line: the distance of their far nodes over the
/// sum of their lengths exceeds TOL. False for other element types, errors or zero lengths.
bool COLTST(int IEL1, int IEL2, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* COORD, const double* ECC, int NW, double TOL, int LPU, int& IERR);
/// Area of a triangle from its side lengths A, B, C (Heron); the absolute value under the root
/// keeps a degenerate triangle with round-off in its sides from failing.
double TRIAR3(double A, double B, double C);
/// Area of the triangle P1, P2, P3 from its side lengths.
double TRIARE(const double* P1, const double* P2, const double* P3);
/// Area of the quadrilateral as the triangles (P1, P2, P3) and (P3, P4, P1).
double QUADAR(const double* P1, const double* P2, const double* P3, const double* P4);
/// Distance of P from the line through A and B; 0 when |AB|*|BP|*|PA| < 1e-30.
double DistPtLine(const double* A, const double* B, const double* P);
/// Relative position of the projection of P on A->B (0 at A, 1 at B); 1000 when A = B,
/// -9.99e30 (message on unit 6) when the axes cannot be built.
double GTXHIT(const double* A, const double* B, const double* P);
/// Index (1-based) of the point of PTS(3,N) nearest to P, the first on ties; 0 when none.
int NearestPt(const double* P, const double* PTS, int N);
/// Angle in radians between P1->P2 and P3->P4; IERR decremented for a zero vector.
double SI_VecAngle(const double* P1, const double* P2, const double* P3, const double* P4, int& IERR);
/// 1 when A and B are equal within the relative tolerance TOL (|values| < 1e-99 count as 0), else 0.
int RELEQL(double A, double B, double TOL);
/// RELEQL as a logical.
bool EQLREL(double A, double B, double TOL);
/// True when A(i) and B(i) are equal by RELEQL for i = 1..N; true for N = 0.
bool AllEqual(const double* A, const double* B, int N, double TOL);
/// Two non-negative angles (radians) equal within TOL, across the full turn.
bool ANGEQL(double A1, double A2, double TOL);
/// +1 or -1: the sign of the one of A, B of larger magnitude (A on ties); zero counts as negative.
double SGNMAX(double A, double B);
/// c0 + sum a_k X^k of the polynomial record C (C(1) = n, C(2) = c0, C(3..n+2) = a_k).
double POLVAL(const double* C, double X);
/// A root of the polynomial C between X1 and X2, walking from X2 (step limit C(n+3), 0 means 10).
double POLROT(const double* C, double X1, double X2, double TOL);
/// X rounded to a print scale (2370 -> 2500, 980 -> 1000, 2.37 -> 2.35); X <= 0 is returned as is.
double RNDSCL(double X);

} // namespace zerin
