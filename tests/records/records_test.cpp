// The record conventions, the unit detection, the linear-dependency and non-structural records and
// the check of linear dependencies, on small stores and hand-made model arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "platform/units.hpp"
#include "records/linear_dependency.hpp"
#include "records/record_conventions.hpp"
#include "records/structure_stage.hpp"
#include "records/unit_detection.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;

using testing::Listing;

// The index a processor keeps over a list answers as the search of the list does: the first of
// equal numbers, nothing for a number not there, for zero or a negative number (even where the
// list holds one), or beyond the first N entries; an empty list finds nothing.
TEST(ExternalNumbers, IndexAnswersAsTheSearch) {
    const I list = {30, 10, -4, 0, 10, 7, 500000, 20};
    for (int n : {0, 1, 3, 6, 8}) {
        ExternalIndex index(list.data(), n);
        for (int ext : {30, 10, 7, 20, 500000, 0, -4, 11, -1}) {
            const int want = find_external(ext, list.data(), n);
            EXPECT_EQ(index.find(ext), want) << "number " << ext << " in the first " << n;
        }
    }
    ExternalIndex index(list.data(), 8);
    EXPECT_EQ(index.find(10), 2); // the first of the two
    EXPECT_EQ(index.find(20), 8);
    EXPECT_EQ(index.find(0), 0);
    EXPECT_EQ(index.find(-4), 0);
}

TEST(UnitDetection, LengthUnitFromTheThinnestWall) {
    struct Case {
        std::vector<double> walls;
        double want;
    } cases[] = {{{0.02, 0.016}, 1.0},
                 {{16.0}, 1000.0},
                 {{25.0, 12.0}, 1000.0},
                 // thick metre walls (monopiles) are metres; 1 and above is millimetres
                 {{0.15}, 1.0},
                 {{0.3}, 1.0},
                 {{0.9}, 1.0},
                 {{1.0}, 1000.0}};
    for (const Case& c : cases) {
        const int nge = static_cast<int>(c.walls.size());
        std::vector<double> geo(20 * nge, 0.0);
        I typ(nge, 1);
        for (int g = 0; g < nge; ++g) geo[20 * g + 2] = c.walls[g];
        int e = 0;
        EXPECT_EQ(UNILEN(nge, 20, view_of(geo), view_of(typ), 0, e), c.want) << c.walls[0];
        EXPECT_EQ(e, 0);
    }
}

TEST(UnitDetection, ForceUnitFromTheSmallestYieldStress) {
    struct Case {
        double fy;
        int type;
        double unitlen, want;
    } cases[] = {{3.55e8, 1, 1.0, 1.0},
                 {3.55e5, 1, 1.0, 1000.0},
                 {355.0, 1, 1.0, 1e6},
                 {3.55e8, 10, 1.0, 1.0}, // no elasto-plastic material
                 {355.0, 1, 0.001, 1.0},
                 {3.55e8, 1, 0.001, 0.0},
                 // millimetre models: N, kN and MN per square millimetre
                 {355.0, 1, 1000.0, 1.0},
                 {0.355, 1, 1000.0, 1000.0},
                 {3.55e-4, 1, 1000.0, 1e6},
                 {355.0, 1, 50.0, 0.0}};
    for (const Case& c : cases) {
        std::vector<double> mat(10, 0.0);
        mat[2] = c.fy;
        I typ{c.type};
        int e = 0;
        EXPECT_EQ(UNIFOR(1, 10, view_of(mat), view_of(typ), c.unitlen, 0, e), c.want)
            << c.fy << " " << c.unitlen;
    }
}

