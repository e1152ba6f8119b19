// Clock, CPU time, the running program's own path and a hint on the work space's pages.
#pragma once

#include <cstddef>
#include <string>

namespace zerin {

/// Current local date and time, the year in full.
void local_datetime(int& year, int& month, int& day, int& hour, int& minute, int& second);
/// CPU time used by the process so far, in seconds.
double process_cpu_seconds();
/// Full path of the running executable ("" when the system cannot tell).
std::string executable_path();
/// Asks the system to back the block at P of BYTES with large pages where it can (the work space:
/// one page fault per 2 MB instead of per 4 KB when arrays are first written). Changes nothing else.
void advise_large_pages(void* P, std::size_t BYTES);
/// Sets the BYTES from P to zero, writing only the pages that may hold a non-zero byte: a page of
/// private memory that was never written (neither in memory nor swapped out) reads as zero, and is
/// left untouched, so that clearing a booked array does not give memory to the parts nobody uses.
void zero_memory(void* P, std::size_t BYTES);

} // namespace zerin
