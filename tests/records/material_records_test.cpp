// The material records on small stores: elastic-plastic materials with their defaults and hardening
// data, reference materials, ship-impact curves and the turning of materials without yield stress.
// Expected values are worked by hand from the records (single-precision constants as noted).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/material_records.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;
constexpr int kMxmapr = 20, kMxhapr = 24;

// Four material slots; the structure input may have filled the first ones.
struct Materials {
    int nma = 4;
    I mex = I(4, 0), typ = I(4, 0), mexshp = I(2, 0);
    R tmapa = R(4 * kMxmapr, 0.0), thapa = R(4 * kMxhapr, -9.0), frac = R(4 * 8, -9.0), tshpch = R(10, 0.0);
    double unitlen = 1.0, unitfor = 1.0;
    int ierr = 0;
    int run(const Store& s, int isurf = 0, int icyc = 1) {
        ZERMAT(nma, s.view(), isurf, kMxmapr, kMxhapr, 0, view_of(mex), view_of(typ), view_of(frac), icyc,
               view_of(tmapa), view_of(thapa), view_of(mexshp), view_of(tshpch), unitlen, unitfor, 2,
               Listing::LPU, ierr);
        return ierr;
    }
    double t(int m, int i) const { return tmapa[kMxmapr * (m - 1) + i - 1]; }
    double h(int m, int i) const { return thapa[kMxhapr * (m - 1) + i - 1]; }
    double f(int m, int i) const { return frac[8 * (m - 1) + i - 1]; }
    double ship(int k, int i) const { return tshpch[5 * (k - 1) + i - 1]; }
};

TEST(MaterialRecords, ElasticPlasticWithOneHardeningValue) {
    Listing out;
    Store s;
    s.add("MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 1.2e-5, 0.5});
    Materials m;
    ASSERT_EQ(m.run(s), 0) << out.text();
    EXPECT_EQ(m.mex[0], 7);
    EXPECT_EQ(m.typ[0], 1);
    const R given = {2.1e11, 0.3, 3.55e8, 7850, 1.2e-5};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(m.t(1, i), given[i - 1]) << i;
    EXPECT_EQ(m.t(1, 6), -1.0);
    EXPECT_NEAR(m.t(1, 7), 5.163475e9, 50.0); // 3.55e8 x 14.545
    EXPECT_NEAR(m.t(1, 8), 3.4435e7, 5.0);    // 3.55e8 x 0.097
    // C = 0.5 for all six components, the default A = 125 divided by it
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(m.h(1, 2 * p - 1), 0.5) << p;
        EXPECT_EQ(m.h(1, 2 * p), 250.0) << p;
    }
    // the cyclic defaults, divided as well: 60 / 0.014 and 14.2 / 0.024
    EXPECT_NEAR(m.h(1, 13), 0.014, 1e-9);
    EXPECT_NEAR(m.h(1, 14), 4285.714, 1e-3);
    EXPECT_NEAR(m.h(1, 16), 591.6667, 1e-3);
    EXPECT_NEAR(m.f(1, 1), 0.12, 1e-8);
    EXPECT_NEAR(m.f(1, 2), 4.615e8, 50.0); // 1.3 x yield
    EXPECT_NEAR(m.f(1, 4), 20 * 3.55e8 / 2.1e11, 1e-12);
    EXPECT_EQ(m.f(1, 6), 600.0);
    EXPECT_EQ(m.mex[1], 0); // no other slot taken
}

