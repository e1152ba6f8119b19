/*
 * Accepts controller row types 3 and 4 without touching the row, and reports any control-commands
 * file as unavailable.
 */
#include "loads/wind/control_command_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void CTR_0010(double*, int, int ITYPE, int, int& IERR) {
    if (ITYPE != 3 && ITYPE != 4) IERR = -1;
}

void Cmd_Read60(double*, std::string_view, int, int LPU, int& IERR) {
    not_yet_available(LPU, "CONTROL", 0, IERR);
}

} // namespace zerin::standin