TEST(UnitDetection, EndTimeAndSurfaceLoadCopy) {
    std::vector<double> ctr(40, 0.0);
    ctr[0] = 10, ctr[10] = 20, ctr[20] = 35;
    EXPECT_EQ(ENDTIM(view_of(ctr), 4), 35.0);
    EXPECT_EQ(ENDTIM(view_of(ctr), 0), 0.0);
    ctr[30] = 50; // every row used: the scan ends with the table
    EXPECT_EQ(ENDTIM(view_of(ctr), 4), 50.0);

    // two elements (beam, shell 24), two load cases
    I typ{15, 24};
    std::vector<double> sur(24), dis(24, -1.0);
    for (int k = 0; k < 24; ++k) sur[k] = k + 1;
    int e = 0;
    SURCPY(2, 2, view_of(typ), view_of(sur), view_of(dis), 0, e);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(dis[12 * c + k], -1.0);               // the beam keeps its own loads
            EXPECT_EQ(dis[12 * c + 6 + k], 12 * c + 7 + k); // the shell takes its surface loads
        }
}

// Three nodes 1, 2, 3 and two beams 10 (1-2) and 20 (2-3), and a one-node element 30 at node 3.
struct RecordsModel {
    I mnpex{1, 2, 3}, melex{10, 20, 30}, mnpc{1, 2, 2, 3, 3}, mpmnpc{1, 3, 5, 6};
    I nboun = I(18, 0);
};

