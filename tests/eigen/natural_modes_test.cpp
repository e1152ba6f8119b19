// The eigenvalue analysis of the step loop on hand-built work arrays: when it runs and what it stores,
// the numbers of wanted and iteration vectors handed to the solvers, the counts taken back, the
// stiffness-only storage code and Lanczos vector limits, the periods, normalisation, scaling and
// local axes of the modes, and its error texts. Fake solvers stand in where a test looks at the calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/natural_modes.hpp"
#include "named_lists.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// What the fakes saw and give back.
struct NaturalModesSeen {
    int calls = 0, neval = -1, nevec = -1, niv = -1, maxlan = -1, ksb = -1, ksa = -1;
    int info1 = 0, info5 = 0, ierr = 0;
    std::vector<std::string> stores;
};
NaturalModesSeen seen_natural_modes;

void fake_mssit(double*, const double*, double*, const int*, const int* MIP, int* INFO, double* EVL, double*,
                double*, double*, double&, int, int NEVAL, int& NIV, int, int, int& IERR) {
    ++seen_natural_modes.calls, seen_natural_modes.neval = NEVAL, seen_natural_modes.niv = NIV,
                                seen_natural_modes.ksb = MIP[1];
    INFO[0] = seen_natural_modes.info1;
    for (int i = 0; i < NIV; ++i) EVL[i] = i + 1.0;
    IERR = seen_natural_modes.ierr;
}
void fake_lancz2(double*, double*, const int*, const LanczosRun& R, int& IERR) {
    const int* MIP = R.MIP;
    int* INFO = R.INFO;
    double *EVL = R.EVL, *X = R.X;
    const int N = R.N, NEVAL = R.NEVAL, NEVEC = R.NEVEC, MAXLAN = R.MAXLAN;
    ++seen_natural_modes.calls, seen_natural_modes.neval = NEVAL, seen_natural_modes.nevec = NEVEC,
                                seen_natural_modes.maxlan = MAXLAN, seen_natural_modes.ksb = MIP[1],
                                seen_natural_modes.ksa = MIP[0];
    INFO[0] = seen_natural_modes.info1;
    INFO[4] = seen_natural_modes.info5;
    for (int i = 0; i < MAXLAN; ++i) EVL[i] = i + 1.0;
    for (int j = 0; j < MAXLAN; ++j)
        for (int i = 0; i < N; ++i) X[j * N + i] = j + 1.0;
    IERR = seen_natural_modes.ierr;
}
void fake_arstor(std::int32_t*, double*, std::string_view TEXT, int, int, int, int&) {
    seen_natural_modes.stores.emplace_back(TEXT);
}

// The services replaced for one test.
struct NaturalModesFakes {
    EigenServices keep = EIGSV;
    explicit NaturalModesFakes(bool solvers) {
        seen_natural_modes = NaturalModesSeen{};
        EIGSV.ARSTOR = fake_arstor;
        if (solvers) EIGSV.MSSIT = fake_mssit, EIGSV.LANCZ2 = fake_lancz2;
    }
    ~NaturalModesFakes() { EIGSV = keep; }
};

