// Stand-in for the irregular-wave kinematics storage, until it is built. It finds no record of its
// own (the records it would read are refused before it is called) and succeeds.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin::standin {

/// Storage of the irregular-wave kinematics from the special data at IPIRRWIW: nothing.
void LoaI07_00(const RecordStore& S, int IPIRRWIW, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);

} // namespace zerin::standin
