// Surface-impact definitions, counted and then filled, on six nodes (101 .. 106) and five elements:
// beams 10 (nodes 1-2) and 11 (2-3) of material 1, shells 20 (type 24: 1, 2, 4, 5) and 21 (type 25:
// 2, 5, 6) of material 2, spring 30 (node 6) of material 3; material 4 has no element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/surface_impact.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

// Test bed that runs ProSI in its two passes as soon as it is built, so each test only gives
// records and reads the members. Element and node references in these arrays are 1-based internal
// numbers: MPMNPC holds the start of each element's nodes in MNPC plus one closing position, so
// element 20, the third, has entries 5 to 8, nodes 1, 2, 4 and 5.
struct Impact {
    I mnpex = {101, 102, 103, 104, 105, 106}, melex = {10, 11, 20, 21, 30}, melmat = {1, 1, 2, 2, 3};
    I mexmat = {1, 2, 3, 4}, meltyp = {15, 15, 24, 25, 18}, mnpc = {1, 2, 2, 3, 1, 2, 4, 5, 2, 5, 6, 6};
    I mpmnpc = {1, 3, 5, 9, 12, 13};
    I msi, mmmst, mmslv;
    std::vector<double> tsikey;
    // The counts leave the counting pass as the sizes of the three arrays for the filling pass.
    // Starting at -1, a count that was not set shows up in the test without definitions, where the
    // sum must be 0.
    int counts[3] = {-1, -1, -1}, ierr = 0;
    Lines lines;

    // The views refer to the vectors of this object, so the model must not be used after the
    // object is gone or a vector has been resized.
    ImpactModel model() const {
        ImpactModel t;
        t.NNP = 6;
        t.NEL = 5;
        t.NMA = 4;
        t.MELMAT = view_of(melmat, "MELMAT");
        t.MEXMAT = view_of(mexmat, "MEXMAT");
        t.MNPEX = view_of(mnpex, "MNPEX");
        t.MELEX = view_of(melex, "MELEX");
        t.MNPC = view_of(mnpc, "MNPC");
        t.MPMNPC = view_of(mpmnpc, "MPMNPC");
        t.MELTYP = view_of(meltyp, "MELTYP");
        return t;
    }
    // Both passes as the model phase runs them; the filling pass only when counting succeeded.
    Impact(const Store& s, int nsi) : msi(4 * (nsi + 1), -9) {
        Listing out;
        // One word stands in for each index list while counting, since the real sizes are not
        // known yet. The value -9 marks storage that was not written.
        I scra(2, -9);
        double tscra = -9.0;
        ProSI(s.view(), 1, nsi, view_of(msi, "MSI"), view_of(scra, "MSCRA").sub(1, 1), counts[0],
              view_of(scra, "MSCRA").sub(2, 1), counts[1], Ref1<double>(&tscra, 1, "TSCRA"), counts[2],
              model(), Listing::LPU, ierr);
        EXPECT_EQ(scra, (I{-9, -9})); // nothing stored while counting
        // The arrays are sized exactly to the counts, and the fill value -9 would show an entry
        // that was counted but never stored.
        if (ierr == 0) {
            mmmst.assign(counts[0], -9);
            mmslv.assign(counts[1], -9);
            tsikey.assign(counts[2], -9.0);
            ProSI(s.view(), 2, nsi, view_of(msi, "MSI"), view_of(mmmst, "MMMST"), counts[0],
                  view_of(mmslv, "MMSLV"), counts[1], view_of(tsikey, "TSIKEY"), counts[2], model(),
                  Listing::LPU, ierr);
        }
        lines = out.lines();
    }
    // Row G, from 1, has four words: the kind, then the start positions of the definition in
    // MMMST, MMSLV and TSIKEY. Row NSI + 1 closes the table with the next free positions.
    I row(int g) const { return I(msi.begin() + 4 * (g - 1), msi.begin() + 4 * g); }
    std::vector<double> group(int g) const {
        return std::vector<double>(tsikey.begin() + 14 * (g - 1), tsikey.begin() + 14 * g);
    }
};

TEST(SurfaceImpact, NoDefinitions) {
    const Impact r(Store{}, 0);
    EXPECT_EQ(r.ierr, 0);
    // With no definitions only the closing row exists; its kind word is left untouched.
    EXPECT_EQ(r.row(1), (I{-9, 1, 1, 1}));
    EXPECT_EQ(r.counts[0] + r.counts[1] + r.counts[2], 0);
}

// The record reads: list kind 1, two striking and one struck, then elements 10 and 11 against 20,
// stored as internal numbers 1, 2 and 3.
TEST(SurfaceImpact, ElementAgainstElementWithoutParameters) {
    Store s;
    s.add("SI", {1, 2, 1, 10, 11, 20});
    const Impact r(s, 1);
    ASSERT_EQ(r.ierr, 0);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.row(1), (I{1, 1, 1, 1}));
    EXPECT_EQ(r.row(2), (I{-9, 3, 2, 15})); // advanced by 2, 1 and 14
    EXPECT_EQ(r.mmmst, (I{1, 2}));
    EXPECT_EQ(r.mmslv, (I{3}));
    EXPECT_EQ(r.group(1), (std::vector<double>{14, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0}));
}

