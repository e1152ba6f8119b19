// Support reactions of a 10 m column fixed at its foot (node 1 at z = 0, node 2 at z = 10 m) with a
// spring to ground at node 3: the printed table, the base shear, its direction and the overturning
// moment of the applied loads by hand, the named values, a pile node and the spring's reaction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "print/reactions.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Lines = std::vector<std::string>;

// The column (beam 1, nodes 1-2) and a spring to ground (element 2, type 18, at node 3, all codes 5).
struct Column {
    testing::MainWork ws;
    std::vector<double> cloadt = std::vector<double>(18, 0.0), reac = std::vector<double>(18, 0.0);
    std::vector<double> cumdlo = std::vector<double>(12, 0.0), tfle = std::vector<double>(18, 0.0);
    std::vector<double> tcoord = {0, 0, 0, 0, 0, 10, 5, 0, 0};
    std::vector<double> trot = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<double> pilrea = std::vector<double>(6, 0.0);
    std::vector<std::int32_t> mnpex = {1, 2, 3}, npso = {1, 2, 3}, mnpc = {1, 2, 3}, mpmnpc = {1, 3, 4};
    std::vector<std::int32_t> melecc = {0, 0, 0}, melnp = {1, 1, 2}, meltyp = {15, 18}, mnelnp = {1, 1, 1};
    std::vector<std::int32_t> mpevec = {1, 13}, nboun = std::vector<std::int32_t>(18, 0);
    std::vector<std::int32_t> mnp2pi = {0, 0, 0}, mpilex = {7};
    int npile = 0;

    Column() {
        for (int d = 0; d < 6; ++d) nboun[d] = 1;
        for (int d = 12; d < 18; ++d) nboun[d] = 5;
    }
    // The tip load F at node 2 with the base reaction that balances it (moments about the foot).
    void tip_load(double fx, double fy, double fz) {
        cloadt[6] = fx, cloadt[7] = fy, cloadt[8] = fz;
        const double r[6] = {-fx, -fy, -fz, 10.0 * fy, -10.0 * fx, 0.0};
        for (int d = 0; d < 6; ++d) reac[d] = r[d];
    }
    void run(int lunit, int& ierr) {
        const ReactionState st{.CLOADT = cloadt.data(),
                               .REAC = reac.data(),
                               .NNP = 3,
                               .MNPEX = mnpex.data(),
                               .CUMDLO = cumdlo.data(),
                               .NEL = 2,
                               .MNPC = mnpc.data(),
                               .NPSO = npso.data(),
                               .NPILE = npile,
                               .MPILEX = mpilex.data(),
                               .MNP2PI = mnp2pi.data(),
                               .MELECC = melecc.data(),
                               .MELNP = melnp.data(),
                               .MELTYP = meltyp.data(),
                               .MNELNP = mnelnp.data(),
                               .MPEVEC = mpevec.data(),
                               .MPMNPC = mpmnpc.data(),
                               .MXELNP = 1,
                               .NBOUN = nboun.data(),
                               .TFLE = tfle.data(),
                               .TROT = trot.data(),
                               .TCOORD = tcoord.data()};
        Pri_Reac(st, ws.mstru, pilrea.data(), lunit, ierr);
    }
    double getr(const char* n) {
        int e = 0;
        return GTTSTR(ws.mstru, n, 0, e);
    }
    int geti(const char* n) {
        int e = 0;
        return GTSTRU(ws.mstru, n, 0, e);
    }
};

