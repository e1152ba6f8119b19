// Numbered messages 1000 to 1079 of the RADIRA file library: levels, output units, context lines
// from the current directory entry, and the "Error return from" trace line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// The directory entry the library touched last; message context lines print its facts.
struct RafCurrentEntry {
    int slot = 0;      // open-file slot 1..10, 0 = none
    int unit = 0;      // unit of the file, 0 = no file current
    int array = 0;     // array number
    int block = 0;     // directory block number
    int cachepos = 0;  // cache position 1..10 holding the block
    int entrypos = 0;  // entry position 1..64 in the block
    int first = 0;     // entry word 1: first record (0 = not allocated)
    int type = 0;      // entry word 2: data type code
    int allocated = 0; // entry word 3: allocated element count
    int count = 0;     // entry word 4: current element count
};

/// The library's current entry (a named block shared by the library and its message printer).
RafCurrentEntry& raf_current();

/// Sets the output units of the message levels: WARNING, ERROR and FATAL ERROR to LPU, INFO none.
void RFMINI(int LPU // in: message unit (<= 0: nothing is printed)
);

/// Prints message |NUMBER| as raised by ROUTIN and returns its code: the negated number for ERROR
/// and FATAL ERROR, the number itself for INFO and WARNING, printed or not.
int RFMESS(int NUMBER,              // in: message number (sign ignored)
           std::string_view ROUTIN, // in: name of the reporting routine
           int IVALUE,              // in: value for "<I>" (-12345 prints "<UNKNOWN>")
           std::string_view AVALUE  // in: text for "<A>"
);

/// Writes an empty line and " *** Error return from " + ROUTIN to the ERROR output units.
void RFERET(std::string_view ROUTIN // in: name of the routine the failure passes through
);

/// The 70-character text of message NUMBER with its placeholders replaced (no-text remark outside
/// 1000 to 1079).
std::string rfmess_text(int NUMBER, int IVALUE, std::string_view AVALUE);

} // namespace zerin
