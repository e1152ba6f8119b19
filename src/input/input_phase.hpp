// The input phase of a run: the start-up prompts for the file prefixes, the opening of the input
// files, the listing and the result database, the reading of every input file into the record
// store with the control-parameter records, the restart positioning of an old listing, and the
// storing of the run's texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/units.hpp"

namespace zerin {

/// Longest answer to a prompt, and longest file name the run keeps (its file table, ICRPRE and the
/// result-database library hold 255 characters).
inline constexpr int kAnswerLength = 256;
inline constexpr int kFileNameLength = 255;

/// The run's texts and files that the input phase reads and fills.
struct InputTexts {
    const std::string* EXTENS; // in    25 file extensions of 3 characters, unit 1 first
    std::string_view RELEASE;  // in    release text, 8 characters
    std::string_view VERSION;  // in    version text, 3 characters
    const std::int32_t* IDATE; // in    8 words (YY-MM-DD)
    const std::int32_t* ITIME; // in    8 words (HH:MM:SS)
    std::string* TITLE;        // inout 4 text lines of 72 characters (4: program label)
    std::string* FILES;        // out   5 file names of 256 characters
    int* IUNITS;               // out   5 unit numbers (0: skipped)
    std::int32_t* ICRPRE;      // out   result prefix, 255 words, one character each
};
/// The record store the input files are read into.
struct InputStore {
    std::int32_t* IDNOCC; // inout records per identifier, 1000 words
    std::int32_t* IDLAST; // inout last record per identifier
    std::int32_t* IDFRST; // inout first record per identifier
    double* RW;           // inout work space, real view (the record store)
    int IRVFST;           // in    first position of the record store, 1-based, in reals
    int& IRVLST;          // out   position of the store's end mark, 1-based, in reals
    int LASTRV;           // in    last position the store may use
};
/// Input phase: prompts, files, record store and control records. Sets IERR non-zero on failure
/// after writing the fatal-error line with the sub-phase tag.
void INPUT(const InputTexts& X,    // inout texts, file names and units
           const InputStore& S,    // inout the record store
           std::int32_t* MSTRU,    // inout structure record
           double* SURFPL,         // out   20 surface-plot values
           int& IRSTLC,            // out   restart load combination
           int& IRSTST,            // out   restart step
           int LPUDMP,             // in    unit of the array dump file
           int& IERR,              // out   0, or non-zero after a failed step
           int* NLINES = nullptr); // out   input lines read over all files (not given: not kept)

/// Asks for one file prefix on LTO, reads it from LTI and opens PREFIX.EXT on LUNIT. Returns with
/// LUNIT = 0 for a skipped optional file; IERR := -1 after five failed tries. A quit word ends the run.
void FILEOP(std::string_view PROMPT,               // in    prompt text
            std::string_view EXT,                  // in    extension (its first 3 characters are used)
            std::string_view STATUS,               // in    "OLD" or "UNKNOWN"
            int IOPT,                              // in    1: optional file, 0: required
            int LTI,                               // in    input unit
            int LTO,                               // in    screen unit
            int& LUNIT,                            // inout unit to open; 0 when skipped
            std::string& FILNAM,                   // out   file name, 256 characters
            int& IERR,                             // inout error counter
            UnitAction ACTION = UnitAction::Read); // in    ReadWrite only for a file the run writes
/// Opens the result database named after the listing FILNAM (".out" replaced by EXT); IERR := 1
/// when it cannot be opened.
void FILRAF(std::string_view EXT, std::string_view STATUS, int MXFARR, int LTI, int LTO, int LUNIT,
            std::string& FILNAM, int& IERR);
/// Reads the old listing on LUNIT to its end, noting where each step's print ends; never fails.
void FILSCH(std::string_view FILNAM, int IRSTLC, int IRSTST, int LTO, int LPU, int LUNIT, int& IERR);
/// Once the result database has given and accepted the restart combination IRSTLC and step
/// IRSTST: ends the old listing on LUNIT after that step's print and moves what this run has
/// written since up to there. Nothing changes when FILSCH found no such place.
void restart_listing_cut(int IRSTLC, // in    restart combination
                         int IRSTST, // in    restart step
                         int LUNIT); // in    listing unit
/// Stores the title lines, file names, version and release texts in ICTEXT, one row each.
void STOTXT(std::int32_t* ICTEXT,     // inout rows of ICTEXT(1) words; ICTEXT(2) rows
            const std::string* TITLE, // in    3 title lines
            const std::string* FILES, // in    5 file names
            std::string_view VERSION, // in    version text
            std::string_view RELEASE, // in    release-date text
            int LPU,                  // in    print unit
            int& IERR);               // inout error counter (-1 on failure)

} // namespace zerin
