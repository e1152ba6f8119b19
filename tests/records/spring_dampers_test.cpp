// Damper records on a four-element model: beams 101 and 102 of material 1 (type 2, with a curve
// of two points), springs 205 and 206 of material 2 (type 5, which takes SPRIDAMP dampers); the
// beams join nodes 1-2 and 2-3, the springs are one-node elements at nodes 3 and 4. One time
// history, number 7. Expected table words are worked by hand from the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/spring_dampers.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// A parameter at position P keeps its value in word P + 1 and its dependency number in word P +
// 13, behind the damper type in word 1. The row length of 25 therefore leaves room for positions 1
// to 12.
constexpr int kMx = 25; // words per element row

// The tables in T are views of this struct's own vectors, which is how a test reads back what the
// run wrote. A vector must not be resized once the constructor has finished, and a copy of the
// struct would still write into the vectors of the one it was copied from.
struct Dampers {
    int ierr = 0;
    I melex{101, 102, 205, 206}, melmat{1, 1, 2, 2}, meltyp{15, 15, 18, 18}, matyp{2, 5}, mexmat{3, 4};
    I mpmnpc{1, 3, 5, 6, 7};
    R tmapa = R(2 * 20, 0.0), sprdmp = R(4 * kMx, 0.0), dampdep, dampdata = R(2 * 50, 0.0);
    // The fill of -9 in meldamp is no valid result, so a 0 found after a run was written by that
    // run and not left over.
    I mpdmpdep, mscra = I(4, 0), mexhst{7}, mexdamp = I(2, 0), meldamp = I(4, -9);
    R timhst = R(12, 0.0);
    DamperTables T;

    // ndep sets both the number of dependencies counted and the room for them, 12 words each;
    // nsets is the number of DAMPDATA sets counted. The vector dampdata has room for two sets
    // whatever nsets says, so nsets must not exceed 2.
    explicit Dampers(int ndep = 2, int nsets = 1) : dampdep(R(static_cast<std::size_t>(ndep) * 12, -9.0)) {
        // One entry more than there are dependencies, since the last one points just behind the
        // final block. It is sized here, before the views are taken, because a later reallocation
        // would leave its view dangling.
        mpdmpdep.assign(static_cast<std::size_t>(ndep) + 1, -9);
        tmapa[8] = 2; // material 1: two curve points (0, 0) and (2, 5) from parameter 10 on
        tmapa[9] = 0, tmapa[10] = 0, tmapa[11] = 2, tmapa[12] = 5;
        timhst = {1, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}; // history 7: type 1, points (0, 0) and (1, 1)
        T.NEL = 4;
        T.MELEX = view_of(melex);
        T.MELMAT = view_of(melmat);
        T.MELTYP = view_of(meltyp);
        T.MXSPRDMP = kMx;
        T.NMA = 2;
        T.MATYP = view_of(matyp);
        T.MEXMAT = view_of(mexmat);
        T.TMAPA = view_of(tmapa);
        T.MXMAPR = 20;
        T.SPRDMP = view_of(sprdmp);
        T.MPDMPDEP = view_of(mpdmpdep);
        T.DAMPDEP = view_of(dampdep);
        T.nDampDep = ndep;
        T.NWDAMPDEP = static_cast<std::int64_t>(dampdep.size());
        T.MSCRA = view_of(mscra);
        T.MXTHST = 12;
        T.MEXHST = view_of(mexhst);
        T.TIMHST = view_of(timhst);
        T.NTHIST = 1;
        T.nControl = 1;
        T.nDmpData = nsets;
        // Must agree with the 50 words per set that dampdata was sized with.
        T.MxDmpDat = 50;
        T.DAMPDATA = view_of(dampdata);
        T.MEXDAMP = view_of(mexdamp);
        T.MELDAMP = view_of(meldamp);
        T.NSPRDAMP = 1;
    }
    void run(const Store& s) { Pro_SprDmp(s.view(), T, Listing::LPU, ierr); }
    // Both numbers count from 1: word(3, 16) is index 25 * 2 + 15 = 65.
    double word(int e, int w) const { return sprdmp[static_cast<std::size_t>(kMx * (e - 1) + w - 1)]; }
};

