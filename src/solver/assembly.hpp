// Assembly of element matrices and vectors into the equation system, with prescribed degrees of
// freedom and constraint equations, and the assembly routines' common error reporter.
//
// MADOF(n): first global dof of node n (NNOD + 1 words). MPMNPC/MNPC: nodes of each element.
// MEQN(d): > 0 equation number of dof d, -c slave of constraint equation c, 0 suppressed.
// Constraint equation c: positions MPMCEQ(c) .. MPMCEQ(c+1)-1 of MMCEQ (slave dof, then master dofs)
// and TTCC (constant term c0, then master coefficients); no masters = a prescribed dof.
// MPAR: 2 elements, 3 dofs, 9 prescribed dofs, 11 equations NEQ, 20 largest element dof count.
// All positions are 1-based. The routines that take an error word start it at 0.
#pragma once

// EXPSYS, the expansion of a vector by equation to all dofs, is a kernel of the common services.
#include "common/kernels.hpp"

namespace zerin {

/// Most masters one constraint equation may have.
inline constexpr int MAXMAS = 20;

/// Equation list of one element from its node list, with its counts of constrained dofs.
void ELMEQN(const int* MADOF,  // in  first dof of each node
            const int* NODES,  // in  node numbers of the element, NNODE words
            const int* MPMCEQ, // in  position array of the constraint equations
            const int* MEQN,   // in  equation number of each dof
            int NNODE,         // in  number of element nodes
            int* LIST,         // out MEQN value of each element dof (all dofs of the element)
            int& NDOF,         // out number of element dofs
            int& NCMAS,        // out constrained dofs whose equation has masters
            int& NPRES);       // out prescribed dofs (constraint equations without masters)
/// Ordinal of constraint equation C among those without masters; 0 for C < 1 or with masters.
int PRDORD(const int* MPMCEQ, // in
           int C);            // in  constraint equation number
/// Lists the masters of constraint equation ICEQ by their equation numbers: N masters in LIST(1..N).
void CEQMAS(const int* MPMCEQ, // in  position array of the constraint equations
            const int* MMCEQ,  // in  dependent dof, then master dofs, of each equation
            const int* MEQN,   // in  equation number of each dof position
            int ICEQ,          // in  constraint equation number, 1-based
            int* LIST,         // out equation numbers of the masters
            int& N);           // out number of masters
/// Adds T'KT of one element to a skyline matrix and its constrained-dof load terms to the rhs.
void ADDEM(const double* EM,   // in  element matrix NEDOF x NEDOF, symmetric, by columns
           const double* TTCC, // in  constant terms and master coefficients
           const int* MPAR,    // in  model parameters
           const int* MADOF,   // in
           const int* MEQN,    // in
           const int* MPMNPC,  // in
           const int* MNPC,    // in
           const int* MPMCEQ,  // in
           const int* MMCEQ,   // in
           const int* MSKY,    // in  skyline diagonal positions
           int IEL,            // in  element number
           int NEDOF,          // in  element dofs
           int LPU,            // in  listing unit
           int NSV,    // in  0 stiffness; 1 and load; -1 load only; +-MPAR(9) one column per prescribed dof
           double* A,  // inout skyline matrix
           double* B,  // inout right-hand side(s), MPAR(11) words per column
           int* IWORK, // ws  at least NEDOF words
           int& IERR); // out 0 or -1 (through ASMERR)
/// Adds T'v of one element vector to a system vector.
void ADDEV(const double* EV, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
           const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ,
           int IEL,    // in  element number
           int NEDOF,  // in  element dofs
           int LPU,    // in  listing unit
           double* SV, // inout system vector, by equation
           int* IWORK, // ws  at least NEDOF words
           int& IERR); // out 0 or -1
/// Other pieces' name of ADDEV; same arguments in the same order.
inline void ADDEV7(const double* EV, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
                   const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int IEL,
                   int NEDOF, int LPU, double* SV, int* IWORK, int& IERR) {
    ADDEV(EV, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, IEL, NEDOF, LPU, SV, IWORK, IERR);
}
/// Gathers the values of one element's dofs from a node-ordered dof vector.
void GATNOD(const double* V, const int* MADOF, const int* MPMNPC, const int* MNPC,
            int IEL,    // in  element number
            double* EV, // out element vector
            int& N);    // out number of values copied
/// Full symmetric N x N copy of the trailing block of a skyline matrix (zeros outside the profile).
void EXSEM(const double* A, const int* MSKY, int NEQ, int N, int LPU,
           double* S,  // out N x N
           int& IERR); // out 0 or -1 (code 13)
/// Copies the last N entries of a system vector into VN.
void EXSEV(const double* V, int NEQ, int N, int LPU, double* VN, int& IERR);
/// Puts VN into the last N entries of a system vector.
void INSEV(const double* VN, int NEQ, int N, int LPU, double* V, int& IERR);
/// Adds the nodal vector VN of node INODE into the equation-ordered vector VEQ; a slave degree of
/// freedom is distributed to its masters by the constraint coefficients, a fixed one is dropped.
/// IERR 0, or decremented (code 18 reported) for an illegal node number or a slave with more than
/// MAXMAS masters.
void ADDNV7(const double* VN,   // in  nodal vector, one value per degree of freedom of the node
            const double* TTCC, // in  constraint coefficients, parallel to MMCEQ
            int NNP,            // in  number of nodes
            const int* MADOF,   // in  position of each node's first dof (NNP+1)
            const int* MEQN,    // in  equation number per dof (>0 equation, <0 -constraint, 0 fixed)
            const int* MPMCEQ,  // in  position of each constraint equation's first entry
            const int* MMCEQ,   // in  dofs of the constraint equations
            int INODE,          // in  node number, 1-based
            int LPU,            // in  print unit
            double* VEQ,        // inout equation-ordered vector
            int& IERR);         // out 0 or negative
/// ADDNV7 with the node count taken from the model parameters (MPAR(1) = NNP).
inline void NVADEQ(const double* VN, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
                   const int* MPMCEQ, const int* MMCEQ, int INODE, int LPU, double* VEQ, int& IERR) {
    ADDNV7(VN, TTCC, MPAR[0], MADOF, MEQN, MPMCEQ, MMCEQ, INODE, LPU, VEQ, IERR);
}
/// Reports an assembly error by its code on LPU (when LPU > 0) and decrements IERR.
void ASMERR(int ICODE, int V1, int V2, int LPU, int& IERR);

} // namespace zerin
