// Per-element property changes after the groups exist: another material or geometry (CHG_MAT,
// CHG_GEO), non-structural and structural again (NONSTRU, STRUCTEL), grout material (GROUTED).
// Each record names its target, then an input format type (1 element IDs, 2 material IDs,
// 3 geometry IDs, 4 every element, 5 group IDs) and the IDs. Records are taken in stored order; a
// later record overrides an earlier one. The first fault ends the processor with IERR := -1;
// flags set by earlier records stay.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/groups.hpp"

namespace zerin {

/// CHG_MAT records (format types 1, 3, 4, 5) into MELMAT, then CHG_GEO records (1, 2, 4, 5) into
/// MELGEO; T.MELMAT and T.MELGEO are written.
void Pro_ChgProp(const RecordStore& S, const ElementTables& T, int NELGRP, const GroupArrays& G, int LPU,
                 int& IERR);
/// NONSTRU records (types 1 .. 5; 4 sets IVIZPASS := 1 and selects nothing; the older forms -1 and 0
/// are skipped) set MELPAS := 1, then STRUCTEL records (1, 2, 3) set MELPAS := 0. NPASS := elements
/// with MELPAS 1.
void Pro_NonStru(const RecordStore& S, const ElementTables& T, Ref1<std::int32_t> MELPAS, int NELGRP,
                 const GroupArrays& G, int& IVIZPASS, int& NPASS, int LPU, int& IERR);
/// GROUTED records (types 1, 2, 3, 5) set MELGROUT := the internal index of the grout material; with
/// MATYP given, a grout material of type 1 (its words 6 to 14 the steel defaults) is a fault.
void Pro_Grout(const RecordStore& S, const ElementTables& T, Ref1<std::int32_t> MELGROUT, int NELGRP,
               const GroupArrays& G, int LPU, int& IERR, Ref1<const std::int32_t> MATYP = {});

/// This family's part of the model phase's routine table.
std::vector<InpproService> property_change_routines();

} // namespace zerin