// A work space with two nodes: node 1 fixed, node 2 with its three translations free (equations 1 to 3)
// and local axes; the skyline stiffness diag(K) with the unit mass, capacity MXEIG modes.
struct NaturalModesRig {
    testing::MainWork W{400000};
    Listing out;
    int e = 0;
    NaturalModesRig(std::vector<double> K, int mxeig, int idynsw) {
        MAXDIM = MaxDim{};
        MAXDIM.MXEIG = mxeig;
        const int neq = static_cast<int>(K.size());
        testing::two_node_skyline(W, K, e);
        if (idynsw == 1) reals("SMASS", std::vector<double>(neq, 1.0));
        ints("MPAR", std::vector<int>(25, 0));
        std::vector<double> par(100, 0.0);
        par[0] = 0.0, par[1] = 2, par[2] = 1, par[3] = 1e-8, par[4] = 1e-8, par[7] = 1, par[8] = 1,
        par[9] = -1;
        par[11] = 1, par[12] = 1, par[13] = 50, par[14] = 50, par[15] = -1, par[16] = 2, par[17] = 1;
        reals("EIGENPAR", par);
        reals("TEIVEC", std::vector<double>(2 * mxeig * neq, 0.0));
        reals("TEIVNO", std::vector<double>(12 * mxeig, 0.0));
        reals("EIGMOD", std::vector<double>(12 * mxeig, 0.0));
        reals("EIGPER", std::vector<double>(mxeig, 0.0));
        ints("MNT", {0, 0});
        reals("TROT", std::vector<double>(9, 0.0));
        for (auto [n, v] :
             {std::pair{"IDYNSW", idynsw}, {"ISOLVR", 1}, {"NNP", 2}, {"NEQ", neq}, {"iEigenSW", 1}})
            PTSTRU(W.mstru, n, v, 0, e);
        EXPECT_EQ(e, 0);
    }
    void ints(const char* n, const std::vector<int>& v) { testing::put_ints(W, n, v, e); }
    void reals(const char* n, const std::vector<double>& v) { testing::put_reals(W, n, v, e); }
    double& par(int k) { return ar_ref<double>(W.IW(), W.RW(), "EIGENPAR")(k); }
    double r(const char* n, int i) { return ar_ref<double>(W.IW(), W.RW(), n)(i); }
    int geti(const char* n) {
        int x = 0;
        return GTSTRU(W.mstru, n, 0, x);
    }
    int run(double time = 0.0) {
        int ierr = 0;
        EIG_1000(W.IW(), W.RW(), time, 3, out.LPU, ierr);
        return ierr;
    }
};

// A driver call on NEQ equations (unit stiffness and mass, diagonal positions 1..NEQ) with fake solvers.
struct Bench {
    NaturalModesFakes f{true};
    Listing out;
    testing::MainWork W{200000};
    std::vector<double> par, ak, am, tv, evl;
    std::vector<int> msky;
    int neig = 0, ierr = 0;
    Bench(int neq, int mxeig)
        : par(100, 0.0), ak(neq, 1.0), am(neq, 1.0), tv(2 * mxeig * neq, 0.0), evl(2000), msky(neq) {
        MAXDIM = MaxDim{};
        MAXDIM.MXEIG = mxeig;
        for (int i = 0; i < neq; ++i) msky[i] = i + 1;
    }
    int neq() const { return static_cast<int>(ak.size()); }
    void eig1110() {
        EIG_1110(W.IW(), W.RW(), ak.data(), neq(), msky.data(), par.data(), tv.data(), evl.data(), neig,
                 out.LPU, ierr);
    }
    void eig1210() {
        EIG_1210(0.0, W.IW(), W.RW(), ak.data(), am.data(), neq(), msky.data(), par.data(), tv.data(),
                 evl.data(), neig, out.LPU, ierr);
    }
};

TEST(NaturalModes, OffAtTheDefaultTimeAndRunsOnceAtItsTime) {
    NaturalModesFakes f(false);
    NaturalModesRig g({4.0, 9.0, 16.0}, 2, 1);
    g.par(1) = -1.0e20;
    EXPECT_EQ(g.run(5.0), 0);
    EXPECT_EQ(g.geti("iEigenSW"), 1);
    EXPECT_TRUE(seen_natural_modes.stores.empty());
    g.par(1) = 0.0;
    EXPECT_EQ(g.run(0.0), 0) << g.out.text();
    EXPECT_EQ(g.geti("iEigenSW"), -1);
    EXPECT_EQ(g.geti("NEIG"), 2);
    EXPECT_EQ(seen_natural_modes.stores,
              (std::vector<std::string>{"**Store exclusive data  *", "**Store structure data **",
                                        "**Overwrite control data*", "**Overwrite global data**"}));
    // k = 4, 9 with unit mass: periods 6.28318 / sqrt(k), modes the unit translations
    EXPECT_NEAR(g.r("EIGPER", 1), 3.14159, 1e-12);
    EXPECT_NEAR(g.r("EIGPER", 2), 6.28318 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.r("EIGMOD", 7), 1.0);
    EXPECT_DOUBLE_EQ(g.r("EIGMOD", 12 + 8), 1.0);
    double rest = 0.0;
    for (int i = 1; i <= 24; ++i)
        if (i != 7 && i != 20) rest += std::fabs(g.r("EIGMOD", i));
    EXPECT_LT(rest, 1e-12);
    // a time before word 1 does nothing
    NaturalModesRig late({4.0, 9.0, 16.0}, 2, 1);
    late.par(1) = 2.0;
    EXPECT_EQ(late.run(1.0), 0);
    EXPECT_EQ(late.geti("iEigenSW"), 1);
}

