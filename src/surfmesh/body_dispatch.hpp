// The body surface-model dispatcher: appends the surface nodes and panels of one element to the
// caller's surface model, by the body kind code in word 1 of its section record (tube or cone,
// box, line ... ; see the table in body_dispatch.cpp). Mesh density words below 1 take the kind's
// defaults, which the caller sees afterwards. An element that carries a shell sub-model takes its
// surface from the sub-model. Unknown kinds add nothing and are no error.
//
// The caller's arrays: node coordinates 3 x MXNOD, owners, parameters MXNOD, section coordinates
// 2 x MXNOD, value rows NROW x MXNOD; panel node list MXPNL items; panel pointers MXPNL/2 + 1
// items, entry NPAN holding the next free position of the list (1 before the first call). Mesh
// densities: 5 words (word 5 >= 1 selects the station variant of cones and boxes).
#pragma once

#include <cstdint>

namespace zerin {

/// Surface nodes and panels of element IEL appended to the surface model; a failing generator
/// adds "*** ERROR IN MOVEX1 ***" and IERR := -1 (what was appended before stays).
void MOVEX1(int IEL,                    // in    element number, owner of the nodes
            int& NODE,                  // inout next node number
            int& NPAN,                  // inout next panel number
            const double* ECOORD,       // in    end 1, end 2 (members) or the element's nodes
            const double* CROPAR,       // in    section record, word 1 = body kind code
            const double* TRANS,        // in    element axes, 3 x 3 (rows = local axes)
            std::int32_t* MNPC,         // inout panel node list, MXPNL items
            std::int32_t* MPNPC,        // inout panel pointers
            double* XYZ,                // inout node coordinates, 3 per node
            std::int32_t* OWNER,        // inout owner element per node
            double* ETA,                // inout node parameter (relative position along a member)
            double* YZ,                 // inout section coordinates, 2 per node
            double* VAL,                // inout node value rows, NROW per node (word 1 = tag)
            int NROW,                   // in    reals per node in VAL
            std::int32_t* MESHPR,       // inout mesh densities, 5 words; defaults filled in
            const double* SUBDAT,       // in    work arrays of the elements' shell sub-models
            const std::int32_t* SUBLST, // in    elements that carry a shell sub-model
            int NSUBM,                  // in    length of SUBLST
            const std::int32_t* SUBPOS, // in    real position in SUBDAT of each sub-model
            int LPU,                    // in    listing unit
            int& IERR,                  // out   -1 on failure, otherwise unchanged
            int MXNOD,                  // in    node capacity of the caller's arrays
            int MXPNL);                 // in    capacity of the panel node list

} // namespace zerin
