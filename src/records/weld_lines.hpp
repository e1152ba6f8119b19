// The WELDLINE records: a weld line by its two end nodes, one row of MWELDLIN per record; the
// weld-line routines that follow complete the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads every WELDLINE record into row k of MWELDLIN (NWELDLIN rows of MXWLDLIN words): the two
/// internal end nodes and 0. IERR := -1 at the first fault; rows written before it stay.
void Pro_WeldLine(const RecordStore& S,           // in    record store
                  int NWELDLIN,                   // in    rows booked
                  int MXWLDLIN,                   // in    words per row (at least 3)
                  Ref1<std::int32_t> MWELDLIN,    // out   weld-line rows
                  int NNP,                        // in    nodes
                  Ref1<const std::int32_t> MNPEX, // in    external node numbers
                  int LPU,                        // in    listing unit
                  int& IERR);                     // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> weld_line_routines();

} // namespace zerin
