/*
 * Fails with a fixed -1; what not_yet_available leaves in ierr is not passed on.
 */
#include "modes/soilconv/soilconv_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

std::int32_t G2Z_Conv() {
    int ierr = 0;
    not_yet_available(6, "soil-data converter mode", 0, ierr);
    return -1;
}

} // namespace zerin::standin
