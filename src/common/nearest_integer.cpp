/*
 * Turns the failure of nint_checked into a plain 0.
 */
#include "common/nearest_integer.hpp"

namespace zerin {

int nint_code(double X) {
    std::int32_t n = 0;
    return nint_checked(X, n) ? n : 0;
}

} // namespace zerin
