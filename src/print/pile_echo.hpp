// The pile pages of the input echo: the pile table, the layers of every soil, and the table of the
// API soil materials.
#pragma once

#include <cstdint>

namespace zerin {

/// What the pile pages read: piles, pile geometries, soils and the model's numbering.
struct PileEchoData {
    int NPILE = 0, NSOIL = 0, MXPILG = 0, MXSOIL = 0, NEL = 0;
    const std::int32_t* MPILE = nullptr; // 10 words per pile: 1 element (external), 4 soil, 5 material,
                                         // 6 geometry, 7 local system, 8 imperfection
    const double* PILGEO = nullptr;      // MXPILG words per geometry: 1 id, 2 pipe kind, 6 pipes
    const double* SOILDA = nullptr;      // MXSOIL words per soil
    const std::int32_t *MNPEX = nullptr, *MEXMAT = nullptr, *MEXLOC = nullptr, *MEXIMP = nullptr;
    const std::int32_t *MELEX = nullptr, *MNPC = nullptr, *MPMNPC = nullptr;
};

/// Pile table and soil data. A soil that cannot be printed writes "*** ERROR IN PRIPIL ***" and
/// sets IERR := -1.
void PRIPIL(const PileEchoData& D, // in    piles and soils
            int LPU,               // in    listing unit
            int& IERR);            // inout -1 on failure
/// Head and layers of soil K (its record SOIL of MXSOIL words). A soil without layers writes
/// "*** ERROR IN PRIPIL_1 ***" and sets IERR := -1.
void PRIPIL_1(int K, const double* SOIL, int MXSOIL, int LPU, int& IERR);
/// Table of the API soil materials (material type 4), clays first, then sands, in external-number
/// order.
void Pri_APISoil(int MXMAPR,                 // in  words per material
                 int NMA,                    // in  number of materials
                 const std::int32_t* MATYP,  // in  material types
                 const std::int32_t* MEXMAT, // in external material numbers
                 const double* TMAPA,        // in  MXMAPR words per material
                 const std::int32_t* MASORT, // in rank -> internal material
                 int LPU);                   // in  listing unit

} // namespace zerin
