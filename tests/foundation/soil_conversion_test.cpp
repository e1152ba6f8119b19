// API-type soils turned into curve soils, on small hand-made model arrays: the converted column, the
// curve numbers and their replacement while taken (and beyond 32 bits), the average unit weight with
// submerged weights raised, layers without soil, tip curves only where a pile ends; then a pile in an
// API-type soil through the model phase, its spring curves scaled from the generated ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/soil_conversion.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"
#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using V = std::vector<double>;
using testing::contains;

// Materials, soils and piles of a pile model made by hand.
struct HandModel {
    static constexpr int kMxmapr = 83, kMxsoil = 40, kMats = 40, kSoils = 4;
    std::vector<std::int32_t> mexmat = std::vector<std::int32_t>(kMats),
                              matyp = std::vector<std::int32_t>(kMats), mpile;
    V tmapa = V(kMats * kMxmapr), soilda = V(kSoils * kMxsoil, 9.9e36), pilgrdat = V(kGroupRows * kSoils);
    PileModel P;
    int nsoil = 0, npile = 0;

    HandModel() {
        P.MXMAPR = kMxmapr;
        P.MXSOIL = kMxsoil;
        P.NSOIL = kSoils;
        P.room_ma = kMats;
        P.room_soil = kSoils;
        P.MEXMAT = Ref1<std::int32_t>(mexmat.data(), kMats, "MEXMAT");
        P.MATYP = Ref1<std::int32_t>(matyp.data(), kMats, "MATYP");
        P.TMAPA = Ref1<double>(tmapa.data(), kMats * kMxmapr, "TMAPA");
        P.SOILDA = Ref1<double>(soilda.data(), kSoils * kMxsoil, "SOILDA");
        P.PILGRDAT = Ref1<double>(pilgrdat.data(), kGroupRows * kSoils, "PILGRDAT");
    }
    /// Material ID of TYPE with its words from 1.
    void material(int ID, int TYPE, const V& WORDS) {
        int e = 0;
        const int m = P.add_material(ID, TYPE, 17, e);
        ASSERT_GT(m, 0);
        for (std::size_t k = 0; k < WORDS.size(); ++k) P.mat(m, static_cast<int>(k) + 1) = WORDS[k];
    }
    /// The next soil column.
    void soil(const V& WORDS) {
        ++nsoil;
        for (std::size_t k = 0; k < WORDS.size(); ++k) P.soil(nsoil, static_cast<int>(k) + 1) = WORDS[k];
    }
    /// A pile in soil column S with its tip (D, t, z).
    void pile(int S, double D, double T, double Z) {
        ++npile;
        const std::int32_t w[10] = {npile, 0, 0, S, 0, 0, 0, 0, 0, 0};
        mpile.insert(mpile.end(), w, w + 10);
        P.TIPS.insert(P.TIPS.end(), {D, T, Z});
    }
    int convert(int LPU, int& IERR) {
        P.MPILE = Ref1<std::int32_t>(mpile.data(), static_cast<std::int64_t>(mpile.size()), "MPILE");
        int n = nsoil;
        PILS08(n, P, npile, LPU, IERR);
        return n;
    }
    int index(int ID) const {
        for (int m = 1; m <= P.nma; ++m)
            if (P.MEXMAT(m) == ID) return m;
        return 0;
    }
    /// Point K (from 1) of curve material ID: (resistance, displacement).
    std::pair<double, double> point(int ID, int K) const {
        const int m = index(ID);
        return {P.mat(m, 7 + 2 * K), P.mat(m, 8 + 2 * K)};
    }
};

// Soft clay, static: unit weight W, plug, Su 20 kPa, eps50 0.02, J 0.5, TresF 0.9.
V soft_clay(double W = 8000) {
    return {1, 1, W, 1, 20000, 0.02, 0.5, 0.9};
}

