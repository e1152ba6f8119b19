// Stand-ins for the tubular-joint routines that describe a fatigue joint, until the fatigue joint
// data are in the program. The sizes and maps of the joint tables follow their contract; the
// description of a joint itself is not available, so a joint refuses its FATIGUE record.
#pragma once

#include <cstdint>

#include "records/phase_services.hpp"

namespace zerin::standin {

/// Connections of NJ joints: per joint the elements at its node minus 2 (2 when only two meet);
/// NWMJCD := 10 per connection, NWTJPD := 21 per brace + 23 per joint, LTJCR := 0.
void JNT_Size(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN,
              int& NWMJCD, int& NWTJPD, int& LTJCR, int LPU, int& IERR);
/// Pointer maps and headers: one 10-word connection record per brace (joint, joint node), one
/// property record per joint (kind 2 when two elements meet, else 1; braces; 20).
void JNT_MkMPs(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int NCONN, int NWMJCD,
               int NWTJPD, std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD,
               int LPU, int& IERR);
/// Stand-in for every step of a joint's description: refuses the joint's FATIGUE record with the
/// not-yet-available line (IERR decremented).
void fatigue_joint_step(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED, int LPU,
                        int& IERR);

} // namespace zerin::standin