TEST(NaturalModes, TimeReachedWithinAThousandthOfTheStep) {
    // 0.1 added eight times is 0.7999999999999999: the analysis asked at 0.8 runs there, not a step late
    SIZCTL.TDELTA = 0.1;
    double t = 0.0;
    for (int k = 0; k < 8; ++k) t += 0.1;
    NaturalModesFakes f(false);
    NaturalModesRig g({4.0, 9.0, 16.0}, 2, 1);
    g.par(1) = 0.8;
    EXPECT_EQ(g.run(0.7999 - 1e-4), 0);
    EXPECT_EQ(g.geti("iEigenSW"), 1);
    EXPECT_EQ(g.run(t), 0);
    EXPECT_EQ(g.geti("iEigenSW"), -1);
    SIZCTL.TDELTA = 0.0;
}

TEST(NaturalModes, FewerModesThanAskedAreKeptSaidAndCounted) {
    // one equation, two modes asked: the one found is kept, the listing and the screen say so and the
    // status report's count of such analyses goes up
    NaturalModesFakes f(false);
    NaturalModesRig g({4.0}, 2, 1);
    const int lto = LUNITS.LTO;
    Listing screen(18, "screen");
    LUNITS.LTO = 18;
    EXPECT_EQ(g.run(), 0) << g.out.text();
    LUNITS.LTO = lto;
    EXPECT_EQ(g.geti("NEIG"), 1);
    const std::string w = " *** WARNING IN EIG_1000 ***\n     Natural modes asked :     2   found :     1\n";
    EXPECT_TRUE(g.out.has(w)) << g.out.text();
    EXPECT_TRUE(screen.has(w)) << screen.text();
    EXPECT_EQ(g.geti("EigWarn"), 1);
}

TEST(NaturalModes, EverySolverPathOnASmallSystem) {
    // the real solvers; Lanczos takes 3 N = 6 vectors, cut to the 3 equations with a warning
    for (int algo : {1, 2})
        for (int idyn : {0, 1}) {
            NaturalModesFakes f(false);
            NaturalModesRig g({4.0, 9.0, 16.0}, 2, idyn);
            g.par(3) = algo;
            EXPECT_EQ(g.run(), 0) << g.out.text();
            EXPECT_EQ(g.geti("NEIG"), 2);
            const double want1 = idyn == 1 ? 3.14159 : 4.0, want2 = idyn == 1 ? 6.28318 / 3.0 : 9.0;
            EXPECT_NEAR(g.r("EIGPER", 1), want1, 1e-9 * want1) << algo << idyn;
            EXPECT_NEAR(g.r("EIGPER", 2), want2, 1e-9 * want2);
            EXPECT_NEAR(g.r("EIGMOD", 7), 1.0, 1e-12);
            if (algo == 2) {
                const std::string w = std::string(" *** WARNING IN ") + (idyn ? "EIG_1210" : "EIG_1110") +
                                      " ***\n     Max. number of Lanczos vectors" +
                                      (idyn ? "     6" : "    50") + " reduced to     3\n";
                EXPECT_TRUE(g.out.has(w)) << g.out.text();
            }
        }
}

// Solvers that return mode 1 of K = diag(4, 9, 16), M = I twice (a ghost) unless asked for full
// reorthogonalization (Lanczos) or when REPAIRED is set; MIP(4) of each call kept.
std::vector<int> ghost_reorth;
bool ghost_always = false;
void ghost_or_right(bool right, int N, int* INFO, double* EVL, double* X) {
    RVFILL(X, 2 * N, 1, 0.0);
    X[0] = 1.0;
    X[right ? N + 1 : N] = 1.0;
    EVL[0] = 4.0, EVL[1] = right ? 9.0 : 4.0;
    INFO[0] = INFO[4] = 2;
    INFO[1] = INFO[3] = 0; // none below the shift
}
void ghost_lancz2(double*, double*, const int*, const LanczosRun& R, int& IERR) {
    ghost_reorth.push_back(R.MIP[3]);
    ghost_or_right(!ghost_always && R.MIP[3] == 2, R.N, R.INFO, R.EVL, R.X);
    IERR = 0;
}
void ghost_mssit(double*, const double*, double*, const int*, const int* MIP, int* INFO, double* EVL, double*,
                 double* X, double*, double&, int N, int, int&, int, int, int& IERR) {
    ghost_reorth.push_back(MIP[3]);
    ghost_or_right(false, N, INFO, EVL, X);
    IERR = 0;
}

