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

#include "loads/sea/wave_simulation_sea.hpp"

namespace zerin {

/// One series asked of AIRY: quantity Q (1 the elevation, 2 velocity, 3 acceleration, 4 the elevation
/// spectrum times the depth factors) of component J (1 x, 2 y, 3 z) at point P (z from the mean level,
/// up), wave model IEXCOD, on the grid of N frequencies DF apart with the band NL..NH.
struct AiryRequest {
    int IEXCOD = 0;           // wave model
    const float* P = nullptr; // point x, y, z, m
    float DEP = 0.0f;         // depth, m
    int J = 1;                // component 1..3
    int Q = 1;                // quantity 1..4
    float DF = 0.0f;          // frequency step, Hz
    int N = 0;                // frequencies; 2N time samples
    int NL = 2;               // first component, 1-based
    int NH = 2;               // last component
    float* OUT = nullptr;     // result, 2N values (may share the storage of CW)
};

/// The caller's arrays of the sea at the point: AIRY fills them, and keeps and reuses them from one
/// call to the next; ACCADD reads them for the same point.
struct AiryArrays {
    std::complex<float>* CW = nullptr;  // ws    2N values
    float* W = nullptr;                 // N+1 frequencies, rad/s
    float* A = nullptr;                 // N+1 amplitudes, m
    float* COSD = nullptr;              // N+1 direction cosines (x)
    float* SIND = nullptr;              // N+1 direction cosines (y)
    float* PHI = nullptr;               // N+1 phases, rad
    float* K = nullptr;                 // N+1 wave numbers, 1/m
    std::complex<float>* X = nullptr;   // N+1 elevation spectrum at the point
    float* DFAC = nullptr;              // N+1 depth factors
    float* ELEV = nullptr;              // 2N elevation values at the point
    float* WE = nullptr;                // N+1 frequencies seen at the point, rad/s
    std::complex<float>* CO2 = nullptr; // ws    N values (second order)
    std::complex<float>* CW2 = nullptr; // ws    N values (second order)
};

/// The time series R asks at its point of sea S, into R.OUT; ES is the given elevation series (2N
/// values, ITS 0) and IRAN the seed, advanced by the draws of a set-up. Wave models IEXCOD 1, 2, 3, 13, 14,
/// 16 differ above the mean level (1 leaves OUT untouched there, 3 freezes the factors at 0, 13/16 cut the
/// band with PM, 14 takes one wave number of frequency 2 pi PM); all but 1, 6, 7 give 0 at times when the
/// point is above the surface. Options of the sea: spreading (ITD 1: ND angles, EXPON, THETA), a given
/// elevation series (ITS 0: ES, moved to the point with ISURCH 1), Doppler shift (IWACUR), second-order
/// terms (ISOW > 0), a non-Gaussian surface (ISURCH 2: PARSUR skewness, kurtosis >= 7/3), MacCamy-Fuchs
/// accelerations (Q 3, ILOAD 4, DIA > 0). Refusals (ND > N; ND < 2 with spreading; a kurtosis below
/// 7/3; a current that blocks a component) write their lines on IOUT and set IERR -1. The given series
/// ES is taken as it is at the origin without ISURCH 1, and moved to the point with ISURCH 1 (PARSUR:
/// its period, its time step, a position offset along the main direction). IMCFCM is set to 1 when the
/// diffraction correction was applied; INIT 0 forces the set-up of the sea, and is 1 on return.
/// Assumes NL >= 2, NL <= NH <= N + 1, 2N a power of two and positive DEP and DF (checked by the
/// caller).
void AIRY(const AiryRequest& R, const SimulatedSea& S, const float* ES, std::int32_t& IRAN,
          const AiryArrays& A, int& IMCFCM, int& INIT, int& IERR, int IOUT);

/// ACCADD's own work arrays.
struct AccaddWork {
    float* SUM = nullptr; // 2N values
    float* S1 = nullptr;  // 2N values
    float* S2 = nullptr;  // 2N values
    float* DH = nullptr;  // N+1 values
    float* DV = nullptr;  // N+1 values
};

/// Adds to the acceleration series R.OUT of horizontal component R.J that AIRY has just made at R.P the
/// convective terms uJ duJ/ds + w duJ/dz (IOPADD(2) > 0) and 0.5 uJ dw/dz (IOPADD(3) > 0); an option
/// word above 1 replaces the series by the added terms. Nothing is added for J = 3, below ZCUT or at
/// times above the surface (unless IEXCOD is 1, 6 or 7); S.DIA > 0 with IOPADD(5) > 0 corrects the
/// added terms for diffraction. Reads AIRY's arrays of the same point (A); DONE is 1 when the terms were
/// added, else 0; IERR 0.
void ACCADD(const AiryRequest& R, const SimulatedSea& S, const AiryArrays& A, const AccaddWork& WK,
            const int* IOPADD, // 5 option words
            float ZCUT,        // no added terms below this level, m
            int& DONE, int& IERR, int IOUT);

} // namespace zerin
