// The plate element routine: which words it answers itself, which it hands on, and its reports.
#include "elements/shell/plate_element.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/framework/instruction_words.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Runs PLATE for element 1 with null work spaces, so it suits words that need no model data. ndof
// = -7 and ek = 9.0 are marker values: an output still holding its marker afterwards was left
// alone by PLATE.
struct Call {
    int ierr = 0;
    int ndof = -7;
    std::vector<double> ek = std::vector<double>(4, 9.0);
    void operator()(std::string_view word) {
        PLATE(nullptr, nullptr, word, 1, 0, ndof, ek.data(), nullptr, Listing::LPU, ierr);
    }
};

TEST(Plate, WordsAnsweredWithoutThePlateComputations) {
    struct Case {
        const char* word;
        double ek0; // first word of the real argument afterwards
    };
    const Case cases[] = {
        {"**Any scaling here ?**", 1.0},             // no limit on the step: 1.0
        {"**Transfer gravity load to nodes**", 9.0}, // nothing changes
        {"**Elastic unloading ?**", 9.0},            // plates have no unloading check
        {"**Scale increments and update total**", 9.0},
    };
    for (const Case& c : cases) {
        // A fresh Listing for each word, set up before the call, keeps the lines of one case out
        // of the next.
        Listing l;
        Call call;
        call(instr_word(c.word));
        EXPECT_EQ(call.ierr, 0) << c.word;
        EXPECT_EQ(call.ek[0], c.ek0) << c.word;
        // Checked beside ek[0] because the scaling answer is one word long; the rest of the
        // argument must keep its marker.
        EXPECT_EQ(call.ek[1], 9.0) << c.word;
        EXPECT_EQ(call.ndof, -7) << c.word;
        EXPECT_TRUE(l.lines().empty()) << c.word;
    }
}

TEST(Plate, UnknownWordsAreReportedWholeAndAreNoError) {
    // the words are compared on their whole length: a longer word that starts like a known one is unknown
    for (const char* w : {"**Jump**", "**Any scaling here ?** twice"}) {
        // The expected report is two lines, the heading and then the word as instr_word builds it,
        // while ierr stays 0 and ek keeps its marker.
        Listing l;
        Call call;
        call(instr_word(w));
        EXPECT_EQ(call.ierr, 0) << w;
        EXPECT_EQ(call.ek[0], 9.0) << w;
        EXPECT_EQ(l.lines(), (std::vector<std::string>{"** UNKNOWN INSTRUCTION: **", instr_word(w)})) << w;
    }
}

