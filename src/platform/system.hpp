// Clock, CPU time and the running program's own path.
#pragma once

#include <string>

namespace zerin {

/// Current local date and time, the year in full.
void local_datetime(int& year, int& month, int& day, int& hour, int& minute, int& second);
/// CPU time used by the process so far, in seconds.
double process_cpu_seconds();
/// Full path of the running executable ("" when the system cannot tell).
std::string executable_path();

} // namespace zerin
