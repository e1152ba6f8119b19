// Stand-ins for the dynamics services that the step loop calls: the dispatcher of the dynamic
// operations, the initial velocities and the Rayleigh damping of a step. The dynamic operations and
// the initial velocities end the run with the "NOT YET AVAILABLE" line and an error.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in: fails (no dynamic operation).
void DYN000(std::int32_t* IW, double* RW, std::string_view OPER, int& NDYNCL, int ITER, int LPU, int& IERR);
/// Stand-in: fails (no initial velocities).
void Dyn720(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR);
/// Stand-in: no Rayleigh damping: ALPHA1 = ALPHA2 = 0.
void Damp00(double& ALPHA1, double& ALPHA2, std::int32_t* MSTRU, const double* TIMHST, int MXTHST,
            double TIME);

/// Stand-in time-dependent materials: nothing without time histories or without a material of
/// type 2 that names one; else not yet available (IERR decremented).
void TimDepMat01(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int NTHIST, const double* TIMHST,
                 int MXTHST, const int* MPEVEC, const double* TFLE, double TIME, int LPU, int& IERR);
/// Stand-in ship-impact events: nothing without impact records (NSIREC < 1); else not yet
/// available (IERR decremented).
void Si_Log_Event(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT, int* MEVENT,
                  const int* MELEX, double TIME, int MXSIRCPR, int LPU, int& IERR);

} // namespace zerin::standin
