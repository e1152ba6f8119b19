// Assembly of element matrices and vectors into the equation system, with prescribed degrees of
// freedom and constraint equations, and the assembly routines' common error reporter.
#pragma once

namespace zerin {

/// Lists the masters of constraint equation ICEQ by their equation numbers: N masters in LIST(1..N).
void CEQMAS(const int* MPMCEQ, // in  position array of the constraint equations
            const int* MMCEQ,  // in  dependent dof, then master dofs, of each equation
            const int* MEQN,   // in  equation number of each dof position
            int ICEQ,          // in  constraint equation number, 1-based
            int* LIST,         // out equation numbers of the masters
            int& N);           // out number of masters
/// Reports an assembly error by its code on LPU (when LPU > 0) and decrements IERR.
void ASMERR(int ICODE, int V1, int V2, int LPU, int& IERR);

} // namespace zerin
