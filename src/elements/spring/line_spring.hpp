// The line-spring element (spring formulation 3) along a part-through surface crack of a shell model:
// nodes 1 and 2 on the two crack faces at one end, 4 and 3 at the other (1 and 4 on one face). Across
// the crack it carries membrane force N and bending moment M per unit length through the
// elastic-plastic law of the cracked ligament; along the crack and through the thickness it ties the
// faces with a penalty stiffness k. It also gives the fracture parameters of the crack: stress
// intensity factor K_I, T-stress, J-integral and the accumulated crack-tip opening delta.
//
// Element degrees of freedom: six per node (x, y, z, rotations about x, y, z), nodes 1 to 4. The four
// line-spring deformations are w1 = v1 - v2, t1 = rx2 - rx1, w2 = v4 - v3, t2 = rx3 - rx4 (opening and
// rotation about the crack line at the two ends); the ties act on x and z of the pairs (1, 2) and
// (3, 4). Two Gauss points along the element, weight le/2 each, with crack depth, forces and state
// interpolated by N1 = (1 - xi)/2, N2 = (1 + xi)/2.
//
// Blocks: material MAT = (E, nu, sigma flow stress, n hardening exponent); geometry GEO = (le element
// length, T thickness, a1, a2 crack depths at the ends). State block (18 words used): 1-2 kappa (plastic
// work measure) at points 1, 2; 3-6 w1, t1, w2, t2 (written by the caller); 7-8 (N, M) at point 1;
// 9-10 (N, M) at point 2; 11 T-stress 1; 12 K_I 1; 13 T-stress 2; 14 K_I 2; 15-16 J; 17-18 delta.
// Crack depths must stay below half the thickness (the element's set-up refuses deeper ones).
#pragma once

namespace zerin {

/// Forces F4 = (F1, M1, F2, M2) and stiffness K4 (4 x 4) of a line spring over the deformation
/// increments DDEF since the old state SOLD, and its new state SNEW (words 1-2, 7-18). A point whose
/// return fails keeps its old fracture parameters and delta.
void Spring3_u1(const double* MAT,   // in  material block (E, nu, sigma, n)
                const double* GEO,   // in  geometry block (le, T, a1, a2)
                const double* DDEF,  // in  deformation increments (4)
                const double* FPREV, // in  not used
                double* F4,          // out end forces (4)
                double* K4,          // out stiffness (4 x 4)
                const double* SOLD,  // in  old (converged) state block
                double* SNEW);       // out new state block
/// Stiffness K4 (4 x 4) for the predictor of a step without iterations from the old state SOLD: at a
/// point whose forces lie on its yield surface the elasto-plastic tangent K - (Kg)(Kg)'/(g'Kg + hp)
/// (hp the hardening of the work along g), elsewhere the elastic stiffness.
void Spring3_Kp(const double* MAT,  // in  material block (E, nu, sigma, n)
                const double* GEO,  // in  geometry block (le, T, a1, a2)
                const double* SOLD, // in  old (converged) state block
                double* K4);        // out stiffness (4 x 4)
/// Share (0 to 1] of the deformation increments DDEF at which the first of the elastic points of the
/// old state SOLD reaches its yield surface; 1 when none does within them.
double Spring3_Share(const double* MAT,   // in  material block (E, nu, sigma, n)
                     const double* GEO,   // in  geometry block (le, T, a1, a2)
                     const double* DDEF,  // in  deformation increments (4)
                     const double* SOLD); // in  old (converged) state block
/// Element matrix SK (24 x 24, element axes) of the line spring K4 and the ties of stiffness S1.
void Spring3_u2(double* SK,       // out element matrix (24 x 24)
                const double* K4, // in  line-spring stiffness (4 x 4)
                double S1,        // in  tie stiffness k
                double S2,        // in  not used
                int LPU,          // in  listing unit (not used)
                int& IERR);       // out not changed
/// Internal end forces EF (24, element axes) of the line-spring forces F4 and the ties of stiffness S1
/// over the relative displacements A = u(node 2) - u(node 1) and B = u(node 3) - u(node 4).
void Spring3_EndF(double* EF,       // out end forces (24)
                  const double* F4, // in  line-spring forces (F1, M1, F2, M2)
                  double S1,        // in  tie stiffness k
                  const double* A,  // in  relative displacement of pair (1, 2) (6)
                  const double* B,  // in  relative displacement of pair (4, 3) (6)
                  int LPU,          // in  listing unit (not used)
                  int& IERR);       // out not changed
/// Result record R (12) of the final update: per end w, t, biaxiality ratio, K_I, J and delta, with
/// the length factor 1 (T above 1) or 0.001 and the stress factor 1e-6 (sigma above 10000) or 1. A
/// zero stress intensity factor gives a biaxiality ratio of 0.
void Spring3_Res(double* R, const double* SNEW, const double* MAT, const double* GEO);

/// Ligament law at one Gauss point: trial forces S = S0 + K*B*DDEF, above the yield tolerance returned
/// to the surface of their regime by the closest point (plastic strain along the gradient at the
/// returned forces), consistent tangent KT and the fracture parameters TSTR, XKI, DELTA, XJ. XKOUT is
/// written only when a plastic correction was made; when neither regime holds the forces of its own
/// return, KT = 1e-6*K and neither the fracture parameters nor DELTA are written. Requires ALPHA < 0.5.
void LSPOINT(double XKIN,         // in  plastic work measure kappa at the start
             double& XKOUT,       // out new kappa (only after a plastic correction)
             double ALPHA,        // in  crack depth ratio a/T
             double RHO,          // in  alpha/beta
             double BETA,         // in  ligament ratio (T - a)/T
             double XI,           // in  point coordinate along the element
             const double* MAT,   // in  E, nu, sigma, n
             const double* CONST, // in  pi, the two point coordinates, 1, tolerance (only the last read)
             const double* GEO,   // in  T
             const double* DDEF,  // in  deformation increments of the element (4)
             const double* S0,    // in  forces (N, M) at the start
             double* KT,          // out tangent (2 x 2)
             double* S,           // out forces (N, M)
             double* BT,          // out B transposed (4 x 2)
             double* B,           // out interpolation (2 x 4)
             double& TSTR,        // out T-stress
             double& XKI,         // out stress intensity factor
             double& DELTA,       // out accumulated crack-tip opening
             double DELTA0,       // in  crack-tip opening at the start
             double& XJ);         // out J-integral
/// Yield regime of the forces S: 0 when tan(theta)*m < n, else 1 (n = N/(2 sigma T), m = M/(sigma T^2),
/// theta = 30 degrees times alpha).
void LSREGIME(const double* S, const double* MAT, const double* GEO, double ALPHA, int& IREG);
/// Yield value F, gradient G (2) and Hessian H (2 x 2) by (N, M) of regime IREG at the forces S and the
/// hardening value Q.
void LSYIELD(int IREG, const double* MAT, const double* GEO, double ALPHA, double RHO, double BETA, double& F,
             double* G, double* H, const double* S, double Q);

} // namespace zerin
