// Fatigue joints on a small model: the FATIGUE records and their faults, the joint work space with
// its joint table, the two-member joints, and the joints whose braces are all dropped. The joint
// routines of the tubular-joint subsystem are the program's sizes and maps and, for the steps of a
// joint's description, fakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "common/control_blocks.hpp"
#include "elements/joint/joint_tables.hpp"
#include "records/fatigue_joints.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// Nodes 101, 102, 103, 104 (internal 1..4); elements meeting there: 3, 3, 2, 3.
const I kFatigueJointsNodes{101, 102, 103, 104};
const I kElementsPerNode{3, 3, 2, 3};
const I kNodeElements{1, 2, 3, 1, 4, 5, 2, 4, 0, 3, 5, 6}; // 3 slots per node

int dropped_by_fake = 0; // braces the fake coordinate step drops
void no_op(int, FatigueTables&, const FatigueModel&, float, int&, int, int&) {}
void drops(int, FatigueTables&, const FatigueModel&, float, int& DROPPED, int, int&) {
    DROPPED = dropped_by_fake;
}

ModelPhaseServices fakes() {
    return {.JNT_Size = JNT_Size,
            .JNT_MkMPs = JNT_MkMPs,
            .ProFat_02 = no_op,
            .CSHTOP = no_op,
            .ProFat_CooShe = drops,
            .COOSHE = no_op,
            .JNT_MkMps02 = no_op,
            .ProFat_04 = no_op};
}

struct FatigueRun {
    testing::WorkSpace ws{40000};
    I mfatnp = I(8, 0);
    int nfatnp = -1, ierr = 0;
    std::string text, screen;

    explicit FatigueRun(const std::vector<R>& records, const I& counts = kElementsPerNode) {
        LUNITS.LTO = 46; // the screen
        Listing out, tto(LUNITS.LTO, "screen");
        Store s;
        for (const R& r : records) s.add("FATIGUE", r);
        FatigueModel fm;
        fm.NNP = 4;
        fm.MXELNP = 3;
        fm.MNPEX = kFatigueJointsNodes.data();
        fm.MELNP = kNodeElements.data();
        Pro_Fatigue(s.view(), view_of(counts), view_of(mfatnp), 8, nfatnp, ws.IW(), ws.n, fm, fakes(),
                    Listing::LPU, ierr);
        text = out.text();
        screen = tto.text();
    }
    I ints(const char* name, int n) {
        const Ref1<std::int32_t> v = ar_ref<std::int32_t>(ws.IW(), nullptr, name);
        return I(v.data(), v.data() + n);
    }
};

TEST(FatigueJoints, JointTableOfTheListedNodes) {
    FatigueRun run({{1, 1, 101, 102}, {2, 1, 103}});
    ASSERT_EQ(run.ierr, 0) << run.text;
    EXPECT_EQ(run.nfatnp, 3);
    EXPECT_EQ(I(run.mfatnp.begin(), run.mfatnp.begin() + 3), (I{1, 2, 3}));
    // column 1 the joint nodes, column 5 the parameter of the last record
    const I mjntda = run.ints("MJNTDA", 15);
    EXPECT_EQ(I(mjntda.begin(), mjntda.begin() + 3), (I{1, 2, 3}));
    EXPECT_EQ(I(mjntda.begin() + 12, mjntda.end()), (I{2, 2, 2}));
    // one brace at nodes 101 and 102 (three elements), both members (elements 2 and 4) at the
    // two-member node 103
    std::int32_t* stru = ar_ref<std::int32_t>(run.ws.IW(), nullptr, "MSTRU").data();
    int e = 0;
    EXPECT_EQ(GTSTRU(stru, "nConnect", 0, e), 4);
    const I mjcd = run.ints("MJCD", 40);
    EXPECT_EQ((I{mjcd[20], mjcd[21], mjcd[22], mjcd[30], mjcd[31], mjcd[32]}), (I{3, 3, 2, 3, 3, 4}))
        << "both members of the two-member joint are its braces";
    EXPECT_EQ(ar_opt<std::int32_t>(run.ws.IW(), nullptr, "MSCRA").data(), nullptr) << "MSCRA released";
}

TEST(FatigueJoints, RecordsWithoutJointsBuildNoWorkSpace) {
    FatigueRun run({{1, 4}, {1, 1}, {3, 4, 101}});
    EXPECT_EQ(run.ierr, 0);
    EXPECT_EQ(run.nfatnp, 0);
    EXPECT_EQ(run.text, "");
    for (int k = 0; k < 100; ++k) ASSERT_EQ(run.ws.IW()[k], 0) << "word " << k + 1;
}

TEST(FatigueJoints, RecordFaults) {
    const std::string head =
        "\n  *** ERROR IN Pro_Fatigue ***\n\n\n   Error during read of \"FATIGUE\" input \n";
    struct Case {
        const char* what;
        std::vector<R> records;
        std::string detail;
    } cases[] = {
        {"doubly defined", {{1, 1, 101, 101}}, "   Doubly defined Joint                  :        101"},
        {"in a later record",
         {{1, 1, 101}, {1, 1, 102, 101}},
         "   Doubly defined Joint                  :        101"},
        {"selection type 2", {{1, 2, 101}}, "   Illegal Input Format Type             :          2"},
        {"unknown node", {{1, 1, 105}}, "   Illegal external node    number       :        105"},
        {"node 0", {{1, 1, 0}}, "   Illegal external node    number       :          0"},
        {"no values", {{}}, "   Value no  1, the joint parameter, is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FatigueRun run(c.records);
        EXPECT_EQ(run.ierr, -1);
        EXPECT_EQ(run.text, head + c.detail + "\n");
    }
    // a node where one member ends has no joint: refused where it is read, with the node named
    FatigueRun one({{1, 1, 102}}, I{3, 1, 2, 3});
    EXPECT_EQ(one.ierr, -1);
    EXPECT_EQ(one.text, head + "   Joint node with less than two members :        102\n");
}

// Node 104 with four elements has two braces; the coordinate step drops one or both.
TEST(FatigueJoints, DroppedBraces) {
    struct Case {
        const char* what;
        int dropped;
        int ierr, braces;
        std::string screen;
    } cases[] = {
        {"one of two dropped", 1, 0, 1, " *** Warning!   1 Brace(s) removed from Joint:       104\n"},
        {"all dropped", 2, -1, 2,
         " *** Warning!   2 Brace(s) removed from Joint:       104\n"
         " *** Error!    All Braces Removed for  Joint:       104\n"
         "   Error return from ProFat_01\n"
         "   Processing Joint No                   :        104\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dropped_by_fake = c.dropped;
        FatigueRun run({{1, 1, 104}}, I{3, 3, 2, 4});
        EXPECT_EQ(run.ierr, c.ierr) << run.text;
        EXPECT_EQ(run.screen, c.screen);
        const Ref1<double> tjpd = ar_ref<double>(run.ws.IW(), run.ws.RW(), "TJPD");
        EXPECT_EQ(tjpd(2), c.braces) << "the brace count of the joint record";
        if (c.ierr != 0) {
            EXPECT_NE(run.text.find("  *** ERROR IN ProFat_01 ***\n"), std::string::npos) << run.text;
        }
    }
    dropped_by_fake = 0;
}

} // namespace
} // namespace zerin
