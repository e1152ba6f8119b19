// The entry of the shell sub-model program (VORKEL) and the compaction of a sub-model's work arrays
// at the end of its set-up (IniDMS2, VRK_Shrink_IW).
//
// A sub-model works in three blocks of 4-byte words, each seen as integers and, from the same first
// word, as doubles, each with its own index, array manager and store MSTRU: the sub-program work
// space (the input model at set-up, the exchange array of the calling beam later), the shell model
// work array and the result work array. The last two are slices of the main arrays RWL and RWL2.
#pragma once

#include <cstdint>

namespace zerin {

/// Runs task IDPROG of a sub-model: up to 100 set-up, 101-200 stiffness, 201-300 update. Returns 0,
/// or -1 after a failure (a stiffness call returns the error count its step left). Set-up returns
/// NIWL and NIWL2 reduced to the compacted sizes. A task code above 300 has no task: -1 with the
/// failure banner.
int VORKEL(std::int32_t* IW,   // inout sub-program work space (or exchange array), NIW words
           double* RW,         // inout the same, double view
           int NIW,            // in    its size in words
           std::int32_t* IWL,  // inout shell model work array
           double* RWL,        // inout the same, double view
           int& NIWL,          // inout its size in words
           std::int32_t* IWL2, // inout result work array
           double* RWL2,       // inout the same, double view
           int& NIWL2,         // inout its size in words
           int IDPROG);        // in    task code (100, 200, 300)
/// Opens the result work array: an index of NARR + 3 named entries and a manager for NARR array
/// numbers without predefined names. IERR := -1 on failure.
void IniDMS2(std::int32_t* IWL2, int NIWL2, int NARR, int LPU, int& IERR);
/// Copies the result arrays of the shell model work array into the result work array and cuts both
/// down to their used space, rounded down to a thousand words, plus 9,000 and 2,000 words. NIWL and
/// NIWL2 := the new sizes. IERR := -1 on failure.
void VRK_Shrink_IW(std::int32_t* IWL, int& NIWL, std::int32_t* IWL2, int& NIWL2, int LPU, int& IERR);

} // namespace zerin
