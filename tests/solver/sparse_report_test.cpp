// The sparse solver's error reporter and its bounded sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "listing.hpp"
#include "solver/sparse_ordering.hpp"
#include "solver/sparse_report.hpp"

namespace zerin::test {
namespace {

// Pins down three helpers of the sparse solver: the error printer SPRERR, the range-checked store
// spr_store and the sort spr_sort. Messages are compared character by character, so a change of
// spacing or wording fails here. The store is tried on both sides of the largest 4-byte integer.
// The sort runs on inputs chosen to unbalance a quicksort, with stacks of several sizes, and its
// result is compared with std::sort.
TEST(SparseReport, MessagesByCode) {
    struct Case {
        // The code decides which of q, r and s is printed: code 7 prints q = 13, code 40 prints r
        // = 17, and code 24 prints s = 4 ahead of r = 5.
        int code, q, r, s, ierr;
        const char* text;
    };
    const Case cases[] = {
        {30, 0, 0, 0, 0, ""},
        {1, 9, 4, 1234, -1,
         "\n\n\n *** ERROR return from QUR library routine SPRSEQ\n     Illegal status code encountered for\n"
         "     DOF number   4 of node    1234\n"},
        {7, 13, 0, 0, 2,
         "\n\n\n *** WARNING from QUR library routine SPRSEQ\n"
         "     Illegal or inconsistent number of DOFs (=      13)\n"},
        {40, 0, 17, -30, -3,
         "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRSEQ\n     WITH ERROR FLAG :   "
         "-3\n\n"
         "     ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN\n"
         "     OR EQUAL TO THE THRESHOLD VALUE GIVEN BY TOL(1)\n     OCCURED IN EQUATION:          17\n"},
        {24, 0, 5, 4, -3,
         "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRSEQ\n     WITH ERROR FLAG :   "
         "-3\n\n"
         "     INCONSISTENCY IN CONTROL DATA\n     ORDER OF B, C IS GIVEN AS :            4\n"
         "     ORDER OF A IS GIVEN AS    :            5\n"
         " ORDER OF B,C MUST BE GREATER THAN OR EQUAL TO ORDER OF A\n"},
        {57, 0, 8, 3, -2,
         "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRSEQ\n     WITH ERROR FLAG :   "
         "-2\n\n"
         "     INCORRECT VALUE OF ARGUMENT NSV (=     3)\n     FOR ELEMENT            8\n"},
        // a factor beyond 4-byte positions has its own line, not the one of a short array
        {SPR_OVERFLOW, 0, 0, 0, -2,
         "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRSEQ\n     WITH ERROR FLAG :   "
         "-2\n\n"
         "     THE MODEL NEEDS MORE THAN 2**31-1 FACTOR ENTRIES: TOO LARGE FOR 4-BYTE POSITIONS\n"},
        {33, 0, 0, 0, -2,
         "\n\n\n *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRSEQ\n     WITH ERROR FLAG :   "
         "-2\n\n"
         "     MTREES, AND/OR IWORK: NOT GREAT ENOUGH\n"},
        {99, 0, 0, 0, -1, "\n\n\n ** WARNING FROM  Q U R / SPR  LIBRARY ROUTINESPRSEQ\n\n"},
    };
    for (const Case& k : cases) {
        // A new listing for each case, so that the text compared is that of one call.
        Listing out;
        SPRERR(k.code, "SPRSEQ", k.q, k.r, k.s, Listing::LPU, k.ierr);
        EXPECT_EQ(out.text(), k.text) << k.code;
    }
    SPRERR(30, "SPRSEQ", 0, 0, 0, 0, -1); // no unit: harmless
}

TEST(SparseReport, LengthsBeyondFourBytesAreNotStored) {
    // 7 differs from both lengths tried, so the first check proves that the store took place.
    int w = 7;
    EXPECT_TRUE(spr_store(w, 2147483647LL));
    EXPECT_EQ(w, 2147483647);
    // One past the largest int: the refusal must leave the earlier value, not a wrapped negative
    // one.
    EXPECT_FALSE(spr_store(w, 2147483648LL));
    EXPECT_EQ(w, 2147483647);
}

// Musser's median-of-three killer: drives a plain median-of-three quicksort to quadratic depth.
std::vector<int> median_of_three_killer(int n) {
    // Filled from index 1. n must be a multiple of four: with n = 6, the last odd i = 3 would
    // overwrite a[4] and lose the value 2. For n = 8 the result is 1 5 3 7 2 4 6 8.
    std::vector<int> a(n + 1);
    const int k = n / 2;
    for (int i = 1; i <= k; ++i) {
        if (i % 2 == 1) a[i] = i, a[i + 1] = k + i;
        a[k + i] = 2 * i;
    }
    return std::vector<int>(a.begin() + 1, a.end());
}

TEST(SparseSort, AnyOrderSortsWithinTheFiftyWordStack) {
    std::mt19937 rng(3);
    std::vector<std::vector<int>> inputs;
    inputs.push_back(median_of_three_killer(200000));
    std::vector<int> v(100000);
    std::iota(v.begin(), v.end(), 0);
    inputs.push_back(v);                                      // sorted
    inputs.push_back(std::vector<int>(v.rbegin(), v.rend())); // reversed
    // Shuffles v in place, so the sorted and reversed copies have to be taken before this.
    std::shuffle(v.begin(), v.end(), rng);
    inputs.push_back(v);                          // random
    inputs.push_back(std::vector<int>(50000, 4)); // all equal
    std::vector<int> organ(100000);
    // Rises from 0 to 50000, then falls to 1, so the values 1 to 49999 occur twice.
    for (int i = 0; i < 100000; ++i) organ[i] = i < 50000 ? i : 100000 - i;
    inputs.push_back(organ);
    for (int stack : {50, 4, 0}) // a tiny stack heap-sorts the parts it cannot hold
        for (const auto& in : inputs) {
            std::vector<int> a = in, want = in;
            std::sort(want.begin(), want.end());
            const int heaps = spr_sort(a.data(), static_cast<int>(a.size()), stack);
            EXPECT_EQ(a, want) << stack;
            // With no stack at all, at least one part must be heap-sorted; for the other sizes the
            // count is left open.
            if (stack == 0) {
                EXPECT_GT(heaps, 0);
            }
        }
    int one = 5;
    // One element or none needs no heap sort, and a null pointer is accepted with length 0.
    EXPECT_EQ(spr_sort(&one, 1), 0);
    EXPECT_EQ(spr_sort(nullptr, 0), 0);
}

} // namespace
} // namespace zerin::test
