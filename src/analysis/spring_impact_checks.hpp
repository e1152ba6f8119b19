// Remaining state checks of the element status update: the end of a ship impact when the impacted
// member fractures and the unloading entry inserted after it, the joint interaction of type-491
// springs meeting at a tubular joint and the SLEEP events of inactive elements.
#pragma once

#include <cstdint>

namespace zerin {

/// Ends the impact when the impacted member (IMULT 1) or any member (IMULT 2) fractured in the
/// step: the fracture is withdrawn, E0 := 0.999999 E and the remaining energy is kept.
void IMPFRA(int IMULT, int& NEWFRA, double& E0, double& E, int IELIMP, int NEL, std::int32_t* MFRACT,
            std::int32_t* MSTRU, int LPU, int& IERR);
/// Inserts the unloading entry behind the current load-history entry; IERR := -1 on a fault.
void IMPCON(std::int32_t* MLOADI, double* MLOADR, int ISTEP, double TLCMX, int LPU, int& IERR);
/// Utilisation of a joint spring curve at deformation D (ten-point curves; else -1, no share).
double QALRAT(double D, const double* CURVE);
/// Multiplies the force values of a curve material by (1 - X).
void QALRED(double X, double* CURVE);
/// Utilisation of the type-491 springs of every joint into TDIV, and their interaction into TRC.
void Qal_Check(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Reduces the curves of the joint springs by their interaction (once per step from the curves as
/// they were before the first reduction); a spring beyond 0.999 is marked for fracture (3).
void Qal_Update(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// SLEEP events of the inactive elements.
void ACTEVT(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Impact check of the status update: the impact's energies, IMPFRA, and when the impact is over
/// the unloading entry.
void impact_check(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin
