// Element loads moved to nodal loads, and the geometric helpers they use.
#pragma once

namespace zerin {

/// Area of a triangle from its side lengths A, B, C (Heron); the absolute value under the root
/// keeps a degenerate triangle with round-off in its sides from failing.
double TRIAR3(double A, double B, double C);
/// End values of a station-wise line load over a beam of length L: N stations at POS with three
/// values each in VAL; FINT(12) the consistent end forces and moments, FEND(6) the linear load
/// with the same end forces (MODE not 2) or end moments (MODE 2). Faults decrement IERR.
void LDCONV(double L, int N, const double* POS, const double* VAL, int MODE, double* FINT, double* FEND,
            int LPU, int& IERR);
/// A + T (B - A) with T clamped to 0..1.
double LINIPL(double T, double A, double B);
/// Zone line load between the points ZP(1..3) and ZP(4..6) with values ZV(1..3) and ZV(4..6), set
/// (MODE not 1) or added (MODE 1) into the six load words of each of the NZ listed elements.
void LOA_0114(const double* ZP, const double* ZV, int NZ, const int* ELIST, const int* MNPC,
              const int* MPMNPC, const int* MELECC, const double* COORD, const double* ECC, int NW,
              double* ELOAD, int MODE, int LPU, int& IERR);

} // namespace zerin
