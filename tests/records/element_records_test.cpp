// The records that change or select elements after the groups exist: property changes,
// non-structural and grout records, the passive model, user parts and magnets, on the hand-made
// line of twelve elements.
#include <gtest/gtest.h>

#include "../support/vector_views.hpp"

#include <string>
#include <vector>

#include "line_model.hpp"
#include "records/magnets.hpp"
#include "records/passive_model.hpp"
#include "records/property_changes.hpp"
#include "records/user_parts.hpp"
#include "results/result_channels.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Frame;
using testing::I;
using testing::Listing;

// One input record; a case lists several when their stored order or their combined effect matters.
struct Rec {
    const char* keyword;
    std::vector<double> values;
};

// Groups 5 (elements 3 and 11) and 6 (a generated group without a step: no element) for the cases of format type 5.
void two_groups(Frame& f) {
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {5, 1, 3, 11}).add("GROUPDEF", {6, 6, 10, 1, 1});
    int nelgrp = 0;
    // ASSERT_EQ compiles only in a function that returns void. When it fails it leaves this
    // helper, not the test that called it.
    ASSERT_EQ(f.build(s, nelgrp), 0);
}

// Expected value per element: v everywhere except in the pairs of element number and value.
// Elements count from 1 and must lie in 1 to 12; if one is given twice, the later pair wins.
I filled(int v, std::initializer_list<std::pair<int, int>> changes = {}) {
    I out(12, v);
    for (auto [e, x] : changes) out[e - 1] = x;
    return out;
}

