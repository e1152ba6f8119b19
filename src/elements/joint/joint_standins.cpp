#include "elements/joint/joint_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

// The tubular joints are not yet in the program: a stand-in.
void Jnt_Class00(std::int32_t*, double*, int, int&, int, int, double, double, const std::string*) {}

void EL03ST(std::int32_t*, double*, int, double*, int& NDOF, int LPU, int& IERR) {
    NDOF = 0;
    int e = 0;
    not_yet_available(LPU, "JOINT FLEXIBILITY ELEMENT", 0, e);
    IERR = 1;
}

} // namespace zerin::standin
