// The turbines' state kept with the restart data (array CTRLSTAT): what the control records, the
// built-in baseline controller, the occurrences, the magnets and the rotor's induced wind carry from
// one step to the next lives in structure arrays, stored once before the first step, in named values
// of the structure record, which a restart recalls as the stored run left them at its end, and in the
// controller's private storage, which a restart would otherwise take from the start of the run. The
// spring-force records that the controllers and the force histories drive (SPRFRC, with the forces
// they last applied) are not stored at all: without them a restarted run applied no spring force.
//
// CTRLSTAT (reals): word 1 is 1 when the state is kept (0: none), word 2 the number of words that
// follow; then CTRLDATA (its booked length), the baseline controller's private state
// (kBaselineStateWords, only after control records), OCC_PACK (its booked length), the named values "iOccBegn", "Occ_Time" and
// "dXWakMax" (two words each: whether the value was set, and the value), word 13 of the first wind
// record (the gust an occurrence armed), TMAGDAT, DAMPDEP and SPRFRC (each its booked length).
#pragma once

#include <cstdint>

namespace zerin {

/// Copies the turbines' state into CTRLSTAT, before the restart data of a step are stored; nothing
/// when CTRLSTAT is empty (a model without turbine controls, magnets, spring forces or blades).
void keep_controller_state(std::int32_t* IW, // inout work space, integer view
                           double* RW);      // inout the same, real view (CTRLSTAT written)
/// Puts back the state kept in CTRLSTAT by the stored run, after the recall of a restart step:
/// the control records, the baseline controller, the occurrences, the magnets, the spring forces and
/// the rotor's wake go on as the stored run left them at that step. false (nothing changed) when CTRLSTAT holds no state or does not fit the
/// arrays of this run.
bool resume_controller_state(std::int32_t* IW, // inout work space, integer view
                             double* RW,       // inout the same, real view
                             int LPU);         // in    listing unit
} // namespace zerin
