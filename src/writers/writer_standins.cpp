#include "writers/writer_standins.hpp"

namespace zerin::standin {

// The model and side-file writers are not yet in the program: stand-ins.
void Wri_Stru00(std::int32_t*, double*, const std::string*, int, int&) {}
void WriUpdCoo(std::int32_t*, double*, int, int&) {}
void Pri_CFDSect(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
