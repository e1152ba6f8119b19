// Element end fixations of a model read in SESAM form: the BELFIX records define numbered sets of six
// flags (1 connected, 0 released; 2 for connected in a transformed system), the GELREF1 records (one
// per element, in element order) give each element end its set, for all nodes or node by node. The
// codes go into MELFIX, one six-digit code per element node, laid out like the connectivity.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// MELFIX from the NBLFIX BELFIX records and the NEL GELREF1 records; MEXFIX gets the set IDs and
/// MSCRA (NBLFIX words) their codes. The first fault writes "*** ERROR IN SESFIX ***" with its detail
/// lines, IERR := -1, and ends the call.
void SESFIX(const RecordStore& S, int NBLFIX, int NEL, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> MEXFIX, Ref1<std::int32_t> MELFIX,
            Ref1<std::int32_t> MSCRA, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> end_fixation_routines();

} // namespace zerin
