// The plate computations on one element held in small arrays: local system, pressure, the
// stabilisation of the 24 x 24 matrix, thermal loads, yield and the force increments.
#include "elements/shell/plate_routines.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/shell/plate_membrane.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// One plate (element 1, nodes 1 to 4, material 1, section 1) in arrays of its own.
struct OnePlate {
    std::vector<std::int32_t> melmat{1}, melgeo{1}, mpmnpc{1, 5}, mnpc{1, 2, 3, 4}, melecc{0, 0, 0, 0},
        mpesel{1, 577}, mpevec{1, 25}, mpelhi{1, 6}, matdep{0, 0, 0, 0};
    std::vector<double> tmapa{1.0, 0.0, 1.0, 0.0, 0.0}, tgepa{1.0}, tcrgeo{1.0},
        tcoord{1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0},
        ecc = std::vector<double>(9, 0.0), tempt = std::vector<double>(3, 0.0),
        tempi = std::vector<double>(3, 0.0), tmpdep{0.0}, du = std::vector<double>(24, 0.0),
        ul = std::vector<double>(12, 0.0), dul = std::vector<double>(12, 0.0),
        eskel = std::vector<double>(576, 0.0), trot = std::vector<double>(9, 0.0),
        dql = std::vector<double>(24, 0.0), tfle = std::vector<double>(24, 0.0),
        tdfle = std::vector<double>(24, 0.0), dreac = std::vector<double>(24, 0.0),
        cloadi = std::vector<double>(24, 0.0), dloadi = std::vector<double>(6, 0.0),
        elhist = std::vector<double>(5, 0.0), relpa = std::vector<double>(12, -7.0);

    template <class T> static Ref1<const T> c(const std::vector<T>& v, const char* n) {
        return Ref1<const T>(v.data(), static_cast<std::int64_t>(v.size()), n);
    }
    template <class T> static Ref1<T> w(std::vector<T>& v, const char* n) {
        return Ref1<T>(v.data(), static_cast<std::int64_t>(v.size()), n);
    }
    PlateArrays arrays() {
        PlateArrays A;
        A.MELMAT = c(melmat, "MELMAT");
        A.MELGEO = c(melgeo, "MELGEO");
        A.MPMNPC = c(mpmnpc, "MPMNPC");
        A.MNPC = c(mnpc, "MNPC");
        A.MELECC = c(melecc, "MELECC");
        A.MPESEL = c(mpesel, "MPESEL");
        A.MPEVEC = c(mpevec, "MPEVEC");
        A.MPELHI = c(mpelhi, "MPELHI");
        A.MATDEP = c(matdep, "MATDEP");
        A.TMAPA = c(tmapa, "TMAPA");
        A.TGEPA = c(tgepa, "TGEPA");
        A.TCRGEO = c(tcrgeo, "TCRGEO");
        A.TCOORD = c(tcoord, "TCOORD");
        A.ECC = c(ecc, "ECC");
        A.TEMPT = c(tempt, "TEMPT");
        A.TEMPI = c(tempi, "TEMPI");
        A.TMPDEP = c(tmpdep, "TMPDEP");
        A.DU = c(du, "DU");
        A.UL = c(ul, "UL");
        A.DUL = w(dul, "DUL");
        A.ESKEL = w(eskel, "ESKEL");
        A.TROT = w(trot, "TROT");
        A.DQL = w(dql, "DQL");
        A.TFLE = w(tfle, "TFLE");
        A.TDFLE = w(tdfle, "TDFLE");
        A.DREAC = w(dreac, "DREAC");
        A.CLOADI = w(cloadi, "CLOADI");
        A.DLOADI = w(dloadi, "DLOADI");
        A.ELHIST = w(elhist, "ELHIST");
        A.RELPA = w(relpa, "RELPA");
        A.MXMAPR = 5;
        A.MXGEPR = 1;
        A.MXTPEL = 3;
        A.MXELRE = 12;
        A.MXTHPR = 4;
        A.MXDPPR = 1;
        return A;
    }
    void nodes(std::initializer_list<double> xyz) { tcoord.assign(xyz); }
    // PLAT01 then PLATDR, as the element routine runs them.
    std::vector<double> stiffness(int& ierr, int mode = 0) {
        std::vector<double> ek(576, 0.0);
        PlateArrays A = arrays();
        int ndof = 0;
        PLAT01(1, A, mode, ek.data(), ndof, Listing::LPU, ierr);
        EXPECT_EQ(ndof, 24);
        PLATDR(1, ek.data(), melgeo.data(), 1, tcrgeo.data());
        return ek;
    }
};

