// Temperature-dependency curves and curve sets, their print, time-dependent friction materials, the
// fire check and the invisible materials, on small stores and tables worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/fire_check.hpp"
#include "records/invisible_materials.hpp"
#include "records/material_dependencies.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;
using testing::ListingAndScreen;

// Storage for N curves of W words each, with six further rows behind them where PROTDP puts the
// built-in curves. The start values -7 and -5.0 make rows that were not written recognisable.
struct Curves {
    int ndepcy, mxdppr;
    I mex;
    R tmp;
    int ierr = 0;
    Curves(int N, int W) : ndepcy(N), mxdppr(W), mex(N + 6, -7), tmp((N + 6) * W, -5.0) {}
    int run(const Store& s) {
        PRODEP(s.view(), ndepcy, mxdppr, view_of(mex), view_of(tmp), Listing::LPU, ierr);
        return ierr;
    }
    // Curves count from 1, and the row is returned as a copy.
    R row(int k) const { return R(tmp.begin() + mxdppr * (k - 1), tmp.begin() + mxdppr * k); }
};

// The function record stands between the two point tables in the store, yet it lands in the last
// row: point tables are taken first, functions after them. A point table row holds 0, the number
// of points and then temperature and factor pairs, while a function row holds its type, its number
// of values and the values. Unused words end as 0.
TEST(TemperatureCurves, PointTablesThenFunctions) {
    Listing out;
    Store s;
    s.add("TEMPDEPY", {3, 0, 1.0, 100, 0.9, 200, 0.7});
    s.add("TDEPFUNC", {8, 2, 1.5, 2.5});
    s.add("TEMPDEPY", {4, 0, 1.0, 50, 0.5, 99}); // the odd value left over is ignored
    Curves c(3, 8);
    ASSERT_EQ(c.run(s), 0) << out.text();
    EXPECT_EQ((I{c.mex[0], c.mex[1], c.mex[2]}), (I{3, 4, 8}));
    EXPECT_EQ(c.row(1), (R{0, 3, 0, 1.0, 100, 0.9, 200, 0.7}));
    EXPECT_EQ(c.row(2), (R{0, 2, 0, 1.0, 50, 0.5, 0, 0}));
    EXPECT_EQ(c.row(3), (R{2, 2, 1.5, 2.5, 0, 0, 0, 0}));
}

// With rows of 10 words, two are taken by the head. That leaves 8 values for a function, or 4
// points of two values. Five points or nine values are therefore refused. An external number must
// be unique across both keywords, as the fifth case shows.
TEST(TemperatureCurves, Faults) {
    const std::string head = "\n  *** ERROR IN PRODEP ***\n\n\n   Error during read of \"";
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::string want;
    } cases[] = {
        {{{"TEMPDEPY", {3, 0, 1.0}}, {"TEMPDEPY", {3, 0, 1.0}}},
         head + "TEMPDEPY\" input \n   Temp dependency doubly defined        :          3\n"},
        {{{"TEMPDEPY", {0, 0, 1.0}}},
         head + "TEMPDEPY\" input \n   Illegal external temp-depend data no  :          0\n"},
        {{{"TEMPDEPY", {3, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1}}},
         head + "TEMPDEPY\" input \n   No of points exceeds limit. Limit is  :          4\n"},
        {{{"TDEPFUNC", {3, 0, 1.0}}},
         head + "TDEPFUNC\" input \n   Illegal external temp-depend data no  :          3\n"},
        {{{"TEMPDEPY", {3, 0, 1.0}}, {"TDEPFUNC", {3, 1, 1.0}}},
         head + "TDEPFUNC\" input \n   Temp dependency doubly defined        :          3\n"},
        // nine values would fill words 3 to 11 of a 10-word row: the next row's first word
        {{{"TDEPFUNC", {3, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
         head + "TDEPFUNC\" input \n   No of points exceeds limit. Limit is  :          8\n"},
    };
    for (const Case& k : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : k.records) s.add(kw, v);
        Curves c(2, 10);
        EXPECT_EQ(c.run(s), -1) << k.want;
        EXPECT_EQ(out.text(), k.want);
        // Some of these cases fail on the second record, the one that would have taken row 2. The
        // row must still hold the start value.
        EXPECT_EQ(c.row(2), R(10, -5.0)); // the next row untouched
    }
}

// Two user curves (external 5 and 6), materials 12 and 13, four curve items per material.
struct Sets {
    // Rows 1 and 2 are for the user curves and rows 3 to 8 for the built-in ones. The width of 30
    // is just what the longest checked curve needs: 2 + 14 points * 2 words.
    Curves c{2, 30};
    // matdep starts at -1 so that a 0 in the results must have been written by PROTDP.
    I mexmat = {12, 13}, matdep = I(8, -1), scra = I(2, 0);
    int ierr = 0;
    int run(const Store& s) {
        // The external numbers are set by hand in place of a PRODEP call. PROTDP needs them to
        // find the curves that a USERTDEP record names, and the points of the user curves play no
        // part in these tests.
        c.mex[0] = 5, c.mex[1] = 6;
        PROTDP(s.view(), 2, 4, 30, 2, view_of(c.tmp), view_of(matdep), view_of(c.mex), view_of(mexmat),
               view_of(scra), Listing::LPU, ierr);
        return ierr;
    }
    // Four items per material, materials counted from 1. An item is a row number in the curve
    // table, or 0 for no curve.
    I items(int m) const { return I(matdep.begin() + 4 * (m - 1), matdep.begin() + 4 * m); }
};

// A record without values gives its set to both materials. Steel takes rows 3 to 5 and aluminium
// rows 6 to 8, with external numbers running from -1 to -6. The fourth item stays 0 in either set.
TEST(CurveSets, BuiltInCurvesAndSets) {
    Listing out;
    Store s;
    s.add("STEELTDE", {});
    Sets t;
    ASSERT_EQ(t.run(s), 0) << out.text();
    EXPECT_EQ(t.items(1), (I{3, 4, 5, 0}));
    EXPECT_EQ(t.items(2), (I{3, 4, 5, 0}));
    EXPECT_EQ((I{t.c.mex[2], t.c.mex[3], t.c.mex[7]}), (I{-1, -2, -6}));
    const R steel1 = t.c.row(3);
    EXPECT_EQ(steel1[1], 14.0);
    // Point k stands at index 2 * k and 2 * k + 1, after the two head words, so the seventh is at
    // 14 and 15.
    EXPECT_EQ(steel1[14], 600.0); // seventh point (600, 0.31)
    EXPECT_EQ(steel1[15], 0.31);
    EXPECT_EQ(steel1[29], 2000.0 * 0 + 0.001); // last point's factor, word 30
    EXPECT_EQ(t.c.row(5), t.c.row(4));         // steel items 2 and 3 share their points
    EXPECT_EQ(t.c.row(8)[1], 10.0);
    Store alu;
    // The first value is the curve-set number and the rest are materials, so this reaches 13 alone
    // and material 12 gets four zeros.
    alu.add("ALUMTDEP", {1, 13});
    Sets a;
    ASSERT_EQ(a.run(alu), 0) << out.text();
    EXPECT_EQ(a.items(1), (I{0, 0, 0, 0}));
    EXPECT_EQ(a.items(2), (I{6, 7, 8, 0}));
}

// A user record may replace a built-in set item by item. With {12, 0, 6} over steel items {3, 4,
// 5, 0}, the 0 keeps item 1 at 3, the 6 sets item 2 to row 2, and item 3 follows item 2. With four
// or more curves given, item 3 is its own and does not follow.
TEST(CurveSets, UserCurves) {
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        I items12;
    } cases[] = {
        {{{"USERTDEP", {12, 5, 6}}}, {1, 2, 2, 0}},          // two curves: item 3 = item 2
        {{{"USERTDEP", {12, 6, -1}}}, {2, 0, 0, 0}},         // negative: no curve, item 3 follows
        {{{"USERTDEP", {12, 5, 6, 5, 6, 5}}}, {1, 2, 1, 2}}, // beyond MXTHPR ignored
        // a steel set overridden: 0 leaves the item
        {{{"STEELTDE", {}}, {"USERTDEP", {12, 0, 6}}}, {3, 2, 2, 0}},
        // 0 as the second of two leaves items 2 and 3 as they were (no other record's curve)
        {{{"STEELTDE", {}}, {"USERTDEP", {13, 6, 6}}, {"USERTDEP", {12, 5, 0}}}, {1, 4, 5, 0}},
        {{{"STEELTDE", {1, 12}}, {"USERTDEP", {12, 5, 6}}}, {1, 2, 2, 0}},
    };
    for (const Case& k : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : k.records) s.add(kw, v);
        Sets t;
        ASSERT_EQ(t.run(s), 0) << out.text();
        EXPECT_EQ(t.items(1), k.items12) << k.records.back().first;
    }
}

