// Stand-in for the surface geometry reader until it lands: SURFPIPE records are read; the other
// surface geometry records (SURFIH, SURFBOX, SURFLSEC, SURFARBI) are refused as not yet available.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin::standin {

/// SURFPIPE records into MSUTYP and TSUGEO (MXGEPR per section); every other kind of surface
/// geometry record present gives one "NOT YET AVAILABLE" line and decrements IERR.
void ZEFSUR(const RecordStore& S,       // in    record store
            int NGE,                    // in    cross-sections
            int MXGEPR,                 // in    reals per section row
            const std::int32_t* MEXGEO, // in    NGE external section numbers
            std::int32_t* MSUTYP,       // inout surface type per section
            double* TSUGEO,             // inout surface rows, MXGEPR reals each
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

} // namespace zerin::standin
