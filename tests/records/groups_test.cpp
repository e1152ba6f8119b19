// Element groups, their ID-list conversions, the sets and names read from the input text and the
// print of the group definitions, on a hand-made line of twelve two-node elements.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/work_space.hpp"
#include "line_model.hpp"
#include "records/group_names.hpp"
#include "records/group_print.hpp"
#include "records/groups.hpp"

namespace zerin {
namespace {

using testing::Frame;
using testing::I;
using testing::kUnit;
using testing::Listing;
using testing::padded;
using testing::write;

// Each GROUPDEF record alone (after group 1, "GROUPDEF 1 1 2"): the members it selects, in order.
TEST(Groups, MembersOfEachKind) {
    // The values are laid out as group ID, kind, then what the kind selects by. Selection follows
    // the order of the record, not the order of the elements: {5, 3, 4, 3} lists geometry 4
    // (elements 7 to 12) before geometry 3 (1 to 6). The expected lists also fix the model: odd
    // elements have material 7, even ones material 8.
    struct Case {
        std::vector<double> values;
        I want;
        const char* label;
    } cases[] = {
        {{5, 1, 3, 1, 3}, {3, 1, 3}, "Element Group no "}, // duplicates stay
        {{5, 2, 8}, {2, 4, 6, 8, 10, 12}, "Material Group no "},
        {{5, 3, 4, 3}, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}, "Geometry Group no "},
        {{5, 5, 1, 1}, {2, 2}, "Group of Groups no "},
        {{5, 6, 10, 1, -3}, {10, 7, 4, 1}, "Generated Element Group no "}, // (1-10-3)/-3 = 4 steps
        {{5, 6, 1, 10, 4}, {1, 5, 9}, "Generated Element Group no "},
        {{5, 6, 10, 1, 1}, {}, "Generated Element Group no "}, // no step
        {{5, 7, 3, 7}, {1, 3, 5}, "Geo.And.Mat Group no "},
        {{5, 8, 3, 7}, {2, 4, 6}, "Geo.Not.Mat Group no "},
        {{5, 9, 8, 4}, {2, 4, 6}, "Mat.Not.Geo Group no "}, // material first
    };
    for (const Case& c : cases) {
        Listing out;
        Frame f;
        testing::RecordStoreBuilder s;
        // Group 1 holds element 2, so the kind 5 case has an earlier group to refer to. Naming it
        // twice gives {2, 2}. The record under test is therefore group 2 in every case.
        s.add("GROUPDEF", {1, 1, 2}).add("GROUPDEF", c.values);
        int nelgrp = 0;
        EXPECT_EQ(f.build(s, nelgrp), 0) << out.text();
        // The checks below read group 2, so a wrong count ends the whole test here, with the
        // remaining cases not run.
        ASSERT_EQ(nelgrp, 2);
        EXPECT_EQ(f.elements(2), c.want) << c.values[1];
        // The label ends in the group ID, right-aligned in eight columns. It is the ID 5 that is
        // printed, not the internal number 2.
        EXPECT_EQ(f.name(2), padded(std::string(c.label) + "       5"));
        // Slots are 40 characters wide and counted from 1. A generated label stands in both name
        // tables, unlike the name of a set group, which leaves its icgrup slot empty.
        EXPECT_EQ(name_slot(f.icgrup.data(), 40, 2), f.name(2));
        // the definition list as written
        EXPECT_EQ(I(f.mmgrup.begin() + f.mpmgrp[1] - 1, f.mmgrup.begin() + f.mpmgrp[2] - 1),
                  I(c.values.begin(), c.values.end()));
    }
}

// A group by coordinates has no rule for its members here: the record is refused, not made empty.
TEST(Groups, CoordinateGroupIsRefused) {
    Listing out;
    Frame f;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {1, 1, 2}).add("GROUPDEF", {5, 4, 99});
    int nelgrp = 0;
    EXPECT_EQ(f.build(s, nelgrp), -1);
    EXPECT_TRUE(out.has("*** NOT YET AVAILABLE IN THIS PROGRAM: GROUPDEF kind 4 (group by coordinates)"))
        << out.text();
    // The first record is good, yet it is not counted either: the refusal of the second leaves the
    // caller's count as it was.
    EXPECT_EQ(nelgrp, 0);
}

