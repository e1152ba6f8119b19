// Writers of the soil converter's output file on the curves of the test soil SITE 7: material and
// soil IDs, scaling to the pile, repeated points, the SOILCHAR block, and the SESAM, ZEF and
// refused forms of the material records. Expected numbers are worked by hand from the curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "run_modes/soilconv/site7_curves.hpp"
#include "run_modes/soilconv/soil_file_writers.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// The curve arrays keep room for 15 diameters however few a test uses, so 23 and 15 are their
// strides and not the counts in use. Unit 91 is the one the writers print to and Listing reads
// back.
constexpr int kNpt = 23, kSlots = 15, kOut = 91;

// The converter's curve arrays (point, diameter slot, layer) with the SITE 7 curves in every slot.
struct Curves {
    int nlay;
    std::vector<double> pyp, pyd, tzp, tzd, qzp, qzd;
    explicit Curves(int NLAY) : nlay(NLAY) {
        // Two layers give 23 * 15 * 2 = 690 values for each of the six arrays. They must have this
        // size before the loops below, which write by index.
        const std::size_t n = static_cast<std::size_t>(kNpt) * kSlots * static_cast<std::size_t>(NLAY);
        for (auto* a : {&pyp, &pyd, &tzp, &tzd, &qzp, &qzd}) a->assign(n, 0.0);
        for (int L = 1; L <= NLAY; ++L)
            for (int J = 1; J <= kSlots; ++J)
                for (int i = 1; i <= kNpt; ++i) {
                    // The point runs fastest, then the slot, then the layer, each counted from 1:
                    // point 1 of slot 1 in layer 2 stands at 23 * 15 = 345.
                    const std::size_t at =
                        static_cast<std::size_t>(i - 1 + kNpt * (J - 1 + kSlots * (L - 1)));
                    // The values do not depend on J, so two diameters in one output differ only by
                    // what the writers make of the diameter itself.
                    pyp[at] = testing::site7_py(L, i).p, pyd[at] = testing::site7_py(L, i).d;
                    tzp[at] = testing::site7_tz(L, i).p, tzd[at] = testing::site7_tz(L, i).d;
                    qzp[at] = testing::site7_qz(L, i).p, qzd[at] = testing::site7_qz(L, i).d;
                }
    }
};

// G2ZERIN on the SITE 7 curves with bottoms 105, 112, ... (7 more per layer), Z_mud -100, f -1;
// the lines of the output unit.
std::vector<std::string> write_soil(const std::vector<double>& diameters, int IFORM, int& ISTAT, int NLAY = 2,
                                    int IDADD = 0, double FFAC = 1.0, double LFAC = 1.0) {
    Curves c(NLAY);
    std::vector<double> diam(kSlots, 0.0), depth;
    // The copy has no bound of its own, so a test may pass at most 15 diameters. Unused slots stay
    // 0, and G2ZERIN gets the true count as its first argument.
    std::copy(diameters.begin(), diameters.end(), diam.begin());
    // Bottoms are given as positive depths. With f = -1 and Z_mud = -100, layer 1 is printed as -1
    // * 105 + 100 = -5 and layer 2 as -12.
    for (int L = 1; L <= NLAY; ++L) depth.push_back(98.0 + 7.0 * L);
    Listing out(kOut, "soil");
    // The diameters stand between the t-z resistances and the t-z displacements. All of these are
    // pointers to double, so a swapped pair would still compile.
    G2ZERIN(static_cast<int>(diameters.size()), kNpt, kSlots, NLAY, c.pyp.data(), c.pyd.data(), c.tzp.data(),
            diam.data(), c.tzd.data(), c.qzp.data(), c.qzd.data(), depth.data(), -1.0, -100.0, FFAC, LFAC,
            IFORM, IDADD, kOut, ISTAT);
    return out.lines();
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start of the line, which
    // makes this a prefix test. The order of the lines is kept.
    for (const auto& l : lines)
        if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
}

