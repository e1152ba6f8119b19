// Constants that several routines take in one rounded form: the rounding is part of their results.
//
// pi and the degree factor are written once here, one constant per precision. A routine that was
// calibrated with, or whose printed results carry, a rounded pi keeps that rounding on purpose: a
// different pi moves the last printed digits of its tables (joint capacities, soil curves, wave and
// wind loads, angles on the listing). New code takes kPi, kRadPerDeg and kDegPerRad.
#pragma once

#include <numbers>

namespace zerin {

/// pi to double precision.
inline constexpr double kPi = std::numbers::pi;
/// pi to five decimals (3.14159): the joint, soil-curve, wind, ice, impact, controller and stress-angle
/// formulas, the areas of the net's added-mass terms, and the spectral sea's degrees.
inline constexpr double kPi5 = 3.14159;
/// 3.14159 in single precision: float arithmetic of the wave generator and spectra, and, carried in
/// double (3.141590118408203), the member imperfection shapes, the added mass and the soil converter.
inline constexpr float kPi5F = 3.14159f;
inline constexpr double kPi5Sp = kPi5F;
/// pi to six decimals (3.141593): the volume of tube contents.
inline constexpr double kPi6 = 3.141593;
/// 3.141593 in single precision: the Stokes fifth-order theory.
inline constexpr float kPi6F = 3.141593f;
/// 3.141593 in single precision printed to ten figures (3.141592979), with its double 6.283185959:
/// the phase fold of the stream function's tabulated profile.
inline constexpr double kPi6SpPrinted = 3.141592979;
inline constexpr double kTwoPi6SpPrinted = 6.283185959;
/// pi as the seven-digit literal 3.1415927 (the hydrodynamic member terms, Airy diffraction, pile
/// groups).
inline constexpr double kPi7 = 3.1415927;
/// pi in single precision (3.1415927f): float arithmetic of the wave simulation.
inline constexpr float kPiF = 3.1415927f;
/// pi in single precision carried in double: 3.1415927410125732.
inline constexpr double kPiSp = kPiF;
/// pi to eight, nine and ten decimals: the joint load path's polar angles (3.14159265), the dented
/// tube's wall stress (3.141592654), the grouted and tubular section constants (3.1415926535).
inline constexpr double kPi8 = 3.14159265;
inline constexpr double kPi9 = 3.141592654;
inline constexpr double kPi10 = 3.1415926535;

/// Radians per degree and degrees per radian, from pi to double precision.
inline constexpr double kRadPerDeg = kPi / 180.0;
inline constexpr double kDegPerRad = 180.0 / kPi;
/// The same from 3.14159 (0.017453277777777776 and 57.295827908797776).
inline constexpr double kRadPerDegPi5 = kPi5 / 180.0;
inline constexpr double kDegPerRadPi5 = 180.0 / kPi5;
/// The same from 3.1415927 (0.01745329277777778 and 57.29577866666166).
inline constexpr double kRadPerDegPi7 = kPi7 / 180.0;
inline constexpr double kDegPerRadPi7 = 180.0 / kPi7;
/// Degrees per radian rounded: 57.296 (the fracture angle, the wind section, the printed load
/// directions, in single precision where they are so computed), 57.2958 (the cone body), 57.29578
/// (the sea records, impacts, the turbine's azimuth; in single precision the region test), and
/// 57.29583 (the zone mesh's angle, a rounding its meshes carry).
inline constexpr double kDegPerRad3 = 57.296;
inline constexpr float kDegPerRad3F = 57.296f;
inline constexpr double kDegPerRad3Sp = kDegPerRad3F;
inline constexpr double kDegPerRad4 = 57.2958;
inline constexpr double kDegPerRad5 = 57.29578;
inline constexpr float kDegPerRad5F = 57.29578f;
inline constexpr double kDegPerRad5Sp = kDegPerRad5F;
inline constexpr double kDegPerRadMesh = 57.29583;

/// sqrt(3) in single precision (1.7320508f), carried in double: 1.7320507764816284.
inline constexpr double kSqrt3Sp = 1.7320508f;
/// 1e-20 in single precision (1.0e-20f), carried in double: 9.999999682655225e-21.
inline constexpr double kTinySp = 1.0e-20f;

// The derived factors are the values the routines held as literals, bit for bit.
static_assert(kRadPerDegPi5 == 0.017453277777777776 && kDegPerRadPi5 == 57.295827908797776);
static_assert(kRadPerDegPi7 == 0.01745329277777778 && kDegPerRadPi7 == 57.29577866666166);
static_assert(kRadPerDeg == 0.017453292519943295 && kPiSp == 3.1415927410125732);
static_assert(kPi5Sp == 3.141590118408203 && kDegPerRad3Sp == 57.29600143432617);
static_assert(kDegPerRad5Sp == 57.295780181884766);

} // namespace zerin
