// Element formulation records of the model phase: LIN_ELEM (elements kept linear, with their
// plastic-hinge control words), BEAMTYPE (the model word of beams) and the section integration
// records INTGPIPE, INTGBOX, INTGIPRO, INTGARBO, INTGEBE (stations and section points of beams
// whose plasticity is integrated instead of lumped in end hinges).
//
// Element, material and section references in MELMAT, MELGEO are internal numbers here.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The selection of elements shared by LIN_ELEM and BEAMTYPE.
struct ElementSelection {
    int NEL = 0;                          // elements
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MELTYP = nullptr; // element types (BEAMTYPE: "all" means beams only)
    const std::int32_t* MELMAT = nullptr; // material per element
    const std::int32_t* MEXMAT = nullptr; // external material numbers
    int NMA = 0;                          // materials
    const std::int32_t* MELGEO = nullptr; // section per element
    const std::int32_t* MEXGEO = nullptr; // external section numbers
    int NGE = 0;                          // sections
};

/// LIN_ELEM records: every selected element gets MELMOD := W and MELHIN := 1, 1, 1.
void Pro_LoadElem(const RecordStore& S,      // in    record store
                  const ElementSelection& E, // in    elements, materials, sections
                  std::int32_t* MELMOD,      // inout model word per element
                  std::int32_t* MELHIN,      // inout three hinge words per element
                  int LPU,                   // in    listing unit
                  int& IERR);                // inout error flag
/// BEAMTYPE records: every selected element gets MELMOD := W (selection 4: the beams, type 15).
void Pro_BeamType(const RecordStore& S,      // in    record store
                  const ElementSelection& E, // in    elements, materials, sections (with MELTYP)
                  std::int32_t* MELMOD,      // inout model word per element
                  int LPU,                   // in    listing unit
                  int& IERR);                // inout error flag
/// MELINT := 0 for every element, then the default integration set-up of each beam (type 15) by
/// the type of its section: tube (-3, 8, 0), I and box (-3, 3, 3), general (-3, 5, 0),
/// arbitrary (-3, 1, 0).
void ProIntG_Def(std::int32_t* MELINT,        // out   three words per element
                 int NEL,                     // in    elements
                 const std::int32_t* MELTYP,  // in    element types
                 const std::int32_t* MELGEO,  // in    section per element
                 int NGE,                     // in    sections
                 const std::int32_t* MGETYP); // in    section types
/// The defaults (ProIntG_Def), then the integration records, family by family: the chosen beams
/// get their MELINT words and MELMOD := the record's model word. IERR := -1 at the first bad
/// record.
void ProIntG(const RecordStore& S,       // in    record store
             std::int32_t* MELINT,       // out   three words per element
             int NEL,                    // in    elements
             const std::int32_t* MELEX,  // in    external element numbers
             const std::int32_t* MELTYP, // in    element types
             const std::int32_t* MELGEO, // in    section per element
             int NGE,                    // in    sections
             const std::int32_t* MGETYP, // in    section types
             std::int32_t* MELMOD,       // inout model word per element
             int LPU,                    // in    listing unit
             int& IERR);                 // inout error flag

/// This family's part of the model phase's routine table (Pro_LoadElem, ProIntG, Pro_BeamType).
std::vector<InpproService> element_formulation_routines();

} // namespace zerin
