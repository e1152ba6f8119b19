// The four-node tubular-joint element (formulation 3) with scripted joint mechanics: axis points,
// data blocks, joint deformations in element axes and the state kept between the instructions.
// Chord shell 2 = (N5, N1, N4, N6) in the plane z = 0 with N1 at the origin, N4 at (2, 0, 0) and
// N5 at (0, 1, 0), so the element axes from (N1, N4, N5) are the global axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "elements/spring/spring_formulation3.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kSpringFormulation3Mx = 12, kGx = 12;
using testing::Listing;

struct Mechanics {
    int u1_calls = 0;
    std::vector<double> ddef;
    double res_from = 0.0;
};
Mechanics MECH;

void u1(const double*, const double*, const double* DDEF, const double*, double* F, double* K, const double*,
        double*) {
    ++MECH.u1_calls;
    MECH.ddef.assign(DDEF, DDEF + 4);
    std::fill(K, K + 16, 0.0);
    for (int i = 0; i < 4; ++i) {
        F[i] = i + 1.0 + 10.0 * (MECH.u1_calls - 1);
        K[i * 5] = 10.0 * (i + 1);
    }
}
void u2(double* EK, const double* K, double S1, double S2, int, int&) {
    std::fill(EK, EK + 576, 0.0);
    for (int i = 0; i < 24; ++i) EK[i * 25] = i < 12 ? S1 : S2 + K[0];
}
void endf(double* EF, const double* F, double S1, const double* A, const double*, int, int&) {
    for (int i = 0; i < 24; ++i) EF[i] = F[i % 4] + S1 * A[i % 6];
}
void res(double* UPL, const double* SCUR, const double*, const double*) {
    MECH.res_from = SCUR[2];
    std::fill(UPL, UPL + 12, 3.0);
}

const JointSpringServices kSpringFormulation3Scripted{
    .Spring3_u1 = u1, .Spring3_u2 = u2, .Spring3_EndF = endf, .Spring3_Res = res};

struct JointElement : ::testing::Test {
    // nodes N1..N6
    std::vector<double> tcoord = {0, 0, 0, 0, 0, 0, 2, 0, 0.05, 2, 0, 0, 0, 1, 0, 2, 1, 0};
    std::int32_t mnpc[8] = {1, 2, 3, 4, 5, 1, 4, 6}, mpmnpc[3] = {1, 5, 9};
    std::int32_t melnp[24] = {1, 2, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    std::int32_t mnelnp[6] = {2, 1, 1, 2, 1, 1}, meltyp[2] = {49, 24}, melmat[2] = {1, 1}, melgeo[2] = {1, 1};
    std::int32_t melecc[8] = {};
    std::vector<double> tmapa = std::vector<double>(kSpringFormulation3Mx, 0.0),
                        tcrgeo = std::vector<double>(kGx, 0.0);
    std::vector<double> h = std::vector<double>(kJointElementHistory, 0.0);
    std::vector<double> trot = std::vector<double>(18, 0.0), u = std::vector<double>(36, 0.0);
    std::vector<double> ek = std::vector<double>(576, 0.0), stored = std::vector<double>(576, -1.0);
    double ef[24] = {}, upl[12] = {}, row[20] = {};
    int ev_ = 0;
    Listing out{Listing::LPU};
    int ierr = 0;

    void SetUp() override {
        MECH = Mechanics{};
        for (int w = 1; w <= kSpringFormulation3Mx; ++w) tmapa[w - 1] = 100 + w; // material word 6 = 106
        // T = 1.0, a1 = 0.2, a2 = 0.3, axis code -99, then words 6-10
        const double geo[10] = {0, 1.0, 0.2, 0.3, -99, 6, 7, 8, 9, 10};
        std::copy(geo, geo + 10, tcrgeo.begin());
    }
    void initiate(int nh = kJointElementHistory) {
        Spring30(1, h.data(), nh, tmapa.data(), kSpringFormulation3Mx, melmat, tcrgeo.data(), kGx, melgeo,
                 meltyp, mnpc, mpmnpc, melnp, mnelnp, 4, tcoord.data(), Listing::LPU, ierr);
    }
    void stiffness(int nstored = 576) {
        Spring31(1, h.data(), ek.data(), ef, tcoord.data(), trot.data(), melecc, nullptr, mnpc, mpmnpc,
                 u.data(), stored.data(), nstored, Listing::LPU, ierr, kSpringFormulation3Scripted);
    }
    double w(int word) const { return h[static_cast<std::size_t>(word - 1)]; }
};

TEST_F(JointElement, InitiateWritesTheBlocks) {
    initiate();
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(w(1), -154);
    const double starts[7] = {12, 27, 37, 47, 51, 55, 105};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w(2 + i), starts[i]);
    for (int k = 2; k <= 11; ++k) EXPECT_EQ(w(25 + k), 100 + k) << "material word " << k;
    EXPECT_DOUBLE_EQ(w(37), 2.0); // N1 to N4
    for (int k = 2; k <= 10; ++k)
        EXPECT_EQ(w(36 + k), tcrgeo[static_cast<std::size_t>(k - 1)]) << "section word " << k;
}