// Words 11 to 14 of every group come from the first SI_STIFF record; the record of nines must have
// no effect. A third value that is absent or zero leaves word 13 at 8.
TEST(SurfaceImpact, ParametersOfTheFirstStiffnessRecord) {
    struct Case {
        std::vector<double> stiff;
        double w11, w12, w13, w14;
    };
    for (const Case& c :
         {Case{{2.5}, 2.5, 0, 8, 0}, Case{{2.5, 3.5, 0}, 2.5, 3.5, 8, 0}, Case{{1, 2, 5, 7}, 1, 2, 5, 7}}) {
        Store s;
        s.add("SI_STIFF", c.stiff).add("SI_STIFF", {9, 9, 9, 9}).add("SI", {1, 1, 1, 10, 20});
        s.add("SI", {1, 1, 1, 11, 21});
        const Impact r(s, 2);
        ASSERT_EQ(r.ierr, 0);
        for (int g : {1, 2}) {
            const std::vector<double> w = r.group(g);
            EXPECT_EQ((std::vector<double>(w.begin() + 10, w.end())),
                      (std::vector<double>{c.w11, c.w12, c.w13, c.w14}));
        }
    }
}

// The first definition puts one entry in each list, so the lists of the second start at position 2
// and its group at 15.
TEST(SurfaceImpact, ListKinds) {
    struct Case {
        const char* what;
        std::vector<double> record;
        int kind;
        I striking, struck;
    };
    const Case cases[] = {
        {"elements against nodes", {2, 1, 2, 20, 105, 101}, 2, {3}, {5, 1}},
        {"beams of materials; material 4 has none", {3, 2, 1, 1, 4, 1}, 1, {1, 2}, {1, 2}},
        {"beams of the shell material: none", {3, 1, 1, 2, 2}, 1, {}, {}},
        // shells of material 2; nodes of material 2's elements, then of material 1's, each once
        {"shells against nodes", {4, 1, 2, 2, 2, 1}, 2, {3, 4}, {1, 2, 4, 5, 6, 3}},
        {"nodes of every element type", {4, 1, 1, 1, 3}, 2, {}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        s.add("SI", {1, 1, 1, 10, 11}).add("SI", c.record);
        const Impact r(s, 2);
        ASSERT_EQ(r.ierr, 0);
        EXPECT_EQ(r.row(2)[0], c.kind);
        // For one striking element and two struck nodes the closing row is -9, 3, 4, 29, the last
        // being 1 + 2 * 14.
        EXPECT_EQ(r.row(3), (I{-9, 2 + int(c.striking.size()), 2 + int(c.struck.size()), 29}));
        EXPECT_EQ(I(r.mmmst.begin() + 1, r.mmmst.end()), c.striking);
        EXPECT_EQ(I(r.mmslv.begin() + 1, r.mmslv.end()), c.struck);
    }
}

// Each faulty record stands alone and fails in the counting pass, so the filling pass is not run
// and the report appears once.
TEST(SurfaceImpact, Faults) {
    struct Case {
        const char* keyword;
        std::vector<double> record;
        std::string detail;
    };
    const Case cases[] = {
        {"SI", {1, 1, 1, 10}, "   Too few parameters given      :          4"},
        // the lists must be there whole: 3 + 2 + 2 values
        {"SI", {1, 2, 2, 10, 11, 20}, "   Too few parameters given      :          6"},
        {"SI", {1, 1, 1, 0, 20}, "   Illegal Elem  ID number :          0"},
        {"SI", {1, 1, 1, 10, 99}, "   Nonexisiting  Elem ID number :         99"},
        {"SI", {2, 1, 1, 10, -1}, "   Illegal Node  ID number :         -1"},
        {"SI", {2, 1, 1, 10, 999}, "   Nonexisiting  Node ID number :        999"},
        {"SI", {3, 1, 1, 0, 1}, "   Illegal Material ID number :          0"},
        {"SI", {4, 1, 1, 2, 9}, "   Nonexisiting  Material ID number :          9"},
        {"SI", {5, 1, 1, 1, 1}, "   Illegal kind of lists         :          5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        Store s;
        s.add(c.keyword, c.record);
        const Impact r(s, 1);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(r.lines, (Lines{"", "  *** ERROR IN ProSI ***", "", "",
                                  std::string("   Error during read of *") + c.keyword + "      *  input: ",
                                  c.detail}));
    }
    // The SI record here is valid, so the fault can only come from the stiffness record without
    // values.
    Store s;
    s.add("SI_STIFF", {}).add("SI", {1, 1, 1, 10, 20});
    const Impact r(s, 1);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.lines.back(), "   Too few parameters given      :          0");
}

} // namespace
} // namespace zerin
