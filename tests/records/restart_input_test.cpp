// The control input of a restart on hand-filled recalled arrays: load combinations that may be
// added but not changed, the displacement-control nodes, and the order and flags of the record
// readers it calls again (recording fakes in their place).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "../support/work_space.hpp"
#include "common/control_blocks.hpp"
#include "records/model_phase.hpp"
#include "records/restart_input.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// Combination table of the earlier run (the load cases of each combination): 1 = (1, 2, 0), 2 and
// 3 still the default (i, 0, 0); room for 3.
I recalled_combinations() {
    // Each combination takes four words, so combination i starts at index 4 * (i - 1). The default
    // of combination 3 names load case 3 although the tests allow two load cases; that passes
    // because the checks look at the records, not at untouched defaults.
    return {1, 2, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
}

// A CCOMB record holds the combination number and then its load cases. The number may exceed
// nlcomb, which limits how many records are read: "default one defined" reads one record and fills
// combination 2. The upper bound for the number is the table size, 3.
TEST(RestartCombinations, AddedOrRepeatedButNotChanged) {
    struct Case {
        const char* what;
        Store store;
        int nlcomb;
        bool ok;
        I mcomb;
    } cases[] = {
        {"no records", Store(), 2, true, recalled_combinations()},
        {"repeated unchanged", Store().add("CCOMB", {1, 1, 2}), 1, true, recalled_combinations()},
        {"default one defined",
         Store().add("CCOMB", {2, 1, 2, 1}),
         1,
         true,
         {1, 2, 0, 0, 1, 2, 1, 0, 3, 0, 0, 0}},
        {"beyond NLCOMB not read", Store().add("CCOMB", {1, 1, 2}).add("CCOMB", {1, 2, 2}), 1, true,
         recalled_combinations()},
        {"changed", Store().add("CCOMB", {1, 1, 3}), 1, false, recalled_combinations()},
        {"number above the table", Store().add("CCOMB", {4, 1}), 1, false, recalled_combinations()},
        {"load case above NLDCS", Store().add("CCOMB", {2, 3}), 1, false, recalled_combinations()},
    };
    for (const Case& c : cases) {
        Listing out;
        // A new copy for every case, because an accepted record writes into the table: {2, 1, 2,
        // 1} turns the second group from 2, 0, 0, 0 into 1, 2, 1, 0.
        I mcomb = recalled_combinations();
        EXPECT_EQ(restart_combinations(c.store.view(), c.nlcomb, 2, 3, view_of(mcomb), Listing::LPU), c.ok)
            << c.what;
        // Compared for the refused cases as well: a failing record must leave the recalled table
        // as it was.
        EXPECT_EQ(mcomb, c.mcomb) << c.what;
    }
}

// The first case also fixes the order of the checks. {1, 1, 3} names load case 3, above the limit
// of 2, yet the message is about the change, so a defined combination is compared before its load
// cases are range-checked. In the last case "value no. 2" counts the combination number as value
// 1.
TEST(RestartCombinations, Messages) {
    struct Case {
        Store store;
        std::vector<std::string> lines;
    } cases[] = {
        {Store().add("CCOMB", {1, 1, 3}),
         {"", "", "*ERROR* in routine INPRES", "Loadcomb is changed !    ", "Illegal value     =         1"}},
        {Store().add("CCOMB", {4, 1}),
         {"", "", " * ERROR   IN ROUTINE INPRES - INCORRECT LOAD COMBINATION NO.",
          "   CCOMB record no.   1: load combination no.       4; the control records (CZERIN, CPRAVAL, "
          "CDYNAMIC) define combinations 1 to     3"}},
        {Store().add("CCOMB", {2, 3}),
         {"", "", " * ERROR   IN ROUTINE INPRES - INCORRECT LOAD CASE NO. IN \"CCOMB\"",
          "   CCOMB record no.   1, value no. 2: load case no.       3; the model's load records give load "
          "cases 1 to     2 (0: none)"}},
    };
    for (const Case& c : cases) {
        Listing out;
        I mcomb = recalled_combinations();
        EXPECT_FALSE(restart_combinations(c.store.view(), 3, 2, 3, view_of(mcomb), Listing::LPU));
        EXPECT_EQ(out.lines(), c.lines);
    }
}

// After its first value a CNODES record holds triples of external node number, dof and weight.
// Weights of several nodes are divided by their sum, here 1.0 + 3.0 = 4. A dof 7 weight is zeroed
// before the sum is taken: 2.0 and 1.0 give 0 and 1.0, not 0 and 1/3.
TEST(RestartControlNodes, ReadScaledAndCleared) {
    const I mnpex{10, 20, 30};
    struct Case {
        const char* what;
        Store store;
        // Pairs of internal node number and dof, with the matching weights in mcnodr; external
        // node 30 is the third entry of mnpex and so becomes 3.
        I mcnodi;
        R mcnodr;
    } cases[] = {
        {"no record keeps the recalled nodes", Store(), {3, 2, 1, 1, 0, 0}, {0.5, 0.5, 0}},
        // 1.0 and 3.0 become 0.25 and 0.75, as in the model phase: the same record measures the
        // same control displacement in the restarted run
        {"weights scaled",
         Store().add("CNODES", {0, 10, 3, 1.0, 30, 1, 3.0}),
         {1, 3, 3, 1, 0, 0},
         {0.25, 0.75, 0}},
        {"one node keeps its weight",
         Store().add("CNODES", {0, 20, 2, 2.0}),
         {2, 2, 0, 0, 0, 0},
         {2.0, 0, 0}},
        {"dof 7 becomes dof 4 with weight 0",
         Store().add("CNODES", {0, 20, 7, 2.0, 30, 3, 1.0}),
         {2, 4, 3, 3, 0, 0},
         {0.0, 1.0, 0}},
    };
    for (const Case& c : cases) {
        Listing out;
        // Starting with two nodes shows both outcomes: without a record they stay, and a record
        // with one node must zero the second pair and its weight instead of leaving 1, 1 and 0.5
        // behind.
        I mcnodi{3, 2, 1, 1, 0, 0};
        R mcnodr{0.5, 0.5, 0};
        EXPECT_TRUE(restart_control_nodes(c.store.view(), view_of(mnpex), 3, 3, view_of(mcnodi),
                                          view_of(mcnodr), Listing::LPU))
            << c.what;
        EXPECT_EQ(mcnodi, c.mcnodi) << c.what;
        EXPECT_EQ(mcnodr, c.mcnodr) << c.what;
        EXPECT_EQ(out.text(), "") << c.what;
    }
}

// The first record names three nodes where the limit passed is two; the second names external node
// 11, which is not in mnpex.
TEST(RestartControlNodes, Faults) {
    const I mnpex{10, 20, 30};
    struct Case {
        Store store;
        std::string line;
    } cases[] = {
        {Store().add("CNODES", {0, 10, 1, 1, 20, 1, 1, 30, 1, 1}),
         " * ERROR   IN ROUTINE INPRES - NO. OF CONTROL NODES EXCEEDS LIMIT"},
        {Store().add("CNODES", {0, 11, 1, 1}), " * ERROR   IN ROUTINE INPRES - INCORRECT NP NO."},
    };
    for (const Case& c : cases) {
        Listing out;
        // Sized for the limit of two nodes: two words per node here and one weight per node below.
        I mcnodi(4, 0);
        R mcnodr(2, 0.0);
        EXPECT_FALSE(restart_control_nodes(c.store.view(), view_of(mnpex), 3, 2, view_of(mcnodi),
                                           view_of(mcnodr), Listing::LPU));
        EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "", c.line}));
    }
}

