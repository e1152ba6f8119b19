// The array catalogue: books every array of the structural model and of the analysis in the main
// work array, in one fixed order, with lengths from named size values and capacity limits, and
// records the positions of the catalogued arrays in the array-position tables STRPTR and ANAPTR.
// The rows (number, type, class, length rule, slot) are the table of workarray/array_names.hpp.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Slots of the array-position table of the model arrays (1..114 used).
inline constexpr int kStrPtrSlots = 120;
/// Slots of the array-position table of the analysis arrays (1..92 used).
inline constexpr int kAnaPtrSlots = 96;

/// Positions of the catalogued model arrays: STRPTR[k-1] is slot k (see array_names.cpp).
extern std::int32_t STRPTR[kStrPtrSlots];
/// Positions of the catalogued analysis arrays: ANAPTR[k-1] is slot k.
extern std::int32_t ANAPTR[kAnaPtrSlots];

/// Records POS as the position of the catalogued array NAME in its slot of STRPTR or ANAPTR (an
/// array without a slot: nothing). Every booking of a catalogued array outside the catalogue calls it.
void record_position(std::string_view NAME, int POS);

/// Booking stages of the catalogue.
inline constexpr int kStageModel = 1;    // new analysis, after the counting pass
inline constexpr int kStageAnalysis = 4; // new analysis, after the element data
inline constexpr int kStageRestart = 11; // restart: model and analysis arrays at once

/// Books the catalogued arrays of stage ISTAGE (1 model, 4 analysis, any other value both), keeps
/// NNP, NEL, NMA, NGE, NECC and NTRANS as counts on return, and fixes the result-database layout.
/// Books arrays: fetch every held position again afterwards.
void NEWMAN(std::int32_t* IW,           // inout work array, integer view
            double* RW,                 // inout the same work array, double view
            const std::int32_t* IDNOCC, // in    stored records per identifier number (1-based ids)
            int ISTAGE,                 // in    1, 4 or 11
            int& IERR);                 // out   0, or negative after a failure

} // namespace zerin
