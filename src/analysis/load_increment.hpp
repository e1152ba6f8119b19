// The right-hand side of one pass of the equilibrium loop, in the solver's equation order: in the
// predictor the load increment of the step (nodal loads, element load vectors and, in a static
// analysis, the loads of the prescribed displacement increments through the coupling stiffness
// SKIE); in later passes the unbalanced forces. Nodal vectors reach equation order through NV2EQ
// (whole vectors) and ADDEQV (single values).
#pragma once

#include <cstdint>

namespace zerin {

/// Right-hand side DR of pass ITER (0: LOAD_INC, else LOAD_ITR); IERR -1 on failure.
void LOAD(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR);
/// How nodal vectors reach equation order: the node's dofs and equations, its own axes and the
/// constraint equations of its dependent dofs (NV2EQ's arrays).
struct EquationMap {
    const int* MPAR;    // node parameters
    const int* MADOF;   // NNP+1 first dof of each node
    const int* MEQN;    // equation of each dof (negative: constraint equation)
    double* TTCC;       // constraint equations' terms (constant terms written by the predictor)
    const int* MPMCEQ;  // first master of each constraint equation
    const int* MMCEQ;   // masters of the constraint equations
    const int* MNT;     // node's own axes (0: global), may be null
    const double* TROT; // node axes, 9 reals each
};
/// Predictor right-hand side: DR := element loads + CLOADI block 0 (+ SKIE * DRPD in a static run),
/// DRNO := the nodal load increment alone. TSCRA holds at least max(6 NNP, NEQ) reals.
void LOAD_INC(int IDYNSW, int NNP, int NEQ, int NCEQ, int NPDOF, double* DR, double* DRNO,
              const double* CLOADI, const EquationMap& M, const int* MPDOFS, const double* SKIE, double* DRPD,
              double* TSCRA, const double* ELOADS, int LPU, int& IERR);
/// Iteration right-hand side: DR := RNO - REAC + element loads. ELOADS holds the element load
/// vectors as nodal forces (6 per node, global axes).
void LOAD_ITR(int NNP, int NEQ, double* DR, const double* RNO, const double* REAC, const EquationMap& M,
              const double* ELOADS, int LPU, int& IERR);
/// Adds the nodal vector V (6 per node, global axes; negated for SIGN < 0) into the equation vector
/// E, turned into a node's own axes when ITRANS is 1 and the node has one (MNT > 0); constrained
/// dofs are distributed to their masters. A failure writes "*** ERROR IN NV2EQ  ***", IERR -1.
void NV2EQ(int NNP, const double* V, double* E, int ITRANS, const int* MPAR, const int* MADOF,
           const int* MEQN, const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MNT,
           const double* TROT, double SIGN, int LPU, int& IERR);
/// NV2EQ with the model's own equation arrays (MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT),
/// turning V into the nodes' own axes: E += SIGN V in equation order.
void NodalToEquations(std::int32_t* IW, double* RW, const double* V, double* E, double SIGN, int LPU,
                      int& IERR);
/// Adds VAL into E at the equation of dof IDOF: MODE 1 E(IDX(IDOF)); MODE 2 E(IDX(IDOF + IDX(7) - 1));
/// other modes and IDOF <= 0 do nothing.
void ADDEQV(const int* IDX, double VAL, int IDOF, double* E, int MODE);

} // namespace zerin
