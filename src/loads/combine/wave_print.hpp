// Wave data print: the sea states of one load case as a table, one line per wave record with its
// theory, height, period, direction, phase, still-water level and depth; for the regular waves the
// crest, trough and skewness of the sampled surface, for a spectral sea its settings, its components
// with three sums and the print of its spectrum.
#pragma once

#include <cstdint>

namespace zerin {

/// Wave table of one load case: N records whose positions in WALOPR are POS(1..N); K the running number
/// of printed load cases (the heading comes with K = 1). Records of types other than 1 to 4 and 8 are
/// not shown. A fault of the surface sampling or the spectrum print writes "*** ERROR IN PriWDa_2 ***",
/// decrements IERR once and ends the print.
void PriWDa_2(int N,                   // in    records of the load case
              const std::int32_t* POS, // in    their positions in WALOPR, 1-based
              const double* WALOPR,    // in    the wave-load list
              int LC,                  // in    load case number
              int K,                   // in    running number of printed load cases
              int LPU,                 // in    output unit
              int& IERR);              // inout error counter

/// Crest, trough and skewness (crest over H) of the surface of record R at the origin, sampled 5000
/// times every period/1000; crest and trough are scaled to differ by H when they miss it by at most 1 %.
void PriWav01(const double* R, // in    load record
              double& H,       // out   wave height 2 R(2)
              double& CREST,   // out   highest elevation
              double& TROUGH,  // out   lowest elevation
              double& SKEW,    // out   crest / H (0 for H < 1e-6)
              int LPU,         // in    output unit
              int& IERR);      // inout error counter

} // namespace zerin