struct Frame {
    double R[9], XL[12], T[8 * 24], T3[12 * 24];
    int ierr = 0;
};

Frame frame(OnePlate& p) {
    Frame f;
    PlateArrays A = p.arrays();
    PLATR1(1, A, f.R, f.XL, f.T, Listing::LPU, f.ierr);
    if (f.ierr == 0) PLATR2(1, A, f.R, f.XL, f.T3, Listing::LPU, f.ierr);
    return f;
}

TEST(PlateLocalSystem, SquareAnticlockwiseIsGlobalAndClockwiseTurnsZDown) {
    Listing l;
    OnePlate p;
    Frame f = frame(p);
    ASSERT_EQ(f.ierr, 0);
    const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double XL[12] = {1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(f.R[i], I[i], 1e-15);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f.XL[i], XL[i], 1e-15);

    p.nodes({1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0}); // clockwise
    f = frame(p);
    ASSERT_EQ(f.ierr, 0);
    EXPECT_NEAR(f.R[2], 0.0, 1e-15);
    EXPECT_NEAR(f.R[5], 0.0, 1e-15);
    EXPECT_NEAR(f.R[8], -1.0, 1e-15); // local z along -Z
    double X[4], Y[4], ji[4];
    for (int i = 0; i < 4; ++i) X[i] = f.XL[3 * i], Y[i] = f.XL[3 * i + 1];
    EXPECT_NEAR(X[3], 1.0, 1e-15); // node 4 on +x
    EXPECT_NEAR(Y[3], 0.0, 1e-15);
    EXPECT_GT(QUADJA(X, Y, 0.0, 0.0, 1, ji), 0.0);
    EXPECT_TRUE(l.lines().empty());
}

TEST(PlateLocalSystem, EccentricNodeCouplesItsRotationsAndOthersDoNot) {
    Listing l;
    OnePlate p;
    p.melecc = {1, 0, 0, 0}; // node 1 does not orient the axes: they stay global
    // offset (dx, dy, dz) = (0.1, 0.2, 0.3) in its skew form (0, -dz, dy, dz, 0, -dx, -dy, dx, 0)
    p.ecc = {0, -0.3, 0.2, 0.3, 0, -0.1, -0.2, 0.1, 0};
    Frame f = frame(p);
    ASSERT_EQ(f.ierr, 0);
    for (int node = 1; node <= 4; ++node)
        for (int r = 0; r < 3; ++r)
            for (int c = 4; c <= 6; ++c) {
                const double v = f.T3[(3 * (node - 1) + r) + 12 * (6 * (node - 1) + c - 1)];
                if (node != 1) {
                    EXPECT_EQ(v, 0.0) << node << " " << r << " " << c;
                }
            }
    // node 1: translation of the moved point = u + theta x d, local axes = global here
    const double d[3] = {0.1, 0.2, 0.3};
    const double expect[3][3] = {{0, d[2], -d[1]}, {-d[2], 0, d[0]}, {d[1], -d[0], 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.T3[r + 12 * (3 + c)], expect[r][c], 1e-15);
    for (int r = 0; r < 2; ++r) // T holds the first two of these rows
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.T[r + 8 * (3 + c)], expect[r][c], 1e-15);
    EXPECT_TRUE(l.lines().empty());
}

