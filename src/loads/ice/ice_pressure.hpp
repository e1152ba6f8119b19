// Ice pressure on one beam element in contact with the drift-ice floe: the velocity of the ice
// relative to the element, the pressure of the ice material (two pressure-area laws and a zonal
// crushing model whose zones fail at random strengths) and the line load that pressure gives over
// the element's diameter and contact length. Units: metres, seconds, newtons, pascals; strengths
// in the material records are in MPa.
//
// Element ice block E (MxElIce words, E[k-1] = block word k): 1 contact counter, 3 one over the
// pipe diameter, 5-7 total ice force, 8-9 band start and end along the element, 13 normal and 14
// axial relative velocity, 15 total relative velocity, 16 mean pressure (MPa), 17 element length,
// 31-32 penetration words, 51 on the state of the zonal model (S(k) = block word 50 + k).
#pragma once

#include <cstdint>

namespace zerin {

/// The random-number state shared by all zonal zones of the run (0 at program start).
std::int32_t& ice_random_state();

/// One normal number of mean MEAN and spread SD (Box-Muller on the generator
/// t := (2045 t + 1) mod 2^20); the seed is used only while the state is 0. Seeds outside
/// [0, 2^20) are reduced into it.
double Rnd_Gauss(std::int32_t& ISEED, double MEAN, double SD);

/// T (3 x 3) := the axes of a horizontal motion (DX, DY): along it, across it, vertical. A motion
/// without horizontal component writes TEXT through the trace service and sets IERR = -1.
void drift_axes(double DX, double DY, double* T, const char* TEXT, int LUNIT, int& IERR);

/// Relative velocity of the ice: VREL = floe velocity VICE - mean translation of the element's two
/// ends V(12); OUT = VREL in the axes of the free drift DIR (OUT(1) along it). A free drift without
/// horizontal component: "*** ERROR IN LOA_3021 ***", IERR = -1 (VREL written, OUT not).
void LOA_3021(const double* VICE, const double* DIR, const double* V, double* VREL, double* OUT, int LUNIT,
              int& IERR);

/// Ice pressure PRES in Pa of material MAT (MAT(1) = MXMAPR + 1, then the MXMAPR material words)
/// for ice thickness H, member diameter D, relative velocities VV = (total, normal, axial), zonal
/// state S and penetration words PEN(2). A bad material (kind not 1-3, empty record, or a zonal
/// record that is too short, has strengths, zone ratio or compliance <= 0, or a state shorter than
/// 12 words) sets IERR = -1; the zonal checks write the value on LUNIT.
void LOA_3100(double H, double D, const double* MAT, double* S, const double* VV, const double* PEN,
              double& PRES, int LUNIT, int& IERR);

/// Zonal crushing model: pressure PRES in MPa, state S updated (see LOA_3100 for the arguments).
/// Writes " **LOA_3130**, Position, Curr/Old/Inc=" with the position words on the screen.
void LOA_3130(double H, double D, const double* MAT, double* S, const double* VV, const double* PEN,
              double& PRES);

/// Line load F(6) (the same global intensities at both ends) of element IEL from its ice block in
/// ELICEHIT; V(12) the end velocities, TR the element's 3 x 3 transformation; writes block words
/// 5-7, 13-16 and the zonal state. A failure: "*** ERROR IN LOA_3020 ***", IERR = -1, no load.
void LOA_3020(int IEL, const double* ICEREC, const double* V, int MxElIce, double* ELICEHIT, const double* TR,
              const double* TMAPA, int MXMAPR, double* F, int LUNIT, int& IERR);

} // namespace zerin
