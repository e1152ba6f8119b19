// Records that act in no run of the kind given: a dynamic record (damping, initial velocities, the
// time integration's parameters, result channels of the .dyn file) in a static run, a record whose
// partner record is missing (DAMPDATA without ELEMDAMP, JNTCLASS without joints), a time history
// (TIMEHIST) whose number no record names. Each such record is named in a warning, with the kind of
// run it acts in (a history: its number and the records that name histories); the run goes on without
// it.
#pragma once

#include <string>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The warning lines for the records of S that act in no run of S's kind (none: empty). A restart
/// (CRESTART) takes its run kind from the stored run and is passed over.
std::vector<std::string> idle_record_lines(const RecordStore& S);

/// Writes idle_record_lines on the listing LPU and the screen.
void Chk_IdleRecords(const RecordStore& S, int LPU);

/// This family's part of the model phase's routine table.
std::vector<InpproService> idle_record_routines();

} // namespace zerin
