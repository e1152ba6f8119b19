// Switches and checks at the start of every load step: material data that follow time histories,
// the equation of the ship-impact node, elements that become active, the switch of a bifurcation
// run to dynamics, the time or combination coding of the QUILMORE option, the options that cannot
// be combined with iterations, and the ship-impact events of the step.
#pragma once

#include <cstdint>

namespace zerin {

/// The routine that sets time-dependent material parameters (dynamics), handed in by the caller.
using TimDepMat01Fn = void (*)(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int NTHIST,
                               const double* TIMHST, int MXTHST, const int* MPEVEC, const double* TFLE,
                               double TIME, int LPU, int& IERR);
/// The routine that appends the ship-impact events of a step (dynamics), handed in by the caller.
using SiLogEventFn = void (*)(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT,
                              int* MEVENT, int MAXEV, const int* MELEX, double TIME, int MXSIRCPR, int LPU,
                              int& IERR);

/// Looks up the material and time-history arrays and lets CHILD set the time-dependent material
/// parameters at TIME; an error writes " * ERROR   IN ROUTINE TimDepMat *" and decrements IERR.
void TimDepMat(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR, TimDepMat01Fn CHILD);
/// IEQ := equation of the first dof of the impacted end node (MIMPCT words 1-2); an impact without
/// element or end is reported and decrements IERR.
void IMPIEQ(const int* MIMPCT, const int* MNPC, const int* MPMNPC, const int* MEQN, int& IEQ, int LPU,
            int& IERR);
/// Activates the elements whose activation code has come due (a time code/100000 <= TIME in a
/// time-based analysis, else the code equal to the load combination ILCOMB).
void WAKELM(int* MELACT, int NEL, int ILCOMB, int NEWLTY, double TIME, int LPU, int& IERR);
/// Switches a bifurcation run to dynamics at the time of its time code (code >= 10).
void BIFTIM(int ILCOMB, double TIME, int& ITCODE, int IEIGSW, int& IDYNSW);
/// Time or combination coding of the named value IQUILM.
void EQLMSW(int ILCOMB, double TIME, std::int32_t* MSTRU, int LPU, int& IERR);
/// Rejects iterations (ITMAX non-zero) with shells or with super-elements; IERR := -1.
void CHKOPT(std::int32_t* MSTRU, int LPU, int& IERR);
/// When NSI >= 1 lets CHILD append the step's ship-impact events to MEVENT; an error writes
/// "*** ERROR IN Event_Si ***" and decrements IERR.
void Event_Si(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR, SiLogEventFn CHILD);

} // namespace zerin
