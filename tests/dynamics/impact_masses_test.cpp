// Impact masses: attachment with the body's velocity and mass, the taken-over body, and the
// detachment rules (time, spring criterion, never).
#include "../support/listing.hpp"
#include "dynamics/impact_masses.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zerin {
namespace {

// Three nodes of six equations each, one element (type TYPE) at every node; four load cases whose
// history is 1 from t = 0 on (NEWLTY 1), so every impact case is active.
struct Impact {
    std::vector<int> MNELNP = {1, 1, 1}, MELNP = {1, 1, 1}, MELTYP = {15};
    std::vector<int> MADOF = {1, 7, 13, 19}, MEQN, MPEVEC = {1, 7}, MOPTNP = {1, 2, 3};
    std::vector<int> MPMASS = {1, 0, 0};
    int NMASND = 1;
    std::vector<double> TNMASS = std::vector<double>(18, 0.0), TIMPCT = std::vector<double>(35, 0.0);
    std::vector<double> TFLE = std::vector<double>(6, 0.0), TDFLE = std::vector<double>(6, 0.0);
    std::vector<double> DYNV = std::vector<double>(18, 0.0), VELNP = std::vector<double>(18, 0.0);
    std::vector<int> LOAHST = {1, 1, 2, 1, 3, 1, 4, 1};
    std::vector<double> TIMHST = {1, 2, 0.0, 1.0, 100.0, 1.0};
    ImpactMassData D;
    Impact() {
        for (int i = 1; i <= 18; ++i) MEQN.push_back(i);
        D.NNP = 3, D.NEQ = 18, D.MXELNP = 1;
        D.MNELNP = MNELNP.data(), D.MELNP = MELNP.data(), D.MELTYP = MELTYP.data();
        D.MADOF = MADOF.data(), D.MEQN = MEQN.data(), D.MPEVEC = MPEVEC.data(), D.MOPTNP = MOPTNP.data();
        D.MPMASS = MPMASS.data(), D.NMASND = &NMASND, D.MPMASSCAP = 3;
        D.TNMASS = TNMASS.data(), D.TIMPCT = TIMPCT.data(), D.TFLE = TFLE.data(), D.TDFLE = TDFLE.data();
        D.DYNV = DYNV.data(), D.VELNP = VELNP.data();
        D.NEWLTY = 1, D.NLDCS = 4, D.LOAHST = LOAHST.data(), D.NLOHST = 4, D.TIMHST = TIMHST.data();
        D.MXTHST = 6;
    }
    double& w(int lc, int k) { return TIMPCT[7 * static_cast<std::size_t>(lc) + k - 1]; }
    // case LC: node NODE, speed V, mass M along +x, detachment rule RULE (waiting)
    void body(int lc, int node, double v, double m, double rule) {
        w(lc, 1) = node, w(lc, 2) = v, w(lc, 3) = m, w(lc, 4) = 1.0, w(lc, 7) = -rule;
    }
    int run(double tend, double dt = 0.1) {
        int e = 0;
        screen = testing::capture_unit(
            6, [&] { lines = testing::capture_unit(17, [&] { DYN710(D, dt, tend, 17, e); }); });
        return e;
    }
    double mass(int node, int j) const { return TNMASS[6 * static_cast<std::size_t>(node - 1) + j - 1]; }
    std::vector<std::string> lines, screen;
};

TEST(ImpactMass, AttachesOwnBodyOnce) {
    Impact t;
    t.body(1, 2, 2.0, 1000.0, 5.0);
    ASSERT_EQ(t.run(0.1), 0);
    const double v[6] = {2, 0, 0, 0, 0, 0}, m[6] = {1000, 1000, 1000, 10, 10, 10};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(t.DYNV[6 + j - 1], v[j - 1]);
        EXPECT_EQ(t.mass(2, j), m[j - 1]);
    }
    EXPECT_EQ(t.w(1, 7), 5.0);
    EXPECT_EQ(t.w(1, 2), 0.0);
    // the struck node had no mass: it joins the mass-node list, so that the mass reaches the system
    EXPECT_EQ(t.NMASND, 2);
    EXPECT_EQ(t.MPMASS[1], 2);
    t.DYNV[6] = 0.5;
    ASSERT_EQ(t.run(0.2), 0);
    EXPECT_EQ(t.mass(2, 1), 1000.0); // not attached a second time
    EXPECT_EQ(t.DYNV[6], 0.5);
    EXPECT_EQ(t.NMASND, 2);
}

