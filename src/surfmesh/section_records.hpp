// Section records of the surface-mesh dispatcher from the model's cross-sections: word 1 the body
// kind code, then the dimensions the body generators read (tube: radii at the ends and wall
// thickness; I-profile and box: bottom width, top width, height at each end, web, top flange and
// bottom flange thickness; angle, arbitrary open section, wing, bar, composite, shells, sphere,
// pontoon and ice by their own rules). One element (with its mesh densities) for the wave-pressure
// and surface-impact models, or all elements of a model at once.
#pragma once

#include <cstdint>

namespace zerin {

/// Section record and mesh densities of beam element IEL. Words 1..NCLEAR are cleared first;
/// a record too short for the section's words, an element that is no beam or a failing section
/// routine: "*** ERROR IN SI_get_CroPar ***", IERR decremented.
void SI_get_CroPar(int IEL,                    // in    element number
                   int MXGEPR,                 // in    reals per geometry record
                   int NCLEAR,                 // in    length of the section record (at least 25)
                   const std::int32_t* MELTYP, // in    element type per element
                   const std::int32_t* MELGEO, // in    cross-section number per element
                   const std::int32_t* MSUTYP, // in    geometry type per cross-section
                   std::int32_t* MESHPR,       // inout mesh densities (words 1 to 4 as the kind sets)
                   const double* TSUGEO,       // in    geometry records, MXGEPR reals each
                   double* CROPAR,             // out   section record, NCLEAR reals
                   int LPU,                    // in    listing unit
                   int& IERR);                 // inout error counter

/// Section records of NEL elements (NCROPA reals each, element after element) and the coordinates
/// of NNP nodes from their 9-real node records (MODE 1: words 8, 3, 4; otherwise words 1, 2, 3).
/// A failing section routine or a record too short for an element's words: "***  ERROR IN
/// ZETOMO      **", IERR decremented, the elements after it keep cleared records.
void ZETOMO(int NEL,                    // in    elements
            int ISPARE,                 // in    not read
            int MXGEPR,                 // in    reals per geometry record
            int NCROPA,                 // in    reals per section record
            const std::int32_t* MELTYP, // in    element type per element
            const std::int32_t* MELGEO, // in    cross-section number per element
            const std::int32_t* MGETYP, // in    geometry type per cross-section
            const double* TCRGEO,       // in    geometry records, MXGEPR reals each
            double* CRODAT,             // out   section records
            int NNP,                    // in    nodes
            int MODE,                   // in    coordinate mode
            const double* NODREC,       // in    node records, 9 reals each
            double* COORD,              // out   x, y, z per node
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

} // namespace zerin
