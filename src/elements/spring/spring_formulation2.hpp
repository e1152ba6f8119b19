// Spring formulation 2: the spring that joins a brace to its tubular joint. The joint components 1, 5
// and 6 follow joint capacity curves through a local return with sub-stepping; components 2, 3 and 4
// are linear. The update integrates the whole step increment from the previous state, cuts the
// sub-increments back when the local return asks for it, disconnects a joint that has unloaded to
// almost no force at large deformation and stops at the chord ovalisation limit.
//
// Spring material (TMAPA column): words 1-6 the component material of each spring component, words
// 41-45 the five joint interaction parameters. A component material keeps in word 7 the position k
// of its joint record (k the elastic stiffness, k+1 a real and k+2 an integer value for the local
// return) and its curve in words 8 (count) and 9 on (pairs force, deformation).
//
// History block H (80 words): 1 the length; 2-6 the starts a (component table), b (current state),
// c (previous state), the interaction parameters and the six spring forces; from a the stride s, the
// joint count n and components, the linear count and components; 17 the disconnection flag of the
// element (1 once it has disconnected). State block: +0 accumulated multiplier, +2 joint value
// (-1 after a disconnection), +3 yield flag; joint component i at +4 + s(i-1) deformation, +6 + s(i-1)
// plastic part, +7 + s(i-1) force.
#pragma once

#include <array>
#include <cstdint>

#include "elements/spring/joint_spring_services.hpp"

namespace zerin {

/// Words of the history block of a formulation-2 spring.
inline constexpr int kJointSpringHistory = 80;
/// Most words of a material column that the update keeps per joint component.
inline constexpr int kJointColumnWords = 100;

/// Block positions of a formulation-2 history (1-based word numbers): a the component table, b the
/// current state block, c the previous state block, p the interaction parameters, f the six spring
/// forces; s the stride of a joint component record, n the joint components and their numbers.
struct JointSpringLayout {
    int a = 0, b = 0, c = 0, p = 0, f = 0, s = 0, n = 0;
    std::array<int, 3> comp{};
};
/// The layout of the laid-out history block H.
JointSpringLayout joint_spring_layout(const double* H);

/// "**Initiate**": the layout of the history block and the interaction parameters. A block of another
/// length than 80 or material columns longer than 100 words: "*** Error in Spring20 ***", IERR - 1,
/// nothing written.
void Spring20(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              int LPU, int& IERR);
/// "**Calculate stiffness**": the 6 x 6 spring matrix S, joint tangent and linear stiffnesses.
void Spring21(int IEL, int MAT, int MXMAPR, const double* TMAPA, double* H, double* S, double* RESULT,
              int LPU, int& IERR, const JointSpringServices& SV = joint_spring_services());
/// Element end forces: the stored spring forces with the linear components taken from EFIN; NN 1
/// the forces, NN 2 -F at end 1 and +F at end 2; another NN is an error (IERR -1).
void Spring2_Aux1(const double* H, const double* EFIN, int NN, double* EFOUT, int LPU, int& IERR);
/// "**Update**" over the total spring deformations DEF (6): the joint return with sub-stepping, the
/// linear forces, the event (5 first yielding in the predictor, -1 negative multiplier there, 6 a
/// disconnection) and the disconnection and ovalisation checks. NCONN connections in MJCD.
void Spring22(int IEL, int MAT, int ITER, const double* DEF, int MXMAPR, const double* TMAPA, double* H,
              double* RESULT, const std::int32_t* MELEX, const std::int32_t* MNPEX, const std::int32_t* MJCD,
              const std::int32_t* MPMJCD, int NCONN, int& EVENT, int LPU, int& IERR,
              const JointSpringServices& SV = joint_spring_services());
/// "**Scale increment**": FACTOR (in: the running share of the predictor, out: reduced) times the
/// spring deformation increments DDEF (6) of the predictor: an elastic joint whose components would
/// pass their capacity within it has FACTOR cut to the share that reaches the capacity (the first
/// yield is an event of the step), a plastic joint to the share that brings a plastic deformation
/// to the next point of its capacity curve, with and without equilibrium iterations (the joint's
/// tangent in the iterations is that of the step's start). A disconnected joint leaves FACTOR as it
/// is. The yield or point is passed by a hundred-thousandth of the share (SIZE 0: a step with
/// equilibrium iterations), or without iterations by a hair over the rounding of the spring's
/// displacements of magnitude SIZE (curve_point_pass).
void Spring24(int MAT, const double* DDEF, int MXMAPR, const double* TMAPA, const double* H, double& FACTOR,
              int LPU, int& IERR, double SIZE = 0.0);
/// The change of the yield flag of laid-out joint spring block H over the step so far (the previous
/// state's flag against the current one's): 5 when the joint has yielded in the step, 4 when a plastic
/// joint has come back inside its capacity, 0 otherwise and for a disconnected joint.
int joint_spring_flag_change(const double* H);
/// "**Elastic unloading ?**": a plastic joint whose predictor increments DDEF (6) times SCALE (the
/// signed step factor) turn its forces back inside the capacity has EVENT := 1 and, with APPLY,
/// starts the step elastic (the yield flag of its previous state cleared, so that its stiffness is
/// formed again from there); else EVENT := 0.
void Spring25(int MAT, const double* DDEF, double SCALE, bool APPLY, int MXMAPR, const double* TMAPA,
              double* H, int& EVENT, int LPU, int& IERR);
/// "**Final Update**": the current state becomes the previous one and result words 8-13 get the
/// joint utilisation + 1 (0 for a fractured element).
void Spring23(int IEL, double* H, double* RESULT, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const std::int32_t* MFRACT, int& EVENT, int LPU, int& IERR);

} // namespace zerin
