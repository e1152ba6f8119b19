/*
 * Reports two shell formulations as not available, passing each one's name, listing unit and error
 * counter to not_yet_available.
 */
#include "elements/shell/shell_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void TRISH01(int, int LPU, int& IERR) {
    not_yet_available(LPU, "FLAT LINEAR TRIANGULAR SHELL", 0, IERR);
}

void TriSh20(int, int LPU, int& IERR) {
    not_yet_available(LPU, "SIX-NODE TRIANGULAR SHELL", 0, IERR);
}

} // namespace zerin::standin
