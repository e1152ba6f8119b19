/*
 * Fails with a fixed -1, whatever not_yet_available leaves in ierr, and uses none of its three
 * arguments.
 */
#include "modes/dynres/dynres_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

std::int32_t DYNRES00(std::int32_t* IW, double* RW, std::int32_t NWIWA) {
    (void)IW;
    (void)RW;
    (void)NWIWA;
    int ierr = 0;
    not_yet_available(6, "dynamic-results mode", 0, ierr);
    return -1;
}

} // namespace zerin::standin
