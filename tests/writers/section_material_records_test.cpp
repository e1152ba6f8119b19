// Cross-section and material records: number layouts, optional values and the spring matrix choice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "writers/section_material_records.hpp"

namespace zerin {
namespace {

using testing::capture_unit;
using Lines = std::vector<std::string>;
// The same number goes to capture_unit and to the writers; with two different units the captured
// lines would not be those the writers produce.
constexpr int kSectionMaterialRecordsLu = 32;
// Words per section row. The writer gets one flat table, so section i (from 0) starts at i * 12,
// and the last word of a row, index 11, is the one the joint section test sets.
constexpr int kMxgepr = 12;

// The lines of one section of TYPE with dimension words W (word k = W[k-1]).
Lines one_section(int type, std::vector<double> w, int geo_form = 0, int id = 11) {
    // A case lists just the words it needs and the rest become 0, which is how an optional value
    // is left out. The pipe with five words, for example, has 0 as its second diameter.
    w.resize(kMxgepr, 0.0);
    const std::vector<int> mexgeo{id}, mgetyp{type};
    // s1 carries the layout choice into the call: in the cases below 0 gives the coarse decimals
    // and 5 the fine ones. s2 has one word per section and its content is not looked at
    // afterwards.
    std::vector<int> s1{geo_form}, s2(1);
    int ierr = 0;
    Lines l = capture_unit(kSectionMaterialRecordsLu, [&] {
        // The null pointer stands where a table of section constants can be given. The plain
        // sections here are written from their dimension words alone; the joint section test
        // passes a real table.
        ZWRGEO(1, kMxgepr, mexgeo.data(), mgetyp.data(), w.data(), nullptr, s1.data(), s2.data(),
               kSectionMaterialRecordsLu, ierr);
    });
    // An EXPECT, not an ASSERT: this function returns a value, and gtest's fatal assertions can be
    // used in void functions only.
    EXPECT_EQ(ierr, 0);
    return l;
}

// One row of the layout table. The text in what is printed on failure, since all the cases run
// inside a single test.
struct SectionCase {
    const char* what;
    int type;
    // May be shorter than a row, as one_section pads it; more than kMxgepr words would be cut off
    // there.
    std::vector<double> words;
    int geo_form;
    std::string record; // the last line written
};

// Pairs of neighbouring cases differ in one input, so that a failure points at one rule. The shear
// factors 1.0/1.0 are dropped without a second diameter but written with one, because the diameter
// is the sixth value and needs the two fields before it.
TEST(SectionRecords, LayoutsAndOptionalValues) {
    const SectionCase cases[] = {
        {"pipe coarse, three values", 1, {0.46, 0.5, 0.02}, 0, " PIPE            11       0.500       0.020"},
        {"pipe of 0.005 diameter: five decimals whatever the switch",
         1,
         {0.003, 0.005, 0.001},
         0,
         " PIPE            11       0.00500     0.00100"},
        {"pipe shear 1.0/1.0 without second diameter: three values",
         1,
         {0.46, 0.5, 0.02, 1.0, 1.0},
         0,
         " PIPE            11       0.500       0.020"},
        {"pipe shear 1.0/1.0 with second diameter 0.2: six values",
         1,
         {0.46, 0.5, 0.02, 1.0, 1.0, 0.2},
         0,
         " PIPE            11       0.500       0.020      1.00      1.00       0.200"},
        {"pipe shear 0.8/0.9: five values",
         1,
         {0.46, 0.5, 0.02, 0.8, 0.9},
         0,
         " PIPE            11       0.500       0.020      0.80      0.90"},
        {"pipe fine by the switch",
         1,
         {0.46, 0.5, 0.02, 0.8, 0.9},
         5,
         " PIPE            11       0.50000     0.02000    0.80      0.90"},
        {"I-profile with shear factors",
         2,
         {0.6, 0.012, 0.3, 0.02, 0.3, 0.02, 0.5, 0.6},
         0,
         " IHPROFIL        11    0.600   0.012    0.300   0.020    0.300   0.020  0.5  0.6"},
        {"box fine, no shear factors",
         3,
         {0.6, 0.02, 0.03, 0.03, 0.4, 1.0, 1.0},
         5,
         " BOX             11  0.60000 0.02000 0.03000 0.03000  0.40000"},
        {"plate thickness", 10, {0.025}, 0, " PLTHICK         11     0.025"},
        {"L-section with word 1 below word 2: Isymm 1",
         5,
         {0.1, 0.2, 0, 0, 0.3, 0.015, 0.01},
         0,
         " LSECTION        11     0.30   0.010   0.300   0.015     1"},
        {"L-section with equal words: five values",
         5,
         {0.15, 0.15, 0, 0, 0.3, 0.015, 0.01},
         0,
         " LSECTION        11     0.30   0.010   0.300   0.015"},
        // a dimension the layout's decimals would round keeps its digits (a 24 in x 1/2 in tube came
        // back 0.610 x 0.013, 2.3 % stiffer), widened past its field with a blank before it
        {"pipe of 0.6096 x 0.0127: the digits that give it back",
         1,
         {0.5842, 0.6096, 0.0127},
         0,
         " PIPE            11      0.6096      0.0127"},
        {"I-profile of inch plates",
         2,
         {0.6096, 0.0127, 0.3048, 0.01905, 0.3048, 0.01905},
         0,
         " IHPROFIL        11   0.6096  0.0127   0.3048 0.01905   0.3048 0.01905"},
        {"L-section leg of 1/3 m: ten significant digits", 5, {0.1, 0.2, 0, 0, 1.0 / 3.0, 0.015, 0.01}, 0,
         " LSECTION        11 0.3333333333   0.010   0.300   0.015     1"},
        {"buoyancy sphere", 11, {1, 2.5, 3}, 0, " BUOYGEO         11     Sphere        2.500         3"},
        {"buoyancy pontoon", 11, {4, 1.25, 0}, 0, " BUOYGEO         11     Pontoon       1.250         0"},
    };
    // Headings come before the record and differ between families, so just the last line is
    // compared. The emptiness check must stay ahead of back(), which is undefined on an empty
    // vector.
    for (const SectionCase& c : cases) {
        const Lines l = one_section(c.type, c.words, c.geo_form);
        ASSERT_FALSE(l.empty()) << c.what;
        EXPECT_EQ(l.back(), c.record) << c.what;
    }
    // a buoyancy body of another kind: counted as written (no warning), but no record
    EXPECT_EQ(one_section(11, {2, 2.5, 3}),
              (Lines{"'", "'            Geom ID     Type      Diam or Depth  Model "}));
}

TEST(SectionRecords, GeneralBeamNineValuesOnThreeLines) {
    // the section row of a general section holds A, It, Iy, Iz, Wy, Wz, Ay, Az, Wx (the layout the
    // reader makes); the record gives A, It, Iy, Iz, Wx, Wy, Wz, Ay, Az
    const Lines l = one_section(4, {1, 2, 3, 4, 55, 6, 7, 8, 9, 10});
    // Word 9 moves in front of words 5 to 8: the second line reads 9, 55, 6, 7 and the third 8.
    // The value 55 in word 5 cannot be mistaken for a neighbour, and the tenth word, 10, appears
    // in no field.
    EXPECT_EQ(l, (Lines{"'", "'            Geom ID     ",
                        " GENBEAM         11    1.00000E+00    2.00000E+00    3.00000E+00    4.00000E+00",
                        std::string(19, ' ') + "    9.00000E+00    5.50000E+01    6.00000E+00    7.00000E+00",
                        std::string(19, ' ') + "    8.00000E+00"}));
}

// Same type 4 as the general beam test, but with a nonzero last dimension word and a constants
// table, which together change the source of the values and add a remark line before the record.
TEST(SectionRecords, JointSectionWrittenFromItsConstants) {
    // a joint section: general beam whose last dimension word names the brace's own type (pipe);
    // its dimension words are the brace's pipe dimensions, its constants the joint element's
    std::vector<double> tcrgeo(kMxgepr, 0.0), tgepa(kMxgepr, 0.0);
    tcrgeo[0] = 0.46, tcrgeo[1] = 0.5, tcrgeo[2] = 0.02, tcrgeo[kMxgepr - 1] = 1.0;
    // Constant number k is 0.1 * k, so each field shows its origin: 0.9 at the start of the second
    // line is constant 9. Had the dimension words been used, 0.46, 0.5 and 0.02 would stand in the
    // first line.
    for (int k = 0; k < 10; ++k) tgepa[k] = 0.1 * (k + 1);
    const std::vector<int> mexgeo{21}, mgetyp{4};
    std::vector<int> s1{0}, s2(1);
    int ierr = 0;
    const Lines l = capture_unit(kSectionMaterialRecordsLu, [&] {
        ZWRGEO(1, kMxgepr, mexgeo.data(), mgetyp.data(), tcrgeo.data(), tgepa.data(), s1.data(), s2.data(),
               kSectionMaterialRecordsLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", "'            Geom ID     ",
                        "' Joint section: constants only, the joint capacity rule is not carried over",
                        " GENBEAM         21    1.00000E-01    2.00000E-01    3.00000E-01    4.00000E-01",
                        std::string(19, ' ') + "    9.00000E-01    5.00000E-01    6.00000E-01    7.00000E-01",
                        std::string(19, ' ') + "    8.00000E-01"}));
}

// The row is 20 words long instead of kMxgepr because the constants reach word 18. The call
// therefore passes 20 itself and does not go through one_section.
TEST(SectionRecords, WingProfilesWithoutTheFifthConstant) {
    // straight profile: constants from word n = 9; word n + 4 = 13 is not written
    std::vector<double> w(20, 0.0);
    // Word 1 gives the position n of the first constant, here 9, and word 2 the kind of profile: 1
    // for straight, 2 for shaped.
    w[0] = 9, w[1] = 1;
    for (int k = 3; k <= 7; ++k) w[static_cast<std::size_t>(k - 1)] = 0.5 * k;
    // Each constant equals its own word number, so the expected line shows at once which words
    // were taken: 9 to 12, then 14 to 18, with 13 skipped.
    for (int k = 9; k <= 18; ++k) w[static_cast<std::size_t>(k - 1)] = k;
    const std::vector<int> mexgeo{6}, mgetyp{6};
    std::vector<int> s1{0}, s2(1);
    int ierr = 0;
    // Captures w by reference, so the second call below sees the changed profile kind without the
    // table being built again.
    auto write = [&] {
        return capture_unit(kSectionMaterialRecordsLu, [&] {
            ZWRGEO(1, 20, mexgeo.data(), mgetyp.data(), w.data(), nullptr, s1.data(), s2.data(),
                   kSectionMaterialRecordsLu, ierr);
        });
    };
    // Shared by both expectations: switching from straight to shaped changes the heading and the
    // dimension fields but not the constants.
    const std::string constants =
        std::string(9, ' ') +
        " 9.000E+00 1.000E+01 1.100E+01 1.200E+01 1.400E+01 1.500E+01 1.600E+01 1.700E+01"
        " 1.800E+01";
    EXPECT_EQ(write(),
              (Lines{"'",
                     "'            Geom ID    Type     B      HoB     Thick AeroOffs YDisNose"
                     "                       ",
                     " WINGPROF         6 Straight    1.500   2.000   2.500   3.000   3.500", constants}));
    // Word 8 was never set and shows as 0.000, and word 9 shows as 9.000 in the dimensions and
    // again as 9.000E+00 in the constants.
    w[1] = 2; // shaped: words 3 to 9 (word 9 is also the first constant here)
    EXPECT_EQ(
        write(),
        (Lines{"'",
               "'            Geom ID     Type    B1     dBdL    HoB    Thick    Twist  AeroOffs YDisNose",
               " WINGPROF         6 Shaped      1.500   2.000   2.500   3.000   3.500   0.000   9.000",
               constants}));
}

// The input order is mixed on purpose: the plate comes first and pipe 9 before pipe 3. The output
// must have the pipes first, sorted as 3 and 9, and then the plate.
TEST(SectionRecords, FamiliesInFixedOrderAscendingIdsAndWarning) {
    std::vector<double> tcrgeo(4 * kMxgepr, 0.0);
    tcrgeo[0] = 0.025;                                               // plate 7
    // Row 2 starts at index kMxgepr, so + 1 and + 2 are its words 2 and 3, the diameter and
    // thickness that the pipe record prints. Word 1 stays 0 and is not printed.
    tcrgeo[kMxgepr + 1] = 0.5, tcrgeo[kMxgepr + 2] = 0.02;           // pipe 9
    tcrgeo[2 * kMxgepr + 1] = 0.4, tcrgeo[2 * kMxgepr + 2] = 0.01;   // pipe 3
    const std::vector<int> mexgeo{7, 9, 3, 5}, mgetyp{10, 1, 1, 13}; // 13: a bar, no record
    std::vector<int> s1(4), s2(4);
    int ierr = 0;
    const Lines l = capture_unit(kSectionMaterialRecordsLu, [&] {
        ZWRGEO(4, kMxgepr, mexgeo.data(), mgetyp.data(), tcrgeo.data(), nullptr, s1.data(), s2.data(),
               kSectionMaterialRecordsLu, ierr);
    });
    // Three of the four sections get a record, which brings the warning. It stands before the
    // first heading, so it is not the last line even though the section that causes it is last in
    // the input.
    EXPECT_EQ(l, (Lines{" WARNING from ZWRGEO: Geometries missing ! ", "'",
                        "'            Geom ID       Do         Thick   (Shear_y   Shear_z      Diam2 )",
                        " PIPE             3       0.400       0.010",
                        " PIPE             9       0.500       0.020", "'", "'            Geom ID     Thick",
                        " PLTHICK          7     0.025"}));
}

// -- materials --

Lines one_material(int type, std::vector<double> w, int mxmapr = 40, std::vector<int> mexmat = {11}) {
    // One row of mxmapr words per material. The default of 40 leaves room for the 36 words of a
    // spring matrix.
    w.resize(static_cast<std::size_t>(mxmapr) * mexmat.size(), 0.0);
    // All materials of a call share one type; a test that mixes types has to call ZWRMAT itself.
    std::vector<int> matyp(mexmat.size(), type), scr(mexmat.size());
    int ierr = 0;
    Lines l = capture_unit(kSectionMaterialRecordsLu, [&] {
        ZWRMAT(static_cast<int>(mexmat.size()), mxmapr, mexmat.data(), matyp.data(), w.data(), scr.data(),
               kSectionMaterialRecordsLu, ierr);
    });
    EXPECT_EQ(ierr, 0);
    return l;
}

std::vector<double> diagonal_spring() {
    std::vector<double> k(36, 0.0);
    // In a 6 by 6 matrix stored as 36 words the diagonal lies 7 words apart, at indices 0, 7, 14,
    // 21, 28 and 35. The values 1000 to 6000 are distinct, so a swapped field shows.
    for (int i = 0; i < 6; ++i) k[static_cast<std::size_t>(7 * i)] = 1000.0 * (i + 1);
    return k;
}

TEST(MaterialRecords, SpringMatrixFullWheneverACouplingIsSet) {
    const Lines diag = one_material(5, diagonal_spring());
    EXPECT_EQ(diag, (Lines{"'", "'            Mat  ID          S P R I N G    C H A R.",
                           " SPRIDIAG        11    1.00000E+03    2.00000E+03    3.00000E+03",
                           std::string(19, ' ') + "    4.00000E+03    5.00000E+03    6.00000E+03"}));
    // every off-diagonal word, the couplings (3,6), (4,5), (4,6), (5,6) included, needs the full record
    for (int word = 2; word <= 36; ++word) {
        if ((word - 1) % 7 == 0) continue; // diagonal
        // Built anew in each pass, so exactly one coupling is set; otherwise an earlier one could
        // bring about the full record by itself.
        std::vector<double> k = diagonal_spring();
        k[static_cast<std::size_t>(word - 1)] = 50.0;
        const Lines l = one_material(5, k);
        // Two heading lines, the SPRIFULL line and six matrix lines. This must hold before l[3 +
        // c] is read, as c goes up to 5.
        ASSERT_EQ(l.size(), 9u) << "word " << word;
        EXPECT_EQ(l[2], " SPRIFULL        11") << "word " << word;
        // column c of the matrix on line c, row r in field r
        const int c = (word - 1) / 6, r = (word - 1) % 6;
        // Eight blanks lead each matrix line and the fields are 13 wide. Word 9 gives c = 1 and r
        // = 2, so its value is looked for in l[4] from position 34.
        EXPECT_EQ(l[static_cast<std::size_t>(3 + c)].substr(static_cast<std::size_t>(8 + 13 * r), 13),
                  "  0.50000E+02")
            << "word " << word;
        // The first diagonal term is never overwritten in the loop, so it must stand in the first
        // field whichever coupling is set.
        EXPECT_EQ(l[3].substr(0, 21), "          0.10000E+04");
    }
}

struct MaterialCase {
    const char* what;
    int type;
    std::vector<double> words;
    // Without the two heading lines that come before the first record; the comparison skips them.
    Lines records;
};

TEST(MaterialRecords, RecordsOfEachType) {
    // In the curve cases word 1 is the kind and chooses the record name. Word 8 is the number of
    // points, and their value pairs start at word 9; with {1} the padding makes that number 0, so
    // no point lines follow.
    const MaterialCase cases[] = {
        {"elastic",
         10,
         {2.1e11, 0.3, 0, 7850, 1.2e-5},
         {" MATERIAL        11  Elastic  2.100E+11  3.000E-01  0.000E+00  7.850E+03  1.200E-05"}},
        {"elastic-plastic",
         1,
         {2.1e11, 0.3, 3.55e8, 7850, 0},
         {" MISOIEP         11   2.100E+11   3.000E-01   3.550E+08   7.850E+03   0.000E+00"}},
        {"curve of kind 4, two points",
         2,
         {4, 0, 0, 0, 0, 0, 0, 2, 0.5, 0.001, 1.5, 0.01},
         {" ELPLCURV        11", std::string(25, ' ') + "    5.00000E-01    1.00000E-03",
          std::string(25, ' ') + "    1.50000E+00    1.00000E-02"}},
        {"curve of another kind without points", 2, {1}, {" HYPELAST        11"}},
    };
    for (const MaterialCase& c : cases) {
        const Lines l = one_material(c.type, c.words);
        EXPECT_EQ((Lines{l.begin() + 2, l.end()}), c.records) << c.what;
    }
}

TEST(MaterialRecords, SpringReferencesAsExternalIds) {
    // material 2 (ID 40) refers to internal materials 1 and 3 (IDs 30 and 50); 0 and -1 as they stand
    std::vector<double> tmapa(3 * 8, 0.0);
    // Internal numbers count from 1: reference 1 becomes mexmat[0] = 30 and 3 becomes mexmat[2] =
    // 50. Values that are not positive have no entry to look up.
    const double refs[6] = {1, 3, 0, -1, 1, 1};
    // Rows are 8 words long here, so index 8 is the first word of material 2.
    for (int k = 0; k < 6; ++k) tmapa[8 + k] = refs[k];
    const std::vector<int> mexmat{30, 40, 50}, matyp{10, 3, 10};
    std::vector<int> scr(3);
    int ierr = 0;
    const Lines l = capture_unit(kSectionMaterialRecordsLu, [&] {
        ZWRMAT(3, 8, mexmat.data(), matyp.data(), tmapa.data(), scr.data(), kSectionMaterialRecordsLu, ierr);
    });
    // The MREF record is last although its material is second in the input, so back() finds it
    // after the two elastic materials.
    EXPECT_EQ(l.back(), " MREF            40       30       50        0       -1       30       30");
}

} // namespace
} // namespace zerin
