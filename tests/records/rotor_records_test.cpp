// Rotor, tower and pitch records on six hand-made elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/rotor_records.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::ListingAndScreen;
using testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Records = std::vector<std::pair<std::string, R>>;

// Words per record of the flat tables: kMill for WMILLDAT, kGe per cross-section in tsugeo, kNpM
// integers and kNpT reals per blade element in mblade and tblade.
constexpr int kMill = 40, kGe = 10, kNpM = 5, kNpT = 50;

// Elements 1 .. 6: 1 - 4 of cross-section 1 (surface type 6, a straight profile: no twist; 2.5 in its
// word 6, the aerodynamic offset), 5 of cross-section 2 (a shaped profile, twist 4.5 in word 7 and 3.5 in
// word 8), 6 of cross-section 3 (surface type 1); nodes 11 - 13.
struct Rotor {
    // melex and mnpex hold external numbers by internal index, melgeo gives the cross-section of
    // each element and msutyp the surface type of each cross-section. mel2blad starts at -1, so a
    // 0 found after a run was written by it.
    I melex{1, 2, 3, 4, 5, 6}, melgeo{1, 1, 1, 1, 2, 3}, mnpex{11, 12, 13}, msutyp{6, 6, 1},
        mel2blad = I(6, -1);
    // wmilldat is filled with -1 for the same reason: a run without tower records has to write its
    // zeros.
    R tsugeo = R(3 * kGe, 0.0), wmilldat = R(kMill, -1.0), ctrl;
    I mblade, mpmblade, mptblade;
    R tblade;
    RotorTables T;
    Rotor(int nblade, int nbladelm) {
        // Word 2 of a cross-section is its form: 1 for the straight profile, 2 for the shaped one.
        // Word w of cross-section g sits at index kGe * (g - 1) + w - 1, so the twist in word 7 of
        // the second one is at kGe + 6.
        tsugeo[1] = 1;
        tsugeo[5] = 2.5;
        tsugeo[kGe + 1] = 2;
        tsugeo[kGe + 6] = 4.5;
        tsugeo[kGe + 7] = 3.5;
        // The tables get their final size before T takes views of them, since the tests read the
        // results back through these vectors. The pointer arrays need one entry more than there
        // are blade elements, for the end of the last block.
        mblade.assign(kNpM * nbladelm + 1, 0);
        tblade.assign(kNpT * nbladelm + 1, 0.0);
        mpmblade.assign(nbladelm + 1, 0);
        mptblade.assign(nbladelm + 1, 0);
        T = RotorTables{6,
                        3,
                        kGe,
                        view_of(melex),
                        view_of(melgeo),
                        view_of(mnpex),
                        view_of(msutyp),
                        view_of(tsugeo),
                        nblade,
                        nbladelm,
                        kNpM,
                        kNpT,
                        kMill,
                        view_of(mblade),
                        view_of(mpmblade),
                        view_of(tblade),
                        view_of(mptblade),
                        view_of(mel2blad),
                        view_of(wmilldat),
                        0,
                        0,
                        {}};
    }
    // the first controller: type K, offset 10, pitch elements P at words 11 .. 13
    void control(int k, R p) {
        // Word 2 holds the offset of the pitch elements, so with 10 the element for blade 1 is in
        // word 11, at index 10, and the following blades come right after it.
        ctrl.assign(40, 0.0);
        ctrl[0] = k;
        ctrl[1] = 10;
        for (std::size_t b = 0; b < p.size(); ++b) ctrl[10 + b] = p[b];
        T.nControl = 1;
        T.MxCtrlPr = 40;
        // Taken after assign(), which may move the storage of ctrl.
        T.CTRLDATA = view_of(ctrl);
    }
    int run(const Records& records) {
        RecordStoreBuilder s;
        // The order of the list is kept, and it matters: blade elements are numbered in the order
        // of their BLADELEM records.
        for (const auto& [kw, v] : records) s.add(kw, v);
        int ierr = 0;
        Pro_MillDat(s.view(), T, testing::Listing::LPU, ierr);
        return ierr;
    }
    // word K of WMILLDAT
    double w(int k) const { return wmilldat[k - 1]; }
};

