// Wave numbers of the irregular-wave simulation, with and without a current, and the MacCamy-Fuchs
// diffraction factors of the inertia force on a large vertical cylinder.
//
// The wave numbers are the converged roots of the dispersion relation (the one root of linear wave
// theory of sea_level.hpp, gravity 9.81), rounded to single precision; with a current the
// Doppler-shifted relation is solved to the same convergence.
#pragma once

namespace zerin {

/// Wave number of angular frequency W in water depth D: the root of W^2 = 9.81 K tanh(K D). W and D
/// must be positive (checked where they are read; anything else is an internal fault).
void WAVNUM(float W,   // in    rad/s
            float D,   // in    depth, m
            float& K); // out   1/m

/// MacCamy-Fuchs factors of angular frequency W on a cylinder of diameter DIA in depth DEP: CMF the
/// ratio of the diffraction inertia coefficient to the slender-body one (1 below ka 0.02), DELTA the
/// phase lag in degrees in (-180, 180], from a table in ka (k the wave number, a the radius) with the
/// last row beyond ka 10.
void MCFCOR(float& CMF,   // out
            float& DELTA, // out   degrees
            float W,      // in    rad/s
            float DIA,    // in    m
            float DEP,    // in    m
            float PI);    // in    the caller's pi

/// Wave number K of OMEGA in depth DEP and the current speed U that shifts it: without current
/// (IWACUR not 1) the dispersion root and U = 0; with IWACUR 1 the root of (OMEGA - K U)^2 =
/// 9.81 K tanh(K DEP), U the current profile SURCUR weighted for K (CURAVG); with NSPCP 2 a shear
/// current of surface speed SURCUR(2) and gradient SURCUR(3) (constant vorticity).
void WAVNCU(float OMEGA,         // in    rad/s
            float DEP,           // in    m
            float& K,            // out   1/m
            int IWACUR,          // in    1: wave-current interaction
            const float* SURCUR, // in    current profile, NSPCP points (z, u, du/dz)
            int NSPCP,           // in    number of profile points (2 with IWACUR 1: shear current)
            float& U);           // out   current speed, m/s

/// Current speed of the profile SURCUR (NSPCP points z_j, u_j, g_j; u_j + g_j z from z_{j+1} up to z_j)
/// averaged over the water column with the weight 2K cosh(2K(z + DEP))/sinh(2K DEP).
void CURAVG(const float* SURCUR, // in    3*NSPCP values
            int NSPCP,           // in
            float DEP,           // in    m
            float K,             // in    1/m
            float& U);           // out   m/s

/// Wave numbers K(i) and current speeds U(i) of the frequencies W(i), i = 1..N (WAVNCU for each).
void WAVNMS(float* K,            // out   N values, 1/m
            const float* W,      // in    N values, rad/s
            int N,               // in
            float DEP,           // in    m
            int IWACUR,          // in
            const float* SURCUR, // in
            int NSPCP,           // in
            float* U);           // out   N values, m/s

} // namespace zerin
