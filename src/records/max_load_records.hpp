// The records of the maximum-load searches: MAXWAVE and MAXWIND (the search switch, step, end time,
// file switch, written load case and file form; the case to search; extra load cases added to each
// instant) and WINMXSCL (the scale factor of the wind loads).
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin {

/// MAXWAVE records: those with a positive first value (the last one holds) set IWAVMAX, WAVMXDT,
/// WAVMXET (40 when absent), iWrWLoa, LC_WAV, iWLForm; then "-1 lc" sets iWavMxLC and "-2 lc ..."
/// appends to MXWAMXLO (NX and NXWAMXLO count them). A fault: "*** ERROR IN Pro_MaxWave  ***" with
/// its lines, IERR := -1.
void Pro_MaxWave(const RecordStore& S,   // in    stored input records
                 int NLDCS,              // in    number of load cases
                 int& NX,                // out   extra load cases
                 std::int32_t* MXWAMXLO, // out   their numbers (room NLDCS)
                 std::int32_t* MSTRU,    // inout named values
                 int LPU,                // in    listing unit
                 int& IERR);             // out   -1 on a fault
/// MAXWIND records as MAXWAVE (iWinMax, WinMxdT, WinMxEt, iWrWLoa, LC_Win, iWLForm, iWinMxLC,
/// nXWiMxLo with MXWIMXLO) and the first WINMXSCL record: WINSCAL (1.0 without one). A fault:
/// "*** ERROR IN Pro_MaxWind  ***" with its lines, IERR := -1.
void Pro_MaxWind(const RecordStore& S, int NLDCS, int& NX, std::int32_t* MXWIMXLO, std::int32_t* MSTRU,
                 int LPU, int& IERR);

} // namespace zerin