// Blade 2 of elements 1, 2, 3 with value 5 of 0.5, 0.75 and 0.9, turned by element 4.
const Records kBlade2 = {{"BLADELEM", {1, 2, 0.1, 0.2, 0.5, 0.3}},
                         {"BLADELEM", {2, 2, 0.1, 0.2, 0.75, 0.3}},
                         {"BLADELEM", {3, 2, 0.1, 0.2, 0.9, 0.3}},
                         {"PITCHELM", {4, 1, 2}}};

// Takes the first list by value, so the shared constants stay unchanged when a test extends them.
Records with(Records r, const Records& more) {
    r.insert(r.end(), more.begin(), more.end());
    return r;
}

// Codes 1 to 6 of a tower: six coordinates, then one value each. The hub node, code 7, is left out
// on purpose; each test that needs a complete tower adds it, and MissingHubNode relies on its
// absence.
const Records kTower = {{"TOWERPAR", {1, 0, 0, 0, 0, 0, 90}},
                        {"TOWERPAR", {2, 5}},
                        {"TOWERPAR", {3, 0.7}},
                        {"TOWERPAR", {4, 6.0}},
                        {"TOWERPAR", {5, 2}},
                        {"TOWERPAR", {6, 6}}};

TEST(RotorRecords, BladesWithoutTowerParameters) {
    ListingAndScreen units;
    Rotor r(2, 3);
    ASSERT_EQ(r.run(kBlade2), 0) << units.listing();
    // Word 1 stays 0 too, which tells a run without tower records from a complete one, where it
    // holds kMill.
    EXPECT_EQ(r.wmilldat, R(kMill, 0.0));
    EXPECT_EQ(r.mel2blad, (I{1, 2, 3, 0, 0, 0}));
    // Pointers count from 1 and step by kNpM = 5; the fourth, 16, marks the end of the third
    // block.
    EXPECT_EQ(I(r.mpmblade.begin(), r.mpmblade.end()), (I{1, 6, 11, 16}));
    EXPECT_EQ(I(r.mblade.begin() + 5, r.mblade.begin() + 8), (I{2, 2, 4})); // blade, element, pitch element
    EXPECT_EQ(R(r.tblade.begin() + kNpT, r.tblade.begin() + kNpT + 4), (R{0.1, 0.2, 0.75, 0.3}));
    EXPECT_EQ(r.tblade[kNpT + 41], 0.0); // a straight profile has no twist
}

TEST(RotorRecords, TurbineData) {
    ListingAndScreen units;
    Rotor r(2, 3);
    // Code 12 carries 0.999, just under the 1.0 that RefusedInput expects to be rejected.
    ASSERT_EQ(r.run(with(with(kBlade2, kTower), {{"TOWERPAR", {7, 12}}, {"TOWERPAR", {12, 0.999}}})), 0)
        << units.listing();
    EXPECT_EQ(r.w(1), kMill); // complete
    EXPECT_EQ(r.w(7), 90.0);
    EXPECT_EQ(r.w(8), 5.0);   // tower element
    EXPECT_EQ(r.w(12), 6.0);  // rotor normal element
    EXPECT_EQ(r.w(13), 12.0); // hub node, external
    EXPECT_EQ(r.w(14), 0.0);  // blade 1 has no element
    // Value 5 of the three records is 0.5, 0.75 and 0.9, so the second is the first above 0.7.
    EXPECT_EQ(r.w(15), 2.0);  // blade 2: its first blade element beyond 0.7
    EXPECT_EQ(r.w(17), 1.0);  // IndWinSW absent: 1
    EXPECT_EQ(r.w(21), 1.0);  // iDynStal absent: 1
    EXPECT_DOUBLE_EQ(r.w(18), 0.999);
    EXPECT_EQ(r.w(19), 0.0); // absent Syrup factors: 0
    EXPECT_EQ(units.screen(), "");
}

TEST(RotorRecords, RepresentativeElementIsTheBladeElementNumber) {
    ListingAndScreen units;
    Rotor r(1, 2);
    // element 3 is blade element 1: the induction reads the blade element's record, number 1
    ASSERT_EQ(r.run(with({{"BLADELEM", {3, 1, 0.1, 0.2, 0.9, 0.3}},
                          {"BLADELEM", {1, 1, 0.1, 0.2, 0.8, 0.3}},
                          {"PITCHELM", {4, 1, 1}}},
                         with(kTower, {{"TOWERPAR", {7, 12}}}))),
              0)
        << units.listing();
    // Both records lie above 0.7 and the first one given is chosen. It belongs to element 3, so a
    // 3 here would mean that the element number had been stored instead of the blade element
    // number.
    EXPECT_EQ(r.w(14), 1.0);
}

