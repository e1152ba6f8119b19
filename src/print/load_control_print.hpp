// Load control pages of the input echo: the combination-style load control, the time-style load
// control with its load-history assignment, the time history definitions, the load combinations and
// the displacement control.
#pragma once

#include <cstdint>

namespace zerin {

/// Combination-style load control: title and heads, then the entries up to the first whose load
/// combination is below 1 (at most MXLSPC).
void print_load_control(int MXLSPC,                 // in    load-control entries
                        const std::int32_t* MLOADI, // in    2 integers per entry
                        const double* MLOADR,       // in    5 reals per entry
                        int LPU);                   // in    listing unit
/// Time-style load control (one row per load definition) and the load-history assignment.
void PRILCT(int NLOADS,                 // in    load definitions
            const double* CTRLOA,       // in    10 reals per definition
            const std::int32_t* LOAHST, // in    (load case, time history) per entry
            const std::int32_t* MEXHST, // in    external time-history numbers
            int NLOHST,                 // in    entries of LOAHST
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count (never changed)
/// Time history definitions in external-number order; points beyond the history's row are not
/// read. A history without an order position (external number 0) is an error: IERR := -1.
void PRITHI(int NTHIST,                 // in    time histories
            int MXTHST,                 // in    reals per history
            const std::int32_t* MEXHST, // in    external numbers
            const double* TIMHST,       // in    MXTHST reals per history
            int LPU,                    // in    listing unit
            int& IERR);                 // inout -1 on a failure
/// Load combinations (rows whose three load cases are all 0 are skipped).
void print_load_combinations(int NLCOMB, const std::int32_t* MCOMB, int LPU);
/// Displacement control: entries up to the first with node 0 (at most MXCNDS).
void print_displacement_control(int MXCNDS,                 // in    control-node entries
                                const std::int32_t* MCNODI, // in    (internal node, direction) per entry
                                const double* MCNODR,       // in    weight per entry
                                const std::int32_t* MNPEX,  // in    external node numbers
                                int LPU);                   // in    listing unit

} // namespace zerin
