// Weld lines on small shell models built in a work space: the shells turned so that their weld line
// is their first edge (eccentricity entries following), the hot-spot elements beyond a quadrilateral
// weld-line element, the edge-line tables and the neighbours of weld-line elements on T-joints.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../../support/listing.hpp"
#include "../../support/work_space.hpp"
#include "common/control_blocks.hpp"
#include "elements/joint/edge_tables.hpp"
#include "elements/joint/weld_lines.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using testing::Listing;

// A shell model of the given elements (node lists, type 24 with four nodes, 25 with three or six)
// and weld lines, in a work space as the model phase leaves it.
struct ShellModel {
    testing::WorkSpace ws{60000};
    int ierr = 0;
    std::string text, screen;

    ShellModel(const std::vector<I>& elements, const std::vector<I>& welds, int nwmwlelm = 8,
               const std::vector<int>& types = {}) {
        int e = 0;
        std::int32_t* stru = testing::open_driver_work(ws, 10, e);
        const int nel = static_cast<int>(elements.size());
        I mnpc, mpmnpc{1}, meltyp, melex, mweldlin;
        for (std::size_t k = 0; k < elements.size(); ++k) {
            mnpc.insert(mnpc.end(), elements[k].begin(), elements[k].end());
            mpmnpc.push_back(static_cast<std::int32_t>(mnpc.size()) + 1);
            meltyp.push_back(k < types.size() ? types[k] : elements[k].size() == 4 ? 24 : 25);
            melex.push_back(static_cast<std::int32_t>(k) + 101);
        }
        for (const I& w : welds) mweldlin.insert(mweldlin.end(), {w[0], w[1], 0});
        I melecc(mnpc.size());
        for (std::size_t k = 0; k < melecc.size(); ++k) melecc[k] = static_cast<std::int32_t>(k) + 1;
        PTSTRU(stru, "NEL", nel, 0, e);
        PTSTRU(stru, "NWMNPC", static_cast<int>(mnpc.size()), 0, e);
        PTSTRU(stru, "NWELDLIN", static_cast<int>(welds.size()), 0, e);
        PTSTRU(stru, "MXWLDLIN", 3, 0, e);
        PTSTRU(stru, "NWMWLELM", nwmwlelm, 0, e);
        put("MNPC", mnpc);
        put("MPMNPC", mpmnpc);
        put("MELTYP", meltyp);
        put("MELEX", melex);
        put("MELECC", melecc);
        put("MWELDLIN", mweldlin);
        put("MELWELD", I(static_cast<std::size_t>(nel)));
        put("MWLELM", I(static_cast<std::size_t>(nwmwlelm)));
        put("MPMWLELM", I(static_cast<std::size_t>(nel) + 1));
        EXPECT_EQ(e, 0);
    }
    void put(const char* name, const I& v) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, static_cast<int>(v.size()), "STRU", "IN", 0, e);
        ASSERT_EQ(e, 0) << name;
        std::copy(v.begin(), v.end(), ws.IW() + pos - 1);
    }
    I ints(const char* name) {
        const Ref1<std::int32_t> v = ar_ref<std::int32_t>(ws.IW(), nullptr, name);
        return I(v.data(), v.data() + ar_len(ws.IW(), name));
    }
    int value(const char* name) {
        int e = 0;
        return GTSTRU(ar_ref<std::int32_t>(ws.IW(), nullptr, "MSTRU").data(), name, 0, e);
    }
    // MOD_4010 and then MOD_4030, as the model phase calls them
    void run(bool edges = true) {
        LUNITS.LTO = 46;
        Listing out, tto(LUNITS.LTO, "screen");
        MOD_4010(ws.IW(), ws.RW(), Listing::LPU, ierr);
        if (ierr == 0 && edges) MOD_4030(ws.IW(), ws.RW(), Listing::LPU, ierr);
        text = out.text();
        screen = tto.text();
    }
};

