#include "driver/analysis_driver.hpp"

namespace zerin {

std::int32_t ZERIN(std::int32_t* IW, double* RW, std::int32_t NWIWA, std::int32_t& IOPT) {
    // Stand-in until the analysis driver is built: does nothing and reports success.
    (void)IW;
    (void)RW;
    (void)NWIWA;
    (void)IOPT;
    return 0;
}

} // namespace zerin
