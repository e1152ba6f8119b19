// External pressure records: which elements carry hydrostatic external pressure (EXTPRES) and the
// sea data that the pressure needs (SURFLEV: highest and lowest surface, water density, gravity).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// MELPRS(e) := 1 for the elements of the EXTPRES records (every element for a record without
/// values), 0 for the others; TSEADA(1..4) := HISURF, LOSURF, DENSIT and gravity from the last
/// SURFLEV record (defaults -9.9e19, -9.9e19, 1024, 9.81). A fault: "*** ERROR IN PROEPR ***" with
/// its detail, IERR := -1, and the routine ends.
void PROEPR(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELPRS,
            Ref1<double> TSEADA, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> external_pressure_routines();

} // namespace zerin
