// Stokes fifth-order wave (load type 2) in the form of Skjelbreia and Hendrickson: the surface and the
// velocity potential are sums of five harmonics whose amplitudes follow from a steepness parameter
// lambda and coefficients that depend on the relative depth kd. The set-up solves for lambda and the
// wave length once and keeps 24 single-precision constants; the kinematics evaluate elevation,
// velocities and accelerations from those constants alone. The theory works in feet with
// g = 32.185 ft/s^2 and in single precision (the powers of the hyperbolic functions in double).
// A model in other length units than metres gives its gravity (HYDROPAR): its "foot" is then
// 0.3048 g / 9.81 of its own length units, in which the theory's 32.185 ft/s^2 is the model's g
// (304.8 for a model in millimetres with g = 9810; exactly 0.3048 for g = 9.81).
//
// Special data of a type-2 record (from is = LOASPC(R)): R(is) = 30, R(is+1) the deep-water flag,
// R(is+2) .. R(is+13) the 96 bytes of the 24 constants, R(is+14) the model's gravity (0: 9.81):
//   1..5 wave numbers k_n of the harmonics (1/ft), 6..10 their angular frequencies, 11..15 elevation
//   amplitudes (ft), 16..20 potential amplitudes, 21 k_w of the last length guess, 22 the phase as a
//   time shift (s), 23 the depth and 24 the wave length (model lengths).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Constants of the set-up block.
inline constexpr int kStokesConstants = 24;

/// Metres per foot: the theory's foot in a model in metres with g = 9.81.
inline constexpr float kStokesFoot = 0.3048f;

/// Records the model's gravity G in the special data of a type-2 record R before its INIT.
void stokes_gravity(double* R, double G);

/// The theory's foot in the model's length units for the type-2 record R (its recorded gravity).
float stokes_foot(const double* R);

/// Stokes fifth-order load type: SIZE 30. INIT solves the wave (Stoke5Set) and stores the deep-water
/// flag and the constants; a breaking, unsolvable or non-finite wave writes "*** ERROR IN LOAI02 ***"
/// with its reason and decrements IERR.
void LOAI02(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

/// Set-up of a Stokes fifth-order wave of depth D (m), period T (s), amplitude A (m) and phase PHI
/// (rad). IERR: 0 solved; -1 breaking (H/L0 > 0.142); -2 the steepness equation not solved to 0.001
/// in 501 steps; -3 the wave length not settled in 151 passes; -4 a coefficient or the celerity not
/// finite; -5 depth or period not positive. C is written only when IERR is 0.
void Stoke5Set(float D,                    // in    depth, model lengths
               float T,                    // in    period, s
               float A,                    // in    amplitude (half the height), model lengths
               float PHI,                  // in    phase, rad
               int& FLAG,                  // out   1 when the wave is in deep water (d/L > 1.18)
               float* C,                   // out   the 24 constants
               int& IERR,                  // out   0 or the code of the fault
               float FOOT = kStokesFoot);  // in    the theory's foot in model lengths

/// Kinematics at X along the wave and Z above the sea bed (m) at time T from the constants C (the
/// 96 bytes of the special data as they are stored in the record). MODE 1 elevation only, 2 velocities,
/// 3 accelerations, 5 both. S is the depth below the instantaneous surface, ETA the elevation above
/// the still-water level, WET 1 in the water and -1 above the surface (velocities then 0).
void Stoke5Kin(float X, float Z, float T, float& U, float& W, float& UT, float& WT, float& S, float& ETA,
               float& WET, int FLAG, const double* C, int MODE, float FOOT = kStokesFoot);

/// Sea-surface elevation of a Stokes record (type 2): the ramp factor times the fifth-order elevation
/// at the projected coordinate; another type writes "*** ERROR IN SEAL02 ***" and its type.
double SEAL02(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin
