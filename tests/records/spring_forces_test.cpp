// Spring-force and control records on a hand-made set of six elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "common/control_blocks.hpp"
#include "records/spring_forces.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using testing::ListingAndScreen;
using testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Records = std::vector<std::pair<std::string, R>>;

// Elements 1 .. 6 of types 48, 15, 18, 24 (a plate), 15, 49 and materials 1, 1, 2, 1, 3, 2 of
// material types 3, 5 and 1; histories 5 and 7; nodes 1 .. 3.
struct Springs {
    I melex{1, 2, 3, 4, 5, 6}, meltyp{48, 15, 18, 24, 15, 49}, melmat{1, 1, 2, 1, 3, 2}, matyp{3, 5, 1},
        mnpex{1, 2, 3}, mexhst{5, 7}, icfile = I(2560, 0);
    static constexpr int kMx = 20, kRow = 40;
    R sprfrc = R(6 * kMx, 0.0), ctrl;
    int run(const Records& records, int ncontrol = 0) {
        RecordStoreBuilder s;
        int nforce = 0;
        for (const auto& [kw, v] : records) {
            s.add(kw, v);
            nforce += kw == "SPRIFORC";
        }
        ctrl.assign(static_cast<std::size_t>(kRow) * std::max(ncontrol, 1), -1.0);
        SpringTables T{6,
                       3,
                       2,
                       view_of(melex),
                       view_of(melmat),
                       view_of(meltyp),
                       view_of(matyp),
                       view_of(mnpex),
                       view_of(mexhst)};
        int ierr = 0;
        Pro_SprFrc(s.view(), T, kMx, view_of(sprfrc), ncontrol, kRow, view_of(ctrl), nforce, view_of(icfile),
                   Listing::LPU, ierr);
        return ierr;
    }
    // Words 1, P+1 and P+13 of element e.
    R words(int e, int p) const {
        const double* w = sprfrc.data() + (e - 1) * kMx;
        return {w[0], w[p], w[p + 12]};
    }
    R row(int c, int n) const { return R(ctrl.begin() + (c - 1) * kRow, ctrl.begin() + (c - 1) * kRow + n); }
};

TEST(SpringForces, HistoryForceOnEveryQualifyingSpring) {
    Listing out;
    Springs s;
    ASSERT_EQ(s.run({{"SPRIFORC", {3, 5000.0, 7}}}), 0) << out.text();
    // springs of a qualifying type and material type: elements 1, 2, 3 and 6; history 7 is row 2
    for (int e : {1, 2, 3, 6}) EXPECT_EQ(s.words(e, 3), (R{1, 5000, 2})) << "element " << e;
    for (int e : {4, 5}) EXPECT_EQ(s.words(e, 3), (R{0, 0, 0})) << "element " << e;
}

TEST(SpringForces, ListedElements) {
    Listing out;
    Springs s;
    ASSERT_EQ(s.run({{"SPRIFORC", {2, 7.5, 5, 4, 3}}}), 0) << out.text(); // the plate is skipped
    EXPECT_EQ(s.words(3, 2), (R{1, 7.5, 1}));                             // history 5
    EXPECT_EQ(s.words(4, 2), (R{0, 0, 0}));
}

