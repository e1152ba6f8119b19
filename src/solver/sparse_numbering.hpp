// Sparse solver set-up, first steps: equation numbering from the dof status codes and constraint
// equations, dof groups (the units of the ordering) and the element-to-group incidence in MSICA.
// A dof group: the non-master status-1 dofs of a node, its non-master status-2 dofs, or one master dof.
// Arrays as in assembly.hpp; MPAR words 1 NNOD, 2 NEL, 3 NDOF, 7 NCEQ in. All positions 1-based.
// MSPAR is the 50-word control array of the sparse solver (word 1 the status word).
#pragma once

namespace zerin {

/// Checks the dof count, numbers the equations, counts the dof groups and sizes the next step.
void SPSPRP(const int* MADOF,  // in  first dof of each node, NNOD+1 words
            const int* MNPEX,  // in  external node numbers, for the messages
            const int* MPMNPC, // in  element node pointers
            const int* MNPC,   // in  element nodes
            const int* MPMCEQ, // in  constraint equation pointers
            const int* MMCEQ,  // in  slave dof, then master dofs, of each constraint equation
            const int* MSC,    // in  status per dof: 0 suppressed/slave, 1 free, 2 numbered last
            int LPU,           // in  print unit
            int* MPAR,         // inout words 4-6, 8-11, 15, 16 set
            int* MSPAR,        // out 50 control words (cleared; 5-8, 35, 36 set)
            int* MEQN,         // out equation number per dof (> 0), 0 suppressed, -c slave of c
            int* WORK,         // ws  3*NDOF words
            int& IERR);        // out 0, or negative after a fault
/// Equation numbering: status counts, constraint checks (every fault reported), then dof order.
void SPRSEQ(const int* MADOF, const int* MNPEX, const int* MPMCEQ, const int* MMCEQ, const int* MSC, int LPU,
            int* MPAR,  // inout words 4-6, 8-11, 16 set
            int* MEQN,  // out equation numbers
            int& IERR); // inout decremented once per fault
/// Builds the element and group sections of MSICA from the equation numbers.
void SPRSAS(const int* MPAR, const int* MPMNPC, const int* MNPC, const int* MADOF, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ, const int* MEQN,
            int* MSPAR, // inout words 1-4, 7, 24, 37, 38 set
            int* MSICA, // out   MSPAR(35) words available
            int* WORK,  // ws    3*NDOF words
            int LPU,
            int& IERR); // out 0, -1..-4
/// Inner step of SPRSAS: group dof lists, element group lists and the identity group order.
void SPRSA1(const int* MPAR, const int* MPMNPC, const int* MNPC, const int* MADOF, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int* MSPAR, int* MSICA, int* WORK, int LPU,
            int& IERR);

} // namespace zerin
