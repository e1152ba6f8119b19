// KESTRUNES time-series files: equally spaced series of single-precision values in one
// direct-access file of 512-byte sectors, addressed by a series number (1 to 512) and a version
// number (1 to 102). Sector 1 holds the 25-word header, sectors 2 to 5 the directory (the first
// sector of each series' table), then the file text; each series has a table of 102 five-word
// version entries (first sector, and the lengths of blocks 0 to 3) and each version its blocks:
// the time step and a zero word, the text words, the values, each from a new sector.
//
// The library keeps the header, the directory and one series table of one file in memory (a
// named block). Reports go to the message unit and begin " *** ERROR *** KESTRUNES.LIBRARY
// routine: -NAME-"; a message unit of 0 or below suppresses them, the codes are still returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

constexpr int kTsfMaxSeries = 512;   // series numbers 1 to 512
constexpr int kTsfMaxVersions = 102; // version numbers 1 to 102

/// Default channel name K (1 to 6) of the library's reports: "Channel - K ", 12 characters.
std::string_view tsf_channel_name(int K);

/// Opens the time-series file NAME on unit LUN (direct access, 128-word sectors) with status
/// ISTAT (1 unknown, 2 old, 3 new, 4 scratch) and takes the found name back into NAME when it
/// fits. Names longer than 80 characters are refused (-36, the system's "name too long").
void OPNTSF(int LUN,           // in    unit 1 to 99
            std::string& NAME, // inout file name field (its size is the field length)
            int ISTAT,         // in    open status code
            int LPU,           // in    message unit
            int& IERR          // out   0, -901, -902, -990, or the negated system status
);
/// Makes the open file on LUN an empty time-series file with the NTEXT words of TEXT as file text.
void TSFINI(int LUN,                  // in    unit
            int NTEXT,                // in    text words (0: none)
            const std::int32_t* TEXT, // in    NTEXT words
            int LPU,                  // in    message unit
            int& IERR                 // out   0 or the sector routine's code
);
/// Writes version IVER of series ISER: NVAL values at the step DT, with NTEXT text words; in the
/// old place when it fits, else at the end of the file.
void WTS(int LUN,                  // in    unit
         int ISER,                 // in    series number 1 to 512
         int IVER,                 // in    version number 1 to 102
         int NTEXT,                // in    text words
         int NVAL,                 // in    values
         float DT,                 // in    time step
         const std::int32_t* TEXT, // in    NTEXT words
         const float* VALUES,      // in    NVAL values
         int LPU,                  // in    message unit
         int& IERR                 // out   0, -1, -3, -4 or 10 x the sector routine's code
);
/// Closes the file on LUN (ISTAT 1 keep, 2 delete, other plain) and forgets it.
void CLSTSF(int LUN, int ISTAT, int LPU, int& IERR);
/// Brings the header and directory of the file on LUN and the table of series ISER into memory.
/// ISTAT: 0, 1 (a new series), -1/-2 (identification), -5 (name request) or 10 x a sector code.
void TSFKEY(int LUN, int ISER, int LPU, int& ISTAT);
/// Checks the identification of the header in memory: 0, -1 not a time-series file, -2 other version.
void TSFVER(int LUN, int LPU, int& IERR);
/// Resets the library state: no current unit or series, header, directory and table zero, the
/// next free sector 1, the current name " <unknown> ".
void TSFRST();

/// File inquiry by unit (1 to 127) or else by name. NAME and LUN are returned for an open unit or
/// an existing file (the name after its last "/", at most 255 characters). |IPRINT| is the report
/// unit of failures; IPRINT > 0 also prints the results. IERR 0, -1 illegal inquiry, -2/-3 failed
/// inquiry by unit/by name.
void GETFIF(int& LUN,            // inout unit (returned when found by name)
            std::string& NAME,   // inout file name
            std::string& ACCESS, // out   "DIRECT" or "SEQUENTIAL", 12 characters
            std::string& FORM,   // out   "FORMATTED" or "UNFORMATTED", 12 characters
            bool& EXISTS,        // out   the file exists
            bool& OPENED,        // out   the file is connected
            int& NEXTREC,        // out   next record of a direct-access unit (>= 1)
            int& RECL,           // out   record length (words when unformatted), >= 0
            int IPRINT,          // in    print switch and report unit
            int& ISTAT,          // out   system status of the inquiry
            int& IERR            // out   0 or a code (see above)
);
/// GETFIF for the name and unit only.
void GETFNM(int& LUN, std::string& NAME, int IPRINT, int& ISTAT, int& IERR);

/// The part of PATH after its last "/".
std::string BASNAM(std::string_view PATH);
/// Writes a blank line and " *** Computer error flag =" with ICODE in 5 digits.
void ERRFLG(int LPU, int ICODE);
/// Date code YYMMDD: (year modulo 100) x 10000 + month x 100 + day.
int DATCOD(int IYEAR, int IMONTH, int IDAY);
/// Time code HHMMSS: hour x 10000 + minute x 100 + second.
int TIMCOD(int IHOUR, int IMIN, int ISEC);
/// Sectors from sector 1 to the end of four consecutive blocks of A, B, C and D words.
int NSECTS(int A, int B, int C, int D);
/// Sets N integer words to IVAL.
void IFILL(std::int32_t* IA, int N, int IVAL);
/// True when one word can be read from sector ISEC of unit LUN.
bool RECPRB(int LUN, int ISEC);
/// Position of the first non-blank character (0 for a blank text).
int FNBPOS(std::string_view TEXT);
/// Position of the last non-blank character (0 for a blank text).
int LNBPOS(std::string_view TEXT);
/// Position of the last non-blank character (0 for a blank text); the same as LNBPOS.
int LSTNBL(std::string_view TEXT);

} // namespace zerin
