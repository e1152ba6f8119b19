// Co-rotational shell library: kernels of the flat three-node shell in its co-rotated frame.
// Membrane and bending each split into a basic part (constant strains, exact for every constant
// stress state) and a higher-order part at three points scaled by a free parameter; the membrane
// carries drilling rotations. Matrices 3 x 9 are by rows; their columns follow the membrane order
// (u1, u2, u3, v1, v2, v3, thz1, thz2, thz3) or the bending order (thx1..3, thy1..3, w1..3).
#pragma once

#include <cstddef>

#include "elements/shell/corot/corot_numerics.hpp"

namespace zerin::corot {

/// Formulation record of the shell kernels: three header words and four (kind, parameter) pairs:
/// basic bending, higher-order bending (scale rho), basic membrane (alpha), higher-order membrane
/// (scale beta0).
struct ShellRecord {
    int head[3];
    struct Pair {
        int kind;
        double par;
    } pair[4];
};

/// The triangle's record: basic bending 2, higher-order bending 3 with rho 1, alpha 1.5, beta0 0.5.
inline constexpr ShellRecord kTriRecord{{1, 2, 0}, {{2, 0.0}, {3, 1.0}, {1, 1.5}, {1, 0.5}}};

/// Material descriptor of get2D_Cmat: kind 1 isotropic (value[0] E, value[2] nu), kind 4 the nine
/// values of C by rows.
struct MatDescriptor {
    int kind;
    double value[9];
};

/// Basic membrane matrix L_m (3 x 9) of the triangle with local coordinates x, y (3 each).
void lb_membrane_tri(const double* x, const double* y, double alpha, double* L);
/// Basic bending matrix L_b (3 x 9), kind 2 (the only kind the records select); WrongType (L not
/// written) for another kind.
CorStatus lb_bending_tri(int kind, const double* x, const double* y, double* L);
/// Higher-order membrane matrix B_hm (3 x 9) at the area coordinates zeta; Singular when the edge
/// matrix cannot be inverted (degenerate triangle).
CorStatus bh_membrane_tri(const double* x, const double* y, const double* zeta, double* B);
/// Higher-order bending matrix B_hb (3 x 9), kind 3, at the area coordinates zeta. A zero-length
/// edge prints a warning on the screen and the computation goes on.
void bh_bending_tri(const double* x, const double* y, const double* zeta, double* B);
/// Transformation T_k (3 x 3, by rows) from the edge curvatures to (kx, ky, kxy).
void curv_transform_tri(const double* x, const double* y, double* T);
/// Plane-stress matrix C (3 x 3 by rows) of a material descriptor; WrongType with the message in
/// the library's buffer for a kind other than 1 and 4.
CorStatus get2D_Cmat(const MatDescriptor& desc, double* C);

/// One stress point p of a shell kernel: resultants sig (N, M) and the 6 x 6 tangent C from the
/// point's history (5, 6 and 8 words at 5p, 6p and 8p) and the new strains eps and curvatures kap;
/// the new state is committed into the history when update is non-zero. Status of the material.
CorStatus shell_stress_point(int p, const double* eps, const double* kap, int update, int mat_mode,
                             const double* mat, double t, double* hist_yield, double* hist_force,
                             double* hist_strain, double efac, double yfac, double* C, double* sig);

/// The stress points of one call of a plastic shell kernel: the material, the histories and the
/// factors all points share, and the tangent C (6 x 6) and resultants sig (N, M) of the point last
/// evaluated.
struct ShellStressPoints {
    int update;          // non-zero: commit the new state
    int mat_mode;        // material kind 1 or 6
    const double* mat;   // material values; mat[4] the thermal expansion
    double t;            // thickness
    double* hist_yield;  // 5 words per point
    double* hist_force;  // 6 words per point
    double* hist_strain; // 8 words per point; words 6 and 7 of point 0: temperature, thermal strain
    double efac, yfac;   // factors on E and on the yield and hardening stresses
    double C[36], sig[6];

    /// Stress point p (shell_stress_point) with the strains eps and curvatures kap.
    CorStatus point(int p, const double* eps, const double* kap);
    /// The basic stress point, common to the triangle and the quadrilateral: the basic products
    /// eps0 = L_m d and kap0 = L_b d become the constant strains and curvatures (divided by the area
    /// A); when thermal is non-zero the thermal strain (the committed one plus xfac mat[4] times the
    /// rise of T_mean over the committed temperature) comes off the two direct strains; point 0
    /// takes them, and on update T_mean and that thermal strain are committed with the point.
    CorStatus basic_point(double A, double* eps0, double* kap0, int thermal, double xfac, double T_mean);
};

/// The triangle's geometry that its initial local coordinates and the record alone decide.
struct TriGeometry {
    double A;              // area
    double Lm[27], Lb[27]; // basic membrane and bending matrices
    double wA[3];          // weight times area of each higher-order point
    double Bhm[3][27];     // higher-order membrane matrices at the three points, unscaled
    double Bhb[3][27];     // higher-order bending matrices at the three points, unscaled
};
/// Empties the triangle geometries k_shell3 and k_lin_shell3 keep (one for each shape and record
/// they have met).
void clear_tri_geometry_cache();
/// Number of triangle geometries k_shell3 and k_lin_shell3 keep.
std::size_t tri_geometry_cache_size();

/// Stiffness K (18 x 18 by row addresses) and internal forces f (18) of the triangle with the
/// deformational displacements d, its stress resultants through the material routine at the basic
/// stress point and three integration points. The history (5, 6, 8 words per point, points 0 to 3)
/// changes only when update is non-zero. NoRule, NoConvergence, Singular or WrongType with the
/// text in the message buffer when the integration rule, the material or the geometry fails. The
/// geometry of each shape is formed once and kept.
CorStatus k_shell3(ShellRecord rec,     // in   formulation record
                   int update,          // in   non-zero: commit the new state
                   const double* x0l,   // in   3*3 initial local coordinates
                   double t,            // in   thickness
                   int mat_mode,        // in   material kind 1 or 6
                   const double* mat,   // in   material values (corElement's argument 6)
                   double* hist_yield,  // inout 20 words
                   double* hist_force,  // inout 24 words
                   double* hist_strain, // inout 32 words
                   const double* d,     // in   18 deformational displacements
                   double* f,           // out  18 internal forces
                   double* const* K,    // out  18 rows of 18
                   int thermal,         // in   non-zero: thermal strains enter
                   double efac,         // in   factor on E
                   double yfac,         // in   factor on the yield and hardening stresses
                   double xfac,         // in   factor on the thermal expansion
                   double T_mean);      // in   mean element temperature
/// Linear stiffness K (18 x 18 by row addresses) of the triangle with membrane rigidity Dm and
/// bending rigidity Db (3 x 3 by rows each); no forces. NoRule or Singular as k_shell3.
CorStatus k_lin_shell3(ShellRecord rec,   // in   formulation record
                       const double* x0l, // in   3*3 initial local coordinates
                       const double* Dm,  // in   9 membrane rigidities t*C
                       const double* Db,  // in   9 bending rigidities t^3*C/12
                       double* const* K); // out  18 rows of 18

} // namespace zerin::corot
