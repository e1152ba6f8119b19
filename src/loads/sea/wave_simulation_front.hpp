// Entry of the wave simulation library: the time series of one quantity at one point, for a regular
// wave or an irregular sea, by the wave model's simulation routine; with the frequency grid of a time
// grid and the range of a series.
//
// SIMKIN keeps its frequency set-up and the partition of its work array between calls (a named run
// block); the random sea itself lives in the work array.
#pragma once

#include <cstdint>

#include "loads/sea/wave_simulation_sea.hpp"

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
