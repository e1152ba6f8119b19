// Element loads moved to nodal loads, and the geometric helpers they use.
#pragma once

namespace zerin {

/// Area of a triangle from its side lengths A, B, C (Heron); the absolute value under the root
/// keeps a degenerate triangle with round-off in its sides from failing.
double TRIAR3(double A, double B, double C);

} // namespace zerin