TEST_F(JointElement, AxisPoints) {
    struct Case {
        const char* what;
        double n2y;            // N2 at (0, n2y, 0.05) - N1 distance from the code -99 test
        double code;           // section word 5
        std::int32_t shell[4]; // node order of the chord shell
        std::int32_t shell_type;
        int axis[3]; // 0 0 0: Initiate fails
    } cases[] = {
        {"-99, N2 0.3 D from N1: no shell search", 0.3, -99, {5, 1, 4, 6}, 15, {2, 3, 1}},
        {"-99, N2 0.15 D from N1: the shell", 0.15, -99, {5, 1, 4, 6}, 24, {1, 4, 5}},
        {"no code: the shell (type 25)", 0.3, 0, {5, 1, 4, 6}, 25, {1, 4, 5}},
        {"N1 last in the shell: cyclic", 0.0, 0, {4, 6, 5, 1}, 24, {1, 4, 5}},
        {"N4 not next after N1", 0.0, 0, {1, 5, 4, 6}, 24, {0, 0, 0}},
        {"no shared shell", 0.0, 0, {5, 1, 4, 6}, 15, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::fill(h.begin(), h.end(), 0.5);
        ierr = 0;
        tcoord[4] = c.n2y;
        tcrgeo[4] = c.code;
        std::copy(c.shell, c.shell + 4, mnpc + 4);
        meltyp[1] = c.shell_type;
        initiate();
        if (c.axis[0] == 0) {
            EXPECT_EQ(ierr, -1) << c.what;
            EXPECT_TRUE(std::all_of(h.begin(), h.end(), [](double v) { return v == 0.5; })) << c.what;
            continue;
        }
        EXPECT_EQ(ierr, 0) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w(12 + i), c.axis[i]) << c.what;
    }
    EXPECT_TRUE(out.has("*** Error in Spring30 ***"));
}

TEST_F(JointElement, InitiateRefusesDeepCracksAndAWrongLength) {
    struct Case {
        double a1, a2;
        int nh, err;
    } cases[] = {{0.2, 0.3, 153, -1}, {0.5, 0.3, 154, -1}, {0.2, 0.5, 154, -1}, {0.49, 0.49, 154, 0}};
    for (const Case& c : cases) {
        ierr = 0;
        tcrgeo[2] = c.a1;
        tcrgeo[3] = c.a2;
        initiate(c.nh);
        EXPECT_EQ(ierr, c.err) << c.a1 << " " << c.a2 << " " << c.nh;
    }
    // the ligament law divides by Young's modulus and the flow stress, and takes roots of crack depths
    struct Bad {
        double E, sigma, a1;
        const char* line;
    } bad[] = {
        {0.0, 355.0, 0.2,
         "    Young's modulus, flow stress :   0.000E+00   3.550E+02   crack depths :   2.000E-01   "
         "2.000E-01"},
        {2.1e5, -1.0, 0.2,
         "    Young's modulus, flow stress :   2.100E+05  -1.000E+00   crack depths :   2.000E-01   "
         "2.000E-01"},
        {2.1e5, 355.0, -0.1,
         "    Young's modulus, flow stress :   2.100E+05   3.550E+02   crack depths :  -1.000E-01   "
         "2.000E-01"},
    };
    for (const Bad& c : bad) {
        SetUp();
        testing::Listing l(Listing::LPU, "bad");
        std::fill(h.begin(), h.end(), 0.5);
        tmapa[1] = c.E;
        tmapa[3] = c.sigma;
        tcrgeo[2] = c.a1;
        tcrgeo[3] = 0.2;
        ierr = 0;
        initiate();
        EXPECT_EQ(ierr, -1) << c.line;
        EXPECT_EQ(l.lines(), (std::vector<std::string>{"*** Error in Spring30 ***", c.line}));
        EXPECT_EQ(h[0], 0.5);
    }
}

