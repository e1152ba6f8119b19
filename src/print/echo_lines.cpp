#include "print/echo_lines.hpp"

#include "platform/units.hpp"

namespace zerin::echo {

void put(int LPU, std::string_view LINE) {
    unit_write(LPU, LINE);
}

void skip(int LPU, int N) {
    for (int i = 0; i < N; ++i) unit_write(LPU, "");
}

} // namespace zerin::echo
