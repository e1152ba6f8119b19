// Set-up of the equation system: equation numbers, constraint checks and skyline profile (PRASS in
// dof order, PRASSX in a new node order), the solver structure (MPRASS) and the list of prescribed
// dofs (MKPDOF). Runs once per model. MPAR words: 1 NNOD, 2 NEL, 3 NDOF, 7 NCEQ (in); 4-6, 8-16 and
// 20 are set (see each routine). MSC(d): 0 suppressed or slave, 1 free, 2 numbered after all free.
#pragma once

namespace zerin {

/// Numbers the equations in dof order and builds the skyline pointers; faults through ASMERR 1-7.
void PRASS(const int* MADOF, const int* MPMNPC, const int* MNPC,
           const int* MSC, // in  status code per dof
           const int* MPMCEQ, const int* MMCEQ,
           int LPU,    // in  listing unit
           int* MPAR,  // inout model parameters (words 4-6, 8-16 set)
           int* IWORK, // ws  at least the largest element dof count (MPAR(20))
           int* MEQN,  // out equation number per dof
           int* MSKY,  // out skyline pointers, MPAR(11) words
           int& IERR); // inout decremented once per fault
/// As PRASS, numbering the dofs node by node in the order of the new node numbers MNNN; ASMERR 21-29.
void PRASSX(const int* MADOF,
            const int* MNPEX, // in  external node numbers, for the messages
            const int* MPMNPC, const int* MNPC, const int* MSC, const int* MPMCEQ, const int* MMCEQ,
            const int* MNNN, // in  new position 1..NNOD of each node
            int LPU, int* MPAR,
            int* IWORK, // ws  max(NNOD, MPAR(20)) words; receives the nodes in new order
            int* MEQN, int* MSKY, int& IERR);
/// Numbers the equations and builds the structure of the system matrix for the chosen solver.
void MPRASS(int ISOLVR, // in  -1 skyline with node renumbering, 1 skyline, 2 sparse
            int* MSOL,  // out solver integer data (skyline: MSKY)
            int& NWSOL, // inout words available in MSOL; out the words used
            const int* MNPEX, const int* MADOF, const int* MPMNPC, const int* MNPC, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ,
            int* MPAR, // inout model parameters
            int* MEQN, // out equation number per dof
            int LPU, int& IERR);
/// Lists the prescribed dofs (constraint equations without masters) in ascending dof order.
void MKPDOF(const int* MEQN, const int* MPMCEQ, const int* MPAR,
            int* MPDOFS, // out MPAR(9) dof numbers
            int LPU, int& IERR);

} // namespace zerin