// Two sets without a material list collide, as do two sets naming material 12. Two user records
// for one material collide too, unlike a user record over a built-in set. The list {12, 13, 12}
// fails on its length of 3 against two materials. A set number other than 1 is refused before a
// missing list matters.
TEST(CurveSets, Faults) {
    const std::string head = "\n  *** ERROR IN PROTDP ***\n\n\n   Error during read of \"";
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::string want;
    } cases[] = {
        {{{"STEELTDE", {}}, {"ALUMTDEP", {}}},
         head + "ALUMTDEP\" input \n   Multiple definition of default curve-set !\n"},
        {{{"STEELTDE", {2, 12}}}, head + "STEELTDE\" input \n   Illegal curve-set no. specified !\n"},
        {{{"STEELTDE", {2}}}, head + "STEELTDE\" input \n   Illegal curve-set no. specified !\n"},
        {{{"STEELTDE", {1, 12, 13, 12}}},
         head + "STEELTDE\" input \n   Too many materials specified          :          3\n"},
        {{{"STEELTDE", {1, 12}}, {"ALUMTDEP", {1, 12}}},
         head + "ALUMTDEP\" input \n   Multiple curve-set defined for mat.no. :         12\n"},
        {{{"STEELTDE", {1, 14}}},
         head + "STEELTDE\" input \n   Nonexsisting external material number  :         14\n"},
        {{{"USERTDEP", {12}}},
         head + "USERTDEP\" input \n   Too few parameters given              :          1\n"},
        {{{"USERTDEP", {12, 5, 6}}, {"USERTDEP", {12, 6, 5}}},
         head + "USERTDEP\" input \n   Multiple curve-set defined for mat.no. :         12\n"},
        {{{"USERTDEP", {12, 5, 9}}},
         head + "USERTDEP\" input \n   Reference to nonexisting depend no     :          9\n"},
    };
    for (const Case& k : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : k.records) s.add(kw, v);
        Sets t;
        EXPECT_EQ(t.run(s), -1) << k.want;
        EXPECT_EQ(out.text(), k.want);
    }
}

