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

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// The elements that carry a shell sub-model, with the sub-models' work arrays (none by default).
struct ShellSubModelList {
    const double* SUBDAT = nullptr;       // work arrays of the elements' shell sub-models
    const std::int32_t* SUBLST = nullptr; // elements that carry a shell sub-model
    int NSUBM = 0;                        // length of SUBLST
    const std::int32_t* SUBPOS = nullptr; // real position in SUBDAT of each sub-model
};

/// Surface nodes and panels of element ES.IEL appended to the surface model ES.model; a failing
/// generator adds "*** ERROR IN MOVEX1 ***" and IERR := -1 (what was appended before stays). The
/// axes ES.TRANS are the element axes (kinds with axes of their own take them from their section
/// record); the mesh densities ES.MESHPR get the kind's defaults.
void MOVEX1(const surf::ElementSurface& ES, // inout the element and the caller's surface model
            const ShellSubModelList& SUB,   // in    the elements' shell sub-models
            int& IERR);                     // out   -1 on failure, otherwise unchanged

} // namespace zerin
