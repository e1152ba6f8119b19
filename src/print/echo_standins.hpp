// Stand-ins for the pages of the input echo whose subjects are not yet in the program: joint
// capacity checks, hydrodynamic, wind and ice loads, and piles. Each is handed the amount of data its page
// would print: without data it prints nothing; with data it says that the records cannot be used yet and
// counts an error, so a run never goes on as if they had been printed and checked.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: joint capacity check page (NDATA joints; records "CHJOINT").
void PRIJNT(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: hydrodynamic data page ("WAVEDATA").
void PRIWDA(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: wind load page ("WINDDATA").
void Pri_Wind(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: ice load page ("ICELOAD").
void Pri_IceLoad(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: pile and soil pages ("PILE").
void PRIPIL(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);

} // namespace zerin::standin
