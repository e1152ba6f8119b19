// Two routines of the equilibrium loop for elements outside the classic paths: the "**Update**" of
// every X-path element after the state update of a pass (events, spring fractures, stored internal
// forces, the equilibrium-correction factor), and the repair of the system matrix at nodes whose
// elements have all fractured.
#pragma once

#include <cstdint>

namespace zerin {

/// The equilibrium-correction factor of the next pass: 1 / DRMIN (1 for |DRMIN| <= 1e-20),
/// clamped to [EQCMIN, EQCMAX].
double eq_correction_factor(double DRMIN, double EQCMIN, double EQCMAX);
/// Sends "**Update**" to every active X-path element, appends the events they report, counts
/// spring fractures, refreshes TFLE of the elements that return their forces, and stores the
/// factor as EqCorFac. A failure writes "*** ERROR IN X_ELEM ***", IERR -1.
void X_ELEM(std::int32_t* IW, double* RW, int& NEVENT, int* MEVENT, double DRMIN, int ITER, int LPU,
            int& IERR);
/// The model tables that tell which nodes have lost all their elements, and their equations.
struct FracturedNodes {
    int NNP;           // nodes
    const int* MFRACT; // fracture flag per element (nonzero: fractured)
    const int* MELNP;  // MXELNP element numbers per node
    const int* MNELNP; // elements per node
    int MXELNP;        // slots per node of MELNP
    const int* MNPEX;  // external node numbers
    const int* MADOF;  // first degree of freedom per node (NNP + 1)
    const int* MEQN;   // equation per degree of freedom
    const int* NBOUN;  // boundary code per degree of freedom (nonzero: fixed)
    const int* MSOL;   // diagonal positions (skyline), or the sparse control words
};
/// The system the repair writes: matrix, loads and solutions by equation, reactions by node.
struct FractureRepairSystem {
    double* TK;    // system matrix
    double* DR;    // per equation
    double* DR2;   // per equation
    double* R;     // per equation
    double* DRNO;  // per equation
    double* RNO;   // per equation
    double* REAC;  // per degree of freedom (6 per node)
    double* DREAC; // per degree of freedom (6 per node)
};
/// At every node whose elements have all fractured: 1.0 on the diagonal of each free equation
/// (skyline or sparse storage), and its loads, solution and reactions cleared. A free degree of
/// freedom without an equation: two lines naming the node, IERR := -1.
void FRSING(const FracturedNodes& N, const FractureRepairSystem& S, int ISOLVR, int LPU, int& IERR);

} // namespace zerin
