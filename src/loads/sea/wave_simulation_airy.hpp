// Linear (Airy) kinematics series of an irregular sea at a point, by synthesis in the frequency
// domain, and the second-order acceleration terms added to them.
//
// AIRY builds the sea once (random or given components on the frequency grid W(i) = (i-1)*dw,
// dw = 2 pi DF, i = 1..N+1, band NL..NH), forms the complex elevation spectrum at the point, applies the
// transfer function of the requested quantity and returns the real part of its inverse transform over
// 2N = 2**M samples of step 1/(2N DF): eta = sum a cos(w t + phi), the velocities and accelerations of
// linear theory. It keeps the sea, the point and the depth factors of its last call and recomputes only
// what a new call changes. ACCADD works on the arrays AIRY has just filled for the same point.
//
// Single precision throughout; arrays are the caller's, nothing is allocated.
#pragma once

#include <complex>
#include <cstdint>

namespace zerin {

/// Time series of one quantity at point P: Q 1 the elevation, 2 velocity, 3 acceleration (4 the
/// elevation spectrum times the depth factors), component J 1 x, 2 y, 3 z. Wave models IEXCOD 1, 2, 3,
/// 13, 14, 16 differ above the mean level (1 leaves OUT untouched there, 3 freezes the factors at 0,
/// 13/16 cut the band with PM, 14 takes one wave number of frequency 2 pi PM); all but 1, 6, 7 give 0
/// at times when the point is above the surface. Options: spreading (ITD 1: ND angles, EXPON, THETA),
/// a given elevation series (ITS 0: ES, moved to the point with ISURCH 1), Doppler shift (IWACUR),
/// second-order terms (ISOW > 0), a non-Gaussian surface (ISURCH 2: PARSUR skewness, kurtosis >= 7/3),
/// MacCamy-Fuchs accelerations (Q 3, ILOAD 4, DIA > 0). Refusals (ND > N; ND < 2 with spreading; a
/// kurtosis below 7/3; a current that blocks a component) write their lines on IOUT and set IERR -1.
/// The given series ES is taken as it is at the origin without ISURCH 1, and moved to the point with
/// ISURCH 1 (PARSUR: its period, its time step, a position offset along the main direction).
/// Assumes NL >= 2, NL <= NH <= N + 1, 2N a power of two and positive DEP and DF (checked by the
/// caller).
void AIRY(int IEXCOD,                // in    wave model
          const float* P,            // in    point x, y, z (z from the mean level, up), m
          float DEP,                 // in    depth, m
          int J,                     // in    component 1..3
          int Q,                     // in    quantity 1..4
          float DF,                  // in    frequency step, Hz
          int N,                     // in    frequencies; 2N time samples
          int ITS,                   // in    spectrum type (0: the given series ES)
          int NL,                    // in    first component, 1-based
          int NH,                    // in    last component
          const float* AUXS,         // in    spectrum parameters
          const float* SINP,         // in    user densities (ITS 5)
          const float* WINP,         // in    user frequencies (ITS 5), rad/s
          int NINP,                  // in    user table length
          int ITD,                   // in    1: directional spreading
          int ND,                    // in    spreading angles
          float EXPON,               // in    spreading exponent
          float THETA,               // in    main direction, degrees
          std::int32_t& IRAN,        // inout seed, advanced by the draws of a set-up
          int IAMP,                  // in    1: random amplitudes
          const float* ES,           // in    given elevation series, 2N values (ITS 0)
          float* OUT,                // out   result, 2N values (same storage as CW)
          std::complex<float>* CW,   // ws    2N values
          float* W,                  // inout N+1 frequencies, rad/s
          float* A,                  // inout N+1 amplitudes, m
          float* COSD,               // inout N+1 direction cosines (x)
          float* SIND,               // inout N+1 direction cosines (y)
          float* PHI,                // inout N+1 phases, rad
          float* K,                  // inout N+1 wave numbers, 1/m
          std::complex<float>* X,    // inout N+1 elevation spectrum at the point
          float* DFAC,               // inout N+1 depth factors
          float* ELEV,               // out   2N elevation values at the point
          int& IERR,                 // out   0, -1 refused
          int IOUT,                  // in    listing unit
          float PM,                  // in    period parameter of models 13, 14, 16
          int IWACUR,                // in    1: wave-current interaction
          const float* SURCUR,       // in    current data (see WAVNCU)
          int NSPCP,                 // in
          float* WE,                 // inout N+1 frequencies seen at the point, rad/s
          float DIA,                 // in    cylinder diameter, m
          int ILOAD,                 // in    4: MacCamy-Fuchs
          int& IMCFCM,               // inout set to 1 when the correction was applied
          int& INIT,                 // inout 0 forces the set-up; 1 on return
          int ISURCH,                // in    surface option
          const float* PARSUR,       // in    3 parameters of the surface option
          float SEACOR,              // in    factor on the elevation
          int ISOW,                  // in    second-order option
          std::complex<float>* CO2,  // ws    N values
          std::complex<float>* CW2); // ws    N values

/// Adds to the acceleration series OUT of horizontal component J that AIRY has just made at P the
/// convective terms uJ duJ/ds + w duJ/dz (IOPADD(2) > 0) and 0.5 uJ dw/dz (IOPADD(3) > 0); an option
/// word above 1 replaces the series by the added terms. Nothing is added for J = 3, below ZCUT or at
/// times above the surface (unless IEXCOD is 1, 6 or 7); DIA > 0 with IOPADD(5) > 0 corrects the added
/// terms for diffraction. DONE is 1 when the terms were added, else 0.
void ACCADD(int IEXCOD,                   // in
            const float* P,               // in    point, m
            float DEP,                    // in    m
            int J,                        // in    component
            int N,                        // in
            int NL,                       // in
            int NH,                       // in
            int ITD,                      // in
            float THETA,                  // in    degrees
            float* SUM,                   // ws    2N values
            float* S1,                    // ws    2N values
            float* S2,                    // ws    2N values
            float* DH,                    // ws    N+1 values
            float* DV,                    // ws    N+1 values
            float* OUT,                   // inout 2N acceleration values
            std::complex<float>* CW,      // ws    2N values
            const float* COSD,            // in    AIRY's arrays of the same point
            const float* SIND,            // in
            const float* K,               // in
            const std::complex<float>* X, // in
            float& SCRATCH,               // out   overwritten, not read
            const float* ELEV,            // in
            const float* WE,              // in
            float DIA,                    // in    m
            int& IERR,                    // out   0
            int& DONE,                    // out
            const int* IOPADD,            // in    5 option words
            int IOUT,                     // in    listing unit
            float ZCUT);                  // in    no added terms below this level, m

} // namespace zerin