TEST(Reactions, TipLoadedColumnTable) {
    Column c;
    c.tip_load(1e5, -5e4, 0.0);
    Listing out(Listing::LPU);
    int ierr = 0;
    c.run(Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    const Lines expected = {
        "",
        "",
        "",
        "  --------     G L O B A L     R E A C T I O N     F O R C E S         --------",
        "",
        "     NODE        X-for      Y-for      Z-for      X-mom      Y-mom      Z-mom",
        "",
        "        1     -1.000E+05  5.000E+04  0.000E+00 -5.000E+05 -1.000E+06  0.000E+00",
        "        3      0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00",
        "   TOTAL:     -1.000E+05  5.000E+04  0.000E+00    , Vector_Sum XY :  1.118E+05",
        "",
        "   ShearDir   BaseShear  M_Center    Overturn_Mom",
        "        333   1.118E+05   0.000E+00   1.118E+06",
    };
    EXPECT_EQ(out.lines(), expected);
}

struct ShearCase {
    const char* what;
    double f[3];
    double cumdlo_x; // uniform x load on the column, N/m
    int dir;
    double shear; // sqrt(Fx^2 + Fy^2) of the applied loads
    double otm;   // |(-(z Fy), z Fx)| summed over the loads, z about level 0
    double applied[3];
};

const ShearCase kShear[] = {
    {"tip load (1e5, -5e4, 0)", {1e5, -5e4, 0}, 0.0, 333, 111803.4, 1118034.0, {1e5, -5e4, 0}},
    {"load along -y", {0, -1e5, 0}, 0.0, 270, 1e5, 1e6, {0, -1e5, 0}},
    {"vertical only", {0, 0, -1e5}, 0.0, 0, 0.0, 0.0, {0, 0, -1e5}},
    // 1000 N/m over 10 m: 1e4 N at mid-height (z = 5), with 1e4 N at the tip
    {"tip and distributed load", {1e4, 0, 0}, 1000.0, 0, 2e4, 1e5 + 5e4, {2e4, 0, 0}},
};

class BaseShear : public ::testing::TestWithParam<ShearCase> {};

TEST_P(BaseShear, ComputedAndStoredWithoutPrinting) {
    const ShearCase& s = GetParam();
    Column c;
    c.tip_load(s.f[0], s.f[1], s.f[2]);
    c.cumdlo[0] = c.cumdlo[3] = s.cumdlo_x;
    int ierr = 0;
    const Lines printed = testing::capture_unit(Listing::LPU, [&] { c.run(0, ierr); });
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(ierr, 0);
    // named reals are kept to 6 significant digits
    const auto near = [](double v) { return std::fabs(v) * 1e-5 + 1e-9; };
    EXPECT_EQ(c.geti("iDirBSGL"), s.dir) << s.what;
    EXPECT_NEAR(c.getr("BShearGL"), s.shear, near(s.shear)) << s.what;
    EXPECT_NEAR(c.getr("OVTMOMGL"), s.otm, near(s.otm)) << s.what;
    EXPECT_NEAR(c.getr("ReacXdir"), -s.f[0], near(s.f[0])) << s.what;
    EXPECT_NEAR(c.getr("ReacYdir"), -s.f[1], near(s.f[1])) << s.what;
    EXPECT_NEAR(c.getr("ReacZdir"), -s.f[2], near(s.f[2])) << s.what;
    for (int d = 0; d < 3; ++d) {
        const char* names[3] = {"AppXdir", "AppYdir", "AppZdir"};
        EXPECT_NEAR(c.getr(names[d]), s.applied[d], near(s.applied[d])) << s.what << names[d];
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, BaseShear, ::testing::ValuesIn(kShear));

TEST(Reactions, SpringToGroundNodeReactsWithMinusTheSpringForce) {
    Column c;
    const double spring[6] = {10, 20, 30, 1, 2, 3};
    for (int d = 0; d < 6; ++d) c.tfle[12 + d] = spring[d];
    // REAC - CLOADT of a code-5 dof is not taken: only the spring's force counts
    for (int d = 0; d < 6; ++d) c.reac[12 + d] = 99.0;
    double r[6];
    int ierr = 0;
    Reac_ElmEnd(3, c.mnelnp.data(), c.melnp.data(), c.meltyp.data(), c.melecc.data(), c.tfle.data(),
                c.mpevec.data(), c.nboun.data(), c.cloadt.data(), nullptr, c.trot.data(), c.reac.data(), r, 0,
                1, c.mpmnpc.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int d = 0; d < 6; ++d) EXPECT_EQ(r[d], -spring[d]) << d;
}

TEST(Reactions, PileNodeCountsInTheTotalButHasNoRow) {
    Column c;
    c.tip_load(1e5, 0, 0);
    c.npile = 1;
    c.mnp2pi[0] = -1; // node 1 is the tip of pile 7
    Listing out(Listing::LPU);
    int ierr = 0;
    c.run(Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(out.has("        1     -1.000E+05"));
    EXPECT_TRUE(out.has("   TOTAL:     -1.000E+05  0.000E+00  0.000E+00    , Vector_Sum XY :  1.000E+05"));
    EXPECT_EQ(c.pilrea, (std::vector<double>{-1e5, 0, 0, -1e5, 0, 0}));
    EXPECT_TRUE(out.has("  --------     P I L E  - T I P                    F O R C E S         --------"));
    EXPECT_TRUE(out.has("        7     -1.000E+05  0.000E+00  0.000E+00\n"));
}

TEST(SupportNodes, MeanPositionAndTable) {
    const std::vector<std::int32_t> nboun = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    const std::vector<double> xyz = {0, 0, 0, 9, 9, 9, 4, 2, 6};
    double x = 0, y = 0, z = 0;
    int n = 0;
    Reac_Nodes(3, nboun.data(), n, nullptr, xyz.data(), 0, x, y, z);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 3.0);
    std::vector<double> table(8);
    Reac_Nodes(3, nboun.data(), n, table.data(), xyz.data(), 1, x, y, z);
    EXPECT_EQ(table, (std::vector<double>{1, -2, -1, -3, 3, 2, 1, 3}));
}

} // namespace
} // namespace zerin
