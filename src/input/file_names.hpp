// File names given in FILENAME records (a kind word and a file name), read again from the input
// files themselves because the stored records cannot hold a name as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zerin {

/// Type of a word that looks like a number but cannot be read as one (such as 1.2.3).
inline constexpr int kUnreadableNumber = -1;

/// FILNAM := the file name of the first FILENAME record of kind KIND (on four characters) in the
/// control, structure or additional file (rows 1 to 3 of ICFILE); blank when there is none.
void INP_0200(const std::int32_t* ICFILE, // in: run file names, rows of 256 words, one character each
              int LUNIT,                  // in: unit to open the files on (the last one stays open)
              std::string_view KIND,      // in: kind word, such as "Control" or "Wind"
              std::string& FILNAM,        // out: 256 characters, as written
              int LPU,                    // in: message unit
              int& IERR);                 // inout: error counter; -1 when a file cannot be opened
/// Splits the first LLINE characters of LINE at blanks; NWORD words classified by WRDTYP (at most the
/// room of the arrays); words in TEXTS cut or padded to LTEXT characters.
void WRDLST(int& NWORD,                   // out: words stored
            std::span<int> ITYPE,         // out: 0 blank, 1 integer, 2 real, 3 word, -1 unreadable number
            std::span<double> VALUES,     // out: the number (integers rounded)
            std::span<std::string> TEXTS, // out: the word as written (types 3 and -1)
            int LTEXT,                    // in: text length
            std::string_view LINE,        // in: the line
            int LLINE);                   // in: characters of LINE to split
/// Classifies one word: 0 blank, 1 integer, 2 real, 3 word, -1 a number that cannot be read.
void WRDTYP(std::string_view WORD, int LEN, int& ITYPE, double& VALUE);

} // namespace zerin
