// The spudcan element on a hand-built one-element work space: its stiffness in element and global
// axes, the increments and reactions of a pass, the share of an increment up to the yield surface,
// the totals, the status and unloading words, and the message chains of a failure.
#include "foundation/spudcan_element.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/framework/instruction_words.hpp"
#include "foundation/spudcan_soil.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::ModelSpace;
using V = std::vector<double>;
using L = std::vector<std::string>;

const double kVpre = 31467625.0; // the flat sand footing's capacity (spudcan_soil_test)

// One spudcan (element 1) on node 1, material 1: the flat sand footing R 5, phi 30, gamma' 1e4,
// G 1e7, nu 0.3. Local axes: x = global x, y = global z, z = -global y.
struct Spudcan : ModelSpace {
    V K0; // elastic local stiffness
    void SetUp() override {
        MAXDIM.MXMAPR = 50;
        MAXDIM.MXELRE = 30; // the words of a spudcan's row
        MAXDIM.MXNPEL = 2;
        put("MPMNPC", std::vector<int>{1, 2});
        put("MNPC", std::vector<int>{1});
        put("MELMAT", std::vector<int>{1});
        put("MELECC", std::vector<int>{0});
        put("MPEVEC", std::vector<int>{1, 7});
        put("MPESEL", std::vector<int>{1, 37});
        put("MADOF", std::vector<int>{1, 7});
        V m(50, 0.0);
        m[0] = 1.0, m[1] = 5.0, m[2] = 90.0, m[3] = m[4] = m[5] = 1.0e7, m[6] = 0.3, m[7] = 30.0,
        m[9] = 1.0e4;
        m[10] = 1.0, m[11] = 0.3, m[12] = 1.4, m[49] = 8.0;
        put("TMAPA", m);
        put("RELPA", V(30, 0.0));
        for (const char* n : {"TFLE", "TDFLE", "TULE", "TDULE", "TUPLE", "TDUPLE", "DQL", "DU", "DREAC"})
            put(n, V(6, 0.0));
        put("ESKEL", V(36, 0.0));
        put("TRLA", V(54, 0.0));
        put("LAMBDA", V(3, 0.0));
        put("UL", V(12, 0.0));
        put("UPL", V(12, 0.0));
        // rows (1,0,0), (0,0,1), (0,-1,0), kept by columns; a second entry for a nodal system
        put("TROT", V{1, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        put("MNT", std::vector<int>{0});
        put("ECC", V(9, 0.0));
        K0.assign(36, 0.0);
        V relpa(20, 0.0);
        int e = 0;
        ELSPST(m.data(), relpa.data(), K0.data(), kLpu, e);
        ASSERT_EQ(e, 0);
    }
    double* r(const char* n) { return reals(n); }
    void set(const char* n, const V& v) { std::copy(v.begin(), v.end(), reals(n)); }
    double k0(int i) const { return K0[static_cast<std::size_t>(7 * (i - 1))]; }
    // SPUCEL with the word and its values; returns the error counter's change.
    int call(const char* word, int& a6, int a7, double* a8) {
        int e = 0;
        SPUCEL(ws.IW(), ws.RW(), instr_word(word), 1, a6, a7, a8, nullptr, kLpu, e);
        return e;
    }
    V stiffness(const char* word, int iter, int mmfail) {
        V ek(36, -1.0);
        EXPECT_EQ(call(word, iter, mmfail, ek.data()), 0);
        return ek;
    }
    // local forces of horizontal H (local x), vertical load Vl, no moment
    static V forces(double H, double Vl) { return {H, 0, -Vl, 0, 0, 0}; }
};

double at(const V& k, int i, int j) {
    return k[static_cast<std::size_t>(i - 1 + 6 * (j - 1))];
}

TEST_F(Spudcan, ElasticStiffnessInGlobalAxesAndItsRecall) {
    const V ek = stiffness("**Calculate stiffness**", 0, 0);
    // ESKEL keeps the local matrix; global y is local -z and global z is local y
    for (int i = 1; i <= 36; ++i) EXPECT_EQ(r("ESKEL")[i - 1], K0[static_cast<std::size_t>(i - 1)]);
    EXPECT_NEAR(k0(3), 4 * 1e7 * 5 / 0.7, 1e-6 * k0(3)) << "K33 = 2GD/(1 - nu)";
    EXPECT_NEAR(at(ek, 1, 1), k0(1), 1e-6);
    EXPECT_NEAR(at(ek, 2, 2), k0(3), 1e-6) << "global y carries the local vertical stiffness";
    EXPECT_NEAR(at(ek, 3, 3), k0(2), 1e-6);
    EXPECT_NEAR(at(ek, 5, 5), k0(6), 1e-6);
    EXPECT_NEAR(at(ek, 6, 6), k0(5), 1e-6);
    EXPECT_NEAR(at(ek, 2, 3), 0.0, 1e-6);
    EXPECT_EQ(r("RELPA")[3], 5.0);
    EXPECT_NEAR(r("RELPA")[5], kVpre, 1.0);
    EXPECT_EQ(stiffness("**Recall stiffness**", 0, 0), ek);
    EXPECT_TRUE(out.lines().empty());
}

// A footing node with a nodal system of its own: its equations are in that system, so the stiffness
// is turned into it as every element's at that node is.
TEST_F(Spudcan, StiffnessInTheNodesOwnSystem) {
    // element axes global; nodal system 2 (the second TROT entry): nodal x = global z, nodal y = global
    // y, nodal z = -global x
    set("TROT", V{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0, 1, 0, 1, 0, 0});
    ints("MNT")[0] = 2;
    const V ek = stiffness("**Calculate stiffness**", 0, 0);
    EXPECT_NEAR(at(ek, 1, 1), k0(3), 1e-6) << "the vertical stiffness on nodal x";
    EXPECT_NEAR(at(ek, 3, 3), k0(1), 1e-6);
    EXPECT_NEAR(at(ek, 4, 4), k0(6), 1e-3) << "the torsion on nodal x";
    EXPECT_NEAR(at(ek, 6, 6), k0(4), 1e-3);
    EXPECT_NEAR(at(ek, 1, 3), 0.0, 1e-6);
    // a node without a system of its own keeps global axes
    ints("MNT")[0] = 0;
    const V eg = stiffness("**Recall stiffness**", 0, 0);
    EXPECT_NEAR(at(eg, 3, 3), k0(3), 1e-6);
    EXPECT_NEAR(at(eg, 1, 1), k0(1), 1e-6);
}

TEST_F(Spudcan, PlasticStiffnessAnnihilatesTheFlowDirection) {
    stiffness("**Calculate stiffness**", 0, 0);
    const double vp = r("RELPA")[5], H0 = 0.12 * vp;
    set("TFLE", forces(H0, 0.5 * vp));
    set("TUPLE", {0, 0, 0, 0.1, 0, 0}); // beyond theta_r: no hardening
    const V ek = stiffness("**Calculate stiffness**", 0, 1);
    const double* G = r("TRLA");
    // G = (1/H0, 0, 0, 0, 0, 0) at v = 0.5 on the horizontal axis; K_ep = K - K G G'K / G'KG
    EXPECT_NEAR(G[0], 1.0 / H0, 1e-12 / H0);
    for (int i = 1; i < 6; ++i) EXPECT_NEAR(G[i], 0.0, 1e-12 / H0) << i;
    EXPECT_NEAR(r("TRLA")[6], 1.0 / G[0], 1e-6) << "G'K / D = (1/G1, 0, ...)";
    EXPECT_NEAR(r("ESKEL")[0], 0.0, 1e-6 * k0(1)) << "no horizontal stiffness left";
    EXPECT_EQ(r("ESKEL")[14], k0(3));
    EXPECT_NEAR(at(ek, 1, 1), 0.0, 1e-6 * k0(1));
}

TEST_F(Spudcan, FullIncrementGivesLocalIncrementsAndReactions) {
    stiffness("**Calculate stiffness**", 0, 0);
    set("DU", {1e-3, 2e-3, -3e-3, 1e-4, 2e-4, 3e-4});
    set("DREAC", {1, 1, 1, 1, 1, 1});
    int iter = 0;
    EXPECT_EQ(call("**Full increment**", iter, 0, nullptr), 0);
    // local = T global: (u_x, u_z, -u_y) for translations and rotations
    const V want = {1e-3, -3e-3, -2e-3, 1e-4, 3e-4, -2e-4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(r("TDULE")[i], want[static_cast<std::size_t>(i)]) << i;
        EXPECT_DOUBLE_EQ(r("TDFLE")[i], k0(i + 1) * want[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(r("TDUPLE")[i], 0.0);
    }
    // reactions += T' TDFLE
    EXPECT_NEAR(r("DREAC")[0], 1 + k0(1) * 1e-3, 1e-6);
    EXPECT_NEAR(r("DREAC")[1], 1 - k0(3) * -2e-3, 1e-6);
    EXPECT_NEAR(r("DREAC")[2], 1 + k0(2) * -3e-3, 1e-6);
    EXPECT_NEAR(r("DREAC")[4], 1 - k0(6) * -2e-4, 1e-3);
    // plastic: dlambda = (G'K/D) . du (+ lambda_c after the predictor), along G
    const int itmax = SIZCTL.ITMAX;
    SIZCTL.ITMAX = 10;
    set("TRLA", {2, 0, 1, 0, 0, 0, 100, 0, 50, 0, 0, 0});
    r("LAMBDA")[0] = 0.25;
    EXPECT_EQ(call("**Full increment**", iter, 1, nullptr), 0);
    const double dl = 100 * 1e-3 + 50 * -2e-3;
    EXPECT_NEAR(r("TDUPLE")[0], 2 * dl, 1e-15);
    EXPECT_NEAR(r("TDUPLE")[2], 1 * dl, 1e-15);
    iter = 1;
    EXPECT_EQ(call("**Full increment**", iter, 1, nullptr), 0);
    EXPECT_NEAR(r("TDUPLE")[0], 2 * (dl + 0.25), 1e-15);
    EXPECT_EQ(r("TDUPLE")[1], 0.0);
    // without iterations the predictor takes the correction its stiffness set (the displacement the
    // node owes moves with no flow)
    SIZCTL.ITMAX = 0;
    iter = 0;
    EXPECT_EQ(call("**Full increment**", iter, 1, nullptr), 0);
    EXPECT_NEAR(r("TDUPLE")[0], 2 * (dl + 0.25), 1e-15);
    SIZCTL.ITMAX = itmax;
}

TEST_F(Spudcan, ScaleIncrementToTheYieldSurface) {
    stiffness("**Calculate stiffness**", 0, 0);
    const double vp = r("RELPA")[5];
    set("TFLE", forces(0, 0.5 * vp));
    set("TDFLE", forces(0.24 * vp, 0)); // GAMMA(alpha) = 2 alpha - 1
    r("RELPA")[7] = -1.0;               // last status value of an elastic spudcan
    double f = -9.0;
    int fail = 0;
    // the stop test |GAMMA| <= RELPA(8) + 0.001 never fires: 20 halvings from above onto 0.5
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), 0);
    EXPECT_LE(std::fabs(f - 0.5), std::ldexp(1.0, -20));
    EXPECT_GT(std::fabs(f - 0.5), std::ldexp(1.0, -21)) << "20 halvings, not more";
    // with iterations the trial forces come from the elastic stiffness and the displacements
    set("TFLE", V(6, 0.0));
    set("TULE", {0, 0, -0.5 * vp / k0(3), 0, 0, 0});
    set("TDULE", {0.24 * vp / k0(1), 0, 0, 0, 0, 0});
    EXPECT_EQ(call("**Scale increment**", fail, 10, &f), 0);
    EXPECT_NEAR(f, 0.5, std::ldexp(1.0, -20));
    // a status value of 0 (never updated) lets the stop test end the search at GAMMA = 0
    r("RELPA")[7] = 0.0;
    EXPECT_EQ(call("**Scale increment**", fail, 10, &f), 0);
    EXPECT_NEAR(f, 0.5, 1e-12);
    // the whole increment elastic: the whole increment
    set("TFLE", forces(0, 0.5 * vp));
    set("TDFLE", forces(0.1 * vp, 0));
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), 0);
    EXPECT_EQ(f, 1.0);
    EXPECT_TRUE(out.lines().empty());
}