TEST(NaturalModes, AModeFoundTwiceIsSolvedAgainOrNamedAndLeftOut) {
    for (const bool always : {false, true}) {
        NaturalModesFakes f(false);
        EIGSV.LANCZ2 = ghost_lancz2, EIGSV.MSSIT = ghost_mssit;
        ghost_reorth.clear();
        ghost_always = always;
        NaturalModesRig g({4.0, 9.0, 16.0}, 2, 1);
        g.par(3) = 2, g.par(16) = -1;
        const int lto = LUNITS.LTO;
        Listing screen(18, "screen");
        LUNITS.LTO = 18;
        EXPECT_EQ(g.run(), 0) << g.out.text();
        LUNITS.LTO = lto;
        const std::string found = " *** EIG_1000: the modes found by Lanczos fail their check ***\n"
                                  "     Mode    2 (4.000000E+00) repeats mode    1: the same vector\n";
        EXPECT_TRUE(g.out.has(found)) << g.out.text();
        if (!always) {
            // repaired: the listing says how; the screen has nothing to say
            EXPECT_FALSE(screen.has("repeats")) << screen.text();
            // Lanczos again with full reorthogonalization (code 2): modes 4 and 9, counted and kept
            EXPECT_EQ(ghost_reorth, (std::vector<int>{-1, 2}));
            EXPECT_TRUE(
                g.out.has("     Solved again by Lanczos with full reorthogonalization:    2 modes that pass "
                          "their check\n"));
            EXPECT_TRUE(
                g.out.has("     Mode check: eigenvalues below 9.000009E+00 (negative pivots of K - s M "
                          "there):     2\n"))
                << g.out.text();
            EXPECT_EQ(g.geti("NEIG"), 2);
            EXPECT_NEAR(g.r("EIGPER", 2), 6.28318 / 3.0, 1e-12);
            EXPECT_EQ(g.geti("EigCheck"), 0);
        } else {
            // no solve repairs it (subspace iteration on more vectors neither): the ghost is left out,
            // named on the listing and the screen, and counted for the status report
            EXPECT_EQ(ghost_reorth.size(), 3u);
            const std::string named = " *** WARNING IN EIG_1000: THE MODES BELOW FAIL THEIR CHECK ***\n"
                                      "     Mode    2 (4.000000E+00) repeats mode    1: the same vector\n"
                                      "     The repeated modes are left out of the modes below\n";
            EXPECT_TRUE(g.out.has(named)) << g.out.text();
            EXPECT_TRUE(screen.has(named)) << screen.text();
            EXPECT_EQ(g.geti("NEIG"), 1);
            EXPECT_NEAR(g.r("EIGPER", 1), 3.14159, 1e-12);
            EXPECT_EQ(g.geti("EigCheck"), 1);
        }
    }
}

// A Lanczos solver that accepts only mode 1 of K = diag(4, 9, 16), M = I (a warning: fewer than
// asked) unless asked for full reorthogonalization; MIP(4) of each call kept.
void short_lancz2(double*, double*, const int*, const LanczosRun& R, int& IERR) {
    ghost_reorth.push_back(R.MIP[3]);
    ghost_or_right(true, R.N, R.INFO, R.EVL, R.X);
    IERR = 0;
    if (R.MIP[3] != 2) R.INFO[0] = R.INFO[4] = 1, IERR = 1;
}

