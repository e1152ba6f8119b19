// Result record and result parameters of the co-rotational shells at the end of a step: the state
// of the element's stress points becomes one record of 23 (channel, value) entries (yield value,
// equivalent strains and von Mises stresses of both surfaces, stresses of the mean state, principal
// membrane stresses) and three words of the element's RELPA slice.
//
// Material block (11 reals, as the shell history record keeps it): 1 E, 2 nu, 3 fy/1.12, 4 H/1.12,
// 5 thermal expansion, 6 a/1.12, 7 b, 8 c/1.12, 9 d, 10 fY, 11 fE; (a, b) and (c, d) are (stress,
// strain) points of the hardening curve, fY and fE the current reduction factors.
#pragma once

namespace zerin {

/// Value written for a channel without a value (the largest single-precision real).
inline constexpr double kNoChannelValue = 3.402823466e38;

/// Result record (48 reals) of a co-rotational triangle from its point states.
void TriSh13a(int NG,            // in   number of point groups
              int NP,            // in   points per group
              int NH,            // in   history values per point
              const double* HY,  // in   NG*NP records of NH values (value 3: yield-function value)
              const double* RES, // in   NG*NP records of 6 resultants Nx, Ny, Nxy, Mx, My, Mxy
              const double* STR, // in   NG*NP records of 8 strains (membrane, curvatures, 2 unused)
              double* REC,       // out  48: 23.0, 2.0, then 23 (channel, value) pairs
              double T,          // in   shell thickness
              const double* MAT, // in   material block, 11 reals
              int LPU,           // in   listing unit (no message is written)
              int& IERR);        // inout error counter (left unchanged)
/// Result record of a co-rotational quadrilateral: as TriSh13a.
void QuadSh13a(int NG, int NP, int NH, const double* HY, const double* RES, const double* STR, double* REC,
               double T, const double* MAT, int LPU, int& IERR);
/// RELPA words of a shell: word 2 = channel 4's value, word 4 = E*fE, word 6 = fY*fy.
void SHRLPA(const double* MAT,  // in   material block, 11 reals
            double* RELPA,      // inout the element's RELPA slice (at least 6 words)
            const double* REC); // in   result record of TriSh13a / QuadSh13a
/// Equivalent strains of a strain record at the lower (E1) and upper (E2) surface, z = -t/2, +t/2.
void SHEQST(const double* S, double T, double& E1, double& E2);
/// Von Mises stresses of a resultant record at the lower (S1) and upper (S2) surface.
void SHVMST(const double* R, double T, double& S1, double& S2);
/// Stresses of a resultant record (12): membrane, bending, lower surface, upper surface.
void SHSTRS(const double* R, double T, double* S);
/// Surface stress limited through the hardening curve: S when at most fY*fy, else the curve's value
/// at the equivalent strain E (fY*fy when E <= 0; never negative).
double SHCRVS(double S, double E, const double* MAT);
/// Principal values P1 >= P2 and principal angle ANG (degrees) of the plane stress (S1, S2, S3).
void PRINC2(double S1, double S2, double S3, double& P1, double& P2, double& ANG);

} // namespace zerin
