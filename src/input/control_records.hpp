// Control-parameter records: the analysis-control records of the stored input turned into the
// fields of the global control blocks and named values of the structure record.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Reads the control-parameter records (the first record of each keyword, every SWITCHES record).
/// IERR returns 0, or a positive number when the reader failed (also on a value used as an integer
/// that is NaN or beyond 32 bits). Keeps the ship-impact and event limits, the initial time and the
/// QUILMORE times from one call to the next (until reset_run_state).
void CTRPAR(const std::int32_t* IDNOCC, // in    records per identifier
            const std::int32_t* IDFRST, // in    first record per identifier, 1-based, in reals
            const std::int32_t* IDLAST, // in    last record per identifier
            const double* RW,           // in    record store (real view, RW[0] is position 1)
            double* SURFPL,             // out   SURFPLOT values, at least 20
            std::int32_t* MSTRU,        // inout structure record
            int& IRSTLC,                // out   restart load combination (negated time in thousandths)
            int& IRSTST,                // out   restart step
            std::string* TITLE,         // inout three title lines of the caller's length
            int& IERR);                 // out   0 or the positive error count
/// Reads every SWITCHES record into nine named values; IFLAG := -1 on failure, else untouched. The
/// value of the last SWITCHES record is kept for the next record and the next call.
void Pro_Switches(const double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
                  std::int32_t* MSTRU, int LPU, int& IFLAG);

} // namespace zerin
