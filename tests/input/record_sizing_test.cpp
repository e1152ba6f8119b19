/*
 * Checks the routines that size the model before its tables are laid out, by feeding them small
 * hand-built stores and comparing the counts they leave. Sizes come back in three ways: added into
 * the shared SIZCTL, written through reference arguments or into an Mstru, or returned as a word
 * count. Errors lower ierr by one each, and a call does not clear it, so a test that reuses ierr
 * either resets it or expects the running total. Tests on the Sizing fixture start from a cleared
 * SIZCTL; the load and channel size tests at the end use no fixture and look only at returned
 * values and messages.
 */
#include "input/record_sizing.hpp"

#include "input/record_cursor.hpp"

#include "store_util.hpp"

#include <gtest/gtest.h>

namespace zerin::test {
namespace {

class Sizing : public ::testing::Test {
protected:
    // SIZCTL is global and the routines add to it, so counts left by one test would otherwise
    // shift the absolute values expected in the next.
    void SetUp() override { SIZCTL = SizCtl{}; }
};

TEST_F(Sizing, ForbiddenCommandPair) {
    Capture cap("mixcmd");
    Store s;
    s.add("CCOMB", {1}).add("COMBLOAD", {1});
    int ierr = 0;
    Chk_MixCmd(s.idnocc.data(), 18, 17, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string want = "   Illegal combination of commands!       \n   Command :  *CCOMB* \n"
                             "   cannot be used together with               \n   Command :  *COMBLOAD* \n";
    // The same block must reach both outputs, the listing and the screen, with its padding intact.
    EXPECT_NE(cap.listing().find(want), std::string::npos);
    EXPECT_NE(cap.screen().find(want), std::string::npos);
}

// The second call goes on with the ierr of the first, so only its message is checked. That message
// must give the SESAM name: the store holds SPRIFULL, the text says MGSPRNG.
TEST_F(Sizing, FormatMixing) {
    Capture cap("mix");
    Store s;
    s.add("REFINE", {2});
    int ierr = 0;
    SESMIX(s.idnocc.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(cap.listing().find("   is not available for SESAM input.          "), std::string::npos);
    Store z;
    z.add("SPRIFULL", {1});
    SESMIX(z.idnocc.data(), 0, 17, ierr);
    EXPECT_NE(cap.listing().find("   SESAM identifier(s)              :  *MGSPRNG* "), std::string::npos);
}

TEST_F(Sizing, JointBraces) {
    Capture cap("jntkey");
    // Entry node - 1 is the number of elements meeting at the node, and two of them are the chord.
    // Node 1 has 4 elements, hence 2 braces; node 2 has 13, hence 11, which is more than a joint
    // accepts.
    std::vector<std::int32_t> melcnt = {4, 13};
    SIZCTL.NJOINT = 1;
    std::int32_t node = 1, nmapr = 0;
    int ierr = 0;
    JNTKEY(&node, melcnt.data(), 0, nmapr, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(SIZCTL.NJNTNP, 2);
    EXPECT_EQ(SIZCTL.NBEAM, 2);
    EXPECT_EQ(SIZCTL.NLC, 1);
    EXPECT_EQ(nmapr, 1);
    node = 2;
    JNTKEY(&node, melcnt.data(), 0, nmapr, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(cap.listing().find("   Too many braces connected to CHJOINT spec. : "), std::string::npos);
}

// The joint expansion takes its materials from a reserve of NMAPRJ per joint: one at formulation 0, seven
// per brace of the average joint otherwise (a formulation-1 brace needs a spring and four curves).
TEST_F(Sizing, JointMaterialsAreReservedPerJoint) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> nodes; // joint nodes
        int form;
        int per_joint, added;
    } cases[] = {
        {"formulation 0, 2 braces", {1}, 0, 1, 1},
        {"formulation 1, 3 braces", {2}, 1, 21, 21},
        {"formulation 1, 3 + 1 braces", {2, 3}, 1, 14, 28},
    };
    const std::vector<std::int32_t> melcnt = {4, 5, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, not once per case, so the loop has to clear the
        // counts itself.
        SIZCTL = SizCtl{};
        // A start other than zero shows that the reserve is added to the materials already
        // counted: in the second case 7 becomes 28.
        SIZCTL.NMA = 7;
        SIZCTL.NJOINT = static_cast<int>(c.nodes.size());
        std::int32_t nmapr = 0;
        int ierr = 0;
        JNTKEY(c.nodes.data(), melcnt.data(), c.form, nmapr, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(nmapr, c.per_joint);
        EXPECT_EQ(SIZCTL.NMA, 7 + c.added);
    }
}

// A SHELL joint at a node with 2 chords and 3 braces, two of them in one OVERLAP group: 2 group nodes;
// the two grouped braces get eccentricities, no element beyond the joint's own.
TEST_F(Sizing, ShellJointGroupNodesAndEccentricities) {
    SIZCTL.NSHELL = 1;
    SIZCTL.NNP = 10;
    SIZCTL.NEL = 8;
    SIZCTL.NECC = 4;
    SIZCTL.NOLBRA = 2;
    SIZCTL.NOLGRP = 1;
    // Five elements less the two chords leave the 3 braces expected in NTOTBR. The overlap group
    // shares one node and the remaining brace has its own, so NSURNP is 2 and NNP goes from 10 to
    // 12. NECC grows by the two grouped braces, from 4 to 6.
    const std::vector<std::int32_t> melcnt = {5};
    const std::int32_t node = 1;
    int ierr = 0;
    UPKEY1(&node, melcnt.data(), 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(SIZCTL.NTOTBR, 3);
    EXPECT_EQ(SIZCTL.NSURNP, 2);
    EXPECT_EQ(SIZCTL.NNP, 12);
    EXPECT_EQ(SIZCTL.NEL, 8);
    EXPECT_EQ(SIZCTL.NECC, 6);
}

TEST_F(Sizing, RefineZones) {
    Store s;
    s.add("REFINE", {4}).add("REFINE", {6, 11, 12});
    std::int32_t nelzon = 0, nnpzon = 0;
    int ierr = 0;
    ZONSIZ(s.idfrst.data(), s.idlast.data(), s.rw.data(), 10, nelzon, nnpzon, 0, ierr);
    // The total agrees with ten elements of which the two listed ones are cut in 6 and the other
    // eight in 4, each cut adding one less than its pieces: 8 * 3 + 2 * 5 = 34. The later record
    // thus replaces the general count for its elements and does not add to it.
    EXPECT_EQ(nelzon, 34);
    EXPECT_EQ(nnpzon, 34);
}

// A division count below 1 is one error naming the record and the count, and sizes nothing.
TEST_F(Sizing, RefineWithoutPiecesIsAnError) {
    // Negative and zero counts, each with and without an element list, since both forms of the
    // record must be refused alike.
    const std::vector<double> records[] = {{-5, 1}, {0, 1}, {0}, {-5}};
    for (const auto& values : records) {
        Capture cap("refine");
        Store s;
        s.add("REFINE", values);
        // No sizing could give -7, so finding it again afterwards proves that the refused record
        // left the output untouched.
        std::int32_t nelzon = -7, nnpzon = -7;
        int ierr = 0;
        ZONSIZ(s.idfrst.data(), s.idlast.data(), s.rw.data(), 10, nelzon, nnpzon, 17, ierr);
        EXPECT_EQ(ierr, -1) << values[0];
        // The whole listing is compared, not searched, so a second message for the same record
        // would fail the test. The count is printed ten characters wide.
        EXPECT_EQ(cap.listing(), "\n  *** ERROR IN ZONSIZ ***\n"
                                 "   Error during read of *REFINE*  input: \n"
                                 "   Illegal number of divisions  : " +
                                     std::string(values[0] < 0 ? "        -5" : "         0") + "\n")
            << values[0];
        EXPECT_EQ(nelzon, -7);
    }
}

// A cursor standing on the one GELMNT1 record of S.
RecordCursor element_record(const Store& s, int& ierr) {
    // The cursor keeps a reference to ierr and counts bad values there when they are read later,
    // so the caller's variable must outlive the cursor. The tests pass a separate e to tell these
    // errors from those of GEKEY1.
    return RecordCursor::first(s.view(), "GELMNT1", 17, ierr);
}

TEST_F(Sizing, SuperElementNodes) {
    std::vector<std::int32_t> melcnt(10, 0);
    Store s;
    s.add("GELMNT1", {1, 1, 70, 0, 3, 7}); // six values: nodes 3 and 7
    int ierr = 0, e = 0;
    RecordCursor c = element_record(s, e);
    GEKEY1(c, melcnt.data(), 10, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(SIZCTL.NNOD70, 2);
    // 36 * 2 * 2 words for the two nodes, that is 6 degrees of freedom per node squared.
    EXPECT_EQ(SIZCTL.LENS70, 144);
    EXPECT_EQ(melcnt[6], 1);
}

// 36 m^2 for 8000 nodes is 2.3e9 words: reported, not wrapped to a negative size.
TEST_F(Sizing, SuperElementSizeBeyond32Bits) {
    Capture cap("gekey1");
    std::vector<std::int32_t> melcnt(8000, 0);
    std::vector<double> v = {1, 1, 70, 0};
    // The node list begins at the fifth value. With 36 m^2 words the largest list that still fits
    // a 32-bit size has 7723 nodes, so 8000 is clearly past it.
    for (int i = 0; i < 8000; ++i) v.push_back(i + 1);
    Store s;
    s.add("GELMNT1", v);
    int ierr = 0, e = 0;
    RecordCursor c = element_record(s, e);
    GEKEY1(c, melcnt.data(), 8000, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(SIZCTL.LENS70, 0);
    EXPECT_NE(cap.listing().find("LENS70"), std::string::npos);
    // a node beyond the per-node table is refused
    Store b;
    b.add("GELMNT1", {1, 1, 70, 0, 9000});
    RecordCursor d = element_record(b, e);
    GEKEY1(d, melcnt.data(), 8000, 17, ierr);
    // ierr still holds the -1 of the oversized element, so -2 means exactly one more error. It is
    // GEKEY1's own: e stays 0 because 9000 is a valid integer, only too large for a table of 8000.
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(e, 0);
}

TEST_F(Sizing, LoadCaseKinds) {
    Capture cap("walo");
    Store ok;
    // The first value is the load case. Two waves may share case 3, and the nodal load is in case
    // 1, so nothing conflicts; the bad store below puts the nodal load in case 3 as well.
    ok.add("WAVEDATA", {3, 1}).add("WAVEDATA", {3, 1}).add("NODELOAD", {1, 5});
    int ierr = 0;
    Chk_WaLo(ok.rw.data(), 1, 17, ierr);
    EXPECT_EQ(ierr, 0);
    Store bad;
    bad.add("WAVEDATA", {3, 1}).add("NODELOAD", {3, 5});
    Chk_WaLo(bad.rw.data(), 1, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(cap.listing().find("   Conflict with Hydro-, Aero of Ice   load cases "), std::string::npos);
    // a current is the sea's kind: together with a wave it shares a case, a nodal or gravity load
    // beside it is refused whichever comes first, naming both records
    struct Pair {
        const char* first;
        const char* second;
        bool refused;
    } pairs[] = {{"CURRENT", "NODELOAD", true},  {"NODELOAD", "CURRENT", true},
                 {"GRAVITY", "CURRENT", true},   {"WAVEDATA", "CURRENT", false},
                 {"CURRENT", "WAVEDATA", false}, {"WINDFIEL", "CURRENT", true}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.first) + " then " + p.second);
        Capture pc("walo_pair");
        Store two;
        // The closing nodal load has case 3 to itself and must add no error, whichever pair comes
        // before it in case 2.
        two.add(p.first, {2, 1}).add(p.second, {2, 1}).add("NODELOAD", {3, 5});
        ierr = 0;
        Chk_WaLo(two.rw.data(), 1, 17, ierr);
        EXPECT_EQ(ierr, p.refused ? -1 : 0);
        if (p.refused) {
            // The record read second is the one told to move, so swapping a pair also swaps the
            // names in the message.
            EXPECT_NE(pc.listing().find(std::string("   ") + p.second + " cannot share the load case with " +
                                        p.first + ": give it a load case of its own"),
                      std::string::npos)
                << pc.listing();
        }
    }
    // the table of load cases holds 1000: one more is reported
    Store many;
    // Each record opens a load case of its own and all are of one kind, so the only possible error
    // is the 1001st case.
    for (int lc = 1; lc <= 1001; ++lc) many.add("NODELOAD", {double(lc), 1});
    ierr = 0;
    Chk_WaLo(many.rw.data(), 1, 17, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST_F(Sizing, PrescribedMotionListBounded) {
    Capture cap("pdisiz");
    Mstru ms;
    Store s;
    s.add("NODEDISP", {2, 1, 0.1, 0.2}).add("NODEDISP", {5, 2, 0.1}).add("BNDISPL", {7, 1});
    // The records name three load cases, 2, 5 and 7, one more than this list can hold.
    std::vector<std::int32_t> list(2, 0);
    int ierr = 0;
    PDISIZ(ms.data(), s.idnocc.data(), s.rw.data(), 1, list.data(), 2, 17, ierr);
    EXPECT_EQ(ierr, -1);
    std::vector<std::int32_t> big(10, 0);
    ierr = 0;
    PDISIZ(ms.data(), s.idnocc.data(), s.rw.data(), 1, big.data(), 10, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ms.geti("NLDCS"), 3);
    EXPECT_EQ(ms.geti("MXLDCX"), 7);
    // The terms follow the records. For NODEDISP they match the number of values less one here, 4
    // - 1 and 3 - 1, and less three in NPDOF, 1 and 0. BNDISPL counts 8 and 6 although only two
    // values are given. The sums are those of a single pass, although ms has already been through
    // the refused call.
    EXPECT_EQ(ms.geti("NWPRDI"), 3 + 2 + 8);
    EXPECT_EQ(ms.geti("NPDOF"), 1 + 0 + 6);
    EXPECT_EQ(ms.geti("NWMPPD"), 4);
    EXPECT_EQ(ms.geti("NTHINT"), 3);
}

TEST_F(Sizing, PilesWithoutSoil) {
    Mstru ms;
    Store s;
    // Each PILE record counts as one element; with no soil in the store, no pile nodes or
    // eccentricities are expected.
    s.add("PILE", {1}).add("PILE", {2}).add("PILE", {3});
    int ierr = 0;
    PILSIZ(ms.data(), s.idnocc.data(), s.rw.data(), 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ms.geti("NELPIL"), 3);
    EXPECT_EQ(ms.geti("NNPPIL"), 0);
    EXPECT_EQ(ms.geti("NECPIL"), 0);
}

TEST_F(Sizing, DynamicImpact) {
    Store s;
    s.add("DYNIMPCT", {1, 5, 3, 0, 0, 0, 0, 0, -1});
    int ierr = 0;
    DSHKEY(s.idfrst.data(), s.idlast.data(), s.rw.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    // With SIZCTL cleared by SetUp, these totals are exactly what one impact record adds: an
    // element that is also a beam, and a node, but no material for these values.
    EXPECT_EQ(SIZCTL.NEL, 1);
    EXPECT_EQ(SIZCTL.NBEAM, 1);
    EXPECT_EQ(SIZCTL.NNP, 1);
    EXPECT_EQ(SIZCTL.NMA, 0);
}

} // namespace
} // namespace zerin::test

#include "loads/ice/ice_load_sizing.hpp"
#include "loads/sea/load_types.hpp"
#include "results/result_channels.hpp"

namespace zerin::test {
namespace {

TEST(StandIns, ChannelGroupSizes) {
    int n = 0, ierr = 0;
    // A size query has to answer without touching the data pointers, which are null here. An
    // unknown request word, as in the last call, is an error.
    LOA_2001(nullptr, nullptr, "SIZE", n, 0, ierr);
    EXPECT_EQ(n, 36);
    ICEres_Zer(nullptr, nullptr, "SIZ", n, 0, ierr);
    EXPECT_EQ(n, 1);
    LOA_3002(nullptr, nullptr, "SIZE", n, 0, ierr);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(ierr, 0);
    DMP_2001(nullptr, nullptr, "XYZ", n, 0, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(LoadSizing, WithoutAndWithWaveRecords) {
    Capture cap("loasiz");
    Store s;
    s.add("NODELOAD", {1, 2});
    const std::int32_t loaunt[8] = {5, 18, 66, 67, 68, 1, 2, 0};
    int ierr = 0;
    EXPECT_EQ(LOASIZ(s.rw.data(), 1, 17, loaunt, ierr), 0);
    EXPECT_EQ(LoaSiz_Ice(s.rw.data(), 1, 17, ierr), 0);
    EXPECT_EQ(ierr, 0);
    // two Airy records of 9 words (no ramp, no special data) and a current of max(2 + 6, 11) words
    s.add("WAVEDATA", {1, 1, 2, 10});
    s.add("WAVEDATA", {2, 1, 2, 10});
    s.add("CURRENT", {1, 1001});
    // 9 + 9 for the waves and 11 for the current, whose 2 + 6 words fall below the minimum of 11.
    EXPECT_EQ(LOASIZ(s.rw.data(), 1, 17, loaunt, ierr), 29);
    EXPECT_EQ(ierr, 0);
    // a spectral sea is booked; an irregular sea without its step count is refused
    s.add("WAVEDATA", {1, 8, 2, 10});
    EXPECT_EQ(LOASIZ(s.rw.data(), 1, 17, loaunt, ierr), 29 + 9 + 42015);
    EXPECT_EQ(ierr, 0);
    s.add("WAVEDATA", {1, 7, 2, 10});
    LOASIZ(s.rw.data(), 1, 17, loaunt, ierr);
    EXPECT_EQ(ierr, -1);
    // The inner routine reports the missing step count as 0 and LOASIZ adds its own head after it,
    // yet the two messages count as one error.
    EXPECT_NE(cap.listing().find("  *** ERROR IN LOAI07 ***\n\n  Number of Time Steps   :          0\n"
                                 "\n  *** ERROR IN LOASIZ ***\n"),
              std::string::npos)
        << cap.listing();
}

TEST(IceLoadSizing, HundredWordsPerRecord) {
    Store s;
    s.add("ICELOAD", {1, 1, 1, 0, 1, 0, 0, 0, 1, 1}).add("NODELOAD", {1, 2}).add("ICELOAD", {3});
    int ierr = 0;
    // The size goes by the number of ICELOAD records, not their length: the one with a single
    // value takes 100 words like the one with ten, and the nodal load between them takes none.
    EXPECT_EQ(LoaSiz_Ice(s.rw.data(), 1, 17, ierr), 200);
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin::test
