// Spring formulation 3: the four-node line-spring element along a part-through crack of a shell
// model (nodes 1 and 2 on the two crack faces at one end, 4 and 3 at the other). It works in its own
// axes, built from three axis points, and measures four line-spring deformations from the node pairs
// A = N2 - N1 and B = N3 - N4: -(y of A), x-rotation of A, -(y of B), x-rotation of B. The
// mechanics of the cracked ligament and the ties come from the joint services.
//
// History block H (154 words): 1 -154 after "**Initiate**", +154 once the first stiffness call has
// built the axes; 2-8 the block starts a 12, b 27, c 37, d 47, e 51, f 55, g 105; 12-14 the axis
// points; 15-16 the scale values s1, s2; b the material words 2-11; c the element length (N1 to N4)
// and the cross-section words 2-10; d, e the current and previous joint forces; f, g the current and
// previous state (50 words: f+2..f+5 the joint deformations, f+18..f+33 the 4 x 4 joint stiffness).
#pragma once

#include <cstdint>

#include "elements/spring/joint_spring_services.hpp"

namespace zerin {

/// Words of the history block of a formulation-3 element.
inline constexpr int kJointElementHistory = 154;

/// "**Initiate**": the axis points (N2, N3, N1 for an axis code -99 with N2 farther than D/5 from
/// N1, else N1, N4 and the node before N1 in the shell that N1 and N4 share) and the data blocks.
/// No shared shell, N4 not next after N1, a crack of half the thickness or more, a negative crack
/// depth, a Young's modulus or flow stress (material words 2, 4) not above 0, or a history block of
/// another length: "*** Error in Spring30 ***", IERR - 1, nothing written.
void Spring30(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const double* TCRGEO, int MXGEPR, const std::int32_t* MELGEO, const std::int32_t* MELTYP,
              const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELNP,
              const std::int32_t* MNELNP, int MXELNP, const double* TCOORD, int LPU, int& IERR);
/// The element's axes into its TROT matrix from the axis points of H and the coordinates TCOORD, as
/// the first stiffness call and every update build them (a restart rebuilds them so). A failed axis
/// system: IERR - 1.
void Spring3_Axes(int IEL,              // in    element
                  const double* H,      // in    its history block
                  const double* TCOORD, // in    coordinates, 3 per node
                  double* TROT,         // inout 9 per element
                  int LPU,              // in    listing unit
                  int& IERR);           // inout error counter
/// "**Calculate stiffness**": the 24 x 24 element matrix EK in global axes and the end forces EF; the
/// matrix in element axes is kept in STORED (NSTORED words, at least 576) for a recall.
void Spring31(int IEL, double* H, double* EK, double* EF, const double* TCOORD, double* TROT,
              const std::int32_t* MELECC, const double* ECC, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const double* U, double* STORED, int NSTORED, int LPU, int& IERR,
              const JointSpringServices& SV = joint_spring_services());
/// "**Update**": axes rebuilt, new joint forces and stiffness, the end forces EF in global axes.
void Spring32(int IEL, double* H, double* EF, const double* TCOORD, double* TROT, const std::int32_t* MELECC,
              const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* U,
              int LPU, int& IERR, const JointSpringServices& SV = joint_spring_services());
/// "**Scale increment**" of a step without iterations: FACTOR (in: the signed step factor of the
/// nodal increments DU, 6 per node) is cut to the share at which the first elastic point of the line
/// spring reaches its yield surface. A failed axis system: IERR -1.
void Spring34(int IEL, const double* H, const double* TROT, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const double* DU, double& FACTOR, int LPU, int& IERR,
              const JointSpringServices& SV = joint_spring_services());
/// "**Final Update**": the current forces and state become the previous ones and UPL is filled; before
/// any stiffness call: "*** ERROR IN Spring33 ***", IERR -1.
void Spring33(int IEL, double* H, double* RESULT, double* UPL, int& EVENT, int LPU, int& IERR,
              const JointSpringServices& SV = joint_spring_services());

} // namespace zerin