// Soil 7 below z0 0: water to -2 (material 0), then material 12 from -2 to -6 and -6 to -10. Curves
// -12031 and -1203101 are taken already, so the p-y curve of layer 3 becomes -120310102. Pile 1 ends
// at -8 (layer 3, D 1.2, t 0.03), pile 2 at -7 (layer 3 too, second); none ends in layer 2.
TEST(SoilConversion, ConvertedColumnNumbersAndTips) {
    HandModel h;
    h.material(12, 4, soft_clay());
    h.material(-12031, 2, {4});
    h.material(-1203101, 2, {4});
    h.soil({7, 2, 0.0, 1.0, 1.0, 1.0, 0, -2, 0, -2, -6, 12, -6, -10, 12});
    h.pile(1, 1.2, 0.03, -8.0);
    h.pile(1, 2.0, 0.05, -7.0);
    testing::Listing lis;
    int e = 0;
    EXPECT_EQ(h.convert(lis.lun(), e), 2);
    ASSERT_EQ(e, 0) << lis.text();
    const V want = {-7, 1,   0,          1,      1,      1, //
                    0,  -2,  0,          0,      0,         //
                    -2, -6,  -12021,     -12022, 0,         //
                    -6, -10, -120310102, -12032, -12033, 9.9e36};
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_EQ(h.P.soil(2, static_cast<int>(k) + 1), want[k]) << k + 1;
    // the curve materials: p-y and t-z of kind 4, the tip of kind 2 with the first pile's D and t
    for (int id : {-12021, -12022, -120310102, -12032}) EXPECT_EQ(h.P.mat(h.index(id), 1), 4.0) << id;
    const int qz = h.index(-12033);
    ASSERT_GT(qz, 0);
    EXPECT_EQ((V{h.P.mat(qz, 1), h.P.mat(qz, 2), h.P.mat(qz, 3), h.P.mat(qz, 4), h.P.mat(qz, 5)}),
              (V{2, -9999, 1, 1.2, 0.03}));
    EXPECT_EQ(h.P.mat(qz, 8), 9.0);
    EXPECT_EQ(h.index(-12023), 0); // no tip in layer 2
    // Qp = 9 Su pi D^2/4 = 180 000 x 3.1415 x 1.44/4 for the tip of pile 1
    EXPECT_NEAR(h.point(-12033, 9).first, 180000 * 3.1415 * 1.44 / 4, 1e-6);
    // layer 2: X 4, the water adds no weight: gamma avg = 8000 + 9810, sigma'v = 32 kPa, psi 0.625,
    // alpha = 0.5 psi^-0.5, tmax = alpha Su pi Dref at 0.01 Dref (point 13 of 15)
    EXPECT_NEAR(h.point(-12022, 13).first, 0.5 / std::sqrt(0.625) * 20000 * 3.1415, 1e-6);
    EXPECT_NEAR(h.point(-12022, 13).second, 0.01, 1e-15);
    EXPECT_EQ(h.P.mat(h.index(-12022), 8), 15.0);
    EXPECT_EQ(h.P.mat(h.index(-12021), 8), 13.0);
    // the report: title once, one row per curve
    const auto lines = lis.lines();
    EXPECT_TRUE(
        contains(lines, " -------------------------  A P I  _  S O I L  ------------------------------"));
    int rows = 0;
    for (const auto& l : lines) rows += l.rfind(" SoftClay ", 0) == 0;
    EXPECT_EQ(rows, 5);
}