TEST_F(JointElement, FirstStiffnessBuildsTheAxesAndTheScaleValues) {
    initiate();
    // A = N2 - N1: y 0.01, x-rotation 0.002; B = N3 - N4: y -0.03, x-rotation 0.003
    u[6 * 1 + 1] = 0.01;
    u[6 * 1 + 3] = 0.002;
    u[6 * 2 + 1] = -0.02;
    u[6 * 2 + 3] = 0.003;
    u[6 * 3 + 1] = 0.01;
    stiffness();
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(w(1), 154);
    const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(trot[i], I[i], 1e-15) << i;
    const double def[4] = {-0.01, 0.002, 0.03, 0.003};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(w(55 + 2 + i), def[i], 1e-15) << i;
        EXPECT_NEAR(MECH.ddef[static_cast<std::size_t>(i)], def[i], 1e-15) << i;
        EXPECT_EQ(w(47 + i), i + 1.0);
    }
    // s1 = material word 6 x K(1,1), s2 = material word 6 x K(4,4)
    EXPECT_EQ(w(15), 106 * 10.0);
    EXPECT_EQ(w(16), 106 * 40.0);
    EXPECT_EQ(ek[0], 1060.0);
    EXPECT_EQ(ek[23 * 25], 4240.0 + 10.0);
    EXPECT_TRUE(std::equal(ek.begin(), ek.end(), stored.begin())) << "recall block not the element matrix";
    EXPECT_NEAR(ef[1], 2.0 + 1060.0 * 0.01, 1e-12);

    // a later call takes the kept stiffness, forces and scale values
    std::fill(stored.begin(), stored.end(), -1.0);
    stiffness();
    EXPECT_EQ(MECH.u1_calls, 1);
    EXPECT_EQ(ek[0], 1060.0);
    EXPECT_TRUE(std::equal(ek.begin(), ek.end(), stored.begin()));

    stiffness(575);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("**** ERROR IN ROUTINE - Spring31    \n"));
}

TEST_F(JointElement, UpdateAndFinalUpdateKeepTheState) {
    initiate();
    int ev = 9;
    Spring33(1, h.data(), row, upl, ev, Listing::LPU, ierr, kSpringFormulation3Scripted);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Spring33 ***"));
    ierr = 0;
    stiffness();
    std::fill(trot.begin(), trot.end(), 0.0);
    u[6 * 1 + 1] = 0.01;
    Spring32(1, h.data(), ef, tcoord.data(), trot.data(), melecc, nullptr, mnpc, mpmnpc, u.data(),
             Listing::LPU, ierr, kSpringFormulation3Scripted);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(trot[0], 1.0);
    EXPECT_EQ(trot[4], 1.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w(47 + i), 11.0 + i);                // new forces
        EXPECT_EQ(w(55 + 18 + 5 * i), 10.0 * (i + 1)); // stiffness diagonal
    }
    Spring33(1, h.data(), row, upl, ev, Listing::LPU, ierr, kSpringFormulation3Scripted);
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(std::equal(h.begin() + 46, h.begin() + 50, h.begin() + 50));
    EXPECT_TRUE(std::equal(h.begin() + 54, h.begin() + 104, h.begin() + 104));
    EXPECT_DOUBLE_EQ(MECH.res_from, -0.01);
    EXPECT_EQ(upl[11], 3.0);
}

