// Surfaces of open thin-walled members: the I-profile (body kind 2), the angle section (kind 6) and
// the arbitrary open section (kind 4). Each builds rings of section points at uniform stations
// along the member, joins each plate of the section between neighbouring rings by one panel (strip)
// and refines every strip across its width. Plates share no nodes: where two plates meet, each has
// its own node.
//
// All three take the member and the caller's surface model as one ElementSurface
// (surface_model.hpp) and fail with their own error line before writing past the model's capacities; the
// error flag is decremented on failure and the nodes and panels made before it stay in the model. Mesh
// densities: 5 words, word 1 + 1 = rings.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// I-profile: rings of 8 nodes (bottom flange -b/2, 0, b/2 and top flange -w/2, 0, w/2 with tag
/// 3.0, then the web's own nodes at the flange mid-lines with tag 2.0); five strips per ring
/// interval (two bottom flange halves, web, two top flange halves). Section record words 2, 3, 4:
/// bottom width, top width and height at end 1; 5, 6, 7 at end 2; 11, 12, 13 the imperfect-member
/// option. Densities 2: divisions across the web, 3 and 4: across the whole top and bottom flange
/// (each half gets half, by integer division). At most 500 nodes a profile.
void IPROF(const surf::ElementSurface& ES, int& IERR);

/// Angle section: rings of 4 nodes, (yc, -zc) and (yc - l1, -zc) on the first leg (tag 3.0),
/// (c, -zc) and (c, l2 - zc) on the second (tag 2.0), c = yc - e - tv/2; two strips per ring
/// interval. The nodes are placed from these points, while their stored section coordinates are
/// the points turned by the section angle a: (y cos a + z sin a, -y sin a + z cos a). Section
/// record words 2, 4: first leg at end 1 and 2; 3, 5: second leg; 6 tv; 7 yc; 8 zc; 9 a
/// (radians); 10 e; 11, 12, 13 the imperfect-member option. Densities 2: divisions across the
/// second leg, 3: across the first. At most 500 nodes a section.
void LSECT(const surf::ElementSurface& ES, int& IERR);

/// Arbitrary open section: every segment of the packed section (record words 5 on: counts, points
/// (y, z), segments (thickness, 1000 i + j)) gets two points of its own and becomes one strip per
/// ring interval; node tag = the segment's thickness and number packed as two single-precision
/// reals. Record words 2, 3, 4: the imperfect-member option. Densities 2 to 5: division counts
/// across segments 1 to 16, four to a word (1000000 r1 + 10000 r2 + 100 r3 + r4), read only when
/// word 2 is 1 or more; any other count is 1. At most 99 points and 99 segments.
void ARBOPN(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
