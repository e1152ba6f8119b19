// Stand-ins for the dynamic-result channel services and the writer of the dynamic-result series,
// until the storage of dynamic results is in the program.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin::standin {

/// Stand-in for the multi-force element channels (DYNRES_E type 12): refuses the record with the
/// not-yet-available line (IERR decremented) and makes no channel.
void DynRes_Mult02(RecordCursor& R, std::int32_t* MDYNR, std::int32_t* MPDYNR, int& COUNT,
                   const std::int32_t* MELEX, int NEL, int LPU, int& IERR);

/// Stand-in for the channel labels: every label of the COUNT channels (80 words each in ICDYNR) is
/// blank.
void DynRes_Labels(int COUNT, const std::int32_t* MPDYNR, const std::int32_t* MDYNR, std::int32_t* ICDYNR,
                   int LPU, int& IERR);

/// Stand-in: writes no dynamic results.
void WriDynRes3(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR);

} // namespace zerin::standin
