// Message helpers of the eigen solver library: the head of a message block and the number fields of
// its prints.
#pragma once

#include <string>
#include <string_view>

namespace zerin::qur {

/// Three empty lines and HEAD on unit LPU; false (nothing written) when LPU < 1.
bool head(int LPU, std::string_view HEAD);
/// " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE " + NAME after three empty lines; false when LPU < 1.
bool error_head(int LPU, std::string_view NAME);
/// Writes TEXT as one line when LPU > 0.
void line(int LPU, std::string_view TEXT);
/// Scientific notation with one digit before the point (1PEw.d).
std::string sci(double v, int w, int d);
/// V right-aligned in five columns (I5).
std::string i5(int V);
/// TEXT as one line, indented by five blanks.
void put5(int LPU, std::string_view TEXT);
/// N empty lines.
void blank(int LPU, int N);

} // namespace zerin::qur
