// Time-history records: every TIMEHIST record into a column of the history table TIMHST and its
// external number into MEXHST, and the dump of the tabulated histories that a record of type 999
// asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads at most NTHIST TIMEHIST records (history ID, type, data) into TIMHST, one column of
/// MXTHST reals each (type 1: 1.0, points k, k pairs of time and factor; type 6: 6.0, n - 3, the
/// values from 3 on; any other type: the values from 2 on, type 4 with item 4 preset to -1e30).
/// IERR := -1 at the first fault. A record of type 999 asks for the dump: after all records
/// are read the histories are dumped on unit 40, the unit is closed and the run stops (RunAbort
/// with status 0).
void PROTHI(const RecordStore& S,      // in    record store
            int NTHIST,                // in    histories
            int MXTHST,                // in    reals per history
            Ref1<std::int32_t> MEXHST, // out   external history numbers
            Ref1<double> TIMHST,       // out   MXTHST reals per history
            int LPU,                   // in    listing unit
            int& IERR);                // inout error flag
/// Writes every type-1 history with a constant positive time increment on unit LUN: the heading
/// with its ID and increment, its factors and its last time; then the end line.
void ProThi_Dump(int NTHIST,                      // in histories
                 int MXTHST,                      // in reals per history
                 Ref1<const std::int32_t> MEXHST, // in external history numbers
                 Ref1<const double> TIMHST,       // in MXTHST reals per history
                 int LUN);                        // in output unit

/// This family's part of the model phase's routine table.
std::vector<InpproService> time_history_routines();

} // namespace zerin
