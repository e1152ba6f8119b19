// The built-in turbine controller (routine ULSALS): its scenarios USER (start-up, normal operation,
// critical-speed shut-down), NREL_5 (start-up, then a baseline variable-speed pitch controller in
// single precision) and TORQ (magnet engine), and the fault behaviour of the turbine while an
// occurrence is active. Outputs: demanded pitch of blades 1 to 3 (radians), generator torque.
// S is the scenario block S(1..50) of the control record, passed as its first word.
#pragma once

#include <string>
#include <string_view>

namespace zerin {

/// Built-in controller set-up (routine 2 only): reads the ULSALS block of INFILE.
void CTR_INI(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             std::string_view INFILE, std::string_view OUTNAM, int LPU, int& IERR);
/// Built-in controller call (routine 2 only): one simulation step.
void CTR_SIM(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             std::string_view INFILE, std::string_view OUTNAM, int LPU, int& IERR);
/// Scenario controller: IOP 1 initialise, 2 simulate.
void CTR_4200(int IOP, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
              std::string_view INFILE, std::string_view OUTNAM, int LPU, int& IERR);
/// Scenario USER: inputs generator speed, hub wind speed.
void CTR_4201(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, int LPU, int& IERR);
/// Scenario NREL_5: inputs generator speed, measured pitch of blades 1 to 3 (radians), hub wind.
void CTR_4202(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, int LPU, int& IERR);
/// Scenario TORQ: input generator speed.
void CTR_4204(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, int LPU, int& IERR);
/// Start-up blend between the start pitch of blade 1 and the pitch curve at wind speed U, weighted
/// by the S-shaped ramp of the generator speed from 0 to OPT; TORQ := ramp * TMED.
void Ctr_StartBlend(double OPT, double TMED, double U, double OMEGA, int NCURVE, const double* CURVE,
                    const double* START, double& TORQ, double* PITCH, int LPU, int& IERR);
/// One step of the baseline pitch and torque controller on its exchange array A(1..200).
void Ctr_Baseline(float* A, int& IFAIL, std::string& M1, std::string& M2, std::string& M3);
/// Words of the baseline controller's private state: its exchange array A(1..200), the measured and
/// commanded pitch of blades 1 to 3, the integral term, the time and the speed error of its last update.
inline constexpr int kBaselineStateWords = 209;
/// Copies the baseline controller's private state into W (KEEP) or back from W, word for word (the
/// single-precision values are exact as doubles).
void Ctr_BaselineState(double* W,  // inout kBaselineStateWords words
                       bool KEEP); // in    true: into W, false: from W
/// Fault behaviour while an occurrence is active: CTR_5100 for routines 1 and 3, CTR_5200 for 2.
void CTR_OCC(int ROUTINE, double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT,
             const double* OCC, int MXOCCPR, int LPU, int& IERR);
/// Fault behaviour behind an external controller (inputs of routine 3 during an occurrence).
void CTR_5100(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, const double* OCC,
              int MXOCCPR, int LPU, int& IERR);
/// Fault behaviour behind the built-in controller.
void CTR_5200(double TIME, double* S, int NIN, const double* INP, int& NOUT, double* OUT, const double* OCC,
              int MXOCCPR, int LPU, int& IERR);

} // namespace zerin