TEST(NaturalModes, ASolutionShortOfTheModesAskedIsSolvedAgain) {
    NaturalModesFakes f(false);
    EIGSV.LANCZ2 = short_lancz2;
    ghost_reorth.clear();
    NaturalModesRig g({4.0, 9.0, 16.0}, 2, 1);
    g.par(3) = 2, g.par(16) = -1;
    EXPECT_EQ(g.run(), 0) << g.out.text();
    EXPECT_EQ(ghost_reorth, (std::vector<int>{-1, 2}));
    EXPECT_TRUE(g.out.has(" *** EIG_1000: Lanczos found    1 of the    2 modes asked ***\n")) << g.out.text();
    EXPECT_TRUE(g.out.has("     Solved again by Lanczos with full reorthogonalization:    2 modes that pass "
                          "their check\n"));
    EXPECT_EQ(g.geti("NEIG"), 2);
    EXPECT_NEAR(g.r("EIGPER", 2), 6.28318 / 3.0, 1e-12);
    EXPECT_EQ(g.geti("EigWarn"), 0);
}

// K = diag(4, 9, 16) with the mass diag(1, 1, 0): two finite eigenvalues. Three asked: both solvers
// are asked for two (subspace iteration, which cannot take the massless equation, gives way to
// Lanczos) and the warning says why no more.
TEST(NaturalModes, NoMoreModesThanEquationsWithMass) {
    for (int algo : {1, 2}) {
        NaturalModesFakes f(false);
        NaturalModesRig g({4.0, 9.0, 16.0}, 3, 1);
        g.reals("SMASS", {1.0, 1.0, 0.0});
        g.par(2) = 3, g.par(3) = algo;
        EXPECT_EQ(g.run(), 0) << g.out.text();
        EXPECT_EQ(g.geti("NEIG"), 2) << algo;
        EXPECT_NEAR(g.r("EIGPER", 1), 3.14159, 1e-9) << algo;
        EXPECT_NEAR(g.r("EIGPER", 2), 6.28318 / 3.0, 1e-9) << algo;
        EXPECT_TRUE(
            g.out.has("     Natural modes asked :     3   found :     2\n"
                      "     The structure has     2 equations with mass, as many finite natural modes\n"))
            << g.out.text();
    }
}

TEST(NaturalModes, OneEquationGivesOneMode) {
    for (int algo : {1, 2}) {
        NaturalModesFakes f(false);
        NaturalModesRig g({4.0}, 2, 1);
        g.par(3) = algo;
        EXPECT_EQ(g.run(), 0) << g.out.text();
        EXPECT_EQ(g.geti("NEIG"), 1) << algo;
        EXPECT_NEAR(g.r("EIGPER", 1), 3.14159, 1e-12);
        EXPECT_DOUBLE_EQ(g.r("EIGMOD", 7), 1.0);
    }
}

TEST(NaturalModes, NumbersOfWantedAndIterationVectors) {
    struct Case {
        int neq, n, mxeig;
        int neval, niv;
        bool cut;
    };
    for (const Case& c : {Case{1, 5, 5, 1, 1, false}, Case{7, 5, 5, 6, 7, false},
                          Case{20, 5, 5, 5, 10, false}, Case{20, 8, 5, 5, 10, true}}) {
        Bench b(c.neq, c.mxeig);
        b.par[1] = c.n, b.par[2] = 1, b.par[8] = 1;
        seen_natural_modes.info1 = 99;
        b.eig1110();
        EXPECT_EQ(b.ierr, 0);
        EXPECT_EQ(seen_natural_modes.neval, c.neval) << c.neq << " " << c.n;
        EXPECT_EQ(seen_natural_modes.niv, c.niv) << c.neq << " " << c.n;
        // the count is at most the number asked and the vectors there are, whatever the solver reports
        EXPECT_EQ(b.neig, std::min(std::min(c.n, c.mxeig), c.niv));
        // the unit diagonal is always passed as a diagonal
        EXPECT_EQ(seen_natural_modes.ksb, 2);
        EXPECT_EQ(b.out.has("     Number of eigenpairs     8 reduced to the capacity     5\n"), c.cut);
    }
}

