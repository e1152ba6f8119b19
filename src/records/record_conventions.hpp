// What every record processor shares besides reading its records (which goes through the record
// cursor of input/record_cursor.hpp): the search of external numbers and the fixed forms of the
// error lines on the listing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerin {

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
