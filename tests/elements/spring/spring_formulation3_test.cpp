// The four-node tubular-joint element (formulation 3) with scripted joint mechanics: axis points,
// data blocks, joint deformations in element axes and the state kept between the instructions.
// Chord shell 2 = (N5, N1, N4, N6) in the plane z = 0 with N1 at the origin, N4 at (2, 0, 0) and
// N5 at (0, 1, 0), so the element axes from (N1, N4, N5) are the global axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/spring/spring_formulation3.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kLpu = 17, kMx = 12, kGx = 12;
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

const JointSpringServices kScripted{
    .Spring3_u1 = u1, .Spring3_u2 = u2, .Spring3_EndF = endf, .Spring3_Res = res};

struct JointElement : ::testing::Test {
    // nodes N1..N6
    std::vector<double> tcoord = {0, 0, 0, 0, 0, 0, 2, 0, 0.05, 2, 0, 0, 0, 1, 0, 2, 1, 0};
    std::int32_t mnpc[8] = {1, 2, 3, 4, 5, 1, 4, 6}, mpmnpc[3] = {1, 5, 9};
    std::int32_t melnp[24] = {1, 2, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    std::int32_t mnelnp[6] = {2, 1, 1, 2, 1, 1}, meltyp[2] = {49, 24}, melmat[2] = {1, 1}, melgeo[2] = {1, 1};
    std::int32_t melecc[8] = {};
    std::vector<double> tmapa = std::vector<double>(kMx, 0.0), tcrgeo = std::vector<double>(kGx, 0.0);
    std::vector<double> h = std::vector<double>(kJointElementHistory, 0.0);
    std::vector<double> trot = std::vector<double>(18, 0.0), u = std::vector<double>(36, 0.0);
    std::vector<double> ek = std::vector<double>(576, 0.0), stored = std::vector<double>(576, -1.0);
    double ef[24] = {}, upl[12] = {}, row[20] = {};
    Listing out{kLpu};
    int ierr = 0;

    void SetUp() override {
        MECH = Mechanics{};
        for (int w = 1; w <= kMx; ++w) tmapa[w - 1] = 100 + w; // material word 6 = 106
        // T = 1.0, a1 = 0.2, a2 = 0.3, axis code -99, then words 6-10
        const double geo[10] = {0, 1.0, 0.2, 0.3, -99, 6, 7, 8, 9, 10};
        std::copy(geo, geo + 10, tcrgeo.begin());
    }
    void initiate(int nh = kJointElementHistory) {
        Spring30(1, h.data(), nh, tmapa.data(), kMx, melmat, tcrgeo.data(), kGx, melgeo, meltyp, mnpc, mpmnpc,
                 melnp, mnelnp, 4, tcoord.data(), kLpu, ierr);
    }
    void stiffness(int nstored = 576) {
        Spring31(1, h.data(), ek.data(), ef, tcoord.data(), trot.data(), melecc, nullptr, mnpc, mpmnpc,
                 u.data(), stored.data(), nstored, kLpu, ierr, kScripted);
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
    Spring33(1, h.data(), row, upl, ev, kLpu, ierr, kScripted);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Spring33 ***"));
    ierr = 0;
    stiffness();
    std::fill(trot.begin(), trot.end(), 0.0);
    u[6 * 1 + 1] = 0.01;
    Spring32(1, h.data(), ef, tcoord.data(), trot.data(), melecc, nullptr, mnpc, mpmnpc, u.data(), kLpu, ierr,
             kScripted);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(trot[0], 1.0);
    EXPECT_EQ(trot[4], 1.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w(47 + i), 11.0 + i);                // new forces
        EXPECT_EQ(w(55 + 18 + 5 * i), 10.0 * (i + 1)); // stiffness diagonal
    }
    Spring33(1, h.data(), row, upl, ev, kLpu, ierr, kScripted);
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(std::equal(h.begin() + 46, h.begin() + 50, h.begin() + 50));
    EXPECT_TRUE(std::equal(h.begin() + 54, h.begin() + 104, h.begin() + 104));
    EXPECT_DOUBLE_EQ(MECH.res_from, -0.01);
    EXPECT_EQ(upl[11], 3.0);
}

} // namespace
} // namespace zerin
