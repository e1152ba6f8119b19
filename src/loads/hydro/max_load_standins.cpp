#include "loads/hydro/max_load_standins.hpp"

namespace zerin::standin {

// The maximum-load files are not yet in the program: stand-ins.
void WAVMAX(std::int32_t*, double*, int, int, int&) {}
void WindMax00(std::int32_t*, double*, int, int, int&) {}
void IceMax00(std::int32_t*, double*, int, int, int&) {}

} // namespace zerin::standin
