// Cross-section constants from the dimensions: the dispatcher over the section types and the
// I/H-profile constants. Row layouts in model/cross_sections.hpp.
#pragma once

namespace zerin {

/// Property row P of section type ITYPE from its geometry row G; types without a routine (4, 7,
/// 8, 10, 11, 12) leave P unchanged. A fault of the routine: "*** ERROR IN GEO2CR ***", IERR - 1.
void GEO2CR(double* G, double* P, int ITYPE, int LPU, int& IERR);
/// I/H profile (type 2): G = HZ, TY, BT, TT, BB, TB, SFY, SFZ, NLOBYT, NLOBYB, NLOBZ.
void ICROSS(const double* G, double* P, int LPU, int& IERR);

} // namespace zerin