TEST(LinearDependency, MasterNodeFixedAndSlaveOnTheMaster) {
    Listing out;
    RecordsModel m;
    m.nboun[3] = 1;                  // node 1: codes 0 0 0 1 0 0
    I mtceq{3, 1, 1, 1, 1, 1, 1, 1,  // slave 3 on element 10 whose first node is fixed
            3, 2, 1, 1, 1, 1, 1, 1}; // slave 3 is the second node of element 20
    int ierr = 0;
    MOD_0021(2, view_of(mtceq), view_of(m.mnpex), view_of(m.melex), view_of(m.mnpc), view_of(m.mpmnpc),
             view_of(m.nboun), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string t = out.text();
    EXPECT_NE(t.find("  *** ERROR. Illegal Linear Dependency Definition\n  Slave  Node         :         3\n"
                     "  Master Element      :        10\n  Master Element Node :         1 is fixed.\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("  Master Element Node1:         2\n  Master Element Node2:         3\n"
                     "  Slave Node and Master Elm Node 2 are same! \n"),
              std::string::npos);
    EXPECT_LT(t.find("is fixed."), t.find("are same!"));
    EXPECT_NE(t.find("*** ERROR IN MOD_0021 ***"), std::string::npos);

    // codes 2 and 3 are not fixed; nothing written, the counter unchanged
    m.nboun[3] = 3, m.nboun[4] = 2;
    I ok{3, 1, 1, 1, 1, 1, 1, 1};
    ierr = 0;
    MOD_0021(1, view_of(ok), view_of(m.mnpex), view_of(m.melex), view_of(m.mnpc), view_of(m.mpmnpc),
             view_of(m.nboun), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
}

TEST(LinearDependency, OneNodeMasterHasNoSecondNode) {
    Listing out;
    RecordsModel m;
    // slave 1 on element 30 (one node, 3): the word after it is not a node of element 30
    m.mnpc.push_back(1);
    I mtceq{1, 3, 1, 1, 1, 1, 1, 1};
    int ierr = 0;
    MOD_0021(1, view_of(mtceq), view_of(m.mnpex), view_of(m.melex), view_of(m.mnpc), view_of(m.mpmnpc),
             view_of(m.nboun), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
}

TEST(LinearDependency, Blindp2Records) {
    Listing out;
    RecordsModel m;
    m.nboun = I{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    test::RecordStoreBuilder s;
    s.add("BLINDP2", {3, 10, 1, -1, 0, 0, 0, 0}); // slave 3 on beam 10
    s.add("BLINDP2", {1, 20});                    // a short record: no code given
    I mtceq(16, 0);
    int ierr = 0;
    Inp_LinDep(s.view(), 1, 2, 3, 3, view_of(m.mnpex), view_of(m.melex), view_of(mtceq), view_of(m.nboun),
               Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mtceq, (I{3, 1, 1, -1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(I(m.nboun.begin() + 12, m.nboun.end()), (I{3, 3, 0, 0, 0, 0}));  // given zeros release
    EXPECT_EQ(I(m.nboun.begin(), m.nboun.begin() + 6), (I{1, 1, 1, 1, 1, 1})); // supports kept
    EXPECT_TRUE(out.has(
        "   - STATUS CODE FOR LOCAL DOF NO  1 FOR SLAVE NODE\n          3 IS CHANGED TO LINEARLY DEPENDENT"));
    EXPECT_TRUE(out.has("   - LOCAL DOF NO  3 FOR SLAVE NODE       3 IS RELEASED"));

    test::RecordStoreBuilder bad;
    bad.add("BLINDP2", {7, 10, 1});
    ierr = 0;
    Inp_LinDep(bad.view(), 1, 1, 3, 3, view_of(m.mnpex), view_of(m.melex), view_of(mtceq), view_of(m.nboun),
               Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        out.has("\n\n * ERROR   IN ROUTINE INPPRO - INCORRECT NP NO.\n   Master Element :         10\n"
                "   Slave  Node    :          7\n"));
}

TEST(NonStructural, ListAndTripletForms) {
    struct Case {
        std::vector<double> values;
        I want;
        int npass, ierr;
    } cases[] = {
        {{-1, 11}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1, 0},      // a list
        {{0, 1, 10, 4}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 3, 0}, // 1, 5, 9
        {{0, 10, 1, 1}, I(12, 0), 0, 0},                             // count below 1
        {{2, 5}, I(12, 0), 0, 0},                                    // skipped silently
        {{-1, 5, 5}, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 1, 0},    // named twice, counted once
        {{0, 1, 10, 0}, I(12, 0), 0, -1},                            // step 0 rejected
        {{0, 1, 10}, I(12, 0), 0, -1},                               // not a multiple of 3
        {{-1, 99}, I(12, 0), 0, -1},                                 // unknown element
    };
    I melex(12);
    for (int k = 0; k < 12; ++k) melex[k] = k + 1;
    for (const Case& c : cases) {
        Listing out;
        test::RecordStoreBuilder s;
        s.add("NONSTRU", c.values);
        I melpas(12, 0);
        int npass = -7, ierr = 0;
        Inp_NonStru(s.view(), 12, view_of(melex), view_of(melpas), npass, Listing::LPU, ierr);
        EXPECT_EQ(melpas, c.want) << c.values[0] << " " << c.values[1];
        EXPECT_EQ(npass, c.npass);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr != 0)
            EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE INPPRO - ILLEGAL NONSTRUCTURAL ELEMENT NUMBER ="));
        else
            EXPECT_EQ(out.text(), "");
    }
}

// Integer fields take a whole number as it is typed or computed: slave 3 and master 10 within the
// round-off of 1e-9 of their size are node 3 and element 10, the codes 1, 0 and -1 as given.
TEST(LinearDependency, WholeNumbersWithinRoundOffAreTaken) {
    Listing out;
    RecordsModel m;
    test::RecordStoreBuilder s;
    s.add("BLINDP2", {3.0 + 1e-12, 10.0 - 1e-11, 1, -1, 0.0, 1.0 + 1e-15});
    I mtceq(8, 0);
    int ierr = 0;
    Inp_LinDep(s.view(), 1, 1, 3, 3, view_of(m.mnpex), view_of(m.melex), view_of(mtceq), view_of(m.nboun),
               Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(mtceq, (I{3, 1, 1, -1, 0, 1, 0, 0}));
    EXPECT_EQ(I(m.nboun.begin() + 12, m.nboun.end()), (I{3, 3, 0, 3, 0, 0}));

    // the triplet form of NONSTRU: 10 .. 30 step 10 is elements 10, 20 and 30
    test::RecordStoreBuilder t;
    t.add("NONSTRU", {0, 10, 30.0 + 1e-13, 10});
    I melpas(3, 0);
    int npass = 0;
    Inp_NonStru(t.view(), 3, view_of(m.melex), view_of(melpas), npass, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(melpas, (I{1, 1, 1}));
}

// A stored value used as an integer that is NaN, beyond 32 bits or has a fraction is an input error
// naming the record and the value, not a saturated or rounded number (3e9 used to become
// 2147483647: a NONSTRU form of 3e9 was then skipped without a word; slave 2.5 was node 3, a
// triplet 1.5 .. 3.5 step 0.6 elements 2, 3 and 4, a listed element 20.5 element 20).
TEST(LinearDependency, IntegerFieldWithAFractionOrBeyond32BitsIsAnInputError) {
    const double nan = std::nan("");
    struct Case {
        const char* keyword;
        std::vector<double> values;
        const char* line; // the cursor's detail line
    } cases[] = {
        {"NONSTRU", {3e9, 5}, "   Value no  1 = 3.00000000E+09 is not an integer of 32 bits"},
        {"NONSTRU", {0, 1, 3e9, 1}, "   Value no  3 = 3.00000000E+09 is not an integer of 32 bits"},
        {"NONSTRU", {-1, -3e9, 10}, "   Value no  2 = -3.00000000E+09 is not an integer of 32 bits"},
        {"BLINDP2", {3, 10, 3e9}, "   Value no  3 = 3.00000000E+09 is not an integer of 32 bits"},
        {"BLINDP2", {nan, 10}, "   Value no  1 = "},
        {"BLINDP2", {2.5, 10}, "   Value no  1 = 2.50000000E+00 is not a whole number"},
        {"BLINDP2", {3, 9.5}, "   Value no  2 = 9.50000000E+00 is not a whole number"},
        {"BLINDP2", {3, 10, 1, 0.6}, "   Value no  4 = 6.00000000E-01 is not a whole number"},
        {"BLINDP2", {3, 10, 1, 1, -0.4}, "   Value no  5 = -4.00000000E-01 is not a whole number"},
        {"NONSTRU", {0, 1.5, 30, 10}, "   Value no  2 = 1.50000000E+00 is not a whole number"},
        {"NONSTRU", {0, 10, 30, 0.6}, "   Value no  4 = 6.00000000E-01 is not a whole number"},
        {"NONSTRU", {-1, 20.5, 10}, "   Value no  2 = 2.05000000E+01 is not a whole number"},
        {"NONSTRU", {0.5, 10}, "   Value no  1 = 5.00000000E-01 is not a whole number"},
    };
    for (const Case& c : cases) {
        Listing out;
        RecordsModel m;
        test::RecordStoreBuilder s;
        s.add(c.keyword, c.values);
        I mtceq(8, 0), melpas(3, 0);
        int ierr = 0, npass = 0;
        if (std::string(c.keyword) == "BLINDP2")
            Inp_LinDep(s.view(), 1, 1, 3, 3, view_of(m.mnpex), view_of(m.melex), view_of(mtceq),
                       view_of(m.nboun), Listing::LPU, ierr);
        else
            Inp_NonStru(s.view(), 3, view_of(m.melex), view_of(melpas), npass, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << c.keyword << " " << c.values[0];
        const std::string t = out.text();
        EXPECT_NE(
            t.find("\n   Error during read of *" + std::string(c.keyword) + "*  record no.     1\n" + c.line),
            std::string::npos)
            << t;
        EXPECT_EQ(t.find("INCORRECT"), std::string::npos) << t; // the reader stops at the cursor's error
        EXPECT_EQ(melpas, I(3, 0));
    }
}

TEST(StructureStage, LoadCaseRowBeyondTheTablesIsRejected) {
    Listing out;
    I map{1, 0, 2};
    int ierr = 0;
    Inp_ChkLoadMap(view_of(map), 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    I comb{100, 0, 0}; // a COMBLOAD number used as a row
    Inp_ChkLoadMap(view_of(comb), 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Load case number outside the load tables   :        100\n"));
}

} // namespace
} // namespace zerin