TEST(ImpactMass, TakesOverTheBodyOfAnotherCase) {
    Impact t;
    t.body(3, 1, 1.0, 500.0, 99999.0);
    ASSERT_EQ(t.run(0.1), 0); // case 3 attaches at node 1
    for (int j = 0; j < 6; ++j) t.VELNP[j] = 0.1 * (j + 1);
    t.w(2, 1) = 3, t.w(2, 2) = -3, t.w(2, 3) = 0.0, t.w(2, 7) = -99999.0;
    ASSERT_EQ(t.run(0.2), 0);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_DOUBLE_EQ(t.DYNV[12 + j - 1], 0.1 * j);
        EXPECT_EQ(t.mass(3, j), t.mass(1, j));
    }
    EXPECT_EQ(t.w(2, 3), 500.0);
    EXPECT_EQ(t.w(3, 7), 0.2 * 0.9999899864196777);
}

TEST(ImpactMass, DetachesAtItsTime) {
    Impact t;
    t.body(1, 2, 2.0, 1000.0, 5.0);
    t.body(4, 3, 2.0, 1000.0, 99999.0);
    ASSERT_EQ(t.run(4.95), 0);
    ASSERT_EQ(t.run(4.99), 0);
    EXPECT_EQ(t.mass(2, 1), 1000.0);
    ASSERT_EQ(t.run(5.0), 0);
    EXPECT_EQ(t.mass(2, 1), 0.0);
    EXPECT_EQ(t.w(1, 7), 0.0);
    EXPECT_TRUE(testing::contains(t.screen, "****  Mass Detatched for Lcase:     1 ****"));
    ASSERT_EQ(t.run(500.0), 0);
    EXPECT_EQ(t.mass(3, 1), 1000.0); // 99999: never
}

TEST(ImpactMass, SpringCriterionWaitsTenEvaluations) {
    Impact t;
    t.MELTYP[0] = 491;
    t.TDFLE[0] = -1.0; // force falling and not positive from the start
    t.body(1, 2, 2.0, 1000.0, 9999.0);
    for (int k = 2; k <= 10; ++k) ASSERT_EQ(t.run(0.1 * k), 0); // attached; nine evaluations
    EXPECT_EQ(t.mass(2, 1), 1000.0);
    EXPECT_EQ(t.w(1, 5), 9.0);
    ASSERT_EQ(t.run(1.1), 0);
    EXPECT_EQ(t.mass(2, 1), 0.0);
}

TEST(ImpactMass, SpringCriterionNeedsASpring) {
    Impact t;
    t.body(1, 2, 2.0, 1000.0, 9999.0);
    EXPECT_EQ(t.run(0.2), -1);
    EXPECT_TRUE(testing::contains(t.lines, "*** ERROR IN ROUTINE : DYN710 ***"));
    EXPECT_TRUE(testing::contains(t.lines, " AN ERROR IS DETECTED IN THE SHIP IMPACT MODEL "));
}

TEST(ImpactMass, TakenOverBodyWithoutSourceIsAModelError) {
    Impact t;
    t.w(1, 1) = 2, t.w(1, 2) = 0.0, t.w(1, 7) = -5.0; // word 2 = 0: the one case active before
    t.body(2, 3, 1.0, 10.0, 5.0);                     // but two impact cases were active then
    EXPECT_EQ(t.run(0.3), -1);
    EXPECT_TRUE(testing::contains(t.lines, "*** ERROR IN ROUTINE : DYN710 ***"));
}

} // namespace
} // namespace zerin
