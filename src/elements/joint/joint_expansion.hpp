// Expansion of the CHJOINT joints: each brace is cut from the joint node and reattached to a new node
// on the chord surface, linked to the joint node by a new joint element with its own material,
// cross-section and local system; the joint tables are filled on the way.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Expands every joint of M (counts after the expansion); LAST := the last material used. A fault
/// writes its lines and lowers IERR.
void JNTEXP(JointModel& M, int& LAST, int LPU, int& IERR);
/// The counts and model arrays of the model phase that every joint expansion reads (NEL, NNP, NJOINT,
/// NSHELL, NSURNP, the limits; connectivity, element and node lists, coordinates, materials, sections,
/// eccentricities; the SHELL joint tables when there are SHELL joints).
void joint_model_of(ModelPhase& M, JointModel& J);
/// The counts, model arrays and joint tables of the model phase (without the expansion's work arrays).
JointModel joint_model(ModelPhase& M);
/// JNTEXP on the model of the model phase (its counts, arrays and joint tables).
void JNTEXP_phase(ModelPhase& M);
/// Topology at every joint node: brace lists, the node lists of the joint nodes and the new nodes,
/// connectivity pointers, external numbers, local systems, hinges and cross-sections of the joint
/// elements, and the chord size of each joint (TSCRA).
void JNUPDA(JointModel& M, int LPU, int& IERR);
/// Joint elements in place of braces in the OVERLAP groups of SHELL joints at a joint node.
void SHJMAP(JointModel& M);
/// Local system L0 + j of each joint: chord-1's other node minus the joint node.
void JNTZLC(JointModel& M);
/// Brace list of a joint from a group table in the overlap-group layout (column c at GROUPS[(c - 1) *
/// LD]): brace elements and their far nodes; NCURVE := groups. A brace without the joint node: error.
void CSHTOP(const std::int32_t* GROUPS, int LD, int NODE, const JointModel& M, JointWork& W, int& NCURVE,
            int LPU, int& IERR);
/// Surface points, angles and triad of the braces of joint J on a chord of diameter TSCRA(J) (a
/// negative value: chord-1's section) with slope limit TAU; FIRST: the first pass keeps the brace
/// eccentricity entries at the joint node.
void COOSHE(int J, const JointModel& M, JointWork& W, float TAU, bool FIRST, int LPU, int& IERR);
/// COOSHE for a fatigue joint: the chord size from chord-1's dimensions when TSCRA(J) is negative,
/// and the braces whose slope to the chord is below TAU dropped instead of failing: the brace list
/// is compacted (W.nb the braces kept) while the angles and points keep their first positions.
void ProFat_CooShe(int J, const JointModel& M, JointWork& W, float TAU, int LPU, int& IERR);
/// End points P1 (joint end) and P2 (far end) of element IEL moved by its end eccentricities; CLEAR
/// sets its eccentricity entry at NODE to 0. An element whose first node is neither: error.
void CHCKEC(int IEL, int NODE, int FAR, double* P1, double* P2, bool CLEAR, const JointModel& M, int LPU,
            int& IERR);
/// TCOORD of the NB nodes from NEWNODE on := the NB points.
void ADDCOO(int NEWNODE, const JointWork& W, double* TCOORD);
/// Connectivity of joint element E (U, P) and the brace's node U replaced by P; MNPEX(P) := -P.
void JNMNPC(int E, int P, int U, int BRACE, JointModel& M, int LPU, int& IERR);
/// Joint material MAT from chord-1's material and the joint's plasticity table, given to the NB joint
/// elements from IELFST on.
void JNTMAT(int J, int MAT, int IELFST, int NB, JointModel& M);
/// Negative entries of the first N words of MELECC := 0.
void ECCCLR(std::int32_t* MELECC, int N);
/// Curve check of the curve materials FIRST..LAST (type 2); the first error ends the loop.
void Spr2Soil00(int FIRST, int LAST, const JointModel& M, int LPU, int& IERR);

} // namespace zerin