TEST(NaturalModes, LanczosCountsAreTheEigenvectorsReturned) {
    Bench b(30, 4);
    const int neq = 30;
    b.par[1] = 4, b.par[2] = 2, b.par[8] = 1, b.par[14] = 2000;
    seen_natural_modes.info1 = 7, seen_natural_modes.info5 = 3;
    b.eig1210();
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(seen_natural_modes.maxlan, 12); // 3 N with the mass matrix; word 15 is not read
    EXPECT_EQ(seen_natural_modes.ksb, 1);     // the mass copy keeps word 9
    EXPECT_EQ(b.neig, 3);
    EXPECT_EQ(b.tv[2 * neq], 3.0); // the third vector copied from X
    EXPECT_EQ(b.tv[3 * neq], 0.0); // the fourth not
    // a stiffness-only run: word 15, capped at 1000 and at NEQ
    seen_natural_modes.info1 = 9, seen_natural_modes.info5 = 9;
    b.eig1110();
    EXPECT_EQ(seen_natural_modes.maxlan, 30);
    EXPECT_EQ(b.neig, 4);
    EXPECT_TRUE(b.out.has(
        " *** WARNING IN EIG_1110 ***\n     Max. number of Lanczos vectors  2000 reduced to    30\n"));
    // a solver warning (fewer accepted than asked) keeps the modes found
    seen_natural_modes.ierr = 1, seen_natural_modes.info1 = 2, seen_natural_modes.info5 = 2,
    seen_natural_modes.calls = 0;
    b.eig1110();
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(b.neig, 2);
    EXPECT_EQ(seen_natural_modes.calls, 1); // word 15 is the stiffness-only basis already: nothing to widen
    // with the mass matrix the basis is widened from 3 N to word 15 (capped at NEQ), on the factors
    // of the first run: with KPD 2 (word 18) A holds the LDL' factor of A - shift B (KSA 2) and B its
    // Cholesky factor (KSB -1); with KPD 1 A holds the Cholesky factor (KSA 3) and B stays
    for (const auto [kpd, ksa, ksb] : {std::array{2, 2, -1}, std::array{1, 3, 1}}) {
        b.par[17] = kpd, seen_natural_modes.calls = 0;
        b.eig1210();
        EXPECT_EQ(b.ierr, 0);
        EXPECT_EQ(seen_natural_modes.calls, 2);
        EXPECT_EQ(seen_natural_modes.maxlan, 30);
        EXPECT_EQ(seen_natural_modes.ksa, ksa) << "KPD " << kpd;
        EXPECT_EQ(seen_natural_modes.ksb, ksb) << "KPD " << kpd;
        EXPECT_EQ(b.neig, 2);
    }
    EXPECT_TRUE(b.out.has(" *** EIG_1210: Lanczos basis widened from   12 to   30 vectors (EIGENVAL -15)\n"));
    // nothing found is a failure of the driver
    seen_natural_modes.info1 = 0, seen_natural_modes.info5 = 0;
    b.eig1110();
    EXPECT_EQ(b.ierr, -1);
    EXPECT_TRUE(b.out.has("*** ERROR IN EIG_1110 ***\n"));
    EXPECT_EQ(ar_info(b.W.IW(), "TSCRA").pos, 0); // released after the failure
    EXPECT_EQ(ar_info(b.W.IW(), "TDIAG").pos, 0);
}

TEST(NaturalModes, IllegalAlgorithmAndSwitches) {
    Bench b(5, 4);
    b.par[1] = 2, b.par[2] = 3;
    const int free_before = IWFREE(b.W.IW());
    b.eig1110();
    EXPECT_EQ(b.ierr, -1);
    EXPECT_EQ(b.out.lines(),
              (std::vector<std::string>{"*** ERROR IN EIG_1110 ***", "*** Illegal Algorithm :  3"}));
    EXPECT_EQ(seen_natural_modes.calls, 0);
    EXPECT_EQ(IWFREE(b.W.IW()), free_before);
    // switched off: nothing, no error
    b.par[0] = -2.0;
    b.ierr = 0;
    b.eig1110();
    EXPECT_EQ(b.ierr, 0);
    // solver word 0: no eigenpairs and no failure
    b.par[0] = 0.0, b.par[2] = 1;
    EIG_1100(0, b.W.IW(), b.W.RW(), b.ak.data(), 5, b.msky.data(), b.par.data(), b.tv.data(), b.evl.data(),
             b.neig, b.out.LPU, b.ierr);
    EIG_1200(0, 1, 0.0, b.W.IW(), b.W.RW(), b.ak.data(), b.am.data(), 5, b.msky.data(), b.par.data(),
             b.tv.data(), b.evl.data(), b.neig, b.out.LPU, b.ierr);
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(b.neig, 0);
    EXPECT_EQ(seen_natural_modes.calls, 0);
    // an unknown dynamic switch
    Listing o2;
    std::vector<double> no(12, 0.0);
    std::vector<int> madof{1, 7, 13};
    EIG_1001(1, 2, b.W.IW(), b.W.RW(), b.ak.data(), b.am.data(), 2, 5, 12,
             AssemblyTables{.MADOF = madof.data()}, b.msky.data(), b.par.data(), b.tv.data(), no.data(),
             b.evl.data(), b.neig, o2.LPU, b.ierr);
    EXPECT_EQ(b.ierr, -1);
    EXPECT_EQ(o2.lines(), (std::vector<std::string>{"*** ERROR IN EIG_1000 ***", "*** Illegal DynSw  :  2"}));
}

