// The one-degree-of-freedom oscillator (m 1000 kg, k 39478.418 N/m, T = 1 s, v0 = 1 m/s) through the
// whole program: every step's displacement against the HHT-alpha recursion built here, and the
// period elongation and numerical damping read from the samples against their closed forms.
#include "oscillator_run.hpp"

#include <cmath>
#include <complex>

namespace zerin {
namespace {

using testing::Oscillator;

// The three roots of the recurrence u(n+3) = c1 u(n+2) + c2 u(n+1) + c3 u(n) that the samples U
// satisfy (least squares over all of them; HHT-alpha of a linear oscillator is of third order).
std::vector<std::complex<double>> sample_roots(const std::vector<double>& U) {
    // least squares by modified Gram-Schmidt on the columns (u(n+2), u(n+1), u(n)): the normal
    // equations would square the condition of these nearly parallel columns
    const std::size_t m = U.size() - 3;
    std::vector<double> q[3], y(U.begin() + 3, U.end());
    for (int j = 0; j < 3; ++j) q[j].assign(U.begin() + 2 - j, U.begin() + 2 - j + m);
    double R[3][3] = {}, qy[3];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < j; ++i) {
            double d = 0.0;
            for (std::size_t k = 0; k < m; ++k) d += q[i][k] * q[j][k];
            R[i][j] = d;
            for (std::size_t k = 0; k < m; ++k) q[j][k] -= d * q[i][k];
        }
        double nrm = 0.0;
        for (std::size_t k = 0; k < m; ++k) nrm += q[j][k] * q[j][k];
        R[j][j] = std::sqrt(nrm);
        for (std::size_t k = 0; k < m; ++k) q[j][k] /= R[j][j];
        double d = 0.0;
        for (std::size_t k = 0; k < m; ++k) d += q[j][k] * y[k];
        qy[j] = d;
        for (std::size_t k = 0; k < m; ++k) y[k] -= d * q[j][k];
    }
    double c[3];
    for (int i = 2; i >= 0; --i) {
        double s = qy[i];
        for (int j = i + 1; j < 3; ++j) s -= R[i][j] * c[j];
        c[i] = s / R[i][i];
    }
    // roots of z^3 - c1 z^2 - c2 z - c3 (Durand-Kerner)
    auto p = [&](std::complex<double> z) { return ((z - c[0]) * z - c[1]) * z - c[2]; };
    std::vector<std::complex<double>> r = {{0.4, 0.9}, {0.4, 0.9}, {0.4, 0.9}};
    r[1] *= r[0];
    r[2] *= r[1];
    for (int it = 0; it < 2000; ++it)
        for (int i = 0; i < 3; ++i) r[i] -= p(r[i]) / ((r[i] - r[(i + 1) % 3]) * (r[i] - r[(i + 2) % 3]));
    return r;
}

struct Variant {
    const char* name;
    double alpha;
    const char* control;
    double period, xi; // closed forms of the scheme (0: not checked)
};

