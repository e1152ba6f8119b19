// The joint flexibility element (element type 20) of a SHELL joint: its nodes are the chord centre
// node followed by one node per brace group (curve). The stiffness is computed once, in the first step
// of a run, kept in the element stiffness store ESKEL and recalled afterwards; at every request the
// chord centre node's blocks are rotated from the joint's node-triple system (centre node, far chord
// node, first brace node) into global axes. The instruction routine returns the nodal forces.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/views.hpp"

namespace zerin {

/// The SHELL joint arrays the element reads (NSHELL-row arrays stored by columns).
struct ShellJointData {
    int NSHELL = 0;
    Ref1<const std::int32_t> MSHPAR; // element, braces, curves
    Ref1<const std::int32_t> MCHELM; // joint node, chord-1, chord-2
    Ref1<const double> SHEDAT;       // chord D, T, stiffness scale, second material word
    Ref1<const std::int32_t> MPBRDA; // first brace record of each joint
    Ref1<const double> BRDATA;       // 5 reals per brace record
    Ref1<const std::int32_t> MBRGRP; // group number per brace record
    Ref1<const std::int32_t> MNPC;
    Ref1<const std::int32_t> MPMNPC;
    Ref1<const double> TCOORD;
    Ref1<double> ESKEL;
    Ref1<const std::int32_t> MPESEL;
};

/// The SHELL joint arrays of the work space.
ShellJointData shell_joint_data(std::int32_t* IW, double* RW);

/// Rotates the chord centre node's blocks (degrees of freedom 1-3 and 4-6) of the symmetric K (N x N)
/// from the node-triple system of C1 (centre), C2 (far chord node), C3 (first brace node) into global
/// axes. IERR 0, or -1 when the triple is degenerate (K is then untouched).
void TRAFLX(double* K, int N, const double* C1, const double* C2, const double* C3, int IPRINT, int LPU,
            int& IERR);

/// Stiffness of joint flexibility element IEL into ELK (order N): computed in the first step of a new
/// run (or when the stored block is all zero), recalled from ESKEL otherwise, then rotated to global
/// axes. IERR 0, or 1 after any failure (its lines are written).
void EL03ST(const ShellJointData& D, // in  the SHELL joint arrays
            int IEL,                 // in  element number
            double* WORK,            // --  free work area of the flexibility computation
            std::int64_t LFREE,      // in  its length in reals
            int LSTSTO,              // in  current step count (1 in the first step)
            int RSTFLG,              // in  non-zero in a restarted run
            int IPRINT,              // in  print switch
            double* ELK,             // out element matrix
            int& N,                  // out its order
            int LPU,                 // in  listing unit
            int& IERR);              // out 0 or 1
/// EL03ST on the arrays and run state of the work space, with a work area of its own.
void EL03ST(std::int32_t* IW, double* RW, int IEL, double* ELK, int& N, int LPU, int& IERR);

/// Nodal forces of element IEL, six per node in node order: the stored matrix rotated to global
/// axes times the nodal displacements (in and out of node systems where MNT names one).
/// MNT and TROT may be empty views (no node has a system of its own).
void SHEL02(const ShellJointData& D, int IEL, Ref1<const std::int32_t> MNT, Ref1<const double> TROT,
            Ref1<const double> U, double* OUT, int LPU, int& IERR);
/// Instruction routine of the joint flexibility element: "**Return Transformed Data**" gives the
/// nodal forces (SHEL02); any other instruction is reported and ignored.
void SHELL(std::int32_t* IW, double* RW, std::string_view INSTR, int IEL, double* OUT, int LPU, int& IERR);

} // namespace zerin
