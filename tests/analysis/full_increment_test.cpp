// The full increment of a pass: nodal increments from the solution, element end increments in
// element axes (with end offsets), force increments from the stored element matrix and the
// reaction increments they give.
#include "analysis/full_increment.hpp"

#include "analysis_rig.hpp"
#include "cantilever.hpp"

#include <vector>

namespace zerin {
namespace {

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

// The 10 m cantilever tube of the linear example as one element along x (x-z bending with shear,
// theta_y = -dw/dx): the tip solution of P = 1.0E4 down gives the support reactions 1.0E4 up and
// -1.0E5 about y, and the tip force -1.0E4.
TEST(FullIncrement, CantileverTipSolutionGivesItsReactions) {
    const test::Cantilever c;
    const std::vector<double> K = c.matrix();
    const double w = c.tip_w(-1.0e4), theta = c.tip_theta(-1.0e4);

    test::AnalysisRig rig;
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
    rig.reals("DQL", std::vector<double>(12, 0.0));
    rig.reals("DUL", std::vector<double>(12, 9.0));
    rig.reals("TROT", kUnit);
    rig.ints("MELECC", {0, 0});
    rig.reals("ECC", std::vector<double>(9, 0.0));
    int iunlfl = 5, ierr = 0;
    DFUL(rig.IW(), rig.RW(), 0, -1, iunlfl, ierr);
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
        DFUL(IW(), RW(), iter, iunrep, iunlfl, ierr);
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
// (0 by default) it is not released again, except in the first step of a load-history entry.
TEST(FullIncrement, AnOscillatingElementIsNoLongerReleased) {
    struct Case {
        int mmfold, nstrow, iunrep, mnunlo, iunlfl;
    };
    const Case cases[] = {
        {1, 2, -1, 1, 0},  // back in its released state: counted, beyond the limit, kept
        {1, 1, -1, 1, -1}, // the first step of an entry releases it anyway
        {0, 2, -1, 0, -1}, // another state: the count restarts, released
    };
    for (const Case& c : cases) {
        SpringToGround rig(-1.0e-4, 0, 0, 1, c.mmfold);
        RUNSTA.NSTROW = c.nstrow;
        int iunlfl = 0;
        ASSERT_EQ(rig.run(0, c.iunrep, iunlfl), 0);
        EXPECT_EQ(rig.integer("MNUNLO")[0], c.mnunlo) << c.mmfold << " " << c.nstrow;
        EXPECT_EQ(iunlfl, c.iunlfl) << c.mmfold << " " << c.nstrow;
        EXPECT_EQ(rig.integer("MMFOLD")[0], 1); // the state before this pass
    }
}

} // namespace
} // namespace zerin
