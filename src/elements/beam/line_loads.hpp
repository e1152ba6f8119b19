// Line loads of the classic beam: the kind of a load case's loads on an element (given in global
// axes, or in element axes so that they follow the element) and the holding of the element's total
// loads (DLOADT, element axes) when its axes turn.
//
// Loads given in global axes keep their direction in space: the element holds their total in its
// current axes, so when the axes turn the total is turned with them, not left behind in the old
// axes (a load that is steady in space stays steady however far the member turns). Loads given in
// element axes (COROLOAD) turn with the element.
#pragma once

#include <cstdint>

namespace zerin {

/// Load type of element IEL in load case LC from MLOTYP (NEL words per load case): below 1 the
/// case's line loads are given in global axes, 1 or more in the element's axes. A load case outside
/// the table (a combination number beyond the input cases) counts as 0.
int line_load_type(const std::int32_t* MLOTYP, // in    load types, NEL per load case (may be null)
                   std::int64_t LEN,           // in    words of MLOTYP
                   int LC,                     // in    load case or combination, 1-based
                   int NEL,                    // in    element count
                   int IEL);                   // in    element, 1-based

/// True when every load case gives element IEL's line loads in global axes (its total loads then
/// keep their direction in space as the element turns).
bool line_loads_fixed_in_space(const std::int32_t* MLOTYP, // in    load types (may be null)
                               std::int64_t LEN,           // in    words of MLOTYP
                               int NLDCS,                  // in    load-case count
                               int NEL,                    // in    element count
                               int IEL);                   // in    element, 1-based

/// The element's total line loads Q (x, y, z at end 1, then at end 2, element axes TOLD) expressed
/// in the element's new axes TNEW, the same loads in space: Q := TNEW TOLD^T Q. Both matrices by
/// columns with the element axes as rows (local = T global).
void hold_line_loads(const double* TOLD, // in    old axes, 3 x 3
                     const double* TNEW, // in    new axes, 3 x 3
                     double* Q);         // inout 6 intensities

} // namespace zerin
