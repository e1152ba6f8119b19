// Clock, CPU time, the running program's own path, clearing memory page by page, and advice on
// the page size of a large block.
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
/// Sets the BYTES from P to zero, writing only the pages that may hold a non-zero byte: a page of
/// private memory that was never written (neither in memory nor swapped out) reads as zero, and is
/// left untouched, so that clearing a booked array does not give memory to the parts nobody uses.
void zero_memory(void* P, std::size_t BYTES);
/// Advises the system to back the BYTES from P with large pages where it can: a first write then
/// costs one fault per large page instead of one per small page. Only advice: the contents stay
/// as they are (zero for fresh memory), and a system without large pages ignores it.
void prefer_large_pages(void* P, std::size_t BYTES);

} // namespace zerin
