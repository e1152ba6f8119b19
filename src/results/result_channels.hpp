// Element, node and integration-point result channels: the five descriptors of the channel groups
// after the base element results (each answers "SIZ" with its channel count and "INI" with its
// 40-character channel names), the start-position map of the six groups, and the name tables.
// Name tables hold one character code per word, 40 words per channel (trailing blanks as zeros).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Rotor-blade channels (group 2, 36 channels).
void LOA_2001(std::int32_t* ICERES,       // inout name table, 40 words per channel
              const std::int32_t* MPERES, // in    first channel of each group
              std::string_view MSG,       // in    "SIZ..." or "INI..."
              int& NCOUNT,                // inout channel count (out for "SIZ", checked for "INI")
              int LPU,                    // in    listing unit
              int& IERR);                 // out   -1 on a bad message or count
/// Damper power channels (group 3, 6 channels).
void DMP_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Controlled-spring force channels (group 4, 6 channels).
void CTR_2001(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Ice-load channels (group 5, 7 channels).
void LOA_3002(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
              int& IERR);
/// Dent-depth channel (group 6, 1 channel).
void ICEres_Zer(std::int32_t* ICERES, const std::int32_t* MPERES, std::string_view MSG, int& NCOUNT, int LPU,
                int& IERR);

/// Start channel of each of the six groups: MPERES(1) = 1, MPERES(g + 1) = MPERES(g) + size of g;
/// IERR := -1 when MPERES(7) - 1 is not NTOTAL or fewer than six groups are declared.
void Mk_MpEres(std::int32_t* MPERES,      // out   NGROUP + 1 words (at least 7)
               int NGROUP,                // in    number of groups ("MxEResTy")
               const std::int32_t* NSIZE, // in    the six group sizes (named values of the counting pass)
               int NTOTAL,                // in    total channel count
               int LPU,                   // in    listing unit
               int& IERR);                // out   -1 on failure
/// Channel numbers within their groups (MELRES) and the channel names (ICERES) of all six groups.
void Mk_ICERES(std::int32_t* MELRES,       // out   NTOTAL channel numbers
               int NTOTAL,                 // in    total channel count
               std::int32_t* ICERES,       // out   40 words per channel
               const std::int32_t* MPERES, // in    first channel of each group
               int NGROUP,                 // in    number of groups
               int LPU,                    // in    listing unit
               int& IERR);                 // inout error counter
/// Nodal channel numbers 1..N (MNPRES) and their names from the base result table (ICNRES).
void Mk_ICNRES(std::int32_t* MNPRES, int N, std::int32_t* ICNRES, int LPU, int& IERR);
/// Base result name Q (1..23) into the 40-word row ROW; a larger Q is an error.
void Result_Text(std::int32_t* ROW, int Q, int LPU, int& IERR);
/// The first N (at most 10) integration-point result names into ICIRES (40 words each).
void Mk_ICIRES(int N, std::int32_t* ICIRES, int LPU, int& IERR);

/// The value of a channel that has no value for an element.
inline constexpr double kNoChannelValue = 3.402823466e38;

} // namespace zerin