TEST(RotorRecords, TowerNodesInsteadOfCoordinates) {
    ListingAndScreen units;
    Rotor r(2, 3);
    // Skips the first record of kTower, the coordinates, so that code 16 with two nodes has to
    // take their place; code 1 must therefore stay first in that list.
    Records tower(kTower.begin() + 1, kTower.end());
    tower.push_back({"TOWERPAR", {16, 11, 12}});
    tower.push_back({"TOWERPAR", {7, 13}});
    ASSERT_EQ(r.run(with(kBlade2, tower)), 0) << units.listing();
    EXPECT_EQ(r.w(1), kMill);
    // Words 2 to 7, the coordinates, stay 0 while words 22 and 23 hold the external node numbers
    // as given.
    EXPECT_EQ(R(r.wmilldat.begin() + 1, r.wmilldat.begin() + 7), R(6, 0.0));
    EXPECT_EQ(r.w(22), 11.0);
    EXPECT_EQ(r.w(23), 12.0);
}

// Every code of the documented WMILLDAT layout lands in its word: 9 Cd, 10 the diameter, 11 the cone
// angle, 17 IndWinSW, 18 .. 20 the Syrup factors, 21 iDynStal, 24 SyrupGWF; codes without a word (8,
// 20) are passed over and leave the words as they are.
TEST(RotorRecords, EachTowerCodeIntoItsWord) {
    ListingAndScreen units;
    Rotor r(2, 3);
    // Code and word differ: code 11 goes to word 17, codes 12 to 14 to words 18 to 20, code 15 to
    // word 21 and code 17 to word 24. The zeros for codes 11 and 15 show that a given 0 is not
    // replaced by the default 1.
    const Records more = {{"TOWERPAR", {7, 12}},   {"TOWERPAR", {11, 0.0}},  {"TOWERPAR", {12, 0.25}},
                          {"TOWERPAR", {13, 0.5}}, {"TOWERPAR", {14, 0.75}}, {"TOWERPAR", {15, 0.0}},
                          {"TOWERPAR", {17, 0.125}}, {"TOWERPAR", {8, 7.0}},   {"TOWERPAR", {20, 7.0}}};
    ASSERT_EQ(r.run(with(with(kBlade2, kTower), more)), 0) << units.listing();
    EXPECT_EQ(r.w(9), 0.7);
    EXPECT_EQ(r.w(10), 6.0);
    EXPECT_EQ(r.w(11), 2.0);
    EXPECT_EQ(r.w(17), 0.0); // IndWinSW given as 0 stays 0
    EXPECT_EQ(r.w(18), 0.25);
    EXPECT_EQ(r.w(19), 0.5);
    EXPECT_EQ(r.w(20), 0.75);
    EXPECT_EQ(r.w(21), 0.0); // iDynStal given as 0 stays 0
    EXPECT_EQ(r.w(24), 0.125);
    // With tower records present, a word that no code fills holds this value; without them all 40
    // words are expected to be 0.
    EXPECT_EQ(r.w(25), 3.402823466e38); // untouched by codes 8 and 20
}

TEST(RotorRecords, MissingHubNode) {
    ListingAndScreen units;
    Rotor r(2, 3);
    EXPECT_EQ(r.run(with(kBlade2, kTower)), -1);
    const std::string warning =
        "\n   Warning during read of *TOWERPAR*  input: \n   Missing definition of         : HUB_Node\n";
    // The warning goes to both the screen and the listing, the closing error line to the listing
    // alone.
    EXPECT_EQ(units.screen(), warning);
    EXPECT_EQ(units.listing(), warning + "\n  *** ERROR IN Pro_MillDat ***\n");
}