// Unit weights: 18 000 is a total weight and used as it is; the average of a submerged and a total
// layer is the thickness-weighted mean of their submerged weights (a total one less 9810), raised by
// 9810. Each layer whose weight is taken as a total one (15 000 and more) is warned about, naming the
// soil, row and material. (The reader refuses 12 000 to 15 000, so 11 999 and 15 000 are neighbours.)
TEST(SoilConversion, AverageUnitWeight) {
    const struct {
        double w1, w2, gavg2;
    } cases[] = {{18000, 18000, 18000},
                 {8000, 8000, 17810},
                 {8000, 18000, (8000 + 8190) / 2.0 + 9810},
                 {11999, 15000, (11999 + 5190) / 2.0 + 9810}};
    for (const auto& c : cases) {
        HandModel h;
        h.material(12, 4, soft_clay(c.w1));
        h.material(13, 4, soft_clay(c.w2));
        h.soil({5, 2, 0.0, 1.0, 1.0, 1.0, 0, -4, 12, -4, -8, 13});
        testing::Listing lis;
        int e = 0;
        h.convert(lis.lun(), e);
        ASSERT_EQ(e, 0);
        const auto lines = lis.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** WARNING FROM PILS09 ***"),
                  (c.w1 >= 15000) + (c.w2 >= 15000))
            << c.w1 << " " << c.w2;
        if (c.w2 >= 15000) {
            EXPECT_TRUE(
                contains(lines, "   SOILCHAR       5, layer row   2: unit weight of soil material      13 :" +
                                    ed::F(c.w2, 10, 1) + " N/m3"));
        }
        // t-z of layer 2 at X 6: sigma'v = (gamma avg - 9810) 6, psi = Su / sigma'v, alpha = 0.5 psi^-0.5
        const double psi = 20000 / ((c.gavg2 - 9810) * 6);
        const double alpha = std::min(1.0, psi <= 1 ? 0.5 / std::sqrt(psi) : 0.5 * std::pow(psi, -0.25));
        EXPECT_NEAR(h.point(-13022, 13).first, alpha * 20000 * 3.1415, 1e-6) << c.w1 << " " << c.w2;
        // the layer's own weight in the p-y curve: g' = w - 9810 after raising, pu = 3 Su + g' X + J Su X/D
        const double g = (c.w2 < 15000 ? c.w2 + 9810 : c.w2) - 9810;
        const double xr = std::max(2.5, 6 / (g / 20000 + 0.5));
        const double pu = 6 > xr ? 180000 : 60000 + g * 6 + 0.5 * 20000 * 6;
        EXPECT_NEAR(h.point(-13021, 13).first, pu, 1e-6) << c.w2;
    }
}

// Faults: a number that leaves 32 bits, a material that is not a soil, one that does not exist, a
// curve soil with the ID the converted soil would get.
TEST(SoilConversion, Faults) {
    const struct {
        const char* what;
        std::vector<int> taken;
        int layer_material;
        double other_soil;
        std::vector<std::string> lines;
    } cases[] = {
        {"beyond 32 bits",
         {-12031, -1203101, -120310102},
         12,
         0,
         {"   Curve material number beyond 32 bits:  -12031010203",
          "   Soil material ID                       :        12",
          "   Occurs for layer number                :         3"}},
        {"not a soil", {}, 1, 0, {"   Referred material ID is not API_SOIL   :         1"}},
        {"no material", {}, 99, 0, {"   Nonexisting API_SOIL ID                :        99"}},
        {"converted ID in use", {}, 12, -7, {"   Soil ID of the converted soil in use   :        -7"}},
    };
    for (const auto& c : cases) {
        HandModel h;
        h.material(1, 1, {2.1e11});
        h.material(12, 4, soft_clay());
        for (int id : c.taken) h.material(id, 2, {4});
        h.soil(
            {7, 2, 0.0, 1.0, 1.0, 1.0, 0, -2, 0, -2, -6, 12, -6, -10, static_cast<double>(c.layer_material)});
        if (c.other_soil != 0) h.soil({c.other_soil, 1, 0.0, 1.0, 1.0, 1.0, 0, -10, 0, 0, 0});
        testing::Listing lis;
        int e = 0;
        h.convert(lis.lun(), e);
        EXPECT_EQ(e, -1) << c.what;
        auto want = c.lines;
        want.insert(want.begin(), " *** ERROR   IN ROUTINE PILS09 *");
        want.push_back(" * ERROR   IN ROUTINE PILS08 *");
        for (const auto& l : want)
            EXPECT_TRUE(contains(lis.lines(), l)) << c.what << ": " << l << "\n" << lis.text();
    }
}

