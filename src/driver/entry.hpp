// The process entry: command line, work-space allocation, mode dispatch and exit code.
#pragma once

#include <cstdint>

namespace zerin {

/// Runs the program for a command line; returns the process exit code (-1, 0 or a mode's value;
/// 74 for a run that succeeded but lost output, each lost unit named on stderr).
/// The only place where the work space is allocated and freed, and where RunAbort is caught.
int zerin_entry(int argc, const char* const* argv);

/// The model-conversion mode: prints the "Empty Program." box and returns 1.
int VANDOR(std::int32_t* IW, double* RW, std::int32_t NWIWA);

} // namespace zerin
