// The riser coordinate file (prefix + ".hyi") that starts an outside riser simulator: the sections
// along one or two risers with their position, current velocity, diameters and riser spacing, the
// riser node ranges and the coordinates of every node.
#pragma once

#include <cstdint>

namespace zerin {

/// Position along a riser of the nodes N1..N2: S(N1) = 0, each next node adds its distance from the
/// one before, then all are shifted so that S(N2) = SEND. The nodes must lie in 1..size of S.
void RISLEN(int N1,               // in  first node (internal number)
            int N2,               // in  last node (internal number)
            const double* TCOORD, // in  coordinates, 3 per node
            double SEND,          // in  position of the last node
            double* S,            // out S(N1..N2), 1-based by node number
            int LPU,              // in  listing unit
            int& IERR);           // inout error word (not used: no failure)
/// Completes words 3..8 of every CFDSECT section and writes prefix + ".hyi" on unit LWAVE3. On failure
/// writes "*** ERROR IN Pri_CFDSect ***" and sets IERR to -1.
void Pri_CFDSect(std::int32_t* IW, // inout work array (integer view)
                 double* RW,       // inout work array (real view)
                 int LPU,          // in    listing unit
                 int& IERR);       // out   0 or -1

} // namespace zerin
