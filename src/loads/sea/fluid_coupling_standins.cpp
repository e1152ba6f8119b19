#include "loads/sea/fluid_coupling_standins.hpp"

namespace zerin::standin {

// The fluid-structure coupling is not yet in the program: a stand-in.
void FSID00(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
