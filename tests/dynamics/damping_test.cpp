// Damping: Rayleigh factors of two damping ratios, their time histories, the dependency factors of
// the dampers, the element damping matrices, the system damping matrix and the damper forces.
#include "../analysis/analysis_rig.hpp"
#include "common/rayleigh_damping.hpp"
#include "dynamics/damper_forces.hpp"
#include "dynamics/damping_matrices.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zerin {
namespace {

TEST(Damping, RayleighFactorsOfTwoRatios) {
    const struct {
        double xi1, xi2, a, b;
    } cases[] = {{0.02, 0.05, 0.0380799091, 0.00771660368}, {0.05, 0.05, 0.114239727, 0.00723431595}};
    for (const auto& c : cases) {
        double a = 0.0, b = 0.0;
        RAYCOF(a, b, c.xi1, c.xi2, 0.2, 2.0);
        EXPECT_NEAR(a, c.a, 5e-9 * c.a); // the digits given
        EXPECT_NEAR(b, c.b, 5e-9 * c.b);
        // the modal ratio (a/w + b w)/2 at w = 6.283185 f is xi1 at 0.2 Hz and xi2 at 2 Hz
        const double w1 = 6.283185 * 0.2, w2 = 6.283185 * 2.0;
        EXPECT_NEAR((a / w1 + b * w1) / 2.0, c.xi1, 1e-12);
        EXPECT_NEAR((a / w2 + b * w2) / 2.0, c.xi2, 1e-12);
    }
}

struct Ratios : test::AnalysisRig {
    // history 1: points (0, 1), (10, 3); history 2 of type 2 (no point table); 8 words each
    std::vector<double> timhst = {1, 2, 0.0, 1.0, 10.0, 3.0, 0, 0, 2, 1.0, 1.0, 0, 0, 0, 0, 0};
    Ratios(int h1, int h2) {
        put("IDAMPSW", 1);
        put("IDMPHS1", h1);
        put("IDMPHS2", h2);
        putr("DMPRA1", 0.02);
        putr("DMPRA2", 0.05);
        putr("DMPFQ1", 0.2);
        putr("DMPFQ2", 2.0);
    }
};

TEST(Damping, RatiosFollowTheirHistory) {
    // only the first history: both ratios scaled by its value 2 at t = 5
    Ratios r(1, 0);
    double a = 9, b = 9;
    int e = 0;
    Damp00(a, b, r.mstru(), r.timhst.data(), 8, 5.0, 17, e);
    EXPECT_EQ(e, 0);
    double ra = 0, rb = 0;
    RAYCOF(ra, rb, 0.02 * 2.0, 0.05 * 2.0, 0.2, 2.0); // named reals keep 6 digits: these values
    EXPECT_NEAR(a, ra, 1e-12);
    EXPECT_NEAR(b, rb, 1e-12);
    // no damping ratios: the factors stay
    r.put("IDAMPSW", 0);
    a = b = 9;
    Damp00(a, b, r.mstru(), r.timhst.data(), 8, 5.0, 17, e);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
}

TEST(Damping, ARatioHistoryWithoutPointsIsAnError) {
    Ratios r(1, 2);
    double a = 9, b = 9;
    int e = 0;
    Damp00(a, b, r.mstru(), r.timhst.data(), 8, 5.0, 17, e);
    EXPECT_EQ(e, -1); // on the listing and in the counter, not only on the screen
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(r.cap.listing(), "    *** ERROR IN Damp00 ***\n"
                               "   Damping ratio history is no point table of 2 or more points :      2\n");
    EXPECT_EQ(r.cap.screen(), "    *** ERROR IN Damp00 ***\n");
}

TEST(Damping, DependencyFactors) {
    // kind 2: the displacement smoothed by 0.98 per evaluation, through the curve (0, 0), (1, 1)
    std::vector<double> t2 = {2, 0.0, 2, 0.0, 0.0, 1.0, 1.0};
    int e = 0;
    double f = 0.0;
    for (int k = 1; k <= 50; ++k) f = DampDep01(t2.data(), 1.0, 0.3, 0.0, 17, e);
    EXPECT_NEAR(f, 1.0 - std::pow(0.98, 50), 1e-14);
    // kind 3 takes the velocity
    std::vector<double> t3 = {3, 0.0, 2, 0.0, 0.0, 1.0, 1.0};
    EXPECT_NEAR(DampDep01(t3.data(), 1.0, 0.5, 0.0, 17, e), 0.02 * 0.5, 1e-15);
    // kind 4 smooths its target word 4 into word 5
    std::vector<double> t4 = {4, 7, 0, 2.0, 1.0};
    EXPECT_NEAR(DampDep01(t4.data(), 0.0, 0.0, 0.0, 17, e), 0.98 + 0.04, 1e-15);
    // kind 1: a history value (type 1 points (0, 0), (10, 5))
    std::vector<double> t1 = {1, 0, 1, 2, 0.0, 0.0, 10.0, 5.0};
    EXPECT_NEAR(DampDep01(t1.data(), 0.0, 0.0, 4.0, 17, e), 2.0, 1e-15);
    std::vector<double> t9 = {9, 0};
    EXPECT_EQ(DampDep01(t9.data(), 1.0, 1.0, 0.0, 17, e), 0.0);
    EXPECT_EQ(e, 0);
}

// A damper record of 25 words.
std::vector<double> damper(int type, std::initializer_list<double> params) {
    std::vector<double> r(25, 0.0);
    r[0] = type;
    int k = 1;
    for (double p : params) r[k++] = p;
    return r;
}

const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(Damping, TwoNodeDashpotMatrix) {
    std::vector<double> rec = damper(1, {10.0});
    std::vector<double> C(144, 0.0), K(144, 0.0), M(144, 0.0), ul(12, 0.0);
    std::vector<double> vel(12, 0.0);
    vel[6] = 0.5; // node 2 moves along x
    DampDependencies dep;
    int e = 0;
    Dyn151(K.data(), K.data(), M.data(), C.data(), 25, rec.data(), 12, 0.0, dep, ul.data(), vel.data(),
           kIdentity, 17, e);
    EXPECT_EQ(e, 0);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            const double want = (i == 1 || i == 7) && (j == 1 || j == 7) ? (i == j ? 10.0 : -10.0) : 0.0;
            EXPECT_EQ(C[12 * (j - 1) + i - 1], want) << i << " " << j;
        }
    EXPECT_NEAR(rec[19], 10.0 * 0.25, 1e-15); // the power c v^2 of dof 1
}

