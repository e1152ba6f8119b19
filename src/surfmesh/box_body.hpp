// Surface of a box-section member (body kind 3): a ring of section corners at each station, four
// faces between neighbouring rings (side walls at +y and -y, top and bottom plates) and a
// refinement of each face across its width. Widths and height taper linearly from end 1 to end 2.
// Section record words: 2 bottom width, 3 top width, 4 height at end 1; 5, 6, 7 the same at end 2;
// 11, 12, 13 the imperfect-member option; 21, 22 ... the station list of the station variant.
// Mesh densities (5 words): 1 + 1 = rings, 2 divisions across each side wall, 3 across the top,
// 4 across the bottom plate, 5 >= 1 selects the station variant.
#pragma once

#include <cstdint>

namespace zerin {

/// Box surface: 8 nodes per ring (corners as web nodes, tag 2.0, then again as flange nodes, tag
/// 3.0), 4 panels per ring interval, each refined across its face; the station variant when
/// density word 5 is 1 or more.
void BOX(int& NODE,                  // inout next node number
         int& NPAN,                  // inout next panel number
         std::int32_t* MNPC,         // inout panel node list
         const double* ECOORD,       // in    end 1 then end 2 (6 reals)
         double* XYZ,                // inout node coordinates, 3 per node
         const double* CROPAR,       // in    section record
         const double* TRANS,        // in    element axes, 3 x 3 (rows = local axes)
         int IEL,                    // in    element number
         std::int32_t* OWNER,        // inout owner per node
         double* ETA,                // inout relative position along the member per node
         double* YZ,                 // inout section coordinates, 2 per node
         double* VAL,                // inout node value rows (word 1 = tag)
         int NROW,                   // in    reals per node in VAL
         const std::int32_t* MESHPR, // in    mesh densities, 5 words
         std::int32_t* MPNPC,        // inout panel pointers
         int LPU,                    // in    listing unit
         int& IERR,                  // inout error counter, decremented on failure
         int MXNOD,                  // in    node capacity
         int MXPNL);                 // in    capacity of the panel node list

/// Station variant: the four corners once per ring (uniform stations or the section record's
/// list), tags packed from (2, corner, ring); no imperfection, no refinement.
void Box_IP(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, double* VAL, int NROW,
            const std::int32_t* MESHPR, std::int32_t* MPNPC, int LPU, int& IERR, int MXNOD, int MXPNL);

} // namespace zerin
