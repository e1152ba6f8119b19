// Stand-ins for the shell formulations and plate computations until they land: a word that needs
// one fails as not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in flat linear triangle (formulation 0 of the triangular shell): not yet available.
void TRISH01(int IEL, int LPU, int& IERR);
/// Stand-in six-node triangle (formulation 2 of the triangular shell): not yet available.
void TriSh20(int IEL, int LPU, int& IERR);

// -- plate computations of the plate element routine (PLATE) --

/// Stand-in plate stiffness: not yet available.
void PLAT01(std::int32_t* IW, double* RW, int IEL, int ITER, double* EK, int LPU, int& IERR);
/// Stand-in recall of the plate stiffness: not yet available.
void PLAT02(std::int32_t* IW, double* RW, int IEL, double* EK, int LPU, int& IERR);
/// Elastic unloading check of a plate: plates have none, nothing to do.
void PLAT03(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Scaling limit of a plate: plates set none, nothing to do.
void PLAT04(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Stand-in plate force increments: not yet available.
void PLAT05(std::int32_t* IW, double* RW, int IEL, double* WORK, int LPU, int& IERR);
/// Stand-in plate yield check: not yet available (IYIELD 0).
void PLAT06(std::int32_t* IW, double* RW, int IEL, int& IYIELD, int LPU, int& IERR);
/// Stand-in plate loads: not yet available.
void PLAT07(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Stand-in transformed plate data: not yet available.
void PLAT08(std::int32_t* IW, double* RW, int IEL, double* EK, int LPU, int& IERR);
/// Scaling and update of plate totals: nothing to do.
void PLAT09(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Stand-in stabilisation of zero diagonals of the plate stiffness: not yet available.
void PLATDR(double* EK, int NDOF, int LPU, int& IERR);

} // namespace zerin::standin
