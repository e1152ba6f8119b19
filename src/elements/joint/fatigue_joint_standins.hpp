// Stand-ins for the tubular-joint routines that describe a fatigue joint, until the fatigue joint
// data are in the program: the description of a joint is not available, so a joint refuses its
// FATIGUE record.
#pragma once

#include <cstdint>

#include "records/phase_services.hpp"

namespace zerin::standin {

/// Stand-in for every step of a joint's description: refuses the joint's FATIGUE record with the
/// not-yet-available line (IERR decremented).
void fatigue_joint_step(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED, int LPU,
                        int& IERR);

} // namespace zerin::standin