TEST(PlateLocalSystem, NodesTwoThreeFourOnOneLineAreRefused) {
    Listing l;
    OnePlate p;
    p.nodes({1, 1, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0});
    const Frame f = frame(p);
    EXPECT_EQ(f.ierr, -1);
    const auto lines = l.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "*** ERROR IN PLATR1 ***");
    EXPECT_EQ(lines[1], "     Nodes 2, 3 and 4 of element       1 lie on one line");
}

TEST(PlatePressure, IsTurnedIntoNodalLoadsOnce) {
    Listing l;
    OnePlate p;
    p.dloadi = {10, 10, 10, 10, 0, 0};
    int ierr = 0;
    p.stiffness(ierr);
    p.stiffness(ierr); // finds nothing left
    EXPECT_EQ(ierr, 0);
    for (int n = 0; n < 4; ++n) {
        EXPECT_NEAR(p.cloadi[6 * n + 2], 2.5, 1e-14) << n;
        EXPECT_EQ(p.cloadi[6 * n], 0.0);
        EXPECT_EQ(p.cloadi[6 * n + 1], 0.0);
    }
    for (double v : p.dloadi) EXPECT_EQ(v, 0.0);
}

TEST(PlateStabilisation, ZTranslationsCoupledInTheXYPlaneRotationsScaledByThickness) {
    Listing l;
    OnePlate p;
    p.tcrgeo = {0.02}; // t^2/12 = 3.33e-5 below the 1e-4 cap
    int ierr = 0;
    const auto ek = p.stiffness(ierr);
    ASSERT_EQ(ierr, 0);
    auto k = [&](int i, int j) { return ek[static_cast<std::size_t>((i - 1) + 24 * (j - 1))]; };
    // E = 1, nu = 0, t = 1 on the unit square: the smallest positive diagonal
    double c = 1e300;
    for (int i = 1; i <= 24; i += 6) c = std::min({c, k(i, i), k(i + 1, i + 1)});
    const double f = c * static_cast<double>(1.0e-6f);
    const int z[4] = {3, 9, 15, 21};
    for (int a : z) {
        EXPECT_DOUBLE_EQ(k(a, a), f);
        double sum = 0.0;
        for (int b : z) {
            if (b != a) {
                EXPECT_DOUBLE_EQ(k(a, b), -f / 3.0);
            }
            sum += k(a, b);
        }
        EXPECT_NEAR(sum, 0.0, 1e-20);
    }
    for (int n = 0; n < 4; ++n)
        for (int r = 4; r <= 6; ++r) EXPECT_DOUBLE_EQ(k(6 * n + r, 6 * n + r), c * 0.02 * 0.02 / 12.0);

    // the same plate in the x-z plane: z stiffness of its own, only the rotations are stiffened
    OnePlate q;
    q.nodes({1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0});
    const auto ez = q.stiffness(ierr);
    ASSERT_EQ(ierr, 0);
    for (int a : z)
        for (int b : z)
            if (a != b) {
                EXPECT_NE(ez[static_cast<std::size_t>((a - 1) + 24 * (b - 1))], -f / 3.0);
            }
    EXPECT_GT(ez[static_cast<std::size_t>(2 + 24 * 2)], 0.1); // z of node 1 carries membrane stiffness
    for (int n = 0; n < 4; ++n)                               // each rotation diagonal: c min(1/12, 1e-4)
        for (int r = 4; r <= 6; ++r)
            EXPECT_DOUBLE_EQ(ez[static_cast<std::size_t>((6 * n + r - 1) * 25)],
                             c * static_cast<double>(1.0e-4f));
}

// Thermal free square: E = 2.1e5, nu = 0.3, alpha = 1.2e-5, T0 = 0, t = 10.
OnePlate thermal_square(double dT) {
    OnePlate p;
    p.tmapa = {2.1e5, 0.3, 355.0, 0.0, 1.2e-5};
    p.tgepa = {10.0};
    p.tempi = {dT, 0.0, 0.0};
    return p;
}