// A plastic footing's increment ends where its forces reach the outer surface it hardens towards, its
// capacity: at v = 0.5 and no moment the outer surface is h = H/(0.12 VPRE) = 1, whatever the plastic
// rotation below its reference. Without iterations the forces its last return carried into the step
// (DQL) are asked of it from the step's start, and the share of the increment that makes them up asks
// nothing more.
TEST_F(Spudcan, ScalePlasticIncrementToTheCapacity) {
    stiffness("**Calculate stiffness**", 0, 0);
    const double vp = r("RELPA")[5];
    set("TFLE", forces(0, 0.5 * vp));
    set("TDFLE", forces(0.24 * vp, 0)); // h(alpha) = 2 alpha
    set("TUPLE", V(6, 0.0));
    set("DQL", V(6, 0.0));
    int fail = 1;
    double f = -9.0;
    const std::pair<int, double> cases[] = {{10, 0.5}, {0, 0.5}};
    for (const auto& [niter, want] : cases) {
        EXPECT_EQ(call("**Scale increment**", fail, niter, &f), 0);
        EXPECT_NEAR(f, want, 1e-12) << "iterations " << niter;
    }
    // carried forces h = 0.5 at the start: 0.5 + 1.5 alpha = 1 (kept in DQL and, as the step before
    // left them, in words 43-48 of the flow record)
    auto carry = [&](const V& C) {
        set("DQL", C);
        std::copy(C.begin(), C.end(), r("TRLA") + 42);
    };
    carry(forces(0.06 * vp, 0));
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), 0);
    EXPECT_NEAR(f, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(call("**Scale increment**", fail, 10, &f), 0);
    EXPECT_NEAR(f, 0.5, 1e-12) << "with iterations DQL holds no carried forces";
    carry(V(6, 0.0));
    // an increment inside the outer surface, and a footing whose plastic rotation has reached its
    // reference (its surface is the outer one): the whole increment
    set("TDFLE", forces(0.1 * vp, 0));
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), 0);
    EXPECT_EQ(f, 1.0);
    set("TDFLE", forces(0.24 * vp, 0));
    set("TUPLE", {0, 0, 0, 1.0, 0, 0});
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), 0);
    EXPECT_EQ(f, 1.0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(Spudcan, UpdateTotals) {
    stiffness("**Calculate stiffness**", 0, 0);
    set("TFLE", {1, 2, 3, 4, 5, 6});
    set("TULE", {0.1, 0, 0, 0, 0, 0});
    set("TDULE", {2e-3, 0, -4e-3, 0, 0, 0});
    set("TDUPLE", {1e-3, 0, 0, 0, 0, 0});
    set("TDFLE", {10, 20, 30, 40, 50, 60});
    int iter = 0;
    double f = 0.5;
    EXPECT_EQ(call("**Update totals**", iter, 0, &f), 0);
    EXPECT_DOUBLE_EQ(r("TULE")[0], 0.101);
    EXPECT_DOUBLE_EQ(r("TULE")[2], -2e-3);
    EXPECT_DOUBLE_EQ(r("TUPLE")[0], 5e-4);
    EXPECT_DOUBLE_EQ(r("TFLE")[5], 36.0);
    EXPECT_DOUBLE_EQ(r("TDFLE")[5], 30.0);
    EXPECT_DOUBLE_EQ(r("UL")[0], 0.101);
    EXPECT_DOUBLE_EQ(r("UPL")[0], 5e-4);
    EXPECT_EQ(r("UL")[6], 0.0) << "only the first six words";
    // after the predictor the forces come from the elastic part of the total displacements
    iter = 1;
    f = 1.0;
    set("TDULE", V(6, 0.0));
    set("TDUPLE", V(6, 0.0));
    EXPECT_EQ(call("**Update totals**", iter, 0, &f), 0);
    EXPECT_NEAR(r("TFLE")[0], k0(1) * (0.101 - 5e-4), 1e-6);
    EXPECT_NEAR(r("TFLE")[2], k0(3) * -2e-3, 1e-6);
    EXPECT_EQ(r("TFLE")[5], 0.0);
}

TEST_F(Spudcan, MaterialStatusOnlyGoesFromElasticToPlastic) {
    stiffness("**Calculate stiffness**", 0, 0);
    const double H0 = 0.12 * kVpre;
    const struct {
        int before;
        double gamma; // H = (1 + gamma) H0 at v = 0.5: GAMMA = H/H0 - 1
        int after;
    } cases[] = {{0, -0.5, 0}, {0, -0.00009, 1}, {0, -0.00011, 0}, {0, 0.2, 1}, {1, -0.5, 1}};
    for (const auto& c : cases) {
        set("TFLE", forces((1 + c.gamma) * H0, 0.5 * kVpre));
        int flag = c.before;
        EXPECT_EQ(call("**Update material status**", flag, 0, nullptr), 0);
        EXPECT_EQ(flag, c.after) << c.gamma;
        EXPECT_NEAR(r("RELPA")[7], c.gamma, 1e-9);
    }
}

TEST_F(Spudcan, ElasticUnloadingAgainstTheLoadingDirection) {
    stiffness("**Calculate stiffness**", 0, 0);
    set("TRLA", {1, 0, 0, 0, 0, 0, 1e-6, 0, 0, 0, 0, 0});
    set("DU", {1e-3, 0, 0, 0, 0, 0}); // s = 1e-9 > 0
    for (double dl : {-1.0, 0.0, 1.0}) {
        int unload = 0;
        EXPECT_EQ(call("**Elastic unloading ?**", unload, 0, &dl), 0);
        EXPECT_EQ(unload, dl < 0.0 ? 1 : 0) << dl;
    }
}

TEST_F(Spudcan, UnknownInstructionIsAnError) {
    int a6 = 0;
    EXPECT_EQ(call("**Update status**", a6, 0, nullptr), -1);
    EXPECT_EQ(out.lines(), (L{"** UNKNOWN INSTRUCTION: **", instr_word("**Update status**")}));
}

TEST_F(Spudcan, FailuresReportTheirChain) {
    stiffness("**Calculate stiffness**", 0, 0);
    // a vertical load above the preload found while scaling
    set("TFLE", forces(0, 0.99 * kVpre));
    set("TDFLE", forces(0, 0.02 * kVpre));
    double f = -9.0;
    int fail = 0;
    EXPECT_EQ(call("**Scale increment**", fail, 0, &f), -2);
    EXPECT_EQ(f, 1.0) << "the fraction stays 1";
    EXPECT_EQ(out.lines(),
              (L{"",
                 "  ** ERROR IN SP2GAM **",
                 "",
                 "",
                 "  Vertical force exceeding vertical preload",
                 "  the preload MUST be larger than the actual load",
                 "  ==> Increase preload or decrease load 0.318E+08 0.315E+08",
                 "",
                 "  *** ERROR IN SPUSEC ***",
                 "",
                 "",
                 "   Error return from *SP2GAM  ",
                 "",
                 "",
                 "  *** ERROR IN ROUTINE : SPDC04 ***",
                 "",
                 "",
                 "       Returned from : " + instr_word("SPUSEC"),
                 "",
                 "",
                 "  *** ERROR IN ROUTINE SPUCEL ***",
                 "",
                 "",
                 "       Occured during execution of instruction :" + instr_word("**Scale increment**"),
                 ""}));
}

TEST_F(Spudcan, StatusFailureAndRadiusFailure) {
    stiffness("**Calculate stiffness**", 0, 0);
    // the status update reports through the yield function only
    set("TFLE", forces(0, -10.0));
    int flag = 0;
    EXPECT_EQ(call("**Update material status**", flag, 0, nullptr), -1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(out.lines().back(), "   Error return from *SP2GAM  ");
    // a cone whose effective radius exceeds its total radius fails the stiffness
    double* m = r("TMAPA");
    m[0] = 3.0e7, m[1] = 3.5, m[2] = 77.0, m[8] = 5.0e3;
    V ek(36, 0.0);
    int iter = 0;
    EXPECT_EQ(call("**Calculate stiffness**", iter, 0, ek.data()), -2);
    const L lines = out.lines();
    const L tail = {"",
                    "     *** ERROR IN ROUTINE ELSPST ",
                    "",
                    "         EFFECTIVE \"FUNDAMENT\" RADIUS IS LARGER THAN",
                    "         THE TOTAL RADIUS OF THE SPUDCAN ",
                    "",
                    "",
                    "  *** ERROR IN ROUTINE : SPDC01 ***",
                    "",
                    "",
                    "       Returned from : " + instr_word("SPELST"),
                    "",
                    "",
                    "  *** ERROR IN ROUTINE SPUCEL ***",
                    "",
                    "",
                    "       Occured during execution of instruction :" +
                        instr_word("**Calculate stiffness**"),
                    ""};
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(L(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
}

// A plastic footing softens when its flow turns its plastic rotation back: its surface grows with the
// size of that rotation (theta_r = 1.4 VPRE 2R / Kr = 9.25148E-2 rad, Kr = (2R)^3 G / (3 (1 - nu))), and
// the hardening term -H'G(4,5) = -(u / (w theta_r)) (G2 - G1) n . G(4,5) changes sign with the flow's
// rotation G(4,5) against the rotation n it has (G2 < G1: the inner surface is the larger value). Below
// the least rotation (0.01 theta_r) or beyond the reference the surface does not harden; an elastic footing
// does not flow.
TEST_F(Spudcan, SoftensWhenItsFlowTurnsItsRotationBack) {
    stiffness("**Calculate stiffness**", 0, 0); // RELPA: radius and preload
    put("MMFAIL", std::vector<int>{1});
    const double thr = 9.25148e-2;
    const struct {
        const char* name;
        double moment, theta;
        int status;
        bool softens;
    } cases[] = {{"moment against the rotation", -1.0e6, 0.3 * thr, 1, true},
                 {"moment with the rotation", 1.0e6, 0.3 * thr, 1, false},
                 {"below the least rotation", -1.0e6, 0.005 * thr, 1, false},
                 {"beyond the reference rotation", -1.0e6, 1.01 * thr, 1, false},
                 {"elastic", -1.0e6, 0.3 * thr, 0, false}};
    for (const auto& c : cases) {
        set("TFLE", {2.0e5, 0.0, -0.3 * kVpre, 0.0, c.moment, 0.0});
        set("TUPLE", {0.0, 0.0, 0.0, 0.0, c.theta, 0.0});
        ints("MMFAIL")[0] = c.status;
        double theta = 0.0, reference = 0.0;
        EXPECT_EQ(spudcan_softens(ws.IW(), ws.RW(), 1, theta, reference, kLpu), c.softens) << c.name;
        if (c.softens) {
            EXPECT_NEAR(theta, c.theta, 1e-12) << c.name;
            EXPECT_NEAR(reference, thr, 1e-6) << c.name;
        }
    }
    EXPECT_TRUE(out.lines().empty());
}

} // namespace
} // namespace zerin