// A beam's local stiffness (u, v, w, rx, ry, rz at each end, by columns): the textbook material
// matrix and, for an axial force N, the consistent geometric one (rz = dv/dx, ry = -dw/dx).
std::vector<double> beam_stiffness(double L, double N) {
    const double EA = 2.0E9, GJ = 3.0E7, EIy = 5.0E7, EIz = 8.0E7;
    std::vector<double> K(144, 0.0);
    auto add = [&](const int (&d)[4], const double (&m)[4][4], double f) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) K[d[i] + 12 * d[j]] += f * m[i][j];
    };
    auto pair = [&](int a, int b, double k) {
        K[a + 12 * a] += k, K[b + 12 * b] += k, K[a + 12 * b] -= k, K[b + 12 * a] -= k;
    };
    pair(0, 6, EA / L);
    pair(3, 9, GJ / L);
    const double L2 = L * L;
    for (const double s : {1.0, -1.0}) { // the xy plane (v, rz), then the xz plane (w, ry)
        const int d[4] = {s > 0 ? 1 : 2, s > 0 ? 5 : 4, s > 0 ? 7 : 8, s > 0 ? 11 : 10};
        const double EI = s > 0 ? EIz : EIy;
        const double km[4][4] = {{12, 6 * s * L, -12, 6 * s * L},
                                 {6 * s * L, 4 * L2, -6 * s * L, 2 * L2},
                                 {-12, -6 * s * L, 12, -6 * s * L},
                                 {6 * s * L, 2 * L2, -6 * s * L, 4 * L2}};
        const double kg[4][4] = {{36, 3 * s * L, -36, 3 * s * L},
                                 {3 * s * L, 4 * L2, -3 * s * L, -L2},
                                 {-36, -3 * s * L, 36, -3 * s * L},
                                 {3 * s * L, -L2, -3 * s * L, 4 * L2}};
        add(d, km, EI / (L2 * L));
        add(d, kg, N / (30.0 * L));
    }
    return K;
}

