// Load control records: the classic control record (CZERIN, CPRAVAL or CDYNAMIC) with its load
// groups, the LOADHIST pairs that tie load combinations to time histories, the analysis intervals
// of the time-based form (STATIC, DYNAMIC), and the check that every history used by LOADHIST
// starts at zero.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads the load-control records into MLOADI/MLOADR (classic form, NEWLTY 0), LOAHST (every
/// LOADHIST record) and CTRLOA (time-based form, NEWLTY 1: one row of 10 reals per STATIC or
/// DYNAMIC record in input order, end times not decreasing). NLOHST := LOADHIST pairs stored.
/// IERR := -1 at the first fault; the arrays keep what was stored before it.
void PROCZE(const RecordStore& S,            // in    record store
            int& NLOADS,                     // inout in: load entries MLOADI holds; out: intervals (NEWLTY 1)
            Ref1<std::int32_t> MLOADI,       // out   2 words per load entry
            Ref1<double> MLOADR,             // out   5 reals per load entry
            int NLCOMB,                      // in    load combinations
            int MXLDCS,                      // in    load cases (the combination limit when NLCOMB is 0)
            Ref1<double> CTRLOA,             // out   10 reals per analysis interval
            int MXLDS,                       // in    rows CTRLOA holds
            Ref1<std::int32_t> LOAHST,       // out   2 words per LOADHIST record
            int& NLOHST,                     // out   LOADHIST pairs stored
            Ref1<const std::int32_t> MEXHST, // in   external time-history numbers
            int NTHIST,                      // in    time histories
            int NEWLTY,                      // in    1: time-based load control
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag
/// Checks that every time history named by a LOADHIST pair starts at zero: type 1 at (0, 0),
/// type 6 with a zero first factor. IERR := -1 at the first history that does not.
void Chk_LoaHst(Ref1<const std::int32_t> LOAHST, // in    2 words per pair: combination, internal history
                int NLOHST,                      // in    pairs
                Ref1<const double> TIMHST,       // in    MXTHST reals per history
                int MXTHST,                      // in    reals per history
                Ref1<const std::int32_t> MEXHST, // in    external time-history numbers
                int LPU,                         // in    listing unit
                int& IERR);                      // inout error flag

/// The load cases a maximum-load search installs as static loads before the step loop (MAXWAVE,
/// MAXWIND, MAXICE): 0 no search; -1 the search takes the one case that has such loads; > 0 the case
/// the search was given.
struct LoadSearches {
    int wave = 0; // WAVEDATA and CURRENT cases
    int wind = 0; // WINDFIEL cases
    int ice = 0;  // ICELOAD cases
};
/// Refuses, on the listing and the screen, every WAVEDATA, CURRENT, WINDFIEL or ICELOAD record whose
/// load case an entry of the classic control record (CZERIN, CPRAVAL, CDYNAMIC) applies, unless a
/// maximum-load search installs that case: a run of load levels evaluates those loads at no time,
/// so the case would act with zero load. Each such record kind and case is named once with the
/// control record and the remedy. Nothing is checked in a time-based run (NEWLTY 1). IERR := -1
/// after a refusal.
void Chk_EnvRunKind(const RecordStore& S,            // in    record store
                    int NEWLTY,                      // in    1: time-based load control
                    Ref1<const std::int32_t> MLOADI, // in    2 words per load entry (PROCZE)
                    Ref1<const double> MLOADR,       // in    5 reals per load entry
                    int NLOADS,                      // in    load entries
                    Ref1<const std::int32_t> MCOMB,  // in    4 words per load combination
                    int NLCOMB,                      // in    load combinations
                    const LoadSearches& SEARCH,      // in    cases the maximum-load searches install
                    int LPU,                         // in    listing unit
                    int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> load_control_routines();

} // namespace zerin