// Here 7 is both the group ID and the material, so this test cannot tell which one the label
// shows. MembersOfEachKind can, with group 5 on material 8.
TEST(Groups, LabelOfMaterialGroupSeven) {
    Listing out;
    Frame f;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {7, 2, 7});
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp), 0);
    EXPECT_EQ(f.name(1), padded("Material Group no        7"));
}

// The faults of the group records: the detail line after the processor's two lines.
TEST(Groups, FaultsOfTheGroupRecords) {
    // Records are taken in order, so a group can refer only to groups defined before it: {5, 5, 9}
    // fails although group 9 comes next. A From-to-inc list is read in threes, so the four values
    // 1, 10, 4, 2 leave an incomplete triple. An increment of 0 gives the same line, since it
    // would not advance.
    struct Case {
        std::vector<std::vector<double>> records;
        std::string line;
    } cases[] = {
        {{{5, 1}}, "   Too few parameters specified          :          1"},
        {{{5, 1, 3}, {5, 1, 4}}, "   Doubly Defined Group ID               :          5"},
        {{{-7, 1, 1}}, "   Illegal Group ID                      :         -7"}, // nothing could name it
        {{{5, 10, 3}}, "   Illegal Input Format Type             :         10"},
        {{{5, 1, 13}}, "   Illegal external element number       :         13"},
        {{{5, 1, 0}}, "   Illegal external element number       :          0"},
        {{{5, 2, 0}}, "   Illegal external Material ID          :          0"},
        {{{5, 2, 9}}, "   Nonexsisting external Material ID     :          9"},
        {{{5, 3, -1}}, "   Illegal external Geometry ID          :         -1"},
        {{{5, 3, 5}}, "   Nonexsisting external Geometry ID     :          5"},
        {{{5, 5, 0}}, "   Illegal external Group    ID          :          0"},
        {{{5, 5, 9}, {9, 1, 1}}, "   Nonexsisting Group ID                 :          9"}, // a later group
        {{{5, 6, 1, 10, 4, 2}}, "   Too few parameters in the From-to-inc list "},
        {{{5, 6, 1, 10, 0}}, "   Too few parameters in the From-to-inc list "}, // increment 0
        {{{5, 6, 1, 13, 1}}, "   Illegal external element number       :         13"},
        {{{5, 7, 3, 7, 4}}, "   Too few parameters specified          :          4"},
        {{{5, 9, 7, 5}}, "   Nonexsisting external Geometry ID     :          5"}, // geometry looked up first
    };
    for (const Case& c : cases) {
        Listing out;
        // A new frame for each case keeps the groups of a case that stopped halfway from turning
        // into doubly defined IDs in the next one.
        Frame f;
        testing::RecordStoreBuilder s;
        for (const auto& r : c.records) s.add("GROUPDEF", r);
        int nelgrp = 0;
        EXPECT_EQ(f.build(s, nelgrp), -1) << c.line;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_Grup ***\n\n\n   Error during read of \"GROUPDEF\" input \n" +
                            c.line + "\n"))
            << out.text();
        EXPECT_EQ(nelgrp, 0); // the count is stored only when every record is done
    }
}

// Group lists beyond the room the counting pass booked are refused, never written past the end.
TEST(Groups, ListsBeyondTheirRoomAreRefused) {
    Listing out;
    Frame f;
    // Only the booked length is lowered, to four words for a group of five elements. The array
    // itself goes on behind it, so megr[4] can be read afterwards: it would hold element 5 if the
    // build had written past its room.
    f.G.NwMEGR = 4;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {5, 1, 1, 2, 3, 4, 5});
    int nelgrp = 0;
    EXPECT_EQ(f.build(s, nelgrp), -1);
    EXPECT_TRUE(out.has("   Too many group entries for the space  :          4")) << out.text();
    EXPECT_EQ(f.megr[4], 0);
}

