// The run's event records: at the end of every step the events of the step (hinges, unloadings,
// fractures, spring branch changes ...) are copied from the step's event list MEVENT into the
// records MEVREC (the triple) and TEVREC (the time or step number), so that the whole history of
// events can be stored with the results.
#pragma once

#include <cstdint>

namespace zerin {

/// Event type that is never recorded ("SLEEP").
inline constexpr int kSleepEvent = 9;

/// Copies the step's NEVENT triples of MEVENT (all but "SLEEP" events) into the records after
/// NEVREC. Once the table is full the remaining events are dropped; the call that fills it writes
/// one warning line.
void Event_Record(std::int32_t* MEVREC,       // inout event records, MXEVTPR integers each
                  double* TEVREC,             // inout time of each record, MXEVTPR reals each
                  int& NEVREC,                // inout records used
                  int MXEVREC,                // in    capacity in records
                  int NEVENT,                 // in    events of the step
                  const std::int32_t* MEVENT, // in    event triples (element, position, type)
                  int NSTEP,                  // in    step number
                  double TIME,                // in    time of the step
                  int NEWLTY,                 // in    1 time-based analysis: the time is recorded
                  int MXEVTPR,                // in    words per record (at least 3)
                  int LPU,                    // in    listing unit
                  int& IERR);                 // out   0
/// Event_Record on the named arrays and values of the work space; stores the new "NEVREC".
void Event_Record00(std::int32_t* IW, // inout work space, integer view
                    double* RW,       // inout work space, real view
                    int NEVENT,       // in    events of the step
                    int NSTEP,        // in    step number
                    double TIME,      // in    time of the step
                    int LPU,          // in    listing unit
                    int& IERR);       // inout error counter, decremented on a failure

} // namespace zerin