// Materials 7 and 8 have the indices 1 and 2; geometries 3 and 4 too. Odd elements are of material 7,
// elements 1-6 of geometry 3.
TEST(PropertyChanges, RecordsInStoredOrder) {
    // The state before any record is read. Selections by material or geometry are worked out
    // against these, for instance material 7 as the elements 1, 3, 5, 7, 9 and 11.
    const I mat0 = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2},
            geo0 = filled(1, {{7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}});
    struct Case {
        // CHG_MAT, CHG_GEO and GROUTED start with the ID to assign, then the format type: 1 lists
        // elements, 2 materials, 3 geometries, 4 needs no list, 5 groups. NONSTRU and STRUCTEL
        // start with the format type itself. So {"CHG_GEO", {4, 2, 7}} gives geometry 4 to the
        // elements of material 7, and 2, 4 and 6 keep index 1.
        std::vector<Rec> records;
        // The expected words are indices, not IDs. {"CHG_MAT", {8, 5, 5, 6}} stores index 2 for
        // material 8 in elements 3 and 11 of group 5; group 6 is empty and adds nothing. STRUCTEL
        // takes back what NONSTRU marked, so NONSTRU {2, 8} followed by STRUCTEL {1, 4} leaves
        // five of the six even elements.
        I melmat, melgeo, melpas, melgrout;
        // The passive count is compared only in cases without a fault. NONSTRU of format type 4
        // sets the second flag instead of marking elements, so its count stays 0.
        int npass, ivizpass;
        std::string fault; // the lines after the error line ("": no fault)
    } cases[] = {
        {{{"CHG_MAT", {7, 4}}, {"CHG_MAT", {8, 1, 12}}},
         filled(1, {{12, 2}}),
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         ""},
        {{{"CHG_MAT", {8, 3, 3}}},
         filled(2, {{7, 1}, {9, 1}, {11, 1}}),
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         ""},
        {{{"CHG_MAT", {8, 5, 5, 6}}},
         filled(2, {{1, 1}, {5, 1}, {7, 1}, {9, 1}}),
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         ""},
        {{{"CHG_GEO", {4, 2, 7}}}, mat0, filled(2, {{2, 1}, {4, 1}, {6, 1}}), filled(0), filled(0), 0, 0, ""},
        {{{"NONSTRU", {1, 5}}, {"STRUCTEL", {1, 5}}}, mat0, geo0, filled(0), filled(0), 0, 0, ""},
        {{{"NONSTRU", {2, 8}}, {"STRUCTEL", {1, 4}}},
         mat0,
         geo0,
         filled(0, {{2, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}}),
         filled(0),
         5,
         0,
         ""},
        {{{"NONSTRU", {4}}}, mat0, geo0, filled(0), filled(0), 0, 1, ""},
        {{{"NONSTRU", {-1, 5}}}, mat0, geo0, filled(0), filled(0), 0, 0, ""}, // the older form: not here
        {{{"GROUTED", {7, 1}}}, mat0, geo0, filled(0), filled(0), 0, 0, ""},  // no IDs: nothing
        {{{"GROUTED", {8, 3, 4}}},
         mat0,
         geo0,
         filled(0),
         filled(0, {{7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}}),
         0,
         0,
         ""},
        {{{"CHG_MAT", {7, 2, 8}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_MAT \" input \n   Illegal Input Format Type             :          "
         "2\n"},
        {{{"CHG_MAT", {7, 1}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_MAT \" input \n   Too few parameters specified          :          "
         "1\n"},
        {{{"CHG_MAT", {9, 4}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_MAT \" input \n   Nonexsisting external Material ID     :          "
         "9\n"},
        {{{"CHG_MAT", {7, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_MAT \" input \n   Too many elements specified           :         "
         "13\n"},
        {{{"CHG_GEO", {3, 3, 4}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_GEO \" input \n   Illegal Input Format Type             :          "
         "3\n"},
        {{{"CHG_GEO", {4, 1, 13}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"CHG_GEO \" input \n   Illegal external element number       :         "
         "13\n"},
        {{{"NONSTRU", {5, 9}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"NONSTRU \" input \n   Nonexsisting Group ID                 :          "
         "9\n"},
        {{{"STRUCTEL", {4}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"STRUCTEL\" input \n   Illegal Input Format Type             :          "
         "4\n"},
        {{{"GROUTED", {0, 1, 3}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"GROUTED \" input \n   Illegal Grout ID                      :          "
         "0\n"},
        {{{"GROUTED", {9, 1, 3}}},
         mat0,
         geo0,
         filled(0),
         filled(0),
         0,
         0,
         "   Error during read of \"GROUTED \" input \n   Nonexisting Grout ID                  :          "
         "9\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Frame f;
        // The groups have to exist before the property records are read, because format type 5
        // looks them up in f.G. They come from a store of their own, so the three routines below
        // see only the records of the case.
        two_groups(f);
        testing::RecordStoreBuilder s;
        for (const Rec& r : c.records) s.add(r.keyword, r.values);
        I melpas(12, 0), melgrout(12, 0);
        // The count starts at -1, so that an expected 0 shows Pro_NonStru has set it.
        int ierr = 0, npass = -1, viz = 0;
        // The three routines run in turn and stop at the first fault, each reading its own
        // keywords from the same store. After a CHG_MAT or CHG_GEO fault the passive and grout
        // arrays therefore stay at 0 and npass at -1.
        Pro_ChgProp(s.view(), f.T, 2, f.G, Listing::LPU, ierr);
        if (ierr == 0) Pro_NonStru(s.view(), f.T, view_of(melpas), 2, f.G, viz, npass, Listing::LPU, ierr);
        if (ierr == 0) Pro_Grout(s.view(), f.T, view_of(melgrout), 2, f.G, Listing::LPU, ierr);
        const std::string what =
            std::string(c.records[0].keyword) + " " + std::to_string(c.records[0].values[0]);
        EXPECT_EQ(f.melmat, c.melmat) << what;
        EXPECT_EQ(f.melgeo, c.melgeo) << what;
        EXPECT_EQ(melpas, c.melpas) << what;
        EXPECT_EQ(melgrout, c.melgrout) << what;
        EXPECT_EQ(viz, c.ivizpass) << what;
        if (c.fault.empty()) {
            EXPECT_EQ(ierr, 0) << what << out.text();
            EXPECT_EQ(npass, c.npass) << what;
        } else {
            EXPECT_EQ(ierr, -1) << what;
            // The pattern starts at the tail of the error line, since the routine name in front of
            // it depends on which of the three refused the record. The two blank lines that follow
            // are part of the check.
            EXPECT_TRUE(out.has(" ***\n\n\n" + c.fault)) << what << out.text();
        }
    }
}

// The grout data are words 1 to 10 of the grout material: an elastic-plastic material (type 1: words 6
// to 14 hold the steel defaults) is refused as grout and names the record's grout ID; any other type is
// taken. Materials 7 and 8 have the indices 1 and 2.
TEST(PropertyChanges, GroutOfAnElasticPlasticMaterialIsRefused) {
    // The same record is run once with a refused type and once with an accepted one, so the
    // material type alone decides the outcome.
    for (const int type : {1, 99}) {
        Listing out;
        Frame f;
        two_groups(f);
        testing::RecordStoreBuilder s;
        s.add("GROUTED", {8, 1, 3, 4});
        // Indexed like the materials: GROUTED 8 leads to index 2 and so to the second entry. The
        // 10 of material 7 plays no part, because no record names that material as grout.
        const I matyp = {10, type}; // material 7 of type 10, material 8 of TYPE
        I melgrout(12, 0);
        int ierr = 0;
        // The material types are the optional last argument; the table of cases above calls
        // Pro_Grout without them.
        Pro_Grout(s.view(), f.T, view_of(melgrout), 2, f.G, Listing::LPU, ierr, view_of(matyp));
        if (type == 1) {
            EXPECT_EQ(ierr, -1);
            // The refusal comes before an element is marked, so the listed elements 3 and 4 stay
            // at 0 too.
            EXPECT_EQ(melgrout, filled(0));
            EXPECT_TRUE(out.has("   Error during read of \"GROUTED \" input \n"
                                "   Grout ID of an elastic-plastic material:          8\n"
                                "   Its words 6 to 14 hold the steel defaults, not the grout data: give the "
                                "grout\n   material a type other than 1 and 10\n"))
                << out.text();
        } else {
            EXPECT_EQ(ierr, 0) << out.text();
            EXPECT_EQ(melgrout, filled(0, {{3, 2}, {4, 2}}));
        }
    }
}

// -- passive model --

// The twelve elements along the x axis (node 100+n at x = n).
struct Line : Frame {
    I melecc = I(24, 0);
    // The scratch array has 22 words, but MKPASS is told 20. The two words beyond the stated
    // length show whether it keeps to that limit.
    std::vector<double> coord, ecc = std::vector<double>(9, 0.0), tscra = std::vector<double>(22, 0.0);
    I mscra = I(12, 0), melpas = I(12, 0);
    Line() {
        // Thirteen nodes bound twelve elements, so the centroid of element e lies at x = e + 0.5.
        for (int n = 1; n <= 13; ++n) coord.insert(coord.end(), {double(n), 0.0, 0.0});
    }
    int run(const std::vector<std::vector<double>>& records, int& npass) {
        testing::RecordStoreBuilder s;
        for (const auto& r : records) s.add("MAKEPASS", r);
        int ierr = 0;
        // The 20 is the scratch length announced to MKPASS and is smaller than tscra on purpose;
        // passing tscra.size() would take away the guard words.
        MKPASS(s.view(), 12, melex.data(), mnpc.data(), mpmnpc.data(), melecc.data(), coord.data(),
               ecc.data(), melpas.data(), npass, mscra.data(), tscra.data(), 20, Listing::LPU, ierr);
        return ierr;
    }
};

TEST(PassiveModel, MakePassRecords) {
    struct Case {
        // Type 3 makes the listed elements passive and -3 the elements not listed. Type 1 takes
        // two opposite corners of a box, x, y, z of the lower one first. Element 1 touches the box
        // at x = 2 but has its centroid at 1.5, so it stays active.
        std::vector<std::vector<double>> records;
        I melpas;
        // Counts passive elements, not selections: after {-3, 2} element 4 is already passive, so
        // {3, 4} leaves the count at 11.
        int npass;
    } cases[] = {
        {{{3, 11}}, filled(0, {{11, 1}}), 1},   // the listed element
        {{{-3, 11}}, filled(1, {{11, 0}}), 11}, // every other element
        {{{3, 2}, {3, 4}}, filled(0, {{2, 1}, {4, 1}}), 2},
        {{{-3, 2}, {3, 4}}, filled(1, {{2, 0}}), 11}, // no record makes an element active again
        // a box around the centroids x = 2.5 and 3.5 (elements 2 and 3)
        {{{1, 2.0, -1.0, -1.0, 4.0, 1.0, 1.0}}, filled(0, {{2, 1}, {3, 1}}), 2},
    };
    for (const Case& c : cases) {
        Listing out;
        Line l;
        // Starts at -1 so that the count is known to come from MKPASS.
        int npass = -1;
        EXPECT_EQ(l.run(c.records, npass), 0) << out.text();
        EXPECT_EQ(l.melpas, c.melpas) << c.records[0][0];
        EXPECT_EQ(npass, c.npass);
    }
}

TEST(PassiveModel, FaultsOfMakePass) {
    struct Case {
        // A box needs seven values with its type, so the first record is one short. Type 2 is
        // still too short with ten values, and type 3 needs at least one element number. The last
        // record has 22 values, of which 21 are element numbers, one more than the 20 scratch
        // words.
        std::vector<double> values;
        std::string lines;
    } cases[] = {
        {{1, 0, 0, 0, 1, 1},
         "   Error during processing of *MAKEPASS* input \n"
         "   Too few parameters specified !              \n"},
        {{2, 0, 0, 0, 1, 0, 0, 0, 1, 0}, "   Too few parameters specified !              \n"},
        {{3}, "   Too few parameters specified !              \n"},
        {{3, 13}, "   Illegal Element number specified:         13\n"},
        {{4, 1, 2}, " * ERROR   IN ROUTINE MKPASS *\n"},
        // more element numbers than the scratch record holds (20 here)
        {{3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         "   More element numbers than the list holds:         21\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Line l;
        int npass = -1;
        EXPECT_EQ(l.run({c.values}, npass), -1) << c.values[0];
        EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE MKPASS *\n")) << out.text();
        EXPECT_TRUE(out.has(c.lines)) << out.text();
        // A refused record leaves the passive marks as they were.
        EXPECT_EQ(l.melpas, filled(0));
        // The longest record has 22 values, so copying it whole would reach this last word.
        EXPECT_EQ(l.tscra[21], 0.0); // nothing written past the scratch record
    }
}

// -- user parts --

TEST(UserParts, PartDataWords) {
    struct Case {
        std::vector<double> values;
        // The second word follows from the second value v: from 1 to 255 it becomes 255 - v but at
        // least 1, so 10 gives 245, 254 gives 1, and 255 gives 1 instead of 0. Values outside that
        // range, such as 0, 300 and -4, pass unchanged. Words 4 to 7 are 215, 0, 1, 1 unless the
        // record gives its own.
        I words;
    } cases[] = {
        {{5, 0, 3}, {1, 0, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 10, 3}, {1, 245, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 1, 3}, {1, 254, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 254, 3}, {1, 1, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 255, 3}, {1, 1, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 300, 3}, {1, 300, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, -4, 3}, {1, -4, 3, 215, 0, 1, 1, 0, 0, 0}},
        {{5, 0, 3, 9, 8, 7, 6}, {1, 0, 3, 9, 8, 7, 6, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Listing out;
        Frame f;
        testing::RecordStoreBuilder s;
        s.add("PARTDATA", c.values);
        // The data words start at -9, so the three closing zeros of each expected row prove that
        // the routine fills the ten words.
        I melpart(12, 0), icpartid(40, 0), mpartinf(10, -9), mscra(12, 0);
        int ierr = 0;
        Pro_Part_IpRes(s.view(), f.T, 1, view_of(melpart), view_of(icpartid), view_of(mpartinf),
                       view_of(f.icfile), testing::kUnit, view_of(mscra), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(mpartinf, c.words) << c.values[1];
        // PARTDATA gives no name here, so the 40-word slot receives one made from the part ID.
        EXPECT_EQ(name_slot(icpartid.data(), 40, 1), testing::padded(" Part ID :         5"));
    }
}

TEST(UserParts, PartElements) {
    struct Case {
        // PARTELEM holds the part ID, the list type and the IDs; the list types 1 to 4 select as
        // they do in the property records. The two PARTDATA records added below come first in the
        // store, and those of the case follow.
        std::vector<Rec> records;
        // Holds the part's index in order of definition, not its ID: part 5 is 1 and part 6 is 2.
        // {5, 2, 7} therefore puts 1 in the elements of material 7, the odd ones.
        I melpart;
        std::string fault;
    } cases[] = {
        {{{"PARTELEM", {5, 2, 7}}}, filled(0, {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {9, 1}, {11, 1}}), ""},
        {{{"PARTELEM", {5, 4}}, {"PARTELEM", {6, 1, 3, 4}}},
         filled(1, {{3, 2}, {4, 2}}),
         ""},                                    // a later record wins
        {{{"PARTELEM", {6, 3}}}, filled(2), ""}, // no IDs: every element
        {{{"PARTELEM", {6, 3, 4}}}, filled(0, {{7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}}), ""},
        {{{"PARTELEM", {9, 1, 1}}},
         filled(0),
         "   Error during read of \"PARTELEM\" input \n   Nonexsisting Part ID                  :          "
         "9\n"},
        {{{"PARTELEM", {5, 5, 1}}},
         filled(0),
         "   Error during read of \"PARTELEM\" input \n   Illegal ID List Type                  :          "
         "5\n"},
        {{{"PARTELEM", {5}}},
         filled(0),
         "   Error during read of \"PARTELEM\" input \n   Too few parameters specified          :          "
         "0\n"},
        {{{"PARTDATA", {7, 1}}},
         filled(0),
         "   Error during read of \"PARTDATA\" input \n   Too few parameters specified          :          "
         "1\n"},
        {{{"PARTELEM", {5, 1, 13}}}, filled(0), "   Nonexistent Element     ID    :         13\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Frame f;
        testing::RecordStoreBuilder s;
        // These two definitions match the part count of 2 passed to the routine. The case with a
        // third PARTDATA record is refused for its length, with 1 as the number of values after
        // the ID.
        s.add("PARTDATA", {5, 0, 3}).add("PARTDATA", {6, 0, 3});
        for (const Rec& r : c.records) s.add(r.keyword, r.values);
        // The tables have room for three parts although two are counted, so that the last word can
        // show whether a third slot was written.
        I melpart(12, 0), icpartid(120, 0), mpartinf(30, 0), mscra(12, 0);
        int ierr = 0;
        Pro_Part_IpRes(s.view(), f.T, 2, view_of(melpart), view_of(icpartid), view_of(mpartinf),
                       view_of(f.icfile), testing::kUnit, view_of(mscra), Listing::LPU, ierr);
        // Compared before the fault is looked at, since a refused record must leave the element
        // marks at 0 as well.
        EXPECT_EQ(melpart, c.melpart) << c.records[0].values[0];
        if (c.fault.empty()) {
            EXPECT_EQ(ierr, 0) << out.text();
        } else {
            EXPECT_EQ(ierr, -1);
            EXPECT_TRUE(out.has("  *** ERROR IN Pro_Part_IpRes ***\n")) << out.text();
            EXPECT_TRUE(out.has(c.fault)) << out.text();
        }
        EXPECT_EQ(icpartid[120 - 1], 0); // no third slot written
    }
}

// PARTDATA records the part tables cannot take are refused, not written past the tables or stored
// twice: more parts than counted, and a second part of one ID (which would take none of its elements).
TEST(UserParts, PartsBeyondTheTablesOrTwiceAreRefused) {
    struct Case {
        double second_id;
        // Part count given to the routine. With 1 the second record has no slot left; with 2 there
        // is room, and only the repeated ID 5 is at fault.
        int counted;
        const char* text;
    } cases[] = {
        {6, 1, "\n  *** ERROR IN Pro_Part_IpRes ***\n"},
        {5, 2,
         "   Error during read of \"PARTDATA\" input \n   Part ID defined twice                 :          "
         "5\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Frame f;
        testing::RecordStoreBuilder s;
        s.add("PARTDATA", {5, 0, 3}).add("PARTDATA", {c.second_id, 0, 3});
        // Sized exactly for the counted parts, at 40 name words and 10 data words each, so a
        // second part under a count of 1 would have no place in them.
        I melpart(12, 0), icpartid(40 * c.counted, 0), mpartinf(10 * c.counted, 0), mscra(12, 0);
        int ierr = 0;
        Pro_Part_IpRes(s.view(), f.T, c.counted, view_of(melpart), view_of(icpartid), view_of(mpartinf),
                       view_of(f.icfile), testing::kUnit, view_of(mscra), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        if (c.counted == 1) {
            EXPECT_EQ(out.text(), c.text); // the callee's frame only: the caller names the record
        } else {
            EXPECT_TRUE(out.has(c.text)) << out.text();
        }
    }
}

// The integration-point result names come from the result storage's table; its failure is the
// processor's own error line.
TEST(UserParts, IntegrationPointNamesFromTheResultTable) {
    Listing out;
    // Two names of 40 words each, filled with -1 so that the zeros behind a name are known to be
    // written.
    I icires(40 * 2, -1);
    int ierr = 0;
    // The function that supplies the names is passed in as an argument, so the selection can be
    // tried without reading part records.
    IpRes_Select(2, view_of(icires), Mk_ICIRES, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
    // A name is stored one character per integer word; this one has 25 characters, its leading
    // blank included.
    const std::string first(icires.begin(), icires.begin() + 25);
    EXPECT_EQ(first, " Integration point strain");
    EXPECT_EQ(icires[25], 0); // blanks after the name are zeros
    // eleven names would read beyond the table
    I more(40 * 11, -1);
    IpRes_Select(11, view_of(more), Mk_ICIRES, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    // Both lines are expected, the supplier's own first and then that of the part processor, which
    // shows how a failure inside Mk_ICIRES is passed on.
    EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE Mk_ICIRES *\n\n  *** ERROR IN Pro_Part_IpRes ***\n"))
        << out.text();
}

// -- magnets --

// Two squares of two-node elements: elements 1-4 join nodes 1-2-3-4-1, elements 5-8 nodes 5-6-7-8-5.
struct Squares {
    // External node IDs are the index plus 10, so node 15 has index 5. MPMNPC holds 1-based starts
    // into MNPC and begins with 1, before the constructor adds an entry per element.
    I mnpex{11, 12, 13, 14, 15, 16, 17, 18}, mnpc, mpmnpc{1};
    I mpmgrp{1, 1, 1, 1}, mmgrup = I(20, 0), icgrup = I(120, 0), icegr = I(120, 0), mpgnod{1, 1, 1, 1},
                          mmgnod = I(20, 0), mpmegr{1, 1, 1, 1}, megr = I(20, 0);
    GroupArrays G;
    // MPMAGDAT has one entry more than the two magnets, for the position after the last block.
    I mscra = I(16, 0), mpmagdat = I(3, 0), mexmag = I(2, 0), mexhst{40};
    // Room for two magnet blocks of 132 words. The fill of -1 makes it visible where the routine
    // has written a 0.
    std::vector<double> tmagdat = std::vector<double>(2 * 132, -1.0);
    Squares() {
        const int ring[8][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}};
        for (auto& r : ring) {
            mnpc.insert(mnpc.end(), {r[0], r[1]});
            // The start of the following element: MPMNPC becomes 1, 3, 5 and so on up to 17, nine
            // entries for eight elements.
            mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
        }
        // group 1 (ID 21) elements 4, 2, 1, 3; group 2 (ID 22) elements 5-8; group 3 (ID 23) an open chain
        const I lists[3] = {{4, 2, 1, 3}, {5, 6, 7, 8}, {1, 2, 3}};
        // Running 1-based position in MEGR. After the groups of 4, 4 and 3 elements the starts in
        // MPMEGR are 1, 5, 9 and 12, the last marking the end of group 3.
        int p = 1;
        for (int g = 0; g < 3; ++g) {
            // Two words per group, the first being the ID, so the starts in MPMGRP are 1, 3, 5 and
            // 7.
            mmgrup[2 * g] = 21 + g;
            mmgrup[2 * g + 1] = 1;
            mpmgrp[g + 1] = 2 * g + 3;
            for (int e : lists[g]) megr[p++ - 1] = e;
            mpmegr[g + 1] = p;
        }
        G = GroupArrays{testing::view_of(mpmgrp),
                        testing::view_of(mmgrup),
                        testing::view_of(icgrup),
                        testing::view_of(icegr),
                        testing::view_of(mpgnod),
                        testing::view_of(mmgnod),
                        testing::view_of(mpmegr),
                        testing::view_of(megr),
                        3,
                        20,
                        20,
                        20,
                        40};
    }
    // nmag is the number of magnets the tables are meant for. It is passed separately because the
    // records also include dependencies, which define no magnet.
    int run(const std::vector<std::vector<double>>& records, int nmag) {
        testing::RecordStoreBuilder s;
        for (const auto& r : records) s.add("MAGNET", r);
        int ierr = 0;
        Pro_Magnet(s.view(), view_of(mscra), view_of(mnpex), view_of(mexhst), 8, 8, 3, view_of(mnpc),
                   view_of(mpmnpc), G, nmag, view_of(tmagdat), static_cast<std::int64_t>(tmagdat.size()),
                   view_of(mpmagdat), view_of(mexmag), 1, 2, Listing::LPU, ierr);
        return ierr;
    }
};

TEST(Magnets, LoopOfTwoSquares) {
    Listing out;
    Squares q;
    // After the magnet ID, 1 defines and 2 adds a dependency. A definition gives the type 11, then
    // a node and a group for each of the two loops, and optionally one more value. The dependency
    // of magnet 3 is stored before its definition and is still accepted.
    ASSERT_EQ(q.run({{3, 2, 21, 0.5, 40}, {3, 1, 11, 11, 21, 15, 22, 2.5}, {4, 1, 11, 12, 22, 16, 21}}, 2), 0)
        << out.text();
    // Magnets are numbered in the order of their definitions.
    EXPECT_EQ(q.mexmag, (I{3, 4}));
    const double p = 1;
    // Positions in the header are 1-based and w counts from 0: loop 1 has the position 101 and is
    // read at w[100]. Two loops of four nodes and two work areas of 12 words after the first 100
    // make 100 + 4 + 4 + 12 + 12 = 132 words per block.
    const double* w = q.tmagdat.data();
    // word p + i is w[i] (p = 1); header: type, reference data, dependency, loop 1, loop 2, the two work
    // areas, the end
    EXPECT_EQ(std::vector<double>(w, w + 8),
              (std::vector<double>{11, p + 10, p + 50, p + 100, p + 104, p + 108, p + 120, p + 132}));
    // Node indices 1 and 5 for the IDs 11 and 15, the four nodes in each loop, and the optional
    // value 2.5.
    EXPECT_EQ(std::vector<double>(w + 10, w + 15), (std::vector<double>{1, 5, 4, 4, 2.5}));
    // loop 1 from the first two nodes of its first element (4: nodes 4, 1), then round the square
    EXPECT_EQ(std::vector<double>(w + 100, w + 108), (std::vector<double>{4, 1, 2, 3, 5, 6, 7, 8}));
    // the dependency, read after every definition: factor 0.5, history 40 at index 1
    EXPECT_EQ(std::vector<double>(w + 50, w + 53), (std::vector<double>{21, 0.5, 1}));
    // the second block starts where the first ends
    EXPECT_EQ(q.mpmagdat, (I{1, 133, 265}));
    EXPECT_EQ(w[132], 11);
    EXPECT_EQ(w[132 + 14], 0.0); // no optional parameter
    // Node 12 of magnet 4 has index 2.
    EXPECT_EQ(w[132 + 10], 2);
}

TEST(Magnets, Faults) {
    struct Case {
        // Most faults need one record; a double definition and the dependency faults need a valid
        // definition of magnet 3 in front. {4, 2, 21, 1.0} stands alone, so its magnet is unknown.
        std::vector<std::vector<double>> records;
        std::string lines;
    } cases[] = {
        {{{3, 1, 11, 11, 23, 15, 22}},
         "  *** ERROR IN Pro_Magnet  ***\n"}, // an open chain: the error line alone
        {{{3, 1, 12, 11, 21, 15, 22}}, "   Illegal Magnet Type                   :         12\n"},
        {{{3, 1, 11, 19, 21, 15, 22}}, "   Illegal Node ID                       :         19\n"},
        {{{3, 1, 11, 11, 21, 15}},
         "   Error during read of *MAGNET  *  input: \n   Too few parameters given      :          6\n"},
        {{{3, 1, 11, 11, 21, 15, 22}, {3, 1, 11, 11, 21, 15, 22}},
         "   Magnet is doubly defined              :          3\n"},
        {{{4, 2, 21, 1.0}}, "   Nonexistent Magnet ID                 :          4\n"},
        {{{3, 1, 11, 11, 21, 15, 22}, {3, 2, 21, 1.0, 41}},
         "   Nonexistent History ID                :         41\n"},
        {{{3, 1, 11, 11, 21, 15, 22}, {3, 2, 22, 3}},
         "   Illegal Control Definition            :          3\n"},
        {{{3, 1, 11, 11, 21, 15, 22}, {3, 2, 23, 3}},
         "   Illegal Magnet Dependency Type        :         23\n"},
        {{{3, 1, 11, 11, 29, 15, 22}}, "   Nonexistent Grup ID             :         29\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Squares q;
        // The count stays at 1 even for the double definition, whose message nevertheless names
        // the repeated ID and not a full table.
        EXPECT_EQ(q.run(c.records, 1), -1) << c.lines;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_Magnet  ***\n")) << out.text();
        EXPECT_TRUE(out.has(c.lines)) << out.text();
        if (c.records[0][2] == 23) {
            EXPECT_EQ(out.text(), "\n  *** ERROR IN Pro_Magnet  ***\n");
        }
    }
}

TEST(Magnets, LoopOrderOfARing) {
    Squares q;
    I nodes(4, 0);
    int ierr = 0;
    const I ring{2, 3, 4, 1};
    // The element list starts at 2, whose nodes are 2 and 3. Elements 3 and 4 add node 4 and lead
    // back to node 1, and element 1 closes the ring at node 2.
    LOOPND(view_of(ring), 4, view_of(q.mnpc), view_of(q.mpmnpc), view_of(nodes), 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nodes, (I{2, 3, 4, 1}));
    // Elements 1 to 3 run through the nodes 1, 2, 3, 4 without returning to node 1, so no closed
    // loop exists and LOOPND reports -1.
    const I chain{1, 2, 3};
    LOOPND(view_of(chain), 3, view_of(q.mnpc), view_of(q.mpmnpc), view_of(nodes), 0, ierr);
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin
