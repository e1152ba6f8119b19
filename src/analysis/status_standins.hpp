// Stand-ins for the member failure checks, the impact termination, the joint spring interaction and
// the spring status of the element status update, and for the criteria the event scaling calls.
// Each does nothing while the model has nothing it would act on (its trigger); otherwise it writes
// one "not yet available" line and decrements IERR, so that the run stops instead of going on as if
// the check had found nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Temperature fracture: not available when temperature-fracture records exist.
void TFRAC2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Fracture checks of the first pass: not available with fracture records or joint-spring fracture.
void FRACH2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Removal of element IEL's event from the list: not available when the list holds one of it.
void DELEVT(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Angle fracture criterion: not available (called only when the criterion is switched on).
void ANGFRA(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Box local buckling: not available when an active box beam has a hinge.
void RSCOLL(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Buckling of members with a midspan hinge: not available when a beam is split.
void MIDBUC(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Tube local buckling: not available when a tube position passes 0.015 D local deformation.
void CHKLBU(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Cyclic state of tube positions: not available when a tube hinge position has just unloaded.
void PLASMA(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// SLEEP events of inactive elements: not available when an element is inactive.
void ACTEVT(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Fracture and termination of a ship impact: not available while an impact is active.
void IMPFRA(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Unloading step at the end of a ship impact: not available (reached only after IMPFRA).
void IMPCON(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Joint interaction check of nonlinear springs: not available (called only with joint data).
void Qal_Check(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Joint interaction update of nonlinear springs: not available (called only with joint data).
void Qal_Update(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Default tube fracture criterion of the event scaling: not available (called only for a tube
/// beam with a hinge while fracture checks are on).
void FRCH11(int LPU, int& IERR);

} // namespace zerin::standin
