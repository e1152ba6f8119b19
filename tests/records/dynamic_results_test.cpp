// Dynamic-result channels on a small model: the step count of the load-control blocks, the steps
// buffered per channel, the channel definitions of the DYNRES records with their faults, the brace
// channels of fatigue joints, and the support nodes about their mean position.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "common/control_blocks.hpp"
#include "platform/errors.hpp"
#include "print/reactions.hpp"
#include "records/dynamic_results.hpp"
#include "results/dynamic_series.hpp"
#include "support/work_space.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

TEST(DynamicResults, StepCountOfLoadControlBlocks) {
    // 10 / 0.1 + 20 / 0.5 = 100 + 40; the block of time 0 ends the walk
    R ctrloa(40, 0.0);
    ctrloa[0] = 10, ctrloa[1] = 0.1, ctrloa[10] = 20, ctrloa[11] = 0.5, ctrloa[30] = 5, ctrloa[31] = 1;
    EXPECT_EQ(CNTSTP(ctrloa.data(), 4), 140);
    ctrloa[11] = 1e-36;
    try {
        CNTSTP(ctrloa.data(), 4);
        ADD_FAILURE() << "a vanishing increment must end the run";
    } catch (const RunAbort& a) {
        EXPECT_NE(a.code(), 0);
    }
}

TEST(DynamicResults, StepsBufferedPerChannel) {
    struct Case {
        std::int64_t W;
        int nge, mxgepr, channels, want;
    } cases[] = {
        {500000, 100, 10, 99, 3000}, // 8 (500000 - 4000) / 10 = 396800, / 100 = 3968
        {5000, 0, 0, 9, 400},        // 4000 / 10
        {1500, 0, 0, 9, 100},        // 1200 / 10 = 120, above 100: a multiple of 100
        {100, 0, 0, 3, 20},          // 80 / 4
        {20, 0, 0, 3, 4},            // 16 / 4, below 10: as it is
        {5000, 100, 20, 9, 0},       // the geometries take more than the space: nothing left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        EXPECT_EQ(DynRes_Pack(c.W, c.nge, c.mxgepr, c.channels), c.want);
    }
}

// nodes 12, 15, 20 (internal 1..3); elements 40 (beam), 41 (quad shell), 42 (triangular shell),
// 43 (beam), internal 1..4
const I kNodes{12, 15, 20};
const I kElements{40, 41, 42, 43};
const I kTypes{15, 24, 25, 15};

// The small model of these tests as ProDynRes3 takes it: three nodes, four elements, no fatigue joints.
ChannelModel model(const I& icrpre, const I& mnpc, const I& mpmnpc, std::int32_t* iw) {
    return {.ICRPRE = icrpre.data(),
            .NNP = 3,
            .NEL = 4,
            .MNPEX = kNodes.data(),
            .MELEX = kElements.data(),
            .MNPC = mnpc.data(),
            .MPMNPC = mpmnpc.data(),
            .MELTYP = kTypes.data(),
            .IW = iw};
}

const ModelPhaseServices kServices{.DynRes_Mult02 = DynRes_Mult02, .DynRes_Labels = DynRes_Labels};

struct ChannelRun {
    int ierr = 0, count = 0, noviz = -1;
    I mp, words;
    std::string text;
};

ChannelRun channels(const std::vector<std::pair<const char*, R>>& records, int booked, int nwords) {
    Listing out;
    Store s;
    for (const auto& [kw, v] : records) s.add(kw, v);
    ChannelRun run;
    run.mp.assign(booked + 2, -9);
    run.words.assign(nwords + 1, -9); // one guard word
    DynRes_Read(s.view(), 3, kNodes.data(), 4, kElements.data(), kTypes.data(), booked, nwords, run.mp.data(),
                run.words.data(), run.count, run.noviz, kServices, Listing::LPU, run.ierr);
    run.text = out.text();
    return run;
}

