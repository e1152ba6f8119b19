// Constraint equations that tie the wall nodes of a shell joint element to its chord centre node
// by rigid links, written in the joint's own axes.
#pragma once

namespace zerin {

/// Fills the last 3 NSURNP of the NCEQ constraint equations: for every wall node S of every shell
/// joint, three equations (7 entries each: S's dof 1, 2, 6 with coefficient 0, then the six dofs of
/// the chord centre node). IERR is set to 0, and decremented with a message on a fault.
void INLDEP(const int* MSHELL,    // in    shell joint table: joint element, -, wall node count (NSHELL each)
            const int* MNPC,      // in    element node lists
            const int* MPMNPC,    // in    positions of the node lists
            int* MMCEQ,           // inout dof numbers of the constraint equations (NMMCEQ)
            int* MPMCEQ,          // inout pointer per equation (NCEQ + 1)
            double* TTCC,         // inout coefficients, parallel to MMCEQ
            const double* TCOORD, // in    node coordinates
            const int* NDTRAN,    // in    node transformation per node (0 none)
            int NSHELL,           // in    number of shell joints
            int NSURNP,           // in    number of wall nodes in all
            int NCEQ,             // in    number of constraint equations
            int NNP,              // in    node count
            const int* MCHORD,    // in    chord table: -, chord element (NSHELL each)
            int NMMCEQ,           // in    length of MMCEQ and TTCC
            int LPU,              // in    listing unit
            int& IERR);           // out   0, or negative after a fault

} // namespace zerin
