#include "dynamics/dynamics_standins.hpp"

namespace zerin::standin {

// Dynamics is not yet in the program: stand-ins.
void DYN000(std::int32_t*, double*, std::string_view, int&, int, int, int&) {}
void Dyn720(std::int32_t*, double*, double, int, int&) {}
void Damp00(double& ALPHA1, double& ALPHA2, std::int32_t*, const double*, int, double) {
    ALPHA1 = ALPHA2 = 0.0;
}

} // namespace zerin::standin
