// How far the accepted state of one element lies outside its own yield surface, capacity curve or
// friction limit: the values the step checks compare with their tolerance. Each takes the element's
// stored forces (or stresses) and the deformation measures its surface depends on (plastic
// displacements, accumulated plastic deformation, hardening), and evaluates the surface from the
// element's material data, whatever the element's own state flags say. A state on or inside its
// surface gives a value of 0 or below.
#pragma once

namespace zerin {

/// Spudcan: the yield function of the footing (the SNAME-form, alternative or clay surface of its
/// material M, radius and preload from its result record RELPA, words 4 and 6) at the local forces F
/// and plastic displacements UP (6 each); a vertical load above the preload V/VPRE - 1, a lifted
/// footing -V/VPRE. Otherwise a share of the surface's size at that vertical load (minus its value
/// without horizontal force and moment: 4v(1 - v) on the SNAME form), of at least 0.25, so that a
/// footing near the ends of its vertical range, where the surface closes to a point, is not named
/// for forces that are small against its capacity. 0 when the footing has no preload yet.
double spudcan_state_value(const double* F,     // in  6 local forces
                           const double* UP,    // in  6 plastic displacements
                           const double* M,     // in  spudcan material record
                           const double* RELPA, // in  the element's result record (14 words at least)
                           int LPU);            // in  listing unit (the surface routines' messages)

/// Joint spring (formulation 2): the interaction value of its curve forces at the capacities its
/// curves give at their accumulated plastic deformations, both from the previous-state block of its
/// history H (the accepted state after the step's final update); -1 for a disconnected joint or one
/// without curve components.
double joint_spring_state_value(const double* H,      // in  history block (80 words)
                                const double* SPRING, // in  the spring's material column
                                const double* TMAPA,  // in  material columns
                                int MXMAPR,           // in  words per column
                                int LPU);             // in  listing unit

/// Cutting-plane spring (formulation 1): the largest excess of a group's force (component 1, or the
/// resultant of components 2 and 3) over the capacity its hardening curve gives at the group's
/// accumulated plastic deformation, a share of the group's reference force; GROUP the group that
/// holds it (0 when the spring has no group).
double cutting_plane_state_value(const double* H,      // in  history block
                                 const double* SPRING, // in  the spring's material column
                                 const double* TMAPA,  // in  material columns
                                 int MXMAPR,           // in  words per column
                                 int& GROUP);          // out the group of the value

/// Friction spring (formulation 4): the friction force (the resultant of the friction components)
/// and the friction limit mu N at the converged forces of its history H (N the normal force of its
/// force components, 1 without one); returns (friction - limit) / limit, a very large value for a
/// friction force without a limit, and -1 for a spring without friction.
double friction_state_value(const double* H,  // in  history (60 words)
                            double& FRICTION, // out friction force
                            double& LIMIT);   // out mu N

/// Line spring (formulation 3): the yield values of the cracked ligament at its two points, at the
/// forces and plastic work of the previous-state block of its history H (the accepted state).
void line_spring_state_values(const double* H, // in  history block (154 words)
                              double* F);      // out 2 yield values

/// Fibre point: the excess of the stress of point state S over its material (elasto-plastic model
/// -1: the yield surface moved by its back stresses and grown by its isotropic terms; multilinear
/// model -3: the curve's stress at the point's strain), a share of the yield stress; RY and RE the
/// reduction factors of the yield stress and Young's modulus at the point's temperature. 0 for
/// another model.
double fibre_point_state_value(const double* S,    // in  point state (20 words)
                               const double* PMAT, // in  material words
                               double RY,          // in  yield-stress factor
                               double RE);         // in  modulus factor

/// Shell stress point: sqrt(Phi)/r - 1 of its resultants R (Nx, Ny, Nxy, Mx, My, Mxy) on the
/// Ilyushin surface of yield stress fy/1.12 (the material block MATB of the shell's history: E, nu,
/// fy/1.12, H/1.12, expansion, a/1.12, b, c/1.12, d, fY, fE) grown to radius r by the trilinear
/// hardening at the point's hardening variable HARD, thickness T.
double shell_point_state_value(const double* R,    // in  6 resultants
                               double HARD,        // in  hardening variable
                               const double* MATB, // in  material block (11 words)
                               double T);          // in  thickness

} // namespace zerin
