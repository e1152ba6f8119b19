// The record identifier table: the input vocabulary of the whole program. The slot number of an
// identifier is its fixed identifier number; SESAM header words are accepted and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Number of slots of the record identifier table (510).
int NUMIDS();
/// Identifier number of an 8-character record name; 0 with IERR 0 for a SESAM header word,
/// 0 with IERR -1 (messages when LPU > 0) for an unknown name.
void GTIDEN(std::string_view NAME, // in: the name, compared on 8 characters, blank-padded
            int& ID,               // out: identifier number 1..510, or 0
            int LPU,               // in: message unit
            int& IERR);            // out: 0 or -1
/// Name of an identifier number (8 characters; blank for ID <= 0; blank, messages and IERR
/// decreased by 1 for ID > 510).
void GTCHID(int ID,            // in: identifier number
            std::string& NAME, // out: 8 characters
            int LPU,           // in: message unit
            int& IERR);        // inout: error counter

/// Number of stored records of the 8-character KEYWORD; an unknown keyword or a header word is
/// reported on LPU and decreases IERR.
int GTNOCC(std::string_view KEYWORD,   // in    record keyword
           const std::int32_t* IDNOCC, // in    records per identifier
           int LPU,                    // in    message unit
           int& IERR);                 // inout error counter

} // namespace zerin
