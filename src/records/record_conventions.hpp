// What every record processor shares: reading a stored record [identifier, n, value 1 .. value n],
// integer fields as nearest integers (halves away from zero), the search of external numbers, and
// the fixed forms of the error lines on the listing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerin {

/// Nearest integer of a stored real, halves rounded away from zero (2.5 -> 3, -2.5 -> -3); values
/// beyond 32 bits saturate.
int NINTRC(double V);
/// Number of values n of the record at IPOS (1-based, in reals, of its identifier word).
int rec_count(const double* RV, int IPOS);
/// Value K of the record at IPOS; 0.0 beyond its n values.
double rec_val(const double* RV, int IPOS, int K);
/// Value K of the record at IPOS as its nearest integer; 0 beyond its n values.
int rec_int(const double* RV, int IPOS, int K);
/// Walks the records of identifier ID: IPOS 0 starts, returns false when none is left.
bool next_record(int ID, const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RV, int& IPOS);
/// Internal index of the external number IEXT among the first N entries of MEX; 0 when it is not
/// there or not positive.
int find_external(int IEXT, const std::int32_t* MEX, int N);
/// The processor's error line: an empty line, then "  *** ERROR IN " NAME " ***".
void error_in(int LPU, std::string_view NAME);
/// Two empty lines, "   Error during read of *KEYWORD*  input: " (keyword padded to 8), then
/// each detail line.
void read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS);
/// "*** CALLER : ERROR RETURN FROM NAME ***".
void error_return(int LPU, std::string_view CALLER, std::string_view NAME);

} // namespace zerin
