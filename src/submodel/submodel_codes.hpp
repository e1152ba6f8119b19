// Codes and record sizes that the sub-model routines share.
#pragma once

#include <cmath>

namespace zerin {

inline constexpr int kPrescribed = 4; // boundary code of a support point
inline constexpr int kMeshWords = 5;  // words of MESHPR per element
inline constexpr int kEccWords = 9;   // reals per eccentricity record

/// Nearest integer of a stored real, halves away from zero.
inline int nearest_int(double X) {
    return static_cast<int>(std::lround(X));
}

} // namespace zerin