// The complete listing of a refused record. Comparing against all of it also proves that the run
// stopped at the first fault, as a second message would add lines.
std::vector<std::string> fault_spring_dampers(const std::string& keyword, const std::string& detail) {
    return {
        "",    "  *** ERROR IN Pro_SprDmp ***", "", "", "   Error during read of \"" + keyword + "\" input ",
        detail};
}

TEST(SpringDampers, BeamSetsLeaveSpringsAlone) {
    Listing out;
    Dampers d;
    // ELEMDAMP gives set 5 with list type 4 and no element numbers, so it reaches the whole model,
    // yet only the beams take it.
    d.run(Store().add("DAMPDATA", {5, 11, 0.3, 0.4}).add("ELEMDAMP", {5, 4}));
    EXPECT_EQ(d.ierr, 0) << out.text();
    for (int e : {1, 2}) {
        EXPECT_EQ(d.word(e, 1), 11.0);
        EXPECT_EQ(d.word(e, 2), 0.3);
        EXPECT_EQ(d.word(e, 3), 0.4);
    }
    for (int e : {3, 4}) EXPECT_EQ(d.word(e, 1), 0.0);
    // Marks the elements that received a damper with 1, and the others with 0.
    EXPECT_EQ(d.meldamp, (I{1, 1, 0, 0}));
}

TEST(SpringDampers, SpringParameterOnQualifyingSprings) {
    Listing out;
    Dampers d(2, 0);
    // Without element numbers a record applies to each spring whose material qualifies; with them,
    // only to those listed. Position 2 lands in word 3 and position 1 in word 2.
    d.run(Store().add("SPRIDAMP", {2, 7.5}).add("SPRIDAMP", {1, 0.5, 206}));
    EXPECT_EQ(d.ierr, 0) << out.text();
    EXPECT_EQ(d.word(3, 1), 1.0);
    EXPECT_EQ(d.word(3, 3), 7.5);
    EXPECT_EQ(d.word(4, 2), 0.5);
    EXPECT_EQ(d.word(1, 1), 0.0); // a beam of a material that takes no spring damper
    EXPECT_EQ(d.meldamp, (I{0, 0, 1, 1}));
}

TEST(SpringDampers, DependencyOnAHistoryReachesEveryDampedElement) {
    Listing out;
    Dampers d(2, 0);
    // Both dependencies rely on the SPRIDAMP record having damped the springs first. The first
    // names no elements and so reaches both springs; position 3 puts its number in word 3 + 13 =
    // 16.
    d.run(Store().add("SPRIDAMP", {3, 1.0}).add("DAMPDEP", {1, 7, 3, 1}).add("DAMPDEP", {2, 3, 1, 1, 206}));
    EXPECT_EQ(d.ierr, 0) << out.text();
    EXPECT_EQ(d.word(3, 16), 1.0);
    EXPECT_EQ(d.word(4, 16), 1.0);
    EXPECT_EQ(d.word(1, 16), 0.0);
    EXPECT_EQ(d.word(4, 14), 2.0); // parameter 1 of 206 follows the material curve
    // dependency 1: type 1, then the history row (type, 2 points, 2 pairs: m = 6); 2 words more
    // dependency 2: type 2, then 2 points and their 4 values (m = 5)
    EXPECT_EQ(d.mpdmpdep, (I{1, 9, 16}));
    EXPECT_EQ(R(d.dampdep.begin(), d.dampdep.begin() + 7), (R{1, 1, 2, 0, 0, 1, 1}));
    // Offset 8 is word 9, where the second pointer says this block starts. The last word of either
    // block is not compared.
    EXPECT_EQ(R(d.dampdep.begin() + 8, d.dampdep.begin() + 14), (R{2, 2, 0, 0, 2, 5}));
}

