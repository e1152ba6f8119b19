// Element coefficient sets: sets of pairs, combinations and blade polars, their assignment by the
// list types, the records each element gets, the reference dimensions by section type and the faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/element_coefficients.hpp"
#include "model/cross_sections.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

// Record length in words of both tables, coeffs by set and elm by element. rec() uses it as its
// stride, so the record of internal element e begins 40 (e - 1) words into elm.
constexpr int kWords = 40; // MxCoefPr of the tests

// A pipe beam 101 (D 1.2), a box beam 102 (2.0 by 3.0) and three blade elements 103, 104, 105 at the
// radial positions 0.2, 0.8 and 0.5; the wind parameters of the two sections.
struct Rotor : SmallModel {
    // winpar has three words per section, 11 to 13 for the pipe and 21 to 23 for the box. tblade
    // has three words per blade element, the third being the radial position.
    std::vector<double> winpar{11, 12, 13, 21, 22, 23}, coeffs, elm, tblade{0, 0, 0.2, 0, 0, 0.8, 0, 0, 0.5};
    // mel2blad leads from the internal element number to the blade element, with 0 for none, as
    // for 101 and 102. mptblade holds 1-based starts in tblade: blade element 2 starts at word 4,
    // so its 0.8 is word 6.
    std::vector<std::int32_t> mel2blad{0, 0, 1, 2, 3}, mptblade{1, 4, 7},
        mscra = std::vector<std::int32_t>(5);
    std::string listing;
    int ierr = 0;
    Rotor() {
        const int pipe = section(1, 1, {0.0, 1.2, 0.02}), box = section(2, 3, {2.0, 0, 0, 0, 3.0});
        for (int k = 0; k < 5; ++k)
            element(101 + k, 15, {node(0, 0, -k), node(0, 0, -k - 1)}, k == 1 ? box : pipe);
    }
    // Both tables are refilled with -7 on each call, so one Rotor can run several times and
    // unwritten words show. They are sized by kWords whatever the argument says; a larger one fits
    // only the buffer fault, where Pro_Coeffs must return before it writes records of that length.
    int run(const RecordStoreBuilder& s, int words = kWords) {
        coeffs.assign(static_cast<std::size_t>(kWords) * 4, -7.0);
        elm.assign(static_cast<std::size_t>(kWords) * 5, -7.0);
        Listing out;
        const BladeTables B{3, mel2blad.data(), mptblade.data(), tblade.data()};
        Pro_Coeffs(s.view(), view(), hydro_test_services(), winpar.data(), 3, coeffs.data(), words, 4,
                   elm.data(), mscra.data(), B, Listing::LPU, ierr);
        listing = out.text();
        return ierr;
    }
    // Words from to to of the record of internal element e, all counted from 1 and both ends
    // included: rec(3, 4, 19) covers offsets 83 to 98 of elm, 16 words.
    std::vector<double> rec(int e, int from, int to) const {
        return std::vector<double>(elm.begin() + kWords * (e - 1) + (from - 1),
                                   elm.begin() + kWords * (e - 1) + to);
    }
};

// A blade set of type 7: stations at 0.2 and 0.8, three rows (angle, Cl, Cd) each.
std::vector<double> blade_set(int id) {
    // The order is identifier, type, number of stations (2), rows per station (3), then for each
    // station its radial position followed by its rows. The value count depends on both numbers,
    // so changing either one means changing the list too.
    return {double(id), 7,    2,   3,   0.2,  -10,  -0.5, 0.02, 0,    0.1, 0.01, 10,
            0.9,        0.03, 0.8, -10, -0.7, 0.04, 0,    0.3,  0.03, 10,  1.1,  0.05};
}

// Without an assigned set the first three words are the wind parameters of the element's section,
// and the zero in word 4 shows that the -7 filling was overwritten.
TEST(ElementCoefficients, WindParametersWithoutSets) {
    Rotor r;
    ASSERT_EQ(r.run(RecordStoreBuilder()), 0) << r.listing;
    EXPECT_EQ(r.rec(1, 1, 4), (std::vector<double>{11, 12, 13, 0}));
    EXPECT_EQ(r.rec(2, 1, 4), (std::vector<double>{21, 22, 23, 0}));
}

