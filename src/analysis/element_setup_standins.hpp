// Stand-ins for the set-up routines of the element data that are shared by the read-in, the
// initial, the restart and the per-iteration element data: automatic imperfections, ship-impact
// loads, nodal systems of joint nodes and node-dependency coefficients. Each fails the run when its
// data are present, so a model that needs them is never analysed without them.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Automatic imperfections: not yet available; IERR decremented.
void INDEF0(std::int32_t* IW, // in    work space, integer view
            double* RW,       // in    work space, real view
            int& IERR);       // inout error word, decremented

/// Ship-impact loads of the load cases: nothing without impact records, else not yet available.
void IMPLOA(std::int32_t* IW, // in    work space, integer view
            double* RW,       // inout work space, real view
            int LPU,          // in    listing unit
            int& IERR);       // inout error word, decremented when impact records exist

/// Nodal systems of the extra nodes of joint elements: not yet available; IERR decremented.
void ADDROT(int NSHELL,           // in    number of joint elements
            int NEL,              // in    number of elements
            int NROT,             // in    number of TROT entries
            const int* MNPC,      // in    element node lists
            const int* MPMNPC,    // in    positions in MNPC (NEL+1)
            const int* MNENOD,    // in    joint element and its node count (NSHELL x 2, by columns)
            const int* MCHELM,    // in    joint element chord data (NSHELL x 2, by columns)
            int* MNT,             // inout nodal system number per node
            const double* TCOORD, // in  nodal coordinates (3 per node)
            double* TROT,         // inout axis matrices (9 per entry)
            int IPRINT,           // in    print switch
            int LPU,              // in    listing unit
            int& IERR);           // inout error word, decremented

/// Coefficients of the node-dependency constraint equations: not yet available; IERR := -1.
void LIDPFC(const int* MPMCEQ,    // in    positions of the constraint equations
            const int* MTCEQ,     // in    node-dependency records
            const int* NBOUN,     // in    boundary codes per dof
            const int* MELECC,    // in    eccentricity number per element node
            const int* MNPC,      // in    element node lists
            const double* TCOORD, // in    nodal coordinates
            const double* ECC,    // in    eccentricity vectors
            const double* RELPA,  // in    element data words
            const double* TROT,   // in    axis matrices
            double* TTCC,         // out   constraint coefficients
            const int* MEXECC,    // in    external eccentricity numbers
            const int* MPMNPC,    // in    positions in MNPC
            int& IERR);           // out   0, or -1 on failure

} // namespace zerin::standin