TEST(Oscillator, EveryStepFollowsTheHhtRecursion) {
    // ITMAX 0 solves each step once; ITMAX 2 adds iterations whose residual is zero; the
    // predictor-corrector form solves in its corrector pass only (with the out-of-balance term of
    // every converged step, sent also in that form). Period elongation and numerical damping: the
    // principal roots of the HHT-alpha amplification matrix at w dt = 0.314159.
    const Variant variants[] = {
        {"alpha0", 0.0, "CDYNPAR  0.0\n", 1.008171, 0.0},
        {"alpha01", -0.1, "CDYNPAR  -0.1\n", 1.010202, 2.9968e-4},
        {"alpha03", -0.3, "CDYNPAR  -0.3\n", 1.012117, 5.4085e-4},
        {"iter2", -0.1, "CDYNPAR  -0.1\nCITER    0.0 -2.0 2\n", 0, 0},
        {"pcor01", -0.1, "CDYNPAR  -0.1\nCITER    0.0 -2.0 1\nPCOR_ON\n", 0, 0},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        Oscillator O;
        O.spring = true;
        O.extra_control = v.control;
        // The end of a time record caps the predictor of the predictor-corrector form to the
        // record's end level (the step scaling's margin of 1.00001): the samples stop before it.
        O.T = 20.05;
        const testing::OscillatorRun r = testing::run_oscillator(O, v.name, 400);
        ASSERT_EQ(r.value, 0) << r.listing;
        ASSERT_EQ(r.u.size(), 400u);
        const std::vector<double> ref = testing::hht_recursion(O, v.alpha, 400);
        for (int n = 0; n < 400; ++n) ASSERT_NEAR(r.u[n], ref[n], 1e-10) << "step " << n + 1;
        if (v.alpha == 0.0) {
            // the trapezoidal rule: u(n) = (v0/w) sin(2n atan(w dt/2))
            const double w = std::sqrt(O.K / O.M);
            EXPECT_NEAR(r.u[19], O.V0 / w * std::sin(40.0 * std::atan(w * O.DT / 2.0)), 1e-12);
            EXPECT_NEAR(r.u[19], -0.008101507, 1e-9);
            EXPECT_NEAR(r.u[399], -0.135492570, 1e-9);
        }
        if (v.period == 0.0) continue;
        std::complex<double> lam = 0.0;
        for (const auto& z : sample_roots(r.u))
            if (std::abs(z.imag()) > std::abs(lam.imag())) lam = z;
        const double theta = std::abs(std::arg(lam)), w = std::sqrt(O.K / O.M);
        EXPECT_NEAR(w * O.DT / theta, v.period, 1e-6);
        EXPECT_NEAR(-std::log(std::abs(lam)) / theta, v.xi, 5e-9);
    }
}

TEST(Oscillator, HundredPeriodsPerStepDecayByTheSpectralRadius) {
    Oscillator O;
    O.spring = true;
    O.DT = 100.0;
    O.T = 2000.0;
    O.extra_control = "CDYNPAR  -0.1\n";
    const testing::OscillatorRun r = testing::run_oscillator(O, "large_step", 20);
    ASSERT_EQ(r.value, 0) << r.listing;
    const std::vector<double> ref = testing::hht_recursion(O, -0.1, 20);
    for (int n = 0; n < 20; ++n) EXPECT_NEAR(r.u[n], ref[n], 1e-12);
    double rho = 0.0;
    for (const auto& z : sample_roots(r.u)) rho = std::max(rho, std::abs(z));
    // the spectral radius of the amplification matrix at w dt = 200 pi, close to its limit
    // (1 + alpha) / (1 - alpha) for an infinite step
    EXPECT_NEAR(rho, 0.8181874108, 1e-9);
    EXPECT_NEAR(rho, 0.9 / 1.1, 1e-5);
}

TEST(DynamicRuns, CantileverHeldByZeroPrescribedDisplacementsStaysAtRest) {
    // a consistent-mass tube cantilever whose root is held by zero prescribed displacements (load
    // case 2, which no history applies): nothing moves it, so its tip stays at 0 in every step
    const std::string control = "HEAD     Held cantilever\n         consistent mass\n         at rest\n"
                                "CPRINT   0 0 0\nCONSIMAS\nDYNAMIC  0.1 0.01\n"
                                "TIMEHIST 1 1  0.0 0.0  100.0 0.0\nLOADHIST 1 1\n";
    const std::string structure = "NODE     1   0.0  0.0  0.0\nNODE     2  10.0  0.0  0.0\n"
                                  "PIPE     1   0.5  0.02\nMATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                                  "BEAM     1   1  2  1  1\nNODELOAD 1   2  0.0  0.0  0.0\n"
                                  "NODELOAD 2   2  0.0  0.0  0.0\n"
                                  "NODEDISP 2   1  123456  0.0 0.0 0.0 0.0 0.0 0.0\n";
    for (int dof = 1; dof <= 3; ++dof) {
        const testing::OscillatorRun r = testing::run_steps(control, structure, "held", 10, 2, dof);
        ASSERT_EQ(r.value, 0) << r.listing;
        ASSERT_EQ(r.u.size(), 10u);
        for (int n = 0; n < 10; ++n) EXPECT_EQ(r.u[n], 0.0) << "dof " << dof << " step " << n + 1;
    }
}

} // namespace
} // namespace zerin
