// Co-rotational shell library: consistency terms and transformations. They turn a kernel's
// stiffness and forces for the deformational displacements (current element frame) into the
// consistent tangent and internal forces of the element's global freedoms: the rotation-vector
// Jacobian H, the projector P that filters the rigid-body motion, the geometric terms of P, the
// rotation to global axes, rigid eccentricity offsets and node axes. ND = 6*NN freedoms, six per
// node (three translations, three rotations); K is passed by row addresses, f as ND values; local
// work matrices are 24 x 24 (row addresses) and the spin-lever matrix G is 3 x 24.
#pragma once

#include "elements/shell/corot/corot_numerics.hpp"

namespace zerin::corot {

/// Row length of the spin-lever matrix G and of the library's local square work matrices.
inline constexpr int kMaxDof = 24;

/// Factor eta of S(theta)^2 in H(theta) for the angle theta >= 0 (series below 0.05).
double rot_eta(double theta);
/// Factor mu of the moment term, (d eta / d theta)/theta, for the angle theta >= 0.
double rot_mu(double theta);
/// H = I - S(th)/2 + eta*S(th)^2, the Jacobian of the rotation vector th.
void hmat(const double* th, double* H);
/// Rotation rows of each node i replaced by H_i^T*(rows) (flag 1) or H_i*(rows) (otherwise).
void h_transform_rows(int NN, int flag, const double* H, double* const* K);
/// Rotation columns of each node i replaced by (columns)*H_i (flag 0) or (columns)*H_i^T (flag 1).
void h_transform_cols(int NN, int flag, const double* H, double* const* K);
/// Moment stiffness K_m = A*H(th) of a node with deformational rotation th and moment m.
void rot_moment_stiffness(const double* th, const double* m, double* out);
/// Projector P (ND x ND corner of the 24 x 24 storage): P = I - translation averaging - Psi*G.
/// WrongType (P not written) for NN other than 2, 3 or 4.
CorStatus pmat_nonlin(int option, int NN, const double* director, const double* x, double* const* P);
/// Spin-lever matrix of a two-node element from its current local coordinates and directors.
void gmat_beam(int option, const double* director, const double* x, double (*G)[kMaxDof]);
/// Spin-lever matrix of a triangle from its current local coordinates.
void gmat_tri(int option, const double* x, double (*G)[kMaxDof]);
/// Spin-lever matrix of a quadrilateral from its current local coordinates.
void gmat_quad(int option, const double* x, double (*G)[kMaxDof]);
/// F_nm (ND x 3, rows of 3): per node S(n_i) over S(m_i), n_i the forces and m_i the moments of f.
void spin_force_moment_matrix(int NN, const double* f, double (*out)[3]);
/// F_n (ND x 3): per node S(n_i) over three zero rows.
void spin_force_matrix(int NN, const double* f, double (*out)[3]);
/// A = -F_nm*G and B = -G^T*(F_n^T*P) for the projected force f (G zero for NN other than 2 to 4).
/// A is the turn of the frame acting on the forces; B is the variation of the projector: the
/// moment levers x_n of P move with the deformational translations P*dx, so the spin rows G^T
/// meet F_n^T*P (its transpose -(P^T*F_n)*G is not the derivative of the forces).
void geom_stiff_terms(int option, int NN, const double* director, const double* x, const double* const* P,
                      const double* f, double* const* A, double* const* B);
/// K += A + B of geom_stiff_terms (the ND x ND corner), the same bits, with the terms that are
/// signed zeros left out.
void add_geom_stiff_terms(int option, int NN, const double* director, const double* x, const double* const* P,
                          const double* f, double* const* K);
/// K := T^T*K*T and f := T^T*f with T = blockdiag(Re) over the 2*NN blocks of three.
void local_to_global(double* f, double* const* K, const double* Re, int NN);
/// K := Te^T*K*Te on the six freedoms of node (from 0), Te = [[I, -S(e)], [0, I]].
void ecc_stiffness_transform(const double* e, double* const* K, int node, int NN);
/// Rotation block of node gains S(f_t)*S(e), f_t the node's three force values.
void ecc_geom_stiffness(const double* e, const double* f, double* const* K, int node);
/// Moment of node gains e x f_t.
void ecc_force_transform(const double* e, double* f, int node);
/// Node-axes transformation of the nodes with skew_flag 1: f blocks := T^T*block, rows of K :=
/// T^T*rows, then columns := columns*T, T the node's axes (columns = node axes, by rows).
void nodal_axes_transform(int NN, const int* skew_flag, const double* const* Tn, double* f, double* const* K);

} // namespace zerin::corot
