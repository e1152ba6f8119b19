#include "records/restart_input_standins.hpp"

namespace zerin::standin {

// The restart control input is not yet in the program: a stand-in.
void INPRES(std::int32_t*, double*, const std::int32_t*, const std::int32_t*, int, int, int& IERRPH) {
    IERRPH = 0;
}

} // namespace zerin::standin
