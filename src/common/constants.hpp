// Constants that several routines take in one rounded form: the rounding is part of their results.
#pragma once

namespace zerin {

/// pi as the seven-digit literal 3.1415927 (the hydrodynamic member terms).
inline constexpr double kPi7 = 3.1415927;
/// pi in single precision (3.1415927f), carried in double: 3.1415927410125732.
inline constexpr double kPiSp = 3.1415927f;
/// sqrt(3) in single precision (1.7320508f), carried in double: 1.7320507764816284.
inline constexpr double kSqrt3Sp = 1.7320508f;
/// 1e-20 in single precision (1.0e-20f), carried in double: 9.999999682655225e-21.
inline constexpr double kTinySp = 1.0e-20f;

} // namespace zerin
