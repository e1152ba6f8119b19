// Irregular-sea series at a point by summing wave components in the time domain.
//
// SIMSS draws the components of the sea (frequency, amplitude, random phase, direction) from the
// spectrum, finds their wave numbers with the current, moves their phases to the point and hands them
// to a summation kernel: SSAIRYG (linear depth factors at the point's fixed height), SSWHCH (factors
// at a height stretched with the instantaneous elevation) or SSSTK2 (second-order components).
//
// The elevation is sum a sin(w t + phx); velocities and accelerations are those of linear theory that
// belong to it, with WF (the frequency seen at a fixed point) in the amplitude factors. Components
// with K*DEP > 35 take the deep-water factor exp(K z). Single precision; the arrays are the caller's.
#pragma once

#include <cstdint>

#include "loads/sea/wave_simulation_sea.hpp"

namespace zerin {

/// Sum of the NPT components AMP, FREQ, PHX, K, COSD, SIND, WF at height Z: OUT(1..NP) the elevation
/// (Q 1) or component J of velocity (Q 2) or acceleration (Q 3). MODE 1: no point above the mean level
/// (IERR +1, OUT untouched) and no dry test; 2: the linear profile extrapolated above the mean level;
/// 3: the factors frozen at the mean level above it. Modes 2 and 3 give 0 kinematics at steps whose
/// elevation ELEV is below Z. Another mode writes "ILLEGAL IEXCOD" on LTO and sets IERR -1.
void SSAIRYG(int MODE,          // in    1, 2, 3
             int Q,             // in    1..3
             int J,             // in    1..3
             int NP,            // in    time steps
             int NPT,           // in    components
             float DEP,         // in    m
             float DT,          // in    s
             float Z,           // in    height above the mean level, m
             const float* AMP,  // in    NPT amplitudes, m
             float* OUT,        // out   NP values
             const float* FREQ, // in   NPT phase frequencies, rad/s
             const float* PHX,  // in    NPT phases at the point, rad
             const float* K,    // in    NPT wave numbers, 1/m
             const float* COSD, // in   NPT direction cosines (x)
             const float* SIND, // in   NPT direction cosines (y)
             float* E1,         // ws    NPT coefficients
             const float* ELEV, // in   NP elevations at the point (Q 2, 3)
             int LTO,           // in    listing unit
             int& IERR,         // out   0, +1, -1
             const float* WF);  // in    NPT amplitude frequencies, rad/s

/// As SSAIRYG with the depth factors at a height stretched at every step with the elevation ELEV:
/// MODE 4 Wheeler, 5 vertical shift, 15 the denominator over the instantaneous depth. Steps above the
/// surface give 0 kinematics. Another mode writes "ILLEGAL IEXCOD" on LTO and sets IERR -1; IERR is
/// otherwise left as it is.
void SSWHCH(int MODE, int Q, int J, int NP, int NPT, float DEP, float DT, float Z, const float* AMP,
            float* OUT, const float* FREQ, const float* PHX, const float* K, const float* COSD,
            const float* SIND, float* E1, const float* ELEV, int LTO, int& IERR, const float* WF);

/// Second-order component sum (model 12): E1(1..NP) receives the first-order elevation, OUT the sum of
/// the first- and second-order parts (RWKIN2) of every component; kinematics are 0 at dry steps (J 1:
/// first-order elevation below Z; J 2, 3: ELEV below Z). A trough at the bed sets IERR -1.
void SSSTK2(int Q, int J, int NP, int NPT, float DEP, float DT, float Z, const float* AMP, float* OUT,
            const float* FREQ, const float* PHX, const float* K, const float* COSD, const float* SIND,
            float* E1, const float* ELEV, int LTO, int& IERR, const float* WF);

/// Segments of SIMSS, each indexed by the component number k (frequency (k-1)*DF), N = NFREQ.
struct SimssArrays {
    float* FREQ; // N+1 circular frequencies
    float* AMP;  // N+1 amplitudes
    float* COSD; // N+1 direction cosines (x)
    float* SIND; // N+1 direction cosines (y)
    float* PHI;  // N+1 random phases (work of the spreading)
    float* K;    // N+1 wave numbers
    float* PHX;  // N+1 phases at the point
    float* ELEV; // NP elevation at the point
    float* E1;   // NP (model 12) or NH-NL+1: work of the summation
    float* WE;   // N+1 current speeds, then frequencies at the fixed point
};

/// Series W(1..NP) of quantity Q, component J at point COORD of the irregular sea SEA (spectrum ITS,
/// AUXS, user table SINP/WINP) on the band B, wave model IEXCOD (4, 5, 15 stretched; 12 second order;
/// -1, -2, -3, -13, -14, -16 linear; other negatives the elevation for every quantity). ITD 1 spreads
/// the directions (ND angles, EXPON); ITD 0 and 2 are long-crested in THETA (degrees). IRAN is advanced
/// by every draw. B.NH < B.NL writes the band error on LTO, IERR -2; the kernels' errors are passed on.
void SIMSS(const SimulatedSea& SEA, const float* COORD, int J, int Q, const SeaBand& B, std::int32_t& IRAN,
           float* W, const SimssArrays& S, int& IERR, int LTO);

} // namespace zerin
