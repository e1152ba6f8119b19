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
    Ref1<const std::int32_t> MELEX;       // external element numbers
    Ref1<const std::int32_t> MELTYP;      // element types (BEAMTYPE: "all" means beams only)
    Ref1<const std::int32_t> MELMAT;      // material per element
    Ref1<const std::int32_t> MEXMAT;      // external material numbers
    int NMA = 0;                          // materials
    Ref1<const std::int32_t> MELGEO;      // section per element
    Ref1<const std::int32_t> MEXGEO;      // external section numbers
    int NGE = 0;                          // sections
};

/// LIN_ELEM records: every selected element gets MELMOD := W and MELHIN := 1, 1, 1.
void Pro_LoadElem(const RecordStore& S,      // in    record store
                  const ElementSelection& E, // in    elements, materials, sections
                  Ref1<std::int32_t> MELMOD, // inout model word per element
                  Ref1<std::int32_t> MELHIN, // inout three hinge words per element
                  int LPU,                   // in    listing unit
                  int& IERR);                // inout error flag
/// BEAMTYPE records: every selected element gets MELMOD := W (selection 4: the beams, type 15).
void Pro_BeamType(const RecordStore& S,      // in    record store
                  const ElementSelection& E, // in    elements, materials, sections (with MELTYP)
                  Ref1<std::int32_t> MELMOD, // inout model word per element
                  int LPU,                   // in    listing unit
                  int& IERR);                // inout error flag
/// MELINT := 0 for every element, then the default integration set-up of each beam (type 15) by
/// the type of its section: tube (-3, 8, 0), I and box (-3, 3, 3), general (-3, 5, 0),
/// arbitrary (-3, 1, 0).
void ProIntG_Def(Ref1<std::int32_t> MELINT,        // out   three words per element
                 int NEL,                          // in    elements
                 Ref1<const std::int32_t> MELTYP,  // in    element types
                 Ref1<const std::int32_t> MELGEO,  // in    section per element
                 int NGE,                          // in    sections
                 Ref1<const std::int32_t> MGETYP); // in    section types
/// The defaults (ProIntG_Def), then the integration records, family by family: the chosen beams
/// get their MELINT words and MELMOD := the record's model word. IERR := -1 at the first bad
/// record.
void ProIntG(const RecordStore& S,            // in    record store
             Ref1<std::int32_t> MELINT,       // out   three words per element
             int NEL,                         // in    elements
             Ref1<const std::int32_t> MELEX,  // in    external element numbers
             Ref1<const std::int32_t> MELTYP, // in    element types
             Ref1<const std::int32_t> MELGEO, // in    section per element
             int NGE,                         // in    sections
             Ref1<const std::int32_t> MGETYP, // in    section types
             Ref1<std::int32_t> MELMOD,       // inout model word per element
             int LPU,                         // in    listing unit
             int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table (Pro_LoadElem, ProIntG, Pro_BeamType).
std::vector<InpproService> element_formulation_routines();

} // namespace zerin
