// Clearing memory without touching the pages nobody wrote; advice on large pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/system.hpp"

namespace zerin {
namespace {

// A private anonymous mapping of PAGES pages: its pages read as zero until written.
struct Mapping {
    std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t bytes;
    unsigned char* p;
    explicit Mapping(std::size_t pages) : bytes(pages * page) {
        p = static_cast<unsigned char*>(
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    }
    ~Mapping() { munmap(p, bytes); }
    bool resident(std::size_t k) const {
        unsigned char v = 0;
        return mincore(p + k * page, page, &v) == 0 && (v & 1) != 0;
    }
};

// Every byte of the range is zero afterwards, the bytes around it are kept, written pages are
// cleared, and the pages nobody wrote stay out of memory.
TEST(System, ZeroMemoryClearsTheRangeAndLeavesUntouchedPagesAlone) {
    Mapping m(64);
    ASSERT_NE(m.p, MAP_FAILED);
    const std::vector<std::size_t> written = {0, 5, 6, 40, 63};
    for (std::size_t k : written) std::memset(m.p + k * m.page, 0x5A, m.page);
    const std::size_t from = 3 * m.page + 17, to = 63 * m.page + 100; // both ends inside pages
    zero_memory(m.p + from, to - from);
    // (the pages first: reading a page maps it)
    for (std::size_t k = 0; k < 64; ++k) {
        const bool was_written = std::count(written.begin(), written.end(), k) > 0;
        if (!was_written) {
            EXPECT_FALSE(m.resident(k)) << "page " << k << " was given memory";
        }
    }
    for (std::size_t i = 0; i < m.bytes; ++i) {
        const bool inside = i >= from && i < to;
        const bool was_written = std::count(written.begin(), written.end(), i / m.page) > 0;
        ASSERT_EQ(m.p[i], inside || !was_written ? 0 : 0x5A) << "byte " << i;
    }
    // a short range is cleared all the same
    std::memset(m.p, 0x11, 100);
    zero_memory(m.p + 10, 50);
    EXPECT_EQ(m.p[9], 0x11);
    EXPECT_EQ(m.p[10], 0);
    EXPECT_EQ(m.p[59], 0);
    EXPECT_EQ(m.p[60], 0x11);
}

// A lone byte anywhere in a page that is in memory is found and cleared: at each end of a 64-byte
// block, in the middle and at the ends of the page, also in the partial first and last pages of a
// range whose ends lie inside pages.
TEST(System, ZeroMemoryFindsALoneByteAnywhereInAPage) {
    Mapping m(24);
    ASSERT_NE(m.p, MAP_FAILED);
    const std::size_t from = 17, to = 23 * m.page + 1000; // neither end on a page or a block
    for (std::size_t off : {0, 1, 7, 8, 55, 56, 63, 64, 100, 2047, 4031, 4032, 4088, 4094, 4095}) {
        if (off >= m.page) continue;
        // the first page from byte 17, two whole pages, the last page up to byte 999
        const std::size_t at[] = {std::max(off, from), 5 * m.page + off, 22 * m.page + off,
                                  23 * m.page + off * 999 / (m.page - 1)};
        for (std::size_t k : at) m.p[k] = 0x3C;
        m.p[to] = 0x3C; // just past the range: kept
        zero_memory(m.p + from, to - from);
        for (std::size_t k : at) EXPECT_EQ(m.p[k], 0) << "offset " << off << " byte " << k;
        EXPECT_EQ(m.p[to], 0x3C);
    }
}

// The advice on large pages keeps every byte (zero where nothing was written), whatever the
// alignment of the block, and clearing still clears a block backed by large pages: there one
// written byte brings a whole 2 MB page into memory, whose other small pages read as zero.
TEST(System, LargePageAdviceKeepsTheContentsAndClearingStillClears) {
    constexpr std::size_t kLarge = std::size_t{2} << 20;
    Mapping m(4 * kLarge / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    ASSERT_NE(m.p, MAP_FAILED);
    std::memset(m.p + 123, 0x5A, 1000);
    prefer_large_pages(m.p + 7, m.bytes - 7); // neither end on a large page
    prefer_large_pages(m.p + 1, 100);         // shorter than a large page: nothing to advise
    for (std::size_t i = 0; i < m.bytes; i += 4096 - 1)
        ASSERT_EQ(m.p[i], i >= 123 && i < 1123 ? 0x5A : 0) << "byte " << i;
    const std::vector<std::size_t> at = {kLarge + 5, kLarge + 300000, 3 * kLarge - 1, 3 * kLarge + 8};
    for (std::size_t k : at) m.p[k] = 0x77;
    const std::size_t from = 200, to = 3 * kLarge + 4;
    zero_memory(m.p + from, to - from);
    for (std::size_t i = 0; i < m.bytes; ++i) {
        const unsigned char want = i >= 123 && i < 200 ? 0x5A : i == 3 * kLarge + 8 ? 0x77 : 0;
        ASSERT_EQ(m.p[i], want) << "byte " << i;
    }
}

} // namespace
} // namespace zerin