// Positive external numbers are printed in ascending order, 2 before 5, although 5 comes first in
// the table. The built-in curves follow as -1 and -2. A curve without points still gets its
// heading, and curve 7 is left out because its first word is not 0.
TEST(CurvePrint, OrderOfExternalNumbersAndEmptyCurve) {
    Listing out;
    const I mex = {5, 2, -1, -2, 7};
    R tmp(5 * 6, 0.0);
    tmp[1] = 1, tmp[2] = 20, tmp[3] = 1;              // curve 5: one point
    tmp[6 + 1] = 2, tmp[6 + 2] = 0, tmp[6 + 3] = 1.0; // curve 2: two points
    tmp[6 + 4] = 500, tmp[6 + 5] = 0.125;
    tmp[12 + 1] = 0;                  // curve -1: no point
    // The factor of this point is left at the 0 the vector started with, which gives the 0.000 in
    // the expected text.
    tmp[18 + 1] = 1, tmp[18 + 2] = 1; // curve -2: one point
    tmp[24] = 1, tmp[25] = 2;         // curve 7: a function, not printed
    int ierr = 0;
    PRIDEP(5, 6, view_of(mex), view_of(tmp), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Builds the expected block of one curve. The external number is right-aligned in ten
    // characters, so a minus sign takes one of the leading blanks.
    auto table = [](int ext, int n, const std::string& points) {
        return "\n\n               Temp_dep    Number of \n                  no        points   \n\n         "
               "  " +
               std::string(10 - std::to_string(ext).size(), ' ') + std::to_string(ext) + "         " +
               std::to_string(n) + "\n\n\n                 Temp       Factor   \n\n" + points;
    };
    const std::string want =
        "\n\n     -----     T E M P.   D E P E N D E N C Y   P A R A M E T E R S    -----\n" +
        table(2, 2, "                  0.000       1.000\n                500.000       0.125\n") +
        table(5, 1, "                 20.000       1.000\n") + table(-1, 0, "") +
        table(-2, 1, "                  1.000       0.000\n");
    EXPECT_EQ(out.text(), want);
    // The first listing is still open on its own unit, so the remaining calls write to unit 18.
    // With no curves nothing is printed, not even the title.
    Listing none(18);
    PRIDEP(0, 6, view_of(mex), view_of(tmp), 18, ierr);
    EXPECT_EQ(none.text(), "");
    // An external number of 0 is refused although curve 3 before it is valid.
    const I zero = {3, 0};
    PRIDEP(2, 6, view_of(zero), view_of(tmp), 18, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(none.text().find("\n  *** ERROR IN PRIDEP ***\n"), std::string::npos);
}

// Materials 12 (friction, type 2), 3 (type 1) and 20 (reference material naming 12); elements 40
// and 55; histories 3 and 7. The force-dependent record has six values with three materials in the
// model: its values are not a list of materials, so the count limit of the list form is not its.
struct TimeDep {
    // Materials are found by position: 12 is 1, 3 is 2 and 20 is 3. Likewise element 55 is 2 and
    // history 7 is 2, and these positions are what the expected rows contain.
    I matyp = {2, 1, 3}, mexmat = {12, 3, 20}, melex = {40, 55}, mexhst = {3, 7};
    R tmapa = R(3 * 8, -1.0);
    int ierr = 0;
    TimeDep() {
        // The rest of the reference row is cleared, because its words are material positions and
        // the start value -1 would not be one.
        for (int i = 0; i < 8; ++i) tmapa[16 + i] = 0.0;
        tmapa[16] = 1.0; // the reference material's first degree of freedom: material index 1
    }
    int run(const Store& s) {
        Pro_TimDepMat(s.view(), 3, view_of(matyp), view_of(mexmat), view_of(tmapa), 8, view_of(melex), 2, 2,
                      view_of(mexhst), Listing::LPU, ierr);
        return ierr;
    }
    // Returns the first six of the eight words of a material row. The words that Pro_TimDepMat
    // leaves alone keep their -1.
    R row(int m) const { return R(tmapa.begin() + 8 * (m - 1), tmapa.begin() + 8 * (m - 1) + 6); }
};

// The -987 after the material marks the force-dependent form, followed by element, force number
// and factor. Element 55 has position 2, so word 4 becomes 10 * 2 + 2 = 22, and word 5 is the
// factor 0.5. In the plain form both words are 0. Naming material 20 changes the row of material
// 12, which it refers to.
TEST(TimeDependentMaterials, ForceDependentAndHistoryForms) {
    ListingAndScreen u;
    Store s;
    s.add("TIMDEPMA", {7, 12, -987, 55, 2, 0.5});
    TimeDep t;
    ASSERT_EQ(t.run(s), 0) << u.listing();
    EXPECT_EQ(t.row(1), (R{-1, 2, 1.0, 22, 0.5, -1})); // 10 x index 2 of element 55 + 2
    EXPECT_EQ(u.screen(), "\n P_d Curve with ID:       12 is dependent on forces in elememt       55\n\n");
    Store h;
    h.add("TIMDEPMA", {3, 20});
    TimeDep r;
    ASSERT_EQ(r.run(h), 0);
    EXPECT_EQ(r.row(1), (R{-1, 1, 1.0, 0, 0, -1})); // through the reference material
}

// Material 3 has type 1 and is refused in either form, but with different texts. Zero and an
// unknown number are told apart for histories. The list of four materials exceeds the three in the
// model, even though 12 occurs twice in it.
TEST(TimeDependentMaterials, Faults) {
    const std::string head =
        "\n  *** ERROR IN Pro_TimDepMat ***\n\n\n   Error during read of \"TIMDEPMA\" input \n";
    struct Case {
        R values;
        std::string detail;
    } cases[] = {
        {{7, 3}, "   Time Dependency not available for     :          3\n"},
        {{0, 12}, "   Illegal external History  ID          :          0\n"},
        {{9, 12}, "   Nonexsisting external History  ID     :          9\n"},
        {{7, 12, 3, 20, 12}, "   Too many materials specified          :          4\n"},
        {{7, -2}, "   Illegal external Material ID          :         -2\n"},
        {{7, 14}, "   Nonexsisting Material                 :         14\n"},
        {{7, 12, -987, 56, 2, 0.5}, "   Nonexsisting Element                  :         56\n"},
        {{7, 3, -987, 55, 2, 0.5}, "   Wrong material type for Fric. Mat ID  :          3\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("TIMDEPMA", c.values);
        TimeDep t;
        EXPECT_EQ(t.run(s), -1) << c.detail;
        EXPECT_EQ(out.text(), head + c.detail);
    }
}

// Three elements of material 1 (type 1, E 2e11, yield 3.6e8, curves: E x 0.65 and yield x 0.89 at
// every temperature); element 3 has material 2 (type 2). Three load cases.
struct Fire {
    // Two materials are in use while the arrays have room for five, which leaves three rows for
    // reduced copies. The check raises nma as it adds them.
    int nma = 2, npass = 0, ierr = 0;
    I melmat = {1, 1, 2}, matyp = {1, 2, 0, 0, 0}, mexmat = {1, 2, 0, 0, 0}, melpas = {0, 0, 0},
      melex = {10, 20, 30};
    // Two curve numbers per material: material 1 uses curve 1 for E and curve 2 for yield, and
    // material 2 has none.
    I matdep = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // Each curve is a row of six words with two points, at 0 and 3000, of equal factor. The
    // reduction is thus the same at any temperature in that range, and the expected values do not
    // depend on interpolation.
    R tmapa = R(5 * 4, 0.0), tmpdep = {0, 2, 0, 0.65, 3000, 0.65, 0, 2, 0, 0.89, 3000, 0.89};
    R tempi = R(3 * 3 * 3, 0.0), chk = R(3 * 3, -1.0);
    Fire() { tmapa[0] = 2e11, tmapa[2] = 3.6e8, tmapa[3] = 7.0; }
    void temps(int e, const R& t) {
        // Nine words per load case and three per element: element 2 in the second case is at index
        // 9 + 3 = 12. The first of the three words is set and the other two stay 0.
        for (std::size_t l = 0; l < t.size(); ++l) tempi[9 * l + 3 * (e - 1)] = t[l];
    }
    // Temperatures, elements and materials go in as views on the members. The tests then read the
    // changed members, npass and nma included, so one Fire object should serve one run.
    void run(int ifire, FireThresholds lim = {}) {
        const FireTemperatures temperatures{
            .TEMPI = view_of(tempi), .NELLOA = 3, .MXTPEL = 3, .NLDCS = 3, .CHKTMP = view_of(chk)};
        const FireElements elements{.NEL = 3,
                                    .MELMAT = view_of(melmat),
                                    .MELPAS = view_of(melpas),
                                    .NPASS = npass,
                                    .MELEX = view_of(melex)};
        const FireMaterials materials{.NMA = nma,
                                      .NMASIZ = 5,
                                      .MATYP = view_of(matyp),
                                      .TMAPA = view_of(tmapa),
                                      .MXMAPR = 4,
                                      .MEXMAT = view_of(mexmat),
                                      .MATDEP = view_of(matdep),
                                      .TMPDEP = view_of(tmpdep),
                                      .MXDPPR = 6,
                                      .MXTHPR = 2};
        FireChk(ifire, temperatures, elements, materials, lim, Listing::LPU, ierr);
    }
};

// The size of ifire says how many load cases are added, at most the three that exist. Its sign
// says how: a positive value adds everything, so 300 - 200 = 100, and a negative one skips falling
// temperatures, so -3 on {300, -200, 100} gives 400.
TEST(FireCheck, AccumulatedTemperature) {
    struct Case {
        int ifire;
        R t;
        double want;
    } cases[] = {
        {2, {300, 400}, 700},   {-2, {300, 400}, 700},       {2, {300, -200}, 100},
        {-2, {300, -200}, 300}, {-3, {300, -200, 100}, 400}, {5, {300, 400, 50}, 750}, // 5 > NLDCS: 3 cases
    };
    for (const Case& c : cases) {
        ListingAndScreen u;
        Fire f;
        f.temps(1, c.t);
        f.run(c.ifire);
        EXPECT_EQ(f.chk[0], c.want) << c.ifire;
        EXPECT_EQ(f.ierr, 0);
    }
}

// Element 1 melts and turns passive. Element 2 shares its material, so the reduction may not touch
// material 1: a copy is appended as material 3 with external number -3, and element 2 is pointed
// to it. Element 3 is as hot as element 1 but has type 2.
TEST(FireCheck, MeltedAndReducedElements) {
    ListingAndScreen u;
    Fire f;
    f.temps(1, {1300}); // above the default 1200: melted
    f.temps(2, {700});  // reduced copy
    f.temps(3, {1300}); // friction material: never melts
    f.run(1);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.npass, 1);
    EXPECT_EQ(f.melpas, (I{1, 0, 0}));
    EXPECT_EQ(f.nma, 3);
    EXPECT_EQ(f.melmat, (I{1, 3, 2}));
    EXPECT_EQ(f.mexmat[2], -3);
    EXPECT_EQ(f.matyp[2], 1);
    // The copy starts at index 8, since rows have four words. E and yield are scaled by their
    // curves, and the 7.0 in word 4 is taken over unchanged.
    EXPECT_EQ(f.tmapa[8], 0.65 * 2e11);
    EXPECT_EQ(f.tmapa[10], 0.89 * 3.6e8);
    EXPECT_EQ(f.tmapa[11], 7.0);
    EXPECT_EQ(f.tmapa[0], 2e11); // the source unchanged
    EXPECT_NE(u.screen().find(" Melted Element :         10\n"), std::string::npos) << u.screen();
    EXPECT_NE(u.screen().find(" RedY Threshold: "), std::string::npos);
    // a yield threshold above 0.89 melts the reduced element as well
    ListingAndScreen v;
    Fire g;
    g.temps(2, {700});
    // The yield factor 0.89 is below 0.9, so element 2 melts at 700 and no reduced material is
    // added: nma stays 2.
    g.run(1, {0.9, 0.0, 0.0});
    EXPECT_EQ(g.npass, 1);
    EXPECT_EQ(g.melpas, (I{0, 1, 0}));
    EXPECT_EQ(g.nma, 2);
    // an element already passive melts without being counted again
    ListingAndScreen w;
    Fire p;
    p.temps(1, {1300});
    // npass has to agree with the marks in melpas, so both are set together.
    p.melpas[0] = 1, p.npass = 1;
    p.run(1);
    EXPECT_EQ(p.npass, 1);
    EXPECT_EQ(p.melpas, (I{1, 0, 0}));
    // the check switched off: nothing
    Fire off;
    off.temps(1, {1300});
    off.run(0);
    // The untouched start value shows that the temperatures are not even accumulated when ifire is
    // 0.
    EXPECT_EQ(off.chk[0], -1.0);
    EXPECT_EQ(off.npass, 0);
}

// The list is stored as positions in mexmat and in the order of the record, so 7 and 9 become 2
// and 1. Numbers are handled one by one: in {1, 3, 0} the 3 is already stored as position 3 when
// the 0 is refused, and it stays there. Callers must therefore look at ierr before using matinv.
TEST(InvisibleMaterials, ListAndFaults) {
    const I mexmat = {9, 7, 3};
    struct Case {
        std::vector<R> records;
        int ierr;
        I matinv;
        std::string want;
    } cases[] = {
        {{{1, 7, 9}, {1, 3}}, 0, {2, 1}, ""}, // the second record ignored
        {{{2, 7}}, -1, {0, 0}, "\n  *** ERROR IN Pro_Invis ***\n"},
        {{{1}},
         -1,
         {0, 0},
         "\n  *** ERROR IN Pro_Invis ***\n\n\n   Error during read of *INVISIBL*  input: \n"
         "   Too few parameters given      :          1\n"},
        {{{1, 3, 0}},
         -1,
         {3, 0},
         "\n  *** ERROR IN Pro_Invis ***\n\n\n   Error during read of *INVISIBL*  input: \n"
         "   Illegal Material ID number :          0\n"},
        {{{1, 4}},
         -1,
         {0, 0},
         "\n  *** ERROR IN Pro_Invis ***\n\n\n   Error during read of *INVISIBL*  input: \n"
         "   Nonexisiting  Material ID number :          4\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const R& r : c.records) s.add("INVISIBL", r);
        I matinv(2, 0);
        int ierr = 0;
        Pro_Invis(s.view(), 2, 3, view_of(mexmat), view_of(matinv), Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(matinv, c.matinv);
        EXPECT_EQ(out.text(), c.want);
    }
}

} // namespace
} // namespace zerin