TEST(SpringDampers, ControllerDependencyListStartsAfterTheControlType) {
    Listing out;
    Dampers d(2, 0);
    // For dependency type 4 the fifth value is the control type, 3, so the element list begins at
    // the sixth. Read one place too early, 3 would be taken for an element number, which the model
    // does not have.
    d.run(Store().add("SPRIDAMP", {1, 1.0}).add("DAMPDEP", {4, 1, 2, 1, 3, 206}));
    EXPECT_EQ(d.ierr, 0) << out.text();
    EXPECT_EQ(d.word(4, 15), 1.0);
    EXPECT_EQ(d.word(3, 15), 0.0); // only the listed spring
    EXPECT_EQ(R(d.dampdep.begin(), d.dampdep.begin() + 6), (R{4, 1, 3, 0, 0, 0}));
}

// Some cases also fix the order of the checks. Five listed elements exceed the model's four, and
// that is what gets reported although beam 101 in the same list would be refused as well.
TEST(SpringDampers, Faults) {
    struct Case {
        Store store;
        int nsets;
        std::vector<std::string> lines;
    } cases[] = {
        {Store().add("DAMPDATA", {5, 1, 0, 0}).add("DAMPDATA", {5, 1, 0, 0}), 2,
         fault_spring_dampers("DAMPDATA", "   Doubly Defined ID                     :          5")},
        {Store().add("DAMPDATA", {0, 1, 0, 0}), 1,
         fault_spring_dampers("DAMPDATA", "   Illegal ID                            :          0")},
        {Store().add("DAMPDATA", {5, 1, 0}), 1,
         fault_spring_dampers("DAMPDATA", "   Too few parameters given              :          3")},
        {Store().add("DAMPDATA", {5, 1, 0, 0}).add("ELEMDAMP", {6, 4}), 1,
         fault_spring_dampers("ELEMDAMP", "   Nonexistent ID                        :          6")},
        {Store().add("DAMPDATA", {5, 3, 0, 0}).add("ELEMDAMP", {5, 4}), 1,
         fault_spring_dampers("ELEMDAMP", "   Illegal Damping Type                  :          3")},
        {Store().add("DAMPDATA", {5, 1, 0, 0}).add("ELEMDAMP", {5, 3, 1}), 1,
         fault_spring_dampers("ELEMDAMP", "   Illegal ID List Type                  :          3")},
        {Store().add("SPRIDAMP", {1, 1.0, 101}), 0,
         fault_spring_dampers("SPRIDAMP", "   Illegal element/material type for element:        101")},
        {Store().add("SPRIDAMP", {1, 1.0, 999}), 0,
         fault_spring_dampers("SPRIDAMP", "   Nonexsisting external element number  :        999")},
        {Store().add("SPRIDAMP", {1, 1.0, 205, 206, 101, 102, 205}), 0,
         fault_spring_dampers("SPRIDAMP", "   Too many elements specified           :          5")},
        {Store().add("SPRIDAMP", {1, 1.0, 205}).add("DAMPDEP", {1, 7, 1, 1, 206}), 0,
         fault_spring_dampers("DAMPDEP", "   SpriDamp is not defined for element   :        206")},
        {Store().add("DAMPDEP", {1, 8, 1, 1}), 0,
         fault_spring_dampers("DAMPDEP", "   Nonexsisting TimeHist ID              :          8")},
        {Store().add("DAMPDEP", {2, 4, 1, 1}), 0,
         fault_spring_dampers("DAMPDEP", "   Wrong material type for Material ID   :          4")},
        {Store().add("DAMPDEP", {4, 2, 1, 1, 3}), 0,
         fault_spring_dampers("DAMPDEP", "   Illegal Control Reference             :          2")},
        {Store().add("DAMPDEP", {4, 1, 1, 1, 5}), 0,
         fault_spring_dampers("DAMPDEP", "   Illegal Control Type                  :          5")},
        {Store().add("DAMPDEP", {5, 1, 1, 1}), 0,
         fault_spring_dampers("DAMPDEP", "   Illegal Depend Type for ID            :          5")},
        {Store().add("DAMPDEP", {1, 7, 1}), 0,
         fault_spring_dampers("DAMPDEP", "   Too few parameters given              :          3")},
    };
    for (const Case& c : cases) {
        Listing out;
        // A fresh model for each case, so that nothing stored by one record can affect the next.
        Dampers d(2, c.nsets);
        d.run(c.store);
        EXPECT_EQ(d.ierr, -1) << c.lines.back();
        EXPECT_EQ(out.lines(), c.lines);
    }
}

