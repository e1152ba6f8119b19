// Export of every channel of the collected series ALL_TS at once: one KESTRUNES time-series file
// (one series per channel, resampled at equal steps when the stored steps are uneven) with a text
// file listing the channels, or one ASCII plot file per channel (time, TAB, value; all steps).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

constexpr int kMaxLabelChars = 256; // characters of a channel label as text

/// Writes PREFIX "_Kestrunes.ts" (unit LUOUT) and PREFIX "_Kestrunes_Contents.txt" (unit 73) for
/// the NDYNRES channels of ALL_TS (N rows). IERR := -1 after "*** ERROR IN DynRes22   ***".
void DynRes22(int NDYNRES,             // in    channels (at most 512)
              int N,                   // in    stored steps (2 to 500,000)
              const float* ALL_TS,     // in    N x (NDYNRES + 1): times, then the channels
              std::int32_t* ICDYNR,    // inout labels, NCOL words each (blank runs squeezed)
              int NCOL,                // in    characters per label
              std::string_view PREFIX, // in   file prefix (blanks around it do not count)
              int LUOUT,               // in    unit of the time-series file
              int LPU,                 // in    message unit
              int& IERR                // inout error counter
);
/// Writes PREFIX "_" label ".plo" for each channel on unit LUOUT (the last one stays open).
/// IERR := -1 after "*** ERROR IN DynRes23   ***".
void DynRes23(int NDYNRES, int N, const float* ALL_TS, std::int32_t* ICDYNR, int NCOL,
              std::string_view PREFIX, int LUOUT, int LPU, int& IERR);
/// Squeezes the label in place (runs of blanks to one blank, the rest blank) and returns its first
/// NCOL characters in TEXT (256 characters). A label of more than 256 characters is an error.
void Dynres22b(std::int32_t* LABEL, int NCOL, std::string& TEXT, int LPU, int& IERR);
/// Dynres22b, then the first 40 characters of the text packed 4 to a word into CHTEXT; NTEXT := 10.
void DynRes22a(std::int32_t* LABEL, std::int32_t* CHTEXT, int NCOL, int& NTEXT, int LPU, int& IERR);
/// Reduces every run of blank words (code 32) of the NCOL-word label to one blank word and fills
/// the rest of the label with blanks.
void squeeze_label(std::int32_t* LABEL, int NCOL);

} // namespace zerin
