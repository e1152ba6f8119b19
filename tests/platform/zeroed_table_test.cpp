// Large zero tables whose untouched pages stay out of memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/zeroed_table.hpp"

namespace zerin {
namespace {

// Pages of the N bytes from P (whole pages inside them) that are in memory.
std::size_t resident_pages(const void* P, std::size_t N) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(P) + page - 1) / page * page;
    const std::uintptr_t b = (reinterpret_cast<std::uintptr_t>(P) + N) / page * page;
    std::size_t n = 0;
    for (std::uintptr_t q = a; q < b; q += page) {
        unsigned char v = 0;
        if (mincore(reinterpret_cast<void*>(q), page, &v) == 0 && (v & 1) != 0) ++n;
    }
    return n;
}

// Sixteen million items (64 MB): every item reads zero, the items written keep their values, and
// only the pages written are in memory (a vector of zeros has all 16,384 of them there).
TEST(ZeroedTable, ItemsReadZeroAndOnlyWrittenPagesAreInMemory) {
    constexpr std::size_t kItems = std::size_t{1} << 24;
    ZeroedTable<std::int32_t> t(kItems);
    ASSERT_EQ(t.size(), kItems);
    t[0] = 7;
    t[kItems - 1] = -3;
    EXPECT_LE(resident_pages(t.data(), kItems * 4), 2u);
    for (std::size_t i = 1; i < kItems - 1; i += 4099) ASSERT_EQ(t[i], 0) << i;
    EXPECT_EQ(t[0], 7);
    EXPECT_EQ(t[kItems - 1], -3);
}

// A table moved keeps its items; the one it came from is empty.
TEST(ZeroedTable, MovingHandsTheItemsOver) {
    ZeroedTable<double> a(1000);
    a[999] = 2.5;
    const double* items = a.data();
    ZeroedTable<double> b(std::move(a));
    EXPECT_EQ(b.data(), items);
    EXPECT_EQ(b.size(), 1000u);
    EXPECT_EQ(b[999], 2.5);
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(a.size(), 0u);
    ZeroedTable<double> c(3);
    c = std::move(b);
    EXPECT_EQ(c[999], 2.5);
}

} // namespace
} // namespace zerin
