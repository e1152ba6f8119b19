// Array dump and memory report: every booked array of a work array written in readable form to a
// dump file, or the sizes of the arrays sorted by size. Each writer ends its file with the line
// "End dumpfile" and closes the unit, so a file holds one dump.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Asks for the dump file's name on LPU, reads it from the keyboard and opens it on IUNIT.
void OPNDMP(int IUNIT, int LPU, int& IERR);
/// Full dump of every booked array to the dump unit LPU (a failure is reported there only).
void ARDUMP(std::int32_t* IW,      // inout work array, integer view
            double* RW,            // in   the same work array, double view
            std::string_view TEXT, // in   the caller's instruction (not printed)
            int LPU);              // in   dump unit
/// The full dump itself: names, sizes, numbers, positions and (unless NUMRAF(11) < 0) values.
void ARWRIT(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Memory report: counts, totals and the 100 largest arrays, to the dump unit LPU.
void ArWrit_Info2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Writes N single-precision values, ten per line, 13 columns each (0.10000E+35).
void ARPRSP(const float* A, int N, int LPU);
/// Writes N doubles as ARPRSP after reduction to single precision; |value| >= 1.0e35 prints as 0.
void ARPRDP(const double* D, int N, int LPU);
/// First free address of the work array.
int IWUSED(const std::int32_t* IW);
/// ORDER(1..min(M,N)) := indices of V by falling (MODE 1) or rising (MODE -1) value; rest 0.
void IVRANK(const int* V, int* ORDER, int N, int M, int MODE);

} // namespace zerin