// The ID is base * 1000 + 10 * layer + kind + offset. The base is the diameter times 1000 while
// its rounded value is below 100, else the rounded value itself: 2.5 in layer 3, kind 1 gives 2500
// * 1000 + 31 = 2500031, and 120 in layer 1, kind 2 gives 120 * 1000 + 12 = 120012.
TEST(SoilIds, MaterialIdsFromDiameterLayerKindAndOffset) {
    struct Case {
        double D;
        int L, K, add;
        std::int64_t id;
    } cases[] = {
        {2.5, 3, 1, 0, 2500031},   {2.5, 3, 2, 0, 2500032},
        {2.5, 3, 3, 0, 2500033},   {50.0, 1, 1, 7, 50000018}, // NINT(50) < 100: millimetres
        {99.5, 1, 1, 0, 100011}, // NINT rounds the half away from zero: 100 is not below 100
        {99.4, 2, 3, 0, 99400023}, {120.0, 1, 2, 0, 120012},
    };
    for (const Case& c : cases) EXPECT_EQ(G2Z_MTID(c.D, c.L, c.K, c.add), c.id) << c.D << " " << c.L;
}

// Soil IDs switch from the diameter times 1000 to the rounded diameter at 5, material IDs at 100.
// So 50.0 has soil ID 50 here, while its material IDs start from 50000.
TEST(SoilIds, SoilIdsUseTheThresholdFive) {
    int istat = 0;
    const auto lines = write_soil({2.5, 1.5, 50.0, 4.5}, 1, istat, 1);
    EXPECT_EQ(istat, 0);
    const auto soil = starting(lines, " SOILCHAR");
    ASSERT_EQ(soil.size(), 4u);
    // NINT(4.5) = 5 is not below 5: the soil ID is 5, while its materials use 4500
    const char* ids[] = {"    2500", "    1500", "      50", "       5"};
    // The keyword with its leading blank fills columns 0 to 8, so the ID is the field of eight
    // that follows, padded on the left.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(soil[static_cast<std::size_t>(k)].substr(9, 8), ids[k]);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "                            0.00       -5.00   4500011   4500012"
                        "   4500013"),
              lines.end());
}

