// Surfaces of plate and shell elements, which are surfaces already: the face of a four-node plate or
// membrane (body kind 20), of an eight-node shell over its corners (kind 28), of a three-node shell
// triangle (kind 25), and the plating of a stiffened panel (kind 21). Each face has nodes of its own.
//
// All take the element (ECOORD: its nodes) and the caller's surface model as one ElementSurface
// (surface_model.hpp) and fail with their own error line before writing past the model's
// capacities; the error flag is decremented on failure.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Face of a four-node plate or membrane: the quadrilateral of its nodes on four new nodes
/// (parameters 1 to 4), refined M x N, M and N the density words 1 (along node 1 -> 2) and 2 (along
/// node 1 -> 4); words below 1 become 1 and are written back.
void SUPMEM(const surf::ElementSurface& ES, int& IERR);

/// Face of an eight-node shell (nodes corner, mid-side, corner, ...): the face of its corners 1, 3,
/// 5 and 7 (taken into a copy; the caller's coordinates stay as they were) as SUPMEM draws it.
void SHELL8(const surf::ElementSurface& ES, int& IERR);

/// Face of a three-node shell triangle. Density word 2 N = 1: one triangle on copies of the three corners
/// (parameters 1, 2, 3). Otherwise seven nodes d .. d+6 (corners, mid-points of sides 1-2, 2-3, 3-1,
/// centroid; parameters 1 to 7) and three quadrilaterals about the centroid: (d, d+3, d+6, d+5),
/// (d+3, d+1, d+4, d+6), (d+4, d+2, d+5, d+6). Section coordinates (0, 0); density word 1 and the
/// node value rows are not touched.
void MOVSH3(const surf::ElementSurface& ES, int& IERR);

/// Stiffened panel: the plating as the face of its four corners, refined by density words 1 and 2
/// where they are 1 or more (the caller's words are not changed); its nodes have parameter, section
/// coordinates and node tag 0. The stiffeners are not drawn.
void StiffPan1(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
