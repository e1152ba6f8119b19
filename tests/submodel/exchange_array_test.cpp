// The opening of a sub-model call's exchange work array in the main work array: it clears only the
// words that the last call's mark does not know to be zero, and must leave every word as the opening
// that clears the whole array does. Each case is a sequence of calls, each booking an array of its
// own length in the exchange array and filling it, with arrays of the main work array booked,
// written and released between the calls (over the words the last exchange array left).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "submodel/submodel_driver.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

constexpr int kArrays = 30; // array numbers of the exchange array's manager, as the beam's call has

struct Call {
    int exchange_len; // doubles booked in the exchange array, all written non-zero
    int between_len;  // doubles of a main-array array booked, written and released after the call
    bool keep;        // the main-array array stays booked over the next call (it lies below it)
};

struct Case {
    const char* name;
    std::vector<Call> calls;
};

class ExchangeOpening : public ::testing::TestWithParam<Case> {};

// One call as the beam makes it: the exchange array, a quarter of the free words in doubles, booked,
// opened, used and released; returns false when an opening left a word unlike the clearing opening's.
bool one_call(testing::WorkSpace& ws, ExchangeMark& mark, const Call& c, int& ierr) {
    std::int32_t* IW = ws.IW();
    const std::int64_t top = dms_watched_top(IW);
    const int nx = (IWFREE(IW) / 2) / 2;
    int pos = 0;
    ARBOOK(IW, "VRKSCR", pos, nx, "SCRA", "RE", 0, ierr);
    if (ierr != 0) return false;
    std::int32_t* iwx = reinterpret_cast<std::int32_t*>(ar_ref<double>(IW, ws.RW(), "VRKSCR").data());
    // what the opening that clears every word gives, on a block of its own
    std::vector<double> fresh(static_cast<std::size_t>(nx), 0.0);
    IniDMS2(reinterpret_cast<std::int32_t*>(fresh.data()), 2 * nx, kArrays, 0, ierr);
    open_exchange(mark, IW, top, pos, iwx, 2 * nx, kArrays, 0, ierr);
    if (ierr != 0) return false;
    const bool same = std::equal(iwx, iwx + 2 * nx, reinterpret_cast<const std::int32_t*>(fresh.data()));
    // the call's own arrays, written all through
    double* rwx = reinterpret_cast<double*>(iwx);
    book_zeroed(iwx, "XDATA", c.exchange_len, "SKIP", "RE", 0, ierr);
    const Ref1<double> x = ar_ref<double>(iwx, rwx, "XDATA");
    for (int i = 1; i <= c.exchange_len; ++i) x(i) = 1.0 + i;
    exchange_closed(mark, IW, ar_info(IW, "VRKSCR").pos, iwx, 2 * nx);
    ARFREE(IW, "VRKSCR", "NOCLEAN", 0, ierr);
    exchange_released(mark, IW, ierr == 0);
    // -- the main array's own booking after the call, over the freed words --
    if (c.between_len > 0) {
        int p = 0;
        ARBOOK(IW, "TSCRA", p, c.between_len, "SKIP", "RE", 0, ierr);
        const Ref1<double> m = ar_ref<double>(IW, ws.RW(), "TSCRA");
        for (int i = 1; i <= c.between_len; ++i) m(i) = -1.0 - i;
        if (!c.keep) ARFREE(IW, "TSCRA", "NOCLEAN", 0, ierr);
    } else if (ar_info(IW, "TSCRA").pos > 0) {
        ARFREE(IW, "TSCRA", "NOCLEAN", 0, ierr);
    }
    return same;
}

TEST_P(ExchangeOpening, LeavesTheWordsOfTheClearingOpening) {
    testing::WorkSpace ws(200000);
    int ierr = 0;
    testing::open_main_work_array(ws, 0, ierr);
    ASSERT_EQ(ierr, 0);
    ExchangeMark mark;
    const std::vector<Call>& calls = GetParam().calls;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_TRUE(one_call(ws, mark, calls[k], ierr)) << "call " << k + 1;
        ASSERT_EQ(ierr, 0) << "call " << k + 1;
    }
    // the last call's mark still holds: a further call must see zeros above what it wrote
    EXPECT_TRUE(one_call(ws, mark, {10, 0, false}, ierr));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ExchangeOpening,
    ::testing::Values(
        Case{"MoreThenLess", {{5000, 0, false}, {200, 0, false}, {5000, 0, false}}},
        Case{"LessThenMore", {{200, 0, false}, {5000, 0, false}, {300, 0, false}}},
        // a main array written over the freed exchange array and released: its words are dirty
        Case{"MainArrayOverTheFreedWords", {{300, 6000, false}, {100, 0, false}, {4000, 50, false}}},
        // a main array kept below the next exchange array moves it up, then down again
        Case{"ExchangeArrayMovesUpAndDown",
             {{300, 2305, true}, {1000, 0, false}, {300, 2305, true}, {200, 0, false}, {100, 0, false}}},
        // a main array booked beyond the whole exchange array of the last call
        Case{"MainArrayBeyondTheLastExchange", {{100, 60000, false}, {100, 0, false}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A call whose opening never recorded its mark (abandoned halfway) leaves the next opening clearing
// every word; blocks put back from a copy (a refused step) do the same.
TEST(ExchangeOpening, AnAbandonedCallOrARecallForgetsTheMark) {
    testing::WorkSpace ws(200000);
    int ierr = 0;
    testing::open_main_work_array(ws, 0, ierr);
    ExchangeMark mark;
    ASSERT_TRUE(one_call(ws, mark, {500, 0, false}, ierr));
    // an opening without its close: no word is known zero any more
    std::int32_t* IW = ws.IW();
    const std::int64_t top = dms_watched_top(IW);
    int pos = 0;
    const int nx = (IWFREE(IW) / 2) / 2;
    ARBOOK(IW, "VRKSCR", pos, nx, "SCRA", "RE", 0, ierr);
    std::int32_t* iwx = reinterpret_cast<std::int32_t*>(ar_ref<double>(IW, ws.RW(), "VRKSCR").data());
    open_exchange(mark, IW, top, pos, iwx, 2 * nx, kArrays, 0, ierr);
    EXPECT_EQ(mark.block, nullptr);
    std::fill(iwx + 2 * nx - 100, iwx + 2 * nx, 7); // written above anything booked, then abandoned
    ARFREE(IW, "VRKSCR", "NOCLEAN", 0, ierr);
    EXPECT_TRUE(one_call(ws, mark, {10, 0, false}, ierr));
    ASSERT_NE(mark.block, nullptr);
    dms_blocks_recalled();
    EXPECT_EQ(dms_watched_top(IW), 0);
    EXPECT_TRUE(one_call(ws, mark, {10, 0, false}, ierr));
}

} // namespace
} // namespace zerin
