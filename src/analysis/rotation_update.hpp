// Nodal rotation matrices that follow finite rotations, and the moving average of nodal
// displacements over the last few snapshots (an averaged nodal velocity).
//
// A nodal rotation matrix is 9 reals stored by columns whose rows are the node's axes in global
// components. DU holds 6 words per node; words 4-6 are the rotation increment vector (global axes).
#pragma once

#include <cstdint>

#include "common/lists.hpp"

namespace zerin {

/// Largest rotation increment (radians) a node may turn through in one update.
inline constexpr double kMaxRotationIncrement = 3.1416;

/// Turns the rotation matrix T by the rotation vector DTHETA: T := T*R(DTHETA). A rotation above
/// 3.1416 is refused (message, IERR := -1, T unchanged); below 1e-12 T is left exactly as it is.
void UpdateTrot(int IPRINT,           // in    print level (not used for the error lines)
                int LPU,              // in    listing unit
                const double* DTHETA, // in    rotation increment vector (3)
                double* T,            // inout 3 x 3 rotation matrix, by columns
                int& IERR);           // out   0, or -1 when the increment is too large
/// UpdateTrot for every node with DU words 4-6; the first failing node stops the loop with
/// IERR := minus its index (1-based).
void UpdTrotAll(int NNP,          // in    number of nodes
                const double* DU, // in    nodal increments, 6 per node
                double* TNROT,    // inout nodal rotation matrices, 9 per node
                int LPU,          // in    listing unit
                int& IERR);       // out   0, or minus the index of the failing node

/// Averaged velocity over the snapshots of the ring: (newest - oldest)/(their time span); 0 with
/// fewer than two snapshots or a span that is not positive. DT := the span (0 when not formed).
void Vel_Avg00(const int* MSWAP,     // in    used slots, oldest first
               int NMOVAVG,          // in    number of slots
               double& DT,           // out   time span of the window
               int NNP,              // in    number of nodes
               const double* TMVAVG, // in    time of each slot (NMOVAVG)
               const double* UMVAVG, // in    snapshots, 6*NNP per slot
               double* AVGVEL);      // out   averaged velocity, 6*NNP
/// Keeps the current displacements U and "Time" as the next snapshot of the ring, renews AVGVEL
/// and stores the window span as "dTmvavg".
void Save_Avg00(std::int32_t* IW, // inout work space, integer view
                double* RW,       // inout work space, real view
                int LPU,          // in    listing unit
                int& IERR);       // inout error counter, decremented on a failure

} // namespace zerin
