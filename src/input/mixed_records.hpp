// Records read straight from a file through the line reader, mixing words and numbers: one line or
// a record over several lines as typed items, the search for a line by its identifier, and blank
// compression. The caller starts the reader on its file first (INIFII or INIFII_2).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zerin {

/// Item types of a mixed record.
inline constexpr int kMixInteger = 1, kMixReal = 2, kMixWord = 3;

/// Positions the reader so that its next line is the first one whose first item is IDENT (on NCHAR
/// characters); NCHAR := 0 when there is none. MODE "Back..." searches the five lines before.
void FNDIDN(std::string_view IDENT, // in: identifier
            int& NCHAR,             // inout: characters compared; 0 when not found
            std::string_view MODE,  // in: "Back" for a backward search, else forward
            int LPU,                // in: message unit
            int& IERR);             // inout: error counter
/// Reads the next line as a mixed record: NITEMS items (-1 at an end of file). Items beyond the
/// room of the arrays are an error ("too many items"). Nothing happens when LUNIT <= 0.
void RDMIX(int& NITEMS,                  // out: item count, -1 at end of file
           std::span<int> ITYPE,         // out: 1 integer, 2 real, 3 word
           std::span<double> VALUES,     // out: value of a number, 0 for a word
           std::span<std::string> TEXTS, // out: first 16 characters of a word, each cut or padded to its size
           int LUNIT,                    // in: the reader's unit (only tested > 0)
           int LPU,                      // in: message unit
           int& IERR);                   // inout: error counter
/// As RDMIX for VTF files: items beginning with "%" or "*" are words too.
void Vtf_RdMix(int& NITEMS, std::span<int> ITYPE, std::span<double> VALUES, std::span<std::string> TEXTS,
               int LUNIT, int LPU, int& IERR);
/// Reads a record of at least NITEMS items over as many lines as it takes; ends before a later line
/// that begins with a word, whose word is returned in NEXTID (and held in the slot after the record).
void GEN_RDMIX(int& NITEMS,                  // inout: least number of items in; items of the record out
               std::span<int> ITYPE,         // out: types, one slot more than the record
               std::span<double> VALUES,     // out: values
               std::span<std::string> TEXTS, // out: words
               std::string& NEXTID,          // out: the word that begins the next record, or blank
               int LPU,                      // in: message unit
               int& IERR,                    // inout: error counter
               std::span<int> LINES = {});   // out: line (of the file) of each item, when given
/// Replaces every run of blanks in the first N characters of TEXT by one blank.
void CMPBLK(std::string& TEXT, int N);

} // namespace zerin
