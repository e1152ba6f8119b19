// Defaults of a run: CTLDEF sets the control blocks, the file-extension table, the run texts and
// the named values of the structure record before anything is read.
#pragma once

#include <cstdint>
#include <string>

#include "common/control_blocks.hpp"

namespace zerin {

/// Puts every kept value back to its start (reset_run_state), then sets the defaults of the
/// control blocks, the file-extension table, the run texts and the named values of the structure
/// record; clears the record-store index. May not book or release.
void CTLDEF(std::int32_t* IW,     // inout work space, integer view (MSTRU is found by name)
            double* RW,           // in    work space, real view
            int NIDS,             // in    identifiers: words of IDNOCC, IDLAST, IDFRST cleared
            int NFILES,           // in    number of file names
            int NTITLE,           // in    number of title lines
            int NHIST,            // in    number of history texts
            std::int32_t* IDNOCC, // out   NIDS words
            std::int32_t* IDLAST, // out   NIDS words
            std::int32_t* IDFRST, // out   NIDS words
            std::string* EXTENS,  // out   kExtensionUnits texts of 3 characters, unit 1 first
            std::string* HISTRY,  // out   NHIST texts, blanked at their length
            std::string* TITLE,   // out   NTITLE texts, blanked at their length
            std::string* FILES,   // out   NFILES texts, blanked at their length
            std::string& RUNID,   // out   blanked at its length
            std::int32_t* IDATE,  // out   8 words: YY-MM-DD, one character per word
            std::int32_t* ITIME); // out   8 words: HH:MM:SS, one character per word

} // namespace zerin
