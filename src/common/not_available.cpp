/*
 * Builds the whole line first, writes it with one unit_write call, then lowers the caller's error
 * count by one.
 */
#include "common/not_available.hpp"

#include <string>

#include "platform/units.hpp"

namespace zerin {

void not_yet_available(int LPU, std::string_view RECORD, int COUNT, int& IERR) {
    std::string line = "  *** NOT YET AVAILABLE IN THIS PROGRAM: ";
    line += RECORD;
    if (COUNT > 1) line += " (" + std::to_string(COUNT) + " records)";
    unit_write(LPU, line);
    --IERR;
}

} // namespace zerin
