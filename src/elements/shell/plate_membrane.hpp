// The in-plane stiffness of the flat plate: a four-node plane-stress quadrilateral with two
// incompatible (bubble) modes per direction, integrated with 2 x 2 Gauss points and condensed to
// the eight nodal displacements, with its Jacobian, stress matrix and initial-strain loads. All in
// the element's local coordinates; nothing here knows the model.
//
// Nodes: 1 (+1,+1), 2 (-1,+1), 3 (-1,-1), 4 (+1,-1) in natural coordinates. Degrees of freedom of
// the uncondensed element: u1 v1 u2 v2 u3 v3 u4 v4, then the u and v amplitudes of 1 - xi^2 and of
// 1 - eta^2. Matrices are stored column by column.
#pragma once

namespace zerin {

/// Determinant of the Jacobian at (XI, ETA); with INV > 0 and a positive determinant the inverse
/// Jacobian in XJI ((1,1), (2,1), (1,2), (2,2)), otherwise XJI zero.
double QUADJA(const double* X, // in  local x of the four nodes
              const double* Y, // in  local y of the four nodes
              double XI,       // in  natural coordinates of the point
              double ETA,      // in
              int INV,         // in  > 0: invert
              double* XJI);    // out inverse Jacobian (4)
/// Condensed membrane stiffness. IERR := 0, or -1 (diagonals in a ratio of 25 or more), -2 (negative
/// Jacobian at a node), -3 (singular mode block), each reported with the element number.
void QUAD31(const double* D,  // in  3 x 3 plane-stress elasticity matrix
            const double* X,  // in  local x of the four nodes
            const double* Y,  // in  local y of the four nodes
            const double* TH, // in  thickness at the four nodes
            int IEL,          // in  element number, for the report
            int LPU,          // in  listing unit
            double* K,        // out 8 x 8 condensed stiffness
            double* H,        // out 8 x 4: Kci Kii^-1
            double* KIINV,    // out 4 x 4: Kii^-1
            int& IERR);       // out status
/// Stress matrix at the four nodes (in node order) and the centre: rows 3p-2..3p of S are sigma_x,
/// sigma_y, tau_xy at point p for unit nodal displacements, of SI for unit mode loads. A point whose
/// Jacobian is below 1e-5 of the area keeps zero rows and is counted in NSKIP.
void QUADSM(const double* H,     // in  8 x 4 from QUAD31
            const double* KIINV, // in  4 x 4 from QUAD31
            const double* D,     // in  3 x 3 elasticity matrix
            const double* X,     // in  local x of the four nodes
            const double* Y,     // in  local y of the four nodes
            double* S,           // out 15 x 8
            double* SI,          // out 15 x 4
            int& NSKIP);         // out points skipped
/// Nodal loads of an initial strain given at the nodes, condensed with H: F = Fc - H FI. A point
/// with a Jacobian of 0 or less gives F = FI = 0.
void QUADTL(const double* H,    // in  8 x 4 from QUAD31
            const double* D,    // in  3 x 3 elasticity matrix
            const double* X,    // in  local x of the four nodes
            const double* Y,    // in  local y of the four nodes
            const double* EPS0, // in  3 x 4: eps_x, eps_y, gamma_xy at each node
            const double* TH,   // in  thickness at the four nodes
            double* F,          // out 8 nodal loads
            double* FI);        // out 4 mode loads

} // namespace zerin
