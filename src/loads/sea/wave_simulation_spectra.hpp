// Random wave components of the irregular-wave simulation: the random numbers and phases, the wave
// energy spectra, the gamma function of the two-peak spectrum, the component amplitudes on the
// frequency grid, and the directional spreading of the components (a cos**s density around the main
// direction, drawn by inverting its cumulative distribution).
//
// Single precision throughout. Frequencies in rad/s, spectral densities single-sided in m^2 s/rad,
// angles in radians. A random seed is a 32-bit integer held by the caller and advanced by every draw:
// the same seed and the same calls give the same sea.
#pragma once

#include <cstdint>

namespace zerin {

/// Uniform random number in [0, 1) from a 32-bit linear congruential generator; advances ISEED.
float RNDGEN(std::int32_t& ISEED); // inout seed

/// Random phases 6.283185*u in [0, 2 pi), one draw per phase in order.
void RPHASE(float* PHASE,         // out   N values, rad
            int N,                // in
            std::int32_t& ISEED); // inout seed

/// Spectral density of spectrum type ITS at W(1..N) into S(1..N). PAR holds the type's parameters:
/// 1 (and any undefined type) Hs, T (S = 173 Hs^2/T^4 w^-5 exp(-691/T^4 w^-4)); 2 Hs; 3 JONSWAP wp,
/// alpha, beta, gamma, sigma1, sigma2 (a value <= 0 takes its default); 4 alpha, beta, delta, Hs, wp,
/// wL, wU; 5 the user table SUSR at WUSR (NUSR points, frequencies increasing), interpolated linearly
/// and 0 outside it; 6 nothing (S is left as it is); 7 the two-peak sea Hs, RH, TPW, GAMAW, WinSlopU,
/// WinSlopL, TPS, GAMAS, SwlSlopU, SwlSlopL. W must increase for type 5. The parameters are checked
/// where they are read: positive periods and heights, RH >= 0; type 4 gives 0 where the root of its
/// exponent has no real value.
void WSPECT(float* S,          // out   N values, m^2 s/rad
            const float* W,    // in    N frequencies, rad/s
            int N,             // in
            int ITS,           // in    spectrum type 1..7
            const float* PAR,  // in    parameters of the type
            const float* SUSR, // in    user densities (type 5)
            const float* WUSR, // in    user frequencies (type 5), rad/s
            int NUSR);         // in    user table length

/// Gamma function of X > 0, computed in double precision: the power series of 1/Gamma below 2.5,
/// Stirling's series above.
float GAMFUN(float X);

/// Frequency grid W(k) = (k-1)*dw, k = 1..N+1, dw = 2 pi DF, and the amplitudes of the components
/// NL..NH: sqrt(2 S dw) (IAMP not 1), or Rayleigh-distributed with that mean square (IAMP 1, one
/// draw per component). A outside NL..NH is not touched.
void SPCAMP(float* A,             // out   amplitudes, N+1 values (NL..NH written), m
            float* W,             // out   N+1 frequencies, rad/s
            int N,                // in
            float DF,             // in    frequency step, Hz
            int NL,               // in    first component, 1-based
            int NH,               // in    last component
            int ITS,              // in    spectrum type (see WSPECT)
            const float* PAR,     // in
            const float* SUSR,    // in
            const float* WUSR,    // in
            int NUSR,             // in
            int IAMP,             // in    1 random amplitudes
            std::int32_t& ISEED); // inout seed

/// Directions of NCOMP components drawn from the cos**S spreading around THETA0 on a table of ND >= 2
/// angles over the half circle; prints the table on IOUT when IOUT >= 1. ANG, DEN and CUM are work
/// tables of ND values. Advances ISEED by NCOMP draws.
void SPRDIR(float* COSD,          // out   NCOMP direction cosines (x)
            float* SIND,          // out   NCOMP direction cosines (y)
            int ND,               // in    number of angles, >= 2
            float S,              // in    spreading exponent
            float THETA0,         // in    main direction, rad
            int NCOMP,            // in    number of components
            float* ANG,           // ws    ND angles, rad
            float* DEN,           // ws    ND densities
            float* CUM,           // ws    ND cumulative values
            int IOUT,             // in    listing unit (< 1: no table)
            std::int32_t& ISEED); // inout seed

/// Spreading density c cos**s(ANG - theta0), P = (s, c, theta0), scaled so that its rectangle-rule
/// integral over the N angles is 1; IFLAG 2 leaves DEN unchanged.
void SPRDEN(float* DEN,       // out   N densities
            const float* ANG, // in    N angles, rad
            int N,            // in    >= 2
            int IFLAG,        // in    2: nothing
            const float* P);  // in    s, c, theta0

/// Cumulative trapezoid integral of DEN over N points spaced (B - A)/(N - 1), from CUM(1) = 0.
void CUMTRP(const float* DEN, // in    N values
            float* CUM,       // out   N values
            int N,            // in    >= 2
            float A,          // in    first abscissa
            float B);         // in    last abscissa

/// Y interpolated linearly at XV in the table (X(i), Y(i)), X not decreasing; beyond X(N) the last
/// bracket is extended, and a bracket of equal abscissae gives the mean of its two values.
float XINTRP(const float* X, // in    N abscissae
             const float* Y, // in    N values
             float XV,       // in
             int N);         // in    >= 2

} // namespace zerin
