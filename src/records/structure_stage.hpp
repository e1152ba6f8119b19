// The first stage of the model phase: the input counts, the structure reader of the ZEF or the
// SESAM form and, for ZEF, the load tables put into load-case order and copied into the model's
// load arrays.
#pragma once

#include <cstdint>

#include "records/phase_state.hpp"

namespace zerin {

/// Steps 1 to 4 of the model phase: dynamic-impact counts, input counts, page break, structure
/// reader. M.IERR non-zero on a failure (the failing routine has written its message).
void Inp_Structure(ModelPhase& M);
/// The ZEF structure path: load scratch tables, ZEFSTR, general matrix data, zone counts, surface
/// loads, combinations, load-case order, copy into CLOADI/DLOADI/GLOADI, node masses.
void Inp_ZefPath(ModelPhase& M);
/// Checks that every load-case row MEXLOA(1..NLDCS) names a row of the tables (0 drops the row);
/// IERR := -1 with a message naming the number otherwise.
void Inp_ChkLoadMap(Ref1<const std::int32_t> MEXLOA, // in    load-case map
                    int NLDCS,                       // in    rows of the load tables
                    int LPU,                         // in    listing unit
                    int& IERR);                      // inout error flag

} // namespace zerin