TEST(Damping, StiffnessOfRigidMotionsLeavesDeformationRates) {
    const double L = 3.0;
    // the six rigid motions of the element: three translations, turns about x, y and z at end 1
    std::vector<std::vector<double>> rigid;
    for (int k = 0; k < 3; ++k) {
        std::vector<double> r(12, 0.0);
        r[k] = r[k + 6] = 1.0;
        rigid.push_back(r);
    }
    std::vector<double> rx(12, 0.0), ry(12, 0.0), rz(12, 0.0);
    rx[3] = rx[9] = 1.0;
    ry[4] = ry[10] = 1.0, ry[8] = -L; // w = -x ry
    rz[5] = rz[11] = 1.0, rz[7] = L;  // v = x rz
    rigid.insert(rigid.end(), {rx, ry, rz});
    struct Case {
        double N;
        bool stressed;
    };
    for (const Case c : {Case{0.0, false}, Case{1.08E4, true}, Case{-5.0E5, true}}) {
        const std::vector<double> K = beam_stiffness(L, c.N);
        std::vector<double> D(144, 7.0);
        EXPECT_EQ(rigid_motion_stiffness(K.data(), L, D.data()), c.stressed) << c.N;
        // the damping stiffness K - D makes no force from a rigid motion
        for (const std::vector<double>& r : rigid)
            for (int i = 0; i < 12; ++i) {
                double f = 0.0, g = 0.0;
                for (int j = 0; j < 12; ++j) f += (K[i + 12 * j] - D[i + 12 * j]) * r[j];
                for (int j = 0; j < 12; ++j) g += K[i + 12 * j] * r[j];
                EXPECT_NEAR(f, 0.0, 1.0E-6) << c.N << " dof " << i;
                // the geometric stiffness of a stressed member alone turns it: N times the turn
                if (c.N == 0.0) {
                    EXPECT_NEAR(g, 0.0, 1.0E-6);
                }
            }
        // the material stiffness is kept whole: an unstressed beam's D is 0, and with a force the
        // difference is the geometric part's alone (below N/L, against EA/L = 6.7E8)
        double dmax = 0.0;
        for (const double d : D) dmax = std::max(dmax, std::fabs(d));
        EXPECT_LE(dmax, c.stressed ? std::fabs(c.N) * L : 0.0) << c.N;
        if (c.stressed) {
            EXPECT_GT(dmax, 0.01 * std::fabs(c.N) / L) << c.N;
        }
    }
    // the blade of a turning rotor: its tension N = 10800 N and a turn rate W about the bending axis
    // give K r = N W L at the ends, which the damping stiffness K - D no longer holds
    const std::vector<double> K = beam_stiffness(L, 1.08E4);
    std::vector<double> D(144, 0.0);
    ASSERT_TRUE(rigid_motion_stiffness(K.data(), L, D.data()));
    double moment = 0.0; // moment about end 1 of the forces K rz: the couple of the tension
    for (int j = 0; j < 12; ++j) moment += (K[5 + 12 * j] + K[11 + 12 * j] + L * K[7 + 12 * j]) * rz[j];
    EXPECT_NEAR(moment, 1.08E4 * L, 1.0E-6 * 1.08E4 * L);
}

TEST(Damping, RayleighPerDofTakesTheMeanOfTheBendingPair) {
    // type 12: pairs (a_k, b_k); dofs 2 and 6 differ, so both use their mean
    std::vector<double> rec = damper(12, {0, 0, 1.0, 2.0, 0, 0, 0, 0, 0, 0, 3.0, 6.0});
    std::vector<double> C(144, 0.0), K(144, 1.0), M(144, 10.0), ul(12, 0.0), vel(12, 0.0);
    DampDependencies dep;
    int e = 0;
    Dyn151(K.data(), K.data(), M.data(), C.data(), 25, rec.data(), 12, 0.0, dep, ul.data(), vel.data(),
           kIdentity, 17, e);
    ASSERT_EQ(e, 0);
    auto c = [&](int i, int j) { return C[12 * (j - 1) + i - 1]; };
    const double mean = 0.5 * (2.0 + 6.0) * 1.0 + 0.5 * (1.0 + 3.0) * 10.0; // b K + a M
    for (const auto& [i, j] : {std::pair{2, 2}, {6, 6}, {2, 6}, {6, 2}, {8, 12}, {12, 8}, {2, 12}, {8, 6}})
        EXPECT_DOUBLE_EQ(c(i, j), mean) << i << " " << j;
    EXPECT_EQ(c(1, 1), 0.0); // dof 1's pair is (0, 0)
    EXPECT_EQ(c(1, 2), 0.0); // entries the type does not name
    EXPECT_EQ(c(4, 5), 0.0);

    std::vector<double> bad = damper(5, {});
    testing::Listing out;
    Dyn151(K.data(), K.data(), M.data(), C.data(), 25, bad.data(), 12, 0.0, dep, ul.data(), vel.data(),
           kIdentity, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"*** ERROR IN Dyn151 ***  ", " Illegal Element Damp Type:     5"}));
}