// A diameter of 3.0e6 rounds to far above 100 and gives 3000000 * 1000 + 11 = 3000000011, more
// than the 2147483647 a signed 32-bit ID can hold. The status reports the failure although the
// other diameter goes through.
TEST(SoilIds, IdsBeyondThirtyTwoBitsAreRefusedNotWrapped) {
    int istat = 0;
    const auto lines = write_soil({3.0e6, 1.5}, 2, istat, 1);
    EXPECT_EQ(istat, -1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  *** ERROR IN G2ZERIN ***"), lines.end());
    EXPECT_EQ(starting(lines, " SOILCHAR").size(), 1u); // the good diameter is still written
    // One layer of the good diameter has two curves under this keyword, p-y and t-z; its Q-z curve
    // goes under HYPELAST.
    EXPECT_EQ(starting(lines, " ELPLCURV").size(), 2u);
}

TEST(SoilScaling, ResistancesPerPileFromUnitResistances) {
    Curves c(2);
    // Each work array holds pairs of resistance and displacement, point after point and layer
    // after layer: 2 * 23 * 2 = 92 values. Point 23 of layer 2 is pair 46 and starts at index 2 *
    // 45 = 90.
    std::vector<double> wpy(2 * kNpt * 2), wtz(wpy.size()), wqz(wpy.size());
    G2Z_SCAL(2, 2, 1.5, kNpt, kSlots, c.pyp.data(), c.pyd.data(), c.tzp.data(), c.tzd.data(), c.qzp.data(),
             c.qzd.data(), wpy.data(), wtz.data(), wqz.data());
    // layer 1, point 1: p-y -1e5 * 1.5; t-z -2e4 * 3.14159 * 1.5; Q-z -2e3 * 3.14159 * 1.5^2 / 4
    EXPECT_DOUBLE_EQ(wpy[0], -1.5e5);
    // Displacements pass through unscaled; only the resistances take the width, the perimeter or
    // the end area of the pile.
    EXPECT_DOUBLE_EQ(wpy[1], -0.22);
    // The digits beyond -94247.7 come from 3.14159 held in single precision, 3.141590118408203. A
    // more exact pi would fail this check and the Q-z checks below.
    EXPECT_NEAR(wtz[0], -94247.70355224609, 1e-8);
    EXPECT_NEAR(wqz[0], -3534.2888832092285, 1e-9);
    // layer 2, point 23 (pair 46): p-y 2e5 * 1.5; Q-z 2e6 * 3.14159 * 2.25 / 4 at 0.20
    EXPECT_DOUBLE_EQ(wpy[2 * 45], 3.0e5);
    EXPECT_NEAR(wqz[2 * 45], 3534288.8832092285, 1e-6);
    EXPECT_DOUBLE_EQ(wqz[2 * 45 + 1], 0.2);
}

// A point goes only if both its resistance and its displacement match a kept point within about 1
// %. Points (5, 1), (5, 2) and (5, 3) share a resistance and all stay.
TEST(SoilCurves, RepeatedPointsAreDroppedNewValueFirst) {
    struct Case {
        const char* what;
        std::vector<double> in;
        std::vector<double> kept;
    } cases[] = {
        {"one point", {1, 2}, {1, 2}},
        {"zeros repeat", {0, 0, 0, 0, 1, 1}, {0, 0, 1, 1}},
        // RELEQL(new, last): 100 / 101 is 0.990099 (inside 1 %), 101 / 100 is 1.01 (outside)
        {"101 after 100", {100, 1, 101, 1}, {100, 1}},
        {"100 after 101", {101, 1, 100, 1}, {101, 1, 100, 1}},
        {"resistance repeats only", {5, 1, 5, 2, 5, 3}, {5, 1, 5, 2, 5, 3}},
        {"not only the neighbour", {5, 1, 5.001, 1.001, 5.002, 1.002, 6, 1}, {5, 1, 6, 1}},
    };
    for (const Case& c : cases) {
        // The fill of -9 occurs in no case, so an entry that was never written cannot pass for a
        // kept zero.
        std::vector<double> out(c.in.size(), -9.0);
        int np = static_cast<int>(c.in.size() / 2);
        G2Z_DUPL(c.in.data(), out.data(), np);
        // The count goes in as points given and comes back as points kept. It must be right before
        // the next line uses it to form an iterator range.
        ASSERT_EQ(np, static_cast<int>(c.kept.size() / 2)) << c.what;
        EXPECT_EQ(std::vector<double>(out.begin(), out.begin() + 2 * np), c.kept) << c.what;
    }
}

TEST(SoilCurves, MaterialRecordsOfOneDiameter) {
    Curves c(2);
    std::vector<double> wpy(2 * kNpt * 2), wtz(wpy.size()), wqz(wpy.size());
    G2Z_SCAL(1, 2, 2.5, kNpt, kSlots, c.pyp.data(), c.pyd.data(), c.tzp.data(), c.tzd.data(), c.qzp.data(),
             c.qzd.data(), wpy.data(), wtz.data(), wqz.data());
    std::vector<std::int32_t> ids(6), types(6);
    // Starting from -1 shows that the six zeros of each record are really written and not left
    // over.
    std::vector<double> recs(6 * kSoilMaterialWords, -1.0);
    int nmat = 0, istat = 0;
    G2Z_MATR(nmat, ids.data(), types.data(), recs.data(), kSoilMaterialWords, 2, kNpt, 0, wpy.data(),
             wtz.data(), wqz.data(), 2.5, kOut, istat);
    EXPECT_EQ(istat, 0);
    ASSERT_EQ(nmat, 6);
    // Kinds run inside layers, so material m belongs to layer m / 3 + 1 and kind m % 3 + 1,
    // counted from m = 0.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2500011, 2500012, 2500013, 2500021, 2500022, 2500023}));
    EXPECT_EQ(types, std::vector<std::int32_t>(6, 2));
    // curve code, six zeros, the points kept: t-z loses its two repeats of point 21
    const double codes[] = {4, 4, 2}, kept[] = {23, 21, 23};
    for (int m = 0; m < 6; ++m) {
        const double* r = &recs[static_cast<std::size_t>(m * kSoilMaterialWords)];
        EXPECT_EQ(r[0], codes[m % 3]) << m;
        for (int w = 1; w < 7; ++w) EXPECT_EQ(r[w], 0.0) << m;
        EXPECT_EQ(r[7], kept[m % 3]) << m;
    }
    // layer 2 t-z, last kept point: 2e4 * 2 * 3.14159 * 2.5 at 0.018
    const double* tz2 = &recs[static_cast<std::size_t>(4 * kSoilMaterialWords)];
    EXPECT_NEAR(tz2[8 + 2 * 20], 314159.0118408203, 1e-6);
    EXPECT_NEAR(tz2[8 + 2 * 20 + 1], 0.018, 1e-15);
}

TEST(SoilCurves, MoreThanAHundredPointsAppendNothing) {
    Listing out(kOut, "matr");
    // One layer of 101 pairs, one more than the limit; the same zeros serve as all three curve
    // sets.
    std::vector<double> w(2 * 101, 0.0);
    std::int32_t ids[3] = {}, types[3] = {};
    double recs[3 * kSoilMaterialWords] = {};
    int nmat = 0, istat = 0;
    G2Z_MATR(nmat, ids, types, recs, kSoilMaterialWords, 1, 101, 0, w.data(), w.data(), w.data(), 2.5, kOut,
             istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(nmat, 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN G2Z_MATR ***", "",
                                                     "  *** Number of Points Exceeds Max of  100"}));
}