// The default hardening of one steel (E 2.1E11 N/m^2, fy 3.55E8 N/m^2) given in other units: its
// saturated back stresses and isotropic terms (items 8, 10, 12, 14) are stresses, in the model's units;
// the rates they saturate at (items 7, 9, 11, 13) multiply a plastic strain and are the same numbers in
// any units: 14.545 x 3.55E8 = 5.163475E9 for the first back stress, 3.64E-8 x 3.55E8 = 12.922 for the
// second, 9.09E-8 x 3.55E8 = 32.2695 and 1.52E-9 x 3.55E8 = 0.5396 for the isotropic terms (the
// constants single precision). Units that are not known are taken as N and m.
TEST(MaterialRecords, DefaultHardeningRatesAreTheSameInAnyUnits) {
    struct Case {
        const char* units;
        double unitlen, unitfor; // model length units per metre, force unit in N
        double stress;           // the model's stress unit in N/m^2
    } cases[] = {{"N, m", 1.0, 1.0, 1.0},         {"kN, mm", 1000.0, 1000.0, 1e9}, {"N, mm", 1000.0, 1.0, 1e6},
                 {"MN, m", 1.0, 1e6, 1e6},        {"kN, m", 1.0, 1000.0, 1e3},    {"unknown", 0.0, 0.0, 1.0}};
    const double rate[4] = {5.163475e9, 12.922, 32.2695, 0.5396};
    const double stress[4] = {3.4435e7, 40.825, 199.155, 53.96}; // N/m^2: 0.097, 1.15E-7, 5.61E-7, 1.52E-7 fy
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("MISOIEP", {7, 2.1e11 / c.stress, 0.3, 3.55e8 / c.stress, 7850, 1.2e-5});
        Materials m;
        m.unitlen = c.unitlen;
        m.unitfor = c.unitfor;
        ASSERT_EQ(m.run(s), 0) << c.units << out.text();
        EXPECT_EQ(m.t(1, 6), -1.0) << c.units;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(m.t(1, 7 + 2 * k), rate[k], 2e-6 * rate[k]) << c.units << " rate " << k + 1;
            EXPECT_NEAR(m.t(1, 8 + 2 * k) * c.stress, stress[k], 2e-6 * stress[k]) << c.units << " stress " << k + 1;
        }
    }
    // a material without yield stress turned elastic-plastic takes its rates the same way
    for (const Case& c : cases) {
        Listing out;
        I mex = {3}, typ = {10};
        R t(kMxmapr, 0.0);
        t[0] = 2.1e11 / c.stress;
        Mat_Type10(1, kMxmapr, view_of(mex), view_of(typ), view_of(t), c.unitlen, c.unitfor, Listing::LPU);
        EXPECT_NEAR(t[6], 14.545 * 2.1e11, 2e-6 * 14.545 * 2.1e11) << c.units;
        EXPECT_NEAR(t[7] * c.stress, 0.097 * 2.1e11, 2e-6 * 0.097 * 2.1e11) << c.units;
    }
}

