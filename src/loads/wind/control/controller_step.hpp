// The step around the type-4 turbine controllers: set-up of the call schedule and the lag ("INI"),
// and at every sub-step the call decision, the controller's inputs, the call of the built-in or
// external controller (or of the fault behaviour during an occurrence), the output delay and the
// demanded pitch angles and generator torque written into the control record.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Runs operation OP ("INI" or "SIM") of every type-4 control of CTRLDATA.
void CTR_0200(std::int32_t* IW, double* RW,
              std::string_view OP, // in    "INI" or "SIM"
              double TIME,         // in    time, s
              double DT,           // in    time increment, s
              int LPU,             // in    trace unit
              int& IERR);          // out   0 or -1
/// One type-4 control record: set-up ("INI") or the per-step call decision and call.
void CTR_1410(std::string_view OP, double* REC, double TIME, double DT, int MXOCCPR, const double* OCC,
              int LPU, int& IERR);
/// The controller's inputs for operation OP: NIN values into INP (room MAXIN).
void CTR_1411(std::string_view OP, const double* REC, double TIME, int& NIN, double* INP, int MAXIN,
              const double* S, int LPU, int& IERR);
/// Post-processing of the outputs of the routine DISCON_2: start-up pitch, pitch limits, torque at
/// low generator speed.
void Ctr_Discon2Post(const double* REC, double TIME, int NOUT, double* OUT, int LPU, int& IERR);

} // namespace zerin
