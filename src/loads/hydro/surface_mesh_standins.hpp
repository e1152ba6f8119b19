// Stand-ins for the two routines of the body surface-mesh generator that the wave pressure on members
// needs (buoyancy formulations 1 to 4): the section record of a beam and the panel mesh of its side
// surface. Until the generator is in the program both say that the buoyancy formulation cannot be used
// yet and count an input error.
//
// The argument lists are those of the generator: the dispatcher's 21 arguments followed by the node
// capacity and the panel-list capacity of the caller's arrays, and the section record's clear length
// checked by the section routine. The callers reach both routines through the names declared in
// namespace zerin at the end of this header, so that the real generator replaces the stand-ins by
// including its own header in place of this one.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in section record of beam IEL: not yet available ("BUOYFORM"), IERR decremented; SECREC's
/// first NCLEAR words cleared.
void SI_get_CroPar(int IEL,                    // in    element number
                   int MXGEPR,                 // in    words per geometry record
                   int NCLEAR,                 // in    words of SECREC cleared (its length)
                   const std::int32_t* MELTYP, // in    element types
                   const std::int32_t* MELGEO, // in    element geometries
                   const std::int32_t* MGETYP, // in    geometry types
                   std::int32_t* MESH,         // inout mesh densities, 4 words
                   const double* GEO,          // in    geometry records, MXGEPR each
                   double* SECREC,             // out   section record
                   int LPU,                    // in    listing unit
                   int& IERR);                 // inout error counter
/// Stand-in surface model of one element: not yet available ("BUOYFORM"), IERR := -1; nothing added.
void MOVEX1(int IEL,                    // in    element number (node owner)
            int& NODNR,                 // inout number of the next new node
            int& IPANEL,                // inout number of the next new panel
            const double* XE,           // in    element node coordinates
            const double* SECREC,       // in    section record
            const double* T,            // in    element axes, 3 x 3
            std::int32_t* MPANEL,       // inout panel node list
            std::int32_t* MPPANEL,      // inout panel pointers
            double* XNOD,               // inout node coordinates, 3 per node
            std::int32_t* MNODEL,       // inout node owners
            double* PARAM,              // inout node parameter (axial fraction)
            double* SECCOR,             // inout node section coordinates, 2 per node
            double* VALROW,             // inout node value rows
            int NROW,                   // in    rows per node
            std::int32_t* MESH,         // inout mesh densities
            double* SUBDAT,             // in    sub-model data
            const std::int32_t* SUBLST, // in  sub-model element list
            int NSUB,                   // in    its length
            const std::int32_t* SUBPOS, // in  sub-model positions
            int LPU,                    // in    listing unit
            int& IERR,                  // out   -1 on failure
            int MXNOD,                  // in    node capacity of the node arrays
            int MXPNL);                 // in    capacity of the panel node list

} // namespace zerin::standin

namespace zerin {
using standin::MOVEX1;
using standin::SI_get_CroPar;
} // namespace zerin
