#include "common/event_list.hpp"

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void UPEVEN(int& NEV, int* MEVENT, int IELEX, int ITYPE, int IPOS, int MAXEV, int LPU, int& IERR) {
    // The list is a fixed array with the next array behind it: refuse an event that does not fit.
    if (NEV >= MAXEV) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN UPEVEN ***");
        unit_write(LPU, "   Event list is full, capacity (events) : " + ed::I(MAXEV, 10));
        unit_write(LPU, "   Event lost for element (external)    : " + ed::I(IELEX, 10));
        --IERR;
        return;
    }
    ++NEV;
    MEVENT[3 * NEV - 3] = IELEX;
    MEVENT[3 * NEV - 2] = IPOS;
    MEVENT[3 * NEV - 1] = ITYPE;
}

} // namespace zerin