// Parameter counts in the messages include the code: {1, 0, 0, 0} counts as 4. An element number
// of 0 or a node number of -1 is reported as an illegal ID, while a positive number that is not in
// the model, such as element 9, is reported as nonexistent.
TEST(RotorRecords, RefusedInput) {
    struct Case {
        int nblade, nbladelm;
        Records records;
        std::string line;
    } cases[] = {
        {2, 3, with(kBlade2, {{"TOWERPAR", {12, 1.0}}}), "   Illegal Syrup Value           : "},
        {2, 3, with(kBlade2, {{"TOWERPAR", {17, -0.5}}}), "   Illegal Syrup Value           : "},
        {2, 3, with(kBlade2, {{"TOWERPAR", {1, 0, 0, 0}}}), "   Too few parameters given      :          4\n"},
        {2, 3, with(kBlade2, {{"TOWERPAR", {16, 11}}}), "   Too few parameters given      :          2\n"},
        {2, 3, with(kBlade2, {{"TOWERPAR", {2, 9}}}), "   Nonexising Element            :          9\n"},
        {2, 3, with(kBlade2, {{"TOWERPAR", {6, 0}}}), "   Illegal Element ID            :          0\n"},
        {2, 3, with(kBlade2, {{"TOWERPAR", {7, 14}}}), "   Nonexising Node               :         14\n"},
        {2, 3, with(kBlade2, {{"TOWERPAR", {16, 11, -1}}}), "   Illegal Node    ID            :         -1\n"},
        {2,
         1,
         {{"BLADELEM", {1, 1, 0, 0, 0, 0}}},
         "   Missing Pitch element for Blade Element:          1\n"},
        {2, 1, {{"BLADELEM", {6, 1, 0, 0, 0, 0}}}, "   Illegal Cross Section for Elem:          6\n"},
        {2, 1, {{"BLADELEM", {9, 1, 0, 0, 0, 0}}}, "   Nonexising Element            :          9\n"},
        {2, 1, {{"BLADELEM", {1, 1, 0, 0, 0}}}, "   Too few parameters given      :          5\n"},
        {2,
         1,
         {{"BLADELEM", {1, 1, 0, 0, 0, 0}}, {"PITCHELM", {4, 1, 3}}},
         "   Illegal blade number          :          3\n"},
        {4, 1, {{"BLADELEM", {1, 1, 0, 0, 0, 0}}}, "   Too many blades, at most 3    :          4\n"},
        {2,
         2,
         {{"BLADELEM", {1, 1, 0, 0, 0, 0}},
          {"BLADELEM", {2, 2, 0, 0, 0, 0}},
          {"PITCHELM", {4, 1, 1}},
          {"PITCHELM", {4, 1, 2}}},
         "   Same pitch elem used for several blades\n"},
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        // A new model per case, since a run writes into its tables; nbladelm equals the number of
        // BLADELEM records in the case.
        Rotor r(c.nblade, c.nbladelm);
        EXPECT_EQ(r.run(c.records), -1) << c.line;
        EXPECT_NE(units.listing().find("  *** ERROR IN Pro_MillDat ***\n"), std::string::npos)
            << units.listing();
        // A search instead of a full comparison, because line may be just the beginning of a
        // message, as for the Syrup values.
        EXPECT_NE(units.listing().find(c.line), std::string::npos) << units.listing();
    }
}

TEST(RotorRecords, ChordOfAnUnknownFormRefused) {
    ListingAndScreen units;
    Rotor r(2, 2);
    r.tsugeo[1] = 3; // cross-section 1 of form 3 is no wing profile
    // Element 5 lies on cross-section 2, still of form 2, and passes; element 1 is refused for its
    // form although its surface type is still 6.
    EXPECT_EQ(r.run({{"BLADELEM", {5, 1, 0, 0, 0, 0}}, {"BLADELEM", {1, 1, 0, 0, 0, 0}}}), -1);
    EXPECT_NE(units.listing().find("   Illegal Cross Section for Elem:          1\n"), std::string::npos)
        << units.listing();
}

TEST(RotorRecords, PitchElementsFromTheController) {
    ListingAndScreen units;
    Rotor r(2, 2);
    // No PITCHELM records follow, which RefusedInput shows to be an error without a controller.
    // Blade 1 takes element 3 and blade 2 element 4; the 0 fills the slot of a third blade that
    // this rotor lacks.
    r.control(4, {3, 4, 0});
    ASSERT_EQ(r.run({{"BLADELEM", {5, 1, 0, 0, 0, 0}}, {"BLADELEM", {1, 2, 0, 0, 0, 0}}}), 0)
        << units.listing();
    // Word 3 of a blade element's block is its pitch element; the second block starts kNpM words
    // later.
    EXPECT_EQ(r.mblade[2], 3);
    EXPECT_EQ(r.mblade[kNpM + 2], 4);
    EXPECT_EQ(r.tblade[41], 4.5); // the twist of the shaped profile of cross-section 2 (word 7)
}

} // namespace
} // namespace zerin
