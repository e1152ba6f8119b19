// Reals that hold integers: the values of stored input records, and the integer codes that tables
// keep among their reals. One rule for all: the nearest integer, halves away from zero (2.5 -> 3,
// -2.5 -> -3); a NaN or a value beyond 32 bits is never wrapped into some other number.
#pragma once

#include <cstdint>

namespace zerin {

/// Nearest integer of X by the rule above; false (N unchanged) for NaN or a value beyond 32 bits.
/// Inline: the record readers call it for every value they read. The truncated value and the
/// remainder X - trunc(X), which is exact, decide the halves without a library call.
inline bool nint_checked(double X, std::int32_t& N) {
    if (!(X > -2147483648.5 && X < 2147483647.5)) return false; // also false for NaN
    const std::int64_t t = static_cast<std::int64_t>(X);
    const double f = X - static_cast<double>(t);
    N = static_cast<std::int32_t>(t + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0));
    return true;
}
/// Nearest integer of an integer code kept in a table of reals (its record was checked when it was
/// read) by the rule above; a NaN or a value beyond 32 bits gives 0, which the codes' own range
/// checks then refuse.
int nint_code(double X);

} // namespace zerin
