// Stand-ins for the control-command services of the wind-turbine controllers until they are built:
// the row header is left as the caller set it, and a control-commands file cannot be read yet.
#pragma once

#include <string_view>

namespace zerin::standin {

/// Header of a controller row (capacity NROW words) for controller types 3 and 4: left as it is;
/// another type is a fault (IERR := -1, no message).
void CTR_0010(double* ROW, int NROW, int ITYPE, int LPU, int& IERR);
/// Reading a control-commands file: not yet in the program ("NOT YET AVAILABLE" for the CONTROL
/// record, IERR decremented).
void Cmd_Read60(double* ROW, std::string_view FILE, int LUNIT, int LPU, int& IERR);

} // namespace zerin::standin