// A parameter position whose value or dependency word lies beyond the element's row would write
// into the next element's row; a dependency beyond the counted table past its end.
TEST(SpringDampers, PositionsAndDependenciesStayInTheirTables) {
    // Position 13 is refused although its value would fit in word 14, because its dependency word
    // would be 26. Position 0 would put its value over the type in word 1.
    struct Case {
        Store store;
        std::string detail;
    } cases[] = {
        {Store().add("SPRIDAMP", {13, 1.0}), "   Illegal parameter position            :         13"},
        {Store().add("SPRIDAMP", {0, 1.0}), "   Illegal parameter position            :          0"},
        {Store().add("DAMPDEP", {1, 7, 13, 1}), "   Illegal parameter position            :         13"},
        {Store().add("DAMPDEP", {1, 7, 1, 0}).add("DAMPDEP", {1, 7, 1, 0}),
         "   Dependency table full at dependency   :          2"},
    };
    for (const Case& c : cases) {
        Listing out;
        // Room for a single dependency, so the second DAMPDEP record of the last case is one too
        // many.
        Dampers d(1, 0);
        d.run(c.store);
        EXPECT_EQ(d.ierr, -1) << c.detail;
        EXPECT_TRUE(out.has(c.detail)) << out.text();
        for (int w = 1; w <= kMx; ++w) EXPECT_EQ(d.word(2, w), 0.0) << "element 2 word " << w;
    }
    Listing out;
    // One dependency counted and one given: a table that is exactly full is accepted.
    Dampers d(1, 0);
    d.run(Store().add("SPRIDAMP", {12, 1.0}).add("DAMPDEP", {1, 7, 12, 1}));
    EXPECT_EQ(d.ierr, 0) << out.text(); // the last position: words 13 and 25 of the row
    EXPECT_EQ(d.word(4, 13), 1.0);
    EXPECT_EQ(d.word(4, 25), 1.0);
}

TEST(SpringDampers, MatrixPointers) {
    // A nonzero word 1 marks an element as damped; elements 2 and 3 stay zero and get no matrix.
    R sprdmp(4 * kMx, 0.0);
    sprdmp[0] = 11.0;      // beam 1, two nodes: (6 * 2)^2 = 144 words
    sprdmp[3 * kMx] = 1.0; // spring 4, one node: 36 words
    const I mpmnpc{1, 3, 5, 6, 7};
    struct Case {
        int isysdamp;
        // Starts counted from 1, with a fifth entry behind the last matrix. Element 1 takes 145 -
        // 1 = 144 words and element 4 takes 181 - 145 = 36; equal neighbours mean no storage. With
        // the switch at 0 even damped elements get none.
        I pointers;
    } cases[] = {{1, {1, 145, 145, 145, 181}}, {0, {1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        I mpeldamp(5, -9);
        int ierr = 0;
        MKELDP(4, view_of(mpmnpc), kMx, view_of(sprdmp), view_of(mpeldamp), c.isysdamp, Listing::LPU, ierr);
        EXPECT_EQ(mpeldamp, c.pointers);
        EXPECT_EQ(ierr, 0);
    }
}

} // namespace
} // namespace zerin
