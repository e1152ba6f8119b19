// Elastic-plastic law of the joint spring (spring formulation 2): its three curve degrees of freedom
// (deformation components 1, 5 and 6: the axial force and the two bending moments) each follow their
// load-deformation curve, and the three forces together are limited by the joint's interaction rule.
// The tangent of "**Calculate stiffness**" and the force return of each sub-increment of "**Update**".
//
// Per curve degree of freedom k the curve row (a copy of its material row) keeps at word w = word 7 its
// source record: w the initial stiffness k0, w+1 the load scale F1 (the load at the end of the linear
// branch), w+2 the number of points np, then np pairs (deformation d, load q = load/F1). Its plastic
// curve has the points (d - q*F1/k0, q); the capacity factor r = the plastic curve at |kappa| (kappa
// the signed accumulated plastic deformation; at least 1e-10) scales the current capacity r*F1.
//
// Joint spring history (80 words, laid out by "**Initiate**"; joint_spring_layout gives its blocks): the
// component table a (stride s, the nd curve components, the linear ones), the current state block b
// (b+3 its yield flag: 0 lets no curve degree of freedom act plastically), the previous state block c
// (c+3 the state, c+6+s(k-1) kappa_k, c+7+s(k-1) the force F_k) and the five interaction exponents at p.
#pragma once

#include <cstdint>

