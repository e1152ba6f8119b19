// The pile generation in the model phase: the reference pile of tests/data/pile_ref.fem (head node 1
// at 0, tip node 2 at -22, four layers with p-y curve 11, t-z curve 12 and Q-z curve 13), its
// variants, its faults, and a long pile on a Winkler foundation against the closed form 2H*beta/k.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/control_blocks.hpp"
#include "foundation/pile_generation.hpp"
#include "records/model_phase.hpp"
#include "solver/skyline_solver.hpp"
#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using V = std::vector<double>;
using Edits = std::initializer_list<std::pair<std::string, std::string>>;

// The reference pile with each line OLD replaced by NEW (an empty OLD appends NEW).
std::string reference(Edits edits = {}) {
    std::string text = testing::model_text("pile_ref.fem");
    for (const auto& [from, to] : edits) {
        if (from.empty()) {
            text += to + "\n";
            continue;
        }
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

struct PileRun : testing::ModelRun {
    explicit PileRun(const std::string& text) : ModelRun(text) {}
    int i(const char* name, std::int64_t k) { return ar_ref<std::int32_t>(IW(), RW(), name)(k); }
    double r(const char* name, std::int64_t k) { return ar_ref<double>(IW(), RW(), name)(k); }
    /// Internal number of the node, material or section EXT.
    int node(int ext) { return index("MNPEX", "NNP", ext); }
    int mat(int ext) { return index("MEXMAT", "NMA", ext); }
    int index(const char* list, const char* count, int ext) {
        for (int k = 1; k <= get(count); ++k)
            if (i(list, k) == ext) return k;
        ADD_FAILURE() << list << " has no " << ext;
        return 1;
    }
    I codes(int ext) {
        I c;
        for (int k = 1; k <= 6; ++k) c.push_back(i("NBOUN", 6LL * (node(ext) - 1) + k));
        return c;
    }
    double x(int ext, int k) { return r("TCOORD", 3LL * (node(ext) - 1) + k); }
    /// Word K of material EXT.
    double word(int ext, int k) { return r("TMAPA", std::int64_t{MAXDIM.MXMAPR} * (mat(ext) - 1) + k); }
    /// External number of the material that word K of material EXT refers to (0: none).
    int ref(int ext, int k) {
        const int m = static_cast<int>(std::lround(word(ext, k)));
        return m > 0 ? i("MEXMAT", m) : 0;
    }
    /// External numbers of the nodes of element E.
    I nodes(int e) {
        I out;
        for (int p = i("MPMNPC", e); p < i("MPMNPC", e + 1); ++p) out.push_back(i("MNPEX", i("MNPC", p)));
        return out;
    }
    int pile(int e, int k) { return i("MEL2PI", 2LL * (e - 1) + k); }
    double relpa(int e, int k) { return r("RELPA", std::int64_t{MAXDIM.MXELRE} * (e - 1) + k); }
    std::string group_name(int g) {
        std::string s;
        const int w = get("MXICEGPR");
        for (int k = 1; k <= 40; ++k) s += static_cast<char>(i("ICEGR", std::int64_t{w} * (g - 1) + k));
        return s;
    }
    /// Elements of group G.
    I group(int g) {
        I out;
        for (int p = i("MPMEGR", g); p < i("MPMEGR", g + 1); ++p) out.push_back(i("MEGR", p));
        return out;
    }
};

std::string padded(std::string s) {
    s.resize(40, ' ');
    return s;
}

void nothing(ModelPhase&) {}

TEST(PileReference, BeamsSpringsMaterialsAndGroups) {
    PileRun run(reference());
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.get("IADDEX"), 1000000);
    const std::pair<const char*, int> counts[] = {
        {"NELPIL", 11}, {"NNPPIL", 4},  {"NMAPIL", 15}, {"NGEPIL", 1}, {"NECPIL", 0},
        {"NTRPIL", 1},  {"NEL", 12},    {"NNP", 7},     {"NGE", 2},    {"NMA", 19},
        {"NELGRP", 2},  {"NWMNPC", 19}, {"NBEAM", 6}};
    for (const auto& [name, value] : counts) EXPECT_EQ(run.get(name), value) << name;
    // -- elements: the input beam, the pile element, then beam and spring at each station --
    const I types = {15, 45, 15, 48, 15, 48, 15, 48, 15, 48, 15, 48};
    const std::vector<I> nodes = {{3, 1},
                                  {1, 2},
                                  {1, 1000004},
                                  {1000004},
                                  {1000004, 1000005},
                                  {1000005},
                                  {1000005, 1000006},
                                  {1000006},
                                  {1000006, 1000007},
                                  {1000007},
                                  {1000007, 2},
                                  {2}};
    const int layers[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, -4, -4};
    for (int e = 1; e <= 12; ++e) {
        EXPECT_EQ(run.i("MELTYP", e), types[e - 1]) << e;
        EXPECT_EQ(run.i("MELEX", e), e == 1 ? 1 : e == 2 ? 7 : 1000000 + e) << e;
        EXPECT_EQ(run.nodes(e), nodes[e - 1]) << e;
        EXPECT_EQ(run.pile(e, 1), e >= 3 ? 7 : 0) << e;
        EXPECT_EQ(run.pile(e, 2), layers[e - 1]) << e;
        if (e >= 2 && types[e - 1] != 48) {
            EXPECT_EQ(run.i("MELMAT", e), run.mat(1)) << e;
        }
        EXPECT_EQ(run.i("MELGEO", e), e >= 3 && types[e - 1] == 15 ? 2 : e == 1 ? 1 : 0) << e;
        if (types[e - 1] == 48) {
            EXPECT_EQ(run.i("MELLOC", e), 1) << e; // the pile's transformation
        }
    }
    // -- station nodes (the tip station is the input tip node), the pipe section, the transformation --
    const double z[] = {-2.5, -7.5, -12.5, -18.5};
    EXPECT_EQ(run.x(2, 3), -22.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(run.x(1000004 + k, 3), z[k], 1e-12) << k;
        EXPECT_EQ(run.x(1000004 + k, 1), 0.0);
    }
    EXPECT_EQ(run.i("MEXGEO", 2), 1000002);
    EXPECT_EQ(run.i("MGETYP", 2), 1);
    const int w = MAXDIM.MXGEPR;
    EXPECT_NEAR(run.r("TCRGEO", w + 1), 1.42, 1e-12);
    EXPECT_EQ(run.r("TCRGEO", w + 2), 1.5);
    EXPECT_NEAR(run.r("TCRGEO", w + 3), 0.04, 1e-15);
    EXPECT_EQ(run.i("MEXTRA", 1), 1000001);
    EXPECT_EQ(run.r("TZYB", MAXDIM.MXZYB + 2), run.r("TZYB", 2)); // the input section's default factors
    EXPECT_EQ(run.r("RNTRAN", 7), -1.0);                          // local x along the pile, downwards
    // -- materials: per station the spring material and its curve copies --
    const I mexmat = {7010, 7011, 7012, 7020, 7021, 7022, 7030, 7031,
                      7032, 7040, 7041, 7042, 7050, 7053, 7054};
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(run.i("MEXMAT", 5 + k), mexmat[k]) << k;
        EXPECT_EQ(run.i("MATYP", 5 + k), mexmat[k] % 10 == 0 ? 3 : 2) << k;
    }
    for (int j = 1; j <= 4; ++j) {
        const int m = 7000 + 10 * j;
        EXPECT_EQ(run.ref(m, 1), m + 2);
        EXPECT_EQ(run.ref(m, 2), m + 1);
        EXPECT_EQ(run.ref(m, 3), m + 1);
        EXPECT_EQ(run.ref(m, 4), 0);
        EXPECT_EQ(run.word(m, 7), 1.5);
        EXPECT_EQ(run.word(m, 8), j == 4 ? 7.0 : 5.0);
        EXPECT_EQ(run.word(m, 9), 4.0);
    }
    EXPECT_EQ(run.ref(7050, 1), 7053);
    EXPECT_EQ(run.ref(7050, 2), 0);
    EXPECT_EQ(run.ref(7050, 4), 7054);
    for (int k = 7; k <= 9; ++k) EXPECT_EQ(run.word(7050, k), 0.0) << k;
    EXPECT_EQ(run.word(7054, 1), 2.0); // the tip t-z curve takes the kind of the Q-z curve (HYPELAST)
    // -- result words of the first layer spring and of the tip spring --
    const V relpa4 = {1.5, 5, 4, 7.5e5, 7.5e5, 7.5e5};
    for (int k = 2; k <= 7; ++k) EXPECT_NEAR(run.relpa(4, k), relpa4[k - 2], 1e-6) << k;
    EXPECT_NEAR(run.relpa(10, 6), 1.05e6, 1e-6);
    EXPECT_EQ(run.relpa(12, 2), 0.0);
    EXPECT_NEAR(run.relpa(12, 5), 3.0e6, 1e-6); // the Q-z capacity
    // -- groups --
    EXPECT_EQ(run.group(1), (I{3, 5, 7, 9, 11}));
    EXPECT_EQ(run.group(2), (I{4, 6, 8, 10, 12}));
    EXPECT_EQ(run.group_name(1), padded("Pile        7"));
    EXPECT_EQ(run.group_name(2), padded("Soil along Pile        7"));
    // -- boundary codes after Pile_Nodes and the pile index of the nodes --
    // the input tip node is the pile's last station: its beam and tip spring hold it, not a fixing
    for (int n = 1000004; n <= 1000007; ++n) EXPECT_EQ(run.codes(n), (I{5, 5, 5, 0, 0, 0})) << n;
    EXPECT_EQ(run.codes(2), (I{5, 5, 5, 5, 0, 0}));
    EXPECT_EQ(run.codes(1), (I{0, 0, 0, 0, 0, 0}));
    for (int n = 1000004; n <= 1000007; ++n) EXPECT_EQ(run.i("MNP2PI", run.node(n)), 1) << n;
    EXPECT_EQ(run.i("MNP2PI", run.node(2)), -1);
    EXPECT_EQ(run.i("MNP2PI", run.node(1)), 1);
    EXPECT_EQ(run.i("MPILEX", 1), 7);
}