// An assigned set replaces words 1 to 3 by the section type and two reference dimensions. Words 4
// to 7 count the pairs of each kind, and the pairs (angle, value) follow from word 8 in that
// order. The combination gives counts 1, 0, 0, 2: the Ct pair (0, 0.1) comes first, then the Cm
// pairs (0, 0.4) and (10, 0.5). The zero that ends most expected records checks that nothing
// follows the last pair.
TEST(ElementCoefficients, SetsOfPairsAndCombinations) {
    struct Case {
        const char* what;
        RecordStoreBuilder records;
        int e;
        std::vector<double> record; // words 1 .. size
    } const cases[] = {
        {"a Cd set by element number",
         RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1.0, 90, 1.2}).add("ELMCOEFF", {1, -1, 101}),
         1,
         {1, 1.2, 1.2, 0, 2, 0, 0, 0, 1.0, 90, 1.2, 0}},
        {"by the sections' surface type",
         RecordStoreBuilder().add("W_COEFFS", {1, 2, 0, 0.3}).add("ELMCOEFF", {1, 3}),
         2,
         {3, 2.0, 3.0, 0, 0, 1, 0, 0, 0.3, 0}},
        {"by section number",
         RecordStoreBuilder().add("W_COEFFS", {1, 4, 0, 0.3}).add("ELMCOEFF", {1, 1, 2}),
         2,
         {3, 2.0, 3.0, 0, 0, 0, 1, 0, 0.3, 0}},
        {"a combination of a Ct and a Cm set",
         RecordStoreBuilder()
             .add("W_COEFFS", {1, 5, 0, 0.1})
             .add("W_COEFFS", {2, 4, 0, 0.4, 10, 0.5})
             .add("W_COEFFS", {3, 6, 1, 2})
             .add("ELMCOEFF", {3, -4}),
         1,
         {1, 1.2, 1.2, 1, 0, 0, 2, 0, 0.1, 0, 0.4, 10, 0.5, 0}},
        {"the last of two sets of one kind in a combination",
         RecordStoreBuilder()
             .add("W_COEFFS", {1, 1, 0, 0.1})
             .add("W_COEFFS", {2, 1, 0, 0.2})
             .add("W_COEFFS", {3, 6, 1, 2})
             .add("ELMCOEFF", {3, -1, 101}),
         1,
         {1, 1.2, 1.2, 0, 1, 0, 0, 0, 0.2, 0}},
    };
    for (const Case& c : cases) {
        Rotor r;
        ASSERT_EQ(r.run(c.records), 0) << c.what << r.listing;
        EXPECT_EQ(r.rec(c.e, 1, static_cast<int>(c.record.size())), c.record) << c.what;
    }
    // a section type without reference dimensions of its own; list type 1 without identifiers takes
    // the pipes only
    Rotor r;
    // The box keeps its wind parameters in words 1 to 3, which is how the test sees that no set
    // reached it.
    ASSERT_EQ(r.run(RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1.0}).add("ELMCOEFF", {1, 1})), 0);
    EXPECT_EQ(r.rec(1, 4, 5), (std::vector<double>{0, 1}));
    EXPECT_EQ(r.rec(2, 1, 3), (std::vector<double>{21, 22, 23}));
}

TEST(ElementCoefficients, BladePolarsAtTheStations) {
    Rotor r;
    // The interpolation reports to unit 6 rather than to the listing, so the run is wrapped to
    // collect that text; its return code is checked afterwards through r.ierr.
    std::string screen = capture_text(6, [&] {
        r.run(RecordStoreBuilder().add("W_COEFFS", blade_set(7)).add("ELMCOEFF", {7, -1, 103, 104, 105}));
    });
    ASSERT_EQ(r.ierr, 0) << r.listing;
    // at a station exactly its polars: Cd (column 3) as kind 1, Cl (column 2) as kind 2
    EXPECT_EQ(r.rec(3, 4, 19),
              (std::vector<double>{0, 3, 3, 0, -10, 0.02, 0, 0.01, 10, 0.03, -10, -0.5, 0, 0.1, 10, 0.9}));
    EXPECT_EQ(r.rec(4, 8, 13), (std::vector<double>{-10, 0.04, 0, 0.03, 10, 0.05}));
    // halfway: the mean of the two stations
    const std::vector<double> mid = r.rec(5, 14, 19);
    // Words 14 to 19 are the Cl pairs, behind 7 leading words and 6 words of Cd pairs. Element 105
    // lies at 0.5, midway between 0.2 and 0.8: at -10 degrees (-0.5 - 0.7) / 2 = -0.6. The angles
    // are not averaged away, as both stations share them.
    const double want[] = {-10, -0.6, 0, 0.2, 10, 1.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(mid[k], want[k], 1e-15) << k;
    EXPECT_NE(screen.find("Xi, iLow  & iHigh :"), std::string::npos);
    // a blade set needs exactly R (c P + 1) station values: 4 + 2 x (3 x 3 + 1) = 24
    std::vector<double> shortset = blade_set(7), longset = blade_set(7);
    shortset.pop_back();
    longset.push_back(0.0);
    // No ELMCOEFF record is needed: the length of a set is checked even when no element uses it.
    EXPECT_EQ(r.run(RecordStoreBuilder().add("W_COEFFS", shortset)), -1);
    EXPECT_NE(
        r.listing.find(
            "   Too few parameters given      :         23\n   For Coefficient ID            :          7\n"),
        std::string::npos)
        << r.listing;
    EXPECT_EQ(r.run(RecordStoreBuilder().add("W_COEFFS", longset)), -1);
    EXPECT_NE(r.listing.find("   Too many parameters given     :         25\n"), std::string::npos)
        << r.listing;
}

// Faults of the sets come first, then those of their assignment, and last a record length of 10000
// words against a buffer of 9999. That last case has no records at all, so the size is checked
// regardless of input. The texts are searched for, not compared whole, and therefore need only be
// part of the listing.
TEST(ElementCoefficients, FaultsNameTheRecordAndTheValue) {
    struct Case {
        RecordStoreBuilder records;
        const char* lines;
        int words = kWords;
    } const cases[] = {
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0}),
         "   Error during read of *W_COEFFS*  input: \n   Too few parameters given      :          3\n"
         "   For Coefficient ID            :          1\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1}).add("W_COEFFS", {1, 2, 0, 1}),
         "   Cofficient Doubly Defined     :          1\n"},
        {RecordStoreBuilder().add("W_COEFFS", {0, 1, 0, 1}),
         "   Illegal Coefficient ID        :          0\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 9, 0, 1}),
         "   Illegal Coefficient Type      :          9\n   For Coefficient ID            :          1\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 6, 5}),
         "   Nonexistent Coefficient ID    :          5\n   Specified under Combine ID    :          1\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1}).add("ELMCOEFF", {5, -1, 101}),
         "   Error during read of *ELMCOEFF*  input: \n   Illegal Coefficient ID        :          5\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1}).add("ELMCOEFF", {1, 3, 77}),
         "   Nonexistent Geometry    ID    :         77\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1}).add("ELMCOEFF", {1, -6}),
         "   Illegal List Type             :         -6\n"},
        {RecordStoreBuilder().add("W_COEFFS", {1, 1, 0, 1}).add("ELMCOEFF", {1}),
         "   Too few parameters given      :          1\n"},
        // a blade set on an element that is no blade element has no radial position
        {RecordStoreBuilder().add("W_COEFFS", blade_set(7)).add("ELMCOEFF", {7, -1, 101}),
         "   No blade element for element  :        101\n   For Coefficient ID            :          7\n"},
        {RecordStoreBuilder(),
         "\n  *** ERROR IN Pro_Coeffs ***\n   Local Buffer too small               \n"
         "   Buffer Size                   :       9999\n   Needed Size                   :      10000\n",
         10000},
    };
    for (const Case& c : cases) {
        Rotor r;
        EXPECT_EQ(r.run(c.records, c.words), -1) << c.lines;
        EXPECT_NE(r.listing.find("\n  *** ERROR IN Pro_Coeffs ***\n"), std::string::npos) << r.listing;
        EXPECT_NE(r.listing.find(c.lines), std::string::npos) << r.listing;
    }
}