// The record forms of MISOIEP and MPLASMON that fail, each with its message.
TEST(MaterialRecords, RecordFaults) {
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        const char* want;
    } cases[] = {
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8}}, {"MISOIEP", {7, 2.1e11, 0.3, 3.55e8}}},
         "   Error during read of MISOIEP  - input: \n   Material number doubly defined       :          "
         "7\n"},
        {{{"MISOIEP", {0, 2.1e11}}}, " * ERROR   IN ROUTINE ZERMAT - INCORRECT MATERIAL NO.         0\n"},
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 0, 0.5, 1, 2}}},
         " * ERROR   IN ROUTINE ZERMAT - HARDENING PARAMETERS \n"
         "   HAVE TO BE GIVEN FOR EITHER ONE OR ALL COMPONENTS.\n   MATERIAL NUMBER         7\n"},
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 0, -1, 1}}},
         "   Too few data speficied for material  :          7\n"},
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 0, -4}}},
         "   Illegal Formulation Type for material  :          7\n"},
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 0, 0.5, -1.0}}},
         " * ERROR   IN ROUTINE ZERMAT - ILLEGAL COMBINATION OF\n"},
        {{{"MPLASMON", {8, 0.5}}}, " * ERROR   IN ROUTINE ZERMAT - ERROR IN FRACTURE INPUT         8\n"},
        // a formulation code with more values than the row holds (20): the rest would run into the
        // next material's row
        {{{"MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}},
         "   Error during read of MISOIEP  - input: \n   Too many data specified for material :          "
         "7\n"},
        // five materials in four slots
        {{{"MREF", {1}}, {"MREF", {2}}, {"MREF", {3}}, {"MREF", {4}}, {"MREF", {5}}},
         " * ERROR   IN ROUTINE ZERMAT - NO FREE SLOT FOR MATERIAL NO.         5\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [k, v] : c.records) s.add(k, v);
        Materials m;
        EXPECT_EQ(m.run(s), -1) << c.want;
        EXPECT_TRUE(out.has(c.want)) << out.text();
    }
}

TEST(MaterialRecords, FormulationCodeMinusThreePresets) {
    Store s;
    s.add("MISOIEP", {7, 2.1e11, 0.3, 3.55e8, 7850, 1.2e-5, -3});
    Materials m;
    ASSERT_EQ(m.run(s), 0);
    EXPECT_EQ(m.t(1, 7), -3.0);
    EXPECT_NEAR(m.t(1, 9), 0.05, 1e-8);
    EXPECT_NEAR(m.t(1, 11), 0.15, 1e-8);
    // items 8 and 10 take the yield stress as their reference stress
    EXPECT_NEAR(m.t(1, 8), 1.3 * 3.55e8, 1e-6);
    EXPECT_EQ(m.t(1, 10), 3.55e8);
    EXPECT_EQ(m.h(1, 1), 0.002f); // no hardening data: the defaults stay
    EXPECT_EQ(m.h(1, 2), 125.0);
}

TEST(MaterialRecords, DefaultsBySwitches) {
    Listing out;
    R frac(8), hard(24);
    int ierr = 0;
    ZerMat_03(1, 0, 2e11, 3e8, frac.data(), hard.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(hard[i], 0.0) << i; // one surface, cyclic = monotonic
    ZerMat_03(0, 0, 2e11, 3e8, frac.data(), hard.data(), Listing::LPU, ierr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(hard[12 + i], hard[i]) << i;
    EXPECT_EQ(hard[1], 125.0);
    ZerMat_03(2, 1, 2e11, 3e8, frac.data(), hard.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN ZerMat_03 ***\n");
}

TEST(MaterialRecords, MaterialOfTheStructureInputRedefined) {
    Listing out;
    Store s;
    s.add("MISOIEP", {3, 2.0e11, 0.3, 2.4e8});
    Materials m;
    m.mex[0] = 3, m.typ[0] = 10; // elastic without yield stress
    m.mex[1] = 4, m.typ[1] = 1;  // elastic-plastic: gets the defaults
    m.tmapa[kMxmapr + 2] = 3e8;
    ASSERT_EQ(m.run(s), 0) << out.text();
    EXPECT_EQ(m.typ[0], 1);
    EXPECT_EQ(m.t(1, 3), 2.4e8);
    EXPECT_NEAR(m.t(2, 7), 3e8 * 14.545, 1e2);
    EXPECT_NEAR(m.f(2, 2), 3.9e8, 50.0);
    EXPECT_EQ(m.mex[2], 0);
}

TEST(MaterialRecords, ReferenceMaterials) {
    Listing out;
    Store s;
    s.add("MREF", {20, 5, 0, 6});
    Materials m;
    m.mex = {5, 6, 0, 0}, m.typ = {2, 2, 0, 0};
    ASSERT_EQ(m.run(s), 0) << out.text();
    EXPECT_EQ(m.mex[2], 20);
    EXPECT_EQ(m.typ[2], 3);
    EXPECT_EQ(m.t(3, 1), 1.0);
    EXPECT_EQ(m.t(3, 2), 0.0);
    EXPECT_EQ(m.t(3, 3), 2.0);
}

// A reference material holds six references: a seventh would be written into the next material's row.
TEST(MaterialRecords, ReferenceMaterialWithMoreThanSixNumbersIsRefused) {
    Listing out;
    Store s;
    s.add("MREF", {20, 5, 5, 5, 5, 5, 5, 5});
    Materials m;
    m.mex = {5, 0, 0, 0}, m.typ = {2, 0, 0, 0};
    EXPECT_EQ(m.run(s), -1);
    EXPECT_TRUE(out.has("   Error during read of  MREF - input: \n"
                        "   Error during read of material number        :         20\n"
                        "   More than six materials referenced to       :          7\n"))
        << out.text();
    EXPECT_EQ(m.mex[1], 0);
    for (int m2 = 2; m2 <= 4; ++m2)
        for (int i = 1; i <= kMxmapr; ++i) EXPECT_EQ(m.t(m2, i), 0.0);
}

TEST(MaterialRecords, ReferenceToANonSpringMaterialIsRefused) {
    Listing out;
    Store s;
    s.add("MREF", {20, 0, 5});
    Materials m;
    m.mex = {5, 0, 0, 0}, m.typ = {1, 0, 0, 0};
    EXPECT_EQ(m.run(s), -1);
    EXPECT_TRUE(out.has("   Following material referenced to is illegal :          5\n"
                        "   Actual degree of freedom of nonlin. spring  :          2\n"))
        << out.text();
}

TEST(MaterialRecords, DefaultShipCurveScaledByTheUnits) {
    Store s;
    s.add("MSHIP", {4});
    Materials m;
    ASSERT_EQ(m.run(s), 0);
    EXPECT_EQ(m.mexshp[0], 4);
    // F = 1e6 / UnitFor = 1e6; 6.8, 27.8 and 1.07 in single precision
    EXPECT_NEAR(m.ship(1, 1), 6800000.19, 0.01);
    EXPECT_EQ(m.ship(1, 2), 19.25e6);
    EXPECT_NEAR(m.ship(1, 3), 27799999.24, 0.01);
    EXPECT_NEAR(m.ship(1, 4), 1.0700000525, 1e-9);
    // a = 19.25 / (6.8 + 27.8) = 0.5563584, b = 0.5928572, exponent ln b / -ln 2
    EXPECT_NEAR(m.ship(1, 5), 0.7542435, 1e-7);
    Materials kn;
    kn.unitfor = 1000.0, kn.unitlen = 1000.0; // kN and mm: F = 1000, L = 1000
    ASSERT_EQ(kn.run(s), 0);
    EXPECT_EQ(kn.ship(1, 2), 19250.0);
    EXPECT_NEAR(kn.ship(1, 4), 1070.0000525, 1e-6);
    EXPECT_NEAR(kn.ship(1, 5), 0.7542435, 1e-7);
}

TEST(MaterialRecords, ShipCurveGiven) {
    Store s;
    s.add("MSHIP", {2, 10, 20, 30, 0.5});
    Materials m;
    ASSERT_EQ(m.run(s), 0);
    // a = 20 / 40 = 0.5, b = (15 - 5) / 20 = 0.5: exponent 1
    EXPECT_NEAR(m.ship(1, 5), 1.0, 1e-7);
    EXPECT_EQ(m.ship(1, 4), 0.5);
}

// Ship curves that fail: the numbered error with its code; P1 = P2 = P3 leaves b without a value and
// fails like b = 0 instead of storing a NaN exponent.
TEST(MaterialRecords, ShipCurveFaults) {
    struct Case {
        R values;
        int code;
        const char* want;
    } cases[] = {
        {{0}, -117, " Negative load-indentation no. is illegal  : ISHIP = "},
        {{5, -1, 10, 30, 1}, -118, " Negative impact loads are illegal :  P1 = "},
        {{5, 20, 10, 30, 1}, -119, " Illegal impact loads. Legal combinations are P1 < P2 < P3 "},
        {{5, 10, 20, 30, -1}, -118, " Negative ship indentation is illegal :  D1 = "},
        {{5, 10, 20}, -117, " Check number of parameters in curve : ISHIP = "},
        {{5, 10, 10, 30, 1.0}, -119, " Illegal impact loads. Legal combinations are P1 < P2 < P3 "}, // b = 0
        {{5, 10, 10, 10, 1.0}, -119, " Illegal impact loads. Legal combinations are P1 < P2 < P3 "}, // b: 0/0
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("MSHIP", c.values);
        Materials m;
        EXPECT_EQ(m.run(s), c.code) << c.want;
        EXPECT_TRUE(out.has(c.want)) << out.text();
        EXPECT_FALSE(std::isnan(m.ship(1, 5)));
    }
}

// Two curves of one number: the impacts would only ever find the first.
TEST(MaterialRecords, ShipCurveNumberTwiceIsRefused) {
    Listing out;
    Store s;
    s.add("MSHIP", {4}).add("MSHIP", {4, 10, 20, 30, 0.5});
    Materials m;
    EXPECT_EQ(m.run(s), -117);
    EXPECT_TRUE(out.has("    Load-indentation no. defined twice        : ISHIP =    4")) << out.text();
}

TEST(MaterialRecords, SpudcanMaterials) {
    Listing out;
    Store s;
    s.add("MSPUD", {9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11.4, 3.0});
    Materials m;
    m.mex[0] = 9, m.typ[0] = 5;
    ASSERT_EQ(m.run(s), 0) << out.text();
    EXPECT_EQ(m.typ[0], 8);
    const R want = {7, 1, 2, 8, 9, 10, 6, 4, 5, 3, 1.0, 0.3, 1.4, 11.0};
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(m.t(1, i), want[i - 1]) << i;
    Store few;
    few.add("MSPUD", {9, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Materials f;
    f.mex[0] = 9, f.typ[0] = 5;
    EXPECT_EQ(f.run(few), -1);
}

TEST(MaterialRecords, MaterialsWithoutYieldStressWarned) {
    Listing out;
    I mex = {3, 4}, typ = {10, 2};
    R t(2 * kMxmapr, 0.0);
    t[0] = 2.1e11;
    Mat_Type10(2, kMxmapr, view_of(mex), view_of(typ), view_of(t), 1.0, 1.0, Listing::LPU);
    EXPECT_EQ(typ, (I{1, 2}));
    EXPECT_EQ(t[2], 2.1e11);
    EXPECT_EQ(t[5], -1.0);
    EXPECT_EQ(out.text(),
              "\n*****      W A R N I N G *****\n   No Yield Stress defined for material :          3\n"
              "   Analysis is performed with Yield = Emod.\n");
}

} // namespace
} // namespace zerin
