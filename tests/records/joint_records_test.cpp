// The CHJOINT records with their option records, and the SHELL records with their OVERLAP groups, on a
// small model: the joint tables they fill, the defaults, and the faults with their listing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/phase_run.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "common/text_utils.hpp"
#include "records/joint_records.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// Nodes 1..6 (external = internal). Elements 11 (1-2), 12 (2-3), 13 (2-4), 14 (2-5), 15 (4-5), 16 (2-2),
// 17 (3-6), 18 (3-1), internal 1..8: node 2 carries chords 11, 12 and braces 13, 14; node 3 chords 12, 17
// and brace 18; node 4 only two elements.
const I kJointRecordsNodes{1, 2, 3, 4, 5, 6};
const I kJointRecordsElements{11, 12, 13, 14, 15, 16, 17, 18};
const I kMnpc{1, 2, 2, 3, 2, 4, 2, 5, 4, 5, 2, 2, 3, 6, 3, 1};
const I kMpmnpc{1, 3, 5, 7, 9, 11, 13, 15, 17};
const I kMaterials{100, 101};
const I kGeometries{200};

struct JointRun {
    int nj;
    int ierr = 0;
    I mjntda, mjntopt, mjntform;
    R xdata, usjoin, srsjnt, hapjnt;
    std::string text;

    JointRun(const std::vector<std::pair<const char*, R>>& records, int NJ, int ISURF1 = 0)
        : nj(NJ), mjntda(5 * NJ, -7), mjntopt(3 * NJ, -7), mjntform(NJ, 0), xdata(100 * NJ, 0.0),
          usjoin(100 * NJ, -7.0), srsjnt(NJ, 0.0), hapjnt(24 * NJ, 0.0) {
        Listing out;
        Store s;
        for (const auto& [key, values] : records) s.add(key, values);
        JointRecordModel J;
        J.NNP = 6;
        J.NEL = 8;
        J.NGE = 1;
        J.NMA = 2;
        J.NJOINT = NJ;
        J.ISURF1 = ISURF1;
        J.MXJNTOPT = 3;
        J.MNPEX = view_of(kJointRecordsNodes, "MNPEX");
        J.MELEX = view_of(kJointRecordsElements, "MELEX");
        J.MEXGEO = view_of(kGeometries, "MEXGEO");
        J.MEXMAT = view_of(kMaterials, "MEXMAT");
        J.MNPC = view_of(kMnpc, "MNPC");
        J.MPMNPC = view_of(kMpmnpc, "MPMNPC");
        J.MJNTDA = view_of(mjntda, "MJNTDA");
        J.MJNTOPT = view_of(mjntopt, "MJNTOPT");
        J.MJNTFORM = view_of(mjntform, "MJNTFORM");
        J.XDATAJNT = view_of(xdata, "XDATAJNT");
        J.USJOIN = view_of(usjoin, "USJOIN");
        J.SRSJNT = view_of(srsjnt, "SRSJNT");
        J.HAPJNT = view_of(hapjnt, "HAPJNT");
        PROJNT(s.view(), J, Listing::LPU, ierr);
        text = out.text();
    }
    std::pair<double, double> surface(int j) {
        double w = srsjnt[j - 1], a = 0.0, b = 0.0;
        PK2REA(w, a, b, 2);
        return {a, b};
    }
};

const char* kLine = "\n  *** ERROR IN PROJNT ***\n";
const std::string kHead = std::string(kLine) + "\n\n";

TEST(JointRecords, JointTableAndDefaults) {
    JointRun three({{"CHJOINT", {2, 11, 12}}}, 1);
    EXPECT_EQ(three.ierr, 0) << three.text;
    EXPECT_EQ(three.mjntda, (I{2, 1, 2, -1, -1}));
    EXPECT_EQ(three.mjntform, I{0});
    EXPECT_EQ(three.mjntopt, (I{0, 0, 0}));
    EXPECT_EQ(three.surface(1), (std::pair<double, double>{0.5, 1.0}));

    // a rule code sets option word 1; rules -4 and -6 keep their extra values and take formulation 3
    JointRun five({{"CHJOINT", {2, 11, 12, 200, -4, 7.5, 8.5}}}, 1);
    EXPECT_EQ(five.ierr, 0) << five.text;
    EXPECT_EQ(five.mjntda, (I{2, 1, 2, 1, -4}));
    EXPECT_EQ(five.mjntopt, (I{1, 0, 0}));
    EXPECT_EQ(five.mjntform, I{3});
    EXPECT_EQ(five.xdata[0], 7.5);
    EXPECT_EQ(five.xdata[1], 8.5);
}

