// Stand-in for the surface geometry reader until it lands: SURFPIPE records only.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin::standin {

/// Surface geometry records into MSUTYP and TSUGEO (MXGEPR per section).
void ZEFSUR(const RecordStore& S, int NGE, int MXGEPR, const std::int32_t* MEXGEO, std::int32_t* MSUTYP,
            double* TSUGEO, int LPU, int& IERR);

} // namespace zerin::standin
