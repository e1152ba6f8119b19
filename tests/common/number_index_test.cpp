// The number index answers every lookup as the plain search LOCINT does on the same list: the first
// position of the value, 0 when absent, for repeated, zero, negative and extreme numbers, close
// numbers (a directly addressed table) and scattered ones (the hash table, with strides that would
// crowd one slot of a plain remainder), built from a whole list or one number at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "common/lists.hpp"
#include "common/number_index.hpp"

namespace zerin {
namespace {

using NumberIndexIVec = std::vector<std::int32_t>;

// Every value of LIST, its neighbours and a few never-present numbers, looked up both ways.
void expect_as_locint(const NumberIndexIVec& list, const char* what) {
    const NumberIndex index(list.data(), static_cast<int>(list.size()));
    LazyNumberIndex lazy(list.data(), static_cast<int>(list.size()));
    NumberIndexIVec probes = {0, 1, -1, INT_MAX, INT_MIN, 123456789};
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

NumberIndexIVec strided(int n, std::int32_t first, std::int32_t step) {
    NumberIndexIVec v;
    for (int i = 0; i < n; ++i) v.push_back(first + i * step);
    return v;
}

TEST(NumberIndex, AnswersAsTheSearchOfTheList) {
    struct Case {
        const char* what;
        NumberIndexIVec list;
    };
    NumberIndexIVec mixed;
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
    // both kinds of table are met above
    EXPECT_FALSE(NumberIndex(cases[6].list.data(), 1000).hashed());
    EXPECT_TRUE(NumberIndex(cases[7].list.data(), 600).hashed());
}

// Numbers added one by one, as a reader accepts them: after each one the index holds the list so
// far; close numbers stay directly addressed until one lands too far away.
TEST(NumberIndex, AddedNumbersAnswerAsTheListSoFar) {
    struct Case {
        const char* what;
        NumberIndexIVec list;
        bool hashed; // held in the hash table at the end
    };
    NumberIndexIVec dense_then_far = strided(500, 1000, 1);
    dense_then_far.push_back(900000000); // too far: the numbers move to the hash table
    dense_then_far.push_back(1001);      // a repeat found there
    dense_then_far.push_back(-5);
    NumberIndexIVec spaced_by_ten = strided(3000, 10, 10);
    spaced_by_ten.push_back(0); // below the first: the table grows down
    const std::vector<Case> cases = {
        {"ascending", strided(3000, 1, 1), false},
        {"descending", strided(3000, 5000, -1), false},
        {"spaced by ten, then one below", spaced_by_ten, false},
        {"close, then far", dense_then_far, true},
        {"scattered from the start", strided(200, -1000000000, 10000000), true},
        {"repeats", {7, 7, 3, 7, 3, 0, 0}, false},
    };
    // sized beforehand: not at all, for the whole range of the list (as the node table does), and
    // for the range of the first half only (the rest lands outside it)
    for (std::size_t run = 0; run < 3 * cases.size(); ++run) {
        const int sized = static_cast<int>(run / cases.size());
        const Case& c = cases[run % cases.size()];
        NumberIndex idx;
        if (sized > 0) {
            const std::size_t upto = sized == 1 ? c.list.size() : c.list.size() / 2 + 1;
            const auto [lo, hi] = std::minmax_element(c.list.begin(), c.list.begin() + upto);
            idx.expect(*lo, *hi, static_cast<int>(c.list.size()));
        }
        NumberIndexIVec so_far;
        for (std::int32_t v : c.list) {
            const bool fresh = LOCINT(v, so_far.data(), static_cast<int>(so_far.size())) == 0;
            so_far.push_back(v);
            EXPECT_EQ(idx.add(v, static_cast<int>(so_far.size())), fresh) << c.what << ": value " << v;
            EXPECT_EQ(idx.find(v), LOCINT(v, so_far.data(), static_cast<int>(so_far.size())))
                << c.what << ": value " << v;
        }
        if (sized == 0) {
            EXPECT_EQ(idx.hashed(), c.hashed) << c.what;
        }
        for (std::int32_t v : {0, 1, -1, 9999, 30000, 900000000, INT_MAX, INT_MIN})
            EXPECT_EQ(idx.find(v), LOCINT(v, so_far.data(), static_cast<int>(so_far.size())))
                << c.what << ": value " << v;
        NumberIndexIVec distinct = so_far;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(idx.size(), static_cast<int>(distinct.size())) << c.what;
    }
    NumberIndex idx;
    EXPECT_EQ(idx.find(0), 0); // an empty index finds nothing, not even 0
    idx.add(5, 1);
    idx.clear();
    EXPECT_EQ(idx.find(5), 0);
    EXPECT_EQ(idx.size(), 0);
}

} // namespace
} // namespace zerin
