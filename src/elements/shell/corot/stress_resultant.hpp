// Co-rotational shell library: stress-resultant material of the shell kernels. Membrane forces
// N = (Nx, Ny, Nxy) and moments M = (Mx, My, Mxy) per unit length, conjugate to the membrane strains
// and curvatures (engineering shear). Kind 1 is linear elastic; kind 6 elasto-plastic with the
// yield function Phi = (Nx^2 - Nx*Ny + Ny^2 + 3Nxy^2)/N0^2 + (same of M)/M0^2, N0 = sy*t,
// M0 = sy*t^2/4, trilinear hardening and a closed-form return mapping in the eigenbasis of the
// elastic matrix.
#pragma once

#include "elements/shell/corot/corot_numerics.hpp"

namespace zerin::corot {

/// New resultants N, M and the 6 x 6 tangent C (order (eps, kap) x (N, M), by rows) of one stress
/// point from the committed resultants and the strain increments. hy: [0] committed hardening
/// variable (read), [1] trial hardening variable (written by a converged plastic step), [2] yield
/// residual Phi - r^2 (written by kind 6). WrongType for another kind; NoConvergence when the
/// return mapping does not reach the surface in 200 passes (hy[2] holds the last residual; N, M,
/// C and hy[1] are not written); Singular if the eigenbasis cannot be inverted.
CorStatus cmat_and_stress(int mode,          // in   1 elastic, 6 elasto-plastic
                          const double* mat, // in   [0] E, [1] nu, [2] sy, [3] H1, [6] a1, [7] s2, [8] a2
                          double* hy,        // inout 5 history words of the stress point
                          double t,          // in   thickness
                          const double* eps_prev, // in  3 committed membrane strains (not used)
                          const double* kap_prev, // in  3 committed curvatures (not used)
                          const double* deps,     // in   3 membrane strain increments
                          const double* dkap,     // in   3 curvature increments
                          const double* N_prev,   // in   3 committed membrane forces
                          const double* M_prev,   // in   3 committed moments
                          double* C,              // out  36 tangent values by rows
                          double* N,              // out  3 membrane forces
                          double* M,              // out  3 moments
                          double efac,            // in   factor on E (kind 6 only)
                          double yfac);           // in   factor on sy, H1 and s2

} // namespace zerin::corot
