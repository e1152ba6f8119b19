// Console services of the input readers: the overprinting status line and the list-directed
// conversion of a word to a real number.
#pragma once

#include <string_view>

namespace zerin {

/// Writes TEXT as a status line with the carriage-control character "+" (overprint the last line);
/// unit 0 is the screen, a negative unit writes nothing.
void console_status_line(int lun, std::string_view text);

/// Reads a real number from WORD as a list-directed read does: [sign] digits with at most one point
/// [exponent], the exponent "E" or "D" with an optional sign, or a bare sign, and digits. False (VALUE
/// unchanged) when the word is not such a number or its value is not finite.
bool list_read_real(std::string_view word, double& value);

} // namespace zerin