TEST(NaturalModes, PeriodsNormalisationScalingAndClearedModes) {
    // two modes of one node (6 dofs, 3 equations on the translations)
    const std::vector<int> meqn{1, 2, 3, 0, 0, 0}, madof{1, 7}, mpmceq{1}, mmceq{0};
    const std::vector<double> ttcc{0.0};
    std::vector<double> teivec{0.5, -2.0, 1.0, 3.0, 0.0, -1.0};
    struct Case {
        int idyn;
        double scale, lambda1, lambda2;
        double want1, want2;
    };
    for (const Case& c : {Case{1, 0.0, 4.0, -1.0, 3.14159, 0.0}, Case{1, 2.0, 0.0, 1e-60, 0.0, 0.0},
                          Case{0, 2.0, 4.0, -1.0, 4.0, -1.0}}) {
        std::vector<double> teivno(12, 7.0), evl{c.lambda1, c.lambda2};
        int ierr = 0;
        Listing out;
        EIG_1010(1, 3, 6, madof.data(), ttcc.data(), mpmceq.data(), mmceq.data(), meqn.data(), teivec.data(),
                 teivno.data(), evl.data(), 2, c.idyn, c.scale, out.LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(evl[0], c.want1, 1e-12);
        EXPECT_EQ(evl[1], c.want2);
        const double s = c.scale > 0.0 ? c.scale : 1.0;
        // largest magnitude -2 becomes +1; the old contents (7) are gone
        const std::vector<double> m1{-0.25 * s, 1.0 * s, -0.5 * s, 0, 0, 0}, m2{s, 0, -s / 3.0, 0, 0, 0};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(teivno[i], m1[i], 1e-15) << i;
            EXPECT_NEAR(teivno[6 + i], m2[i], 1e-15) << i;
        }
    }
    // a zero mode is an error
    std::vector<double> zero(3, 0.0), teivno(6, 0.0), evl{1.0};
    int ierr = 0;
    Listing out;
    EIG_1010(1, 3, 6, madof.data(), ttcc.data(), mpmceq.data(), mmceq.data(), meqn.data(), zero.data(),
             teivno.data(), evl.data(), 1, 0, 0.0, out.LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"*** ERROR IN EIG_1010 ***"});
}

TEST(NaturalModes, LocalAxesTurnOnlyTheTranslations) {
    // node 2 has local axes: x_local = global y, y_local = -global x (T by columns: its rows are the
    // local axes in global components); the transpose takes local components to global ones
    const std::vector<int> mnt{0, 1};
    const std::vector<double> trot{0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    std::vector<double> modes{1, 2, 3, 4, 5, 6, 1, 0, 0, 0.1, 0.2, 0.3};
    int ierr = 0;
    Listing out;
    EIG_1011(2, 1, modes.data(), mnt.data(), trot.data(), out.LPU, ierr);
    EXPECT_EQ(ierr, 0);
    const std::vector<double> want{1, 2, 3, 4, 5, 6, 0, 1, 0, 0.1, 0.2, 0.3};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(modes[i], want[i], 1e-15) << i;
}

} // namespace
} // namespace zerin
