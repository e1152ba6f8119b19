// The friction spring (spring formulation 4): of the six deformation components of a spring (end 2
// minus end 1 in the spring's axes, or the node's own components for a spring to ground) one or two
// carry a linear normal spring (in tension only, in compression only or both) and one or two carry
// Coulomb friction whose limit is the friction coefficient times the normal force; the others carry
// nothing. The friction model treats the friction components as elastic stick with stiffness k and
// slip at the limit c = mu*N without hardening, by a return to the limit surface.
//
// Material row: 1 spring type (1 acts only at positive deformation of its force component, 2 only at
// negative, 3 at both), 2 friction coefficient mu, 3 stiffness k (normal spring and stick), 4 friction
// component code, 5 force component code. A code names one component (1..6) or two (tens and units
// digit, each 1..6, different); 0 names none.
//
// History (60 words): 1 the length 60; 2-11 the block starts 12, 27, 33, 39, 45, 51, 61 x 4;
// 12 the value 1; 13 type; 14 friction count n; 15-16 friction components; 17 force count m; 18-19
// force components; 20 mu; 21 k; 22-26 zero; 27-32 A the current forces; 33-38 B the converged forces;
// 39-44 C the current deformation; 45-50 D the converged deformation; 51-55 the friction state
// (word 3 of it the last yield value, word 4 the state 0 stick / 1 slip), 56-60 its converged copy.
// Normal force N: |A(force 1)| with one force component, the resultant with two, 1.0 with none.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Words of the friction spring history.
inline constexpr int kFrictionHistory = 60;

/// "**Initiate**" of friction spring IEL: the material words echoed on the screen and the history
/// words 1-26 laid out. A history of another length, a component code above 100 or naming a
/// component outside 1..6 (or one component twice), a spring type outside 1..3 or a stiffness not
/// above 0 on a spring with components, or two force components on a one-sided spring:
/// "*** ERROR IN Spring40 ***" with its reason lines on the listing, IERR := -1.
void Spring40(int IEL,                    // in  element
              double* H,                  // out history (NH)
              int NH,                     // in  history length
              const double* TMAPA,        // in  material rows
              int MXMAPR,                 // in  words per material row
              const std::int32_t* MELMAT, // in  material row of each element
              int LPU,                    // in  listing unit
              int& IERR);                 // out -1 on refused data
/// "**Calculate stiffness**": the 6 x 6 spring matrix S (column-major) from the current forces and
/// friction state of H. A failure of the friction model or a history that "**Initiate**" has not
/// laid out: "*** ERROR IN Spring41 ***", IERR := -1.
void Spring41(double* H,  // inout history (60)
              double* S,  // out   spring matrix (6 x 6)
              int IFLAG,  // in    passed to the friction model, not used
              int LPU,    // in    listing unit
              int& IERR); // out   -1 on a failure
/// "**Update**": the six spring forces SF at the total deformation DEF from the converged state of H;
/// they and DEF become the current forces and deformation. A failure of the friction model or a
/// history not laid out: "*** ERROR IN Spring42 ***", IERR := -1.
void Spring42(const double* DEF, // in    deformation (6)
              double* H,         // inout history (60)
              double* SF,        // out   spring forces (6)
              int IFLAG,         // in    passed to the friction model, not used
              int LPU,           // in    listing unit
              int& IERR);        // out   -1 on a failure
/// "**Final Update**": the current forces, deformation and friction state become the converged ones.
/// A history not laid out: "*** ERROR IN Spring43 ***", IERR := -1.
void Spring43(double* H, int LPU, int& IERR);
/// End forces EF of an NN-node spring from its six spring forces SF: one node EF = SF, two nodes
/// EF(1..6) = -SF and EF(7..12) = SF. Another node count: "*** ERROR IN Spring4_Aux1 ***", IERR := -1.
void Spring4_Aux1(const double* SF, // in  spring forces (6)
                  int NN,           // in  node count
                  double* EF,       // out end forces (6*NN)
                  int LPU,          // in  listing unit
                  int& IERR);       // out -1 on a node count other than 1 or 2
/// End forces EF from the current forces of H (through Spring4_Aux1, whose failure it passes on).
void Spring4_Aux2(const double* H, int NN, double* EF, int LPU, int& IERR);

/// Friction model: OP "INI" nothing, "UPD" the update (F from F0, DU), "STF" the tangent KT at the
/// forces F. NC components (1 or 2) of stiffness KE (NC x NC) share the limit XMU*FN. Another
/// operation word: "*** ERROR IN Fric_Model ***", IERR := -1.
void Fric_Model(std::string_view OP, // in    "INI", "UPD" or "STF"
                int NC,              // in    friction components (1 or 2)
                double FN,           // in    normal force
                double XMU,          // in    friction coefficient
                const double* KE,    // in    elastic stiffness (NC x NC)
                const double* DU,    // in    deformation increments since the converged state (UPD)
                double* KT,          // out   tangent (NC x NC) (STF)
                double* F,           // inout forces: out of UPD, in of STF (NC)
                const double* F0,    // in    converged forces (UPD) (NC)
                double* STATE,       // inout friction state block (words 3, 4)
                int IFLAG,           // in    not used
                int LPU,             // in    listing unit
                int& IERR);          // out   -1 on an unknown operation
/// Update: the forces F = F0 + the returned increment over DU; state word 4 := 0 stick or 1 slip,
/// word 3 := the last yield value (stick) or 1.0 (slip). A limit XMU*FN of 1e-30 or less: F := 0,
/// stick, word 3 := -1.
void Fric_Update(int IFLAG, double XMU, double FN, int NC, const double* DU, const double* KE, double* STATE,
                 const double* F0, double* F, int LPU, int& IERR);
/// Tangent: KT := KE when state word 4 is stick, else KE less its part along the yield gradient at
/// F; a limit XMU*FN of 1e-30 or less gives KT := 0. IERR := 0 on entry.
void Fric_Stiff(double XMU, double FN, const double* STATE, int NC, const double* KE, double* KT,
                const double* F, int LPU, int& IERR);
/// Stick/slip decision and return over DU from F0 (at most 11 passes; the first pass decides the
/// state, 0 stick or 1 slip): the multiplier XLAM, the plastic slip S, the force increment DF and
/// the yield value PHI of the last pass. Assumes a limit XMU*FN above 0.
void Fric_Return(const double* DU, // in  deformation increments (NC)
                 const double* F0, // in  converged forces (NC)
                 int NC,           // in  components
                 const double* KE, // in  elastic stiffness (NC x NC)
                 int& ISTATE,      // out 0 stick, 1 slip
                 double XMU,       // in  friction coefficient
                 double FN,        // in  normal force
                 double& XLAM,     // out accumulated multiplier
                 double* S,        // out plastic slip (NC)
                 double* DF,       // out force increment (NC)
                 double* STATE,    // in  friction state block (not changed)
                 double& PHI,      // out yield value of the last pass
                 int& IERR,        // out not changed
                 int LPU);         // in  listing unit
/// Yield value PHI = |F|/c - LEVEL (one component) or the length of (F(i)/C(i)) - LEVEL (two) and its
/// gradient G; a pair whose resultant is below 0.001 of the resultant limit gets G(i) = 1/C(i).
/// Assumes limits above 0.
void Fric_YieldFn(int NC, const double* C, double LEVEL, const double* F, double* G, double& PHI);

} // namespace zerin
