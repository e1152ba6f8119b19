// Entry of the wave simulation library: the time series of one quantity at one point, for a regular
// wave or an irregular sea, by the wave model's simulation routine; with the frequency grid of a time
// grid and the range of a series.
//
// SIMKIN keeps its frequency set-up and the partition of its work array between calls (a named run
// block); the random sea itself lives in the work array.
#pragma once

#include <cstdint>

namespace zerin {

/// Frequency grid of NP samples at step DT: NFREQ = NP/2 components spaced DF = 1/(NP DT) Hz, band
/// NL = NINT(FLOW/DF) + 1 (at least 2) to NH = min(NINT(FHIGH/DF), NFREQ) + 1.
void FRQGRD(int NP,      // in
            float DT,    // in    s
            float FLOW,  // in    Hz
            float FHIGH, // in    Hz
            int& NFREQ,  // out
            float& DF,   // out   Hz
            int& NL,     // out
            int& NH);    // out

/// Largest and smallest of A(1..N), N >= 1.
void SMAXMN(const float* A, // in    N values
            int N,          // in
            float& AMAX,    // out
            float& AMIN);   // out

/// One simulated sea: its time grid, band, spectrum, spreading and the options of its wave model, the
/// same for every series taken of it.
struct SimulatedSea {
    int NP = 0;                    // time steps
    float DT = 0.0f;               // s
    int IEXCOD = 0;                // wave model
    int ITS = 0;                   // spectrum type
    int NW = 0;                    // components of a band FLOW..FHIGH (component sum)
    float FLOW = 0.0f;             // Hz
    float FHIGH = 0.0f;            // Hz
    const float* AUXS = nullptr;   // spectrum parameters
    int ITD = 0;                   // spreading type
    int ND = 0;                    // spreading angles
    float EXPON = 0.0f;            // spreading exponent
    float THETA = 0.0f;            // main direction, degrees
    float DEP = 0.0f;              // depth, m
    const float* SINP = nullptr;   // user spectrum: densities
    const float* WINP = nullptr;   // user spectrum: frequencies
    int NINP = 0;                  // user spectrum: points
    int IAMP = 0;                  // 1: random amplitudes
    float PM = 0.0f;               // period parameter of models 13, 14, 16
    int IWACUR = 0;                // 1: wave-current interaction
    const float* SURCUR = nullptr; // current data
    int NSPCP = 0;                 // current data length
    int NTSNO = 0;                 // 1: new set-up at every call
    float DIA = 0.0f;              // cylinder diameter, m
    int ILOAD = 0;                 // 4: MacCamy-Fuchs
    int ISURCH = 0;                // surface option
    float* PARSUR = nullptr;       // 3 words of the surface option (word 2 becomes DT under ISURCH 1)
    float SEACOR = 1.0f;           // factor on the elevation
    const int* IOPADD = nullptr;   // 5 option words of the added accelerations
    float ZCUT = 0.0f;             // no added accelerations below this level, m
    int ISOW = 0;                  // second-order option
};

/// Time series W(1..NP) of quantity Q (1 elevation, 2 velocity, 3 acceleration), component J (1 x,
/// 2 y, 3 z) at COORD (z from the mean level) of sea S: a regular wave (ITS 6, AUXS period,
/// amplitude, phase in degrees) or an irregular sea of spectrum ITS, by wave model IEXCOD. IRAN is the
/// seed, advanced by the draws of a set-up; IMCFCM is set to 1 when a diffraction correction was
/// applied. ISURF returns the 1-based position in W of the elevation series at the point. IERR: 0; -1
/// the work array is too small (or the time grid unusable); -2 a model not implemented or an empty
/// band; -3 a simulation routine failed; +1 a point above the mean level in model 1.
void SIMKIN(float* W,           // inout work array
            std::int64_t NWORK, // in    its length, words
            const SimulatedSea& S,
            const float* COORD, // in    x, y, z
            int J,              // in    component
            int Q,              // in    quantity
            std::int32_t& IRAN, // inout seed
            int& ISURF,         // out   1-based position of the elevation series
            int& IMCFCM,        // inout
            int& IERR,          // out
            int LTO);           // in    listing unit

} // namespace zerin