// Each layer starts at the bottom of the one above, and the first at 0. The SOILCHAR numbers are
// printed in fixed form only while both factors exceed the single precision 0.001; one small
// factor turns all four to exponents.
TEST(SoilBlock, LayersFromTheMudlineDatumAndTheFactorForms) {
    const std::int32_t ids[6] = {2500011, 2500012, 2500013, 2500021, 2500022, 2500023};
    const double depth[2] = {105.0, 112.0};
    struct Case {
        double ffac, lfac;
        const char* record;
    } cases[] = {
        {1.0, 1.0, " SOILCHAR    2500      1  -100.000     2.500     1.000     1.000"},
        {1.0, 0.0005, " SOILCHAR    2500      1  -0.100E+03   0.250E+01   0.100E+01   0.500E-03"},
        // 0.001 is below 0.001 held in single precision (0.0010000000474974513)
        {1.0, 0.001, " SOILCHAR    2500      1  -0.100E+03   0.250E+01   0.100E+01   0.100E-02"},
        {0.001, 1.0, " SOILCHAR    2500      1  -0.100E+03   0.250E+01   0.100E-02   0.100E+01"},
        {1.0, 0.0011, " SOILCHAR    2500      1  -100.000     2.500     1.000     0.001"},
    };
    for (const Case& c : cases) {
        Listing out(kOut, "block");
        // The length factor comes before the force factor in this call, the reverse of G2ZERIN and
        // of the printed record.
        G2Z_SOIL(2500, 2.5, -100.0, c.lfac, c.ffac, depth, ids, 2, -1.0, kOut);
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{
                      "'", "'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ", c.record, "'",
                      "'                           Z_top      Z_bott    P-Y       T-Z       Q-Z ",
                      "                            0.00       -5.00   2500011   2500012   2500013",
                      "                           -5.00      -12.00   2500021   2500022   2500023"}))
            << c.lfac;
    }
}

