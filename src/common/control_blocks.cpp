/*
 * Holds the storage of the global control blocks and judges static steps unstable from switches in
 * SIZCTL, which must be set first.
 */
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

int DETSGN(int ISWTCH, int N) {
    if (N < 0) return 1;
    if (ISWTCH == 1) return N > 0 ? -1 : 1;
    if (ISWTCH == 2) return N % 2 == 0 ? 1 : -1;
    return 1;
}

bool unstable_step(double CSP, int NNEGPV) {
    if (SIZCTL.IDYNSW != 0) return false;
    // Two negative pivots count as unstable under IDETER 1, but pass under 2, where (-1)^2 = 1.
    return CSP > SIZCTL.CSTFSB || CSP < 1.0e-20 || DETSGN(SIZCTL.IDETER, NNEGPV) < 0;
}

} // namespace zerin
