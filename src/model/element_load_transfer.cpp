#include "model/element_load_transfer.hpp"

#include <cmath>

namespace zerin {

double TRIAR3(double A, double B, double C) {
    const double s = (A + B + C) / 2.0;
    return std::sqrt(std::fabs(s * (s - A) * (s - B) * (s - C)));
}

} // namespace zerin