// A DISCSOIL layer is generated by the disc model and reported under its own soil name.
TEST(SoilConversion, DiscSoilLayer) {
    HandModel h;
    h.material(31, 5, {1, 1, 17810, 1, 20000, 30, 30, 0.3, 1.0, 0, 1});
    h.soil({4, 2, 0.0, 1.0, 1.0, 1.0, 0, -4, 31});
    testing::Listing lis;
    int e = 0;
    EXPECT_EQ(h.convert(lis.lun(), e), 2);
    ASSERT_EQ(e, 0) << lis.text();
    EXPECT_EQ(h.P.mat(h.index(-31011), 8), 13.0);
    int rows = 0;
    for (const auto& l : lis.lines())
        rows += l.rfind(" Clay     P-Y", 0) == 0 || l.rfind(" Clay     T-Z", 0) == 0;
    EXPECT_EQ(rows, 2);
}

// A pile in an API-type soil through the model phase: pile 7 from 0 to -3 (D 1, t 0.025) in soil 5,
// one layer 0/-4 of soft clay 21. Stations at -1.5 (layer 1, h = 3) and the tip at -3; the spring
// curves are the generated ones times (D/Dref) h lambda = 3 (p-y and t-z of the layer spring and the
// tip's t-z) and the tip's Q-z by the area ratio 1.
TEST(SoilConversion, PileInAnApiSoil) {
    const std::string text = "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n"
                             "NODE     1   0.0  0.0    0.0  0 0 0 1 1 1\n"
                             "NODE     2   0.0  0.0   -3.0\n"
                             "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                             "PIPE     1   1.0  0.025\n"
                             "PILEGEO  1   1  1.0  0.025\n"
                             "API_SOIL 21 1 1 8000 1 20000 0.02 0.5 0.9\n"
                             "SOILCHAR 5 2 0.0 1.0 1.0 1.0 0.0 -4.0 21\n"
                             "PILE     7   1  2  5  1  1\n"
                             "NODELOAD 1   1   3.0E4\n";
    testing::ModelRun run(text);
    ASSERT_EQ(run.inppro(), 0) << run.listing();
    auto mat = [&](int ext) {
        const auto mex = ar_ref<std::int32_t>(run.IW(), run.RW(), "MEXMAT");
        for (int m = 1; m <= run.get("NMA"); ++m)
            if (mex(m) == ext) return m;
        ADD_FAILURE() << "no material " << ext;
        return 1;
    };
    auto word = [&](int ext, int k) {
        return ar_ref<double>(run.IW(), run.RW(), "TMAPA")(std::int64_t{MAXDIM.MXMAPR} * (mat(ext) - 1) + k);
    };
    // generated curves of layer 1: p-y 13 points, first positive point 0.23 P at 0.1 yc
    EXPECT_EQ(word(-21011, 8), 13.0);
    EXPECT_NEAR(word(-21011, 9 + 2 * 7), 22080, 1e-6);
    // the layer spring (7010) and its p-y copy (7011): 3 x 22 080 at 0.005 m
    EXPECT_NEAR(word(7011, 9 + 2 * 7), 3 * 22080, 1e-6);
    EXPECT_NEAR(word(7011, 10 + 2 * 7), 0.005, 1e-15);
    // the tip spring (7020): Q-z copy (7023) as generated, tip t-z (7024) three times the t-z curve
    EXPECT_NEAR(word(7023, 9 + 2 * 8), 141367.5, 1e-6);
    EXPECT_NEAR(word(7024, 9 + 2 * 14), 3 * word(-21012, 9 + 2 * 14), 1e-6);
    EXPECT_EQ(word(-21013, 2), -9999.0);
}

} // namespace
} // namespace zerin
