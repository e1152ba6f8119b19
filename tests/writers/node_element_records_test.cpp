// NODE, element, BLADELEM, BEAMHING and FLOODED records: exact lines of hand-built models.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "writers/node_element_records.hpp"

namespace zerin {
namespace {

using testing::capture_unit;
using Lines = std::vector<std::string>;
// Writer and capture_unit must be given the same unit number, or the captured list would miss the
// records.
constexpr int kNodeElementRecordsLu = 31;

// -- nodes --

struct NodeCase {
    const char* what;
    std::vector<int> codes;
    Lines records; // the lines after the two comment lines
};

TEST(NodeRecords, BoundaryCodesDecideTheCodeField) {
    // Codes 4 and 5 are turned into 0 first, and the code field is left out when only zeros
    // remain. So 4 5 0 4 5 0 prints no codes, while 4 9 5 9 9 9 prints 0 9 0 9 9 9. A node with 9
    // in all six places gets no record at all.
    const NodeCase cases[] = {
        {"fixed translations",
         {1, 1, 1, 0, 0, 0},
         {" NODE            101          1.500         -2.250         10.000   1 1 1 0 0 0"}},
        {"codes 4 and 5 count as free",
         {4, 5, 0, 4, 5, 0},
         {" NODE            101          1.500         -2.250         10.000"}},
        {"all 9 (sum 54): no record", {9, 9, 9, 9, 9, 9}, {}},
        {"4 and 5 cleared, 9 kept",
         {4, 9, 5, 9, 9, 9},
         {" NODE            101          1.500         -2.250         10.000   0 9 0 9 9 9"}},
    };
    for (const NodeCase& c : cases) {
        const std::vector<int> mnpex{101};
        const std::vector<double> coord{1.5, -2.25, 10.0};
        std::vector<int> order(1);
        int ierr = 0;
        const Lines l = capture_unit(kNodeElementRecordsLu, [&] {
            ZWRNOD(1, mnpex.data(), coord.data(), c.codes.data(), order.data(), kNodeElementRecordsLu, ierr);
        });
        // The two comment lines are expected in each case, even where the node itself is left out.
        Lines want{"'", "'            Node ID            X              Y              Z    Boundary code"};
        want.insert(want.end(), c.records.begin(), c.records.end());
        EXPECT_EQ(l, want) << c.what;
        EXPECT_EQ(ierr, 0) << c.what;
    }
}

TEST(NodeRecords, AscendingIdsAndNoPlaceForIdsBelowOne) {
    const std::vector<double> coord{1, 0, 0, 2, 0, 0, 3, 0, 0};
    const std::vector<int> codes(18, 0);
    std::vector<int> order(3);
    int ierr = 0;
    const std::vector<int> ids{30, 10, 20};
    Lines l = capture_unit(kNodeElementRecordsLu, [&] {
        ZWRNOD(3, ids.data(), coord.data(), codes.data(), order.data(), kNodeElementRecordsLu, ierr);
    });
    ASSERT_EQ(l.size(), 5u);
    // The ID field is the ten characters after the ten-character keyword field.
    EXPECT_EQ(l[2].substr(10, 10), "        10");
    EXPECT_EQ(l[3].substr(10, 10), "        20");
    EXPECT_EQ(l[4].substr(10, 10), "        30");
    // The order array holds one-based positions by ascending ID: 10 is at position 2, 20 at
    // position 3 and 30 at position 1. The input lists themselves are not rearranged.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // a generated node left with a negative ID would read back as another node: the writer stops
    for (const int bad : {0, -4}) {
        const std::vector<int> with_bad{30, bad, 20};
        // Cleared before each bad ID, so the -1 of the first pass cannot stand in for that of the
        // second.
        ierr = 0;
        l = capture_unit(kNodeElementRecordsLu, [&] {
            ZWRNOD(3, with_bad.data(), coord.data(), codes.data(), order.data(), kNodeElementRecordsLu, ierr);
        });
        // Not even the heading is written, although the bad ID stands between two good ones: the
        // IDs are checked before the first output.
        EXPECT_EQ(l, (Lines{"", "  *** ERROR IN ZWRNOD ***"})) << bad;
        EXPECT_EQ(ierr, -1) << bad;
    }
}

// -- elements --

struct Elem {
    // The type selects the record family; a negative type marks a beam of zero length.
    int id, type;
    std::vector<int> nodes; // internal node numbers
    // One-based numbers into the lists of ElementModel, where 0 means none. For type 18 the local
    // system number picks from the transformation list instead.
    int mat = 0, geo = 0, loc = 0;
    std::vector<int> ecc = {}; // internal eccentricity numbers per node (empty: none)
};

// A model of elements with the external lists: nodes 101.., materials 3, sections 4, local
// systems 5, eccentricities 6 and 8, node transformation 9 (or other node IDs when given).
struct ElementModel {
    std::vector<int> mnpex{101, 102, 103, 104, 105, 106, 107, 108};
    std::vector<int> mexmat{3}, mexgeo{4}, mexloc{5}, mexecc{6, 8}, mextra{9};
    // The start list opens with 1 because positions in the node list count from one; the
    // constructor adds one entry per element, so it is always one longer than the element lists.
    std::vector<int> meltyp, melmat, melgeo, melloc, melex, mpmnpc{1}, mnpc, melecc;

