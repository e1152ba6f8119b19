// Exchange with an external turbine controller through the 1000-word array avrSWAP: its parameter
// file, the set-up and call exchange with the dumps "swap.dump" and "swap.contents"; and two small
// routines of every controller: the output delay ring and the rate-limited actuator step.
#pragma once

#include <string>
#include <string_view>

namespace zerin {

/// The exchange array avrSWAP(1..1000) of the run (single precision), with its initial contents.
float* exchange_array();

/// Reads the exchange parameter file on LUNIT (opened by the caller): lines "index value"; at most
/// MAXPAR pairs.
void CTR_3011(int& NPAR,   // out   number of pairs
              int* INDEX,  // out   MAXPAR indices
              double* VAL, // out   MAXPAR values
              int MAXPAR,  // in    room of the lists
              int LUNIT,   // in    unit of the opened parameter file
              int LPU,     // in    trace unit
              int& IERR);  // out   0 or -1
/// Exchange with the external controller: NOUT <= 0 a set-up (output 1 := the communication
/// interval avrSWAP(3); dump question; logging area cleared), NOUT > 0 one call of DISCON whose
/// outputs avrSWAP(OUTIDX(k)) are returned in OUTVAL(k).
void CTR_3010(int NIN, const int* INIDX, const double* INVAL, int NOUT, const int* OUTIDX, double* OUTVAL,
              std::string_view INFILE, // in    controller input-file name
              std::string& MSG,        // out   message text
              std::string_view OUTNAM, // in    output-name text (names ended by ";")
              int LPU,                 // in    trace unit
              int& IERR);              // out   0 or -1
/// Delays the NOUT outputs by NLAG - 1 calls through the slot ring MRING(1..NLAG) and the history
/// HIST (NLAG records of NOUT words); NLAG < 2 passes them unchanged.
void Ctr_LagBuf00(int NLAG, int* MRING, double* HIST, int NOUT, double* OUT, int LPU, int& IERR);
/// Rate-limited actuator step: FNEW := F - K * e with e = Q - P limited to +-RMAX.
void Ctr_RateLim00(double& FNEW, double P, double Q, double F, double UNUSED1, double UNUSED2, double K,
                   double RMAX, int LPU, int& IERR);

} // namespace zerin
