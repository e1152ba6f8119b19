#include "modes/soilconv/soilconv_standins.hpp"

namespace zerin::standin {

std::int32_t G2Z_Conv() {
    // Stand-in until the soil-data converter is built: does nothing and reports success.
    return 0;
}

} // namespace zerin::standin