TEST_F(JointElement, LineSpringOpensByTheCrackCompliance) {
    // A crack of a = 0.2 in a shell of T = 1 (alpha 0.2) along the element of length 2, E 2.1E5,
    // nu 0.3, flow stress 1E5 (elastic), tie factor 10. Both ends open by w = 1E-5 (nodes 1 and 4 move
    // along y); node 2 slides 1E-3 along x.
    const double E = 2.1e5, nu = 0.3, a = 0.2, wo = 1.0e-5;
    const double mat[5] = {E, nu, 1.0e5, 0.1, 10.0};
    std::copy(mat, mat + 5, tmapa.begin() + 1);
    tcrgeo[2] = tcrgeo[3] = 0.2;
    initiate();
    ASSERT_EQ(ierr, 0);
    u[6 * 0 + 1] = wo;
    u[6 * 3 + 1] = wo;
    u[6 * 1 + 0] = 1.0e-3;
    Spring31(1, h.data(), ek.data(), ef, tcoord.data(), trot.data(), melecc, nullptr, mnpc, mpmnpc, u.data(),
             stored.data(), 576, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    // compliance by hand: C = polynomials of alpha, F11 = 2c/E Ctt, F12 = 12c/(E T) Ctb, F22 = 72c/(E T^2)
    // Cbb
    auto poly = [&](std::initializer_list<double> k) {
        double v = 0.0, p = a * a;
        for (double c : k) {
            v += c * p;
            p *= a;
        }
        return v;
    };
    const double ctt = poly({1.98, -0.54, 18.65, -33.70, 99.26, -211.90, 436.84, -460.48, 289.98});
    const double ctb = poly({1.98, -1.91, 16.01, -34.84, 83.93, -153.65, 256.62, -244.67, 133.50});
    const double cbb = poly({1.98, -3.28, 14.43, -31.26, 63.56, -103.36, 147.52, -127.70, 61.50});
    const double c = 1 - nu * nu, F11 = 2 * c / E * ctt, F12 = 12 * c / E * ctb, F22 = 72 * c / E * cbb;
    const double det = F11 * F22 - F12 * F12, N = F22 / det * wo, M = -F12 / det * wo;
    // F11 F22 and F12^2 agree to 0.4 %: the program's single-precision coefficients differ from the
    // decimals here by 1e-8, which the difference raises to some 1e-6
    const double kRel = 1.0e-5;
    // end forces: node 1 carries le/2 x N (le/2 = 1) along y and -M about x; node 2 the opposite
    EXPECT_NEAR(ef[1], N, kRel * N);
    EXPECT_NEAR(ef[3], -M, kRel * std::fabs(M));
    EXPECT_NEAR(ef[6 + 1], -N, kRel * N);
    EXPECT_NEAR(ef[18 + 1], N, kRel * N);
    // the tie: s1 = 10 x K4(1,1), K4(1,1) = (1 + xi^2)/2 x K11 with xi = 1/sqrt 3 in single precision
    const double xi = 0.5773502588272095, s1 = 10.0 * (1 + xi * xi) / 2 * F22 / det;
    EXPECT_NEAR(w(15), s1, kRel * s1);
    EXPECT_NEAR(ef[0], -s1 * 1.0e-3, kRel * s1 * 1.0e-3);
    EXPECT_NEAR(ef[6], s1 * 1.0e-3, kRel * s1 * 1.0e-3);
    EXPECT_NEAR(ek[1 + 24 * 1], (1 + xi * xi) / 2 * F22 / det, kRel * s1);
    // the result words: w1, then K_I = sqrt(alpha T)(Yt N/T + Yb 6M/T^2) over sqrt(0.001) (T not above 1)
    // times 1E-6 (a flow stress above 10000)
    Spring33(1, h.data(), row, upl, ev_, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double yt = 1.99 - 0.41 * a + 18.70 * a * a - 38.48 * a * a * a + 53.85 * a * a * a * a;
    const double yb = 1.99 - 2.47 * a + 12.97 * a * a - 23.17 * a * a * a + 24.80 * a * a * a * a;
    const double ki = std::sqrt(a) * (yt * N + yb * 6 * M);
    EXPECT_DOUBLE_EQ(upl[0], wo);
    EXPECT_NEAR(upl[3], 1e-6 * ki / std::sqrt(0.0010000000474974513), kRel * std::fabs(upl[3]));
}

} // namespace
} // namespace zerin
