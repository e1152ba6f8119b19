// Stand-in for the wave data print of the hydrodynamic subsystem until its wave theories are built.
// It writes the table heading (first printed load case), as the real print does, skips the records
// the table never shows (currents, fluid interaction, irregular and grid waves) and prints the Airy
// records (type 1) with the crest, trough and skewness of their sampled surface; any other wave it
// would have to print (types 2 to 4 and 8) is not available: one line and an error.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Wave table of one load case: N entries whose positions in WALOPR are POS(1..N); K the running
/// number of printed load cases (the heading comes with K = 1).
void PriWDa_2(int N,                   // in    entries of the load case
              const std::int32_t* POS, // in    their positions in WALOPR
              const double* WALOPR,    // in    the wave-load list
              int LC,                  // in    load case number
              int K,                   // in    running number of printed load cases
              int LPU,                 // in    listing unit
              int& IERR);              // inout decremented for a wave the print cannot show yet

} // namespace zerin::standin
