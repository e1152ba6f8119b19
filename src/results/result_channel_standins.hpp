// Descriptors of the element result channel groups: the "SIZ" message gives the group's number of
// channels (the counting pass keeps it as the group-size named value).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Rotor-blade channels (36).
void LOA_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Damper power channels (6).
void DMP_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Controlled-spring force channels (6).
void CTR_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Ice-load channels (7).
void LOA_3002(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Dent-depth channel (1).
void ICEres_Zer(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
                int& IERR);

} // namespace zerin::standin