TEST(SpringForces, RefusedRecords) {
    struct Case {
        Records records;
        int ncontrol;
        std::string line;
    } cases[] = {
        {{{"SPRIFORC", {3, 5000.0, 7, 5}}}, 0, "   Illegal element/material type for element:          5\n"},
        {{{"SPRIFORC", {3, 5000.0, 8}}}, 0, "   Nonexsisting History ID               :          8\n"},
        // a history number is whole: 5.9 was cut to history 5
        {{{"SPRIFORC", {3, 5000.0, 5.9}}},
         0,
         "   Value no  3 = 5.90000000E+00 is not a whole number (an identifier, count or switch)\n"},
        {{{"SPRIFORC", {3, 5000.0, 7, 9}}}, 0, "   Nonexsisting external element number  :          9\n"},
        {{{"SPRIFORC", {3, 5000.0, 7, 0}}}, 0, "   Illegal external element number       :          0\n"},
        {{{"SPRIFORC", {3, 5000.0}}}, 0, "   Too few parameters given              :          2\n"},
        // word P + 13 = 21 lies beyond the element's 20 words
        {{{"SPRIFORC", {8, 5000.0, 7}}}, 0, "   Illegal parameter position            :          8\n"},
        {{{"CONTROL", {2, 1, 1, 2, 1, 1, 2, 3, 0.5, 4}}},
         1,
         "   Illegal combination of inp/outp contr :               2              1\n"},
        {{{"CONTROL", {2, 1, 2, 1, 2, 1, 2, 3, 0.5, 4}}},
         1,
         "   Illegal Control Algorithm             :          2\n"},
        {{{"CONTROL", {2, 1, 1, 1, 2, 3, 2, 3, 0.5, 4}}},
         1,
         "   Illegal Displacement Type             :          3\n"},
        {{{"CONTROL", {2, 1, 1, 1, 2, 1, 9, 3, 0.5, 4}}},
         1,
         "   Nonexsisting Node ID                  :          9\n"},
        {{{"CONTROL", {2, 2, 1, 1, 2, 1, 2, 3, 0.5, 4}}},
         1,
         "   Illegal element/material type for element:          2\n"}, // a beam is no controlled spring
        {{{"CONTROL", {5}}}, 1, "   Illegal Control Type                  :          5\n"},
        // a type-3 controller drives at most nine springs
        {{{"CONTROL", R{3, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 2, 3, 4, 5}}},
         1,
         "   Too many elements specified           :         10\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Springs s;
        EXPECT_EQ(s.run(c.records, c.ncontrol), -1) << c.line;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_SprFrc ***\n")) << out.text();
        EXPECT_TRUE(out.has(c.line)) << out.text();
    }
}

TEST(SpringForces, TwoControllers) {
    Listing out;
    Springs s;
    ASSERT_EQ(s.run({{"CONTROL", {2, 1, 1, 1, 2, 1, 2, 3, 0.5, 4}},
                     {"CONTROL", {2, 3, 1, 1, 2, 2, 1, 5, 2, 6, 0.25, 4}}},
                    2),
              0)
        << out.text();
    EXPECT_EQ(s.row(1, 10), (R{2, 1, 1, 2, 1, 2, 3, 0.5, 1, 4}));
    EXPECT_EQ(s.row(2, 12), (R{2, 1, 1, 2, 2, 1, 5, 2, 6, 0.25, 3, 4}));
    EXPECT_EQ(s.words(1, 4), (R{2, 0, 1})); // controller 1
    EXPECT_EQ(s.words(3, 4), (R{2, 0, 2})); // controller 2
    // one record for two counted controllers: the count does not match
    Listing out2;
    Springs t;
    EXPECT_EQ(t.run({{"CONTROL", {2, 1, 1, 1, 2, 1, 2, 3, 0.5, 4}}}, 2), -1);
    EXPECT_EQ(out2.text(), "\n  *** ERROR IN Pro_SprFrc ***\n");
}

// A turbine controller given in its record (type 3): two driven springs, elements 1 and 3; value 5
// unused; then the node and the two elements the controller reads (its row words 15, 16 and 22) and
// five values (row words 24 to 28), behind the fixed block starts 7, 51, 179, 279 and the row length.
TEST(SpringForces, TurbineControllerFromItsRecord) {
    Listing out;
    Springs s;
    ASSERT_EQ(s.run({{"CONTROL", {3, 2, 1, 3, 0, 2, 4, 5, 0.1, 0.2, 0.3, 0.4, 0.5}}}, 1), 0) << out.text();
    R want(Springs::kRow, 0.0);
    const R head = {3, 7, 51, 179, 279, Springs::kRow + 1, 2, 1, 3};
    std::copy(head.begin(), head.end(), want.begin());
    want[14] = 2, want[15] = 4, want[21] = 5;
    for (int j = 0; j < 5; ++j) want[23 + j] = 0.1 * (j + 1);
    want[33] = Springs::kRow;
    const R got = s.row(1, Springs::kRow);
    for (int i = 0; i < Springs::kRow; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << "row word " << i + 1;
    EXPECT_EQ(s.words(1, 4), (R{3, 0, 1}));
    EXPECT_EQ(s.words(3, 4), (R{3, 0, 1}));
}

TEST(SpringForces, CommandsFilePromptedWhenNotNamed) {
    ListingAndScreen units;
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr); // no answer: the prompt must not wait
    Springs s;
    EXPECT_EQ(s.run({{"CONTROL", {4}}}, 1), -1);
    EXPECT_NE(units.screen().find("Give Control Commands File        :  "), std::string::npos)
        << units.screen();
    EXPECT_NE(units.listing().find("  *** ERROR IN Pro_SprFrc ***\n"), std::string::npos) << units.listing();
}

} // namespace
} // namespace zerin
