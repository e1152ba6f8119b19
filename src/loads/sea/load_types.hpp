// Load records and the two messages of the load types. Every wave, current, fluid and wind record is
// a run of reals: type, amplitude, period, direction, phase, still-water level, depth, the ramp curve
// (count n in R(8), then n pairs) and, from R(LOASPC) on, the type's special data, whose first word
// holds its length. The counting pass asks each type "SIZE" (words of special data), the record
// processors send "INIT" (build the special data) once per record.
//
// A load-type routine takes (R, MSG, SIZE, LOAUNT, LPU, IERR); only the first letter of MSG counts
// ("S" size, "I" init). LOAUNT holds 8 words: terminal input, screen, the three wave-file units,
// elements, nodes and the work-array size (0 at INIT). Progress lines go to the screen LOAUNT(2),
// faults to the listing LPU.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// The quarter turn (radians) by which the Airy INIT moves the record's phase (word 5) to the sine form
/// its kinematics use; the echo adds it back to print the phase as given.
inline constexpr double kAiryPhaseTurn = 1.570796;

/// Position of the special data of record R: 2 NINT(R(8)) + 9.
int LOASPC(const double* R);

/// Words of WALOPR that the WAVEDATA, CURRENT and FLUIDINT records of the store from ISTART on need
/// (each record's head and ramp, its special data, the shared current parts once per current). A fault
/// writes "*** ERROR IN LOASIZ ***" with its reason, decrements IERR and returns the sum reached.
int LOASIZ(const double* RW,           // in    real view of the record store
           int ISTART,                 // in    first record, 1-based position in reals
           int LPU,                    // in    listing unit
           const std::int32_t* LOAUNT, // in    unit and size block, 8 words
           int& IERR);                 // inout error counter

/// INIT for a wave, current-free or fluid record R of type 1 .. 10. An illegal type: its line and IERR
/// decremented; a fault of the type's routine: "*** ERROR IN LOAINI ***" and IERR := -1.
void LOAINI(double* R,                  // inout load record; its special data are written
            const std::int32_t* LOAUNT, // in    unit and size block, 8 words
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

/// Airy wave (type 1, variants 1.0 and 1.1): no special data. INIT refuses a period or depth that is
/// not positive, writes the length word 0 and turns the phase by -1.570796, so that the elevation
/// A sin(w t - R(5) - k x) becomes A cos(w t - phase - k x) for the phase of the input.
void LOAI01(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// User-defined load (type 3): 30 words, left as the input gave them.
void LOAI03(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

/// What a load-type routine does next after the steps every type shares.
enum class LoadTypeStep { answered, init, failed };
/// The shared steps of a load-type routine NAME of type TYPE with LENGTH words of special data:
/// SIZE := 0; a record of another type fails ("Illegal Load Type"); SIZE := LENGTH; "S" writes the
/// "Required special Data space" lines to the screen and is answered; "I" is the caller's to build;
/// any other message fails ("Illegal Message"). A failure writes NAME's error line and decrements IERR.
LoadTypeStep load_type_message(const double* R, std::string_view MSG, int TYPE, int LENGTH,
                               std::string_view NAME, int& SIZE, const std::int32_t* LOAUNT, int LPU,
                               int& IERR);
/// Asks PROMPT on the screen LTO and opens the name answered on LTI as an existing text file on LUN,
/// asking again after "*** ERROR Opening File:" with the name and "      Try once more !" while it
/// cannot be opened (the name is only ever opened as a data file); NAME := the name opened. False
/// at the end of the answers: a batch run has none, and must not be asked for ever.
bool ask_open_file(int LTI, int LTO, std::string_view PROMPT, int LUN, std::string& NAME);
/// A load-type routine's progress LINE on the screen LTO: two empty lines before and after it.
void load_type_screen(int LTO, const std::string& LINE);
/// A load-type routine's fault: an empty line, "  *** ERROR IN NAME ***", an empty line and
/// "  " DETAIL, on LPU.
void load_type_fault(int LPU, std::string_view NAME, std::string_view DETAIL);
/// The fault text of an unknown load type TYPE: "Illegal Load Type      : " and TYPE (I10).
std::string illegal_load_type(int type);
/// True, after NAME's fault "Illegal Wave Height    : " with the height 2 R(2) on LPU and IERR
/// decremented, when the height of the regular-wave record R is below 0 (or not a number); a height
/// of 0 (a current alone) is allowed.
bool wave_height_refused(const double* R, std::string_view NAME, int LPU, int& IERR);

} // namespace zerin
