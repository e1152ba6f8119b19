// Transformation references of elements and the elements of local nodal masses, on four beams:
// element 1 from node 11 to 12 (0.04 long), 2 from 13 to 14 (0.05 long), 3 from 11 to 12 with a
// material of type 15, 4 from 15 to 13; materials 1 (type 1) and 2 (type 15), sections 1 and 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/element_transforms.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

// Runs Pro_ElmTrans and Pro_LocNMass on keyword records against one small four-element model and
// compares the result arrays, the error code and the printed lines. The vectors of a Beams are
// both the model input and the arrays the routines write into, so a new one is made for each case
// and nothing carries over. model() lends views of those vectors; trans() and mass() fill a record
// store, run one routine and return what was listed, while the results and ierr stay in the
// object. Faulty records are compared with the block of lines that fault() builds.
struct Beams {
    // References between the arrays are 1-based positions, not external numbers: melmat is 2 for
    // element 3, which picks the second entry of matyp, 15.
    I melex = {1, 2, 3, 4}, mnpex = {11, 12, 13, 14, 15}, mexmat = {1, 2}, melmat = {1, 1, 2, 1},
      matyp = {1, 15};
    // mpmnpc holds 1-based starts into mnpc plus a closing entry: element 4 owns positions 7 and
    // 8, the node indices 5 and 3, which are external nodes 15 and 13.
    I mexgeo = {1, 2}, melgeo = {1, 1, 2, 2}, mnpc = {1, 2, 3, 4, 1, 2, 5, 3}, mpmnpc = {1, 3, 5, 7, 9};
    std::vector<double> tcoord = {0, 0, 0, 0.04, 0, 0, 1, 0, 0, 1.05, 0, 0, 2, 0, 0};
    // The -9 is no expected result, so an entry that a routine leaves unwritten shows up in the
    // comparison.
    I meltyp = {15, 15, 15, 15}, meltrans = I(4, -9), mlocnmas = I(5, -9);
    int ierr = 0;
    // The views refer to the vectors of this object, so the model must not outlive it.
    TransformModel model() const {
        TransformModel t;
        t.NEL = 4;
        t.NNP = 5;
        t.NMA = 2;
        t.NGE = 2;
        t.MELEX = view_of(melex);
        t.MNPEX = view_of(mnpex);
        t.MEXMAT = view_of(mexmat);
        t.MELMAT = view_of(melmat);
        t.MEXGEO = view_of(mexgeo);
        t.MELGEO = view_of(melgeo);
        t.MATYP = view_of(matyp);
        t.MNPC = view_of(mnpc);
        t.MPMNPC = view_of(mpmnpc);
        t.TCOORD = view_of(tcoord);
        return t;
    }
    Lines trans(std::initializer_list<std::vector<double>> records, double unitln = 0.0) {
        Store s;
        for (const auto& r : records) s.add("ELMTRANS", r);
        Listing out;
        Pro_ElmTrans(s.view(), model(), view_of(meltrans), view_of(meltyp), unitln, Listing::LPU, ierr);
        return out.lines();
    }
    Lines mass(std::initializer_list<std::vector<double>> records, Lines* screen = nullptr) {
        Store s;
        for (const auto& r : records) s.add("LOCNMASS", r);
        // Two captures keep the outputs apart: out takes the lines for LPU, shown those of unit 6,
        // where the elements used for each node are reported.
        Listing out, shown(6, "screen");
        Pro_LocNMass(s.view(), model(), view_of(mlocnmas), Listing::LPU, ierr);
        if (screen != nullptr) *screen = shown.lines();
        return out.lines();
    }
};

TEST(ElementTransforms, ReferencesAndShortBeams) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> records;
        double unitln;
        I meltrans, meltyp;
    };
    // First value 1 makes the second an external node number, stored as its index (13 becomes 3);
    // first value 0 makes it a local end node, stored negated (2 becomes -2). The third value
    // selects elements: 1 by number, 2 by material, 3 by section, 4 all.
    const Case cases[] = {
        {"node 13 for all; the 0.04 beam becomes a spring",
         {{1, 13, 4}},
         0.0,
         {3, 3, 3, 3},
         {49, 15, 15, 15}},
        {"second end node of elements 1 and 4", {{0, 2, 1, 1, 4}}, 0.0, {-2, 0, 0, -2}, {49, 15, 15, 15}},
        {"kind 7 clears", {{1, 13, 4}, {7, 0, 4}}, 0.0, {0, 0, 0, 0}, {15, 15, 15, 15}},
        {"by material 2", {{0, 1, 2, 2}}, 0.0, {0, 0, -1, 0}, {15, 15, 15, 15}},
        {"by section 2", {{0, 1, 3, 2}}, 0.0, {0, 0, -1, -1}, {15, 15, 15, 15}},
        {"metres given", {{1, 13, 4}}, 1.0, {3, 3, 3, 3}, {49, 15, 15, 15}},
        // in a millimetre model 0.05 m is 50 units: every beam here is shorter, but the one of type-15
        // material
        {"millimetres", {{1, 13, 4}}, 1000.0, {3, 3, 3, 3}, {49, 49, 15, 49}},
    };
    // In these cases type 15 turns into 49 where a reference remains after all records, the beam
    // is shorter than 0.05 m and its material is not of type 15. Element 3 is as short as element
    // 1 but keeps 15 because of its material. A unitln of 0.0 gives the same limit as 1.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Beams b;
        Store s;
        for (const auto& r : c.records) s.add("ELMTRANS", r);
        Listing out;
        Pro_ElmTrans(s.view(), b.model(), view_of(b.meltrans), view_of(b.meltyp), c.unitln, Listing::LPU,
                     b.ierr);
        EXPECT_EQ(b.ierr, 0);
        EXPECT_TRUE(out.lines().empty());
        EXPECT_EQ(b.meltrans, c.meltrans);
        EXPECT_EQ(b.meltyp, c.meltyp);
    }
}