TEST(PlateThermal, FreeSquareGetsOutwardLoadsOfTheRestrainedStress) {
    Listing l;
    OnePlate p = thermal_square(100.0);
    int ierr = 0;
    p.stiffness(ierr);
    ASSERT_EQ(ierr, 0);
    // sigma0 = E alpha dT / (1 - nu) = 360; 360 * t * edge / 2 = 1800 per direction, outward
    const double sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    double sum[2] = {};
    for (int n = 0; n < 4; ++n) {
        EXPECT_NEAR(p.dql[6 * n], 1800.0 * sx[n], 1e-9) << n;
        EXPECT_NEAR(p.dql[6 * n + 1], 1800.0 * sy[n], 1e-9) << n;
        for (int w = 2; w < 6; ++w) EXPECT_EQ(p.dql[6 * n + w], 0.0) << n << " " << w;
        sum[0] += p.dql[6 * n];
        sum[1] += p.dql[6 * n + 1];
    }
    EXPECT_NEAR(sum[0], 0.0, 1e-9);
    EXPECT_NEAR(sum[1], 0.0, 1e-9);
}

TEST(PlateThermal, ChangesBelowTheThresholdLoadNothing) {
    Listing l;
    for (const double dT : {5.0e-6, 5.0e-5}) {
        OnePlate p = thermal_square(dT);
        int ierr = 0;
        p.stiffness(ierr);
        ASSERT_EQ(ierr, 0);
        double mag = 0.0;
        for (double v : p.dql) mag += std::fabs(v);
        if (dT < 1e-5)
            EXPECT_EQ(mag, 0.0);
        else
            EXPECT_NEAR(p.dql[0], 1800.0 * dT / 100.0, 1e-12);
    }
}

