#include "common/control_blocks.hpp"

#include "platform/run_state.hpp"

namespace zerin {

TimAcc TIMACC;
SizCtl SIZCTL;
MaxDim MAXDIM;
LUnits LUNITS;
RunSta RUNSTA;

namespace {
RunBlock<RestartRequest> RSTREQ;
} // namespace

RestartRequest& restart_request() {
    return *RSTREQ;
}

} // namespace zerin