namespace zerin {

/// Curve degrees of freedom of a joint spring.
inline constexpr int kJointSpringDofs = 3;
/// Words of a work copy of a curve row: material rows longer than this are refused.
inline constexpr int kJointWorkCurve = 100;

/// Plastic curve of NP points (D, Q) of a curve with initial stiffness K0 and load scale F1: pairs
/// (D - Q*F1/K0, Q) into PLASTIC. An initial stiffness below 1e-9 or no points: nothing written,
/// "*** ERROR IN PLSCRV ***" and IERR := -1.
void PLSCRV(double K0,            // in  initial stiffness
            double F1,            // in  load scale
            const double* POINTS, // in  NP pairs (deformation, load/F1)
            double* PLASTIC,      // out NP pairs (plastic deformation, capacity factor)
            int NP,               // in  number of points
            int LPU,              // in  listing unit
            int& IERR);           // out -1 on a curve without a plastic range
/// Interaction value PHI of the forces F of the ND (3) curve degrees of freedom at the capacities
/// R*F1 (ratios above 5 in magnitude count as 4.9): MODE -1 only PHI := 0, MODE 0 PHI, any other mode
/// also the gradient G (by the forces) and Q_k = -G_k*F_k/(R_k*F1_k). A failed derivative:
/// "*** ERROR IN MSLSEC ***", IERR := -1, G and Q left as they are.
void MSLSEC(int MODE,         // in  -1 clear, 0 value, other value and gradient
            int ND,           // in  curve degrees of freedom (3)
            const double* F,  // in  forces (ND)
            const double* E,  // in  interaction exponents (5)
            const double* F1, // in  load scales (ND)
            const double* R,  // in  capacity factors (ND)
            double& PHI,      // out interaction value
            double* G,        // out gradient (ND)
            double* Q,        // out derivative by the capacity factors over F1 (ND)
            int LPU,          // in  listing unit
            int& IERR);       // out -1 on a failed derivative
/// Tangent KT (ND x ND) of the curve degrees of freedom: STATE 0 the initial stiffnesses KD, STATE 1 the
/// elastic-plastic tangent at the forces F and plastic deformations KAPPA; another state:
/// "**** ERROR IN ROUTINE - SPRINGSTF", IERR := -1 and KT untouched.
void SPRINGSTF(int IEL,                // in  element (not used)
               int MAT,                // in  spring material row (not used)
               int ND,                 // in  curve degrees of freedom
               int STATE,              // in  0 elastic, 1 plastic
               const double* CURVES,   // in  ND work curve rows, kJointWorkCurve words apart
               const double* E,        // in  interaction exponents (5)
               const std::int32_t* NP, // in  points per curve (ND)
               const double* KD,       // in  initial stiffnesses (ND x ND, diagonal)
               const double* F1,       // in  load scales (ND)
               const double* F,        // in  forces (ND)
               const double* KAPPA,    // in  plastic deformations (ND)
               double* KT,             // out tangent (ND x ND)
               int LPU,                // in  listing unit
               int& IERR);             // out -1 on a failure
/// "**Calculate stiffness**" of the curve degrees of freedom of joint spring IEL (material row MAT):
/// SK(component i, component j) := the tangent from the previous state of the history H; a plasticity
/// flag 0 takes the state as elastic. MXMAPR above 100 or a failed tangent:
/// "**** ERROR IN ROUTINE - Spring21d", IERR := -1 and SK untouched.
void Spring21d(int IEL,             // in  element
               int MAT,             // in  spring material row
               int MXMAPR,          // in  words per material row
               const double* TMAPA, // in  material rows
               const double* H,     // in  joint spring history (80)
               double* SK,          // inout 6 x 6 spring matrix
               int LPU,             // in  listing unit
               int& IERR);          // out -1 on a failure
/// The curve degrees of freedom of a joint spring as its force return reads them.
struct JointReturnCurves {
    int N;                    // curve degrees of freedom (3)
    const double* CURVES;     // N work curve rows, LDC words apart
    int LDC;                  // words between the curve rows
    const std::int32_t* IREC; // points per curve (N)
    const double* KD;         // initial stiffnesses (N x N, diagonal)
    const double* RREC;       // load scales F1 (N)
    const double* ALPHA;      // interaction exponents (5)
};
/// One sub-increment of the force return: where it starts and what it gives.
struct JointReturnStep {
    const double* DU; // in    deformation sub-increment (N)
    const double* P0; // in    plastic deformations at the start (N)
    const double* F0; // in    forces at the start (N)
    int& ISTATE;      // inout state
    double& DLAM;     // out   plastic multiplier
    double* DP;       // out   plastic deformation increment (N)
    double* DF;       // out   force increment (N)
    double& PHI;      // out   last interaction value
    int& NCUT;        // out   cut count, 0 when accepted
};
/// Force return of the C.N curve degrees of freedom over one deformation sub-increment S.DU from the
/// plastic deformations S.P0 and forces S.F0 in state S.ISTATE (0 elastic, 1 plastic; out: after the
/// sub-increment): DLAM the plastic multiplier, DP the plastic deformation increment, DF the force
/// increment (written only when the return succeeds), PHI the last interaction value; NCUT > 0 asks
/// the caller for NCUT times more sub-increments (a force increment beyond the capacity, a sign reversal
/// out of the plastic state, or 11 passes without convergence). The cut-back report goes to the screen.
void CUTPLAN2(int IEL,                    // in    element (for the report)
              const JointReturnCurves& C, // in    the curve degrees of freedom
              const JointReturnStep& S,   // inout the sub-increment, its state and results
              int LPU,                    // in    listing unit
              int& IERR);                 // out   -1 on a failed derivative
/// Share of the deformation increment DU (N) from the elastic state (plastic deformations P0, forces
/// F0) at which the curve degrees of freedom reach their joint capacity: the least share whose
/// interaction value is not below 0 (within 1e-9 of the share), 1 when the whole trial stays
/// inside, 0 when the start is on the capacity already. Arguments as CUTPLAN2.
double joint_yield_share(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                         const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                         int LDC, int LPU, int& IERR);
/// Share of the deformation increment DU (N) of a plastic joint (plastic deformations P0, forces F0
/// on the capacity) at which the first plastic deformation |kappa| reaches the next point of its
/// capacity curve, at the rate of the plastic predictor, so that the point is passed: times 1.00001,
/// or (PASS > 0) by PASS in plastic deformation; 1 when none is reached. Arguments as CUTPLAN2.
double joint_curve_share(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                         const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                         int LDC, int LPU, int& IERR, double PASS = 0.0);
/// True when the deformation increment DU (N) turns a plastic joint (plastic deformations P0, forces
/// F0 on the capacity) back inside: the elastic trial force increment points into the interaction
/// surface (its product with the surface gradient at F0 is negative). Arguments as CUTPLAN2.
bool joint_unloads(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                   const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                   int LDC, int LPU, int& IERR);
/// Initial plastic predictor of CUTPLAN2 at the start state: DLAM := g'KD DU / D (0 unless D > 0),
/// DP := DLAM*g and the working force increment DELTA := KD (DU - DP); arguments as CUTPLAN2.
void CUTPLAN20(int IEL, int MAT, const double* DU, const double* P0, const double* F0, int N,
               const double* CURVES, const double* ALPHA, const std::int32_t* IREC, const double* KD,
               const double* RREC, int LDC, double& DLAM, double* DP, double* DELTA, int LPU, int& IERR);

} // namespace zerin