// ---- the whole restart input, on a work array with the recalled tables ----

std::vector<std::string> calls_restart_input;
// The IERR that the fake PROUFR hands back. The fakes capture nothing, so this flag and the call
// log live outside the fixture, and SetUp resets both before each test.
int uf_flag = 0;

// SetUp books and fills the recalled arrays and puts recording fakes in place of the readers; a
// test then adjusts the control blocks or uf_flag and calls inpres(), which loads the records and
// runs INPRES.
struct Restart : ::testing::Test {
    testing::WorkSpace ws{60000};
    Listing out;
    I idfrst = I(1000, 0), idlast = I(1000, 0);

    void SetUp() override {
        int e = 0;
        testing::open_driver_work(ws, 3 * 256, e);
        ASSERT_EQ(e, 0);
        LUNITS.LPU = Listing::LPU;
        SIZCTL.IPRIN1 = 4; // no page mark
        // These limits must agree with the arrays booked below: MCOMB has 4 * MXLCMB = 12 words,
        // MNPEX has NNP = 3, MCNODI has 2 * MXCNDS = 4 and MCNODR has MXCNDS = 2.
        SIZCTL.NLCOMB = 1;
        SIZCTL.NLDCS = 2;
        SIZCTL.NNP = 3;
        MAXDIM.MXLCMB = 3;
        MAXDIM.MXCNDS = 2;
        int pos = 0;
        ARBOOK(ws.IW(), "MCOMB", pos, 12, "CTRL", "IN", 0, e);
        ARBOOK(ws.IW(), "MNPEX", pos, 3, "STRU", "IN", 0, e);
        ARBOOK(ws.IW(), "MCNODI", pos, 4, "CTRL", "IN", 0, e);
        ARBOOK(ws.IW(), "MCNODR", pos, 2, "CTRL", "RE", 0, e);
        ASSERT_EQ(e, 0);
        const I mcomb = recalled_combinations();
        std::copy(mcomb.begin(), mcomb.end(), ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MCOMB").data());
        const I mnpex{10, 20, 30};
        std::copy(mnpex.begin(), mnpex.end(), ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MNPEX").data());
        calls_restart_input.clear();
        uf_flag = 0;
        // Every service gets the same fake, which logs the routine name it was called under; IERR
        // is set for PROUFR alone, so the others cannot stop the sequence.
        for (InpproService& s : inppro_services())
            s.fn = [](ModelPhase& M) {
                calls_restart_input.emplace_back(M.ROUTINE);
                if (M.ROUTINE == "PROUFR") M.IERR = uf_flag;
            };
    }
    // The service table outlives the fixture, so the fakes have to be taken out again for later
    // tests.
    void TearDown() override { reset_inppro_services(); }

    // Copies the records into a real array of the work space and points the index at them.
    int inpres(const Store& s) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), "TSCRA", pos, static_cast<int>(s.rw.size()), "SKIP", "RE", 0, e);
        EXPECT_EQ(e, 0);
        std::copy(s.rw.begin(), s.rw.end(), ar_ref<double>(ws.IW(), ws.RW(), "TSCRA").data());
        for (int i = 0; i < 1000; ++i) {
            // The builder counts positions from 1 within its own array, so position 1 must land on
            // pos: with pos = 501, position 4 becomes 504. A 0 means no record of that keyword and
            // must stay 0.
            idfrst[i] = s.idfrst[i] == 0 ? 0 : s.idfrst[i] + pos - 1;
            idlast[i] = s.idlast[i] == 0 ? 0 : s.idlast[i] + pos - 1;
        }
        // A value INPRES is not expected to return, so that a result of 0 shows the flag was
        // really set.
        int flag = -99;
        INPRES(ws.IW(), ws.RW(), idfrst.data(), idlast.data(), 0, 0, flag);
        return flag;
    }
    I mcomb() {
        return I(ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MCOMB").data(),
                 ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MCOMB").data() + 12);
    }
};

