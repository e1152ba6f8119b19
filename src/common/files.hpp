// File opening on numbered units by codes, the program's own directory, prompts, date and time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Opens unit LUNIT by codes: ISTAT 1 unknown, 2 old, 3 new, 4 scratch; IACC 20 direct (LREC
/// words), 30 direct (128 words), other sequential; IFORM 1 formatted, 2 unformatted; IBLANK 1
/// zero. IERR 0, -901 illegal unit, -902 illegal record length, or -|I/O status|.
void FILOPN(std::string_view NAME, int LUNIT, int ISTAT, int IACC, int IFORM, int IBLANK, int LREC,
            int IPRINT, int LPU, int& IERR);
/// Opens a formatted sequential text file: ISTAT > 0 an existing one, 0 old or new. IERR := -1 on failure.
void OPNSEQ(std::string_view NAME, int LUNIT, int ISTAT, int& IERR);
/// Opens the existing text file NAME in directory DIR on LUNIT. A reference $(ZERIN_HOME) in DIR is
/// replaced by that environment variable (the program's only one); any other reference, an unset or
/// empty variable, or a path that is not a regular file fails. The path is only ever opened as a data
/// file. IERR := -1 on failure, with " Can not open : " and the path on MSGUNIT when MSGUNIT >= 1.
void OPNENV(std::string_view DIR, std::string_view NAME, int MSGUNIT, int LUNIT, int& IERR);
/// NAME := the run prefix (the first min(N, 256) character words of ICRPRE, trailing blanks dropped)
/// followed by TAIL; false when the prefix cannot be read or the name would exceed 256 characters.
bool prefix_file(const std::int32_t* ICRPRE, std::int64_t N, std::string_view TAIL, int LPU,
                 std::string& NAME);
/// Opens NAME on unit LU as a new file (an older, longer file of that name must not keep its tail);
/// false when it cannot be opened.
bool open_fresh(int LU, const std::string& NAME);
/// Opens an existing data file by the name part of NAME in the program's directory (DIR not read).
void OPNPGD(std::string_view DIR, std::string_view NAME, int LPU, int LUNIT, int& IERR);
/// TEXT := full path of the running executable, padded or cut to TEXT's length.
void PGMPTH(std::string& TEXT);
/// Blanks the characters after the last "\" or "/" of a path.
void DIRPRT(std::string& TEXT);
/// TEXT := the program's directory with its trailing separator.
void PGMDIR(std::string& TEXT);
/// Replaces a path by its name part (after the last "\" or "/"), left-justified.
void FILNAM(std::string& TEXT);
/// Writes a blank and the first 80 characters of PROMPT, leaving the line open.
void WRPRMT(int LPU, std::string_view PROMPT);
/// Current local date and time, the year in full.
void DATTIM(int& IYEAR, int& IMONTH, int& IDAY, int& IHOUR, int& IMIN, int& ISEC);
/// W(1..8) := YY-MM-DD (TIME false) or HH:MM:SS (TIME true) of the date and time given, one
/// character followed by three blanks per word.
void datetime_words(int IYEAR, int IMONTH, int IDAY, int IHOUR, int IMIN, int ISEC, bool TIME,
                    std::int32_t* W);
/// W(1..8) := YY-MM-DD, one character followed by three blanks per word.
void DATSTR(std::int32_t* W);
/// W(1..8) := HH:MM:SS, one character followed by three blanks per word.
void TIMSTR(std::int32_t* W);
/// CPU time of the process in seconds minus T0 (single precision).
float CPUDIF(float T0);

} // namespace zerin
