// The tally of input records that the reader skipped: lines whose keyword it does not know. The
// reader reports each one where it meets it; the run repeats the count at its end (last screen lines
// and the status report), since a skipped record is input that the analysis did not use.
#pragma once

#include <string>
#include <string_view>

namespace zerin {

/// The kind of the records whose keyword the reader does not know.
inline constexpr std::string_view kUnknownKeywords = "unknown keywords";

/// Counts one skipped record of kind KIND (for example "unknown keywords") whose keyword is WORD.
void note_skipped_record(std::string_view KIND, // in  what made the reader skip it
                         std::string_view WORD  // in  its keyword (blanks trimmed here)
);
/// The number of skipped records of kind KIND noted in this run.
int skipped_record_count(std::string_view KIND);
/// "3 records with unknown keywords were skipped: NODELAOD FOOBAR ..." for kind KIND (the distinct
/// keywords in the order met, the first ten), empty when none were skipped.
std::string skipped_record_summary(std::string_view KIND);

} // namespace zerin
