#include "platform/system.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zerin {

void local_datetime(int& year, int& month, int& day, int& hour, int& minute, int& second) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    year = t.tm_year + 1900;
    month = t.tm_mon + 1;
    day = t.tm_mday;
    hour = t.tm_hour;
    minute = t.tm_min;
    second = t.tm_sec;
}

double process_cpu_seconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + 1.0e-9 * static_cast<double>(ts.tv_nsec);
}

std::string executable_path() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

namespace {

// The page map of the process (/proc/self/pagemap), opened once; -1 where there is none.
int page_map() {
    static const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    return fd;
}

// True when the page at ADDRESS is neither in memory nor swapped out: private memory never
// written. False when it may hold data or the system cannot tell.
class UntouchedPages {
public:
    explicit UntouchedPages(std::uintptr_t page_bytes) : page_(page_bytes) {}
    bool at(std::uintptr_t address) {
        const std::uintptr_t page = address / page_;
        if (page < first_ || page >= first_ + count_) {
            first_ = page;
            count_ = 0;
            const int fd = page_map();
            if (fd < 0) return false;
            const ssize_t got = ::pread(fd, entries_, sizeof entries_, static_cast<off_t>(page * 8));
            if (got < 8) return false;
            count_ = static_cast<std::uintptr_t>(got) / 8;
        }
        const std::uint64_t e = entries_[page - first_];
        constexpr std::uint64_t kPresent = std::uint64_t{1} << 63, kSwapped = std::uint64_t{1} << 62;
        return (e & (kPresent | kSwapped)) == 0;
    }

private:
    std::uintptr_t page_, first_ = 0, count_ = 0;
    std::uint64_t entries_[512];
};

// True when the N bytes at P are all zero; read 64 bytes at a time (a present page of a large
// page is read whole when it is clear, and a byte at a time that costs more than the clearing).
bool all_zero(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t w[8];
        std::memcpy(w, p + i, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) != 0) return false;
    }
    for (; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

} // namespace

void zero_memory(void* P, std::size_t BYTES) {
    auto* p = static_cast<unsigned char*>(P);
    unsigned char* const end = p + BYTES;
    const long sys_page = ::sysconf(_SC_PAGESIZE);
    const std::uintptr_t page = sys_page > 0 ? static_cast<std::uintptr_t>(sys_page) : 4096;
    // a short range is simply cleared: asking the page map costs more than writing it
    if (BYTES < 16 * page) {
        std::memset(p, 0, BYTES);
        return;
    }
    UntouchedPages untouched(page);
    while (p < end) {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        unsigned char* q = std::min(end, reinterpret_cast<unsigned char*>((a / page + 1) * page));
        if (!untouched.at(a) && !all_zero(p, static_cast<std::size_t>(q - p)))
            std::memset(p, 0, static_cast<std::size_t>(q - p));
        p = q;
    }
}

bool wide_registers() {
    static const bool wide = [] { // the processor's, the same for the whole process
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return wide;
}

void prefer_large_pages(void* P, std::size_t BYTES) {
#ifdef MADV_HUGEPAGE
    // the advice applies to whole large pages: the aligned part inside the block
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    const auto a = reinterpret_cast<std::uintptr_t>(P);
    const std::uintptr_t first = (a + kLarge - 1) / kLarge * kLarge, last = (a + BYTES) / kLarge * kLarge;
    if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)P;
    (void)BYTES;
#endif
}

} // namespace zerin