TEST(SoilMaterials, SesamFormInCreationOrder) {
    int istat = 0;
    const auto lines = write_soil({2.5, 1.5}, 1, istat);
    EXPECT_EQ(istat, 0);
    const auto heads = starting(lines, "MISOPL");
    // Two diameters, two layers and three kinds make 12 materials; entry 6 is the first of the
    // second diameter.
    ASSERT_EQ(heads.size(), 12u);
    EXPECT_EQ(heads[0], "MISOPL    0.25000110E+07  0.40000000E+01  0.00000000E+00  0.00000000E+00");
    EXPECT_EQ(heads[2], "MISOPL    0.25000130E+07  0.20000000E+01  0.00000000E+00  0.00000000E+00");
    EXPECT_EQ(heads[6], "MISOPL    0.15000110E+07  0.40000000E+01  0.00000000E+00  0.00000000E+00");
    const auto first = std::find(lines.begin(), lines.end(), heads[0]);
    // Guards the reads of first[1] to first[3] below.
    ASSERT_LT(first + 4, lines.end());
    EXPECT_EQ(first[1], "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00");
    EXPECT_EQ(first[2], "              23");
    // The unit resistance -1e5 times the diameter 2.5; the displacement is unchanged.
    EXPECT_EQ(first[3], "         -0.25000000E+06 -0.22000000E+00");
    // the t-z curve of 2500012 has 21 points
    const auto second = std::find(lines.begin(), lines.end(), heads[1]);
    EXPECT_EQ(second[2], "              21");
    // the SOILCHAR blocks stand before the first material
    EXPECT_LT(std::find(lines.begin(), lines.end(), starting(lines, " SOILCHAR    1500")[0]), first);
}

// The materials are created with 2500011 first, as the SESAM test shows, yet this form starts at
// 1500011, so it sorts them.
TEST(SoilMaterials, ZefFormInAscendingIds) {
    int istat = 0;
    const auto lines = write_soil({2.5, 1.5}, 2, istat);
    EXPECT_EQ(istat, 0);
    std::vector<std::string> keys;
    for (const auto& l : lines)
        if (l.rfind(" ELPLCURV", 0) == 0 || l.rfind(" HYPELAST", 0) == 0) keys.push_back(l);
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[0], " ELPLCURV   1500011");
    EXPECT_EQ(keys[2], " HYPELAST   1500013");
    EXPECT_EQ(keys[11], " HYPELAST   2500023");
    const auto q = std::find(lines.begin(), lines.end(), keys[2]);
    // the curve's values keep the digits that give them back (a file written for the reader)
    EXPECT_EQ(q[1], "                          -3.534288883E+03   -2.00000E-02");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "'            Mat  ID               P           Delta "),
              lines.end());
}

// The blocks are complete before the form is looked at. G2Z_WMAT then refuses form 3 and G2ZERIN
// adds its own message, so the inner error stands first.
TEST(SoilMaterials, AnUnknownFormWritesTheBlocksAndTheErrors) {
    int istat = 0;
    const auto lines = write_soil({2.5, 1.5}, 3, istat);
    EXPECT_EQ(istat, -1);
    EXPECT_EQ(starting(lines, " SOILCHAR").size(), 2u);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - 4, lines.end()),
        (std::vector<std::string>{"", "  *** ERROR IN G2Z_WMAT ***", "", "  *** ERROR IN G2ZERIN ***"}));
}

// Comment lines starting with a quote may still appear, but no data record, and an empty list is
// no error.
TEST(SoilMaterials, NoDiameterWritesNoRecord) {
    for (int form : {1, 2}) {
        int istat = 0;
        const auto lines = write_soil({}, form, istat);
        EXPECT_EQ(istat, 0);
        for (const auto& l : lines) EXPECT_TRUE(l.empty() || l[0] == '\'') << form << ": " << l;
    }
}

} // namespace
} // namespace zerin
