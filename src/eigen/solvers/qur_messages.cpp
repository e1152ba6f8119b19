/*
 * Builds message blocks on an output unit through unit_write: the result of the head tells the
 * caller whether the unit number is positive, and text lines and number fields follow it.
 */
#include "eigen/solvers/qur_messages.hpp"

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::qur {

bool head(int LPU, std::string_view HEAD) {
    if (LPU <= 0) return false;
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, HEAD);
    return true;
}

bool error_head(int LPU, std::string_view NAME) {
    return head(LPU, std::string(" *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE ") + std::string(NAME));
}

void line(int LPU, std::string_view TEXT) {
    if (LPU > 0) unit_write(LPU, TEXT);
}

std::string sci(double v, int w, int d) {
    return ed::E(v, w, d, 0, 1);
}

std::string i5(int V) {
    return ed::I(V, 5);
}

// Unlike line, this does not test LPU; a true result from head or error_head tells the caller that
// it is positive.
void put5(int LPU, std::string_view TEXT) {
    unit_write(LPU, "     " + std::string(TEXT));
}

// LPU is not tested here either; N of zero or less writes nothing.
void blank(int LPU, int N) {
    for (int k = 0; k < N; ++k) unit_write(LPU, "");
}

} // namespace zerin::qur
