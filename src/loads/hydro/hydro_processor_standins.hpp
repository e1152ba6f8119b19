// Stand-ins for the processors of the maximum-load records and for the irregular-wave kinematics
// storage, until they are built. Each finds no record of its own (the records they would read are
// refused before they are called) and succeeds.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin::standin {

/// Options of the maximum wave-load file: nothing.
void Pro_MaxWave(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Options of the maximum wind-load file: nothing.
void Pro_MaxWind(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Storage of the irregular-wave kinematics from the special data at IPIRRWIW: nothing.
void LoaI07_00(const RecordStore& S, int IPIRRWIW, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);

} // namespace zerin::standin
