// The model phase of a new analysis (INPPRO): the structure reader, every record processor of the
// analysis records in one fixed order, the driver's own record processing and the final counts.
// Every routine the phase calls is reached by name through a table (inppro_services) that each
// record family fills with its own adapters, so that a test can put recording fakes in place of
// the processors; the processors not yet in the program are the stand-ins of
// records/record_standins.hpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// The routines the model phase calls, by name.
std::vector<InpproService>& inppro_services();
/// Puts the program's routines back into the table and removes the trace.
void reset_inppro_services();
/// Calls the routine of the table named NAME (after the trace); a name missing from the table is
/// an internal fault in every build.
void inppro_call(ModelPhase& M, std::string_view NAME);
/// inppro_call; true when the model phase's error flag is still clear afterwards.
inline bool inppro_ok(ModelPhase& M, std::string_view NAME) {
    inppro_call(M, NAME);
    return M.IERR == 0;
}
/// Called with the routine's name before every call of the model phase (nullptr: none).
void set_inppro_trace(void (*TRACE)(std::string_view NAME));

/// The model phase of a new analysis: turns every stored input record into the model's named
/// arrays and values. IERRPH := 0 on success, else 1 (after a failed PROUFR the magnitude of its
/// flag). Books and releases arrays: fetch held positions again afterwards.
void INPPRO(std::int32_t* IW,                    // inout work array, integer view
            double* RW,                          // inout the same work array, double view (record store)
            const std::int32_t* IDFRST,          // in    first record per identifier, 1-based, in reals
            const std::int32_t* IDLAST,          // in    last record per identifier
            const std::int32_t* IDNOCC,          // in    records per identifier
            int& IERRPH,                         // out   0, or the failure value
            const ModelPhaseServices& SERVICES); // in the routines of later subsystems

} // namespace zerin