TEST(DynamicResults, ChannelDefinitions) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> records;
        I mp, words;
        int noviz;
    } cases[] = {
        {"relative displacement", {{"DYNRES_N", {4, 12, 3, 15, 7}}}, {1, 9}, {1, 4, 12, 1, 3, 15, 2, 7}, 0},
        {"node", {{"DYNRES_N", {1, 20, 6}}}, {1, 6}, {1, 1, 20, 3, 6}, 0},
        {"triangle end 3", {{"DYNRES_E", {1, 42, 3, 1}}}, {1, 7}, {2, 1, 42, 3, 3, 1}, 0},
        {"quad end 4 with reference beam",
         {{"DYNRES_E", {2, 41, 4, 6, 43}}},
         {1, 8},
         {2, 2, 41, 2, 4, 6, 4},
         0},
        {"no visualisation, no channel", {{"DYNRES_G", {-1}}}, {1}, {}, 1},
        // nodes first, then elements, then globals, whatever the stored order
        {"order of the kinds",
         {{"DYNRES_G", {45}}, {"DYNRES_E", {2, 40, 2, 5}}, {"DYNRES_N", {2, 15, 1}}},
         {1, 6, 12, 14},
         {1, 2, 15, 2, 1, 2, 2, 40, 1, 2, 5, 3, 45},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int booked = static_cast<int>(c.mp.size()) - 1;
        const ChannelRun run = channels(c.records, booked, static_cast<int>(c.words.size()));
        EXPECT_EQ(run.ierr, 0);
        EXPECT_EQ(run.text, "");
        EXPECT_EQ(run.count, booked);
        EXPECT_EQ(run.noviz, c.noviz);
        EXPECT_EQ(I(run.mp.begin(), run.mp.begin() + booked + 1), c.mp);
        EXPECT_EQ(I(run.words.begin(), run.words.end() - 1), c.words);
        EXPECT_EQ(run.words.back(), -9);
    }
}

