// The run's structure, control and identification data on the result database: the size words of
// the structure record, the run history line, the load-specification history, the three text
// arrays of the run, the structure data (new runs only) and the control data; the names of the
// global result quantities; and the coordinates kept when the initial-time phase ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "workarray/named_values.hpp"

namespace zerin {

/// One size word of the structure record and its control-block word.
struct SizeWord {
    ValueKey name;         // named integer in MSTRU
    std::int32_t* word;    // control-block word of the same name
    bool restored;         // read back by the restart recall
};
/// The size words in the order they are put into MSTRU ("IEPSIT" is not among them: it is a real).
std::span<const SizeWord> size_words();

/// Stores the run's structure record sizes, history line, load specifications, identification
/// texts, structure data (unless a restart) and control data. IERR 0, or -48 after its message.
void STOSTR(std::int32_t* IW,          // inout work array
            double* RW,                // inout the same work array as doubles
            const std::string* CHEAD,  // in    NHEAD run headings of 72 characters
            const std::string* CFILES, // in    NFILES file names of 256 characters
            std::string* CHHIST,       // inout NHIST run history lines of 76 characters
            int NHEAD,                 // in    heading lines
            int NFILES,                // in    file names
            int NHIST,                 // in    history lines
            std::string_view RUNTXT,   // in    48-character text of the run
            const std::int32_t* IDATE, // in    start date, 8 character codes (yy-mm-dd)
            const std::int32_t* ITIME, // in    start time, 8 character codes (hh:mm used)
            int& IERR);                // out   0, -48 on failure
/// The run history line (76 characters): run number, date, hh:mm, CPU hours:minutes:seconds, text.
std::string run_history_line(int IRUN, const std::int32_t* IDATE, const std::int32_t* ITIME, float CPU,
                             std::string_view RUNTXT);
/// Appends one load-specification row per load (run, MLOADI words 1-2 / MLOADR words 1-4) from the
/// first free MLSPEC row (words 1-3 all 0). IERR := -48 when the rows would pass MXLSPC or a row has
/// fewer than 4 words.
void Add_LoadSpec(int IRUN,                   // in    run number
                  int NLOADS,                 // in    loads
                  const std::int32_t* MLOADI, // in   2 integers per load
                  const double* MLOADR,       // in    5 reals per load
                  int MXLDPR,                 // in    words per row
                  int MXLSPC,                 // in    rows
                  std::int32_t* MLSPEC,       // inout MXLDPR x MXLSPC integers
                  double* TLSPEC,             // inout MXLDPR x MXLSPC reals
                  int& IERR);                 // out   -48 when the history is full
/// Writes the three identification text arrays as character arrays 3, 4 and 5 on LUNRAF.
void PUTFIX(const std::string* CHEAD, const std::string* CFILES, const std::string* CHHIST, int NHEAD,
            int NFILES, int NHIST, int LUNRAF, int LPU, int& IERR);
/// The 40-character names of the first MXGLPR global result quantities into ICGRES (40 words each).
void STGRES(std::int32_t* ICGRES, // out   40 x MXGLPR words
            int MXGLPR,           // in    quantities per row (at most 37)
            int ICOB,             // in    1: buoyancy quantities
            int IICE,             // in    1: ice force quantities
            int LPU,              // in    listing unit
            int& IERR);           // inout error counter
/// The 37 names of the global result slots (blank when not used).
std::string global_result_name(int SLOT, int ICOB, int IICE);
/// Stores the coordinates TCOORD as the structure-data record (the coordinates at the initial time).
void INIFIN(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin
