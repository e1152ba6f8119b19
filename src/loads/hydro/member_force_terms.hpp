// Force terms per unit length at one point of a member in the water, and how far the member section
// is submerged there: the Morison force with the relative velocity, the drag coefficient of the flow
// angle, the vertical drag of a nearly horizontal member close to the surface, the downward current
// force in the surface zone and the axial drag; the filling degree of a member's contents and the
// weighted centre of a set of forces.
//
// T is the element's rotation (local = T * global, 9 words by columns): T(7) is the global z-component
// of the member axis, so |T(7)| is the sine of the member's inclination to the horizontal. Fluid
// kinematics UA come in element axes (velocity in words 1-3, acceleration in words 4-6); structure
// velocities VS and accelerations AS in global axes; forces F per unit length in global axes. A point's
// vertical distance DS from the instantaneous surface is negative below it.
#pragma once

namespace zerin {

/// V (3 words) := T V (IOP 1: global into element axes) or T^T V (IOP 2: back); false on a fault of
/// the transformation.
bool turn_axes(const double* T, double* V, int IOP, int LTO);

/// Submerged height of the section at a point DS from the surface: the depth of its lowest point
/// for a member inclined less than 30 degrees, of its axis point otherwise; 0 or less when dry.
double RelSubmerg(double DS,        // in    vertical distance of the axis point from the surface
                  double D,         // in    diameter
                  const double* T); // in    element rotation
/// Submerged share (0 .. 1) of the section's vertical extent at a point DS from the surface.
double SubmFrac(double DS, double D, const double* T);

/// Morison force per unit length with the relative transverse velocity: drag 0.5 rho D Cd |u|u and
/// inertia rho pi D^2/4 (Cm UA' - (Cm - 1) AS), transverse to the member. A failing transformation
/// sets IERR := -1 and writes the error line through the trace. TIME is not used.
void LOA_1003(double TIME,      // in    time, s
              const double* UA, // in    fluid velocity and acceleration, element axes, 6 words
              const double* VS, // in    structure velocity, global axes, words 1-3
              const double* AS, // in    structure acceleration, global axes, 3 words
              double D,         // in    diameter
              double Cd,        // in    drag coefficient
              double Cm,        // in    inertia coefficient
              double RHO,       // in    water density
              const double* T,  // in    element rotation
              double* F,        // out   force per unit length, global axes, 3 words
              int LTO,          // in    listing unit
              int& IERR);       // out   -1 on a fault
/// The four coefficients (Cl, Cd, Cm, Ct) of the element's coefficient row COEF at the angle of the
/// relative velocity UF - VS in the element's cross-section plane; CD2 their second values. A fault of
/// the angle or the interpolation sets IERR := -1 (error line through the trace).
void LOA_1008(const double* UF, const double* VS, const double* T, const double* COEF, double* CV,
              double* CD2, int LTO, int& IERR);
/// Vertical drag of a nearly horizontal member (|T(7)| < 0.3) less than half submerged: the drag of
/// the relative velocity with the coefficient of the submerged fraction SF replaces F(3) when it points
/// upwards.
void PartSubDrag(double SF, const double* UA, const double* VS, const double* AS, double D, double RHO,
                 const double* T, double* F, int LTO, int& IERR);
/// Downward force of the current C (global, words 1-3) across a member within 2D of the surface (H its
/// submerged height), weighted by how deep it lies; lowers F(3).
void LOA_1004(double H, const double* C, const double* VS, double D, double RHO, const double* T, double* F,
              double Cd, int LTO, int& IERR);
/// Axial drag 0.5 rho D CF u|u| of the relative axial velocity on the wetted share of the perimeter
/// (CF >= 1e-10 only), added to F. TIME is not used.
void LOA_1013(double TIME, const double* UA, const double* VS, double D, double CF, double RHO, double H,
              const double* T, double* F, int LTO, int& IERR);
/// Wetted perimeter of a circle of diameter D submerged to the height H.
double WetPerim(double H, double D);

/// Filling degree of a member's contents at TIME from its hydrodynamic row HYD: word 17 the mode
/// (0 none, 1 the time history of word 18, 3 the constant of word 25); any other mode gives -1.
double FillDegree(double TIME,          // in    time, s
                  const double* HYD,    // in    element's hydrodynamic row
                  const double* TIMHST, // in    time-history records
                  int MXTHST);          // in    words per history record
/// WT := the sum of the N weights of W (rows weight, x, y, z) and C := their weighted centre; the
/// centre is 0 when the sum is below 1e-30. It reports no faults.
void WeightedCentre(int N, const double* W, double* C, double& WT, int LTO, int& IERR);

} // namespace zerin