TEST(JointRecords, OptionRecords) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> extra;
        I form, opt;
        std::pair<double, double> surface;
    } cases[] = {
        {"JNT_FORM for every joint", {{"JNT_FORM", {1}}}, {1}, {0, 0, 0}, {0.5, 1.0}},
        {"JNT_FORM at the joint node", {{"JNT_FORM", {2, 2}}}, {2}, {0, 0, 0}, {0.5, 1.0}},
        {"JNTOPTIO 2 stores -1", {{"JNTOPTIO", {2}}}, {0}, {0, -1, 0}, {0.5, 1.0}},
        {"JNTOPTIO 3 is ignored", {{"JNTOPTIO", {3, 2}}}, {0}, {0, 0, 0}, {0.5, 1.0}},
        {"JSURFSIZ with two values", {{"JSURFSIZ", {0.25, 10.0}}}, {0}, {0, 0, 0}, {0.25, 10.0}},
        {"JSURFSIZ at the joint node", {{"JSURFSIZ", {0.75, 2.0, 2}}}, {0}, {0, 0, 0}, {0.75, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<const char*, R>> records{{"CHJOINT", {2, 11, 12}}};
        records.insert(records.end(), c.extra.begin(), c.extra.end());
        JointRun run(records, 1);
        EXPECT_EQ(run.ierr, 0) << run.text;
        EXPECT_EQ(run.mjntform, c.form);
        EXPECT_EQ(run.mjntopt, c.opt);
        const auto s = run.surface(1);
        EXPECT_FLOAT_EQ(static_cast<float>(s.first), static_cast<float>(c.surface.first));
        EXPECT_FLOAT_EQ(static_cast<float>(s.second), static_cast<float>(c.surface.second));
    }
}

// The plasticity table: six (p, q) pairs, q divided by p once, in words 1-12 and again in 13-24.
TEST(JointRecords, PlasticityTables) {
    const double p0 = static_cast<double>(0.002f);
    using Pair = std::pair<double, double>;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> plas;
        Pair first, second; // the pairs of the two joints
    } cases[] = {
        // without a record every joint has the default table (before: only the last joint looked up)
        {"no record", {}, {p0, 125.0}, {p0, 125.0}},
        {"p and q", {{"JNTPLAS", {2, 0.004, 200}}}, {0.004, 50000.0}, {p0, 125.0}},
        // each record starts from the default (before: the second members already divided once)
        {"p alone after p and q",
         {{"JNTPLAS", {2, 0.004, 200}}, {"JNTPLAS", {3, 0.01}}},
         {0.004, 50000.0},
         {0.01, 12500.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<const char*, R>> records{{"CHJOINT", {2, 11, 12}}, {"CHJOINT", {3, 12, 17}}};
        records.insert(records.end(), c.plas.begin(), c.plas.end());
        JointRun run(records, 2);
        ASSERT_EQ(run.ierr, 0) << run.text;
        for (int j = 0; j < 2; ++j) {
            const Pair want = j == 0 ? c.first : c.second;
            for (int w = 0; w < 24; w += 2) {
                EXPECT_NEAR(run.hapjnt[24 * j + w], want.first, 1e-12) << j << " " << w;
                EXPECT_NEAR(run.hapjnt[24 * j + w + 1], want.second, 1e-6 * want.second) << j << " " << w;
            }
        }
    }
}

TEST(JointRecords, OneSurfaceModelKeepsZeros) {
    JointRun run({{"CHJOINT", {2, 11, 12}}, {"JNTPLAS", {2, 0.5, 0.0}}}, 1, 1);
    EXPECT_EQ(run.ierr, 0) << run.text;
    for (int w = 0; w < 24; w += 2) EXPECT_EQ(run.hapjnt[w], 0.5);
}

TEST(JointRecords, Faults) {
    const std::string read = kHead + "   Error during read of ";
    R user{2, 11, 12, 0, -3, 1, 2, 3, 4, 5, 11};
    for (int k = 0; k < 11; ++k) user.insert(user.end(), {13, 1, 2, 3, 4});
    R extra{2, 11, 12, 0, -6};
    extra.resize(5 + 101, 1.0);
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> records;
        int nj;
        std::string text;
    } cases[] = {
        {"record missing", {}, 1, kHead + "   Line(s) \"CHJOINT \"  missing\n"},
        {"unknown node",
         {{"CHJOINT", {9, 11, 12}}},
         1,
         read + "\"CHJOINT\" input \n   Incorrect node for joint specification:          1\n"
                "   Input node number (external no)       :          9\n"},
        {"unknown geometry",
         {{"CHJOINT", {2, 11, 12, 201}}},
         1,
         read + "\"CHJOINT\" input \n   Incorrect geometry for joint specification:          1\n"
                "   Input geometry number (external no)       :        201\n"},
        {"node twice",
         {{"CHJOINT", {2, 11, 12}}, {"CHJOINT", {2, 11, 12}}},
         2,
         read + "\"CHJOINT\" input \n   Doubly defined joint specification    :          2\n"
                "   Input node number already used        :          2\n"},
        {"two elements only",
         {{"CHJOINT", {4, 13, 15}}},
         1,
         read + "\"CHJOINT\" input \n   Less than 3 elements connected to node    :          4\n"},
        {"chord holding the node twice",
         {{"CHJOINT", {2, 11, 16}}},
         1,
         read + "\"CHJOINT\" input \n   Element number                        :         16\n"
                "   is not connected to node number       :          2\n"},
        {"user joint too short",
         {{"CHJOINT", {2, 11, 12, 0, -3, 1, 2, 3, 4, 5, 2, 13, 1, 2, 3, 4}}},
         1,
         read + "\"CHJOINT\" input \n   Data missing for USER-defined joint number:          1\n"},
        // the ten-row user table and the 100-word extra data hold no more
        {"eleven user braces",
         {{"CHJOINT", user}},
         1,
         read + "\"CHJOINT\" input \n   Too many values for joint number        :          1\n"},
        {"101 extra values",
         {{"CHJOINT", extra}},
         1,
         read + "\"CHJOINT\" input \n   Too many values for joint number        :          1\n"},
        {"brace material 0",
         {{"CHJOINT", {2, 11, 12, 0, -101, 1, 13, 0}}},
         1,
         read + "\"CHJOINT\" input \n   Incorrect Material for joint specification:          1\n"
                "   Input material number (external no)       :          0\n"},
        // a negative material repeats the last one given: the first brace has none to repeat
        {"first brace repeats no material",
         {{"CHJOINT", {2, 11, 12, 0, -101, 1, 13, -1}}},
         1,
         read + "\"CHJOINT\" input \n   Incorrect Material for joint specification:          1\n"
                "   Input material number (external no)       :         -1\n"},
        {"brace not at the node",
         {{"CHJOINT", {2, 11, 12, 0, -101, 1, 17, 100}}},
         1,
         read + "\"CHJOINT\" input \n   Element number                        :         17\n"
                "   is not connected to node number       :          2\n"},
        {"JSURFSIZ 10.5",
         {{"CHJOINT", {2, 11, 12}}, {"JSURFSIZ", {0.5, 10.5}}},
         1,
         read + "\"JSURFSIZ\" input \n   Illegal Bounding Surface Parameter    :       10.500\n"},
        {"JSURFSIZ at no joint",
         {{"CHJOINT", {2, 11, 12}}, {"JSURFSIZ", {0.5, 1, 4}}},
         1,
         read + "\"JSURFSIZ\" input \n   Incorrect node number                 :          4\n"},
        // p must be above 1e-5, held in single precision
        {"JNTPLAS p 1e-5", {{"CHJOINT", {2, 11, 12}}, {"JNTPLAS", {2, 1.0e-5, 200}}}, 1, kLine},
        {"JNTPLAS four values", {{"CHJOINT", {2, 11, 12}}, {"JNTPLAS", {2, 1, 2, 3}}}, 1, kLine},
        {"JNTPLAS at no joint",
         {{"CHJOINT", {2, 11, 12}}, {"JNTPLAS", {5, 0.01}}},
         1,
         read + "\"JNTPLAS \" input \n   Joint node number                     :          5\n"},
        {"JNTOPTIO at no joint",
         {{"CHJOINT", {2, 11, 12}}, {"JNTOPTIO", {1, 5}}},
         1,
         read + "\"JNTOPTION\" input \n   Incorrect node number                 :          5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JointRun run(c.records, c.nj);
        EXPECT_EQ(run.ierr, -1);
        EXPECT_EQ(run.text, c.text);
    }
}

TEST(JointRecords, BraceRows) {
    JointRun user({{"CHJOINT", {2, 11, 12, 200, -3, 1, 2, 3, 4, 5, 1, 14, 6, 7, 8, 9}}}, 1);
    ASSERT_EQ(user.ierr, 0) << user.text;
    EXPECT_EQ(user.mjntda[3], -1); // a user joint has no joint section
    EXPECT_EQ(R(user.usjoin.begin(), user.usjoin.begin() + 11), (R{4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    // brace 14 repeats the material of brace 13
    JointRun mat({{"CHJOINT", {2, 11, 12, 0, -101, 2, 13, 101, 14, -1}}}, 1);
    ASSERT_EQ(mat.ierr, 0) << mat.text;
    EXPECT_EQ(mat.mjntform, I{1});
    EXPECT_EQ(R(mat.usjoin.begin(), mat.usjoin.begin() + 13), (R{3, 3, 2, 0, 0, 0, 0, 0, 0, 0, 4, 3, 2}));
}

// -- SHELL and OVERLAP --

struct ShellRun {
    int ierr = 0;
    I mchelm, mshebr, groups;
    R shedat;
    std::string text;
    ShellRun(const std::vector<std::pair<const char*, R>>& records, int NS)
        : mchelm(3 * std::max(NS, 1), 0), mshebr(100 * std::max(NS, 1), 0), groups(std::max(NS, 1), 0),
          shedat(4 * std::max(NS, 1), 0.0) {
        Listing out;
        Store s;
        int overlaps = 0;
        for (const auto& [key, values] : records) {
            s.add(key, values);
            overlaps += std::string(key) == "OVERLAP";
        }
        ShellRecordModel H;
        H.NNP = 6;
        H.NEL = 8;
        H.NSHELL = NS;
        H.NOVERLAP = overlaps;
        H.MNPEX = view_of(kJointRecordsNodes, "MNPEX");
        H.MELEX = view_of(kJointRecordsElements, "MELEX");
        H.MCHELM = view_of(mchelm, "MCHELM");
        H.MSHEBR = view_of(mshebr, "MSHEBR");
        H.SHEDAT = view_of(shedat, "SHEDAT");
        H.NGROUP = view_of(groups, "NGROUP");
        PROSHE(s.view(), H, Listing::LPU, ierr);
        text = out.text();
    }
};

TEST(ShellRecords, GroupsFillTheGroupTable) {
    ShellRun run({{"SHELL", {2, 11, 12, 0.5}}, {"OVERLAP", {2, 13, 14}}, {"OVERLAP", {2, 14}}}, 1);
    ASSERT_EQ(run.ierr, 0) << run.text;
    EXPECT_EQ(run.mchelm, (I{2, 1, 2}));
    EXPECT_EQ(R(run.shedat.begin(), run.shedat.begin() + 2), (R{0.5, -1.0}));
    EXPECT_EQ(run.groups, I{2});
    I want(100, 0);
    want[0] = 2;  // group 1: two braces
    want[10] = 3; // column 11
    want[20] = 4; // column 21
    want[1] = 1;  // group 2: one brace
    want[11] = 4; // column 12
    EXPECT_EQ(run.mshebr, want);
}

TEST(ShellRecords, Faults) {
    const std::string head = "\n  *** ERROR IN PROSHE ***\n\n\n   Error during read of \"OVERLAP\" input \n";
    std::vector<std::pair<const char*, R>> eleven{{"SHELL", {2, 11, 12}}};
    for (int g = 0; g < 11; ++g) eleven.push_back({"OVERLAP", {2, 13}});
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> records;
        int ns;
        std::string text;
    } cases[] = {
        {"no shell",
         {{"OVERLAP", {2, 13}}},
         0,
         head + "   OVERLAP is impossible without any SHELL definitions\n"},
        {"no shell at the node",
         {{"SHELL", {2, 11, 12}}, {"OVERLAP", {3, 13}}},
         1,
         head + "   Incorrect node       3 for overlap spec.:          1\n   SHELL specification missing at "
                "the node.\n"},
        {"chord as brace",
         {{"SHELL", {2, 11, 12}}, {"OVERLAP", {2, 12}}},
         1,
         head + "   Incorrect brace      12 for overlap spec.:          1\n"
                "   The element is specified as chord for the same node\n"},
        // the group table holds ten groups of nine braces
        {"eleven groups", eleven, 1, head + "   Too many overlap groups or braces at node :          2\n"},
        {"ten braces",
         {{"SHELL", {2, 11, 12}}, {"OVERLAP", {2, 13, 14, 13, 14, 13, 14, 13, 14, 13, 14}}},
         1,
         head + "   Too many overlap groups or braces at node :          2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run(c.records, c.ns);
        EXPECT_EQ(run.ierr, -1);
        EXPECT_EQ(run.text, c.text);
    }
}

// -- a joint through the whole model phase --

// Chord 1 (1-2) and 2 (2-3) along x, brace 11 from (0, 0, 3000) down to the joint node 2.
const char* kTeeJoint = R"(CZERIN   1 0 0 0 1 1.0 1.0 10 0.1
NODE     1  -5000.0  0.0  0.0  1 1 1 1 1 1
NODE     2      0.0  0.0  0.0
NODE     3   5000.0  0.0  0.0  1 1 1 1 1 1
NODE     4      0.0  0.0  3000.0
PIPE     1   1000.0  25.0
PIPE     2    500.0  20.0
MATERIAL 1   1  2.1E5  0.3  355.0  7.85E-9
BEAM     1   1  2  1  1
BEAM     2   2  3  1  1
BEAM     11  4  2  1  2
CHJOINT  2   1  2
NODELOAD 1   4  0.0  0.0  -1.0E5
)";

// The joint element -112 links node 2 to the new node -5; its local system is the one after the input
// systems (none here), pointing from the joint node to chord-1's other node (node 1 at x = -5000); the
// connectivity copy of the input is left whole.
TEST(JointPhase, TeeJointThroughTheModelPhase) {
    testing::ModelRun run(kTeeJoint);
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.ints("MELEX", 4), (I{1, 2, 11, -112}));
    const I mnpex = run.ints("MNPEX", 5), mnpc = run.ints("MNPC", 8), mnpc0 = run.ints("MNPC_0", 6);
    auto ext = [&](const I& nodes) {
        I out;
        for (int n : nodes) out.push_back(mnpex[n - 1]);
        return out;
    };
    EXPECT_EQ(ext(mnpc), (I{1, 2, 2, 3, 4, -5, 2, -5}));
    EXPECT_EQ(ext(mnpc0), (I{1, 2, 2, 3, 4, 2}));
    EXPECT_EQ(run.ints("MPMNPC", 5), (I{1, 3, 5, 7, 9}));
    EXPECT_EQ(run.ints("MELLOC", 4)[3], 1);
    const double* zloc = ar_ref<double>(run.IW(), run.RW(), "ZLOC").data();
    EXPECT_EQ(std::vector<double>(zloc, zloc + 3), (std::vector<double>{-5000.0, 0.0, 0.0}));
}

// The tee joint with both chords grouted (grout 2, a material of its own type): the grouted joint turns
// its joint element -112 into a spring (type 491) after the history map was first made. The map is made
// again, so the spring has its history words (four for each of its six curve components) and the
// element history array its length.
TEST(JointPhase, GroutedJointSpringsGetTheirHistory) {
    std::string deck = kTeeJoint;
    deck += "MATERIAL 2   99  3.0E4  50.0  0.0  1.0  0.9  0.5  0.9  1.0\nGROUTED  2   1   1 2\n";
    deck.replace(deck.find("CHJOINT  2   1  2"), 17, "CHJOINT  2   1  2  0  -1");
    testing::ModelRun run(deck);
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.ints("MELEX", 4), (I{1, 2, 11, -112}));
    EXPECT_EQ(run.ints("MELTYP", 4)[3], 491);
    const I mpelhi = run.ints("MPELHI", 5);
    EXPECT_EQ(mpelhi[4] - mpelhi[3], 24); // four words for each of the six curve components
    EXPECT_EQ(run.get("MXELHI"), mpelhi[4] - 1);
    EXPECT_EQ(MAXDIM.MXELHI, mpelhi[4] - 1);
}

} // namespace
} // namespace zerin
