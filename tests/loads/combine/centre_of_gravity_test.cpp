// The centre of gravity of shells and beams: hand masses (density x thickness x area, density x area
// x length) shared by the element's nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "loads/combine/centre_of_gravity.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// A 4-node shell (5 x 2 in the plane z 0: area 10; thickness 0.02, density 1000) and a pipe (D 1,
// wall 0.02: inner diameter from the outer one and the wall, from (5, 0, 0) to (5, 0, 10), density 7850)
// sharing node 2.
struct Model {
    std::vector<double> coord{0, 0, 0, 5, 0, 0, 5, 2, 0, 0, 2, 0, 5, 0, 10};
    std::vector<int> mnpc{1, 2, 3, 4, 2, 5}, mpmnpc{1, 5, 7}, meltyp{24, 15}, melecc{0, 0, 0, 0, 0, 0};
    std::vector<int> melmat{1, 2}, matyp{1, 1}, melgeo{1, 2}, mgetyp{10, 1};
    std::vector<double> tmapa{2.1e11, 0.3, 3.55e8, 1000, 0, 0, 2.1e11, 0.3, 3.55e8, 7850, 0, 0};
    std::vector<double> tcrgeo{0.02, 0,   0,    0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0,    1.0, 0.02, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> tnmass = std::vector<double>(30, 0.0), cogmass = std::vector<double>(20, 0.0);
    double cog[3] = {}, total = 0.0;
    int call(int mode, int nel = 2) {
        int e = 0;
        const MassTables t{.MNPC = mnpc.data(),
                           .MPMNPC = mpmnpc.data(),
                           .MELECC = melecc.data(),
                           .MELMAT = melmat.data(),
                           .TMAPA = tmapa.data(),
                           .MATYP = matyp.data(),
                           .MXMAPR = 6,
                           .MELGEO = melgeo.data(),
                           .TCRGEO = tcrgeo.data(),
                           .MGETYP = mgetyp.data(),
                           .MXGEPR = 12,
                           .TCOORD = coord.data(),
                           .ECC = nullptr};
        Get_COG_Main(mode, cogmass.data(), cog, total, 5, nel, meltyp.data(), t, tnmass.data(), Listing::LPU,
                     e);
        return e;
    }
};

TEST(CentreOfGravity, ShellAndPipeMassesAndTheirCentre) {
    Listing out;
    Model m;
    ASSERT_EQ(m.call(0), 0) << out.text();
    const double pipe = 10 * 7850 * std::numbers::pi / 4 * (1.0 - 0.96 * 0.96);
    EXPECT_NEAR(pipe, 4833.65, 0.01);
    EXPECT_NEAR(m.cogmass[0], 50.0, 1e-9) << "the shell: 1000 x 0.02 x 10 over four nodes";
    EXPECT_NEAR(m.cogmass[4], 50.0 + 2416.83, 0.01) << "node 2 takes a shell share and half the pipe";
    EXPECT_NEAR(m.cogmass[16], 2416.83, 0.01);
    EXPECT_NEAR(m.total, 200 + pipe, 1e-3);
    // centre: shell shares at the four corners, the pipe's halves at (5, 0, 0) and (5, 0, 10)
    const double x = (50 * (0 + 5 + 5 + 0) + pipe * 5) / (200 + pipe);
    const double y = (50 * (0 + 0 + 2 + 2)) / (200 + pipe), z = pipe / 2 * 10 / (200 + pipe);
    // (the section tables' pi/4 is a single-precision value: 3e-8 relative)
    EXPECT_NEAR(m.cog[0], x, 1e-7);
    EXPECT_NEAR(m.cog[1], y, 1e-7);
    EXPECT_NEAR(m.cog[2], z, 1e-7);
    // mode 1: the coordinates follow, the masses stay after a section change
    m.tcrgeo[13] = 2.0;
    m.coord[14] = 20.0;
    ASSERT_EQ(m.call(1), 0);
    EXPECT_NEAR(m.total, 200 + pipe, 1e-3);
    EXPECT_NEAR(m.cog[2], pipe / 2 * 20 / (200 + pipe), 1e-7);
}

TEST(CentreOfGravity, NodalMassesAloneOtherMaterialsAndFaults) {
    Listing out;
    Model m;
    m.matyp = {5, 5};
    m.tnmass[6 * 4] = 3.0;
    ASSERT_EQ(m.call(0), 0);
    EXPECT_NEAR(m.total, 3.0, 1e-12) << "no mass from other materials, no message";
    EXPECT_NEAR(m.cog[2], 10.0, 1e-12);
    EXPECT_EQ(out.text(), "");
    m.tnmass[6 * 4] = 0.0;
    ASSERT_EQ(m.call(0), 0);
    EXPECT_EQ(m.cog[0], 0.0) << "no mass at all: the origin";
    // a 6-node shell is a fault
    Model six;
    six.mnpc = {1, 2, 3, 4, 5, 1, 2, 5};
    six.mpmnpc = {1, 7, 9};
    EXPECT_EQ(six.call(0), -1);
    EXPECT_TRUE(out.has("\n  *** ERROR IN ShellMass ***\n")) << out.text();
}

} // namespace
} // namespace zerin::test
