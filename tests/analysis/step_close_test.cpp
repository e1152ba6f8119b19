// End-of-step close and event records on a small model in a real work space: increments of the
// step and previous-step copies, the channel-count check, and the records kept in the structure.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/event_records.hpp"
#include "analysis/step_close.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Two nodes, one beam on the old path (model word 0), no result channels.
struct Close : testing::ModelSpace {
    // Sizes follow the model: 12 words are two nodes of six components, and the 25-word arrays
    // match MXELRE. Arrays are booked before they are filled, and ITMAX starts at 5 so that
    // iterations are on unless a test changes it.
    void SetUp() override {
        for (const char* n : {"MELMOD", "MELTYP", "MELEX", "MELPAS", "MELACT", "MEL2BLAD", "MELWELD"})
            book(n, "IN", 1);
        for (const char* n : {"MPMNPC", "MPTIPRES", "MPMWLELM", "MNPC"}) book(n, "IN", 2);
        book("MPERES", "IN", 7);
        for (const char* n : {"MELRES", "MNPRES", "MELNP", "MNELNP", "MPTBLADE", "MWLELM"}) book(n, "IN", 2);
        for (const char* n :
             {"RELPA", "TELRES", "TNPRES", "TIPRES", "TBLADE", "SPRDMP", "SPRFRC", "ELICEHIT", "TDENT"})
            book(n, "RE", 25);
        for (const char* n : {"U", "UPRE", "DU"}) book(n, "RE", 12);
        for (const char* n : {"TFLE", "TFLPRE", "TDFLE", "UL", "ULPRE", "DUL", "UPL", "UPLPRE", "DUPL"})
            book(n, "RE", 12);
        I("MELTYP")[0] = 15;
        // One-based pointers: the beam's nodes occupy entries 1 to 2 of MNPC, and 3 is one past
        // its end.
        I("MPMNPC")[0] = 1, I("MPMNPC")[1] = 3;
        I("MNPC")[0] = 1, I("MNPC")[1] = 2;
        const std::pair<const char*, int> named[] = {{"NEL", 1},     {"NNP", 2},    {"NWEVEC", 12},
                                                     {"MXELRE", 25}, {"NWMNPC", 2}, {"MXELNP", 1},
                                                     {"ITMAX", 5}};
        for (const auto& [n, v] : named) seti(n, v);
        for (int k = 0; k < 12; ++k) {
            // U and UPRE differ by 6 at every k, so a wrong offset shows in the copies while DU
            // stays uniform. The -1 in DU marks an increment that was not written.
            R("U")[k] = 10.0 + k, R("UPRE")[k] = 4.0 + k, R("DU")[k] = -1.0;
            R("TFLE")[k] = 3.0 * k, R("TFLPRE")[k] = k;
            R("UL")[k] = 1.5, R("ULPRE")[k] = 0.5;
            R("UPL")[k] = 0.25, R("UPLPRE")[k] = 0.0;
        }
    }
};

// The increment has to be formed before the previous copy is renewed: DU = 10 - 4 = 6, then UPRE
// becomes 10. In the other order each increment would be 0. The incoming ierr of 3 must be
// cleared, not passed on.
TEST_F(Close, StepIncrementsAndPreviousCopiesWithIterations) {
    int ierr = 3;
    Final_Update(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(R("DU")[k], 6.0) << k;
        EXPECT_EQ(R("UPRE")[k], 10.0 + k) << k;
        EXPECT_EQ(R("TDFLE")[k], 2.0 * k) << k;
        EXPECT_EQ(R("TFLPRE")[k], 3.0 * k) << k;
        EXPECT_EQ(R("DUL")[k], 1.0);
        EXPECT_EQ(R("ULPRE")[k], 1.5);
        EXPECT_EQ(R("DUPL")[k], 0.25);
        EXPECT_EQ(R("UPLPRE")[k], 0.25);
    }
    EXPECT_TRUE(out.lines().empty());
}

// With ITMAX 0 the starting values survive: DU keeps its -1 and UPRE[3] is still 4 + 3 = 7.
TEST_F(Close, WithoutIterationsNoIncrementsAndNoCopies) {
    seti("ITMAX", 0);
    int ierr = 0;
    Final_Update(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(R("DU")[3], -1.0);
    EXPECT_EQ(R("UPRE")[3], 7.0);
    EXPECT_EQ(R("TFLPRE")[3], 3.0);
    EXPECT_EQ(R("ULPRE")[0], 0.5);
}

// Three shell channels against two nodal ones stop the close with -1 before the copies are made,
// although ITMAX is still 5.
TEST_F(Close, ShellChannelsWithoutAsManyNodalChannelsEndTheStep) {
    seti("nEResShl", 3);
    seti("NNPRES", 2);
    int ierr = 0;
    Final_Update(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "*** ERROR IN Final_Update ***"}));
    EXPECT_EQ(R("UPRE")[0], 4.0); // the state is not rolled forward
}

TEST_F(Close, EventsOfTheStepGoToTheRecordsOfTheRun) {
    book("MEVENT", "IN", 12);
    book("MEVREC", "IN", 6);
    book("TEVREC", "RE", 6);
    seti("MXEVREC", 2);
    seti("MXEVTPR", 3);
    // Three words per event. The second triple gets no record, so the first and third fill the two
    // places that MXEVREC allows.
    const int ev[9] = {101, 1, 1, 101, 2, 9, 102, 3, 6};
    std::copy(ev, ev + 9, I("MEVENT"));
    int ierr = 0;
    Event_Record00(ws.IW(), ws.RW(), 3, 7, 0.0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(geti("NEVREC"), 2);
    EXPECT_EQ((std::vector<int>(I("MEVREC"), I("MEVREC") + 6)), (std::vector<int>{101, 1, 1, 102, 3, 6}));
    // TEVREC also has three words per record, so index 3 is the first word of the second record;
    // it holds the step number 7 as a real.
    EXPECT_EQ(R("TEVREC")[3], 7.0);
    EXPECT_TRUE(out.has("EVENT RECORD TABLE FULL (2 RECORDS)"));
    // The next step finds the table full: nothing more, no second warning.
    Event_Record00(ws.IW(), ws.RW(), 3, 8, 0.0, Listing::LPU, ierr);
    // MEVENT still holds the same three events, yet the count stays at 2 and the 7 is not replaced
    // by 8. The single line in the listing is the warning from the first call.
    EXPECT_EQ(geti("NEVREC"), 2);
    EXPECT_EQ(R("TEVREC")[3], 7.0);
    EXPECT_EQ(out.lines().size(), 1u);
}

} // namespace
} // namespace zerin
