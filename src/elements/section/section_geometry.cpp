/*
 * Closed-form ring properties and a largest-dimension lookup, with no shared state; the
 * single-precision constants widened to double make results differ slightly from full double
 * precision.
 */
#include "elements/section/section_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "elements/section/section_math.hpp"

namespace zerin {

double RingArea(double D, double DI) {
    return D > DI ? sp(0.7853975f) * (D * D - DI * DI) : 0.0;
}

double RingInert(double D, double DI) {
    return D > DI ? sp(0.049087346f) * (D * D * D * D - DI * DI * DI * DI) : 0.0;
}

double GEODIM(const double* DIM, int ITYPE) {
    switch (ITYPE) {
    case 1:
        return DIM[1];
    case 2:
        return std::max({DIM[2], DIM[4], DIM[0]});
    case 3:
        return std::max(DIM[0], DIM[4]);
    case 4:
        // Five radii of the solid circle whose area is DIM[0]: 3.14 gives 5.
        return 5.0 * std::sqrt(DIM[0] / sp(3.14f));
    case 5:
        return std::max(DIM[0] + DIM[1], DIM[4]);
    default:
        return sp(-9.9999e23f);
    }
}

} // namespace zerin