// The quadrilateral (11, 12, 13, 14) with a weld line on one of its edges, given either way round,
// or on the edge it already starts with; a diagonal is no edge.
TEST(WeldLines, WeldEdgeBecomesTheFirstEdge) {
    struct Case {
        const char* what;
        I weld, nodes, ecc;
        std::string screen;
        int ierr;
    } cases[] = {
        {"edge 13-14", {13, 14}, {13, 14, 11, 12}, {3, 4, 1, 2}, " Rotate element :       1\n", 0},
        {"the same edge given 14-13",
         {14, 13},
         {13, 14, 11, 12},
         {3, 4, 1, 2},
         " Rotate element :       1\n",
         0},
        {"edge 14-11, across the end of the list",
         {14, 11},
         {14, 11, 12, 13},
         {4, 1, 2, 3},
         " Rotate element :       1\n",
         0},
        {"already the first edge", {11, 12}, {11, 12, 13, 14}, {1, 2, 3, 4}, "", 0},
        {"a diagonal", {11, 13}, {}, {}, " Rotate element :       1\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellModel m({{11, 12, 13, 14}}, {c.weld});
        m.run(false);
        EXPECT_EQ(m.ierr, c.ierr);
        EXPECT_EQ(m.screen, c.screen);
        if (c.ierr != 0) {
            EXPECT_EQ(m.text, "*** ERROR IN MOD_4010 ***\n");
            continue;
        }
        EXPECT_EQ(m.ints("MNPC"), c.nodes);
        EXPECT_EQ(m.ints("MELECC"), c.ecc) << "the eccentricity entries follow their nodes";
        EXPECT_EQ(m.ints("MELWELD"), I{1});
    }
}

// Beyond the far edge (11, 12) of the turned weld-line quadrilateral (13, 14, 11, 12): the
// quadrilateral (21, 22, 12, 11) becomes its hot-spot element, turned to (12, 11, 21, 22); a
// triangle carrying a weld line makes no hot-spot elements.
TEST(WeldLines, HotSpotElementsBeyondTheFarEdge) {
    ShellModel m({{11, 12, 13, 14}, {21, 22, 12, 11}}, {{13, 14}});
    m.run(false);
    ASSERT_EQ(m.ierr, 0) << m.text;
    EXPECT_EQ(m.ints("MNPC"), (I{13, 14, 11, 12, 12, 11, 21, 22}));
    EXPECT_EQ(m.ints("MELECC"), (I{3, 4, 1, 2, 7, 8, 5, 6}));
    EXPECT_EQ(m.ints("MELWELD"), (I{1, -1}));

    ShellModel t({{11, 12, 13}, {11, 13, 21}}, {{11, 12}});
    t.run(false);
    ASSERT_EQ(t.ierr, 0) << t.text;
    EXPECT_EQ(t.ints("MELWELD"), (I{1, 0}));
}

// Warnings leave the first assignment standing; a six-node triangle holding the weld nodes takes no
// weld line (turning its corners and midside nodes together would scramble it).
TEST(WeldLines, SecondAssignmentsAndSixNodeTrianglesAreSkipped) {
    ShellModel two({{11, 12, 13, 14}}, {{11, 12}, {13, 14}});
    two.run(false);
    EXPECT_EQ(two.ierr, 0);
    EXPECT_EQ(two.ints("MELWELD"), I{1});
    EXPECT_EQ(
        two.screen,
        " *** WARNING!, more than one WeldLine connected to elem:     101 . Skips later definitions.\n");

    // the shell between the far edges of two weld-line quadrilaterals
    ShellModel hot({{1, 2, 3, 4}, {7, 8, 5, 6}, {4, 3, 5, 6}}, {{1, 2}, {7, 8}});
    hot.run(false);
    EXPECT_EQ(hot.ierr, 0);
    EXPECT_EQ(hot.ints("MELWELD"), (I{1, 2, -1}));
    EXPECT_NE(hot.screen.find(" *** WARNING!, more than one HotElem connected to elem:     103 . Skips later "
                              "definitions.\n"),
              std::string::npos)
        << hot.screen;

    ShellModel six({{11, 12, 13, 21, 22, 23}, {11, 12, 31, 32}}, {{11, 12}});
    six.run();
    EXPECT_EQ(six.ierr, 0) << six.text;
    EXPECT_EQ(six.ints("MNPC"), (I{11, 12, 13, 21, 22, 23, 11, 12, 31, 32})) << "the triangle is untouched";
    EXPECT_EQ(six.ints("MELWELD"), (I{0, 1}));
    EXPECT_NE(six.screen.find("skips elem:     101"), std::string::npos) << six.screen;
}

TEST(WeldLines, PermutationChecks) {
    int e = 0;
    I v(21, 1);
    std::vector<int> map(21, 1);
    PermApply(21, v.data(), map.data(), 0, e);
    EXPECT_EQ(e, -1) << "longer than 20";
    e = 0;
    I w{5, 6, 7};
    const int bad[] = {1, 4, 2};
    PermApply(3, w.data(), bad, 0, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(w, (I{5, 6, 7}));
    e = 0;
    const I from{1, 2, 3}, to{3, 1, 2};
    int m[3];
    PermIndex(3, from.data(), to.data(), m, 0, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ((I{m[0], m[1], m[2]}), (I{2, 3, 1}));
    RotToFirst(9, w.data(), 3, 0, e);
    EXPECT_EQ(e, -1);
}

// Two quadrilaterals sharing the edge 2-3, and a beam that has no edges.
TEST(EdgeTables, LinesOfTwoQuadrilaterals) {
    ShellModel m({{1, 2, 3, 4}, {2, 5, 6, 3}, {1, 5}}, {}, 8, {24, 24, 15});
    int e = 0;
    Edge_MkEdgeTab(m.ws.IW(), m.ws.RW(), 0, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(m.value("NLIN"), 7);
    EXPECT_EQ(m.value("MXELLI"), 2);
    EXPECT_EQ(m.ints("MLINP"), (I{1, 2, 2, 3, 3, 4, 4, 1, 2, 5, 5, 6, 6, 3}));
    EXPECT_EQ(m.ints("MPMEDC"), (I{1, 5, 9, 9}));
    const I medc = m.ints("MEDC");
    EXPECT_EQ(I(medc.begin(), medc.begin() + 8), (I{1, 2, 3, 4, 5, 6, 7, -2}));
    const I mneled = m.ints("MNELED"), meled = m.ints("MELED");
    EXPECT_EQ(mneled[1], 2);
    EXPECT_EQ((I{meled[2], meled[3]}), (I{1, 2}));
    // the search as the linear scan gives it, both ways round
    const I lines = m.ints("MLINP");
    EXPECT_EQ(EdgeLinFind(3, 2, lines.data(), 7), -2);
    EXPECT_EQ(EdgeLinFind(6, 3, lines.data(), 7), 7);
    EXPECT_EQ(EdgeLinFind(1, 3, lines.data(), 7), 0);
    // the same search from a node pair, as the weld-line routines pass it
    for (const auto& [a, b, want] : {std::tuple{3, 2, -2}, std::tuple{6, 3, 7}, std::tuple{1, 3, 0}}) {
        const int pair[2] = {a, b};
        int ierr = 0;
        EXPECT_EQ(LinFind(pair, lines.data(), 7, 17, ierr), want) << a << "-" << b;
        EXPECT_EQ(ierr, 0);
    }
    // a second build releases the first tables
    Edge_MkEdgeTab(m.ws.IW(), m.ws.RW(), 0, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(m.value("NLIN"), 7);
}

// A weld line on the edge 1-2 shared by three quadrilaterals (a T-joint): each weld-line element
// whose third edge is shared with exactly one other shell gets that shell. Element 1's far edge
// (3, 4) carries element 4; element 2's far edge (6, 5) is free; element 3's far edge (8, 7)
// carries elements 5 and 6 as well (three in all). A butt weld between two shells gives nothing.
TEST(EdgeTables, NeighboursOfWeldLineElements) {
    const std::vector<I> t_joint = {{1, 2, 3, 4},  {1, 2, 5, 6},   {1, 2, 7, 8},
                                    {4, 3, 9, 10}, {8, 7, 11, 12}, {7, 8, 13, 14}};
    ShellModel m(t_joint, {{1, 2}});
    m.run();
    ASSERT_EQ(m.ierr, 0) << m.text;
    EXPECT_EQ(m.ints("MELWELD"), (I{1, 1, 1, -1, -3, -3}));
    EXPECT_EQ(m.ints("MPMWLELM"), (I{1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(m.ints("MWLELM")[0], 4);

    ShellModel butt({{1, 2, 3, 4}, {2, 1, 5, 6}}, {{1, 2}});
    butt.run();
    ASSERT_EQ(butt.ierr, 0) << butt.text;
    EXPECT_EQ(butt.ints("MPMWLELM"), (I{1, 1, 1}));

    // a triangular weld-line element uses its edge from node 3 back to node 1
    ShellModel tri({{1, 2, 3}, {1, 2, 5, 6}, {1, 2, 7, 8}, {3, 1, 9}}, {{1, 2}});
    tri.run();
    ASSERT_EQ(tri.ierr, 0) << tri.text;
    EXPECT_EQ(tri.ints("MPMWLELM")[1], 2);
    EXPECT_EQ(tri.ints("MWLELM")[0], 4);
}

// One neighbour for a table of one entry fits; two entries do not, and the run stops.
TEST(EdgeTables, FullNeighbourTableFailsTheRun) {
    const std::vector<I> t_joint = {{1, 2, 3, 4}, {1, 2, 5, 6}, {1, 2, 7, 8}, {4, 3, 9, 10}, {6, 5, 11, 12}};
    ShellModel fits(t_joint, {{1, 2}}, 2);
    fits.run();
    EXPECT_EQ(fits.ierr, 0) << fits.text;
    EXPECT_EQ(fits.ints("MWLELM"), (I{4, 5}));
    ShellModel full(t_joint, {{1, 2}}, 1);
    full.run();
    EXPECT_EQ(full.ierr, -1);
    EXPECT_EQ(full.text, "*** ERROR IN MOD_4030 ***\n");
}

} // namespace
} // namespace zerin