// Before Pile_Nodes the tip node carries code 5 on the degrees of freedom of its curves (Q-z on 1,
// tip t-z on 4); a node with a code 1 gets no pile index.
TEST(PileReference, CodesOfTheSpringCurvesAndFixedNodes) {
    {
        PileRun run(reference());
        for (InpproService& s : inppro_services())
            if (s.name == "Pile_Nodes") s.fn = nothing;
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.codes(2), (I{5, 0, 0, 5, 0, 0}));
        EXPECT_EQ(run.codes(1000005), (I{5, 5, 5, 0, 0, 0}));
    }
    PileRun run(reference({{"NODE     1   0.0  0.0    0.0", "NODE     1   0.0  0.0    0.0  0 0 0 0 0 1"}}));
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.i("MNP2PI", run.node(1)), 0);
    EXPECT_EQ(run.i("MNP2PI", run.node(1000004)), 1);
}

// Third points of the scaled curves, by hand: p-y and t-z of layer 1 (h 5) and p-y of layer 4 (h 7)
// times (f/s)(D/Dref) h lambda, the Q-z times f D/Dref, the tip t-z as the t-z of layer 4; the
// displacements times s. Source curves: (1e5, 0.1) for p-y and t-z, (1e6, 0.1) for Q-z.
TEST(PileReference, CurvesScaledByHand) {
    const std::string soil = "SOILCHAR 3   1  0.0  1.0  1.0  1.0";
    const struct {
        const char* what;
        std::pair<std::string, std::string> edit;
        double py1, tz1, py4, qz, tiptz, disp;
    } cases[] = {
        {"reference", {"", ""}, 7.5e5, 7.5e5, 1.05e6, 1.5e6, 1.05e6, 0.1},
        {"f = -2 scales p-y only",
         {soil, "SOILCHAR 3   1  0.0  1.0 -2.0  1.0"},
         1.5e6,
         7.5e5,
         2.1e6,
         1.5e6,
         1.05e6,
         0.1},
        {"f = 2", {soil, "SOILCHAR 3   1  0.0  1.0  2.0  1.0"}, 1.5e6, 1.5e6, 2.1e6, 3.0e6, 2.1e6, 0.1},
        {"s = 2", {soil, "SOILCHAR 3   1  0.0  1.0  1.0  2.0"}, 3.75e5, 3.75e5, 5.25e5, 1.5e6, 5.25e5, 0.2},
        {"Dref = 3", {soil, "SOILCHAR 3   1  0.0  3.0  1.0  1.0"}, 2.5e5, 2.5e5, 3.5e5, 0.5e6, 3.5e5, 0.1},
        {"lambda = 1.25",
         {"NODE     2   0.0  0.0  -22.0", "NODE     2  16.5  0.0  -22.0"},
         9.375e5,
         9.375e5,
         1.3125e6,
         1.5e6,
         1.3125e6,
         0.1},
    };
    for (const auto& c : cases) {
        PileRun run(c.edit.second.empty() ? reference() : reference({c.edit}));
        ASSERT_EQ(run.inppro(), 0) << c.what << run.listing();
        const struct {
            int mat;
            double p;
        } points[] = {{7011, c.py1}, {7012, c.tz1}, {7041, c.py4}, {7053, c.qz}, {7054, c.tiptz}};
        for (const auto& pt : points) {
            EXPECT_NEAR(run.word(pt.mat, 13), pt.p, 1e-6 * pt.p) << c.what << " " << pt.mat;
            EXPECT_NEAR(run.word(pt.mat, 14), c.disp, 1e-12) << c.what << " " << pt.mat;
            EXPECT_NEAR(run.word(pt.mat, 9), pt.mat == 7053 ? -1e-3 * pt.p : -pt.p, 1e-6 * pt.p) << c.what;
        }
    }
}

