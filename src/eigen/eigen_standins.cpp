#include "eigen/eigen_standins.hpp"

namespace zerin::standin {

// Buckling, bifurcation and linear-mode analyses are not yet in the program: stand-ins.
void Linear_Mode(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
