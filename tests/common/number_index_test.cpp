// The number index answers every lookup as the plain search LOCINT does on the same list: the first
// position of the value, 0 when absent, for repeated, zero, negative and extreme numbers, numbers in
// strides that crowd one hash slot, and lists that grow past the first table size.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "common/lists.hpp"
#include "common/number_index.hpp"

namespace zerin {
namespace {

using IVec = std::vector<std::int32_t>;

// Every value of LIST, its neighbours and a few never-present numbers, looked up both ways.
void expect_as_locint(const IVec& list, const char* what) {
    const NumberIndex index(list.data(), static_cast<int>(list.size()));
    LazyNumberIndex lazy(list.data(), static_cast<int>(list.size()));
    IVec probes = {0, 1, -1, INT_MAX, INT_MIN, 123456789};
    for (std::int32_t v : list) {
        probes.push_back(v);
        if (v != INT_MAX) probes.push_back(v + 1);
        if (v != INT_MIN) probes.push_back(v - 1);
    }
    for (std::int32_t v : probes) {
        const int want = LOCINT(v, list.data(), static_cast<int>(list.size()));
        EXPECT_EQ(index.find(v), want) << what << ": value " << v;
        EXPECT_EQ(lazy.find(v), want) << what << ": value " << v << " (lazy)";
    }
}

IVec strided(int n, std::int32_t first, std::int32_t step) {
    IVec v;
    for (int i = 0; i < n; ++i) v.push_back(first + i * step);
    return v;
}

TEST(NumberIndex, AnswersAsTheSearchOfTheList) {
    struct Case {
        const char* what;
        IVec list;
    };
    IVec mixed;
    for (int i = 0; i < 3000; ++i) mixed.push_back((i * 7919) % 1000 - 500); // many repeats
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one", {5}},
        {"node table with an accepted double definition", {5, 7, -3, 12}},
        {"repeated numbers keep their first position", {9, 4, 9, 4, 9, 1}},
        {"zeros of unused slots", {3, 0, 0, 8, 0}},
        {"extremes", {INT_MAX, INT_MIN, 0, -1, 1}},
        {"consecutive, past the first table size", strided(1000, 1, 1)},
        {"powers of two apart", strided(600, 0, 1 << 20)},
        {"thousands apart, descending", strided(2000, 2000000000, -1000000)},
        {"mixed signs with repeats", mixed},
    };
    for (const Case& c : cases) expect_as_locint(c.list, c.what);
}

TEST(NumberIndex, AddingKeepsTheFirstPositionAndCounts) {
    NumberIndex idx;
    EXPECT_EQ(idx.find(0), 0); // an empty index finds nothing, not even 0
    EXPECT_TRUE(idx.add(40, 1));
    EXPECT_TRUE(idx.add(0, 2));
    EXPECT_FALSE(idx.add(40, 3));
    EXPECT_EQ(idx.find(40), 1);
    EXPECT_EQ(idx.find(0), 2);
    EXPECT_EQ(idx.size(), 2);
    for (int i = 1; i <= 100; ++i) idx.add(1000 * i, 2 + i); // grows past its first table
    EXPECT_EQ(idx.find(40), 1);
    EXPECT_EQ(idx.find(100000), 102);
    EXPECT_EQ(idx.size(), 102);
    idx.clear();
    EXPECT_EQ(idx.find(40), 0);
    EXPECT_EQ(idx.size(), 0);
}

} // namespace
} // namespace zerin
