// Nodal systems and node dependencies set up before the first step of a new analysis: the axis
// matrices of the extra nodes of joint elements, and the coefficients of the constraint equations
// that make a node's degrees of freedom follow an element (the dependent node moves with the
// element's axis between its two end nodes, and with its twist for the transverse translations).
#pragma once

namespace zerin {

/// Nodal systems of the joint elements' extra nodes: for joint element i (element MNENOD(i, 1) with
/// MNENOD(i, 2) nodes) and its chord element MCHELM(i, 2), every node j after the first gets a new
/// TROT entry (numbered on from NEL - NSHELL) holding the system of the node triple (first node,
/// far chord node, j), and MNT(j) names it. A node count that does not match the element's writes
/// the mismatch lines; a triple without a system fails too (IERR decremented, return).
void ADDROT(int NSHELL,           // in    number of joint elements
            int NEL,              // in    number of elements
            int NROT,             // in    TROT entries booked
            const int* MNPC,      // in    element node lists
            const int* MPMNPC,    // in    first position of each element in MNPC (NEL + 1)
            const int* MNENOD,    // in    joint element and its node count (NSHELL x 2, by columns)
            const int* MCHELM,    // in    joint node, chord-1 and chord-2 element (NSHELL x 3, by columns)
            int* MNT,             // inout nodal system (TROT entry) per node
            const double* TCOORD, // in    nodal coordinates (3 per node)
            double* TROT,         // inout axis matrices (9 per entry)
            int IPRINT,           // in    print switch, passed to the triple's system as its debug level
            int LPU,              // in    listing unit
            int& IERR);           // inout error word, decremented on failure

/// Coefficients of the node-dependency constraint equations: for each dependency record (node n,
/// element c, six dof flags; 0 = independent) with the local offsets s of n from c's first end point
/// (node plus offset) and xi = s1 / (length between the end points), dof k of n follows
/// (1 - xi) x end 1 + xi x end 2 in c's axes, with the twist couplings -s3 (flag of dof 2 = 1) and
/// +s2 (flag of dof 3 = 1); the rows are turned to global master dofs through the ends' offsets. Each flagged
/// dof's equation gets 0 for the dependent dof, then the coefficients of the masters' dofs whose boundary
/// code is neither 1 nor 3, end 1 then end 2, as the equation structure lists them. IERR -1 for ends that
/// coincide or an equation that runs past NMMCEQ.
void LIDPFC(const int* MPMCEQ,    // in    first position of each constraint equation in TTCC
            const int* MTCEQ,     // in    dependency records: node, element, six dof flags (8 each)
            const int* NBOUN,     // in    boundary codes, 6 per node
            const int* MELECC,    // in    eccentricity entry per element node (0 = none)
            const int* MNPC,      // in    element node lists
            const double* TCOORD, // in    nodal coordinates (3 per node)
            const double* ECC,    // in    eccentricity skew matrices (9 per entry, by columns)
            const double* RELPA,  // in    element parameters (not read)
            const double* TROT,   // in    element axis matrices (9 per element)
            double* TTCC,         // out   constraint coefficients
            const int* MEXECC,    // in    external eccentricity numbers (not read)
            const int* MPMNPC,    // in    first position of each element in MNPC (NEL + 1)
            int NLDP,             // in    number of dependency records
            int NMMCEQ,           // in    words of TTCC
            int& IERR);           // out   0, or -1 on failure

} // namespace zerin