// One unit-square plate (E = 1, nu = 0, fy = 1, t = 1) booked in a real work space.
struct PlateModel : testing::ModelSpace {
    // The three control blocks are globals. These copies are taken when the fixture is
    // constructed, before SetUp overwrites the blocks, and TearDown puts them back so that later
    // tests see the former values.
    MaxDim keep_max = MAXDIM;
    SizCtl keep_siz = SIZCTL;
    RunSta keep_run = RUNSTA;
    void SetUp() override {
        // These sizes have to agree with the lengths of the arrays booked below: five values in
        // TMAPA, one in TGEPA, twelve in RELPA, three in TEMPT and TEMPI.
        MAXDIM.MXMAPR = 5;
        MAXDIM.MXGEPR = 1;
        MAXDIM.MXELRE = 12;
        MAXDIM.MXTHPR = 4;
        MAXDIM.MXDPPR = 1;
        SIZCTL.MXTPEL = 3;
        RUNSTA.NEVENT = 0;
        put("MELMAT", std::vector<int>{1});
        put("MELGEO", std::vector<int>{1});
        put("MELEX", std::vector<int>{31});
        // The pointer arrays count from 1 and end one past the last entry. Here the element owns
        // entries 1 to 4 of MNPC; likewise 577 - 1 = 576 = 24 x 24 words of ESKEL, and 6 - 1 = 5
        // words of ELHIST.
        put("MPMNPC", std::vector<int>{1, 5});
        put("MNPC", std::vector<int>{1, 2, 3, 4});
        put("MELECC", std::vector<int>{0, 0, 0, 0});
        put("MPESEL", std::vector<int>{1, 577});
        put("MPEVEC", std::vector<int>{1, 25});
        put("MPELHI", std::vector<int>{1, 6});
        put("MATDEP", std::vector<int>{0, 0, 0, 0});
        put("MEVENT", std::vector<int>(12, 0));
        put("TMAPA", std::vector<double>{1.0, 0.0, 1.0, 0.0, 0.0});
        put("TGEPA", std::vector<double>{1.0});
        put("TCRGEO", std::vector<double>{1.0});
        // Three coordinates per node, anticlockwise in the plane z = 0: node 1 at (1,1), node 2 at
        // (0,1), node 3 at (0,0), node 4 at (1,0).
        put("TCOORD", std::vector<double>{1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
        put("ECC", std::vector<double>(9, 0.0));
        put("TMPDEP", std::vector<double>{0.0});
        for (const char* n : {"TEMPT", "TEMPI"}) put(n, std::vector<double>(3, 0.0));
        for (const char* n : {"DU", "DQL", "TFLE", "TDFLE", "DREAC", "CLOADI"})
            put(n, std::vector<double>(24, 0.0));
        for (const char* n : {"UL", "DUL", "RELPA"}) put(n, std::vector<double>(12, 0.0));
        put("ESKEL", std::vector<double>(576, 0.0));
        put("TROT", std::vector<double>(9, 0.0));
        put("DLOADI", std::vector<double>(6, 0.0));
        put("ELHIST", std::vector<double>(5, 0.0));
    }
    void TearDown() override {
        MAXDIM = keep_max;
        SIZCTL = keep_siz;
        RUNSTA = keep_run;
    }
    // ierr belongs to the fixture and is not cleared here, so a test that goes on after a failure
    // has to reset it before the next call.
    void call(std::string_view word, std::vector<double>& ek, int& ndof) {
        PLATE(ws.IW(), ws.RW(), instr_word(word), 1, 0, ndof, ek.data(), nullptr, kLpu, ierr);
    }
};

TEST_F(PlateModel, StiffnessIsTransformedAndStabilised) {
    std::vector<double> ek(576, 0.0);
    int ndof = 0;
    call("**Calculate stiffness**", ek, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 24);
    EXPECT_GT(ek[0], 0.1);               // u of node 1: membrane stiffness
    // The matrix is stored by columns with six dofs per node, so row i, column j is at i + 24 * j.
    // Index 2 is z of node 1 and index 8 = 6 + 2 is z of node 2.
    EXPECT_GT(ek[2 + 24 * 2], 0.0);      // z of node 1: stabilised
    EXPECT_LT(ek[2 + 24 * 8], 0.0);      // coupled to z of node 2
    EXPECT_EQ(reals("ESKEL")[0], ek[0]); // the local stiffness is kept (local = global axes here)
    // A separate array of zeros, so equality with ek shows that the recall fills in the matrix
    // itself.
    std::vector<double> again(576, 0.0);
    call("**Recall stiffness**", again, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(again, ek);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(PlateModel, FirstYieldIsOneEventOfTheExternalElement) {
    // Entries 0 and 6 are u of nodes 1 and 4, the two nodes at x = 1. The strain is 1, and with E
    // = 1 and nu = 0 the stress is 1, equal to fy.
    std::vector<double> ul{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}; // u = x: utilisation exactly 1
    std::copy(ul.begin(), ul.end(), reals("UL"));
    std::vector<double> ek(4, 0.0);
    int ndof = 0;
    call("**Update status**", ek, ndof);
    // The same state is presented a second time; NEVENT must stay at 1, because a yield already
    // recorded is not a new event.
    call("**Update status**", ek, ndof);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(RUNSTA.NEVENT, 1);
    // 31 is the external number from MELEX, not the internal element number 1 passed to PLATE.
    EXPECT_EQ(ints("MEVENT")[0], 31);
    EXPECT_EQ(ints("MEVENT")[1], 4); // position code of a plate
    EXPECT_EQ(ints("MEVENT")[2], 8); // yield
    EXPECT_EQ(ints("MEVENT")[3], 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(PlateModel, AComputationThatFailsIsReportedWithTheWordAndTheElement) {
    // nodes 2, 3 and 4 on one line
    const double bad[12] = {1, 1, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0};
    std::copy(bad, bad + 12, reals("TCOORD"));
    for (const char* w : {"**Calculate stiffness**", "**Calculate full increment**", "**Update status**"}) {
        // The listing keeps growing over the three words, so the lines already there are counted
        // and later cut off the copy.
        const std::size_t before = out.lines().size();
        ierr = 0;
        std::vector<double> ek(576, 0.0);
        int ndof = 0;
        call(w, ek, ndof);
        EXPECT_EQ(ierr, -1) << w << ": the computation's own status, unchanged by the element routine";
        auto lines = out.lines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(lines.size(), 4u) << w;
        // The computation reports first and the element routine after it, two lines each.
        EXPECT_EQ(lines[0], "*** ERROR IN PLATR1 ***");
        EXPECT_EQ(lines[2], "*** ERROR IN PLATE  ***");
        EXPECT_NE(lines[3].find(w), std::string::npos) << lines[3];
        // The error report uses the internal number: "element:31" would not contain "element:1".
        EXPECT_NE(lines[3].find("element:1"), std::string::npos) << lines[3];
        if (std::string_view(w) == "**Calculate stiffness**") {
            EXPECT_GT(ek[0], 0.0); // stabilised all the same
        }
    }
}

} // namespace
} // namespace zerin
