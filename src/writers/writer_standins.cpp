#include "writers/writer_standins.hpp"

namespace zerin::standin {

// The side-file writers not yet in the program: stand-ins.
void WriUpdCoo(std::int32_t*, double*, int, int&) {}
void Pri_CFDSect(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
