// Node loads of a coupled outside fluid solver (load type 10, direct option): once per wave-load
// calculation the fluid forces of the time replace the node loads of the coupling.
#pragma once

namespace zerin {

/// Fluid forces of the coupling record R (type 10, option 1) at TIME: DLOAD(6, NNP) := the change
/// since the last call, TLOAD(6, NNP) := the new totals (FSI1F01 with the exchange mode R(5) and the
/// force unit S(2)). ISTOP := the fluid side's stop request, DTFSI := its next time step. A record of
/// another type or option, or a failed exchange: "*** ERROR IN LOAD10_1 ***", IERR - 1.
void LOAD10_1(int& ISTOP,      // out   1 asks the analysis to stop
              double& DTFSI,   // out   the next coupling time step
              double TIME,     // in    time of the calculation
              const double* R, // in    the coupling record
              double* DLOAD,   // out   node load increments, 6 per node
              double* TLOAD,   // inout node load totals, 6 per node
              int NNP,         // in    nodes
              int LTO,         // in    listing unit
              int& IERR);      // inout error counter

} // namespace zerin