// With soil motion the springs tie each station node to a soil node, fixed in all six degrees of
// freedom, which the soil-motion records find by its mark (the pile ID): SOILDISP of mark 7
// prescribes their first degree of freedom (code 2), that of mark 99 none.
TEST(PileVariants, SoilMotionGivesTwoNodeSpringsOnFixedSoilNodes) {
    for (const int mark : {99, 7}) {
        PileRun run(reference({{"", "SOILDISP 1   2  " + std::to_string(mark) + "  100000  0.0"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.get("NNPPIL"), 9);
        EXPECT_EQ(run.get("NELPIL"), 11);
        // station node 1000004, its soil node 1000005, the next station node 1000006
        EXPECT_EQ(run.nodes(3), (I{1, 1000004}));
        EXPECT_EQ(run.nodes(4), (I{1000005, 1000004}));
        EXPECT_EQ(run.nodes(5), (I{1000004, 1000006}));
        for (int e = 4; e <= 12; e += 2) {
            EXPECT_EQ(run.i("MELTYP", e), 49) << e;
            EXPECT_EQ(run.i("MELGEO", e), run.i("MELGEO", e - 1)) << e;
            const I n = run.nodes(e);
            for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(run.x(n[0], k), 1.001 * run.x(n[1], k)) << e;
            EXPECT_EQ(run.codes(n[0]), (I{mark == 7 ? 2 : 1, 1, 1, 1, 1, 1})) << e;
            EXPECT_EQ(run.codes(n[1]), (I{0, 0, 0, 0, 0, 0})) << e; // the station node stays free
        }
    }
}

// A pile of three parallel pipes at the offsets (0, 2), (2, 0), (0, -2) of its local y and z axes.
TEST(PileVariants, ThreePipesShareTheSpringMaterialsOfTheFirst) {
    PileRun run(reference(
        {{"PILEGEO  1   1  1.5  0.04", "PILEGEO  1   2  1.5  0.04  3  0.0 2.0  2.0 0.0  0.0 -2.0"}}));
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_EQ(run.get("NELPIL"), 31);
    EXPECT_EQ(run.get("NNPPIL"), 15);
    EXPECT_EQ(run.get("NECPIL"), 3);
    EXPECT_EQ(run.get("NTRPIL"), 1);
    EXPECT_EQ(run.get("NMAPIL"), 15);
    EXPECT_EQ(run.get("NELGRP"), 6);
    const char* names[] = {"Pipe no  1 of pile group       7", "Soil along pipe  1 of pile group       7",
                           "Pipe no  2 of pile group       7", "Soil along pipe  2 of pile group       7",
                           "Pipe no  3 of pile group       7", "Soil along pipe  3 of pile group       7"};
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(run.group_name(g), padded(names[g - 1])) << g;
    for (int p = 0; p < 3; ++p) {
        const int first = 3 + 10 * p;                                   // the first beam of pipe p + 1
        EXPECT_EQ(run.i("MELECC", run.i("MPMNPC", first)), p + 1) << p; // the pipe's eccentricity at the head
        double off = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const double v = run.r("ECC", 9LL * p + k);
            off += v * v;
            EXPECT_NEAR(run.x(run.nodes(first)[1], k), k == 3 ? -2.5 + v : v, 1e-12) << p << " " << k;
        }
        EXPECT_NEAR(std::sqrt(off), 2.0, 1e-12) << p;
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(run.i("MELMAT", first + k), run.i("MELMAT", 3 + k)) << p << " " << k;
            EXPECT_EQ(run.pile(first + k, 2), run.pile(3 + k, 2)) << p << " " << k;
        }
        EXPECT_EQ(run.group(2 * p + 1).size(), 5u);
    }
}

// Input numbers that the generation also makes (with four input nodes the generated ones are
// 1000005 on): the generated node and material get new numbers, each with a note.
TEST(PileVariants, ClashingNumbersAreRenumbered) {
    PileRun run(reference(
        {{"", "NODE     1000006   5.0  0.0  0.0\nELPLCURV 7010  -1.0E5 -0.1  0.0 0.0  1.0E5 0.1"}}));
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    const std::string lis = run.listing();
    EXPECT_NE(lis.find(" Doubly Def. ID:  1000006 New ID Generated:"), std::string::npos) << lis;
    EXPECT_NE(lis.find(" Doubly Def. ID:     7010 New ID Generated:"), std::string::npos) << lis;
    EXPECT_EQ(run.x(1000006, 1), 5.0); // the input node keeps its number
    EXPECT_NE(run.i("MEXMAT", run.i("MELMAT", 4)), 7010);
    EXPECT_EQ(run.ref(run.i("MEXMAT", run.i("MELMAT", 4)), 2), 7011);
}

TEST(PileVariants, IdentitiesSectionsAndModelWords) {
    {
        // a long pile ID: the material base keeps its first five digits
        PileRun run(reference({{"PILE     7", "PILE     1234567"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.i("MELEX", 2), 1234567);
        EXPECT_EQ(run.i("MEXMAT", 5), 12345010);
        EXPECT_EQ(run.i("MEXMAT", 19), 12345054);
        EXPECT_EQ(run.group_name(1), padded("Pile  1234567"));
    }
    {
        // two piles of one (D, t) share a section; the second numbers its materials from 8000
        PileRun run(reference({{"", "NODE     4   5.0  0.0    0.0\nNODE     5   5.0  0.0  -22.0\n"
                                    "PILE     8   4  5  3  1  1"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.get("NGEPIL"), 1);
        EXPECT_EQ(run.get("NELGRP"), 4);
        EXPECT_EQ(run.i("MELGEO", 14), run.i("MELGEO", 3));
        EXPECT_EQ(run.i("MEXMAT", 20), 8010);
        EXPECT_EQ(run.i("MPILEX", 2), 8);
    }
    {
        // layer springs take the model word of SPRI_MOD, the tip spring keeps its own
        PileRun run(reference({{"", "SPRI_MOD 2"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        for (int e = 4; e <= 10; e += 2) EXPECT_EQ(run.i("MELMOD", e), 2) << e;
        EXPECT_EQ(run.i("MELMOD", 12), 0);
    }
}

// A diameter-thickness table (1.5/0.04 above -10 m, 1.2/0.03 below), a soil-diameter table of 3.0
// over the whole pile, pile-group rows, a local system and a half-sine imperfection.
TEST(PileVariants, TablesLocalSystemAndImperfection) {
    {
        PileRun run(reference({{"PILEGEO  1   1  1.5  0.04",
                                "PILEGEO  1   1  0.0  0.0\n"
                                "PILE_D-T 1   0.0   0.0 -10.0  1.5 0.04  -10.0 -30.0  1.2 0.03"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.get("NGEPIL"), 2);
        const int w = MAXDIM.MXGEPR;
        // beams at mean elevations -1.25, -5, -10, -15.5, -20.25: the upper group down to -10, inclusive
        const double d[] = {1.5, 1.5, 1.5, 1.2, 1.2};
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(run.r("TCRGEO", std::int64_t{w} * (run.i("MELGEO", 3 + 2 * b) - 1) + 2), d[b]) << b;
        EXPECT_EQ(run.word(7010, 7), 1.5);
        EXPECT_EQ(run.word(7040, 7), 1.2);
        EXPECT_NEAR(run.word(7041, 13), 1.0e5 * 1.2 * 7, 1e-6);
    }
    {
        PileRun run(reference(
            {{"", "SOILDIAM 1   0.0   0.0 -30.0  3.0 0.0\nPILGROUP 3   0.5\nPILGROUP 4   0.25  3"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.word(7010, 7), 3.0); // the soil diameter in place of the pipe's
        EXPECT_NEAR(run.word(7011, 13), 1.0e5 * 3.0 * 5, 1e-6);
        EXPECT_NEAR(run.word(7053, 13), 1.0e6 * 3.0, 1e-6); // the Q-z by D/Dref
        EXPECT_EQ(run.r("PILGRDAT", 3), 0.5);
        EXPECT_EQ(run.r("PILGRDAT", 4), 0.25);
        EXPECT_EQ(run.r("PILGRDAT", 5), 0.0);
    }
    {
        // a soil-diameter table without a whole group: the pipe diameter stays, with a warning
        PileRun run(reference({{"", "SOILDIAM 1   0.0   0.0 -30.0  3.0"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.word(7010, 7), 1.5);
        EXPECT_NE(run.listing().find("   *** Warning from PILS03 ***\n"
                                     "   No valid group in the SOILDIAM table  :         1\n"
                                     "   The pipe diameter is used           :   1.50000E+00\n"),
                  std::string::npos)
            << run.listing();
    }
    {
        PileRun run(reference({{"", "UNITVEC  5   1.0  0.0  0.0\nGIMPER   1   0  180.0  0.001"},
                               {"PILE     7   1  2  3  1  1", "PILE     7   1  2  3  1  1  5  1"}}));
        ASSERT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(run.r("RNTRAN", 3), 1.0); // local z along the system's vector, global x
        for (int e = 2; e <= 11; e += e == 2 ? 1 : 2) EXPECT_EQ(run.i("MELLOC", e), 1) << e;
        EXPECT_EQ(run.i("MELIMP", 2), 1);
        // a half sine of amplitude 0.001 L across the pile (pi as the shapes hold it)
        const double z[] = {-2.5, -7.5, -12.5, -18.5};
        for (int k = 0; k < 4; ++k) {
            const int n = 1000004 + k;
            EXPECT_NEAR(std::hypot(run.x(n, 1), run.x(n, 2)), 0.022 * std::sin(3.14159 * z[k] / -22.0), 1e-7)
                << k;
        }
        EXPECT_EQ(run.x(2, 1), 0.0); // the tip station is the input tip node, where the half sine ends
    }
}

// Faults of the pile and soil input: the phase fails with the routine's lines and PILEMAN's.
TEST(PileErrors, FaultsEndThePhaseWithTheirLines) {
    const std::string pile = "PILE     7   1  2  3  1  1", soil = "SOILCHAR 3   1  0.0  1.0  1.0  1.0";
    const struct {
        const char* what;
        Edits edits;
        std::vector<std::string> lines;
    } cases[] = {
        {"too few values",
         {{pile, "PILE     7   1  2  3  1"}},
         {"  *** ERROR IN PROPIL ***",
          "   Error during read of *PILE    *  input: ", "   Too few parameters given      :         5"}},
        {"pointing upwards",
         {{pile, "PILE     7   2  1  3  1  1"}},
         {"  *** ERROR IN PROPIL ***", "   Illegal Data for pile  :         7",
          "   The Pile MUST point downwards", "   (Node_1 Z-coordinate >  Node_2 Z-coordinate)"}},
        {"tip below the soil",
         {{"NODE     2   0.0  0.0  -22.0", "NODE     2   0.0  0.0  -30.0"}},
         {"  *** ERROR IN PILS01 ***", "   *** Pile tip is lower than defined soil",
          "  *** ERROR IN PROPIL ***"}},
        {"zero thickness",
         {{"          -5.0  -10.0  11 12 13", "          -5.0   -5.0  11 12 13"},
          {"         -10.0  -15.0  11 12 13", "          -5.0  -15.0  11 12 13"}},
         {"   *** Zero or Negative Soil Thickness Detected"}},
        {"station at the head",
         {{"NODE     1   0.0  0.0    0.0", "NODE     1   0.0  0.0   -2.5"}},
         {" * ERROR   IN ROUTINE PILS03 *", "   Illegal Element attached to soil element.",
          "   Element Type                           :        45",
          "   Pile ID                                :         7",
          "   A soil station lies at the head of this pile: a pile is one PILE record from head to tip",
          "  *** ERROR IN PROPIL ***"}},
        {"a pile starting at another pile's tip",
         {{"", "NODE     9   0.0  0.0  -24.0"}, {pile, pile + "\nPILE     8   2  9  3  1  1"}},
         {"  *** ERROR IN PROPIL ***",
          "   Error during read of *PILE    *  input: ", "   Pile number                 :         8",
          "   Other pile number           :         7", "   Node of both piles          :         2"}},
        {"a pile ending at another pile's head",
         {{"", "NODE     9   0.0  0.0  10.0"}, {pile, pile + "\nPILE     8   9  1  3  1  1"}},
         {"   Pile number                 :         8", "   Other pile number           :         7",
          "   Node of both piles          :         1"}},
        {"zero soil capacity",
         {{"", "SPRI_MOD 1\nELPLCURV 14  -1.0E5 -0.1  0.0 -0.01  0.0 0.0  0.0 0.01  1.0E5 0.1"},
          {"           0.0   -5.0  11 12 13", "           0.0   -5.0  14 12 13"}},
         {"  *** ERROR IN Spring_ini ***", "   *** Zero Soil Capacity  Detected !",
          "   *** Pile No. :         7", "   *** Layer    :         1"}},
        {"pile-group row",
         {{"", "PILGROUP 21   1.0"}},
         {"   Error during read of *PILGROUP*  input: ", "   Illegal PILGROUP row          :        21"}},
        {"soil format", {{soil, "SOILCHAR 3   3  0.0  1.0  1.0  1.0"}}, {"   Illegal Soil Format Type."}},
        {"reference diameter",
         {{soil, "SOILCHAR 3   1  0.0  0.0  1.0  1.0"}},
         {"   Reference diameter not positive:   0.00000E+00"}},
        {"API-type soil of no material",
         {{soil, "SOILCHAR 3   2  0.0  1.0  1.0  1.0  0.0 -25.0  22\nSOILCHAR 4   1  0.0  1.0  1.0  1.0"},
          {"", "API_SOIL 21  1  1  18000.0  1.0  30.0  0.0  0.0  0.0"}},
         {" *** ERROR   IN ROUTINE PILS09 *", "   Illegal Soil Data specified for SOILCHAR         3",
          "   Nonexisting API_SOIL ID                :        22", " * ERROR   IN ROUTINE PILS08 *",
          "  *** ERROR IN PROPIL ***"}},
        {"API-type soil of a structural material",
         {{soil, "SOILCHAR 3   2  0.0  1.0  1.0  1.0  0.0 -25.0  1"}},
         {" *** ERROR   IN ROUTINE PILS09 *", "   Referred material ID is not API_SOIL   :         1",
          " * ERROR   IN ROUTINE PILS08 *"}},
        {"API-type soil whose curve fails",
         {{soil, "SOILCHAR 3   2  0.0  1.0  1.0  1.0  0.0 -25.0  21"},
          {"", "API_SOIL 21  1  1  18000.0  1.0  0.0  0.02  0.5  0.9"}},
         {"  *** API CODE 93: ERROR FROM PPEAK DATA IERR=    1", " *** ERROR   IN ROUTINE PILS09 *",
          " * ERROR   IN ROUTINE PILS08 *", "  *** ERROR IN PROPIL ***"}},
        {"clay's J below zero",
         {{soil, "SOILCHAR 3   2  0.0  1.0  1.0  1.0  0.0 -25.0  21"},
          {"", "API_SOIL 21  1  1  8000.0  1.0  20000.0  0.02  -0.5  0.9"}},
         {"   Value no  8, factor, is outside 0 or 1e-100 <= x <= 1e100       :  -5.00000E-001"}},
        {"pipe kind", {{"PILEGEO  1   1", "PILEGEO  1   3"}}, {"   Illegal pipe Data"}},
        {"pile on an element number",
         {{pile, "PILE     1   1  2  3  1  1"}},
         {"   Identifier doubly defined    :         1"}},
        {"undefined soil",
         {{pile, "PILE     7   1  2  4  1  1"}},
         {"   Illegal Soil ID", "   Pile number                 :         7",
          "   Soil ID                     :         4"}},
        {"undefined node", {{pile, "PILE     7   1  9  3  1  1"}}, {"   Illegal PILE node number"}},
        {"undefined material", {{pile, "PILE     7   1  2  3  99  1"}}, {"   Illegal pile material"}},
        {"generated number beyond 32 bits",
         {{"", "ID_ADD   2147483640"}},
         {"   Generated external number out of range:    2147483648", " * ERROR   IN ROUTINE PILS02 *"}},
        {"no diameter without a table",
         {{"PILEGEO  1   1  1.5  0.04", "PILEGEO  1   1  0.0  0.0"}},
         {"   Illegal pipe Data", "   Pile_Geo   ID               :         1"}},
    };
    for (const auto& c : cases) {
        PileRun run(reference(c.edits));
        EXPECT_EQ(run.inppro(), 1) << c.what;
        std::vector<std::string> lines;
        std::istringstream in(run.listing());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        std::vector<std::string> want = c.lines;
        want.push_back("* ERROR   IN ROUTINE PILEMAN -");
        for (const std::string& l : want)
            EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << c.what << ": " << l << "\n"
                                                                             << run.listing();
    }
}

// A Q-z curve of 23 points, two of them below the origin as the soil converter writes them: its soil
// record (20 points past the origin and the extension, 44 words) fits behind its 46 words in the
// material row, which the counting pass sizes from the longest curve (8 + 2 x 23 + 44 = 98 words and
// more), not from the default of 83. Its plastic deformations are all positive: none is dropped.
TEST(PileLongCurve, TheMaterialRowHoldsTheLongestCurveAndItsSoilRecord) {
    const std::string qz = "HYPELAST 13  -1.0E3 -0.01  0.0 0.0  1.0E6 0.1  2.0E6 1.0";
    // P = 1e6 (1 - (1 - i/20)^2) at 0.01 i, i = 1 .. 20: a concave rise to 1e6 at 0.2
    std::string text = "HYPELAST 13  -2.0E3 -0.02  -1.0E3 -0.01  0.0 0.0";
    for (int i = 1; i <= 20; ++i)
        text += "\n          " + std::to_string(1.0e6 * (1.0 - (1.0 - i / 20.0) * (1.0 - i / 20.0))) + " " +
                std::to_string(0.01 * i);
    PileRun run(reference({{qz, text}}));
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    EXPECT_GE(MAXDIM.MXMAPR, 8 + 2 * 23 + 2 * 21 + 2);
    EXPECT_EQ(run.listing().find("Reqired soil data space"), std::string::npos);
    // the tip's copy 7053 (forces times D/Dref = 1.5): 23 points, its soil record behind them: 20 pairs,
    // the first at the first positive point (plastic deformation 0, force 1.5 x 97500)
    EXPECT_EQ(run.word(7053, 8), 23.0);
    const int behind = static_cast<int>(std::lround(run.word(7053, 7)));
    EXPECT_EQ(behind, 9 + 46);
    EXPECT_EQ(run.word(7053, behind + 1), 20.0);
    EXPECT_EQ(run.word(7053, behind + 2), 0.0);
    EXPECT_NEAR(run.word(7053, behind + 3), 1.5 * 97500.0, 1e-6);
}

// SOILCHAR rows whose bottom and the next top differ: the layer of the upper row is taken down to the
// top of the next one (a gap filled, an overlap cut) and a warning names the two rows on the listing;
// rows that meet say nothing.
TEST(PileSoilRows, RowsThatDoNotMeetAreNamed) {
    const std::string row2 = "          -5.0  -10.0  11 12 13";
    const struct {
        const char* what;
        std::string row;
        std::vector<std::string> lines;
    } cases[] = {
        {"meeting", row2, {}},
        {"gap",
         "          -6.0  -10.0  11 12 13",
         {"*** WARNING FROM PROPIL ***", "   SOILCHAR       3: layer row   1 and row   2 leave a gap",
          "   Bottom of row   1 :      -5.000    Top of row   2 :      -6.000",
          "   Gap     :       1.000   the layer of row   1 is taken down to the top of row   2"}},
        {"overlap",
         "          -4.5  -10.0  11 12 13",
         {"*** WARNING FROM PROPIL ***", "   SOILCHAR       3: layer row   1 and row   2 overlap",
          "   Bottom of row   1 :      -5.000    Top of row   2 :      -4.500",
          "   Overlap :       0.500   the layer of row   1 ends at the top of row   2"}},
    };
    for (const auto& c : cases) {
        PileRun run(reference({{row2, c.row}}));
        ASSERT_EQ(run.inppro(), 0) << c.what << run.listing();
        const std::string listing = run.listing();
        if (c.lines.empty()) {
            EXPECT_EQ(listing.find("WARNING FROM PROPIL"), std::string::npos) << c.what;
        }
        std::string block;
        for (const std::string& l : c.lines) block += l + "\n";
        EXPECT_NE(listing.find(block), std::string::npos) << c.what << "\n" << listing;
    }
}

// Pile and soil records without a PILE record: nothing is booked, written or counted.
TEST(PileGeneration, NoPileRecordChangesNothing) {
    testing::ModelRun run(reference({{"PILE     7   1  2  3  1  1", ""}}));
    const V before = run.block;
    int nel = 3, nnp = 4, nge = 1, nma = 1, necc = 0, ierr = 0;
    PILEMAN(run.IW(), run.RW(), run.idfrst.data(), run.idlast.data(), nel, nnp, nge, nma, necc, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ((I{nel, nnp, nge, nma, necc}), (I{3, 4, 1, 1, 0}));
    EXPECT_EQ(std::memcmp(run.block.data(), before.data(), before.size() * sizeof(double)), 0);
}

// A long free-headed pile on a Winkler foundation: D 1.0, t 0.025, E 2.1e11, 120 layers of 0.5 m of
// p-y stiffness k = 5e6 N/m per metre (2.5e6 N/m per spring), 100 kN at the head. The generated
// nodes, sections and springs with Euler-Bernoulli beams, solved on the skyline: the head deflection
// of the beam on elastic foundation, 2 H beta / k with beta = (k / 4EI)^(1/4).
TEST(PileWinkler, HeadDeflectionOfABeamOnElasticFoundation) {
    std::string text = "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n"
                       "NODE     1   0.0  0.0    0.0  0 0 0 0 0 1\n"
                       "NODE     2   0.0  0.0  -60.0\n"
                       "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                       "PIPE     1   1.0  0.025\n"
                       "ELPLCURV 11  -5.0E6 -1.0  0.0 0.0  5.0E6 1.0\n"
                       "ELPLCURV 12  -1.0E12 -1.0  0.0 0.0  1.0E12 1.0\n"
                       "PILEGEO  1   1  1.0  0.025\n"
                       "SOILCHAR 3   1  0.0  1.0  1.0  1.0\n";
    for (int r = 1; r <= 120; ++r)
        text += "   " + std::to_string(-0.5 * (r - 1)) + "  " + std::to_string(-0.5 * r) + "  11 12 0\n";
    text += "PILE     7   1  2  3  1  1\nNODELOAD 1   1   1.0E5\n";
    PileRun run(text);
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    // -- the chain of beams from the head down, their sections and the springs at their lower nodes --
    std::vector<int> chain = {run.node(1)};
    std::vector<double> ei, kspring;
    const int nel = run.get("NEL");
    for (int e = 1; e <= nel; ++e) {
        if (run.i("MELTYP", e) == 15) {
            EXPECT_EQ(run.i("MNPC", run.i("MPMNPC", e)), chain.back()) << e;
            chain.push_back(run.i("MNPC", run.i("MPMNPC", e) + 1));
            const int g = run.i("MELGEO", e), w = MAXDIM.MXGEPR;
            const double D = run.r("TCRGEO", std::int64_t{w} * (g - 1) + 2),
                         t = run.r("TCRGEO", std::int64_t{w} * (g - 1) + 3);
            const double E = run.r("TMAPA", std::int64_t{MAXDIM.MXMAPR} * (run.i("MELMAT", e) - 1) + 1);
            ei.push_back(E * std::numbers::pi / 64.0 * (std::pow(D, 4) - std::pow(D - 2 * t, 4)));
            kspring.push_back(0.0);
        } else if (run.i("MELTYP", e) == 48) {
            EXPECT_EQ(run.i("MNPC", run.i("MPMNPC", e)), chain.back()) << e;
            const std::int64_t mw = MAXDIM.MXMAPR;
            const int m = run.i("MELMAT", e);
            const int py = static_cast<int>(std::lround(run.r("TMAPA", mw * (m - 1) + 2)));
            // the p-y curve's slope: its last point over its displacement
            if (py > 0)
                kspring.back() = run.r("TMAPA", mw * (py - 1) + 13) / run.r("TMAPA", mw * (py - 1) + 14);
        }
    }
    const int n = static_cast<int>(chain.size());
    ASSERT_EQ(n, 122); // the head, 120 layer stations and the tip
    EXPECT_NEAR(ei[0], 1.912135e9, 1e3);
    for (int k = 0; k < 120; ++k) EXPECT_NEAR(kspring[k], 2.5e6, 1e-6) << k;
    EXPECT_EQ(kspring[120], 0.0); // the tip spring has no p-y curve
    // -- bending in one plane: (w, theta) at each node --
    const int neq = 2 * n;
    V dense(static_cast<std::size_t>(neq) * neq, 0.0);
    auto K = [&](int i, int j) -> double& { return dense[static_cast<std::size_t>(i) * neq + j]; };
    for (int b = 0; b < n - 1; ++b) {
        const double L =
            run.r("TCOORD", 3LL * (chain[b] - 1) + 3) - run.r("TCOORD", 3LL * (chain[b + 1] - 1) + 3);
        const double c = ei[b] / (L * L * L);
        const double k4[4][4] = {{12, 6 * L, -12, 6 * L},
                                 {6 * L, 4 * L * L, -6 * L, 2 * L * L},
                                 {-12, -6 * L, 12, -6 * L},
                                 {6 * L, 2 * L * L, -6 * L, 4 * L * L}};
        for (int p = 0; p < 4; ++p)
            for (int q = 0; q < 4; ++q) K(2 * b + p, 2 * b + q) += c * k4[p][q];
        K(2 * b + 2, 2 * b + 2) += kspring[b];
    }
    // skyline: every column reaches up to the first equation of its node's beam above
    std::vector<int> msky(static_cast<std::size_t>(neq));
    V sky;
    for (int j = 0; j < neq; ++j) {
        const int top = std::max(0, 2 * (j / 2) - 2);
        for (int i = top; i <= j; ++i) sky.push_back(K(i, j));
        msky[static_cast<std::size_t>(j)] = static_cast<int>(sky.size());
    }
    V b(static_cast<std::size_t>(neq), 0.0);
    b[0] = 1.0e5;
    int nneg = 0, ierr = 0;
    SKYSOL(sky.data(), b.data(), msky.data(), 1e-12, neq, neq, 1, 0, 3, nneg, ierr);
    ASSERT_EQ(ierr, 0);
    // the same system by dense elimination
    V x(static_cast<std::size_t>(neq), 0.0), a = dense;
    x[0] = 1.0e5;
    for (int p = 0; p < neq; ++p)
        for (int i = p + 1; i < neq; ++i) {
            const double f =
                a[static_cast<std::size_t>(i) * neq + p] / a[static_cast<std::size_t>(p) * neq + p];
            if (f == 0.0) continue;
            for (int j = p; j < neq; ++j)
                a[static_cast<std::size_t>(i) * neq + j] -= f * a[static_cast<std::size_t>(p) * neq + j];
            x[static_cast<std::size_t>(i)] -= f * x[static_cast<std::size_t>(p)];
        }
    for (int i = neq - 1; i >= 0; --i) {
        double s = x[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < neq; ++j)
            s -= a[static_cast<std::size_t>(i) * neq + j] * x[static_cast<std::size_t>(j)];
        x[static_cast<std::size_t>(i)] = s / a[static_cast<std::size_t>(i) * neq + i];
    }
    const double beta = std::pow(5.0e6 / (4.0 * ei[0]), 0.25), closed = 2.0 * 1.0e5 * beta / 5.0e6;
    EXPECT_NEAR(beta, 0.159900, 1e-6);
    EXPECT_NEAR(closed * 1e3, 6.39599, 1e-5);
    EXPECT_NEAR(b[0], x[0], 1e-6 * x[0]);
    EXPECT_NEAR(b[0] * 1e3, 6.40282, 1e-5);
    EXPECT_NEAR(b[0], closed, 0.002 * closed);
}

} // namespace
} // namespace zerin
