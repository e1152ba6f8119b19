// Stand-ins for the record processors and model-preparation routines that the model phase calls
// and that are not yet in the program. One routine serves them all: it refuses the stored records
// that the missing routine would read and that nothing else in the program consumes (one
// "*** NOT YET AVAILABLE IN THIS PROGRAM: KEYWORD" line per keyword present and an input error),
// so that a model the program cannot yet read fails instead of running as if its records had been
// used; otherwise it does nothing. When a routine arrives, its adapter joins its family's part of
// the routine table and its rows leave the tables of record_standins.cpp.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin::standin {

/// A record kind that a missing routine would read and that no routine of the program consumes.
struct RefusedRecord {
    std::string_view routine; // the missing routine (its name in the routine table)
    std::string_view keyword; // the record keyword
    // true for a record that carries what only the missing routine reads (nullptr: every record)
    bool (*carries)(const ModelPhase& M, RecordCursor& C);
};

/// The stand-ins' part of the model phase's routine table: every missing routine (none: every
/// routine of the model phase is in the program).
std::vector<InpproService> standin_routines();
/// Refuses the stored records that the routine NAME would read: for each of its record kinds with
/// records that carry its data, one "NOT YET AVAILABLE" line (with their count) on M.LPU and
/// M.IERR decremented.
void refuse_records(ModelPhase& M, std::string_view NAME);
/// The table of refused record kinds, routine by routine in the order of the phase.
std::span<const RefusedRecord> refused_records();
/// Refuses the stored records whose work the program does not do (analyses whose routines are
/// stand-ins, records no routine reads): one "NOT YET AVAILABLE" line per keyword present, naming
/// what it asks for, and M.IERR decremented. Called before anything is set up.
void refuse_unavailable(ModelPhase& M);

} // namespace zerin::standin
