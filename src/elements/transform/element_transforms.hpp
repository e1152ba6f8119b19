// Transformations of element matrices and vectors between element axes, global axes, eccentric
// element ends and nodal systems.
//
// Dofs: 6 per node (translations x, y, z, rotations about x, y, z), node after node. Matrices are
// full and stored by columns. An axis matrix T (3 x 3) holds the local axes as rows in global
// components (v_local = T v_global). A nodal system R turns global dofs into nodal ones
// (u_nodal = R u_global). An eccentricity matrix E of the offset e from the node to the element end
// has the rows (0, ez, -ey), (-ez, 0, ex), (ey, -ex, 0): E theta = theta x e, E' F = e x F. The end
// follows the node rigidly: u_end = u_node + E theta_node, so a matrix at the end becomes P' K P at
// the node with P the 6 x 6 identity holding E in rows 1-3, columns 4-6.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// EKG := Tb' EK Tb (Tb = diag(T, T, T, T)), then P' EKG P for every end whose offset flag is not 0.
void TRAK12(int IECC1,        // in  end-1 offset flag (any non-zero value applies E1)
            int IECC2,        // in  end-2 offset flag (any non-zero value applies E2)
            const double* T,  // in  3 x 3 element axes
            const double* E1, // in  3 x 3 end-1 eccentricity matrix
            const double* E2, // in  3 x 3 end-2 eccentricity matrix
            const double* EK, // in  12 x 12 symmetric matrix in element axes (not changed)
            double* EKG);     // out 12 x 12 matrix at the nodes in global axes
/// K := R K R' on the triples of each end whose system number is >= 1; IERR 0 or -1.
void TGSM01(int N1, int N2,                     // in  end-1 and end-2 nodal system numbers
            double* EK,                         // inout 12 x 12 matrix
            const double* R1, const double* R2, // in  3 x 3 nodal systems of the ends
            int& IERR);                         // out 0, or -1 on the first failed kernel call
/// V := R V on the triples of each end whose system number is >= 1; IERR 0 or -1.
void TGSV01(int N1, int N2,                     // in  end-1 and end-2 nodal system numbers
            double* V,                          // inout 12 end values
            const double* R1, const double* R2, // in  3 x 3 nodal systems of the ends
            int& IERR);                         // out 0, or -1 on the first failed kernel call
/// Local to global for an n-node element matrix: Q' K Q per node (Q = diag(LOCC, LOCC)), then the
/// eccentric ends' P' K P.
void TRAMLG(int NEDOF, int NENOD, // in  matrix order, node count
            const int* IECC,      // in  eccentricity number per node (0 none)
            const double* LOCC,   // in  3 x 3 element axes
            const double* ECC,    // in  eccentricity matrices, 9 per entry
            double* EK,           // inout NEDOF x NEDOF matrix
            int LPU, int& IERR);  // in listing unit, inout error word
/// Local to global for an n-node element vector: Q' v per node, then moments += E' forces.
void TRAVLG(int NENOD, int NDOFN, // in  node count, dofs per node
            const int* IECC,      // in  eccentricity number per node (0 none)
            const double* LOCC,   // in  3 x 3 element axes
            const double* ECC,    // in  eccentricity matrices, 9 per entry
            const double* VIN,    // in  NENOD*NDOFN values
            double* VOUT,         // out NENOD*NDOFN values
            int LPU, int& IERR);  // in listing unit, inout error word
/// Global to local for an n-node element vector: Q v per node, then translations += E rotations.
void TRAVGL(int NENOD, int NDOFN, const int* IECC, const double* LOCC, const double* ECC, const double* VIN,
            double* VOUT, int LPU, int& IERR);
/// Global to nodal systems for the matrix of element IEL: K := R K R' on the triples of every node
/// whose system number is > 0.
void TGSMAT(int IEL,             // in  element number
            const int* MNPC,     // in  element nodes
            const int* MPMNPC,   // in  position array of MNPC
            const int* MNT,      // in  nodal system number per node (0 global)
            const double* TROT,  // in  3 x 3 matrices, 9 per entry
            double* EK,          // inout 6n x 6n matrix
            int LPU, int& IERR); // in listing unit, inout error word
/// The stiffness EK of element IEL from element axes to global axes with the offsets of its nodes
/// (TRAMLG), then into the nodal systems (TGSMAT); IERR -1 on a failure of either.
void element_matrix_to_nodes(int IEL,                              // in  element number
                             double* EK,                           // inout 6n x 6n matrix
                             const int* MNPC, const int* MPMNPC,   // in  element nodes, positions
                             const int* MELECC, const double* ECC, // in  offsets of the element nodes
                             const double* TROT, const int* MNT,   // in  axis matrices, nodal systems
                             int LPU, int& IERR);                  // in listing unit, out 0 or -1
/// Global to local element vector of element IEL, 6 per node: the node eccentricities are added
/// (translation + E * rotation) and every 3-vector is turned into the element axes. VOUT is another
/// array than VIN. The mirror of TLGVEC (one routine, two directions).
void TGLVEC(int IEL,             // in  element number
            const int* MPMNPC,   // in  position array of the element nodes
            const int* MELECC,   // in  eccentricity number per element node (0 none; null: none at all)
            const double* ECC,   // in  eccentricity matrices, 9 per entry
            const double* TROT,  // in  axis matrices, 9 per element
            const double* VIN,   // in  6n values at the nodes in global axes
            double* VOUT,        // out 6n values in element axes (another array)
            int LPU, int& IERR); // in listing unit, inout error word
/// Local to global force vector of element IEL: T' v per triple, then moments += E' forces at the
/// eccentric nodes.
void TLGVEC(int IEL,             // in  element number
            const int* MPMNPC,   // in  position array of the element nodes
            const int* MELECC,   // in  eccentricity number per element node (0 none; null: none at all)
            const double* ECC,   // in  eccentricity matrices, 9 per entry
            const double* TROT,  // in  axis matrices, 9 per element
            const double* VIN,   // in  6n values in element axes
            double* VOUT,        // out 6n values at the nodes in global axes (another array)
            int LPU, int& IERR); // in listing unit, inout error word
/// A := Q' A Q with Q holding the nodal system of the node triple (N1, N2, N3) on dofs 1-3 and 4-6.
void TRLNOD(double* A,              // inout N x N matrix
            const double* TCOORD,   // in  node coordinates, 3 per node
            int N,                  // in  order of A
            int IUNUSED,            // in  not read
            int N1, int N2, int N3, // in  node numbers
            int IPRINT,             // in  debug print level of the nodal system
            int LPU, int& IERR);    // in listing unit, out 0 or -1
/// C(i) := A(i) - B(i), i = 1..N.
void VECDIF(int N, const double* A, const double* B, double* C);
/// Adds the per-node 6-vectors V of element IEL into the nodal vector R at 6(node-1)+1..6.
void ELNODV(int IEL, const double* V, Ref1<double> R, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, int LPU, int& IERR);
/// Dynamic equilibrium correction of an element: A the total element forces, B the correction.
void EQCDYN(int N, double* A, double* B);

} // namespace zerin
