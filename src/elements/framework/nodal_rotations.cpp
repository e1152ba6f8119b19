/*
 * Fills the nodal rotation matrices, nine reals per node, with identities that entries of a table
 * may then replace.
 */
#include "elements/framework/nodal_rotations.hpp"

namespace zerin {

void ROTINI(int NNP, const int* MNT, const double* TROT, double* TNROT) {
    // Identities go in first, so nodes with MNT below 1 need no branch.
    ROTIDN(NNP, TNROT);
    for (int n = 0; n < NNP; ++n)
        if (MNT[n] >= 1)
            for (int k = 0; k < 9; ++k) TNROT[9 * n + k] = TROT[9 * (MNT[n] - 1) + k];
}

void ROTIDN(int NNP, double* TNROTMNT) {
    for (int n = 0; n < NNP; ++n)
        for (int k = 0; k < 9; ++k) TNROTMNT[9 * n + k] = (k % 4 == 0) ? 1.0 : 0.0;
}

} // namespace zerin
