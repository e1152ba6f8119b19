// Surface of an element that carries a shell sub-model: the sub-model's own shell elements become
// panels and its own nodes surface nodes, turned and moved into the main model's axes. The
// sub-model lives in a work array of its own (named arrays MNPC, MPMNPC, TCOORD, TCOLOC, TRANS0 and
// the store MSTRU with NEL, NNP, NELSUP, NNPSUP); only its first NEL - NELSUP elements and
// NNP - NNPSUP nodes are copied, the rest belonging to its super-element part.
#pragma once

#include <cstdint>

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Finds the sub-model's arrays and counts in its work array (IW and RW: the integer and the real
/// view of the same first word) and copies its own part with MOVSS1. A missing array or count, an
/// array too short for the counts, or an element naming a node outside the copied nodes: "*** ERROR
/// IN MOVSSH  ***" with a line saying what, the error counter decremented, nothing copied.
void MOVSSH(const surf::ElementSurface& ES, // in    the element (ECOORD and TRANS not read) and the
                                            //       surface model
            std::int32_t* IW,               // in    sub-model work array, integer view
            double* RW,                     // in    the same, real view
            int& IERR);                     // inout error counter, decremented on failure

/// Copies NEL sub-model elements as panels (node numbers shifted by NODE - 1, node counts kept) and
/// NNP nodes (coordinates T'x + o from TRANS0 = T (3 x 3, rows = axes) then o; parameter and
/// section coordinates from TCOLOC; tag 3.0). The caller has checked the node numbers and lengths.
/// When they do not fit the capacities: "*** ERROR IN MOVSS1 ***", IERR := -1, nothing copied.
void MOVSS1(const surf::ElementSurface& ES, // in    the element (ECOORD not read) and the surface model
            const double* TRANS0,           // in    T then o, 12 reals
            int NEL,                        // in    sub-model elements to copy
            int NNP,                        // in    sub-model nodes to copy
            const std::int32_t* SMNPC,      // in    their node list
            const std::int32_t* SMPMNPC,    // in    their pointers, NEL + 1
            const double* TCOORD,           // in    node coordinates, 3 per node
            const double* TCOLOC,           // in    node parameter and section coordinates, 3 per node
            int& IERR);                     // out   -1 when they do not fit

} // namespace zerin
