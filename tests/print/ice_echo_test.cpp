// The ice load page of the input echo on hand-built ice-load tables: the block of each shape and ice
// model, the load case of every ice load, and the loads and materials that stop the page.
#include "echo_test_model.hpp"
#include "print/ice_echo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

constexpr int kRow = 26; // words of an ice load's row

// An ice load: type, internal material, temperature -5, shape, centre (10, 20, -1), diameter or x
// size 3, thickness or y size 0.8, thickness 0.6 (shape 2), drag 1.2 and shear 0.3 coefficients.
R ice(int type, int mat, int shape) {
    R r(kRow, 0.0);
    const R head{static_cast<double>(type),
                 static_cast<double>(mat),
                 -5.0,
                 static_cast<double>(shape),
                 10.0,
                 20.0,
                 -1.0,
                 3.0,
                 0.8,
                 0.6};
    std::copy(head.begin(), head.end(), r.begin());
    r[15] = 1.2;
    r[16] = 0.3;
    return r;
}

// "          " + LABEL + TEXT in 30 columns: a name line of the block.
std::string named(const std::string& label, const std::string& text) {
    return "          " + label + text + std::string(30 - text.size(), ' ');
}

struct IcePage : ::testing::Test {
    int mxmapr = 20;
    R tmapa;
    I mexmat{7, 42, 43};
    R table;
    I mpiceloa{1};
    I mpmpiclo{1};
    // material words W (from word 1, the ice model) of internal material M
    void material(int m, const R& w) {
        tmapa.resize(static_cast<std::size_t>(mxmapr) * 3, 0.0);
        std::copy(w.begin(), w.end(), tmapa.begin() + static_cast<long>(mxmapr) * (m - 1));
    }
    // ice loads of load cases 1, 2, ... in order
    void load(int lc, const R& r) {
        while (static_cast<int>(mpmpiclo.size()) <= lc) mpmpiclo.push_back(mpmpiclo.back());
        table.insert(table.end(), r.begin(), r.end());
        mpiceloa.push_back(static_cast<int>(table.size()) + 1);
        ++mpmpiclo[lc];
    }
    std::vector<std::string> page(int& ierr) {
        tmapa.resize(static_cast<std::size_t>(mxmapr) * 3, 0.0);
        const IceEchoData D{.NLDCS = static_cast<int>(mpmpiclo.size()) - 1,
                            .nIceLoad = static_cast<int>(mpiceloa.size()) - 1,
                            .NMA = 3,
                            .MXMAPR = mxmapr,
                            .MPMPICLO = mpmpiclo.data(),
                            .MPICELOA = mpiceloa.data(),
                            .TICELOAD = table.data(),
                            .MEXMAT = mexmat.data(),
                            .TMAPA = tmapa.data()};
        return lines_of([&] { Pri_IceLoad(D, Listing::LPU, ierr); });
    }
};

TEST_F(IcePage, CircularIceWithRegionalData) {
    material(2, {1, 0.9, 2.5, -0.5, -0.16, 99.0});
    mpmpiclo = {1, 1}; // load case 1 has no ice load
    load(2, ice(1, 2, 1));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    const std::vector<std::string> want{
        "",
        "",
        "     ----      I C E  -  L O A D    D A T A             -----",
        "",
        "           Load Case Number       :         2",
        "",
        named(" Ice Load Type          :", " Quasistatic Ice Pressure"),
        "           Ice Material ID        :        42",
        "           Ice Temperature        :      -5.000",
        "           Ice Center(XYZ)        :      10.000      20.000      -1.000",
        "           Ice Thickness          :       0.800",
        "",
        named(" Ice Shape              :", " Circular Drift Ice"),
        "           Ice Diameter           :       3.000",
        "           Drag  Coeff.           :       1.200",
        "           Shear Coeff.           :       0.300",
        "",
        named(" Ice Material           :", " Regional Ice Data"),
        "           Gamma SG               :       0.900",
        "           Cr                     :       2.500",
        "           n                      :      -0.500",
        "           m                      :      -0.160",
    };
    EXPECT_EQ(L, want);
}

TEST_F(IcePage, QuadrilateralIceWithMeasuredData) {
    material(3, {2, 0.9, 1.5, 0.3, 0.4});
    load(1, ice(2, 3, 2));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(has_block(L, "           Ice Thickness          :       0.600\n\n" +
                                 named(" Ice Shape              :", " Quadrilateral Drift Ice") + "\n" +
                                 "           Ice Dim in X-dir       :       3.000\n"
                                 "           Ice Dim in Y-dir       :       0.800\n\n" +
                                 named(" Ice Material           :", " Measured Ice Data") + "\n" +
                                 "           Gamma SG               :       0.900\n"
                                 "           P_LF0                  :       1.500\n"
                                 "           h0                     :       0.300\n"
                                 "           n                      :       0.400"))
        << text_of(L);
    EXPECT_TRUE(testing::contains(L, named(" Ice Load Type          :", " Dynamic Ice-Struct Interact.")));
    EXPECT_TRUE(testing::contains(L, "           Ice Material ID        :        43"));
}

// The zonal model shows words 2 to 15 and no more, however long the material's column.
TEST_F(IcePage, ZonalDataShowsFourteenParameters) {
    mxmapr = 600;
    R w{3};
    for (int j = 2; j <= 20; ++j) w.push_back(j);
    material(1, w);
    load(1, ice(1, 1, 1));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    const auto at = std::find(L.begin(), L.end(), named(" Ice Material           :", " Zonal Ice Data"));
    ASSERT_NE(at, L.end()) << text_of(L);
    EXPECT_EQ(L.end() - at, 15);
    EXPECT_EQ(at[1], "           Ice breadth/thick ratio:       2.000");
    EXPECT_EQ(L.back(), "           Initial Seed           :      15.000");
}

// A load of an unknown type or shape prints no block, an unknown ice model stops after its material
// line; the page stops at the first such load.
TEST_F(IcePage, LoadsAndMaterialsThatStopThePage) {
    const struct {
        int type, shape, model;
        bool block;
    } cases[] = {{3, 1, 1, false}, {1, 3, 1, false}, {0, 1, 1, false}, {1, 1, 4, true}, {1, 1, 0, true}};
    for (const auto& c : cases) {
        table.clear();
        mpiceloa = {1};
        mpmpiclo = {1};
        material(1, {static_cast<double>(c.model), 1, 1, 1, 1});
        load(1, ice(c.type, 1, c.shape));
        load(1, ice(1, 1, 1)); // never reached
        int ierr = 0;
        const auto L = page(ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(L.back(), "*** ERROR IN Pri_IceLoad ***");
        const auto cases_printed =
            std::count(L.begin(), L.end(), "           Load Case Number       :         1");
        EXPECT_EQ(cases_printed, c.block ? 1 : 0) << text_of(L);
        if (c.block) {
            EXPECT_EQ(std::vector<std::string>(L.end() - 3, L.end()),
                      (std::vector<std::string>{named(" Ice Material           :", " Zonal Ice Data"),
                                                "           Unknown Ice Model      :" + std::string(9, ' ') +
                                                    std::to_string(c.model),
                                                "*** ERROR IN Pri_IceLoad ***"}));
        }
    }
}

TEST_F(IcePage, NothingWithoutIceLoads) {
    mpmpiclo = {1, 1, 1};
    int ierr = 0;
    EXPECT_TRUE(page(ierr).empty());
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
