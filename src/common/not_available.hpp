// What a stand-in says when it is handed input that this build cannot use yet: one line naming
// the record kind, and an input error, so the run ends with a failure instead of finishing as if
// the records had been used.
#pragma once

#include <string_view>

namespace zerin {

/// Writes "  *** NOT YET AVAILABLE IN THIS PROGRAM: RECORD" (with the record count when COUNT > 1)
/// on LPU and decrements IERR.
void not_yet_available(int LPU,                 // in    listing unit
                       std::string_view RECORD, // in    record keyword or feature name
                       int COUNT,               // in    number of records handed over (0: not counted)
                       int& IERR);              // inout error counter, decremented

} // namespace zerin
