// Stand-in for the page of the input echo whose subject is not yet in the program: joint capacity
// checks. It is handed the amount of data its page would print: without data it prints nothing; with
// data it says that the records cannot be used yet and counts an error, so a run never goes on as if
// they had been printed and checked.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: joint capacity check page (NDATA joints; records "CHJOINT").
void PRIJNT(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);

} // namespace zerin::standin
