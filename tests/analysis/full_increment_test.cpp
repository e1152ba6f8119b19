// The full increment of a pass: nodal increments from the solution, element end increments in
// element axes (with end offsets), force increments from the stored element matrix and the
// reaction increments they give.
#include "analysis/full_increment.hpp"
#include "elements/beam/condensation.hpp"
#include "elements/transform/element_transforms.hpp"

#include "analysis_rig.hpp"
#include "cantilever.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace zerin {
namespace {

// The stiffness parameter the passes below are taken at: a tangent well away from zero.
constexpr double kStiffTangent = 1.0;

// Rotation by 90 degrees about z, stored by columns (rows: x' = y, y' = -x, z' = z).
const std::vector<double> kTurnZ = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
const std::vector<double> kUnit = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

TEST(FullIncrement, NodeVectorsBetweenNodeAxesAndGlobalAxes) {
    struct Case {
        int iop;
        std::vector<double> want;
    };
    for (const Case& c : {Case{1, {2, -1, 3, 5, -4, 6}}, Case{2, {-2, 1, 3, -5, 4, 6}}}) {
        std::vector<double> v = {1, 2, 3, 4, 5, 6}, w = v;
        int ierr = 0;
        TSGV01(kTurnZ.data(), v.data(), w.data(), c.iop, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(v, c.want) << c.iop;
        EXPECT_EQ(w, c.want) << c.iop;
    }
}

// End 1 offset by e = (0, 0, 1) from its node: a node rotation of 0.1 about x moves the end by
// theta x e = (0, -0.1, 0).
TEST(FullIncrement, ElementEndsFollowTheirOffsetsAndTheElementAxes) {
    const std::vector<int> mpmnpc = {1, 3}, melecc = {1, 0};
    const std::vector<double> ecc = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const std::vector<double> vin = {1, 2, 3, 0.1, 0, 0, 4, 5, 6, 0, 0.2, 0};
    struct Case {
        const std::vector<double>* trot;
        std::vector<double> want;
    };
    const Case cases[] = {
        {&kUnit, {1, 1.9, 3, 0.1, 0, 0, 4, 5, 6, 0, 0.2, 0}},
        {&kTurnZ, {1.9, -1, 3, 0, -0.1, 0, 5, -4, 6, 0.2, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<double> vout(12, 0.0);
        int ierr = 0;
        TGLVEC(1, mpmnpc.data(), melecc.data(), ecc.data(), c.trot->data(), vin.data(), vout.data(), 17,
               ierr);
        EXPECT_EQ(ierr, 0);
        for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(vout[k], c.want[k], 1e-15) << k;
    }
}

// The cantilever's rig: tip solution W, THETA, element loads DQL, the other words 9 before DFUL.
void cantilever_rig(test::AnalysisRig& rig, const std::vector<double>& K, double w, double theta,
                    const std::vector<double>& dql) {
    SIZCTL.NNP = 2;
    SIZCTL.NEL = 1;
    SIZCTL.NEQ = 2;
    rig.put("NPDOF", 0);
    rig.reals("DR", {w, theta});
    rig.ints("MADOF", {1, 7, 13});
    rig.ints("MEQN", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0});
    rig.reals("DU", std::vector<double>(12, 9.0));
    rig.reals("DREAC", std::vector<double>(12, 9.0));
    rig.ints("MELTYP", {15});
    rig.ints("MMFAIL", {0});
    rig.ints("MPMNPC", {1, 3});
    rig.ints("MNPC", {1, 2});
    rig.ints("MPEVEC", {1, 13});
    rig.ints("MPESEL", {1, 145});
    rig.reals("ESKEL", K);
    rig.reals("TDFLE", std::vector<double>(12, 9.0));
    rig.reals("DQL", dql);
    rig.reals("DUL", std::vector<double>(12, 9.0));
    rig.reals("DUPL", std::vector<double>(12, 9.0));
    rig.reals("TROT", kUnit);
    rig.ints("MELECC", {0, 0});
    rig.reals("ECC", std::vector<double>(9, 0.0));
}

// The 10 m cantilever tube of the linear example as one element along x (x-z bending with shear,
// theta_y = -dw/dx): the tip solution of P = 1.0E4 down gives the support reactions 1.0E4 up and
// -1.0E5 about y, and the tip force -1.0E4.
TEST(FullIncrement, CantileverTipSolutionGivesItsReactions) {
    const test::Cantilever c;
    const std::vector<double> K = c.matrix();
    const double w = c.tip_w(-1.0e4), theta = c.tip_theta(-1.0e4);
    test::AnalysisRig rig;
    cantilever_rig(rig, K, w, theta, std::vector<double>(12, 0.0));
    int iunlfl = 5, ierr = 0;
    DFUL(rig.IW(), rig.RW(), 0, -1, kStiffTangent, iunlfl, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(iunlfl, 0);
    const std::vector<double> du = rig.real("DU"), dreac = rig.real("DREAC"), tdfle = rig.real("TDFLE");
    EXPECT_NEAR(du[8], -1.8325e-2, 1.9e-5); // PL^3/3EI + PL/(G As)
    EXPECT_NEAR(du[10], 2.7364e-3, 2.8e-6); // PL^2/2EI
    EXPECT_EQ(rig.real("DUL"), du);         // element axes are the global axes here
    EXPECT_NEAR(dreac[2], 1.0e4, 1e-6);
    EXPECT_NEAR(dreac[4], -1.0e5, 1e-5);
    EXPECT_NEAR(dreac[8], -1.0e4, 1e-6);
    EXPECT_NEAR(dreac[10], 0.0, 1e-5);
    for (int d : {0, 1, 3, 5, 6, 7, 9, 11}) EXPECT_EQ(dreac[static_cast<std::size_t>(d)], 0.0) << d;
    EXPECT_EQ(tdfle, dreac); // end forces in element axes = global here
}

// The element loads come off the end forces word by word: with loads q of many sizes the force
// increments are those without loads less q, bit for bit, and the reactions follow them.
TEST(FullIncrement, ElementLoadsComeOffTheEndForcesWordByWord) {
    const test::Cantilever c;
    const std::vector<double> K = c.matrix();
    const double w = c.tip_w(-1.0e4), theta = c.tip_theta(-1.0e4);
    std::vector<double> q(12);
    for (int i = 0; i < 12; ++i)
        q[static_cast<std::size_t>(i)] = std::ldexp(1.0 + 0.125 * i, (5 * i) % 17 - 4);
    std::vector<double> forces[2], reactions[2];
    for (int k = 0; k < 2; ++k) {
        test::AnalysisRig rig;
        cantilever_rig(rig, K, w, theta, k == 0 ? std::vector<double>(12, 0.0) : q);
        int iunlfl = 5, ierr = 0;
        DFUL(rig.IW(), rig.RW(), 0, -1, kStiffTangent, iunlfl, ierr);
        ASSERT_EQ(ierr, 0);
        forces[k] = rig.real("TDFLE"), reactions[k] = rig.real("DREAC");
    }
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(forces[1][i], forces[0][i] - q[i]) << i;
        EXPECT_EQ(reactions[1][i], forces[1][i]) << i; // element axes are the global axes here
    }
}

// Node 2 depends on nodes 1 and 3 in x and z: u7 = 0.5 u1 + 0.5 u13, u9 = 0.25 u3 + 0.75 u15. Its
// reaction increments 10 (x) and 20 (z) go to the masters by the same coefficients.
TEST(FullIncrement, ReactionsOfDependentNodesGoToTheirMasters) {
    const std::vector<int> mtceq = {2, 1, 1, 0, 1, 0, 0, 0}, madof = {1, 7, 13, 19};
    const std::vector<int> mpmceq = {1, 4, 7}, mmceq = {7, 1, 13, 9, 3, 15};
    const std::vector<double> ttcc = {0.0, 0.5, 0.5, 0.0, 0.25, 0.75};
    struct Case {
        int nceq, ierr;
        std::vector<double> want;
    };
    const Case cases[] = {
        {2, 0, {5, 0, 5, 0, 0, 0, 10, 0, 20, 0, 0, 0, 5, 0, 15, 0, 0, 0}},
        {1, -1, {5, 0, 0, 0, 0, 0, 10, 0, 20, 0, 0, 0, 5, 0, 0, 0, 0, 0}}, // the second equation is missing
    };
    for (const Case& c : cases) {
        testing::ListingAndScreen cap;
        std::vector<double> dreac(18, 0.0);
        dreac[6] = 10.0;
        dreac[8] = 20.0;
        int ierr = 0;
        REACSL(1, mtceq.data(), 3, madof.data(), c.nceq, mpmceq.data(), mmceq.data(), ttcc.data(), nullptr,
               nullptr, dreac.data(), 17, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(dreac, c.want) << c.nceq;
        EXPECT_EQ(cap.listing(),
                  c.ierr == 0 ? ""
                              : "*** REACSL : ERROR IN NO OF CONSTRAINT EQUATIONS\n    ICEQ =       2\n"
                                "    NCEQ =       1\n");
    }
}

// A nonlinear spring to ground (type 48) with an elasto-plastic curve on x: (1000, 0.001),
// (1500, 0.01), on its plastic branch (history state 2, last increment positive), total
// deformation 0.005, stiffness 1.0E5 kept for the increment.
struct SpringToGround : test::AnalysisRig {
    SpringToGround(double dr, int isoilunl, int mel2pi, int mmfail, int mmfold) {
        SIZCTL.NNP = 1;
        SIZCTL.NEL = 1;
        SIZCTL.NEQ = 1;
        RUNSTA.RDITOT = 1.0;
        RUNSTA.NEVENT = 0;
        put("NPDOF", 0);
        put("MXMAPR", 20);
        put("ISOILUNL", isoilunl);
        reals("DR", {dr});
        ints("MADOF", {1, 7});
        ints("MEQN", {1, 0, 0, 0, 0, 0});
        reals("DU", std::vector<double>(6, 0.0));
        reals("DREAC", std::vector<double>(6, 0.0));
        ints("MELTYP", {48});
        ints("MELEX", {7});
        ints("MELMOD", {0});
        ints("MMFAIL", {mmfail});
        ints("MMFOLD", {mmfold});
        ints("MNUNLO", {0});
        ints("MEL2PI", {mel2pi, 0});
        ints("MPMNPC", {1, 2});
        ints("MNPC", {1});
        ints("MPEVEC", {1, 7});
        ints("MPESEL", {1, 37});
        std::vector<double> k(36, 0.0);
        k[0] = 1.0e5;
        reals("ESKEL", k);
        reals("TDFLE", std::vector<double>(6, 0.0));
        reals("DQL", std::vector<double>(6, 0.0));
        reals("DUL", std::vector<double>(12, 0.0));
        reals("DUPL", std::vector<double>(12, 9.0));
        reals("TROT", {1, 0, 0, 0, 1, 0, 0, 0, 1});
        ints("MELECC", {0});
        reals("ECC", std::vector<double>(9, 0.0));
        ints("MEVENT", std::vector<int>(12, 0));
        std::vector<double> tmapa(40, 0.0); // material 1: the spring's reference; 2: the curve
        tmapa[0] = 2.0;
        tmapa[20] = 4.0, tmapa[27] = 2.0, tmapa[28] = 1000.0, tmapa[29] = 0.001, tmapa[30] = 1500.0,
        tmapa[31] = 0.01;
        reals("TMAPA", tmapa);
        ints("MATYP", {3, 2});
        ints("MELMAT", {1});
        ints("MPELHI", {1, 25});
        std::vector<double> hist(24, 0.0);
        hist[0] = 2.0, hist[3] = 2.0e-3;
        reals("ELHIST", hist);
        std::vector<double> ul(12, 0.0);
        ul[0] = 5.0e-3;
        reals("UL", ul);
    }
    int run(int iter, int iunrep, int& iunlfl) {
        int ierr = 0;
        iunlfl = 5;
        DFUL(IW(), RW(), iter, iunrep, kStiffTangent, iunlfl, ierr);
        return ierr;
    }
};

// A predictor increment back towards the origin unloads the spring: an "UNLOD" event (element,
// position 1, type 4) asks for a repetition. A soil spring of a pile with iSoilUnl -1 never does,
// nor an increment in the old direction or an iteration.
TEST(FullIncrement, NonlinearSpringUnloadsInThePredictor) {
    struct Case {
        double dr;
        int iter, isoilunl, mel2pi, iunlfl, nevent;
        double state;
    };
    const Case cases[] = {
        {-1.0e-4, 0, 0, 0, -1, 1, -4.1},  // reversal: unloading, shifted origin
        {-1.0e-4, 0, -1, 1, 0, 0, -4.1},  // a pile's soil spring: history shifted, no event
        {-1.0e-4, 0, -1, 0, -1, 1, -4.1}, // not a pile's spring: event
        {1.0e-4, 0, 0, 0, 0, 0, 2.0},     // loading on: nothing
        {-1.0e-4, 1, 0, 0, 0, 0, 2.0},    // iterations are not checked
    };
    for (const Case& c : cases) {
        SpringToGround rig(c.dr, c.isoilunl, c.mel2pi, 0, 0);
        int iunlfl = 0;
        ASSERT_EQ(rig.run(c.iter, -1, iunlfl), 0) << rig.cap.listing();
        EXPECT_EQ(iunlfl, c.iunlfl) << c.dr << " " << c.isoilunl;
        EXPECT_EQ(RUNSTA.NEVENT, c.nevent);
        if (c.nevent == 1) {
            EXPECT_EQ(rig.integer("MEVENT"), (std::vector<int>{7, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        }
        EXPECT_NEAR(rig.real("ELHIST")[0], c.state, 1e-6);
        EXPECT_DOUBLE_EQ(rig.real("DUL")[0], c.dr);
        EXPECT_DOUBLE_EQ(rig.real("TDFLE")[0], 1.0e5 * c.dr);
    }
}

// An element back in the state it was last released from counts its unloadings; beyond the limit
// (0 by default) it is not released again, except in the first step of a load-history entry. The
// state it is remembered in is its state at its first release in the step.
TEST(FullIncrement, AnOscillatingElementIsNoLongerReleased) {
    struct Case {
        int mmfold, nstrow, iunrep, mnunlo, iunlfl, kept;
    };
    const Case cases[] = {
        {1, 2, -1, 1, 0, 1},  // back in its released state: counted, beyond the limit, kept
        {1, 1, -1, 1, -1, 1}, // the first step of an entry releases it anyway
        {0, 2, -1, 0, -1, 1}, // another state: the count restarts, released
        // a repeat pass of a step that released it first from state 3: released, and the state it is
        // remembered in is the step's first (it comes back to 3, not to the state between)
        {3, 2, 0, 0, -1, 3},
    };
    for (const Case& c : cases) {
        SpringToGround rig(-1.0e-4, 0, 0, 1, c.mmfold);
        RUNSTA.NSTROW = c.nstrow;
        int iunlfl = 0;
        ASSERT_EQ(rig.run(0, c.iunrep, iunlfl), 0);
        EXPECT_EQ(rig.integer("MNUNLO")[0], c.mnunlo) << c.mmfold << " " << c.nstrow;
        EXPECT_EQ(iunlfl, c.iunlfl) << c.mmfold << " " << c.nstrow;
        EXPECT_EQ(rig.integer("MMFOLD")[0], c.kept) << c.mmfold << " " << c.iunrep;
    }
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// Euler-Bernoulli beam matrix of length L (x-z bending with theta_y = -dw/dx, x-y bending and
// torsion alike) with the axial stiffness KAX, by columns.
std::vector<double> bending_matrix(double EI, double L, double KAX) {
    const double k = EI / (L * L * L);
    std::vector<double> K(144, 0.0);
    auto set = [&](int i, int j, double v) {
        K[static_cast<std::size_t>((j - 1) * 12 + i - 1)] = v;
        K[static_cast<std::size_t>((i - 1) * 12 + j - 1)] = v;
    };
    set(1, 1, KAX), set(7, 7, KAX), set(1, 7, -KAX);
    set(3, 3, 12 * k), set(3, 5, -6 * L * k), set(3, 9, -12 * k), set(3, 11, -6 * L * k);
    set(5, 5, 4 * L * L * k), set(5, 9, 6 * L * k), set(5, 11, 2 * L * L * k);
    set(9, 9, 12 * k), set(9, 11, 6 * L * k), set(11, 11, 4 * L * L * k);
    // x-y bending (theta_z = dv/dx) and torsion alike, so that a mid node can be condensed
    set(2, 2, 12 * k), set(2, 6, 6 * L * k), set(2, 8, -12 * k), set(2, 12, 6 * L * k);
    set(6, 6, 4 * L * L * k), set(6, 8, -6 * L * k), set(6, 12, 2 * L * L * k);
    set(8, 8, 12 * k), set(8, 12, -6 * L * k), set(12, 12, 4 * L * L * k);
    set(4, 4, EI / L), set(10, 10, EI / L), set(4, 10, -EI / L);
    return K;
}

// A 5 m tube beam along x (EI = 1.8272E8, Mp = 1.63679E6) clamped at node 1, with a fully plastic
// hinge at its clamped end (one-surface model, no hardening): surface gradient a = (0, 0, 0, 0, 1/Mp,
// 0). The stiffness phase left the elasto-plastic matrix K - (K a)(a' K)/(a' K a) and the hinge row
// (a' K)/(a' K a) in TRLA. The solution moves node 2 by w (z) and theta (about y).
struct ClampHinge : test::AnalysisRig {
    static constexpr double EI = 1.8272e8, L = 5.0, Mp = 1.63679e6;
    ClampHinge(double w, double theta, double lambda0) {
        SIZCTL.NNP = 2;
        SIZCTL.NEL = 1;
        SIZCTL.NEQ = 2;
        SIZCTL.ISURF1 = 1;
        RUNSTA.RDITOT = 1.0;
        RUNSTA.NSTROW = 1;
        MAXDIM.MXELRE = 24;
        MAXDIM.MXGEPR = 20;
        MAXDIM.MXZYB = 6;
        MAXDIM.MXHAPR = 12;
        MAXDIM.MXDNPR = 25;
        put("NPDOF", 0);
        reals("DR", {w, theta});
        ints("MADOF", {1, 7, 13});
        ints("MEQN", {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0});
        reals("DU", std::vector<double>(12, 0.0));
        reals("DREAC", std::vector<double>(12, 0.0));
        ints("MELTYP", {15});
        ints("MELMOD", {0});
        ints("MELEX", {4});
        ints("MMFAIL", {1});
        ints("MMFOLD", {0});
        ints("MNUNLO", {0});
        ints("MMFC", {2, 0, 0});
        ints("MNFNP", {1, 0});
        ints("MEVENT", std::vector<int>(12, 0));
        ints("MPMNPC", {1, 3});
        ints("MNPC", {1, 2});
        ints("MPEVEC", {1, 13});
        ints("MPESEL", {1, 145});
        ints("MELGEO", {1});
        ints("MGETYP", {1});
        ints("MELMAT", {1});
        ints("MCYCL", {1, 1, 1, 1, 1, 1});
        const std::vector<double> K = bending_matrix(EI, L, 1.0e9);
        std::vector<double> trla(54, 0.0), kep = K;
        trla[4] = 1.0 / Mp;
        const double k55 = K[4 * 12 + 4];
        for (std::size_t j = 0; j < 12; ++j) trla[6 + j] = K[12 * j + 4] * Mp / k55;
        for (std::size_t i = 0; i < 12; ++i)
            for (std::size_t j = 0; j < 12; ++j) kep[12 * j + i] -= K[12 * 4 + i] * K[12 * j + 4] / k55;
        reals("ESKEL", kep);
        reals("TRLA", trla);
        reals("LAMBDA", {lambda0, 0.0, 0.0});
        reals("LAMINC", std::vector<double>(3, 9.0));
        reals("DQL", std::vector<double>(12, 0.0));
        reals("TDFLE", std::vector<double>(12, 0.0));
        reals("DUL", std::vector<double>(12, 0.0));
        reals("DUPL", std::vector<double>(12, 9.0));
        reals("UPL", std::vector<double>(12, 0.0));
        std::vector<double> tfle(12, 0.0);
        tfle[4] = Mp;
        reals("TFLE", tfle);
        std::vector<double> relpa(24, 0.0);
        relpa[0] = L, relpa[5] = 3.55e8;
        reals("RELPA", relpa);
        reals("TZYB", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
        reals("THAPA", std::vector<double>(12, 0.0));
        reals("BSO", std::vector<double>(12, 0.0));
        reals("YSO", std::vector<double>(12, 0.0));
        reals("DBSO", std::vector<double>(12, 9.0));
        reals("DYSO", std::vector<double>(12, 9.0));
        reals("EKH", std::vector<double>(12, 0.0));
        reals("DINIT", {1.0e20, 0.0, 0.0});
        reals("DCUR", {0.0, 0.0, 0.0});
        reals("TROT", {1, 0, 0, 0, 1, 0, 0, 0, 1});
        ints("MELECC", {0, 0});
        reals("ECC", std::vector<double>(9, 0.0));
        // tube 500 x 20 (mean diameter word 10) without a dent; the dent words of end 1 hold a
        // depth far below a dent, a dent value and a history
        MAXDIM.MXRSCP = 12;
        std::vector<double> tgepa(20, 0.0);
        tgepa[0] = 0.0301593, tgepa[4] = tgepa[5] = 4.6107e-3, tgepa[9] = 0.48;
        reals("TGEPA", tgepa);
        reals("RSCPAR", std::vector<double>(12, 0.0));
        std::vector<double> tdent(25, 0.0);
        tdent[0] = 1.0e-12, tdent[3] = 0.3, tdent[6] = 0.7;
        reals("TDENT", tdent);
    }
};

// A member that failed in tension without a mid node (no midspan hinge allowed) has no hinge to
// give a multiplier: no plastic displacements, no unloading event; its ends, fully plastic, move
// their surface centres with the axial force alone: with the yield stress changed by 10 % in the
// step, DYSO(1) = dF(1) - 0.1 (F(1) - YSO(1)) at each end (here dF(1) = 0, F(1) = -/+ 1 MN).
TEST(FullIncrement, AFailedMemberWithoutAMidNodeHasNoHinges) {
    ClampHinge rig(0.0, -0.01, 0.0);
    rig.ints("MMFAIL", {8});
    rig.ints("MMFC", {2, 2, 2});
    rig.ints("MPXTRA", {0});
    std::vector<double> relpa = rig.real("RELPA");
    relpa[6] = 0.1 * relpa[5];
    rig.reals("RELPA", relpa);
    std::vector<double> tfle(12, 0.0);
    tfle[0] = -1.0e6, tfle[6] = 1.0e6;
    rig.reals("TFLE", tfle);
    int iunlfl = 5, ierr = 0;
    DFUL(rig.IW(), rig.RW(), 0, -1, kStiffTangent, iunlfl, ierr);
    ASSERT_EQ(ierr, 0) << rig.cap.listing();
    EXPECT_EQ(iunlfl, 0);
    EXPECT_EQ(RUNSTA.NEVENT, 0);
    EXPECT_EQ(rig.integer("MMFAIL")[0], 8);
    EXPECT_EQ(rig.real("DUPL"), std::vector<double>(12, 0.0));
    const std::vector<double> laminc = rig.real("LAMINC");
    EXPECT_EQ(laminc, std::vector<double>(3, 0.0));
    const std::vector<double> dyso = rig.real("DYSO"), dbso = rig.real("DBSO");
    EXPECT_NEAR(dyso[0], 1.0e5, 1e-6);
    EXPECT_NEAR(dyso[6], -1.0e5, 1e-6);
    EXPECT_NEAR(dbso[0], 1.0e5, 1e-6);
    for (std::size_t i : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(dyso[i], 0.0) << i;
}

// The hinge at the clamp takes the rotation that keeps its moment: with the far end moved by w and
// theta, the plastic rotation is 3 w / (2 L) + theta / 2 (the carry-over of one half), and the
// multiplier increment that rotation times Mp plus the constant term of the stiffness phase. A
// negative multiplier in the predictor unloads the hinge: it is taken out with an "UNLOD" event
// (element 4, END1, type 4) and a repetition is asked for; in an iteration nothing is released.
TEST(FullIncrement, HingeAtAClampedEndRotatesByHand) {
    struct Case {
        double w, theta, lambda0;
        int iter;
        bool unloads;
        int dentsw;
    };
    const Case cases[] = {
        {0.0, 0.01, 0.0, 0, false, 0},    // far-end rotation: half of it at the hinge
        {0.05, 0.0, 0.0, 0, false, 0},    // far-end deflection: 3 w / 2L
        {0.05, 0.01, 250.0, 0, false, 0}, // both, with the constant term of the stiffness phase
        {0.0, -0.01, 0.0, 0, true, 0},    // rotation back: the hinge unloads
        {0.0, -0.01, 0.0, 1, false, 0},   // the same in an iteration: no release
        {0.0, -0.01, 0.0, 0, true, 1},    // with the dent model: the released end has no dent
    };
    for (const Case& c : cases) {
        ClampHinge rig(c.w, c.theta, c.lambda0);
        SIZCTL.DENTSW = c.dentsw;
        int iunlfl = 5, ierr = 0;
        DFUL(rig.IW(), rig.RW(), c.iter, -1, kStiffTangent, iunlfl, ierr);
        ASSERT_EQ(ierr, 0) << rig.cap.listing();
        const double thp = 1.5 * c.w / ClampHinge::L + 0.5 * c.theta;
        const double lam = thp * ClampHinge::Mp + c.lambda0;
        const std::vector<double> dupl = rig.real("DUPL"), laminc = rig.real("LAMINC");
        EXPECT_NEAR(laminc[0], lam, 1e-6) << c.w << " " << c.theta;
        EXPECT_EQ(laminc[1], 0.0);
        EXPECT_NEAR(dupl[4], lam / ClampHinge::Mp, 1e-12) << c.w << " " << c.theta;
        for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(dupl[i], 0.0) << i;
        // No hardening on the one-surface model: the surface origins of the hinge stay.
        const std::vector<double> dbso = rig.real("DBSO"), dyso = rig.real("DYSO");
        EXPECT_EQ(std::vector<double>(dbso.begin(), dbso.begin() + 6), std::vector<double>(6, 0.0));
        EXPECT_EQ(std::vector<double>(dyso.begin(), dyso.begin() + 6), std::vector<double>(6, 0.0));
        // End 2 has no hinge: its centres do not move, whatever an earlier hinge left there.
        EXPECT_EQ(std::vector<double>(dbso.begin() + 6, dbso.end()), std::vector<double>(6, 0.0));
        EXPECT_EQ(std::vector<double>(dyso.begin() + 6, dyso.end()), std::vector<double>(6, 0.0));
        EXPECT_EQ(iunlfl, c.unloads ? -1 : 0);
        EXPECT_EQ(RUNSTA.NEVENT, c.unloads ? 1 : 0);
        EXPECT_EQ(rig.integer("MMFAIL")[0], c.unloads ? 0 : 1);
        EXPECT_EQ(rig.integer("MMFC")[0], c.unloads ? 0 : 2);
        EXPECT_EQ(rig.integer("MNFNP")[0], c.unloads ? 0 : 1);
        if (c.unloads) {
            EXPECT_EQ(rig.integer("MEVENT"), (std::vector<int>{4, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        }
        // Dent words of end 1: reset (depth 0, value 0, history -1) only for a release with the dent
        // model.
        const std::vector<double> td = rig.real("TDENT");
        const bool reset = c.unloads && c.dentsw == 1;
        EXPECT_EQ(td[0], reset ? 0.0 : 1.0e-12);
        EXPECT_EQ(td[3], reset ? 0.0 : 0.3);
        EXPECT_EQ(td[6], reset ? -1.0 : 0.7);
    }
}

// Surface origins of one hinge point: the yield surface moves along m, towards the image point on
// the bounding surface, by the amount that keeps the force point on it (a . (dF - dY) = 0; in an
// iteration the drift f is taken out as well, a . (dF - dY) = -f; a yield stress that drops by 10 %
// in the step shrinks the surface about its origin, a . (dF - dY) = r a . (F - Y)). The bounding
// surface follows the plastic displacement with the hardening part of the hinge stiffness.
TEST(FullIncrement, SurfaceOriginIncrementsOfAHingePoint) {
    const double F[6] = {0.3, 0.0, 0.0, 0.0, 1.2, 0.0}, Y[6] = {0.1, 0.0, 0.0, 0.0, 0.2, 0.0};
    const double B[6] = {0.0, 0.0, 0.0, 0.0, 0.1, 0.0}, dF[6] = {0.05, 0.0, 0.0, 0.0, 0.1, 0.0};
    const double a[6] = {1.0, 0.0, 0.0, 0.0, 2.0, 0.0}, dup[6] = {0.0, 0.0, 0.0, 0.0, 0.01, 0.0};
    const double ekh[6] = {0.0, 0.0, 0.0, 0.0, 6.0, 0.0};
    std::vector<double> H(12, 0.0);
    H[8] = 0.02, H[9] = 3.0; // pair of component 5
    struct Case {
        int iter, itype;
        double dfy, dA, dZy, fyld, rhs; // yield-stress change of the step (fy = 1), changes of an
                                        // I-section's area and plastic modulus (of 1), yield value,
                                        // a . (dF - dY)
    };
    // a . (F - Y) = 0.2 + 2.0 = 2.2 (axial part 0.2, bending part 2.0)
    const Case cases[] = {
        {0, 5, 0.0, 0.0, 0.0, 0.0, 0.0},
        {1, 5, 0.0, 0.0, 0.0, 0.004, -0.004},
        {0, 5, -0.1, 0.0, 0.0, 0.0, -0.1 * 2.2},
        {0, 2, 0.0, -0.05, -0.2, 0.0, -0.05 * 0.2 - 0.2 * 2.0}, // I-section at temperature
        {1, 2, 0.0, -0.05, -0.2, 0.0, 0.0},                     // ... no factors in iterations
    };
    for (const Case& c : cases) {
        const SizCtl keep = SIZCTL;
        SIZCTL.ISURF1 = 0;
        // Parameter row: fy word 6, its change word 7, the I-section blocks at word 18 (flag), the
        // reference properties from word 20 and their changes from word 40 (20 words each).
        double elp[64] = {};
        elp[5] = 1.0, elp[6] = c.dfy, elp[16] = 18.0, elp[17] = 1.0;
        elp[19] = 1.0, elp[23] = 1.0, elp[39] = c.dA, elp[43] = c.dZy;
        HingePoint P;
        P.BSO = B, P.YSO = Y, P.F = F, P.DF = dF, P.DUP = dup, P.EKH = ekh, P.A = a, P.H = H.data();
        P.DINIT = 2.0, P.DCUR = 0.5, P.FYLD = c.fyld, P.RATIO = 0.5, P.MMFC = 1;
        double dbso[6], dyso[6];
        int ierr = 0;
        DSUROF(P, elp, 20, 1, c.itype, c.iter, dbso, dyso, 17, ierr);
        SIZCTL = keep;
        ASSERT_EQ(ierr, 0);
        // m = (F - Y) / 0.5 - F + B = (0.1, 0, 0, 0, 0.9, 0): dY parallel to it
        EXPECT_NEAR(dyso[4] / dyso[0], 9.0, 1e-12) << c.iter;
        EXPECT_NEAR(a[0] * (dF[0] - dyso[0]) + a[4] * (dF[4] - dyso[4]), c.rhs, 1e-12) << c.iter;
        // rho = 0.5 / 1.5: 6 * 0.01 / (3 rho + 1) = 0.03
        EXPECT_NEAR(dbso[4], 0.03, 1e-15);
        for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(dbso[i], 0.0) << i;
    }
}

// A gradient with parts in the components the section's centres do not move in (a tube's and a
// joint section's shears, an I-section's shears and torsion): the centre moves in the others only,
// and still by the whole amount that keeps the force point on the yield surface: a . dY = a . dF in
// the predictor, a . dF + f in an iteration whose force increment includes the hinge's return, and
// along the forces the return gives, the hardening share sum a EKH dUp, in an iteration whose
// increment lacks it (an unsplit member's, its load vector cleared once solved). Measured over all six
// components the move came short by the dropped part; taken from an increment without the return it
// overshot by the return's share of the drift: either way a hinge came back to its surface by a
// fraction of its drift in each iteration.
TEST(FullIncrement, SurfaceOriginMovesByTheWholeAmount) {
    const double F[6] = {0.3, 0.2, -0.1, 0.15, 1.2, 0.4}, Y[6] = {0.1, 0.0, 0.0, 0.05, 0.2, 0.1};
    const double B[6] = {0.0, 0.0, 0.0, 0.0, 0.1, 0.0}, dF[6] = {0.05, 0.02, 0.01, 0.01, 0.1, -0.03};
    const double a[6] = {1.0, 0.7, 0.4, 0.3, 2.0, 0.5};
    const double dup[6] = {0.01, 0.007, 0.004, 0.003, 0.02, 0.005}; // 0.01 a
    const double ekh[6] = {4.0, 0.0, 0.0, 1.0, 6.0, 2.0};           // no shear terms
    const double f = 0.004;
    // a . dF = 0.05 + 0.014 + 0.004 + 0.003 + 0.2 - 0.015 = 0.256
    // sum a EKH dUp = 0.04 + 0 + 0 + 0.0009 + 0.24 + 0.005 = 0.2859
    const std::vector<double> H(12, 0.0);
    struct Case {
        int iter, itype, kept_from; // pass, section type, first component after the axial one moved
        bool returned;              // the force increment includes the hinge's return
        double ady;                 // a . dY by hand
    };
    const Case cases[] = {
        {0, 1, 3, true, 0.256},  {1, 1, 3, true, 0.256 + f}, {1, 1, 3, false, 0.2859}, // tube
        {0, 4, 3, true, 0.256},  {1, 4, 3, true, 0.256 + f}, {1, 4, 3, false, 0.2859}, // joint
        {0, 2, 4, true, 0.256},  {1, 2, 4, true, 0.256 + f}, {1, 2, 4, false, 0.2859}, // I
        {0, 3, 1, true, 0.256},  {1, 3, 1, true, 0.256 + f}, {1, 3, 1, false, 0.2859}, // box
        {0, 1, 3, false, 0.256},                                                       // predictor
    };
    for (const Case& c : cases) {
        const SizCtl keep = SIZCTL;
        SIZCTL.ISURF1 = 0;
        double elp[64] = {};
        elp[5] = 1.0;
        HingePoint P;
        P.BSO = B, P.YSO = Y, P.F = F, P.DF = dF, P.DUP = dup, P.EKH = ekh, P.A = a, P.H = H.data();
        P.DINIT = 2.0, P.DCUR = 0.5, P.FYLD = f, P.RATIO = 0.5, P.MMFC = 1, P.DF_RETURNED = c.returned;
        double dbso[6], dyso[6];
        int ierr = 0;
        DSUROF(P, elp, 20, 1, c.itype, c.iter, dbso, dyso, 17, ierr);
        SIZCTL = keep;
        ASSERT_EQ(ierr, 0);
        const std::string at = "type " + std::to_string(c.itype) + " pass " + std::to_string(c.iter) +
                               (c.returned ? " with" : " without") + " the return";
        double ady = 0.0;
        for (int i = 0; i < 6; ++i) ady += a[i] * dyso[i];
        EXPECT_NEAR(ady, c.ady, 1e-12) << at;
        // the move is along m = (F - Y) / 0.5 - F + B over the components that move
        for (int i = 1; i < c.kept_from; ++i) EXPECT_EQ(dyso[i], 0.0) << at << " component " << i + 1;
        for (int i = c.kept_from; i < 6; ++i) {
            const double m0 = (F[0] - Y[0]) / 0.5 - F[0] + B[0], mi = (F[i] - Y[i]) / 0.5 - F[i] + B[i];
            EXPECT_NEAR(dyso[i] * m0, dyso[0] * mi, 1e-12) << at << " component " << i + 1;
        }
    }
}

// The section's own components: a tube keeps no shear terms (2, 3), an I-section no shear and no
// torsion (2, 3, 4); a failed member (state 8) moves the axial word only; the one-surface model
// moves both origins together; a point off the surfaces moves nothing; a size ratio of zero is
// refused.
TEST(FullIncrement, SurfaceOriginIncrementsBySectionAndState) {
    const double F[6] = {1, 1, 1, 1, 1, 1}, Y[6] = {}, B[6] = {}, dF[6] = {2, 2, 2, 2, 2, 2};
    const double a[6] = {1, 1, 1, 1, 1, 1}, dup[6] = {1, 1, 1, 1, 1, 1}, ekh[6] = {3, 3, 3, 3, 3, 3};
    const std::vector<double> H(12, 0.0);
    struct Case {
        int isurf1, state, K, itype;
        double ratio;
        std::vector<double> dbso, dyso;
        int ierr;
    };
    const Case cases[] = {
        {1, 2, 1, 1, 1.0, {3, 0, 0, 3, 3, 3}, {3, 0, 0, 3, 3, 3}, 0},     // tube, one surface
        {1, 2, 1, 2, 1.0, {3, 0, 0, 0, 3, 3}, {3, 0, 0, 0, 3, 3}, 0},     // I-section
        {1, 2, 1, 3, 1.0, {3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3}, 0},     // box: all six
        {1, 2, 8, 1, 1.0, {2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, 0},     // failed member
        {1, 0, 1, 1, 1.0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0},     // off the surfaces
        {0, 2, 1, 3, 1.0, {3, 3, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0}, 0},     // two surfaces, bounding
        {1, 2, 1, 1, 1.0e-7, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, -1}, // no size ratio
    };
    for (const Case& c : cases) {
        testing::ListingAndScreen cap;
        const SizCtl keep = SIZCTL;
        SIZCTL.ISURF1 = c.isurf1;
        double elp[24] = {};
        elp[5] = 1.0;
        HingePoint P;
        P.BSO = B, P.YSO = Y, P.F = F, P.DF = dF, P.DUP = dup, P.EKH = ekh, P.A = a, P.H = H.data();
        P.DINIT = 1.0e20, P.DCUR = 0.0, P.RATIO = c.ratio, P.MMFC = c.state;
        double dbso[6] = {9, 9, 9, 9, 9, 9}, dyso[6] = {9, 9, 9, 9, 9, 9};
        int ierr = 0;
        DSUROF(P, elp, 20, c.K, c.itype, 0, dbso, dyso, 17, ierr);
        SIZCTL = keep;
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(std::vector<double>(dbso, dbso + 6), c.dbso) << c.state << " " << c.K << " " << c.itype;
        EXPECT_EQ(std::vector<double>(dyso, dyso + 6), c.dyso) << c.state << " " << c.K << " " << c.itype;
        if (c.ierr != 0) {
            EXPECT_NE(cap.listing().find("RZYB - SCR2(2) - DIVISION BY ZERO"), std::string::npos);
            EXPECT_NE(cap.listing().find("DSUROF"), std::string::npos);
        }
    }
}

// Plastic deformation increments of a curve spring with initial stiffness 1.0E5: the increment less
// the elastic part dF / k. A two-node spring keeps its plastic elongation in the end-2 word, the
// elastic part counted once whichever end moves (an elastic step of both ends gives none).
TEST(FullIncrement, PlasticIncrementsOfCurveSprings) {
    struct Case {
        int type, code;
        double hist, du1, du2, df2; // df2: end-2 force increment (end 1: -df2; to ground: the force)
        double want1, want7;
    };
    const Case cases[] = {
        {48, 2, 1.0, 0.01, 0.0, 500.0, 0.005, 0.0},     // to ground: 0.01 - 500 / 1E5
        {48, 3, 4.0, 0.01, 0.0, 500.0, 0.005, 0.0},     // code 3 on its plastic path
        {48, 3, 3.0, 0.01, 0.0, 500.0, 0.0, 0.0},       // ... not on it: none
        {48, 4, 4.0, 0.01, 0.0, 500.0, 0.0, 0.0},       // other curve codes: none
        {49, 2, 1.0, 0.0, 0.01, 500.0, 0.0, 0.005},     // end 1 fixed
        {49, 2, 1.0, -0.004, 0.006, 500.0, 0.0, 0.005}, // both ends move
        {49, 2, 1.0, -0.02, 0.02, 500.0, 0.0, 0.035},   // both ends move beyond the elastic part
        {49, 2, 1.0, -0.001, 0.001, 200.0, 0.0, 0.0},   // elastic step of both ends
    };
    for (const Case& c : cases) {
        // Material 1 (MXMAPR 40): the spring's reference, dof x on curve material 2 with the
        // initial stiffness 1.0E5 in word 21; material 2: the curve, its code in word 1.
        std::vector<double> tmapa(80, 0.0);
        tmapa[0] = 2.0, tmapa[20] = 1.0e5, tmapa[40] = c.code;
        const std::vector<int> melmat = {1}, mpelhi = {1, 25};
        std::vector<double> hist(24, 0.0);
        hist[0] = c.hist;
        const bool ground = c.type == 48;
        std::vector<double> dul(12, 0.0), df(12, 0.0), dupl(12, 9.0);
        dul[0] = c.du1, dul[6] = c.du2;
        df[0] = ground ? c.df2 : -c.df2, df[6] = ground ? 0.0 : c.df2;
        SPRPLA(1, c.type, dul.data(), df.data(), Ref1<const int>(melmat.data(), 1, "MELMAT"),
               Ref1<const double>(tmapa.data(), 80, "TMAPA"), 40,
               Ref1<const double>(hist.data(), 24, "ELHIST"), Ref1<const int>(mpelhi.data(), 2, "MPELHI"),
               dupl.data());
        EXPECT_NEAR(dupl[0], c.want1, 1e-15) << c.type << " " << c.code << " " << c.du1 << " " << c.du2;
        EXPECT_NEAR(dupl[6], c.want7, 1e-15) << c.type << " " << c.code << " " << c.du1 << " " << c.du2;
        for (std::size_t i : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(dupl[i], 0.0) << i;
    }
}

// The beam of the clamped-end case split by a mid node into two elastic 2.5 m halves (member axes =
// half axes; mid node condensed by the solid routine), end 1 clamped, end 2 moved by u (x) and w (z)
// with its rotation held. The mid node follows the clamped-guided shape: w / 2 and theta_y =
// -1.5 w / L, u / 2 along the axis. The midspan hinge's row picks the mid-node rotation of the left
// half, so its multiplier increment is -1.5 w / L: negative, it unloads in the predictor (the state
// turns negative, an "UNLOD" event at MID). A shortening member whose chords shrink is released as a
// whole in the passes up to MXITUNLO (state -4, events at both ends, the ends that held a hinge give
// it back to their nodes).
struct SplitMember : ClampHinge {
    // N: the axial force at the mid node (first half's end 2, positive in tension).
    SplitMember(int mode, double u, double w, double N = 0.0) : ClampHinge(0.0, 0.0, 0.0) {
        MAXDIM.MXELRX = 606;
        put("MXITUNLO", 0);
        reals("DR", {u, w});
        ints("MEQN", {0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0});
        ints("MMFAIL", {mode});
        ints("MMFC", {2, 2, 2});
        ints("MNFNP", {1, 1});
        ints("MPXTRA", {1});
        ints("MELHIN", {0, 0, 0});
        const std::vector<double> KH = bending_matrix(EI, L / 2, 1.0e9);
        std::vector<double> x(606, 0.0), ek(144, 0.0), dql(12, 0.0);
        std::copy(KH.begin(), KH.end(), x.begin() + 156);
        std::copy(KH.begin(), KH.end(), x.begin() + 300);
        for (int t : {534, 543}) x[t] = x[t + 4] = x[t + 8] = 1.0; // identity axes of the halves
        x[72] = -N, x[78] = N, x[96] = -N, x[102] = N;
        int ierr = 0;
        COND01(0, &x[156], &x[300], &x[108], &x[132], &x[120], &x[144], ek.data(), dql.data(), &x[444],
               &x[450], 1.0e-12, 17, ierr);
        EXPECT_EQ(ierr, 0);
        reals("REXTRA", x);
        reals("ESKEL", ek);
        std::vector<double> relpa(24, 0.0);
        relpa[0] = L / 2, relpa[5] = 3.55e8;
        reals("RELPA", relpa);
        std::vector<double> trla(54, 0.0);
        trla[36 + 4] = 1.0, trla[36 + 6 + 10] = 1.0; // mid node: My, weight on the left half's theta_y
        reals("TRLA", trla);
    }
};

TEST(FullIncrement, SplitMemberMidNodeAndHalvesByHand) {
    struct Case {
        int mode, iter;
        double u, w, N;
        int after, nevent, mnfnp;
        std::vector<int> events;
    };
    const double T = 1.0e6; // a member pulled at its mid node
    const Case cases[] = {
        {4, 0, 0.0, -0.05, 0.0, 4, 0, 1, {}},                 // mid rotation +0.015: loading
        {4, 0, 0.0, 0.05, 0.0, -4, 1, 1, {4, 3, 4}},          // -0.015: the midspan hinge unloads
        {4, 1, 0.0, 0.05, 0.0, 4, 0, 1, {}},                  // ... not in an iteration
        {4, 0, -0.001, 0.0, T, -4, 2, 1, {4, 1, 4, 4, 2, 4}}, // shortening in tension: released whole
        {7, 0, -0.001, 0.0, T, -4, 2, 0, {4, 1, 4, 4, 2, 4}}, // ... both ends give their hinge back
        {8, 0, -0.001, 0.0, T, -4, 2, 0, {4, 1, 4, 4, 2, 4}}, // ... a failed member unloads, its
                                                              // halves balanced at the mid node
        {4, 0, -0.001, 0.0, -T, 4, 0, 1, {}},                 // shortening in compression: loading
        {4, 0, 0.001, 0.0, T, 4, 0, 1, {}},                   // lengthening: nothing
        {4, 1, -0.001, 0.0, T, 4, 0, 1, {}},                  // shortening in a pass beyond MXITUNLO
    };
    for (const Case& c : cases) {
        SplitMember rig(c.mode, c.u, c.w, c.N);
        int iunlfl = 5, ierr = 0;
        DFUL(rig.IW(), rig.RW(), c.iter, -1, kStiffTangent, iunlfl, ierr);
        ASSERT_EQ(ierr, 0) << rig.cap.listing();
        const std::vector<double> x = rig.real("REXTRA");
        const double want[6] = {c.u / 2, 0.0, c.w / 2, 0.0, -1.5 * c.w / SplitMember::L, 0.0};
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(x[i], want[i], 1e-12) << i << " " << c.u << " " << c.w;
        // The halves' increments stay in the record: half 1 (clamped end, mid node) in words 13-24,
        // half 2 (mid node, moved end) in 37-48; their mid-node force increments (words 67-72 and
        // 85-90) balance, as the condensed mid node carries no load.
        const double end2[6] = {c.u, 0.0, c.w, 0.0, 0.0, 0.0};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(x[12 + i], 0.0) << i;
            EXPECT_NEAR(x[18 + i], want[i], 1e-12) << i;
            EXPECT_NEAR(x[36 + i], want[i], 1e-12) << i;
            EXPECT_EQ(x[42 + i], end2[i]) << i;
            EXPECT_NEAR(x[66 + i] + x[84 + i], 0.0, 1e-6 * (std::abs(x[66 + i]) + 1.0)) << i;
        }
        if (c.w != 0.0) {
            EXPECT_GT(std::abs(x[66 + 2]), 1.0); // the halves do carry a shear there
        }
        EXPECT_NEAR(rig.real("LAMINC")[2], -1.5 * c.w / SplitMember::L, 1e-12);
        EXPECT_EQ(rig.integer("MMFAIL")[0], c.after) << c.mode << " " << c.u << " " << c.w;
        EXPECT_EQ(iunlfl, c.nevent > 0 ? -1 : 0);
        ASSERT_EQ(RUNSTA.NEVENT, c.nevent);
        const std::vector<int> ev = rig.integer("MEVENT");
        EXPECT_EQ(std::vector<int>(ev.begin(), ev.begin() + 3 * c.nevent), c.events);
        EXPECT_EQ(rig.integer("MNFNP"), (std::vector<int>{c.mnfnp, c.mnfnp}));
    }
}

// The predictor of a step that lowers the load (RDITOT -1) on a falling tangent within the mechanism
// bound of zero (0.01) is at the low point of its branch: a member failed in tension whose chords
// shorten by that decrement is kept failed (no event, no repetition); beyond the bound, on a rising
// tangent next to zero or for a member with a hinge the shortening releases it whole as before, and
// an iteration's tangent does not hold it.
TEST(FullIncrement, FailedMemberKeptAtTheLowPointOfAFallingBranch) {
    struct Case {
        int mode, iter;
        double rditot, u, csp;
        int after, nevent;
    };
    const double T = 1.0e6; // a member pulled at its mid node
    const Case cases[] = {
        {8, 0, -1.0, 0.001, -0.005, 8, 0},  // lowered load, tangent next to zero: kept failed
        {8, 0, -1.0, 0.001, -0.01, 8, 0},   // ... on the bound
        {8, 0, -1.0, 0.001, -0.02, -4, 2},  // a falling tangent beyond the bound: released whole
        {8, 0, 1.0, -0.001, 0.005, -4, 2},  // raised load on a rising tangent next to zero: released
        {4, 0, -1.0, 0.001, -0.005, -4, 2}, // a member with a midspan hinge: released as before
    };
    for (const Case& c : cases) {
        SplitMember rig(c.mode, c.u, 0.0, T);
        RUNSTA.RDITOT = c.rditot;
        int iunlfl = 5, ierr = 0;
        DFUL(rig.IW(), rig.RW(), c.iter, -1, c.csp, iunlfl, ierr);
        ASSERT_EQ(ierr, 0) << rig.cap.listing();
        EXPECT_EQ(rig.integer("MMFAIL")[0], c.after) << c.mode << " " << c.csp;
        EXPECT_EQ(RUNSTA.NEVENT, c.nevent) << c.mode << " " << c.csp;
        EXPECT_EQ(iunlfl, c.nevent > 0 ? -1 : 0);
    }
    RUNSTA.RDITOT = 1.0;
}

// With MXITUNLO 1 the first iteration may release a split member pulled at its mid node, judged on
// the step's increment so far: the predictor's lengthening (applied to the halves' totals, as the
// geometry update does) plus the iteration's correction. A correction that takes back only part of
// the predictor's lengthening leaves the chords longer than at the step's start and releases
// nothing; one that takes back more shortens them and releases the member whole.
TEST(FullIncrement, SplitMemberReleasedInAnIterationOnTheStepsIncrement) {
    struct Case {
        double predictor, correction;
        int after, nevent;
    };
    const double T = 1.0e6;
    const Case cases[] = {
        {0.003, -0.001, 4, 0},  // step +0.002: the chords lengthen, the member stays plastic
        {0.003, -0.004, -4, 2}, // step -0.001: they shorten, released whole
        {-0.002, 0.001, -4, 2}, // a shortening predictor (its own release undone here): step -0.001
    };
    for (const Case& c : cases) {
        SplitMember rig(4, c.predictor, 0.0, T);
        rig.put("MXITUNLO", 1);
        int iunlfl = 0, ierr = 0;
        // the predictor, with the release of its own pass kept out: its totals are what counts
        DFUL(rig.IW(), rig.RW(), 0, -1, kStiffTangent, iunlfl, ierr);
        ASSERT_EQ(ierr, 0) << rig.cap.listing();
        std::vector<double> x = rig.real("REXTRA");
        for (int i = 0; i < 12; ++i) x[24 + i] += x[12 + i], x[48 + i] += x[36 + i];
        rig.reals("REXTRA", x);
        rig.ints("MMFAIL", {4});
        rig.ints("MMFC", {2, 2, 2});
        rig.ints("MNFNP", {1, 1});
        RUNSTA.NEVENT = 0;
        rig.reals("DR", {c.correction, 0.0});
        iunlfl = 0;
        DFUL(rig.IW(), rig.RW(), 1, -1, kStiffTangent, iunlfl, ierr);
        ASSERT_EQ(ierr, 0) << rig.cap.listing();
        EXPECT_EQ(rig.integer("MMFAIL")[0], c.after) << c.predictor << " " << c.correction;
        EXPECT_EQ(RUNSTA.NEVENT, c.nevent) << c.predictor << " " << c.correction;
        EXPECT_EQ(iunlfl, c.nevent > 0 ? -1 : 0);
    }
}

} // namespace
} // namespace zerin
