// Clock, CPU time, the running program's own path, clearing memory page by page, advice on the
// page size of a large block, and whether the processor has 256-bit registers.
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

/// Compiles a function for 256-bit registers (AVX) alone: separate multiplications and additions,
/// each rounded as in the function's plain copy (no fused ones), so that both give the same bits;
/// the program calls it only where wide_registers() says the processor has them.
#define ZERIN_WIDE_REGISTERS __attribute__((target("avx")))
/// Whether the processor has 256-bit registers (AVX) for the functions compiled for them.
bool wide_registers();

} // namespace zerin
