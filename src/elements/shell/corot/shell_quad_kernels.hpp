// Co-rotational shell library: kernel of the four-node shell in its co-rotated frame. As for the
// triangle, membrane and bending each split into a basic part (constant strains and curvatures at
// one stress point) and a higher-order part at the 2 x 2 Gauss points scaled by a free parameter.
// Nodes 0 to 3 go round the element; x, y, z hold the four initial local coordinates each (z is the
// warping coordinate). Basic matrices (3 x 12, by rows) take their columns node by node: membrane
// (u, v, thz) and bending (w, thx, thy) per node; higher-order matrices take them type by type:
// membrane (u1..u4, v1..v4, thz1..thz4) and bending (w1..w4, thx1..thx4, thy1..thy4).
#pragma once

#include <cstddef>

#include "elements/shell/corot/shell_tri_kernels.hpp"

namespace zerin::corot {

/// The quadrilateral's record: basic bending 2, higher-order bending 1 with rho 1.3, alpha 1.5,
/// higher-order membrane 2 with beta0 1.0. Kind 2 takes the area mean off the higher-order
/// membrane strains: the interpolated corner strains of a distorted element have a mean that
/// would add to the constant strain, and the element would fail the membrane patch test.
inline constexpr ShellRecord kQuadRecord{{1, 2, 1}, {{2, 0.0}, {1, 1.3}, {1, 1.5}, {2, 1.0}}};

/// J(xi, eta): norm of dx/dxi x dx/deta of the bilinear map; the two tangents into gxi, geta.
double quad_jacobian(const double* x, const double* y, const double* z, double xi, double eta, double* gxi,
                     double* geta);
/// Basic membrane matrix L_m (3 x 12, node-grouped).
void lb_membrane_quad(const double* x, const double* y, double alpha, double* L);
/// Basic bending matrix L_b (3 x 12, node-grouped), kind 2; WrongType (L not written) for another.
CorStatus lb_bending_quad(int kind, const double* x, const double* y, double* L);
/// Map P (7 x 12, type-grouped membrane columns) to the seven higher-order membrane parameters;
/// Degenerate when the centre Jacobian or a mid-line has no inverse or length.
CorStatus hm_param_quad(const double* x, const double* y, const double* z, double* P);
/// Corner matrices C (4 blocks of 3 x 7) from the seven parameters to (ex, ey, gxy) at each corner;
/// Degenerate when a direction matrix is singular.
CorStatus hm_corner_quad(const double* x, const double* y, const double* z, double* C);
/// Corner bending matrices B (4 blocks of 3 x 12, type-grouped) to (kx, ky, kxy) at each corner;
/// Degenerate when two nodes coincide in the plane or a direction matrix is singular.
CorStatus hb_corner_quad(const double* x, const double* y, double* B);
/// Area mean (3 x 12) of the bilinearly interpolated corner bending matrices over the 2 x 2 rule.
CorStatus hb_mean_quad(const double* x, const double* y, const double* z, const double* Bc, double* Bm);
/// Area mean (3 x 7) of the bilinearly interpolated corner membrane matrices over the 2 x 2 rule.
CorStatus hm_mean_quad(const double* x, const double* y, const double* z, const double* Cc, double* Cm);

/// The quadrilateral's geometry that its initial local coordinates and the record alone decide.
struct QuadGeometry {
    double A;              // area, 4 J(0, 0)
    double dA[4];          // area measures at the four Gauss points
    double Lm[36], Lb[36]; // basic membrane and bending matrices (node-grouped)
    double Bhm[4][36];     // higher-order membrane matrices at the Gauss points (type-grouped), unscaled
    double Bhb[4][36];     // higher-order bending matrices at the Gauss points (type-grouped), unscaled
};
/// The geometry of rec from the initial local coordinates x0l (4*3); Degenerate, NoRule or
/// WrongType with the text in the message buffer as k_quad4.
CorStatus quad_geometry(const ShellRecord& rec, const double* x0l, QuadGeometry& g);
/// Empties the quadrilateral geometries k_quad4 keeps (one for each shape and record it has met).
void clear_quad_geometry_cache();
/// Number of quadrilateral geometries k_quad4 keeps.
std::size_t quad_geometry_cache_size();

/// Stiffness K (24 x 24 by row addresses) and internal forces f (24) of the quadrilateral with the
/// deformational displacements d; resultants through the material routine at the basic stress
/// point and the four Gauss points (history 5, 6, 8 words per point, points 0 to 4), committed only
/// when update is non-zero. Degenerate (message in the buffer, history untouched) for a bow-tie or
/// reflex element whose Jacobian is not positive at every Gauss point, or a singular corner
/// construction; NoRule, NoConvergence or WrongType as k_shell3. The geometry of each shape is
/// formed once and kept (quad_geometry).
CorStatus k_quad4(ShellRecord rec,     // in   formulation record
                  int update,          // in   non-zero: commit the new state
                  const double* x0l,   // in   4*3 initial local coordinates
                  double t,            // in   thickness
                  int mat_mode,        // in   material kind 1 or 6
                  const double* mat,   // in   material values (corElement's argument 6)
                  double* hist_yield,  // inout 25 words
                  double* hist_force,  // inout 30 words
                  double* hist_strain, // inout 40 words
                  const double* d,     // in   24 deformational displacements
                  double* f,           // out  24 internal forces
                  double* const* K,    // out  24 rows of 24
                  int thermal,         // in   non-zero: thermal strains enter
                  double efac,         // in   factor on E
                  double yfac,         // in   factor on the yield and hardening stresses
                  double xfac,         // in   factor on the thermal expansion
                  double T_mean);      // in   mean element temperature

} // namespace zerin::corot