TEST(DynamicResults, ChannelFaults) {
    const std::string error = "\n  *** ERROR IN ProDynRes2 ***\n";
    auto head = [&](const char* kw) {
        return error + "\n\n   Error during read of *" + std::string(kw) + "*  input: \n";
    };
    struct Case {
        const char* what;
        const char* keyword;
        R values;
        int booked, nwords;
        std::string text; // after the header; empty: the error line alone
    } cases[] = {
        {"dof 7", "DYNRES_N", {1, 12, 7}, 1, 8, "   Illegal Degree of Freedom   :          7\n"},
        {"dof 0", "DYNRES_N", {1, 12, 0}, 1, 8, "   Illegal Degree of Freedom   :          0\n"},
        {"node type 5", "DYNRES_N", {5, 12, 1}, 1, 8, "   Illegal Type                :          5\n"},
        {"node type -2", "DYNRES_N", {-2, 12, 1}, 1, 8, "   Illegal Type                :         -2\n"},
        {"node 0", "DYNRES_N", {1, 0, 1}, 1, 8, "   Illegal       ID number :          0\n"},
        {"unknown node", "DYNRES_N", {1, 13, 1}, 1, 8, "   Nonexisiting       ID number :         13\n"},
        {"type 4 short", "DYNRES_N", {4, 12, 1, 15}, 1, 8, "   Too few parameters given      :          4\n"},
        {"unknown second node",
         "DYNRES_N",
         {4, 12, 1, 16, 0},
         1,
         8,
         "   Nonexisiting       ID number :         16\n"},
        {"beam end 3",
         "DYNRES_E",
         {1, 40, 3, 1},
         1,
         8,
         "   Illegal element End         :          3\n   Occurs for element          :         40\n"},
        {"end 0",
         "DYNRES_E",
         {1, 40, 0, 1},
         1,
         8,
         "   Illegal element End         :          0\n   Occurs for element          :         40\n"},
        {"component -1", "DYNRES_E", {1, 40, 1, -1}, 1, 8, "   Illegal Degree of Freedom   :         -1\n"},
        {"element type 0", "DYNRES_E", {0, 40, 1, 1}, 1, 8, "   Illegal Type                :          0\n"},
        {"too few element values",
         "DYNRES_E",
         {1, 40, 1},
         1,
         8,
         "   Too few parameters given      :          3\n"},
        {"reference not a beam",
         "DYNRES_E",
         {1, 41, 1, 1, 42},
         1,
         8,
         "   Reference element is not a beam :         42\n"},
        {"unknown reference",
         "DYNRES_E",
         {1, 41, 1, 1, 44},
         1,
         8,
         "   Nonexisiting       ID number :         44\n"},
        {"reference for a beam",
         "DYNRES_E",
         {1, 40, 1, 1, 43},
         1,
         8,
         "   Reference vector available for shell elem only!\n   Occurs for element              :         "
         "40\n"},
        {"global 46", "DYNRES_G", {46}, 1, 8, "   Illegal Type                :         46\n"},
        {"global -2", "DYNRES_G", {-2}, 1, 8, "   Illegal Type                :         -2\n"},
        // more channels or words than booked fail before anything is written past the booking
        {"no channel booked", "DYNRES_G", {3}, 0, 8, ""},
        {"words of MDYNR", "DYNRES_N", {4, 12, 3, 15, 7}, 1, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelRun run = channels({{c.keyword, c.values}}, c.booked, c.nwords);
        EXPECT_EQ(run.ierr, -1);
        EXPECT_EQ(run.text, c.text.empty() ? error : head(c.keyword) + c.text);
        EXPECT_EQ(run.count, 0);
        EXPECT_EQ(run.words[c.nwords], -9) << "written past MDYNR";
        EXPECT_EQ(run.mp[c.booked + 1], -9) << "written past MPDYNR";
    }
}

// The channel work space on the file "<prefix>.dyn": a new library file whose structure and control
// arrays, read back through the library, hold the channels of the records and the named values.
TEST(DynamicResults, FileHoldsTheChannelWorkSpace) {
    constexpr int kUnit = 77;
    const std::string prefix = "dynres_file_test";
    std::filesystem::remove(prefix + ".dyn");
    Listing out;
    testing::WorkSpace main_ws(100000);
    int ierr = 0;
    testing::open_driver_work(main_ws, 768, ierr);
    ASSERT_EQ(ierr, 0);
    I icrpre(256, ' ');
    for (std::size_t k = 0; k < prefix.size(); ++k) icrpre[k] = prefix[k];
    const I mnpc{1, 2, 2, 3}, mpmnpc{1, 3, 5, 5, 5};
    Store s;
    s.add("DYNRES_G", {2}).add("DYNRES_N", {1, 12, 3});
    std::vector<double> rwdynr(20000, 0.0);
    int n = 3, noviz = -1; // three booked, two made
    ProDynRes3(s.view(), model(icrpre, mnpc, mpmnpc, main_ws.IW()),
               ChannelSpace{
                   .RWDYNR = rwdynr.data(), .NWRWDYNR = 40000, .NWMDYNR = 20, .MXDRST = 100, .LPUDYN = kUnit},
               n, noviz, kServices, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(noviz, 0);
    int e = 0;
    RAFCLS(kUnit, e);
    {
        std::ifstream f(prefix + ".dyn", std::ios::binary);
        char head[8] = {};
        f.read(head, 8);
        EXPECT_EQ(std::string(head, 8), "RADIRA  ");
    }
    INIRAF("OLD", prefix + ".dyn", 0, kUnit, Listing::LPU, Listing::LPU, e);
    testing::WorkSpace back(50000);
    INIDMS(back.IW(), back.n, dynres_array_names(), kDynResArrays, 8, kUnit, Listing::LPU, e);
    ARRECL(back.IW(), back.RW(), "**Recall structure data**", 0, kUnit, Listing::LPU, e);
    ARRECL(back.IW(), back.RW(), "**Recall control data  **", 0, kUnit, Listing::LPU, e);
    ASSERT_EQ(e, 0) << out.text();
    auto ints = [&](const char* name, int len) {
        const std::int32_t* p = back.IW() + (ARGTIP(back.IW(), name, 0, e) - 1);
        return I(p, p + len);
    };
    std::int32_t* mstru = back.IW() + (ARGTIP(back.IW(), "MSTRU", 0, e) - 1);
    EXPECT_EQ(GTSTRU(mstru, "nDynRes", 0, e), 2);
    EXPECT_EQ(GTSTRU(mstru, "nCol", 0, e), 80);
    EXPECT_EQ(GTSTRU(mstru, "NNP", 0, e), 3);
    EXPECT_EQ(GTSTRU(mstru, "NEL", 0, e), 4);
    EXPECT_EQ(GTSTRU(mstru, "MXDRST", 0, e), 100);
    const int pack = GTSTRU(mstru, "nDRpack", 0, e);
    EXPECT_GE(pack, 1);
    EXPECT_EQ(ints("MPDYNR", 3), (I{1, 6, 8}));
    EXPECT_EQ(ints("MDYNR", 7), (I{1, 1, 12, 1, 3, 3, 2})); // the node channel first, then the global
    // the labels, 80 words each, one character per word up to the last non-blank, then 0
    I labels(160, 0);
    const std::string l1 = "Nodal   Displacement  Node         12 Dof  3", l2 = "External Energy";
    std::copy(l1.begin(), l1.end(), labels.begin());
    std::copy(l2.begin(), l2.end(), labels.begin() + 80);
    const I got = ints("ICDYNR", 160);
    EXPECT_EQ(got, labels);
    EXPECT_EQ(e, 0);
    RAFCLS(kUnit, e);
    std::filesystem::remove(prefix + ".dyn");
}

// The geometries' share of the space leaves no step per channel: the set-up fails with its message
// instead of opening a file whose record length would divide by zero.
TEST(DynamicResults, NoStepPerChannelFails) {
    Listing out;
    testing::WorkSpace main_ws(100000);
    int ierr = 0;
    std::int32_t* mstru = testing::open_driver_work(main_ws, 768, ierr);
    PTSTRU(mstru, "NGE", 10000, 0, ierr);
    MAXDIM.MXGEPR = 10; // 4 x 10000 x 10 words of copies: more than the space holds
    I icrpre(256, ' ');
    icrpre[0] = 'x';
    const I mnpc{1, 2}, mpmnpc{1, 3, 3, 3, 3};
    Store s;
    s.add("DYNRES_G", {2});
    std::vector<double> rwdynr(20000, 0.0);
    int n = 1, noviz = -1;
    ProDynRes3(
        s.view(), model(icrpre, mnpc, mpmnpc, main_ws.IW()),
        ChannelSpace{.RWDYNR = rwdynr.data(), .NWRWDYNR = 40000, .NWMDYNR = 20, .MXDRST = 100, .LPUDYN = 78},
        n, noviz, kServices, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN ProDynRes3 ***\n"
                          "   Work space too small for the series, steps per channel :          0\n");
    EXPECT_FALSE(std::filesystem::exists("x.dyn"));
}

TEST(DynamicResults, BraceChannelsOfFatigueJoints) {
    // elements 40 (nodes 2, 1) and 41 (nodes 1, 3); connections: joint node 1 with brace 40, joint
    // node 3 with brace 41 (records of 10 words)
    const I mnpc{2, 1, 1, 3}, mpmnpc{1, 3, 5};
    I mjcd(20, 0);
    mjcd[1] = 1, mjcd[2] = 1, mjcd[11] = 3, mjcd[12] = 2;
    const I mpmjcd{1, 11, 21};
    I mp(8, -9), words(37, -9);
    mp[0] = 1;
    int count = 0, ierr = 0;
    ProDynRes4(2, mpmjcd.data(), mjcd.data(), kElements.data(), mnpc.data(), mpmnpc.data(), 6, 36, mp.data(),
               words.data(), count, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(mp, (I{1, 7, 13, 19, 25, 31, 37, -9}));
    EXPECT_EQ(words, (I{2, 2, 40, 1, 2, 1, 2, 2, 40, 1, 2, 5, 2, 2, 40, 1, 2, 6, //
                        2, 2, 41, 2, 2, 1, 2, 2, 41, 2, 2, 5, 2, 2, 41, 2, 2, 6, -9}));
}

TEST(DynamicResults, SupportNodesAboutTheirMeanPosition) {
    // node 1 fixed (code 1), node 2 free, node 3 prescribed (code 2), node 4 code 5, node 5 code 3
    const I nboun{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 3, 0, 0, 0};
    const R coord{0, 0, 0, 9, 9, 9, 3, 6, 0, 6, 0, 3, 7, 7, 7};
    int n = -1;
    double x = 0, y = 0, z = 0;
    Reac_Nodes(5, nboun.data(), n, nullptr, coord.data(), 0, x, y, z);
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(x, 3.0);
    EXPECT_DOUBLE_EQ(y, 2.0);
    EXPECT_DOUBLE_EQ(z, 1.0);
    R table(12, -9.0);
    Reac_Nodes(5, nboun.data(), n, table.data(), coord.data(), 1, x, y, z);
    EXPECT_EQ(table, (R{1, -3, -2, -1, 3, 0, 4, -1, 4, 3, -2, 2}));
    // no supports: nothing counted, the reference point stays 0
    const I free(30, 0);
    x = y = z = 0.0;
    Reac_Nodes(5, free.data(), n, nullptr, coord.data(), 0, x, y, z);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(x + y + z, 0.0);
}

} // namespace
} // namespace zerin
