// HHT-alpha effective stiffness and load, the corrector and the predictor-corrector updates, and the
// out-of-balance term, on a two-equation system with diagonal matrices (one node, no elements).
#include "../analysis/analysis_rig.hpp"
#include "dynamics/dynamic_dispatch.hpp"
#include "dynamics/hht_alpha.hpp"

#include <cmath>
#include <vector>

namespace zerin {
namespace {

// Node 1 with equations 1 and 2 on its x and y dofs; skyline storage of a diagonal matrix.
struct TwoEquations : test::AnalysisRig {
    TwoEquations(double alfa, double beta, double gamma, double dt) {
        SizCtl& c = SIZCTL;
        c.NNP = 1;
        c.NEQ = 2;
        c.NTK = 2;
        c.IDYNSW = 1;
        c.ALFA = alfa, c.BETA = beta, c.GAMMA = gamma, c.TDELTA = dt;
        RUNSTA.ISOLVR = 1;
        std::vector<std::int32_t> mpar(25, 0);
        mpar[0] = 1;
        ints("MPAR", mpar);
        ints("MADOF", {1, 7});
        ints("MEQN", {1, 2, 0, 0, 0, 0});
        ints("MSOL", {1, 2});
        reals("TK", {100.0, 200.0});
        reals("SMASS", {2.0, 3.0});
        reals("DYNV", {0.5, -1.0});
        reals("DYNA", {4.0, 2.0});
        reals("DYNAN", {0, 0});
        reals("DREFF", {0, 0});
        reals("TOTLOA", {0, 0});
        reals("DR", {1.0, 2.0});
        reals("RNO", {3.0, 4.0});
        reals("DYNWA", std::vector<double>(6, 0.0));
    }
};

TEST(HhtAlpha, DefaultCoefficients) {
    // alpha -0.1, beta 0.3025 = 121/400, gamma 0.6
    const HhtCoefficients h = hht_coefficients(-0.1, 0.3025, 0.6, 0.0, 0.0, 0.01);
    EXPECT_NEAR(h.B0, 0.9, 1e-15);
    EXPECT_NEAR(h.A0, 1.0 / (0.3025 * 1e-4), 1e-9);
    // predictor with a zero increment and v = 0: a_new = -(1/(2 beta) - 1) a_old, v_new = dt (1 - gamma/(2
    // beta)) a
    std::vector<double> wa(1), dr = {0.0}, v = {0.0}, a = {1.0};
    int e = 0;
    DYN340(wa.data(), dr.data(), v.data(), a.data(), -0.1, 0, 0, 0.3025, 0.6, 1.0, 0.01, 0.0, 1, 0, 17, 0, e);
    EXPECT_NEAR(a[0], -(1.0 / 0.605 - 1.0), 1e-14);
    EXPECT_NEAR(v[0], 0.01 * (1.0 / 121.0), 1e-16);
    EXPECT_EQ(wa[0], 1.0); // the accelerations before the update
    // and with v = 1, a = 0: v_new = 1 - gamma/beta = -119/121
    v = {1.0}, a = {0.0};
    DYN340(wa.data(), dr.data(), v.data(), a.data(), -0.1, 0, 0, 0.3025, 0.6, 1.0, 0.01, 0.0, 1, 0, 17, 0, e);
    EXPECT_NEAR(v[0], -119.0 / 121.0, 1e-15);
    // an iteration pass with a zero correction changes nothing but still keeps the accelerations
    wa = {9.0};
    DYN340(wa.data(), dr.data(), v.data(), a.data(), -0.1, 0, 0, 0.3025, 0.6, 1.0, 0.01, 0.0, 1, 1, 17, 0, e);
    EXPECT_EQ(wa[0], a[0]);
    EXPECT_NEAR(v[0], -119.0 / 121.0, 1e-15);
    EXPECT_EQ(e, 0);
}

TEST(HhtAlpha, NewmarkFormWithoutAlphaAndDamping) {
    const double beta = 0.25, dt = 0.1;
    TwoEquations t(0.0, beta, 0.5, dt);
    int e = 0;
    DYN300(t.IW(), t.RW(), "EFFECTIVE LOAD", 0, 0, 17, e);
    ASSERT_EQ(e, 0) << t.cap.listing();
    // DR = dR + R_n - F_int + M (v/(beta dt) + (1/(2 beta) - 1) a), no elements: F_int = 0
    const std::vector<double> dr = t.real("DR");
    EXPECT_NEAR(dr[0], 1.0 + 3.0 + 2.0 * (0.5 / (beta * dt) + 1.0 * 4.0), 1e-12);
    EXPECT_NEAR(dr[1], 2.0 + 4.0 + 3.0 * (-1.0 / (beta * dt) + 1.0 * 2.0), 1e-12);
    DYN300(t.IW(), t.RW(), "EFFECTIVE STIFFNESS", 0, 0, 17, e);
    const std::vector<double> tk = t.real("TK");
    EXPECT_NEAR(tk[0], 100.0 + 2.0 / (beta * dt * dt), 1e-10); // K + M/(beta dt^2)
    EXPECT_NEAR(tk[1], 200.0 + 3.0 / (beta * dt * dt), 1e-10);
}

TEST(HhtAlpha, UnknownSystemDampingIsRefused) {
    for (const int kind : {3, 5}) {
        TwoEquations t(-0.1, 0.3025, 0.6, 0.01);
        t.put("iSysDamp", kind);
        t.reals("C0DAMP", {0, 0});
        const std::vector<double> dr = t.real("DR");
        int e = 0;
        DYN300(t.IW(), t.RW(), "EFFECTIVE LOAD", 0, 0, 17, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(t.cap.listing(), "***ERROR in DYN320 ***\n *** ERROR in routine HHTA  \n"
                                   "***ERROR in DYN300 , return from DYN320: IERR=    -1\n");
        EXPECT_EQ(t.real("DR"), dr);
    }
}

TEST(HhtAlpha, IterationResidual) {
    // alpha -0.1 with Rayleigh factors: DR = (1+a) DR - M((1+a) a1 v + a - alpha a1 vp)
    //   - K (1+a) a2 v - Kp (-alpha a2 vp) - C (1+a) v - Cp (-alpha vp) - alpha TOTLOA
    const double al = -0.1, a1 = 0.2, a2 = 0.001;
    TwoEquations t(al, 0.3025, 0.6, 0.01);
    SIZCTL.C0ALF1 = a1;
    SIZCTL.C0ALF2 = a2;
    t.put("iSysDamp", 1);
    t.reals("C0DAMP", {5.0, 6.0});
    t.reals("C0DMPPRE", {7.0, 8.0});
    t.reals("TKPRE", {50.0, 60.0});
    t.reals("DYNVPRE", {0.25, 0.75});
    t.reals("TOTLOA", {10.0, 20.0});
    int e = 0;
    DYN300(t.IW(), t.RW(), "EFFECTIVE LOAD", 0, 1, 17, e);
    ASSERT_EQ(e, 0) << t.cap.listing();
    const double v[2] = {0.5, -1.0}, a[2] = {4.0, 2.0}, vp[2] = {0.25, 0.75}, m[2] = {2.0, 3.0},
                 k[2] = {100.0, 200.0}, kp[2] = {50.0, 60.0}, c[2] = {5.0, 6.0}, cp[2] = {7.0, 8.0},
                 r[2] = {1.0, 2.0}, tot[2] = {10.0, 20.0};
    for (int i = 0; i < 2; ++i) {
        const double want = (1 + al) * r[i] - m[i] * ((1 + al) * a1 * v[i] + a[i] - al * a1 * vp[i]) -
                            k[i] * (1 + al) * a2 * v[i] - kp[i] * (-al * a2 * vp[i]) -
                            c[i] * (1 + al) * v[i] - cp[i] * (-al * vp[i]) - al * tot[i];
        EXPECT_NEAR(t.real("DR")[i], want, 1e-12) << i;
    }
}

TEST(HhtAlpha, OutOfBalanceTermOfTheStep) {
    TwoEquations t(-0.1, 0.3025, 0.6, 0.01);
    SIZCTL.C0ALF1 = 0.2;
    SIZCTL.C0ALF2 = 0.001;
    int e = 0;
    DYN600(t.IW(), t.RW(), "DYNAMIC RN", 0, 0, 17, e);
    ASSERT_EQ(e, 0);
    // TOTLOA = R - F_int - (a1 M + a2 K) v, no elements
    EXPECT_NEAR(t.real("TOTLOA")[0], 3.0 - (0.2 * 2.0 + 0.001 * 100.0) * 0.5, 1e-14);
    EXPECT_NEAR(t.real("TOTLOA")[1], 4.0 - (0.2 * 3.0 + 0.001 * 200.0) * -1.0, 1e-14);
    DYN600(t.IW(), t.RW(), "DYNAMIC TOTALS", 0, 0, 17, e);
    EXPECT_EQ(e, -9999);
}

TEST(HhtAlpha, AZeroTimeStepIsRefusedBeforeAnythingChanges) {
    std::vector<double> wa = {7.0}, dr = {1.0}, v = {2.0}, a = {3.0};
    testing::Listing out;
    int e = 0;
    DYN340(wa.data(), dr.data(), v.data(), a.data(), -0.1, 0, 0, 0.3025, 0.6, 1.0, 0.0, 0.0, 1, 0, out.LPU, 0,
           e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(wa[0], 7.0);
    EXPECT_EQ(v[0], 2.0);
    EXPECT_EQ(a[0], 3.0);
    const std::vector<std::string> l = out.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "***ERROR in routine DYN340 , illegal input : ");
    EXPECT_EQ(l[1].substr(0, 12), "   TDELAT = ");
    EXPECT_EQ(l[2].substr(0, 12), "   BETA   = ");
    // the predictor-corrector updates refuse the same
    int e2 = 0;
    DYN410(v.data(), a.data(), dr.data(), 0.3025, 0.0, 1, 0, out.LPU, e2);
    EXPECT_EQ(e2, -1);
    EXPECT_EQ(dr[0], 1.0);
    int e3 = 0;
    DYN420(v.data(), a.data(), nullptr, nullptr, 0.3025, 0.6, 0.01, 1, 0, 1, out.LPU, e3); // iteration 1
    EXPECT_EQ(e3, -1);
    EXPECT_EQ(v[0], 2.0);
}

TEST(HhtAlpha, PrescribedVelocityAfterThePredictor) {
    // The prescribed dofs move by the Newmark relations of the equations' own dofs: a free dof moved
    // by the same increment from the same state (DYN340's predictor) reaches the same velocity and
    // acceleration, so a structure moving rigidly with its supports has their velocity.
    const double beta0 = SIZCTL.BETA, gamma0 = SIZCTL.GAMMA;
    for (const auto& [beta, gamma] : {std::pair{0.25, 0.5}, std::pair{0.3025, 0.6}}) {
        SIZCTL.BETA = beta;
        SIZCTL.GAMMA = gamma;
        std::vector<double> drpd = {0.004}, rpvel = {0.3}, rpacc = {-1.2};
        DYN341(0, drpd.data(), rpvel.data(), rpacc.data(), 1.0, 0.01, 1);
        std::vector<double> wa(1), dr = {0.004}, v = {0.3}, a = {-1.2};
        int e = 0;
        DYN340(wa.data(), dr.data(), v.data(), a.data(), 0.0, 0, 0, beta, gamma, 1.0, 0.01, 0.0, 1, 0, 17, 0, e);
        EXPECT_NEAR(rpvel[0], v[0], 1e-12) << beta;
        EXPECT_NEAR(rpacc[0], a[0], 1e-9) << beta;
    }
    // from rest by the trapezoidal rule: v = 2 du/dt, a = 4 du/dt^2
    SIZCTL.BETA = 0.25;
    SIZCTL.GAMMA = 0.5;
    std::vector<double> drpd = {0.02}, rpvel = {0.0}, rpacc = {0.0};
    DYN341(0, drpd.data(), rpvel.data(), rpacc.data(), 1.0, 0.01, 1);
    EXPECT_NEAR(rpvel[0], 4.0, 1e-12);
    EXPECT_NEAR(rpacc[0], 800.0, 1e-9);
    rpvel = {9.0};
    DYN341(1, drpd.data(), rpvel.data(), rpacc.data(), 1.0, 0.01, 1); // only after the predictor pass
    EXPECT_EQ(rpvel[0], 9.0);
    SIZCTL.BETA = beta0;
    SIZCTL.GAMMA = gamma0;
}

TEST(HhtAlpha, PredictorCorrectorForm) {
    TwoEquations t(-0.1, 0.3025, 0.6, 0.01);
    SIZCTL.IDYNSW = 2;
    int e = 0;
    DYN000(t.IW(), t.RW(), "PREDICTOR INCREMENT", 0, 0, 17, e);
    // DR = dt v + dt^2 (1 - 2 beta) a / 2
    EXPECT_NEAR(t.real("DR")[0], 0.01 * 0.5 + 0.5e-4 * (1 - 0.605) * 4.0, 1e-16);
    DYN000(t.IW(), t.RW(), "DYNAMIC TOTALS", 0, 0, 17, e);
    EXPECT_NEAR(t.real("DYNV")[0], 0.5 + 0.4 * 0.01 * 4.0, 1e-15); // v + (1 - gamma) dt a
    EXPECT_EQ(t.real("DYNA"), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(e, 0);
    testing::Listing out;
    DYN400(t.IW(), t.RW(), "DYNAMIC RN", 0, 0, out.LPU, e);
    EXPECT_EQ(e, -9999);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"***ERROR in routine DYN400 , illegal input : ",
                                                     "    CHMSG = DYNAMIC RN"}));
}

} // namespace
} // namespace zerin
