// Equation numbering shared by the skyline and the sparse set-up: the status count of every dof,
// the checks of the constraint equations with the MPAR words they give, and the numbering in dof
// order. Both set-ups report every fault before they stop, each in its own codes and words and in
// its own order of checks, through the rules it passes.
//
// Arrays as in assembly.hpp; MPAR words 1 NNOD, 3 NDOF, 7 NCEQ in. MSC(d): 0 suppressed or slave,
// 1 free, 2 numbered after all free dofs. All positions 1-based.
#pragma once

namespace zerin {

/// A fault of the numbering; each set-up tells it in its own code.
enum class EqnFault {
    BadStatus,      // a status code other than 0, 1 or 2
    TooManyMasters, // more master dofs than MAXMAS
    SlaveOutside,   // the dependent dof is no dof of the model
    SlaveNotFree,   // the dependent dof's status is not 0
    BadMasterList,  // a negative master count or a master outside the dofs (MPMCEQ/MMCEQ corrupt)
    MasterNotFree,  // a master dof without an equation
};

/// Where a fault lies.
struct EqnFaultAt {
    int dof = 0;     // the faulty dof; for a constraint equation its dependent dof
    int pos = 0;     // position of the dof within its node (0 without MNPEX or outside the dofs)
    int node = 0;    // external number of the dof's node (0 likewise)
    int masters = 0; // master count of the constraint equation
};

/// How one set-up numbers and reports (constant tables filled with designated initialisers).
struct EqnRules {
    bool clear_all = false;   // MEQN(d) := 0 for every dof first, else for the status-0 dofs only
    bool slave_first = false; // a dependent dof outside the dofs is looked for before too many masters
    // true: a negative master count is the first fault looked for, the dependent dof is taken before
    // its masters are checked and each faulty master is a fault of its own; false: an equation
    // gets at most one fault, its masters' after its dependent dof's, and is taken only without one
    bool each_master = false;
    // writes the fault's lines on LPU (nothing below 1) and decrements IERR
    void (*report)(EqnFault FAULT, const EqnFaultAt& AT, int LPU, int& IERR) = nullptr;
};

/// Counts the dofs by status and checks the constraint equations: MPAR words 4-6, 8-11 and 16, and
/// MEQN(s) = -c for the dependent dof s of each accepted equation c. False after a fault (every
/// fault is reported first; MEQN may then be partly written and the MPAR words after the first
/// failing check are not set).
bool check_dofs(const int* MADOF,      // in    first dof of each node, NNOD+1 words
                const int* MNPEX,      // in    external node numbers for the messages (nullptr: none)
                const int* MSC,        // in    status per dof
                const int* MPMCEQ,     // in    constraint equation pointers, NCEQ+1 words
                const int* MMCEQ,      // in    dependent dof, then master dofs, of each equation
                int* MPAR,             // inout model parameters
                int* MEQN,             // out   per dof: 0 suppressed, -c dependent dof of equation c
                int LPU,               // in    listing unit
                const EqnRules& RULES, // in how to check and report
                int& IERR);            // inout decremented once per fault
/// Numbers the equations in dof order: status-1 dofs 1, 2, ..., status-2 dofs from MPAR(4)+1 on.
void number_in_dof_order(const int* MSC,  // in  status per dof
                         const int* MPAR, // in  words 3 NDOF and 4 status-1 count
                         int* MEQN);      // out equation numbers of the status-1 and -2 dofs

} // namespace zerin
