// The dynamic-results extraction mode: an interactive dialogue on standard input and the screen
// that opens the ".dyn" file of an earlier dynamic analysis (unit 22), rebuilds that run's work
// array from it, collects every channel into the series matrix ALL_TS (single precision, nDRStep
// rows, column 1 the times and column k + 1 channel k), lists the channel labels, and writes one
// channel as a text series or exports all channels. Messages of the operations go to unit 17
// (fort.17), notices on uneven steps to unit 40 (fort.40); output files use unit 32.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Runs the mode's dialogue; 0 when the user ends it, -1 when an operation or an answer failed.
std::int32_t DYNRES00(std::int32_t* IW,  // inout work space
                      double* RW,        // inout the same work space as doubles
                      std::int32_t NWIWA // in    its size in words
);
/// One operation of the mode: -1 store the named integer TEXT(1:8) := IOPT(1) in MSTRU, 137 open
/// the file TEXT ".dyn", 138 write channel IOPT(1) to the file TEXT, 139 export all channels in
/// format IOPT(1) under the prefix TEXT, 140 list the plot options; other codes do nothing. On
/// failure "*** ERROR IN DYNRES2   ***" (LPU > 5) and IERR := -1; otherwise IERR is unchanged.
/// Books and releases (137 rebuilds the whole work array).
void DYNRES2(std::int32_t* IW, double* RW, std::int32_t NWIWA,
             const std::string& TEXT, // in    prefix, file name or value name (256 characters)
             int IOP,                 // in    operation code
             std::int32_t* IOPT,      // inout option vector, 4 words
             int LUDYN,               // in    unit of the ".dyn" file
             int LPU,                 // in    message unit
             int& IERR                // inout error counter
);
/// Collects the LSTSTO stored records of DYNRES into ALL_TS and stores the count of steps as
/// nDRStep. Books ALL_TS and recalls DYNRES. IERR := -1 after "*** ERROR IN DynRes20   ***".
void DynRes20(std::int32_t* IW, double* RW, int LUDYN, int LPU, int& IERR);
/// Unpacks one stored record (NDRPACK slots of NDYNRES + 1 words) into the rows NSTEP + 1, ... of
/// ALL_TS (NCAP rows); a slot after the first whose time is below 1e-10 ends the record.
void DynRes20a(const float* DYNRES, // in    the record
               int NDYNRES,         // in    channels
               int NCAP,            // in    rows of ALL_TS
               int NDRPACK,         // in    slots of the record
               float* ALL_TS,       // inout NCAP x (NDYNRES + 1)
               int& NSTEP,          // inout rows filled
               int LPU,             // in    message unit
               int& IERR            // inout error counter
);
/// Lists NLAB labels of NCOL words as a data block ("$DATA" heading, one label a line) on LPU >= 6;
/// each label is squeezed in place first.
void XWRI04_A(std::int32_t* ICHAR, int NCOL, int NLAB, int LPU, int& IERR);
/// Lists NLAB labels of NCOL words numbered ("     1 :  label") on LPU >= 6, squeezed in place.
void XWRI04_B(std::int32_t* ICHAR, int NCOL, int NLAB, int LPU, int& IERR);

} // namespace zerin
