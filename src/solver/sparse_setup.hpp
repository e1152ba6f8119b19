// Set-up of the sparse (supernodal multifrontal) solver structure for MPRASS, solver word 2.
//
// MSOL, one integer array of NWSOL words (positions 1-based):
//   1 position of MSPAR (11)          2 position of the equation maps (61)
//   3 MSICA = 61 + 2*NEQ              4 MTREES = word 3 + MSPAR(2)
//   5 MSIFA = word 4 + MSPAR(4)       6 IWORK = word 5 + MSPAR(3)
//   7 diagonal addresses = word 6 + max(MSPAR(14)+1, MSPAR(39), MSPAR(13))
//   8 word 7 + NEQ (the length of MSOL)   9, 10 zero
//   11-60 MSPAR; 61.. map 1 (group of each equation), then map 2 (supernode of each factor column).
// MSICA: element pointers, group element pointers, group dof pointers, group dof lists, group order,
//   element group lists, group element lists, an ordering section (NG).
// MTREES: supernode column pointers, child pointers, child lists, row-index pointers, assembly
//   element list, assembly pointers, assembly supernodes.
// MSIFA: row-index lists (own equations first, then the rows below, ascending), factor pointers
//   (from SM(NEQ+1)), panel pointers, panel starts (none).
// SM (MPAR(12) = NEQ + MSPAR(16) reals): pivots in 1..NEQ, then each supernode's c columns, each
//   from its diagonal down over the rows of its row-index list.
// Equation j is factor column j after the set-up: MEQN holds the equations in elimination order.
#pragma once

#include <cstdint>

namespace zerin {

/// Runs the sparse set-up in MSOL; 0 done, 1 a space test failed, 2 a step reported an error.
/// On 1, NEED is the length required when it passes 4-byte positions (else 0) and AVAIL the space to
/// report. On success NWSOL becomes MSOL(7) + NEQ and MPAR(11), MPAR(12) are set.
int spr_setup(int* MSOL, int& NWSOL, const int* MNPEX, const int* MADOF, const int* MPMNPC, const int* MNPC,
              const int* MSC, const int* MPMCEQ, const int* MMCEQ,
              int* MPAR, // inout model parameters
              int* MEQN, // out   equation numbers in elimination order
              int LPU,
              std::int64_t& NEED,   // out
              std::int64_t& AVAIL); // out
/// Last steps of the set-up: IWORK and diagonal-address sections, MPAR(11), MPAR(12), SPRDG1.
int spr_setup_tail(int* MSOL, int& NWSOL, int* MPAR, int LPU, std::int64_t& NEED, std::int64_t& AVAIL);

} // namespace zerin
