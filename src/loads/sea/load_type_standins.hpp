// Stand-ins for the load-type routines of the sea-state and wind subsystems until they are built:
// the INIT message writes no special data (a count of 0), so the wave, wind and fluid entries keep
// only the head the record processors build.
#pragma once

namespace zerin::standin {

/// Position of the special data in a wave, wind, current or fluid entry R: 2 NINT(R(8)) + 9.
int LOASPC(const double* R);
/// INIT for the entry R of type NINT(R(1)) = 1 .. 10: special-data count 0 at R(LOASPC). Any other
/// type: "Illegal Load Type      : " with it, "*** ERROR IN LOAINI ***" and IERR decremented.
void LOAINI(double* R, const int* IUNITS, int LPU, int& IERR);
/// INIT for the wind entry R of N values: type 20 gets the special-data count 0 at R(LOASPC), type 21
/// the entry length R(10) = max(N, 11). Any other type: "Illegal Load Type      : " with it,
/// "*** ERROR IN LoaIni_Wind ***" and IERR := -1.
void LoaIni_Wind(double* R, const int* IUNITS, int N, int LPU, int& IERR);

} // namespace zerin::standin
