// The pile generation's routines on small hand-made arrays: soil stations, diameter-thickness and
// soil-diameter look-ups, default yield factors, the re-lay of load arrays, the spring-supported
// degrees of freedom and the node-to-pile marking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/pile_discretisation.hpp"
#include "foundation/pile_generation.hpp"
#include "foundation/pile_records.hpp"
#include "foundation/soil_springs.hpp"
#include "records/section_records.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using V = std::vector<double>;
using PileRoutinesI = std::vector<int>;

// A curve soil column: ID 3, format 1, soil surface Z0, factors 1, then the rows (top, bottom) with
// curves 11, 12, 13, and the end marks behind.
V soil_column(double z0, const std::vector<std::pair<double, double>>& rows, int mxsoil = 40) {
    V s = {3, 1, z0, 1.0, 1.0, 1.0};
    for (const auto& [top, bottom] : rows) s.insert(s.end(), {top, bottom, 11, 12, 13});
    s.resize(static_cast<std::size_t>(mxsoil), 9.9e36);
    return s;
}

const std::vector<std::pair<double, double>> kLayers = {{0, -5}, {-5, -10}, {-10, -15}, {-15, -25}};

// Stations of a vertical pile from head Z1 to tip Z2 in the four-layer soil: the elevations and
// layers; the tip layer's thickness becomes what the pile reaches of it.
TEST(SoilStations, MidPointsOfTheLayersAndTheTip) {
    const struct {
        const char* what;
        double z0, z1, z2;
        V elev;
        PileRoutinesI layer;
        int tip;
        double htip;
    } cases[] = {
        {"reference pile", 0, 0, -22, {-2.5, -7.5, -12.5, -18.5, -22}, {1, 2, 3, 4, -4}, 4, 7},
        {"tip on a boundary", 0, 0, -15, {-2.5, -7.5, -12.5, -15}, {1, 2, 3, -3}, 3, 5},
        {"tip within 0.001 of a boundary", 0, 0, -10.005, {-2.5, -7.5, -10.005}, {1, 2, -3}, 3, 0.005},
        {"tip in a layer below its middle", 0, 0, -11, {-2.5, -7.5, -10.5, -11}, {1, 2, 3, -3}, 3, 1},
        {"head below the surface", 0, -6, -22, {-7.5, -12.5, -18.5, -22}, {2, 3, 4, -4}, 4, 7},
        {"soil surface at -100",
         -100,
         -100,
         -122,
         {-102.5, -107.5, -112.5, -118.5, -122},
         {1, 2, 3, 4, -4},
         4,
         7},
    };
    for (const auto& c : cases) {
        const V soil = soil_column(c.z0, kLayers);
        const double x1[3] = {0, 0, c.z1}, x2[3] = {0, 0, c.z2};
        SoilStations st;
        int ierr = 0;
        PILS01(soil.data(), 40, x1, x2, st, 17, ierr);
        ASSERT_EQ(ierr, 0) << c.what;
        ASSERT_EQ(st.count, static_cast<int>(c.elev.size())) << c.what;
        for (int k = 0; k < st.count; ++k) {
            EXPECT_NEAR(st.elev[k], c.elev[k], 1e-12) << c.what << " " << k;
            EXPECT_EQ(st.layer[k], c.layer[k]) << c.what << " " << k;
            EXPECT_NEAR(st.rel[k], (c.z1 - c.elev[k]) / (c.z1 - c.z2), 1e-12) << c.what << " " << k;
        }
        EXPECT_NEAR(st.h[c.tip], c.htip, 1e-9) << c.what;
        EXPECT_NEAR(st.h[1], 5.0, 1e-12) << c.what;
    }
}

TEST(SoilStations, ARowAtTheHeadGivesAStationAtRelativePositionZero) {
    const V soil = soil_column(0, kLayers);
    const double x1[3] = {0, 0, -2.5}, x2[3] = {0, 0, -22};
    SoilStations st;
    int ierr = 0;
    PILS01(soil.data(), 40, x1, x2, st, 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(st.rel[0], 0.0);
    EXPECT_EQ(st.layer[0], 1);
}

TEST(SoilStations, FaultsOfTheSoilColumn) {
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        double z2;
        std::vector<std::string> lines;
    } cases[] = {
        {"tip below the soil",
         kLayers,
         -30,
         {"  *** ERROR IN PILS01 ***", "   *** Pile tip is lower than defined soil",
          "   Soil Characteristics ID :         3", "   Pile Tip Z - Coordinate :  -3.00000E+01",
          "   Soil \"Bottom\"           :  -2.50000E+01"}},
        {"zero thickness",
         {{0, -5}, {-5, -5}, {-5, -15}, {-15, -25}},
         -22,
         {"   *** Zero or Negative Soil Thickness Detected", "   Thickness               :   0.00000E+00",
          "   Soil Layers             :     2 to     3"}},
        {"layers out of order",
         {{0, -5}, {-10, -15}, {-5, -10}, {-15, -25}},
         -22,
         {"   *** Zero or Negative Soil Thickness Detected", "   Soil Layers             :     2 to     3"}},
        {"tip above the soil", kLayers, 2, {"   *** Pile tip is above the defined soil"}},
        {"no layer rows", {}, -22, {"  *** ERROR IN PILS01 ***"}},
    };
    for (const auto& c : cases) {
        testing::Listing out;
        const V soil = soil_column(0, c.rows);
        const double x1[3] = {0, 0, 5}, x2[3] = {0, 0, c.z2};
        SoilStations st;
        int ierr = 0;
        PILS01(soil.data(), 40, x1, x2, st, 17, ierr);
        EXPECT_EQ(ierr, -1) << c.what;
        const auto lines = out.lines();
        for (const std::string& l : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << c.what << ": " << l << "\n"
                                                                             << out.text();
    }
}

// Groups (upper, lower, D, t): 10/5, 5/0, a gap, -2/-10, then an invalid group.
TEST(DiameterThickness, GroupAtAHeight) {
    const V groups = {10, 5, 2.0, 0.05, 5, 0, 1.8, 0.04, -2, -10, 1.5, 0.03, 0, 0, 0, 0};
    const struct {
        double height, D, t;
    } cases[] = {
        {10, 2.0, 0.05},  // at the first upper bound: the first group
        {12, 2.0, 0.05},  // above every group
        {5, 2.0, 0.05},   // at the first group's lower bound
        {4, 1.8, 0.04},   // inside the second
        {-1, 1.5, 0.03},  // in the gap: the last valid group
        {-5, 1.5, 0.03},  // inside the third
        {-10, 1.5, 0.03}, // at the last valid lower bound
        {-20, 1.5, 0.03}, // below every group
    };
    for (const auto& c : cases) {
        double D = -1, t = -1;
        DTLOOK(D, t, groups.data(), 4, c.height);
        EXPECT_EQ(D, c.D) << c.height;
        EXPECT_EQ(t, c.t) << c.height;
    }
    double D = -1, t = -1;
    const V none = {10, 5, 0.0, 0.05};
    DTLOOK(D, t, none.data(), 1, 7.0);
    EXPECT_EQ(D, 0.0);
    EXPECT_EQ(t, 0.0);
}

// A SOILDIAM table at z0 = -100: 2.0 from 0 to -10, 3.0 from -10 to -30 (heights from z0), joined
// linearly over 0.002 m at -110 and extended beyond its ends.
TEST(SoilDiameter, InterpolatedBetweenTheGroupBounds) {
    const V table = {1, -100, 0, -10, 2.0, 0, -10, -30, 3.0, 0, 0, 0, 0, 0};
    const struct { double z, ds; } cases[] = {{-105, 2.0}, {-110, 2.5}, {-120, 3.0}, {-90, 2.0}, {-140, 3.0}};
    for (const auto& c : cases) {
        double ds = -1;
        int flag = 7;
        SOILDM(c.z, table.data(), 14, ds, flag);
        EXPECT_EQ(flag, 0) << c.z;
        EXPECT_NEAR(ds, c.ds, 1e-9) << c.z;
    }
    const V empty = {1, -100, 0, -10, 0.0, 0};
    double ds = 1.5;
    int flag = 0;
    SOILDM(-105, empty.data(), 6, ds, flag);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(ds, 1.5);
}

// TZYB words 1 to 6 = (a/b, a, b, c/d, c, d) of the section type under the one-surface switch.
TEST(YieldFactors, DefaultsBySectionType) {
    const struct {
        int type, isurf;
        V words;
    } cases[] = {
        {1, 0, {0.79, 0.79, 1, 0.6, 0.6, 1}}, {2, 0, {0.87, 0.87, 1, 0.6, 0.6, 1}},
        {3, 0, {0.83, 0.83, 1, 0.6, 0.6, 1}}, {5, 0, {0.83, 0.83, 1, 0.6, 0.6, 1}},
        {4, 0, {0, 0, 1, 0.6, 0.6, 1}},       {1, 1, {1, 1, 1, 1, 1, 1}},
        {4, 1, {1, 1, 1, 1, 1, 1}},           {7, 0, {0, 0, 1, 0, 0, 1}},
        {7, 1, {0, 0, 1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const int types[3] = {1, c.type, 1};
        V tzyb(24, -1.0);
        ZYBDEF(2, 2, Ref1<const std::int32_t>(types, 3, "MGETYP"), 8, view_of(tzyb), Ref1<const double>(), 0,
               c.isurf);
        for (int k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(tzyb[8 + k], c.words[k]) << c.type << " " << c.isurf << " " << k;
        EXPECT_EQ(tzyb[0], -1.0); // sections outside the range stay
        EXPECT_EQ(tzyb[16], -1.0);
    }
}

// An array laid out (2, 3, 2) re-laid to (2, 2, 2): entry (i, j, k) keeps its value, the old extent
// beyond the new one is zeroed.
TEST(LoadArrayRelay, KeepsEachEntryAtItsNewPlace) {
    V a(12), scra(8, -1.0);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 2; ++i) a[i + 2 * (j + 3 * k)] = 100 * (i + 1) + 10 * (j + 1) + (k + 1);
    int ierr = 0;
    LOARLY(a.data(), 2, 3, 2, scra.data(), 2, 2, 12, 8, 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(a, (V{111, 211, 121, 221, 112, 212, 122, 222, 0, 0, 0, 0}));
    // a layout for more items than the old one holds moves nothing
    testing::Listing out;
    V b(8, 5.0), big(12);
    LOARLY(b.data(), 2, 2, 2, big.data(), 2, 3, 8, 12, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(b, V(8, 5.0));
    EXPECT_TRUE(out.has("  *** ERROR IN LOARLY ***"));
}

// Nodes 1 and 2 with one-node springs 1 and 2: material 1 refers to curves for dofs 1, 2, 3, material
// 2 for dofs 1 and 4. Node 1 is fixed in dof 2 already.
TEST(SpringCodes, FreeDegreesOfFreedomWithACurveGetCode5) {
    const int mnelnp[2] = {1, 2}, melnp[4] = {1, 0, 2, 3}, meltyp[3] = {48, 48, 15}, melmat[3] = {1, 2, 1};
    V tmapa(20, 0.0);
    tmapa[0] = 3, tmapa[1] = 4, tmapa[2] = 4;
    tmapa[10] = 5, tmapa[13] = 6;
    int nboun[12] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    SPRBOU(1, 2, mnelnp, melnp, 2, meltyp, melmat, tmapa.data(), 10, nboun);
    EXPECT_EQ(PileRoutinesI(nboun, nboun + 12), (PileRoutinesI{5, 1, 5, 0, 0, 0, 5, 0, 0, 5, 0, 0}));
}

// Elements: a beam of pile 7 (nodes 1, 2), a one-node spring of pile 7 on node 2, the tip spring of
// pile 7 on node 3, a beam of pile 9 on nodes 4, 5 with node 5 fixed in dof 6, an element of no pile.
TEST(PileNodes, PileIndexOfEveryNodeAndTheCountOfPiles) {
    const int mnpc[8] = {1, 2, 2, 3, 4, 5, 5, 6}, mpmnpc[6] = {1, 3, 4, 5, 7, 9};
    const int mel2pi[10] = {7, 1, 7, 1, 7, -2, 9, 1, 0, 0};
    std::vector<int> nboun(36, 0);
    nboun[6 * 4 + 5] = 1;
    int mnp2pi[6], mpilex[2], ierr = 0;
    const Ref1<const int> nodes(mnpc, 8, "MNPC"), starts(mpmnpc, 6, "MPMNPC"), piles(mel2pi, 10, "MEL2PI");
    Pile_Nodes(nodes, starts, 5, piles, 6, Ref1<int>(mnp2pi, 6, "MNP2PI"), Ref1<int>(mpilex, 2, "MPILEX"), 2,
               Ref1<int>(nboun.data(), 36, "NBOUN"), 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(PileRoutinesI(mnp2pi, mnp2pi + 6), (PileRoutinesI{1, 1, -1, 2, 0, 0}));
    EXPECT_EQ(PileRoutinesI(mpilex, mpilex + 2), (PileRoutinesI{7, 9}));
    EXPECT_EQ(PileRoutinesI(nboun.begin() + 6, nboun.begin() + 18),
              (PileRoutinesI{5, 5, 5, 0, 0, 0, 5, 5, 5, 0, 0, 0}));
    // the count must be the input's: one pile too few, and one too many for the list
    for (int npile : {3, 1}) {
        testing::Listing out;
        std::vector<int> codes(36, 0), list(3);
        Pile_Nodes(nodes, starts, 5, piles, 6, Ref1<int>(mnp2pi, 6, "MNP2PI"),
                   Ref1<int>(list.data(), 3, "MPILEX"), npile, Ref1<int>(codes.data(), 36, "NBOUN"), 17,
                   ierr);
        EXPECT_EQ(ierr, -1) << npile;
        const auto lines = out.lines();
        for (const std::string& l :
             {std::string("  *** ERROR IN Pile_Nodes ***"), std::string("   Number_of_piles error"),
              "   Calculated number of piles" + std::string(9, ' ') + "2",
              "   Input      number of piles" + std::string(9, ' ') + std::to_string(npile)})
            EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << npile << ": " << l << "\n"
                                                                             << out.text();
    }
}

} // namespace
} // namespace zerin
