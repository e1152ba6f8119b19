// The mechanics that the joint spring (formulation 2) and the line-spring element (formulation 3)
// drive: the tangent and the local return of a joint spring, and the line-spring state, element
// matrix, end forces and result words. The formulation routines call them through this table, so
// that their own logic can be checked with test doubles.
#pragma once

#include <cstdint>

#include "elements/spring/joint_spring_plasticity.hpp"

namespace zerin {

/// Routines of the joint mechanics, called by the formulations 2 and 3.
struct JointSpringServices {
    /// Tangent of the joint components of a formulation-2 spring into the 6 x 6 spring matrix S.
    void (*Spring21d)(int IEL, int MAT, int MXMAPR, const double* TMAPA, const double* H, double* S, int LPU,
                      int& IERR) = nullptr;
    /// Local return of the C.N joint components over one sub-increment S.DU from plastic parts S.P0
    /// and forces S.F0: DLAM, DP, DF, the joint value PHI and the state ISTATE; NCUT > 0 asks for NCUT
    /// times more sub-increments. C.CURVES holds the component materials with leading dimension C.LDC.
    void (*CUTPLAN2)(int IEL, const JointReturnCurves& C, const JointReturnStep& S, int LPU,
                     int& IERR) = nullptr;
    /// Line-spring forces F (4) and stiffness K (4 x 4) of a formulation-3 element from the deformation
    /// increments DDEF (4) (FPREV, the previous forces, is not read); SPREV, SCUR the previous and
    /// current state blocks (50 words), MATB the material block, GEOB the length and geometry block.
    void (*Spring3_u1)(const double* MATB, const double* GEOB, const double* DDEF, const double* FPREV,
                       double* F, double* K, const double* SPREV, double* SCUR) = nullptr;
    /// 24 x 24 element matrix EK in element axes from the line-spring stiffness K and the tie stiffness
    /// S1 (S2 is not read).
    void (*Spring3_u2)(double* EK, const double* K, double S1, double S2, int LPU, int& IERR) = nullptr;
    /// 24 element end forces EF in element axes from the line-spring forces F, the tie stiffness S1 and
    /// the two relative displacements A (N2 - N1) and B (N3 - N4), 6 values each.
    void (*Spring3_EndF)(double* EF, const double* F, double S1, const double* A, const double* B, int LPU,
                         int& IERR) = nullptr;
    /// End-of-step result words (12, into the element's UPL row) of a formulation-3 element from its
    /// current state.
    void (*Spring3_Res)(double* UPL, const double* SCUR, const double* MATB, const double* GEOB) = nullptr;
    /// Line-spring stiffness K (4 x 4) for the predictor of a step without iterations from the state
    /// SPREV: elasto-plastic at the points on their yield surface.
    void (*Spring3_Kp)(const double* MATB, const double* GEOB, const double* SPREV, double* K) = nullptr;
    /// Share of the deformation increments DDEF up to the first yield of an elastic point of SPREV.
    double (*Spring3_Share)(const double* MATB, const double* GEOB, const double* DDEF,
                            const double* SPREV) = nullptr;
};

/// The routines the program runs with.
const JointSpringServices& joint_spring_services();

} // namespace zerin