    explicit ElementModel(const std::vector<Elem>& elems) {
        for (const Elem& e : elems) {
            melex.push_back(e.id);
            meltyp.push_back(e.type);
            melmat.push_back(e.mat);
            melgeo.push_back(e.geo);
            melloc.push_back(e.loc);
            for (std::size_t j = 0; j < e.nodes.size(); ++j) {
                mnpc.push_back(e.nodes[j]);
                // Runs in step with the node list, one entry per node, so that one start index
                // serves both. Nodes beyond the end of a short eccentricity list get 0.
                melecc.push_back(j < e.ecc.size() ? e.ecc[j] : 0);
            }
            // The size plus one is the one-based start of the next element and also closes the
            // current one: two beams give 1, 3, 5.
            mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
        }
    }
    Lines write(int& ierr) {
        const int nel = static_cast<int>(melex.size());
        // Scratch arrays for the writer, one entry per element.
        std::vector<int> s1(static_cast<std::size_t>(nel)), s2(static_cast<std::size_t>(nel));
        return capture_unit(kNodeElementRecordsLu, [&] {
            ZWRELM(nel, meltyp.data(), melmat.data(), melgeo.data(), melecc.data(), melloc.data(),
                   mnpc.data(), mpmnpc.data(), melex.data(), mnpex.data(), mexgeo.data(), mexmat.data(),
                   mexecc.data(), mexloc.data(), s1.data(), s2.data(), mextra.data(), kNodeElementRecordsLu,
                   ierr);
        });
    }
};

const std::string kNodeElementRecordsBeamHeader =
    "'            Elem ID     np1      np2   material   geom    lcoor    ecc1    ecc2";

struct BeamCase {
    const char* what;
    int loc;
    std::vector<int> ecc;
    std::string record;
};

TEST(ElementRecords, BeamValueCountFollowsLocalSystemAndEccentricities) {
    // Values are read by position, so trailing ones can be left out but not those in between. An
    // eccentric end without a local system therefore needs a 0 in the lcoor column. The numbers
    // shown are external: eccentricity 2 prints as 8 and local system 1 as 5.
    const BeamCase cases[] = {
        {"neither", 0, {}, " BEAM             7      101      102        3        4"},
        {"local system only", 1, {}, " BEAM             7      101      102        3        4       5"},
        {"eccentric end 2, no local system",
         0,
         {0, 2},
         " BEAM             7      101      102        3        4       0       0       8"},
        {"both",
         1,
         {1, 2},
         " BEAM             7      101      102        3        4       5       6       8"},
    };
    for (const BeamCase& c : cases) {
        ElementModel m({{7, 15, {1, 2}, 1, 1, c.loc, c.ecc}});
        int ierr = 0;
        EXPECT_EQ(m.write(ierr), (Lines{"'", kNodeElementRecordsBeamHeader, c.record})) << c.what;
        EXPECT_EQ(ierr, 0);
    }
}

TEST(ElementRecords, OneLargeNodeIdSwitchesEveryFamilyToTheLongLayout) {
    const std::vector<Elem> elems{{7, 15, {1, 2}, 1, 1},
                                  {8, 18, {3}, 1, 0, 1},
                                  {9, 24, {1, 2, 3, 4}, 1, 1, 0, {0, 1, 0, 0}},
                                  {10, 25, {1, 2, 3}, 1, 1}};
    ElementModel compact(elems), large(elems);
    // Compact ID columns are nine characters wide, so a nine-digit ID would run into the number
    // before it. The long layout uses ten.
    large.mnpex[1] = 100000000; // node 102 becomes 100,000,000
    int ierr = 0;
    const Lines c = compact.write(ierr), l = large.write(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(testing::contains(c, " BEAM             7      101      102        3        4"));
    EXPECT_TRUE(testing::contains(l, " BEAM              7       101 100000000         3         4"));
    // The spring does not touch the large node, yet its record changes too, since one layout is
    // chosen for the whole model. Its last value is 9 from the transformation list, not 5 from the
    // local systems.
    EXPECT_TRUE(testing::contains(c, " SPRNG2GR         8      103        3        9"));
    EXPECT_TRUE(testing::contains(l, " SPRNG2GR          8       103         3         9"));
    // the compact shell puts its eccentricities on a continuation line after 44 blanks
    EXPECT_TRUE(
        testing::contains(c, " QUADSHEL         9      101      102      103      104        3        4"));
    EXPECT_TRUE(testing::contains(c, std::string(44, ' ') + "        0        6        0        0"));
    // In the long layout the eccentricities follow on the same line, with no continuation line.
    EXPECT_TRUE(testing::contains(
        l,
        " QUADSHEL          9       101 100000000       103       104         3         4         0         6"
        "         0         0"));
    EXPECT_TRUE(
        testing::contains(l, " TRISHELL         10       101 100000000       103         3         4"));
}

TEST(ElementRecords, ZeroLengthBeamsUnderTheirOwnMark) {
    ElementModel m({{7, 15, {1, 2}, 1, 1}, {5, -15, {3, 3}, 1, 1}});
    int ierr = 0;
    // The marked beam comes last although its ID 5 is below 7: IDs ascend within a block, and
    // zero-length beams form a separate block with its own heading.
    EXPECT_EQ(
        m.write(ierr),
        (Lines{"'", kNodeElementRecordsBeamHeader, " BEAM             7      101      102        3        4",
               "'", "' *** Warning ! Beams with Zero Length ****", kNodeElementRecordsBeamHeader,
               "#BEAM             5      103      103        3        4"}));
}

TEST(ElementRecords, EightNodeShellByItsCornersAndSpringBeamsAsBeams) {
    ElementModel m(
        {{12, 28, {1, 2, 3, 4, 5, 6, 7, 8}, 1, 1}, {3, 491, {1, 2}, 1, 1}, {2, 494, {2, 3}, 1, 1}});
    int ierr = 0;
    const Lines l = m.write(ierr);
    EXPECT_EQ(l[0], "'");
    EXPECT_EQ(l[2], " BEAM             2      102      103        3        4");
    EXPECT_EQ(l[3], " BEAM             3      101      102        3        4");
    // The eight nodes run around the edge with corners at places 1, 3, 5 and 7, so 101, 103, 105
    // and 107 are written and the nodes between them are dropped. The indices skip the two comment
    // lines that open each block.
    EXPECT_EQ(l[6], " QUADSHEL        12      101      103      105      107        3        4");
    EXPECT_FALSE(testing::contains(l, "#  WARNING from ZWRELM: Elements missing !"));
}

TEST(ElementRecords, UnknownTypesWarnAndBadIdsStop) {
    ElementModel unknown({{7, 15, {1, 2}, 1, 1}, {8, 49, {1, 2}, 1, 1}});
    int ierr = 0;
    Lines l = unknown.write(ierr);
    // A type without a record gives a warning ahead of the records and no error code, unlike an ID
    // below one, which stops the writer.
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ((Lines{l.begin(), l.begin() + 3}),
              (Lines{"", "#  WARNING from ZWRELM: Elements missing !", ""}));
    // Three warning lines, two heading lines and one beam.
    EXPECT_EQ(l.size(), 6u); // the beam only
    ElementModel bad({{7, 15, {1, 2}, 1, 1}, {-2, 15, {1, 2}, 1, 1}});
    l = bad.write(ierr);
    EXPECT_EQ(l, (Lines{"", "  *** ERROR IN ZWRELM ***"}));
    EXPECT_EQ(ierr, -1);
}

TEST(ElementRecords, SuperElementNodesFourPerLine) {
    ElementModel m({{70, 70, {1, 2, 3, 4, 5}, 1}});
    int ierr = 0;
    // Five nodes fill one line of four and leave one for the next, both indented by 30 blanks. The
    // material ID follows under its own heading.
    EXPECT_EQ(
        m.write(ierr),
        (Lines{"'", "'            Elem ID     nnod       np1 .... np_nnod", " SUPERELM        70        5",
               std::string(30, ' ') + "      101      102      103      104",
               std::string(30, ' ') + "      105", "'            Mater. ID ", "                  3"}));
}

// -- fixations, flooding, blades --

TEST(FixationRecords, OnlyTwoNodeElementsNotFixedAtBothEnds) {
    const std::vector<int> mpmnpc{1, 3, 5, 8}, melex{7, 8, 9};
    // One code per element end, each decimal digit standing for one component, so 110111 prints as
    // 1 1 0 1 1 1. Element 8 is fixed at both ends and gets no record; element 9 gets none despite
    // its zero codes, because it has three nodes.
    const std::vector<int> melfix{111111, 110111, 111111, 111111, 0, 0, 0}; // element 9 has three nodes
    int ierr = 0;
    const Lines l = capture_unit(kNodeElementRecordsLu, [&] {
        ZWRFIX(3, melfix.data(), nullptr, mpmnpc.data(), melex.data(), kNodeElementRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", "'               End 1            End 2        Elem ID",
                        " BEAMHING    1 1 1 1 1 1      1 1 0 1 1 1           7"}));
}

TEST(FloodedRecords, SixIdsPerLineAscendingOnlyFlagOne) {
    const std::vector<int> melex{18, 11, 12, 13, 14, 15, 16, 17, 19, 20};
    const std::vector<int> melfld{1, 1, 1, 1, 1, 1, 1, 1, 2, 0}; // 19 has flag 2: not flooded
    std::vector<int> order(10), list(10);
    int ierr = 0;
    const Lines l = capture_unit(kNodeElementRecordsLu, [&] {
        ZWRFLD(10, melfld.data(), melex.data(), order.data(), list.data(), kNodeElementRecordsLu, ierr);
    });
    // Eight flagged elements give a line of six and a line of two, with the keyword repeated. ID
    // 18 comes first in the input and last in the output.
    EXPECT_EQ(l, (Lines{"'", "'             Elem ID_1 Elem ID_2 Elem_ID_3 ...... ",
                        " FLOODED            11        12        13        14        15        16",
                        " FLOODED            17        18"}));
    // Without a flooded element even the heading is left out, unlike the node writer, which keeps
    // its heading.
    const std::vector<int> none(10, 0);
    EXPECT_TRUE(capture_unit(kNodeElementRecordsLu, [&] {
                    ZWRFLD(10, none.data(), melex.data(), order.data(), list.data(), kNodeElementRecordsLu,
                           ierr);
                }).empty());
}

TEST(BladeRecords, WingProfileBeamsOnly) {
    const int mxgepr = 14;
    std::vector<double> tcrgeo(2 * mxgepr, 0.0);
    // Sections lie one after the other with mxgepr values each, so section 2 starts at offset 14.
    double* w = tcrgeo.data() + mxgepr; // section 2: wing profile
    // The blade number is stored as a real in w[12] and printed as the integer 2 ahead of w[9],
    // w[10] and w[11]; the twist in w[13] comes last.
    w[9] = 30.0, w[10] = 12.5, w[11] = 0.25, w[12] = 2.0, w[13] = -4.5;
    // Element 5 is the one that meets both conditions: element 4 is a beam with another section
    // type, and element 6 uses the wing section but is not a beam.
    const std::vector<int> melex{4, 5, 6}, meltyp{15, 15, 18}, melgeo{1, 2, 2}, mgetyp{1, 6};
    int ierr = 0;
    const Lines l = capture_unit(kNodeElementRecordsLu, [&] {
        zwrbladelm(3, melex.data(), meltyp.data(), melgeo.data(), 2, mxgepr, mgetyp.data(), tcrgeo.data(),
                   kNodeElementRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", "'            Elem ID  iBlade   Radius      R_Elem       XiMean      Twist ",
                        " BLADELEM         5     2      30.000      12.500       0.250      -4.500"}));
}

} // namespace
} // namespace zerin
