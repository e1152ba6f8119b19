// Plane-stress material matrix of the membrane and plate tests.
#pragma once

#include <array>

namespace zerin::testing {

/// D = E/(1 - nu^2) [[1, nu, 0], [nu, 1, 0], [0, 0, (1 - nu)/2]], by columns.
inline std::array<double, 9> plane_stress(double E, double nu) {
    const double c = E / (1.0 - nu * nu);
    return {c, nu * c, 0.0, nu * c, c, 0.0, 0.0, 0.0, (1.0 - nu) * c / 2.0};
}

} // namespace zerin::testing
