// The materials the INVISIBL record makes invisible.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// MATINV(1..n-1) := internal numbers of the material IDs of the first INVISIBL record.
void Pro_Invis(const RecordStore& S,            // in    record store
               int NMAINV,                      // in    length of MATINV (no more IDs are stored)
               int NMA,                         // in    materials
               Ref1<const std::int32_t> MEXMAT, // in    external material numbers
               Ref1<std::int32_t> MATINV,       // out   internal material numbers
               int LPU,                         // in    listing unit
               int& IERR);                      // out   -1 on a fault

/// This family's part of the model phase's routine table (Pro_Invis).
std::vector<InpproService> invisible_material_routines();

} // namespace zerin
