// Sparse solver set-up: multiple minimum degree ordering of the dof groups on their element graph,
// the transposed incidence (elements of each group) it works on, and the bounded integer sort of the
// sparse routines.
#pragma once

namespace zerin {

/// Orders the dof groups for elimination (multiple minimum degree); writes the group order of MSICA.
void SPRRNM(int* MSPAR, // inout status word 2 on success, -2 on a stale error
            int* MSICA, // inout group element pointers/lists and group order written
            int* WORK,  // ws    max(MSPAR(37), MSPAR(38)) words behind MSICA (scratch is taken from the heap)
            int LPU,    // in    print unit
            int& IERR); // out   0, or -1 (code 30)
/// Builds the group element pointers and lists of MSICA (elements ascending within each group).
void spr_group_elements(const int* MSPAR, int* MSICA);
/// Sorts N integers ascending: quicksort (median of three, runs up to 9 by insertion) whose pending
/// parts live in a stack of STACK words (at most 50); a part that finds the stack full or passes the
/// depth limit is heap-sorted, so the sort never fails. Returns the number of heap-sorted parts.
int spr_sort(int* A, int N, int STACK = 50);

} // namespace zerin
