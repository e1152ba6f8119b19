// Mid-node condensation of a member split into two halves: the halves' matrices (member axes) are
// joined into one 18-dof system (end 1, end 2, mid node) and the mid node is condensed out, giving
// the member matrix and load vector and the data that recover the mid-node displacements later.
// The small dense solve is a Gauss-Jordan band solver with pivot checks and two automatic retries.
#pragma once

namespace zerin {

/// Condenses the mid node of a split member: EK, DQL of the member, DM = Kmm^-1 rm and
/// XM = Kmm^-1 Kme (6 x 12); IERR non-zero (EK, DQL unwritten) when Kmm cannot be inverted.
void COND01(int ITER,         // in   iteration, 0 at the predictor
            const double* KL, // in   12 x 12 matrix of the left half (end 1, mid node), member axes
            const double* KR, // in   12 x 12 matrix of the right half (mid node, end 2)
            const double* RL, // in   12 loads of the left half
            const double* RR, // in   12 loads of the right half
            const double* VL, // in   12 end forces of the left half (mid-node words 7-12 read)
            const double* VR, // in   12 end forces of the right half (mid-node words 1-6 read)
            double* EK,       // out  12 x 12 member matrix (end 1, end 2)
            double* DQL,      // out  12 member loads
            double* DM,       // out  6 words
            double* XM,       // out  6 x 12 words, column after column
            double EPS,       // in   pivot accuracy of the solver
            int LPU,          // in   listing unit of the solver's messages
            int& IERR);       // out  0, or the solver's error word

/// Solves A X = B in place (X in B) by band elimination without row exchanges, half-width M, with
/// pivot checks and up to two retries on a nudged copy of the system; IERR 0, the failing row
/// (1 when LPU > 0, with the message) after a third failure, or -1/1 for wrong arguments.
void SOLBC(int LPU,          // in    listing unit (> 0: messages written)
           double* A,        // inout N x N matrix, column after column (destroyed)
           double* B,        // inout N x NRHS right-hand sides, the solution on return
           int N,            // in    order
           int NRHS,         // in    number of right-hand sides
           int M,            // in    band half-width (1..N)
           const int* IDIAG, // in    N positions (1-based) of the diagonal entries in A
           double EPS,       // in    pivot accuracy (> 0)
           double* PIVOT,    // out   N pivots
           int& NNEG,        // out   number of negative pivots
           double& DLOG,     // out   sum of log10 |pivot|
           double& RATIO,    // out   smallest over largest |pivot|
           int& IERR);       // out   error word

} // namespace zerin
