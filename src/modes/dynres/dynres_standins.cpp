#include "modes/dynres/dynres_standins.hpp"

namespace zerin::standin {

std::int32_t DYNRES00(std::int32_t* IW, double* RW, std::int32_t NWIWA) {
    // Stand-in until the dynamic-results mode is built: does nothing and reports success.
    (void)IW;
    (void)RW;
    (void)NWIWA;
    return 0;
}

} // namespace zerin::standin
