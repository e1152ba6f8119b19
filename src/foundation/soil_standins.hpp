// Stand-in for the conversion of API-type soils until the soil-curve generator lands: a soil column
// of format 2 cannot be used yet.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in conversion of the API-type soils among the first NSOIL soil columns: when one of them
/// is of format 2 it says that API-type soils are not yet available (IERR decremented); otherwise
/// nothing changes.
void PILS08(int& NSOIL,                 // inout soil columns filled
            int& NMA,                   // inout materials defined
            const std::int32_t* MPILE,  // in    pile table, 10 words per pile
            int NPILE,                  // in    piles
            const double* TIPS,         // in    tip diameter, thickness and elevation per pile
            const std::int32_t* MEXMAT, // in    external material numbers
            const std::int32_t* MATYP,  // in    material types
            int MXMAPR,                 // in    words per material
            const double* TMAPA,        // in    material columns
            int MXSOIL,                 // in    words per soil column
            double* SOILDA,             // inout soil columns
            const double* PILGRDAT,     // in    pile-group rows, 50 per soil
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

} // namespace zerin::standin
