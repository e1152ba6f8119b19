// Load type 5, the Qirel riser model: its coefficient file is found (the data file under the
// program's home directory, else a name asked on the screen), counted at SIZE and laid out in the
// record's special data at INIT: coefficient tables, the element blocks and riser-group lists of the
// member loads, one row per coefficient block and the wake-boundary curve.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Load-type routine of type 5 (only the first letter of MSG counts): "S" finds and counts the file,
/// SIZE := the words of special data; "I" builds the special data from the file found at SIZE.
void LOAI05(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Reads the coefficient file on unit LUN (the reader is started and rewound here). MSG "S" counts:
/// NA blocks, NB values per row, NC rows per cylinder (largest), ND cylinders, NE boundary pairs;
/// "I" stores into the special data S (laid out by LOAI05). Inconsistent data or another message:
/// "*** ERROR IN LOAI05a ***" with its lines on IOUT, IERR decremented.
void LOAI05a(int& NA,              // inout coefficient blocks
             double* S,            // inout special data (word S(1) first); only read with "I"
             std::string_view MSG, // in    "S" or "I"
             int& NB,              // inout values per row
             int& NC,              // inout rows per cylinder
             int& ND,              // inout cylinders
             int& NE,              // inout boundary pairs
             int LUN,              // in    unit of the open file
             int IOUT,             // in    listing unit
             int& IERR);           // inout error counter

} // namespace zerin