TEST(PlateThermal, ForcesScaleWithTheModulusAndAVanishedModulusIsAnError) {
    Listing l;
    // alpha = 0: no initial-strain load, only the forces scaled by (E1 - E0)/E0 with the mode word 0
    OnePlate p = thermal_square(500.0);
    p.tmapa[4] = 0.0;
    p.tfle[0] = 100.0;
    p.tfle[7] = -50.0;
    int ierr = 0;
    p.stiffness(ierr, 0);
    ASSERT_EQ(ierr, 0);
    const double s = p.dql[0] / -100.0; // the steel modulus at 500 degrees is below the one at 0
    EXPECT_GT(s, -1.0);
    EXPECT_LT(s, 0.0);
    EXPECT_NEAR(p.dql[7], 50.0 * s, 1e-12);
    // with the mode word 1 (an iteration) the forces are left alone
    OnePlate q = thermal_square(500.0);
    q.tmapa[4] = 0.0;
    q.tfle[0] = 100.0;
    q.stiffness(ierr, 1);
    EXPECT_EQ(q.dql[0], 0.0);

    // E0 = 0: the relative change would be infinite
    OnePlate z = thermal_square(500.0);
    z.tmapa[0] = 0.0;
    double XL[12] = {1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, H[32] = {}, dql[12] = {};
    PlateArrays A = z.arrays();
    ierr = 0;
    PLAT1D(1, A, XL, H, dql, 0, 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const auto lines = l.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "*** ERROR IN PLAT1D ***");
}

TEST(PlateYield, UtilisationOfOneCutsTheStiffnessAndRaisesTheFlagOnce) {
    Listing l;
    OnePlate p;                                  // E = 1, nu = 0, fy = 1, t = 1
    p.ul = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}; // u = x: sigma_x = 1 everywhere
    PlateArrays A = p.arrays();
    double K[64], H[32], KI[16], XL[12] = {1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    int ierr = 0, iy = -1;
    PLATKE(1, A, XL, K, H, KI, Listing::LPU, ierr);
    double Ky[64];
    PLATKY(1, A, Ky, iy, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(iy, 1);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(Ky[i], K[i] * 9.999999747378752e-05);

    PLAT06(1, A, iy, Listing::LPU, ierr);
    EXPECT_EQ(iy, 1);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(p.elhist[j], 1.0) << j;
        EXPECT_EQ(p.relpa[7 + j], 0.0) << j;
    }
    EXPECT_EQ(p.relpa[3], 1.0);
    EXPECT_EQ(p.relpa[5], 1.0);
    PLAT06(1, A, iy, Listing::LPU, ierr);
    EXPECT_EQ(iy, 0); // still yielded: no second event
    EXPECT_EQ(ierr, 0);

    // half the stress: utilisation 0.5, RELPA -0.5, no flag
    OnePlate h;
    h.ul = {0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0};
    PlateArrays B = h.arrays();
    PLAT06(1, B, iy, Listing::LPU, ierr);
    EXPECT_EQ(iy, 0);
    EXPECT_NEAR(h.relpa[7], -0.5, 1e-15);
    EXPECT_TRUE(l.lines().empty());
}

TEST(PlateYield, AFailedYieldReductionStopsTheCheck) {
    Listing l;
    OnePlate p;
    p.tempt = {20.0, 0.0, 0.0};
    p.matdep = {0, -1, 0, 0}; // the yield stress refers to an illegal curve
    p.ul = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    PlateArrays A = p.arrays();
    double K[64] = {};
    int iy = -1, ierr = 0;
    PLATKY(1, A, K, iy, Listing::LPU, ierr);
    EXPECT_LT(ierr, 0);
    EXPECT_EQ(iy, 0);
    ierr = 0;
    PLAT06(1, A, iy, Listing::LPU, ierr);
    EXPECT_LT(ierr, 0); // not replaced by the status of the membrane that would follow
    EXPECT_EQ(iy, 0);
    for (double v : p.elhist) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(p.relpa[7], -7.0); // nothing stored
    EXPECT_FALSE(l.lines().empty());
}

TEST(PlateYield, SkippedStressPointsStopTheStiffnessAsAnError) {
    Listing l;
    OnePlate p;
    p.nodes({0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}); // nodes 1 and 2 coincide
    int ierr = 0;
    std::vector<double> ek(576, 0.0);
    PlateArrays A = p.arrays();
    int ndof = 0;
    PLAT01(1, A, 0, ek.data(), ndof, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    for (double v : p.eskel) EXPECT_EQ(v, 0.0); // neither stored nor transformed
    EXPECT_EQ(l.lines(),
              (std::vector<std::string>{"*** ERROR IN PLATKY ***",
                                        "     Element       1: Jacobian near zero at 2 stress points"}));
}

TEST(PlateIncrement, ForcesFromDisplacementsLessTheInitialLoadAndRecallDropsThatLoad) {
    Listing l;
    OnePlate p = thermal_square(100.0);
    int ierr = 0;
    p.stiffness(ierr);
    ASSERT_EQ(ierr, 0);
    // a free expansion of alpha dT: the element forces vanish and so do the reactions
    const double a = 1.2e-5 * 100.0;
    const double x[4] = {1, 0, 0, 1}, y[4] = {1, 1, 0, 0};
    for (int n = 0; n < 4; ++n) {
        p.du[6 * n] = a * x[n];
        p.du[6 * n + 1] = a * y[n];
    }
    PlateArrays A = p.arrays();
    PLAT05(1, A, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(p.tdfle[i], 0.0, 1e-9) << i;
        EXPECT_NEAR(p.dreac[i], 0.0, 1e-9) << i;
    }
    EXPECT_NEAR(p.dul[0], a, 1e-15);
    // after a recall the whole initial-load vector is gone, nodes 3 and 4 included
    std::vector<double> ek(576);
    int ndof = 0;
    PLAT02(1, A, ek.data(), ndof, Listing::LPU, ierr);
    for (double v : p.dql) EXPECT_EQ(v, 0.0);
    PLAT05(1, A, Listing::LPU, ierr);
    EXPECT_NEAR(p.tdfle[0], 1800.0, 1e-9); // the restrained-expansion force is now a real one
    EXPECT_NEAR(p.dreac[0], 1800.0, 1e-9);
}

} // namespace
} // namespace zerin