TEST(Damping, DependencyOfAConstantDisplacement) {
    // a one-node dashpot on dof 1 scaled by table 1 (kind 2, curve (0, 0), (1, 1)): with u = 1 the
    // coefficient reaches (1 - 0.98^k) c after k evaluations
    std::vector<double> rec = damper(1, {10.0});
    rec[13] = 1; // word 14: table of dof 1
    std::vector<double> table = {2, 0.0, 2, 0.0, 0.0, 1.0, 1.0};
    const int mp[2] = {1, 8};
    DampDependencies dep{Ref1<const int>(mp, 2, "MPDMPDEP"), Ref1<double>(table.data(), 7, "DAMPDEP"), 1};
    std::vector<double> C(36, 0.0), K(36, 0.0), ul(12, 0.0), vel(6, 0.0);
    ul[0] = 1.0;
    int e = 0;
    for (int k = 1; k <= 20; ++k)
        Dyn151(K.data(), K.data(), K.data(), C.data(), 25, rec.data(), 6, 0.0, dep, ul.data(), vel.data(),
               kIdentity, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(C[0], 10.0 * (1.0 - std::pow(0.98, 20)), 1e-13);
}

TEST(DamperForces, OneNodeDashpot) {
    // c 100 on local dof 1, the node moving at 0.5 along it: force -50, power 25
    std::vector<double> rec = damper(1, {100.0});
    std::vector<double> F(6, 0.0), ul(12, 0.0), vel = {0.5, 0, 0, 0, 0, 0};
    const int mnpc[1] = {1}, mpmnpc[2] = {1, 2};
    DampDependencies dep;
    int e = 0;
    Damp02(vel.data(), 1, mnpc, mpmnpc, kIdentity, F.data(), rec.data(), 0.0, dep, ul.data(), 0, 17, e);
    EXPECT_EQ(F, (std::vector<double>{-50, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec[7], -50.0); // the force last applied
    EXPECT_EQ(rec[19], 25.0);
    // in increment mode a second evaluation at the same velocity adds nothing; in total mode all
    Damp02(vel.data(), 1, mnpc, mpmnpc, kIdentity, F.data(), rec.data(), 0.0, dep, ul.data(), 0, 17, e);
    EXPECT_EQ(F[0], -50.0);
    Damp02(vel.data(), 1, mnpc, mpmnpc, kIdentity, F.data(), rec.data(), 0.0, dep, ul.data(), 1, 17, e);
    EXPECT_EQ(F[0], -100.0);
    // a coefficient of 1e-13 counts as none
    std::vector<double> tiny = damper(1, {1e-13});
    std::vector<double> G(6, 0.0);
    Damp02(vel.data(), 1, mnpc, mpmnpc, kIdentity, G.data(), tiny.data(), 0.0, dep, ul.data(), 1, 17, e);
    EXPECT_EQ(G, std::vector<double>(6, 0.0));
    EXPECT_EQ(e, 0);
}

TEST(DamperForces, TwoNodeDashpotAndOtherTypes) {
    // nodes 1 and 2 of element 1, the element's local x along global y
    const double turn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::vector<double> rec = damper(1, {4.0});
    std::vector<double> F(12, 0.0), ul(12, 0.0), vel(12, 0.0);
    vel[7] = 2.0; // node 2 moves along global y, the local x
    const int mnpc[2] = {1, 2}, mpmnpc[2] = {1, 3};
    DampDependencies dep;
    int e = 0;
    Damp02(vel.data(), 1, mnpc, mpmnpc, turn, F.data(), rec.data(), 0.0, dep, ul.data(), 1, 17, e);
    // f = -c (v2 - v1) = -8 along local x = global y: minus at node 1, plus at node 2
    EXPECT_EQ(F, (std::vector<double>{0, 8, 0, 0, 0, 0, 0, -8, 0, 0, 0, 0}));
}

struct DamperModel : test::AnalysisRig {
    DamperModel() {
        SIZCTL.NNP = 1;
        SIZCTL.NEL = 2;
        put("MxSprDmp", 25);
        put("NSPRDAMP", 2);
        std::vector<double> sprdmp = damper(12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        const std::vector<double> second = damper(22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        sprdmp.insert(sprdmp.end(), second.begin(), second.end());
        reals("SPRDMP", sprdmp);
        ints("MNPC", {1, 1});
        ints("MPMNPC", {1, 2, 3});
        ints("MELEX", {11, 12});
        reals("UL", std::vector<double>(24, 0.0));
        reals("TROT", std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    }
};

TEST(DamperForces, RayleighDampersGiveNoForcesAndKeepTheirWords) {
    DamperModel d;
    const std::vector<double> before = d.real("SPRDMP");
    std::vector<double> F(6, 0.0);
    int e = 0;
    Load_Damp(d.IW(), d.RW(), F.data(), 2, 1, 17, e);
    Load_Damp(d.IW(), d.RW(), F.data(), 2, 0, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(d.real("SPRDMP"), before); // their parameters in words 8-13 are not overwritten
    EXPECT_EQ(F, std::vector<double>(6, 0.0));
    // one warning in the run, naming the first such damper
    EXPECT_EQ(d.cap.listing(), " *** WARNING IN Load_Damp ***  damper type  12 of element        11 acts "
                               "through the damping matrix only; only dashpots (type 1) give forces\n");
}

TEST(DampingMatrix, OneNodeDamperInItsNodesSystem) {
    // a one-node damper c 10 along its local x, the element along global x; its node has a nodal
    // system turned 90 degrees about z (nodal x = global y): the dashpot acts on the nodal y dof
    std::vector<double> cl(36, 0.0), ek(36, 0.0);
    cl[0] = 10.0;
    const double trot[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0, 1};
    const int mnt[1] = {2}, mnpc[1] = {1}, mpmnpc[2] = {1, 2}, melecc[1] = {0};
    int e = 0;
    Dyn251(1, cl.data(), ek.data(), trot, nullptr, mnt, mnpc, mpmnpc, melecc, 17, e);
    EXPECT_EQ(e, 0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(ek[6 * j + i], i == 1 && j == 1 ? 10.0 : 0.0, 1e-14) << i << " " << j;
    // without a nodal system it stays on x
    const int global[1] = {0};
    Dyn251(1, cl.data(), ek.data(), trot, nullptr, global, mnpc, mpmnpc, melecc, 17, e);
    EXPECT_NEAR(ek[0], 10.0, 1e-14);
}

TEST(DampingMatrix, StiffnessTermWithoutIterationsTakesTheTangentStiffness) {
    // C0DAMP = C0ALFA1 SMASS + C0ALFA2 K: K is TKBCK when the step iterates, else TK
    for (const int itmax : {0, 2}) {
        test::AnalysisRig r;
        SIZCTL.NTK = 2;
        SIZCTL.ITMAX = itmax;
        r.put("iSysDamp", 1);
        r.putr("C0Alfa1", 0.5);
        r.putr("C0Alfa2", 0.25);
        r.reals("SMASS", {2.0, 4.0});
        r.reals("TK", {8.0, 16.0});
        r.reals("TKBCK", itmax > 0 ? std::vector<double>{40.0, 80.0} : std::vector<double>{-1.0, -1.0});
        r.reals("C0DAMP", {0.0, 0.0});
        int e = 0;
        Dyn250(r.IW(), r.RW(), 17, e);
        EXPECT_EQ(e, 0);
        if (itmax == 0)
            EXPECT_EQ(r.real("C0DAMP"), (std::vector<double>{1.0 + 2.0, 2.0 + 4.0}));
        else
            EXPECT_EQ(r.real("C0DAMP"), (std::vector<double>{1.0 + 10.0, 2.0 + 20.0}));
    }
}

} // namespace
} // namespace zerin
