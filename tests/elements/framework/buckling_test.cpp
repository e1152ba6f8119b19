// Euler loads, flexural-torsional reduction and column buckling curves against closed forms.
#include "elements/framework/buckling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
constexpr double kPi2 = 9.869604950382893; // the program's pi squared

struct Beam {
    double tcrgeo[12] = {};
    double tgepa[12] = {};
    double relpa[20] = {};
    Beam(double L, double E, double A, double J, double Iy, double Iz) {
        relpa[0] = L;
        relpa[3] = E;
        tgepa[0] = A, tgepa[1] = J, tgepa[2] = Iy, tgepa[3] = Iz;
    }
};

// Beams in a chain over nodes 1..n+1 (element i from node i to node i+1) with given coordinates.
struct Chain {
    std::vector<double> xyz;
    std::vector<int> mnpc, mpmnpc = {1}, meltyp, melecc, mnelnp, melnp, melgeo, nfix;
    std::vector<int> isecid = {1, 2, 1}; // sections 1 and 3 have matching property rows
    std::vector<double> len;
    explicit Chain(std::vector<double> c, std::vector<int> geo) : xyz(std::move(c)), melgeo(std::move(geo)) {
        const int nel = static_cast<int>(melgeo.size()), nnp = nel + 1;
        for (int e = 1; e <= nel; ++e) {
            mnpc.push_back(e), mnpc.push_back(e + 1);
            mpmnpc.push_back(mpmnpc.back() + 2);
            meltyp.push_back(15);
            melecc.push_back(0), melecc.push_back(0);
        }
        mnelnp.assign(nnp, 0);
        melnp.assign(2 * nnp, 0);
        for (int e = 1; e <= nel; ++e)
            for (int n : {e, e + 1}) melnp[2 * (n - 1) + mnelnp[n - 1]++] = e;
        nfix.assign(nnp, 0);
    }
    void run() {
        const int nel = static_cast<int>(melgeo.size());
        std::vector<int> w1(nel), w2(nel);
        len.assign(nel, -1.0);
        const double ecc[9] = {};
        int ierr = 0;
        EU_LEN(nel, 2, mnpc.data(), mpmnpc.data(), meltyp.data(), melecc.data(), xyz.data(), ecc, 9,
               mnelnp.data(), melnp.data(), w1.data(), w2.data(), len.data(), melgeo.data(), isecid.data(),
               nfix.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
    }
};

TEST(EuLen, MembersThroughFreeNodes) {
    const double kink = std::sqrt(9.0 + 1.0);
    struct Case {
        const char* what;
        std::vector<double> xyz;
        std::vector<int> geo;
        int fixed; // node fixed in the middle (0 none)
        std::vector<double> want;
    };
    const Case cases[] = {
        {"collinear", {0, 0, 0, 3, 0, 0, 6, 0, 0}, {1, 1}, 0, {6, 6}},
        {"three in line", {0, 0, 0, 3, 0, 0, 5, 0, 0, 9, 0, 0}, {1, 1, 1}, 0, {9, 9, 9}},
        {"kink", {0, 0, 0, 3, 0, 0, 6, 1, 0}, {1, 1}, 0, {3, kink}},
        {"slight kink", {0, 0, 0, 3, 0, 0, 6, 0.1, 0}, {1, 1}, 0, {std::sqrt(36.01), std::sqrt(36.01)}},
        {"fixed middle", {0, 0, 0, 3, 0, 0, 6, 0, 0}, {1, 1}, 2, {3, 3}},
        {"other section", {0, 0, 0, 3, 0, 0, 6, 0, 0}, {1, 2}, 0, {3, 3}},
        {"matching section", {0, 0, 0, 3, 0, 0, 6, 0, 0}, {1, 3}, 0, {6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain ch(c.xyz, c.geo);
        if (c.fixed > 0) ch.nfix[c.fixed - 1] = 1;
        ch.run();
        ASSERT_EQ(ch.len.size(), c.want.size());
        for (std::size_t e = 0; e < c.want.size(); ++e) EXPECT_NEAR(ch.len[e], c.want[e], 1e-12) << e;
    }
}

TEST(EuBuc, PlainEulerLoads) {
    struct Case {
        int sectype;
        double L, L2;
    };
    for (const Case c : {Case{1, 4.0, 0.0}, Case{2, 12.5, 3.0}, Case{5, 4.0, 0.0}}) {
        Beam b(c.L, 2.1e11, 0.01, 1e-6, 3e-5, 1e-5);
        b.relpa[13] = c.L2;
        int ierr = 0;
        EU_BUC(b.tcrgeo, b.tgepa, b.relpa, c.sectype, Listing::LPU, ierr);
        EXPECT_DOUBLE_EQ(b.relpa[1], kPi2 * 2.1e11 * 3e-5 / (c.L * c.L));
        EXPECT_DOUBLE_EQ(b.relpa[2], kPi2 * 2.1e11 * 1e-5 / (c.L * c.L));
        EXPECT_EQ(ierr, 0);
    }
    Beam stub(1e-6, 2.1e11, 0.01, 1e-6, 3e-5, 1e-5); // very short: capped
    int ierr = 0;
    EU_BUC(stub.tcrgeo, stub.tgepa, stub.relpa, 1, Listing::LPU, ierr);
    EXPECT_EQ(stub.relpa[1], 1.0E15);
    EXPECT_EQ(stub.relpa[2], 1.0E15);
}

TEST(EuBuc, AngleWithShearCentreOffsetBucklesFlexuralTorsionally) {
    // Offset along y only: the program's cubic pairs the y offset with Py, so that it factors into
    // (P - Py) and (r0^2 - y0^2) P^2 - r0^2 (Pz + Pt) P + r0^2 Pz Pt.
    const double L = 3.0, E = 2.1e11, A = 0.01, J = 1e-7, Iy = 4e-5, Iz = 1e-5, y0 = 0.03;
    Beam b(L, E, A, J, Iy, Iz);
    b.relpa[13] = L;
    b.tcrgeo[8] = y0;
    int ierr = 0;
    EU_BUC(b.tcrgeo, b.tgepa, b.relpa, 5, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double r02 = (Iy + Iz) / A, py = 9.8696 * E * Iy / (L * L), pz = 9.8696 * E * Iz / (L * L),
                 pt = E / 2.6 * J / r02;
    const double qa = r02 - y0 * y0, qb = -r02 * (pz + pt), qc = r02 * pz * pt;
    const double q1 = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa); // the lowest load
    const double q2 = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    ASSERT_LT(q2, py);
    // The roots are found on a grid of 200 steps up to 1.1 times the larger Euler load.
    const double h = 1.1 * std::numbers::pi * std::numbers::pi * E * Iy / (L * L) / 200.0;
    EXPECT_NEAR(b.relpa[2], q1, h); // weak axis: the lowest root
    EXPECT_NEAR(b.relpa[1], q2, h); // strong axis: the next root
}

TEST(Euroot, RootsOfACubic) {
    const double c[6] = {3, -6, 11, -6, 1, 0}; // (x - 1)(x - 2)(x - 3)
    struct Case {
        double x1, x2;
        int n;
        std::vector<double> roots;
        double tol;
    };
    const Case cases[] = {
        {0.0, 4.0, 7, {1, 2, 3}, 4.0 / 7},
        {1.0, 3.5, 5, {1, 2, 3}, 0.0}, // a root at the lower end and two on the grid
        {2.5, 4.0, 7, {3}, 1.5 / 7},   // starts from its own lower end: one root only
        {3.5, 5.0, 4, {}, 0.0},
    };
    for (const Case& k : cases) {
        double roots[3] = {-1, -1, -1};
        int n = -9, ierr = 5;
        EUROOT(c, k.x1, k.x2, k.n, n, roots, Listing::LPU, ierr);
        SCOPED_TRACE(k.x1);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(n, static_cast<int>(k.roots.size()));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(roots[i], k.roots[i], k.tol);
    }
}

TEST(Buccod, CurvesAtKnownSlenderness) {
    // A = I = 1 (radius of gyration 1) and E = fy: lambda = L / pi.
    struct Case {
        int curve;
        double lambda, chi, tol;
    };
    const double s42 = 1 + 0.34 * 0.8 + 1;
    const Case cases[] = {
        {42, 1.0, (s42 - std::sqrt(s42 * s42 - 4)) / 2, 1e-6},
        {42, 1.0, 0.5970, 1e-4},
        {20, 1.0, 0.658, 1e-6},
        {10, 2.0, 0.25, 1e-12},
        {30, 1.0, 0.75, 1e-12},
        {15, 1.0, 0.72, 1e-6},
        {15, 2.0, 0.225, 1e-6},
        {70, 1.0, 1 - 0.091 - 0.22, 1e-6},
        {60, 1.0, 0.99 + 0.122 - 0.367, 1e-6},
        {63, 2.0, 0.707 / 2 - 0.128 - 0.102 / 4, 1e-6},
        {68, 3.0, 0.9 / 9 + 0.005, 1e-6},
        {44, 0.1, 1.0, 0.0},
        {10, 0.01, 1.0, 1e-9}, // below 0.05 counts as no slenderness at all
    };
    for (const Case& c : cases) {
        int ierr = 0;
        const double chi =
            BUCCOD(c.curve, c.lambda * std::numbers::pi, 355e6, 355e6, 1.0, 1.0, 0.0, Listing::LPU, ierr);
        EXPECT_NEAR(chi, c.chi, c.tol) << c.curve << " at " << c.lambda;
        EXPECT_EQ(ierr, 0);
    }
}

TEST(Buccod, SteelCurveWithYieldDependentImperfection) {
    const double fy = 355e6, E = 2.1e11, root = std::sqrt(E / fy);
    const double a = 0.0035 * (1 + (210000 * fy / E - 200) / 420); // curve 52
    const double phi = 0.5 * (1 + 1 + a * std::numbers::pi * root * 0.8);
    int ierr = 0;
    EXPECT_NEAR(BUCCOD(52, std::numbers::pi * root, fy, E, 1.0, 1.0, 0.0, Listing::LPU, ierr),
                phi - std::sqrt(phi * phi - 1), 1e-6);
}

TEST(Buccod, UnknownCurve) {
    Listing lis;
    int ierr = 0;
    BUCCOD(1, 5.0, 355e6, 2.1e11, 1.0, 1.0, 0.0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> want = {"*** ERROR RETURN FROM   Z E R I N - A M  ***",
                                           "    Error in calculation of initial",
                                           " (eigenvalue) deformations",
                                           "    Specified buckling curve does not exist. ",
                                           "    Illegal value for \"Size/ColumnCurve\"",
                                           " in record INIDEF",
                                           "    Detected by routine -BUCCOD-",
                                           " at or near label 900"};
    EXPECT_EQ(lis.lines(), want);
}

} // namespace
} // namespace zerin
