// Block operations on full matrices stored by columns (leading dimension = number of rows): moving
// or adding a block (MADD) and products with either factor transposed (MULT1).
#pragma once

namespace zerin {

/// Moves or adds the M x N block of A at (IA, JA) into B at (IB, JB), transposed for |IOP| 2 and 4.
void MADD(const double* A,                                // in    MA x NA
          double* B,                                      // inout MB x NB
          int MA, int NA, int MB, int NB, int IA, int JA, // in    first entry of the source block
          int IB, int JB,                                 // in    first entry of the target block
          int M, int N,                                   // in    block size in A
          int LPU,                                        // in    listing unit
          int IOP,    // in    1 copy, 2 transposed copy, 3 add, 4 add transposed; negative: negated
          int& IERR); // out   0, -1 illegal IOP, -2 block outside a matrix
/// C op A·B with either factor transposed: |IOP| 1 AB, 2 A'B, 3 AB', 4 A'B'; IOP < 0 negates.
void MULT1(const double* A, const double* B,
           double* C, // inout MC x NC
           int MA, int NA, int MB, int NB, int MC, int NC,
           int IACC, // in    0 store, otherwise accumulate (add, or subtract for IOP < 0)
           int IOP, int LPU,
           int& IERR); // out   0 or -1

} // namespace zerin
