// Subdivision of four-corner patches: the points and sub-quadrilaterals of a patch by bilinear
// interpolation, the refinement of one panel of the surface model in place, and the face panel of
// a four-node membrane or shell element. Direction 1 of a patch runs from corner 1 to corner 2,
// direction 2 from corner 1 to corner 4.
#pragma once

#include <cstdint>

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Points (NU x NV, row after row) and quads (k, k+1, k+NU+1, k+NU) of a four-corner patch.
/// A point number above CAP: "*** ERROR IN Q4MESH ***" with the limit, IERR := -1.
void Q4MESH(const double* CORNER, // in  4 x 3 by columns: corner k's value i at CORNER(k, i)
            double* PTS,          // out 3 values per point, CAP points
            std::int32_t* QUAD,   // out 4 node numbers per quad, 4 CAP items
            std::int32_t* QPTR,   // out quad pointers 1, 5, 9 ..., CAP + 1 items
            int NU,               // in  points along direction 1
            int NV,               // in  points along direction 2
            int CAP,              // in  capacity in points
            int LPU,              // in  listing unit
            int& IERR);           // out -1 on failure

/// Refines panel IP (four nodes) of the surface model into M x N panels in place: new nodes and
/// panels take the next numbers, the nodes of the patch take corner 4's owner and tag. Counts
/// below 1 with 3 or more divisions in all are taken as 1. Nothing is changed on failure of the
/// point pass or when the new nodes or panels do not fit the caller's capacities.
void Q4MSH1(const surf::SurfaceModel& MODEL, // inout the surface model
            int IP,                          // in    panel to refine
            int M,                           // in    parts along direction 1
            int N,                           // in    parts along direction 2
            int LPU,                         // in    listing unit
            int& IERR);                      // out   -1 on failure

/// Face panel of a four-node membrane or shell element on four new nodes (parameters 1 to 4),
/// refined M x N (counts below 1 become 1 and are written back).
void MEMBRN(const surf::ElementSurface& ES, // in    the element's four nodes and the surface model
            int& M,                         // inout parts along corner 1 -> 2
            int& N,                         // inout parts along corner 1 -> 4
            int& IERR);                     // inout error counter, decremented on failure

} // namespace zerin
