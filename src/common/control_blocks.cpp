#include "common/control_blocks.hpp"

namespace zerin {

TimAcc TIMACC;
SizCtl SIZCTL;
MaxDim MAXDIM;
LUnits LUNITS;
RunSta RUNSTA;

} // namespace zerin