TEST(Groups, NodeListsAndGroupNodRecords) {
    Listing out;
    Frame f;
    testing::RecordStoreBuilder s;
    // Element e joins nodes 100 + e and 101 + e. Elements 3, 5, 3 therefore give 103, 104 and 105,
    // 106, with the repeated element adding no node again. Group 6 selects no element, because the
    // step from 10 to 1 goes the wrong way, so its node list can come only from GROUPNOD.
    s.add("GROUPDEF", {5, 1, 3, 5, 3}).add("GROUPDEF", {6, 6, 10, 1, 1}).add("GROUPNOD", {6, 113, 101, 113});
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp), 0) << out.text();
    EXPECT_EQ(f.nodes(1), (I{103, 104, 105, 106}));
    EXPECT_EQ(f.nodes(2), (I{113, 101, 113})); // GROUPNOD nodes as given
    testing::RecordStoreBuilder bad;
    // Group 5 is defined here, which leaves node 150, beyond the last node 113, as the one fault
    // of the GROUPNOD record.
    bad.add("GROUPDEF", {5, 1, 3}).add("GROUPNOD", {5, 150});
    Frame g;
    // The build takes the count on entry as the number of groups already there, so it must go back
    // to 0 before a new frame is filled.
    nelgrp = 0;
    EXPECT_EQ(g.build(bad, nelgrp), -1);
    EXPECT_TRUE(out.has(
        "   Error during read of \"GROUPNOD\" input \n   Illegal external element number       :        "
        "150\n"));
}

// Groups that exist before the group records (made by the pile generation) have no ID; GROUPDEF
// groups follow them.
TEST(Groups, EarlierGroupsKeepTheirElementsAndHaveNoId) {
    Listing out;
    Frame f;
    // The pointers are 1-based starts: group 1 begins at word 1 and group 2 at word 3, so the
    // earlier group owns megr[0] and megr[1]. The count of 1 passed to the build tells it to
    // append after them.
    f.mpmegr[1] = 3;
    f.megr[0] = 11;
    f.megr[1] = 12;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {1, 5, 1}); // names no group: the earlier group has no ID
    int nelgrp = 1;
    EXPECT_EQ(f.build(s, nelgrp), -1);
    testing::RecordStoreBuilder t;
    t.add("GROUPDEF", {1, 1, 4});
    // The failed build has already worked on the arrays of f, so the earlier group is set up again
    // in a second frame.
    Frame g;
    g.mpmegr[1] = 3;
    g.megr[0] = 11;
    g.megr[1] = 12;
    nelgrp = 1;
    ASSERT_EQ(g.build(t, nelgrp), 0);
    EXPECT_EQ(nelgrp, 2);
    EXPECT_EQ(g.elements(1), (I{11, 12}));
    EXPECT_EQ(g.elements(2), (I{4}));
    // The build makes node lists for the earlier groups too: elements 11 and 12 share node 112,
    // which is listed once.
    EXPECT_EQ(g.nodes(1), (I{111, 112, 113}));
    // The lookup goes from ID to internal number: ID 1 belongs to the GROUPDEF group, which is
    // number 2. Asking for ID 0 gives 0, so the earlier group without an ID is not found by that
    // value.
    EXPECT_EQ(Get_Group02(1, g.mpmgrp.data(), g.mmgrup.data(), 2), 2);
    EXPECT_EQ(Get_Group02(0, g.mpmgrp.data(), g.mmgrup.data(), 2), 0);
}

