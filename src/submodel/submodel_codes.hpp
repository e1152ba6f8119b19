// Codes and record sizes that the sub-model routines share.
#pragma once

#include "common/nearest_integer.hpp"

namespace zerin {

inline constexpr int kPrescribed = 4; // boundary code of a support point
inline constexpr int kMeshWords = 5;  // words of MESHPR per element
inline constexpr int kEccWords = 9;   // reals per eccentricity record

/// Nearest integer of a stored real, halves away from zero (a NaN or a value beyond 32 bits gives 0).
inline int nearest_int(double X) {
    return nint_code(X);
}

} // namespace zerin