// Pro_Coeffs2 is called directly with an empty combination, so only the section type and the two
// dimensions in words 1 to 3 of each record are of interest.
TEST(ElementCoefficients, ReferenceDimensionsBySectionType) {
    SmallModel m;
    // an arbitrary section of the points (0, 0), (4, 0), (4, 2): 4 wide, 2 high
    std::vector<double> arb(10, 0.0), xy{0, 0, 4, 0, 4, 2}, t{0.01, 0.01};
    // Point numbers count from 1: the two segments join points 1-2 and 2-3.
    std::vector<std::int32_t> ij{1, 2, 2, 3};
    int npt = 3, nseg = 2;
    SecPtPk(arb.data(), xy.data(), t.data(), ij.data(), npt, nseg, 1);
    const int wing1 = m.section(1, 6, {0, 1, 0.5}), wing2 = m.section(2, 6, {0, 2, 0.5, 0.1});
    // The 9.9 is there to be noticed: if it were taken as the dimension, element 2 would not show
    // the 1.0 expected below.
    const int other = m.section(3, 6, {0, 3, 9.9}), seg = m.section(4, 9, arb);
    const int a = m.node(0, 0, 0), b = m.node(0, 0, -10);
    // The element order matters. Element 2 takes over the dimension of the wing before it, so
    // wing2 with its 1.0 has to come first; wing1, with 0.5, follows only as element 3 and would
    // give a different result.
    m.element(1, 15, {a, b}, wing2);
    m.element(2, 15, {a, b}, other);
    m.element(3, 15, {a, b}, wing1);
    m.element(4, 15, {a, b}, seg);
    std::vector<double> elm(4 * kWords, 0.0), comb(kWords, 0.0);
    int e = 0;
    const HydroModel E = m.view();
    // Ascending order is required, since element 2 depends on what element 1 produced.
    for (int k = 1; k <= 4; ++k) Pro_Coeffs2(k, elm.data(), comb.data(), E, kWords, Listing::LPU, e);
    auto dims = [&](int k) {
        return std::vector<double>{elm[kWords * (k - 1)], elm[kWords * (k - 1) + 1],
                                   elm[kWords * (k - 1) + 2]};
    };
    EXPECT_EQ(dims(1), (std::vector<double>{6, 1.0, 1.0})); // 0.5 + 0.1 x 10/2
    EXPECT_EQ(dims(2), (std::vector<double>{6, 1.0, 1.0})); // the previous wing's
    EXPECT_EQ(dims(3), (std::vector<double>{6, 0.5, 0.5}));
    EXPECT_EQ(dims(4), (std::vector<double>{9, 4.0, 2.0})); // width, then height
}

} // namespace
} // namespace zerin::testing
