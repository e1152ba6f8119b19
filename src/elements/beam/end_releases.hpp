// Member end releases: a six-digit code per element node (digit k from the left for degree of
// freedom k of that node: translations x, y, z, rotations x, y, z; 1 connected, 0 released; 111111
// the rigid end). The element matrix and load vector are condensed so that a released degree of
// freedom carries no force. Matrices are NDOF x NDOF, column after column, 6 degrees of freedom per
// node in node order.
#pragma once

namespace zerin {

/// Condenses the released degrees of freedom of element IEL out of K and (ITER = 0) out of R.
void ENDREL(int IEL,           // in   internal element number
            double* K,         // inout NDOF x NDOF element matrix
            const int* MPMNPC, // in   positions of the node lists, 1-based, in items of int
            const int* MELFIX, // in   release code per element node, parallel to the node lists
            double* R,         // inout NDOF load vector
            int NDOF,          // in   degrees of freedom of the element
            int ITER,          // in   iteration, 0 at the predictor
            int LPU,           // in   listing unit
            int& IERR);        // out  0, or not 0 when the released block is singular or all is released

/// Condenses K and R for the given codes; negative codes are skipped.
void RELCON(const int* ICODE, // in   NNOD release codes
            double* K,        // inout NDOF x NDOF
            double* R,        // inout NDOF
            int NNOD,         // in   number of element nodes
            int NDOF,         // in   degrees of freedom
            int LPU,          // in   listing unit
            int& IERR);       // out  0 or not 0 (see ENDREL)

/// Condenses the load vector R with the uncondensed K; an element with every code 0 is rejected.
void RELLOD(const int* ICODE, // in   NNOD release codes
            const double* K,  // in   NDOF x NDOF, not yet condensed
            double* R,        // inout NDOF
            int NNOD,         // in   number of element nodes
            int NDOF,         // in   degrees of freedom (nothing is done above 24)
            int LPU,          // in   listing unit
            int& IERR);       // out  0, -1 all released, or the inversion's error word

/// R_f -= K_fr * K_rr^-1 * R_r and R_r := 0 for the degrees of freedom whose digit IDIG is 0.
void CONLOD(const double* K, // in   NDOF x NDOF
            double* R,       // inout NDOF
            const int* IDIG, // in   NDOF digits, 0 released
            int NDOF,        // in   degrees of freedom (at most 24)
            int NREL,        // in   number of released degrees of freedom
            int NFIX,        // in   number of kept degrees of freedom
            int LPU,         // in   listing unit
            int& IERR);      // out  0 or the inversion's error word

/// Condenses the released degrees of freedom of node INODE (code ICODE) out of K, one after the other.
void RELSTF(double* K, // inout NDOF x NDOF
            int ICODE, // in   release code of the node
            int INODE, // in   node position in the element, 1-based
            int NDOF,  // in   degrees of freedom
            int NDPN); // in   degrees of freedom per node (6)

} // namespace zerin
