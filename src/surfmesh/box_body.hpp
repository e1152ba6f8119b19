// Surface of a box-section member (body kind 3): a ring of section corners at each station, four
// faces between neighbouring rings (side walls at +y and -y, top and bottom plates) and a
// refinement of each face across its width. Widths and height taper linearly from end 1 to end 2.
// Section record words: 2 bottom width, 3 top width, 4 height at end 1; 5, 6, 7 the same at end 2;
// 11, 12, 13 the imperfect-member option; 21, 22 ... the station list of the station variant.
// Mesh densities (5 words): 1 + 1 = rings, 2 divisions across each side wall, 3 across the top,
// 4 across the bottom plate, 5 >= 1 selects the station variant.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Box surface: 8 nodes per ring (corners as web nodes, tag 2.0, then again as flange nodes, tag
/// 3.0), 4 panels per ring interval, each refined across its face; the station variant when
/// density word 5 is 1 or more.
void BOX(const surf::ElementSurface& ES, // in    the member and the surface model
         int& IERR);                     // inout error counter, decremented on failure

/// Station variant: the four corners once per ring (uniform stations or the section record's
/// list), tags packed from (2, corner, ring); no imperfection, no refinement.
void Box_IP(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
