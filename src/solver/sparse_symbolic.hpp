// Sparse solver set-up, last steps: elimination tree of the ordered dof groups, supernodes and the
// storage plan (MTREES), the symbolic factor (row-index lists and factor pointers in MSIFA), the
// equation maps with the section positions of MSPAR, and the diagonal addresses in SM.
// Layouts of MSPAR, MSICA, MTREES and MSIFA: see sparse_setup.hpp. All positions 1-based.
#pragma once

namespace zerin {

/// Elimination tree, postorder, supernodes, child order for a small update stack, assembly plan and
/// sizes; renumbers MEQN in elimination order.
void SPRTRS(int* MSPAR,      // inout words 1, 3, 4, 10-20, 25 set
            int* MSICA,      // inout group order section receives the final order
            int* MTREES,     // out   MSPAR(36) words available
            int* MEQN,       // inout equation numbers, renumbered
            const int& NDOF, // in  number of dofs
            int* WORK,       // ws    MSPAR(38) words (scratch is taken from the heap)
            double* STATS,   // out   four set-up statistics (element sums, update sums, operations)
            int LPU,
            int& IERR); // out   0; -1 stale error; -2 too small / too large; -3 inconsistency
/// Row-index lists and factor pointers of every supernode (MSIFA).
void SPRSMB(int* MSPAR, const int* MSICA, const int* MTREES,
            int* MSIFA, // out   MSPAR(3) words (the estimate of SPRTRS)
            const int* MEQN,
            int* WORK, // ws    2*NEQ + 3*NG + 1 words (scratch is taken from the heap)
            int LPU, int& IERR);
/// Equation maps (group of each equation, supernode of each column) and MSPAR(39), (41)-(48).
void SPRPTR(const int* MSICA, const int* MTREES, const int* MEQN, const int* MPAR, int* MSPAR,
            int* MAPS, // out 2*NEQ words: map 1, then map 2
            int LPU,
            int& IERR); // out 0, or -2 when the assembly work length passes 2**31-1
/// Position in SM of the diagonal entry of every factor column.
void SPRDG1(int* MSPAR, const int* MTREES, const int* MSIFA,
            int* MDIAG, // out NEQ positions
            int LPU, int& IERR);

} // namespace zerin
