// The passive model: MAKEPASS records make the elements inside a region or list passive (positive
// kind) or every element outside it (negative kind); afterwards the nodes that no active element
// uses any more (skipped nodes) are fixed, each is mapped to a kept node, and their loads and
// masses move there.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// MAKEPASS records into MELPAS (1 passive; no record makes an element active again); NPASS := the
/// passive elements. Kind |value 1|: 1 a box (7 values), 2 a slab (11 values), 3 element IDs (at
/// least 2 values, at most MXLIST IDs). MSCRA: NEL integers, TSCRA: MXLIST + 2 reals (scratch).
/// The first fault ends it with IERR := -1.
void MKPASS(const RecordStore& S, int NEL, const std::int32_t* MELEX, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const std::int32_t* MELECC, const double* TCOORD, const double* ECC,
            std::int32_t* MELPAS, int& NPASS, std::int32_t* MSCRA, double* TSCRA, int MXLIST, int LPU,
            int& IERR);
/// The skipped nodes of the passive model, with every array found by name: their six boundary
/// codes set to 1, the map MSN2KN to kept nodes booked and filled, their loads (CLOADI, DLOADI) and
/// masses (TNMASS) moved to the kept nodes, the map printed on the screen and the listing, and
/// NSKIPNOD stored. A fault writes " * ERROR   IN ROUTINE Pass00 *" and subtracts 1 from IERR.
void Pass00(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> passive_model_routines();

} // namespace zerin
