// The analysis driver: set-up, input phase, phase sequence, step loop and close-down of one
// analysis, and its small services (the CPU-time line, clearing the read-in space, closing units).
#pragma once

#include <string>
#include <vector>

#include <cstdint>
#include <string_view>

namespace zerin {

/// What an analysis returns when it was stopped by the maximum number of steps before the end time
/// of its dynamic analysis, or ran no step where its input asked for steps: its results are sound,
/// but it did not reach its target.
constexpr std::int32_t kUnfinishedRun = 1;

/// Runs one analysis in the work space (IW and RW view the same NWIWA words). IOPT is the
/// command-line option word; the driver may write into it. Returns 0, -200 after a phase error,
/// kUnfinishedRun for a dynamic run stopped at the step limit before its end time (or one without a
/// step that its input asked for), or the negative
/// count a failing service left.
std::int32_t ZERIN(std::int32_t* IW, double* RW, std::int32_t NWIWA, std::int32_t& IOPT);

/// With 0 sets the CPU-time references; otherwise writes the CPU-time line of the step.
void CPULIN(int ISWTCH);
/// Sets RW(I1..I2) to 0.0 (1-based, inclusive); nothing when I2 < I1.
void ZERORV(std::int32_t* IW, double* RW, int I1, int I2);
/// Closes the result database, wave, load, dynamic-result, listing, joint and weld units.
void CLSUNT(std::int32_t* MSTRU, int LPU, int& IERR);
/// Read-in fraction of an option word: 90 up to 5, the word from 6 to 99, 99 above.
int read_in_fraction(std::int32_t IOPT);
/// The unit for the driver's error lines: the listing when it is open, else the screen.
int driver_message_unit();
/// True when the last analysis opened its listing (the .out file), so that the run's end may point
/// the user to it.
bool listing_was_opened();
/// The listing's first error report: from its first line holding "ERROR" to the run's closing
/// banner, at most 12 lines; empty when the listing holds none, cannot be read, or has a load step
/// before it (a run refused in its steps, not for its input).
std::vector<std::string> listing_first_error();

} // namespace zerin
