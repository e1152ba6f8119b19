#include "elements/joint/joint_standins.hpp"

namespace zerin::standin {

// The tubular joints are not yet in the program: a stand-in.
void Jnt_Class00(std::int32_t*, double*, int, int&, int, int, double, double, const std::string*) {}

} // namespace zerin::standin
