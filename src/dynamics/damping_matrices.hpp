// Damping of a dynamic analysis: the Rayleigh factors of the damping ratios and their time
// histories, the dependency factors of the dampers, the element damping matrices of the dampers
// ("ELEMENT DAMP") and the system damping matrix C0DAMP = a SMASS + b K plus the dampers' matrices
// ("SYSTEM DAMP"), in the storage of TK.
//
// Damper record SPRDMP (MxSprDmp doubles per element): word 1 the type (0 none, 1 dashpots on the
// six local dofs, 11/21 element Rayleigh damping, 12/22 Rayleigh damping per local dof; 11 and 12
// take the current stiffness ESKEL, 21 and 22 the initial ESKEL0); words 2-7 the dashpot
// coefficients (type 1), 2-3 the factors a, b (11, 21) or 2k, 2k+1 the pair of dof k (12, 22);
// 8-13 the global forces last applied as loads; 14-19 the dependency table of each local dof;
// 20-25 the power dissipated at the last evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/views.hpp"

namespace zerin {

/// The damping-dependency tables DAMPDEP (table i from word MPDMPDEP(i) to word MPDMPDEP(i + 1) - 1),
/// their count.
struct DampDependencies {
    Ref1<const std::int32_t> MPDMPDEP; // nDampDep + 1 pointers
    Ref1<double> DAMPDEP;
    int nDampDep = 0;
};

/// The dependency tables of the work space (their count from nDampDep).
DampDependencies damper_dependencies(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// VELNP (6 x NNP values) := the velocities DYNV expanded to every dof (tied dofs through their
/// constraint equations and constant terms); zeros where there are no velocities.
void nodal_velocities(std::int32_t* IW, double* RW, double* VELNP);
/// The local velocities VL (6 per node) of a damper's N nodes (1 or 2) from their global
/// velocities VEL with the element axes T; false when the turn fails.
bool damper_local_velocities(const double* T, const double* VEL, int N, double* VL, int LPU);
/// The factor F of dependency table I (1-based) of DEP at displacement U, velocity V and TIME; false
/// for a table outside DEP or one that fails.
bool damper_dependency(const DampDependencies& DEP, int I, double U, double V, double TIME, int LPU,
                       double& F);

/// Rayleigh factors A (mass) and B (stiffness) of the damping ratios at TIME (named values
/// IDAMPSW, DMPRA1/2, DMPFQ1/2, IDMPHS1/2); nothing when IDAMPSW is 0. Only the first history
/// given: both ratios follow it. A history that is not a point table of two or more points keeps
/// the old factors, writes "    *** ERROR IN Damp00 ***" with the history and sets IERR to -1.
void Damp00(double& A, double& B, std::int32_t* MSTRU, const double* TIMHST, int MXTHST, double TIME, int LPU,
            int& IERR);

/// Factor of one dependency table TAB at displacement U, velocity V and TIME: kind 1 a history
/// value, 2 (3) the curve at a smoothed displacement (velocity), 4 a smoothed target, other 0.
/// Kinds 2-4 update their state word. A failing history: "*** ERROR IN DampDep01 ***", IERR = -1.
double DampDep01(double* TAB, double U, double V, double TIME, int LPU, int& IERR);

/// "ELEMENT DAMP": the ELDAMP matrix of every active, not passive element with a damper, from the
/// nodal velocities of DYNV. Nothing when iSysDamp < 1 or NwElDamp < 1.
void Dyn150(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// One element's damping matrix C (order NORD, local axes, in ELDAMP) from its damper record REC.
/// VEL holds the global velocities of its nodes (6 per node), UL its 12 local end displacements.
void Dyn151(const double* ESKEL,         // in    current element stiffness (local, NORD x NORD)
            const double* ESKEL0,        // in    initial element stiffness
            const double* RMASS,         // in    element mass matrix
            double* C,                   // inout element damping matrix
            int MXSPRDMP,                // in    words of a damper record
            double* REC,                 // inout damper record of the element
            int NORD,                    // in    6 x node count
            double TIME,                 // in    current time
            const DampDependencies& DEP, // inout dependency tables
            const double* UL,            // in    12 local end displacements
            const double* VEL,           // in    nodal velocities, 6 per node, global axes
            const double* T,             // in    3 x 3 element axes
            int LPU, int& IERR);

/// "SYSTEM DAMP": C0DAMP := C0ALFA1 SMASS + C0ALFA2 K (TKBCK with ITMAX > 0, else TK) plus every
/// element damping matrix turned to global axes; SCIE the coupling of the prescribed dofs.
/// Nothing when iSysDamp < 1. Books and releases TSCRA.
void Dyn250(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// The part D = K - P^T K P of a two-node element's local stiffness K (12 x 12, by columns) that acts
/// on its rigid motion: P takes from the end velocities their rigid part (the mean translation, the
/// chord's rotation about the bending axes, the mean twist) for an element of length L. Stiffness
/// damping with P^T K P acts on the element's own deformation rates only. D is 0 for the material
/// stiffness of a beam; the geometric stiffness of a stressed member keeps it. False when D is
/// negligible against K (then left 0).
bool rigid_motion_stiffness(const double* K, double L, double* D);

/// Adds SCALE D (rigid_motion_stiffness) of every active stressed beam (element type 15, of one
/// piece), turned to global axes, into
/// A (the storage of TK) and, with NPDOF > 0, its coupling to the prescribed dofs into SCIE; TTCC the
/// constraint copy of the assembly (book_constraint_copy). The number of elements added; IERR -1
/// after a failed assembly.
int add_rigid_motion_stiffness(std::int32_t* IW, double* RW, double SCALE, const double* TTCC, double* A,
                               double* SCIE, int NPDOF, int LPU, int& IERR);

/// DK (NTK values, the storage of TK) := the sum of D over the stressed beams; false (DK empty)
/// when no element has one. With DKP given and prescribed dofs in the model, DKP receives D's
/// coupling of the equations to them (NEQ values per prescribed dof, as SKIE holds the stiffness's:
/// the load a unit prescribed motion puts on the equations); else it is left empty. Books and
/// releases TSCRA; IERR -1 after a failure.
bool rigid_motion_stiffness_matrix(std::int32_t* IW, double* RW, std::vector<double>& DK, int LPU, int& IERR,
                                   std::vector<double>* DKP = nullptr);

/// Element IEL's damping matrix CL (order 6 x node count, local) into global axes EK at its nodes:
/// two nodes TRAK12 with the end offsets, one node TRAMLG; then the nodal systems.
void Dyn251(int IEL, const double* CL, double* EK, const double* TROT, const double* ECC, const int* MNT,
            const int* MNPC, const int* MPMNPC, const int* MELECC, int LPU, int& IERR);

} // namespace zerin
