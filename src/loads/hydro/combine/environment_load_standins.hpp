// Stand-ins for the time-dependent loads that the step combination and the maximum-load searches
// reach but that are not yet in the program: wind loads, ship impact,
// controlled spring forces, magnets and the occurrence controls. Each leaves its loads at zero,
// says that the input it was handed is not yet available and counts an input error, so that no run
// finishes as if those loads had acted.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Wind loads of the case's records LIST(1..N) of WILOPR from T0 to T1: zero, not yet available.
void Load_Wind(std::int32_t* IW, double* RW, const double* WILOPR, const int* LIST, int N, double* FNOD,
               double* FELM, int NNP, int NEL, double T0, double T1, int IFLAG, int LPU, int& IERR);
/// Ship-impact loads at the step onto F (6 per node): not yet available.
void Load_SI(std::int32_t* IW, double* RW, double* F, double DT, int LPU, int& IERR);
/// Controlled spring forces onto F: not yet available.
void Load_SprForce(std::int32_t* IW, double* RW, double* F, int NEL, double T, double DT, int LPU, int& IERR);
/// Magnet forces onto F: not yet available.
void Load_Magnet(std::int32_t* IW, double* RW, double* F, double T, int LPU, int& IERR);
/// Occurrence control of the turbine at time T: not yet available.
void CTR_0300(std::int32_t* IW, double* RW, const char* MODE, double T, double DT, int LPU, int& IERR);

} // namespace zerin::standin
