// Forces of a coupled fluid solver at the structure's nodes: the exchange with the fluid side through a
// send and a receive routine with numbered messages, whose receive side here is a built-in harmonic
// force source (amplitudes read from unit 68), and the step's force increments against the totals.
#pragma once

namespace zerin {

/// Receive side: message 29 clears DATA(1..N); message 20 takes the time from DATA(1) and returns N/3
/// node forces A*sin(2 pi t/T) + B, with T, A(3), B(3) read from unit 68. IERR := -1 when the file
/// cannot be read or its period is not positive.
void Fsi_HarmForce(int MSG, int N, double* DATA, int& IERR);
/// Send side: the outside solver is not part of the program; the messages are accepted and dropped.
void FsiSendStub(int MSG, int N, const double* DATA, int& IERR);
/// The fluid forces of NNP nodes at the time W(1) into the translations of F (6 words a node; the
/// moments keep their values), then W back with its control values.
void FsiGetForce(int NNP, double* F, double* W, int& IERR);
/// Forces of a coupled step: DLOAD := the new forces less the totals TLOAD, TLOAD := the new forces.
/// MODE 2 asks the fluid side (DT in: the time; out: the next coupling step, ISTOP its stop request);
/// other modes read six values a node from unit LUN.
void FSI1F01(double* DLOAD, double* TLOAD, int NNP, int MODE, int& ISTOP, double& DT, int LUN, int IOUT,
             int& IERR);
/// Writes A(1..N) to unit LUN six a line (values below 1e-20 in magnitude set to 0 first); N < 1 is an
/// error written to LUN (IERR := -1).
void XWRI03(double* A, int N, int LUN, int& IERR);

} // namespace zerin
