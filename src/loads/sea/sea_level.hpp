// Sea-surface elevation of every load record, the ramp that lets a wave grow in along a moving front,
// and the linear-wave basics that the elevation and the kinematics share: the one wave number of the
// dispersion relation w^2 = g k tanh(k d) and its depth profiles.
//
// A load record R is a run of reals: R(1) type, R(2) amplitude, R(3) period, R(4) direction in
// degrees, R(5) phase in radians, R(6) still-water level, R(7) depth, R(8) ramp points n, then the n
// ramp pairs (position, factor) and the type's special data. A point P is x, y, z and, in P(4), the
// acceleration of gravity.
#pragma once

#include "common/constants.hpp"

namespace zerin {

/// Two pi as the wave routines use it for frequencies and lengths.
inline constexpr double kTwoPi = 6.2831854;

/// Sea-surface elevation above the still-water level of record R at the horizontal position of P and
/// time T; 0 for records that have no surface (types 3, 10, 20, 21, 1001). A fault of the type's
/// routine writes "*** ERROR IN SEALEV ***" and decrements IERR; its value is returned all the same.
double SEALEV(double T,        // in    time, s
              const double* R, // in    load record
              const double* P, // in    point x, y, z and gravity
              int LPU,         // in    listing unit
              int& IERR);      // inout error counter
/// Airy elevation (type 1): the ramp factor times A sin(w t - phase - k x'), k the dispersion root.
double SEAL01(double T, const double* R, const double* P, int LPU, int& IERR);
/// The same for the Qirel record (type 5).
double SEAL05(double T, const double* R, const double* P, int LPU, int& IERR);

/// The type check of a per-type elevation routine NAME: true when NINT(R(1)) is TYPE; otherwise the
/// routine's error line and "Illegal Load Type" with the type on LPU, IERR decremented.
bool elevation_type_ok(const double* R, int TYPE, const char* NAME, int LPU, int& IERR);

/// Projected coordinate x cos(theta) + y sin(theta) of point P along the direction of record R.
double projected_coordinate(const double* R, const double* P);

/// Ramp factor at the projected coordinate XP and time T for a wave of period TW: 1 when the curve C
/// (C(1) points n, then n pairs position, factor) has at most one point, else the curve at XP - 1.56 TW T
/// (a front starting at 0 and moving at the deep-water wave speed), held at its end values outside it.
double WavRampFac(double T, double TW, double XP, const double* C);

/// Elevation A sin(w t - phase - k (x cos theta + y sin theta)) of one regular component; THETA in
/// radians, k = WaveNumber(W, D).
double SeaL08a(double T, const double* P, double A, double W, double THETA, double PHASE, double D);

/// Wave number of angular frequency W in water depth H with gravity 9.81: the dispersion root.
double WaveNumber(double W, double H);

/// Root k of W^2 = G k tanh(k D), to |dk/k| <= 1e-12. Assumes W, D and G positive and finite (the
/// records are checked when they are initialised); anything else is an internal fault.
double linear_wave_number(double W, double D, double G);

/// Horizontal and vertical depth factors of linear theory at ZETA below the surface (ZETA <= 0) in
/// depth D: FH = cosh(k(ZETA + D))/sinh(kD), FV = sinh(k(ZETA + D))/sinh(kD); for kD > 20 the same
/// values in exponential form, which cannot overflow.
void linear_wave_profile(double K, double D, double ZETA, double& FH, double& FV);

/// Cosine and sine of a record direction in degrees; 1 and 0 when they cannot be formed.
void wave_direction(double DEGREES, double& C, double& S);

} // namespace zerin
