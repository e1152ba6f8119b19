// Controlled spring forces: six local force and moment components applied on spring elements
// (types 18, 48, 49, 181, 491), each driven by a time history (type 1), a displacement-feedback
// controller (type 2), a blade-pitch actuator consulting an external controller (type 3) or the same
// actuator following the pitch demands of the turbine control (type 4). Only the change since the
// previous evaluation goes into the load vector; SPRFRC words 8-13 (global components applied) and
// 20-25 (local values) carry the state.
//
// SPRFRC record (MXSPRFRC words per element): 1 force type (0 none, 1-4), 2-7 amplitudes of
// the type-1 components, 8-13 global components applied, 14-19 driver per component (history or
// control-record number, 0 = not driven), 20-25 current local values.
#pragma once

#include <cstdint>

namespace zerin {

/// Adds the change of every controlled spring force at TIME to F (6 per node). A failure writes
/// "*** ERROR IN Load_SprForce ***" and decrements IERR.
void Load_SprForce(std::int32_t* IW, double* RW,
                   double* F,   // inout load vector, 6 per node
                   int NEL,     // in    number of elements
                   double TIME, // in    time, s
                   double DT,   // in    time increment, s
                   int LPU,     // in    listing unit
                   int& IERR);  // inout error counter
/// Type 1: amplitude times time history per component.
void SpriForce01(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, const double* TIMHST, int MXTHST, int NTHIST, double TIME, int LPU, int& IERR);
/// Type 2: displacement feedback of control record n per component.
void SpriForce02(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, const double* U,
                 const double* TCOORD, int NNP, const std::int32_t* MNPEX, int LPU, int& IERR);
/// Type 3: pitch actuator with the external controller consulted here.
void SpriForce03(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, double DT, int LPU,
                 int& IERR);
/// Type 4: pitch actuator following the stored pitch demands.
void SpriForce04(int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* TROT, double* F,
                 double* REC, double* CTRLDATA, int MXCTRLPR, int NCONTROL, double TIME, double DT, int LPU,
                 int& IERR);
/// Displacement feedback: VALUE := gain * U(dof, node) (single) or gain * (U2 - U1) (relative) of the
/// type-2 control record REC; node IDs are external. IERR := -1 with the trace text on failure.
void CTR_1200(double& VALUE, const double* REC, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
              const std::int32_t* MNPEX, const double* U, const double* TCOORD, int NNP, int LPU, int& IERR);
/// Type-3 pitch actuator of element IEL: set-up of the external controller at the first call (three
/// file names asked on the screen), its consultation every nSkpCall load steps, then the actuator
/// step from the previous value PREV.
void CTR_1300(int IEL, double& VALUE, double* REC, double PREV, double TIME, double DT, int LPU, int& IERR);
/// Type-4 pitch actuator of element IEL from the measured and demanded pitch of its blade.
void CTR_1400(int IEL, double& VALUE, double* REC, double PREV, double TIME, double DT, int LPU, int& IERR);
/// The file that receives one line (time, value) per type-3 evaluation; opened at its first line.
void ctr1300_set_log(const char* NAME);

} // namespace zerin