TEST_F(Restart, ReadersInOrder) {
    // NLCOMB is 1, yet the single record may define combination 2, since MXLCMB = 3 bounds the
    // number. The same load case may appear twice in it.
    EXPECT_EQ(inpres(Store().add("CCOMB", {2, 1, 1})), 0) << out.text();
    EXPECT_EQ(calls_restart_input,
              (std::vector<std::string>{"PROCZE", "PROITR", "PRODYN", "ENDTIM", "PROHIN", "PROUFR", "PROACT"}));
    EXPECT_EQ(mcomb(), (I{1, 2, 0, 0, 1, 1, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(out.text(), "");
}

TEST_F(Restart, FailedUserFractureGivesTheMagnitudeOfItsFlag) {
    uf_flag = -3;
    EXPECT_EQ(inpres(Store()), 3);
    EXPECT_EQ(calls_restart_input.back(), "PROUFR"); // the activation is not read
}

// The four readers logged here run before the combinations are checked; PROHIN, PROUFR and PROACT
// come after and must not be reached.
TEST_F(Restart, ChangedCombinationFailsBeforeTheHinges) {
    EXPECT_EQ(inpres(Store().add("CCOMB", {1, 1, 3})), 1);
    EXPECT_EQ(calls_restart_input, (std::vector<std::string>{"PROCZE", "PROITR", "PRODYN", "ENDTIM"}));
    EXPECT_TRUE(out.has("Loadcomb is changed !    \nIllegal value     =         1\n")) << out.text();
}

TEST_F(Restart, PageMarkBelowPrintLevelFour) {
    // One below the level set in SetUp, at which ReadersInOrder expects an empty listing; the lone
    // "1" is the Fortran carriage control for a new page.
    SIZCTL.IPRIN1 = 3;
    EXPECT_EQ(inpres(Store()), 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "1", ""}));
}

} // namespace
} // namespace zerin