// Both routines print the same six lines around a fault. Comparing the whole list also shows that
// nothing else was written to the listing.
Lines fault(const char* routine, const char* keyword, const std::string& detail) {
    return {"",
            std::string("  *** ERROR IN ") + routine + " ***",
            "",
            "",
            std::string("   Error during read of \"") + keyword + "\" input ",
            detail};
}

TEST(ElementTransforms, Faults) {
    struct Case {
        std::vector<double> record;
        std::string detail;
    };
    // The list 1, 2, 3, 4, 1 is refused because its five entries exceed the four elements, repeats
    // included. For materials and sections, zero or a negative number is illegal, while a positive
    // unknown one gets the separate nonexistence message.
    const Case cases[] = {
        {{0, 3, 4}, "   Local node number exceeds 2           :          3"},
        {{0, 0, 4}, "   Local node number exceeds 2           :          0"}, // would read as no reference
        {{1, 101, 4}, "   Nonexistent Node ID                   :        101"},
        {{0, 1, 5}, "   Illegal Input Format Type             :          5"},
        {{0, 1, 1, 1, 2, 3, 4, 1}, "   Too many elements specified           :          5"},
        {{0, 1, 1, 9}, "   Illegal external element number       :          9"},
        {{0, 1, 2, 0}, "   Illegal external Material ID          :          0"},
        {{0, 1, 2, 7}, "   Nonexsisting external Material ID     :          7"},
        {{0, 1, 3, -1}, "   Illegal external Geometry ID          :         -1"},
        {{0, 1, 3, 5}, "   Nonexsisting external Geometry ID     :          5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        Beams b;
        EXPECT_EQ(b.trans({c.record}), fault("Pro_ElmTrans", "ELMTRANS", c.detail));
        EXPECT_EQ(b.ierr, -1);
    }
    Beams b; // what was set before the faulty item stays
    // Element 2 receives -1 before element 9 stops the record. The others hold 0 and not -9, so
    // the array was cleared before the items were read.
    b.trans({{0, 1, 1, 2, 9}});
    EXPECT_EQ(b.meltrans, (I{0, -1, 0, 0}));
}

TEST(ElementTransforms, LocalMassElements) {
    Beams b;
    Lines screen;
    // The value 4 offers all elements. Elements 1 and 3 both start at node 11, and the earlier one
    // keeps it.
    EXPECT_TRUE(b.mass({{4}}, &screen).empty());
    EXPECT_EQ(b.mlocnmas, (I{1, 0, 2, 0, 4})); // node 12 is no element's first node
    EXPECT_EQ(screen, (Lines{" Mass at Node :      11 uses TROT of elem:       1",
                             " Mass at Node :      13 uses TROT of elem:       2",
                             " Mass at Node :      15 uses TROT of elem:       4"}));
    Beams moved;
    moved.mass({{4}, {0, 11, 3}, {2, 2}}); // the single form moves node 11; the list form keeps it
    EXPECT_EQ(moved.mlocnmas, (I{3, 0, 2, 0, 4}));
    // Section 2 holds elements 3 and 4, which start at nodes 11 and 15. Element 1 is not offered,
    // so node 11 gets element 3, and node 13 stays at 0.
    Beams by_section;
    by_section.mass({{3, 2}});
    EXPECT_EQ(by_section.mlocnmas, (I{3, 0, 0, 0, 4}));
}

TEST(ElementTransforms, LocalMassFaults) {
    struct Case {
        std::vector<double> record;
        std::string detail;
    };
    // The record {3, 1, 2, 1} lists three sections where the model has two, so the limit follows
    // the kind of list. An element number of 0 and an unknown one such as 9 give the same message
    // here.
    const Case cases[] = {
        {{0, 11}, "   Too few parameters specified          :          1"},
        {{0, 11, 0}, "   Illegal external element number       :          0"},
        {{0, 99, 1}, "   Nonexistent Node ID                   :         99"},
        {{0, 11, 9}, "   Illegal external element number       :          9"},
        {{3, 1, 2, 1}, "   Too many elements specified           :          3"},
        {{6, 1}, "   Illegal Input Format Type             :          6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        Beams b;
        EXPECT_EQ(b.mass({c.record}), fault("Pro_LocNMass", "LOCNMASS", c.detail));
        EXPECT_EQ(b.ierr, -1);
    }
}

} // namespace
} // namespace zerin
