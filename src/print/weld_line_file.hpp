// The weld-line hot-spot file (prefix + "_sigWLN.usl" on unit "LPUWeld"): at every result-storing
// step one label block per hot-spot side with the weld-line stress of each shell on a weld line.
#pragma once

#include <cstdint>

namespace zerin {

/// Appends the label blocks of the current state (load combination ILDCMB, load level ALEVEL) when
/// some element lies on a weld line; opens the file when its unit is not open (a new run starts it
/// afresh, a restart appends) and counts the call in "iWeldPri". IERR := -1 on failure.
void WldLin00(std::int32_t* IW, // inout work array (integer view)
              double* RW,       // inout work array (real view)
              int ILDCMB,       // in    load combination number
              double ALEVEL,    // in    load level
              int LPU,          // in    listing unit
              int& IERR);       // out   0 or -1

} // namespace zerin