TEST(Groups, IdListConversions) {
    Listing out;
    Frame f;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {5, 1, 3, 3, 1}).add("GROUPDEF", {6, 1, 2}).add("GROUPDEF", {7, 1, 12});
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp), 0);
    I list(40, 0);
    int n = 0, ierr = 0;
    // The list is reused from call to call and its tail keeps old entries, so just the first n
    // words count as the result.
    auto got = [&] { return I(list.begin(), list.begin() + n); };
    const double ids[] = {3, 3, 7};
    // The second argument says how many IDs are given. A positive count converts them in order and
    // keeps repeats, here 3, 3.
    Pro_Elm2ElmNo(ids, 2, "TEST", f.melex.data(), 12, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(got(), (I{3, 3}));
    // A count of 0 selects every element of the model, and a negative count, as in the next call,
    // selects none. In both cases the IDs passed have no effect.
    Pro_Elm2ElmNo(ids, 0, "TEST", f.melex.data(), 12, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(n, 12);
    Pro_Elm2ElmNo(ids, -1, "TEST", f.melex.data(), 12, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(n, 0);
    // The pointer is moved to the third ID, 7, which is a material; the result is the odd
    // elements.
    Pro_Mat2ElmNo(ids + 2, 1, "TEST", f.mexmat.data(), f.melmat.data(), 2, 12, n, list.data(), 40,
                  Listing::LPU, ierr);
    EXPECT_EQ(got(), (I{1, 3, 5, 7, 9, 11}));
    Pro_Geo2ElmNo(ids, 1, "TEST", f.mexgeo.data(), f.melgeo.data(), 2, 12, n, list.data(), 40, Listing::LPU,
                  ierr);
    EXPECT_EQ(got(), (I{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ierr, 0);
    // groups: each element once
    const double groups[] = {6, 5};
    // Groups are taken in the order asked for: group 6 gives 2, then group 5 gives 3, 3, 1, of
    // which the second 3 is dropped. With a count of 0 the groups come in stored order instead, 5,
    // 6, 7, giving 3, 1, 2, 12.
    Pro_Grup2ElmNo(groups, 2, "TEST", f.G, nelgrp, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(got(), (I{2, 3, 1}));
    Pro_Grup2ElmNo(groups, 0, "TEST", f.G, nelgrp, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(got(), (I{3, 1, 2, 12}));
    // With no groups in the model the result is empty and no error is raised, even though two IDs
    // are asked for.
    Pro_Grup2ElmNo(groups, 2, "TEST", f.G, 0, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ierr, 0);
    // a bad ID: the conversion's lines, the list built so far
    const double bad[] = {3, 13};
    Pro_Elm2ElmNo(bad, 2, "PARTELEM", f.melex.data(), 12, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(got(), (I{3}));
    EXPECT_TRUE(out.has("  *** ERROR IN Pro_Elm2ElmNo ***\n\n\n   Error during read of *PARTELEM*  input: \n"
                        "   Nonexistent Element     ID    :         13\n"));
    // The error flag is cleared between the failing calls, so that each -1 comes from the call
    // just made.
    ierr = 0;
    Pro_Grup2ElmNo(bad + 1, 1, "MAGNET", f.G, nelgrp, n, list.data(), 40, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Nonexistent Grup ID             :         13\n"));
    // more elements than the list holds
    ierr = 0;
    // The list is declared to hold 5 although it has 40 words. The conversion of all twelve
    // elements fills those five, then stops with the error, and n never exceeds the declared room.
    Pro_Elm2ElmNo(ids, 0, "TEST", f.melex.data(), 12, n, list.data(), 5, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(n, 5);
}

// -- sets and names from the input text --

TEST(GroupNames, SetsBecomeGroupsWithTheirNames) {
    // The second number of a TDSETNAM line is the set number and the text line below it is the
    // name. Set 1 gets element members, set 2 has node members alone and set 3 has no member
    // record, so one of the three can become a group.
    write("sets_model.FEM", "TDSETNAM  4.00000000E+00  1.00000000E+00  1.00000000E+02  0.00000000E+00\n"
                            "        LEG_A\n"
                            "TDSETNAM  4.00000000E+00  2.00000000E+00  1.00000000E+02  0.00000000E+00\n"
                            "        NODESET\n"
                            "TDSETNAM  4.00000000E+00  3.00000000E+00  1.00000000E+02  0.00000000E+00\n"
                            "        NOMEMBERS\n");
    Listing out;
    Frame f;
    f.file(1, "sets_model.FEM"); // ends in "fem" in another case
    testing::RecordStoreBuilder s;
    // In these records the first value is the count of values, itself included, the second the set
    // number and the fourth the type, 1 for nodes and 2 for elements. Members start at the sixth
    // value.
    s.add("GSETMEMB", {8, 1, 1, 1, 0, 4, 5, 6})        // a node set with the same number: not taken
        .add("GSETMEMB", {9, 1, 1, 2, 0, 2, 3, 40, 4}) // the element set: member 40 is no element
        .add("GSETMEMB", {7, 2, 1, 1, 0, 1, 2})        // set 2 is a node set only
        .add("GROUPDEF", {5, 5, 1});                   // a group of a set group
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp, 3), 0) << out.text();
    // Set 1 becomes group 1 and the GROUPDEF record group 2. The set groups must come first, with
    // the set number as their ID, or the reference {5, 5, 1} would find nothing.
    ASSERT_EQ(nelgrp, 2);
    // Member 40 is left out and the others keep their order, so 2, 3, 40, 4 becomes 2, 3, 4.
    EXPECT_EQ(f.elements(1), (I{2, 3, 4}));
    EXPECT_EQ(f.elements(2), (I{2, 3, 4}));
    EXPECT_EQ(f.name(1), padded("LEG_A"));
    EXPECT_EQ(name_slot(f.icgrup.data(), 40, 1), ""); // set groups get no generated label
    EXPECT_TRUE(out.has(std::string(52, ' ') +
                        "\n ===================================================\n"
                        " = Element Group(s) decoded from TDSETNAM/GSETMEM. =\n"
                        " = Refer to the Group Id below in connection with  =\n"
                        " = input to Zerin.                                 =\n"
                        " ===================================================\n" +
                        std::string(52, ' ') +
                        "\n           Group ID       Set Name\n                1          LEG_A\n"))
        << out.text();
    // The number on this line counts the dropped members; on the next two lines it is the number
    // of the set passed over.
    EXPECT_TRUE(out.has("   Members that are no element, dropped  :          1"));
    EXPECT_TRUE(out.has("   Set is no element set, no group made  :          2"));
    EXPECT_TRUE(out.has("   Set without members, no group made    :          3"));
}

TEST(GroupNames, NoFemFileReadsNothing) {
    write("sets_model.txt", "TDSETNAM  4.0  1.0  100.0  0.0\n  LEG_A\n");
    Listing out;
    Frame f;
    f.file(1, "sets_model.txt");
    testing::RecordStoreBuilder s;
    // This is a valid element set with a matching name line, so it would become a group if the
    // file were read. The file ending is what stops it.
    s.add("GSETMEMB", {6, 1, 1, 2, 0, 2});
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp, 1), 0);
    EXPECT_EQ(nelgrp, 0);
    EXPECT_EQ(out.text(), "");
}

// The cut at 40 characters works out as 16 + 1 + 16 + 1 = 34, leaving six letters of the third
// word. NAME GR 5 shows that the shortened word is accepted as GROUP, since the line gets as far
// as the check of its parameters.
TEST(GroupNames, NameLinesOfGroups) {
    struct Case {
        std::string lines;
        std::string name12; // the display name of group 12 ("": the run fails)
        std::string fault;
    } cases[] = {
        {"NAME GROUP 12 Leg A\n", "Leg A", ""},
        {"NAME GROUP 12 Leg 2\n", "Leg", ""},                     // a number item has no text
        {"NAME PART 12 Deck\n", "Element Group no       12", ""}, // a part name is not a group's
        {"NAME GROUP 12 First\nNAME GROUP 12 Second\n", "Second", ""},
        {"NAME GROUP 12 ABCDEFGHIJKLMNOP ABCDEFGHIJKLMNOP ABCDEFGHIJKLMNOP\n",
         "ABCDEFGHIJKLMNOP ABCDEFGHIJKLMNOP ABCDEF", ""}, // cut to 40
        {"NAME GR 5\n", "", "   Too few parameters specified          :          1\n"},
        {"NAME GROUP 13 Nothing\n", "", "   Nonexsisting Group ID                 :         13\n"},
    };
    for (const Case& c : cases) {
        write("names_model.fem", c.lines);
        Listing out;
        Frame f;
        f.file(2, "names_model.fem");
        testing::RecordStoreBuilder s;
        // Group 12 is the first group, so its name is read from slot 1, not slot 12.
        s.add("GROUPDEF", {12, 1, 1});
        int nelgrp = 0;
        const int ierr = f.build(s, nelgrp);
        if (c.name12.empty()) {
            EXPECT_EQ(ierr, -1) << c.lines;
            EXPECT_TRUE(out.has("  *** ERROR IN Pro_Name_Grup ***\n\n\n   Error during read of \"NAME        "
                                "    \" input \n" +
                                c.fault))
                << out.text();
            // The fault is reported twice, by the name pass and then by the group processor that
            // called it; both lines have to appear.
            EXPECT_TRUE(out.has("  *** ERROR IN Pro_Grup ***\n")) << out.text();
        } else {
            EXPECT_EQ(ierr, 0) << c.lines << out.text();
            EXPECT_EQ(f.name(1), c.name12 == "Element Group no       12" ? padded(c.name12) : c.name12)
                << c.lines;
        }
    }
}

// A line with more items than the reader keeps room for is a fault of the pass, with its error line.
TEST(GroupNames, ReaderFaultIsTheFaultOfThePass) {
    std::string line = "NAME GROUP 12 A\n"; // the lines after it begin with a number: they continue it
    // The twelve lines add 120 numbers to the four items of the NAME line. Group 12 exists and the
    // name itself is valid, so the item count is the one thing that can fail.
    for (int i = 0; i < 12; ++i) line += "  1 2 3 4 5 6 7 8 9 10\n";
    write("long_model.fem", line);
    Listing out;
    Frame f;
    f.file(1, "long_model.fem");
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {12, 1, 1});
    int nelgrp = 0;
    EXPECT_EQ(f.build(s, nelgrp), -1);
    EXPECT_TRUE(out.has("  *** ERROR IN Pro_Name_Grup ***\n")) << out.text();
}

TEST(GroupNames, NameLinesOfParts) {
    write("parts_model.fem", "NAME PART 3 Deck Box\nNAME GROUP 99 Skipped here\n");
    Listing out;
    // The names have room for two slots of 40 characters. Part IDs 5 and 3 are out of order on
    // purpose: part 3 is second in the list, so its name belongs in slot 2.
    I icfile(2560, 0), icpartid(80, 0), ids{5, 3};
    const std::string file = "parts_model.fem";
    // File names are held one character per integer word, with zeros behind the last character.
    for (std::size_t i = 0; i < file.size(); ++i) icfile[i] = file[i];
    int ierr = 0;
    // The NAME GROUP 99 line raises no fault here, because this pass takes the part lines and
    // passes over those of groups.
    Pro_Name_Part(2, icpartid.data(), ids.data(), icfile.data(), kUnit, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(name_slot(icpartid.data(), 40, 2), "Deck Box");
    // The same file is read again with part 5 as the sole part, so its line for part 3 now names
    // an unknown ID.
    ids = {5};
    Pro_Name_Part(1, icpartid.data(), ids.data(), icfile.data(), kUnit, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        out.has("  *** ERROR IN Pro_Name_Part ***\n\n\n   Error during read of \"NAME            \" input \n"
                "   Nonexisting Part  ID                  :          3\n"));
}

// -- print of the group definitions --

TEST(GroupPrint, BlockOfTheGroups) {
    Listing out;
    Frame f;
    testing::RecordStoreBuilder s;
    s.add("GROUPDEF", {1, 1, 1, 2, 3, 4, 5}).add("GROUPDEF", {2, 2, 8});
    int nelgrp = 0;
    ASSERT_EQ(f.build(s, nelgrp), 0);
    // There is one flag for each of the 13 nodes, by internal number. A 0 takes the node out of
    // the structural list but not out of the list of all nodes.
    I keep(13, 1);
    keep[1] = 0; // node 102 is skipped
    // The block goes to its own unit, so messages on the usual listing unit cannot mix with it.
    // The unit number has to match the one passed to Pri_Grup.
    Listing print(18);
    int ierr = 0;
    Pri_Grup(f.G, f.melex.data(), f.mnpex.data(), nelgrp, keep.data(), 18, ierr);
    EXPECT_EQ(ierr, 0);
    const std::string blank29(29, ' ');
    // Numbers are printed five to a row, ten columns each, behind 29 blanks. Group 1 has six
    // nodes, so 106 wraps to a second row, while its structural list without 102 fits on one.
    // Group 2 has twelve nodes in rows of 5, 5 and 2, and eleven structural ones in rows of 5, 5
    // and 1.
    const std::string want = "\n\n\n     -----     G R O U P   D E F I N I T I O N S     -----\n"
                             "\n\n     G R O U P   label             : \"Element Group no        1\"\n"
                             "     Contains following Element(s): \n" +
                             blank29 + "         1         2         3         4         5\n" +
                             "\n     ......and nodes ............. : \n" + blank29 +
                             "       101       102       103       104       105\n" + blank29 +
                             "       106\n" + "\n     ......of which are structural nodes : \n" + blank29 +
                             "       101       103       104       105       106\n" +
                             // one material: no definition line, its elements listed
                             "\n\n     G R O U P   label             : \"Material Group no        2\"\n"
                             "\n     ......elements  ............. : \n" +
                             blank29 + "         2         4         6         8        10\n" + blank29 +
                             "        12\n" + "\n     ......and nodes ............. : \n" + blank29 +
                             "       102       103       104       105       106\n" + blank29 +
                             "       107       108       109       110       111\n" + blank29 +
                             "       112       113\n" + "\n     ......of which are structural nodes : \n" +
                             blank29 + "       103       104       105       106       107\n" + blank29 +
                             "       108       109       110       111       112\n" + blank29 +
                             "       113\n";
    EXPECT_EQ(print.text(), want);
}

TEST(GroupPrint, GroupWithoutNodesIsAllStructural) {
    Frame f;
    // Starting the next group at word 1 as well makes the element, node and definition lists of
    // group 1 all empty.
    f.mpmegr[1] = f.mpgnod[1] = f.mpmgrp[1] = 1; // an earlier group without elements
    set_name_slot(f.icegr.data(), 40, 1, "Pile 1");
    // All flags are 0, yet the all-structural line is expected: with no nodes in the group there
    // is none to leave out.
    I keep(13, 0);
    Listing print(18);
    int ierr = 0;
    Pri_Grup(f.G, f.melex.data(), f.mnpex.data(), 1, keep.data(), 18, ierr);
    EXPECT_TRUE(print.has(
        "\"Pile 1\"\n\n     ......elements  ............. : \n\n     ......and nodes ............. : \n"
        "\n           (all are structural nodes.)  \n"))
        << print.text();
    // A count of zero groups prints nothing at all, not even the heading. A second unit keeps this
    // check apart from the text printed above.
    Listing none(19);
    Pri_Grup(f.G, f.melex.data(), f.mnpex.data(), 0, keep.data(), 19, ierr);
    EXPECT_EQ(none.text(), "");
}

// Without the group arrays the print fails with its caller's line and one more error.
TEST(GroupPrint, MissingArraysFailThePrint) {
    testing::WorkSpace ws(20000);
    int ierr = 0;
    // The work array is opened without any group arrays in it, and the assertion below makes sure
    // that the opening itself succeeded.
    testing::open_main_work_array(ws, -1, ierr);
    ASSERT_EQ(ierr, 0);
    Listing out;
    // Starting from -2 shows that the print lowers the flag it is given: -2 becomes -3, whereas
    // setting a fixed -1 would lose the errors counted before.
    ierr = -2;
    Pri_Grup00(ws.IW(), ws.RW(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(out.text(), "\n * ERROR   IN ROUTINE Pri_Grup00 *\n");
}

// The set table holds 10000 sets: one more is a fault of the set pass, not a write past the table.
TEST(GroupNames, MoreSetsThanTheTableHoldsFail) {
    std::string text;
    // There are 10001 name lines with different set numbers, one beyond the table. No member or
    // group records are added, so the names alone must bring about the fault.
    for (int s = 1; s <= 10001; ++s) text += "TDSETNAM 4.0 " + std::to_string(s) + ".0 100.0 0.0\n  S\n";
    write("many_sets.fem", text);
    Listing out;
    Frame f;
    f.file(1, "many_sets.fem");
    testing::RecordStoreBuilder s;
    int nelgrp = 0;
    EXPECT_EQ(f.build(s, nelgrp, 10001), -1);
    EXPECT_TRUE(out.has("  *** ERROR IN Pro_SesSet ***\n   More than 10000 sets named by TDSETNAM lines\n"))
        << out.text();
    // The build stopped in the set pass, so no group is counted for the sets that did fit.
    EXPECT_EQ(nelgrp, 0);
}

} // namespace
} // namespace zerin
