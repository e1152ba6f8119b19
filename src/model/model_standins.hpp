// Small services of the model phase used by the structure readers: the parent-to-child copy of an element
// word, and a stand-in for the surface geometry reader until it lands.
#pragma once

#include <cstdint>

#include "model/region_tests.hpp" // EQUALTOL, used by the node reader
#include "model/zef_structure.hpp"

namespace zerin {

/// From the last element down, every element with a parent (MPARNT > 0) takes its parent's IARR.
void ZONPRP(int NEL, const std::int32_t* MPARNT, std::int32_t* IARR, int LPU, int& IERR);
/// Surface geometry records into MSUTYP and TSUGEO (MXGEPR per section).
void ZEFSUR(const RecordStore& S, int NGE, int MXGEPR, const std::int32_t* MEXGEO, std::int32_t* MSUTYP,
            double* TSUGEO, int LPU, int& IERR);

} // namespace zerin
