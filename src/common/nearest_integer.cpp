#include "common/nearest_integer.hpp"

#include <cmath>

namespace zerin {

bool nint_checked(double X, std::int32_t& N) {
    if (!(X > -2147483648.5 && X < 2147483647.5)) return false; // also false for NaN
    N = static_cast<std::int32_t>(std::lround(X));
    return true;
}

int nint_code(double X) {
    std::int32_t n = 0;
    return nint_checked(X, n) ? n : 0;
}

} // namespace zerin
