/*
 * Refuses a joint's FATIGUE record by handing the listing unit and IERR to the common
 * not-yet-available report.
 */
#include "elements/joint/fatigue_joint_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {
void fatigue_joint_step(int, FatigueTables&, const FatigueModel&, float, int&, int LPU, int& IERR) {
    not_yet_available(LPU, "FATIGUE", 1, IERR);
}

} // namespace zerin::standin
