// Initial nodal rotation matrices (9 reals per node, stored by columns).
#pragma once

namespace zerin {

/// TNROT of node n := the identity when MNT(n) < 1, else a copy of TROT entry MNT(n).
void ROTINI(int NNP, const int* MNT, const double* TROT, double* TNROT);
/// TNROTMNT of every node := the identity.
void ROTIDN(int NNP, double* TNROTMNT);

} // namespace zerin
