#include "eigen/eigen_standins.hpp"

namespace zerin::standin {

// Buckling, bifurcation and linear-mode analyses are not yet in the program: stand-ins.
void BuckMode(std::int32_t*, double*, int, int&) {}
void BIFURC(std::int32_t*, double*, int, int& NMODES, int, int&) {
    NMODES = 0;
}
void Linear_Mode(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
