// Lanczos eigen solvers (LANCZ2 on skyline, SPRLAN on the sparse solver's storage) against the closed
// forms of the second-difference pencils, with residuals and B-orthonormality of the vectors; every
// reorthogonalization code and both factorization indicators; infinite eigenvalues of a diagonal B
// with zeros; the count-only call; input faults; small problems solved in N steps; and the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "eigen/pencils.hpp"
#include "eigen/solvers/lanczos.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using test::Dense;
using testing::Listing;

using test::lambda_consistent;
using test::lambda_identity;
using test::Pencil;
using test::second_difference;

// One call of either solver and what it returned; vectors in the rows of the dense pencil.
struct Call {
    // The defaults describe an ordinary request: five pairs, up to 30 steps, no shift and no
    // printing. In mip the tests change [1], the form of B (1 stored matrix, 2 diagonal), [3], the
    // reorthogonalization code, and [5], the factorization indicator.
    bool sparse = false;
    int mip[6] = {1, 2, 1, -1, 2, 2};
    int neval = 5, nevec = 5, maxlan = 30;
    double shift = 0.0;
    double rtol[2] = {0.0, 0.0};
    int ipsw = 0, lpu = 0;
    std::vector<double> evl, everr, x;
    // Preset to -1, a mark that an entry was not written. The input-fault test relies on it to
    // show that a refused call has factorised nothing.
    int info[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // A value that no test expects, so a solver that returned without setting its code would be
    // noticed.
    int ierr = 99;
    // the run's request with the arrays of this call
    LanczosRun request(double* x, double* v, double* rwork, int* iwork, int n) {
        // The request holds pointers into this Call, so evl and everr must have their final size
        // before it is built and the Call must outlive the solver. The tolerances, the shift and
        // the counts go by address, which lets the solver write them back. The argument x hides
        // the member of that name.
        return {.RTOL = rtol,
                .MIP = mip,
                .INFO = info,
                .EVL = evl.data(),
                .EVERR = everr.data(),
                .X = x,
                .V = v,
                .RWORK = rwork,
                .IWORK = iwork,
                .SHIFT = &shift,
                .N = n,
                .NEVAL = neval,
                .NEVEC = nevec,
                .MAXLAN = maxlan,
                .LPU = lpu,
                .IPSW = ipsw};
    }
};

// Runs the solver chosen by c.sparse and leaves the vectors in c.x in dense row order in both
// cases. Result arrays are sized from maxlan, at least 1, and not from the number of wanted pairs.
// The info array is not reset, so a Call used again keeps old entries that the solver does not
// write.
Call& run(const Pencil& p, Call& c) {
    const int n = p.A.n, L = std::max(c.maxlan, 1);
    c.evl.assign(L, 0.0);
    c.everr.assign(L, 0.0);
    c.x.assign(static_cast<std::size_t>(n) * L, 0.0);
    std::vector<double> v(2 * static_cast<std::size_t>(n), 0.0), bdiag(n);
    for (int i = 1; i <= n; ++i) bdiag[i - 1] = p.B(i, i);
    if (!c.sparse) {
        test::Skyline a = test::skyline_of(p.A);
        // A stored B is laid out on the profile of A, because the solver gets one position array
        // for both matrices. A diagonal B goes in as its n plain entries.
        std::vector<double> b = p.ksb == 1 ? test::on_profile(p.B, a.msky) : bdiag;
        // The work length grows with the square of the step limit: for 30 steps it is 30 * 37 =
        // 1110 words.
        std::vector<double> rwork(static_cast<std::size_t>(L) * (L + 7), 0.0);
        std::vector<int> iwork(2 * L, 0);
        LANCZ2(a.s.data(), b.data(), a.msky.data(),
               c.request(c.x.data(), v.data(), rwork.data(), iwork.data(), n), c.ierr);
        return c;
    }
    // The pair needs two matrices to build its storage. For a diagonal B the matrix A is given
    // twice, and the second array is then replaced by the diagonal below.
    test::SparsePair s = test::sparse_pair(p.A, p.ksb == 1 ? p.B : p.A, 1);
    std::vector<double> b = s.b;
    if (p.ksb != 1) {
        b.assign(n, 0.0);
        // The sparse solver numbers equations in elimination order, so the entry of equation e is
        // taken from dense row perm[e - 1]. Copying the diagonal straight across would attach the
        // masses to the wrong equations.
        for (int e = 1; e <= n; ++e) b[e - 1] = bdiag[s.perm[e - 1] - 1];
    }
    const int* sp = s.mspar();
    // Factorization and iteration share the work arrays, so each is given the larger of the length
    // read from the sparse control data and the length the Lanczos process needs.
    std::vector<double> rwork(std::max(sp[13] + sp[16], L * (L + 7)), 0.0);
    std::vector<int> iwork(std::max({2 * L + sp[12] + 1, n, sp[13]}), 0);
    std::vector<double> xs(c.x.size(), 0.0);
    SPRLAN(s.a.data(), b.data(), s.mspar(), s.mtrees(), s.msifa(),
           c.request(xs.data(), v.data(), rwork.data(), iwork.data(), n), c.ierr);
    // The vectors come back in elimination order. Each entry is moved to its dense row, as the
    // residual and orthonormality checks multiply by the dense matrices of the pencil.
    for (int j = 0; j < L; ++j)
        for (int e = 1; e <= n; ++e) c.x[j * n + s.perm[e - 1] - 1] = xs[j * n + e - 1];
    return c;
}

// The worst ||A x - lambda B x|| / (|lambda| ||B x||) of the first k pairs and the worst entry of
// X'BX - I over them.
double residual_lanczos(const Pencil& p, const Call& c, int k) {
    // The measure divides by the eigenvalue, so it cannot be used for pairs whose value is zero;
    // the rigid-body test checks those separately.
    return test::worst_residual(p, c.x, c.evl, k);
}
double orthonormality(const Pencil& p, const Call& c, int k) {
    // Only the first k columns take part, since the array has room for maxlan vectors and those
    // after the returned ones need not be eigenvectors.
    const int n = p.A.n;
    double worst = 0.0;
    for (int j = 0; j < k; ++j) {
        const std::vector<double> bx = test::times(p.B, &c.x[j * n]);
        for (int i = 0; i < k; ++i) {
            double d = 0.0;
            for (int r = 0; r < n; ++r) d += c.x[i * n + r] * bx[r];
            worst = std::max(worst, std::fabs(d - (i == j ? 1.0 : 0.0)));
        }
    }
    return worst;
}

// Besides labelling failures, this gives the routine name in the expected error headings, so the
// spelling has to match the printed one.
const char* name(bool sparse) {
    return sparse ? "SPRLAN" : "LANCZ2";
}

TEST(Lanczos, EveryReorthogonalizationAndFactorizationGivesTheClosedForms) {
    for (bool sparse : {false, true})
        for (bool consistent : {false, true})
            for (int kpd : {1, 2})
                for (int reorth : {2, 1, -1, -2}) {
                    // The loops give 2 * 2 * 2 * 4 = 32 runs. Each starts from a fresh Call, so no
                    // shift, count or code is carried over from the run before.
                    const Pencil p = second_difference(50, consistent);
                    Call c;
                    c.sparse = sparse;
                    // The form of B must be stated twice in agreement: run() picks the storage by
                    // p.ksb, while the solver reads this entry.
                    c.mip[1] = p.ksb;
                    c.mip[3] = reorth;
                    c.mip[5] = kpd;
                    run(p, c);
                    const std::string what = std::string(name(sparse)) + " B " +
                                             (consistent ? "consistent" : "I") + " KPD " +
                                             std::to_string(kpd) + " code " + std::to_string(reorth);
                    ASSERT_EQ(c.ierr, 0) << what;
                    // More values than requested may be accepted, so the first count is only
                    // bounded from below, while the number of returned vectors must be exactly the
                    // five asked for.
                    EXPECT_GE(c.info[0], 5) << what;
                    EXPECT_EQ(c.info[4], 5) << what;
                    for (int k = 1; k <= 3; ++k) {
                        // The lowest value of the identity pencil is 2 - 2 cos(pi/51), about
                        // 0.00379. The limit is relative, so it demands an absolute error below
                        // 4e-13 there.
                        const double exact = consistent ? lambda_consistent(k, 50) : lambda_identity(k, 50);
                        EXPECT_NEAR(c.evl[k - 1], exact, 1e-10 * exact) << what << " k " << k;
                    }
                    // partial reorthogonalization keeps the Lanczos vectors only semi-orthogonal (to the
                    // square root of the precision), and the vectors formed from them inherit that
                    const double rlim = reorth == -1 ? 1e-6 : 1e-8, olim = reorth == -1 ? 1e-6 : 1e-10;
                    EXPECT_LE(residual_lanczos(p, c, 5), rlim) << what;
                    EXPECT_LE(orthonormality(p, c, 5), olim) << what;
                    if (reorth == 2) {
                        // Full reorthogonalization counts two for every step after the first, as
                        // the first vector has no predecessor: a run of 20 steps must report 38.
                        EXPECT_EQ(c.info[7], 2 * (c.info[2] - 1)) << what;
                        EXPECT_EQ(c.info[9], 0) << what;
                    }
                }
}

// Two equal chains side by side: every eigenvalue is double, and a recursion from one start vector
// finds one vector of each. The runs with the accepted vectors locked find the second of each pair:
// the four lowest are the two lowest of the chain, each twice, with B-orthonormal vectors.
TEST(Lanczos, DoubleEigenvaluesAreFoundTwice) {
    const int half = 30;
    const Pencil chain = second_difference(half, false);
    Pencil p;
    p.A = Dense(2 * half);
    p.B = Dense(2 * half);
    p.ksb = 2;
    for (int b = 0; b < 2; ++b)
        for (int i = 1; i <= half; ++i)
            for (int j = 1; j <= half; ++j) {
                // The offset b * half puts one copy of the chain on each diagonal block. The
                // coupling blocks keep the zeros of the constructor, so the chains do not interact
                // and their spectra coincide.
                p.A(b * half + i, b * half + j) = chain.A(i, j);
                p.B(b * half + i, b * half + j) = chain.B(i, j);
            }
    for (bool sparse : {false, true})
        for (int kpd : {1, 2}) {
            Call c;
            c.sparse = sparse;
            c.mip[5] = kpd;
            c.neval = c.nevec = 4;
            c.maxlan = 20;
            run(p, c);
            const std::string what = std::string(name(sparse)) + " KPD " + std::to_string(kpd);
            ASSERT_EQ(c.ierr, 0) << what;
            // Stops the run here if fewer than four values were accepted, because the loop below
            // reads four of them.
            ASSERT_GE(c.info[0], 4) << what;
            EXPECT_EQ(c.info[4], 4) << what;
            for (int k = 0; k < 4; ++k) {
                // Integer division pairs the indices: k = 0 and 1 belong to the first eigenvalue
                // of the chain, k = 2 and 3 to the second.
                const double exact = lambda_identity(k / 2 + 1, half);
                EXPECT_NEAR(c.evl[k], exact, 1e-10 * exact) << what << " " << k;
            }
            // This is what tells a true second vector from a copy of the first: a copy would
            // satisfy the residual check but give an entry near 1 or -1 off the diagonal of X'BX.
            EXPECT_LE(orthonormality(p, c, 4), 1e-6) << what;
            EXPECT_LE(residual_lanczos(p, c, 4), 1e-6) << what;
        }
}

// Three free chains side by side (A the Laplacian of a chain of 20 nodes, no support, B = I): every
// eigenvalue 2 - 2 cos(k pi / 20), k = 0 .. 19, three times; k = 0 is the rigid-body mode. With the
// shift -1 every rigid-body mode must come once, then the elastic ones, each of a triple root three
// times: no copy of a converged vector, B-orthonormal vectors, small residuals, and the printed error
// of each value the residual of its pair (small, not the change between two solutions).
TEST(Lanczos, RigidBodyModesOnceThenTheElasticModes) {
    const int m = 20, n = 3 * m;
    Pencil p;
    p.A = Dense(n);
    p.B = Dense(n);
    p.ksb = 2;
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i < m; ++i) {
            // Each link between neighbours adds the block (1, -1; -1, 1). Inner nodes collect 2 on
            // the diagonal and end nodes 1, and every row sums to zero, which makes a uniform
            // motion of a chain a vector of eigenvalue 0. The inner loop stops at m - 1, so no
            // link joins two chains.
            const int a = c * m + i, b = a + 1;
            p.A(a, a) += 1.0, p.A(b, b) += 1.0, p.A(a, b) -= 1.0, p.A(b, a) -= 1.0;
        }
    for (int i = 1; i <= n; ++i) p.B(i, i) = 1.0;
    for (bool sparse : {false, true})
        for (int kpd : {1, 2}) {
            Call c;
            c.sparse = sparse;
            c.mip[5] = kpd;
            c.neval = c.nevec = 9;
            c.maxlan = 27;
            // A is singular, with three zero eigenvalues. Shifting by -1 turns the matrix to be
            // factorised into A + I, whose eigenvalues are at least 1.
            c.shift = -1.0;
            c.rtol[0] = 1e-8;
            run(p, c);
            const std::string what = std::string(name(sparse)) + " KPD " + std::to_string(kpd);
            // A warning is accepted here: with KPD 1 a non-zero shift is reported by the code 1
            // although the run is valid. Negative codes are errors.
            ASSERT_GE(c.ierr, 0) << what;
            ASSERT_GE(c.info[0], 9) << what;
            ASSERT_EQ(c.info[4], 9) << what;
            for (int k = 0; k < 9; ++k) {
                // Integer division makes groups of three: k = 0 to 2 give 0, k = 3 to 5 give 2 - 2
                // cos(pi/20), about 0.0246, and k = 6 to 8 give 2 - 2 cos(pi/10), about 0.0979.
                const double exact = 2.0 - 2.0 * std::cos((k / 3) * std::numbers::pi / m);
                // The limit never falls below 1e-9, since a purely relative one would demand an
                // exact 0 for the rigid-body modes.
                EXPECT_NEAR(c.evl[k], exact, 1e-9 * std::max(exact, 1.0)) << what << " " << k;
                EXPECT_GE(c.everr[k], 0.0) << what << " " << k;
                EXPECT_LE(c.everr[k], 1e-4) << what << " " << k;
            }
            EXPECT_LE(orthonormality(p, c, 9), 1e-6) << what;
            // the zeros have no relative residual: the absolute one, through the elastic values
            EXPECT_LE(test::worst_residual(p, std::vector<double>(c.x.begin() + 3 * n, c.x.end()),
                                           std::vector<double>(c.evl.begin() + 3, c.evl.end()), 6),
                      1e-6)
                << what;
            // For the eigenvalue 0 the residual A x - lambda B x is A x itself, so its largest
            // entry is tested directly.
            for (int k = 0; k < 3; ++k) {
                const std::vector<double> ax = test::times(p.A, &c.x[k * n]);
                double r = 0.0;
                for (double v : ax) r = std::max(r, std::fabs(v));
                EXPECT_LE(r, 1e-7) << what << " rigid-body mode " << k;
            }
        }
}

TEST(Lanczos, PeriodicReorthogonalizationTakesTwoStepsOfFour) {
    for (bool sparse : {false, true}) {
        const Pencil p = second_difference(50, false);
        Listing out;
        Call c;
        c.sparse = sparse;
        c.mip[3] = -2;
        // Print level 2 brings the line for each reorthogonalized step, which this test reads back
        // from the listing.
        c.ipsw = 2;
        c.lpu = out.LPU;
        run(p, c);
        ASSERT_EQ(c.ierr, 0);
        std::vector<int> steps;
        // The text before the number takes 17 characters, five blanks and "Lanczos step", and the
        // number stands in the next five. Leading blanks are skipped by stoi.
        for (const std::string& l : out.lines())
            if (l.find(":  reorthogonalize") != std::string::npos)
                steps.push_back(std::stoi(l.substr(17, 5)));
        // Twelve steps are enough to see the pattern repeat: steps 3, 4, 7, 8, 11 and 12 are
        // reorthogonalized.
        ASSERT_GE(c.info[2], 12) << name(sparse);
        std::vector<int> expected;
        // Counting from step 3 in periods of four, the first two steps are taken and the next two
        // left out: 3 and 4 yes, 5 and 6 no, 7 and 8 yes again.
        for (int s = 3; s <= c.info[2]; ++s)
            if ((s - 3) % 4 < 2) expected.push_back(s);
        EXPECT_EQ(steps, expected) << name(sparse);
        EXPECT_TRUE(out.has("     Lanczos step    3 :  reorthogonalize\n \n")) << name(sparse);
        // With this code each reorthogonalized step counts once, unlike full reorthogonalization,
        // where a step counts twice.
        EXPECT_EQ(c.info[7], static_cast<int>(expected.size()));
    }
}

TEST(Lanczos, CountBelowTheShiftOnlyFactorisesAndPrintsNothing) {
    for (bool sparse : {false, true}) {
        const Pencil p = second_difference(50, false);
        Listing out;
        Call c;
        c.sparse = sparse;
        // Zero wanted values and vectors select the count-only call. The shift 0.02 lies between
        // the second eigenvalue, about 0.0152, and the third, about 0.0341, so the answer must be
        // 2.
        c.neval = c.nevec = 0;
        c.shift = 0.02;
        c.ipsw = 1;
        c.lpu = out.LPU;
        run(p, c);
        EXPECT_EQ(c.ierr, 0);
        EXPECT_EQ(c.info[3], 2) << name(sparse);
        // Even with print level 1 and a valid unit the listing stays empty, so the input and final
        // blocks belong to full runs only.
        EXPECT_EQ(out.text(), "") << name(sparse);
        if (sparse) {
            // The preset -1 must be gone from the remaining entries: the sparse solver clears them
            // even though no iteration took place.
            for (int k : {0, 1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(c.info[k], 0) << k;
        }
    }
}

TEST(Lanczos, ZeroMassesGiveInfiniteEigenvaluesAndVectorsThroughTheOperator) {
    for (bool sparse : {false, true}) {
        Pencil p = second_difference(50, false);
        // A row with zero mass carries no inertia, so each of the four adds one infinite
        // eigenvalue. That number comes back in info[5], and the five wanted pairs must still be
        // finite ones.
        for (int i : {5, 17, 30, 44}) p.B(i, i) = 0.0;
        Call c;
        c.sparse = sparse;
        c.mip[3] = 2;
        run(p, c);
        ASSERT_EQ(c.ierr, 0) << name(sparse);
        EXPECT_EQ(c.info[5], 4);
        EXPECT_EQ(c.info[4], 5);
        // The vectors must also be right in the massless rows, where B x is zero and the residual
        // is just the entry of A x.
        EXPECT_LE(residual_lanczos(p, c, 5), 1e-8) << name(sparse);
        EXPECT_LE(orthonormality(p, c, 5), 1e-10) << name(sparse);
        EXPECT_LT(c.evl[0], c.evl[1]);
    }
}

TEST(Lanczos, MoreWantedThanFiniteEigenvaluesIsAWarning) {
    for (bool sparse : {false, true}) {
        Pencil p = second_difference(10, false);
        // Four of the ten masses are removed, which leaves 10 - 4 = 6 finite eigenvalues against
        // eight wanted.
        for (int i : {2, 4, 6, 8}) p.B(i, i) = 0.0;
        Listing out;
        Call c;
        c.sparse = sparse;
        c.neval = c.nevec = 8;
        c.maxlan = 10;
        c.mip[2] = 3;
        c.mip[3] = 2;
        c.lpu = out.LPU;
        run(p, c);
        // The shortage is a warning, not an error: the code is positive and the six pairs that
        // exist are returned and can be checked.
        EXPECT_EQ(c.ierr, 1) << name(sparse);
        EXPECT_EQ(c.info[0], 6);
        EXPECT_TRUE(out.has("     Problem has only    6  finite eigenvalues\n")) << out.text();
        EXPECT_LE(residual_lanczos(p, c, 6), 1e-8) << name(sparse);
    }
}

TEST(Lanczos, SmallProblemsRunTheirNStepsAndAcceptTheWholeSolution) {
    for (bool sparse : {false, true})
        for (int reorth : {2, -1}) {
            const Pencil p = second_difference(10, false);
            Call c;
            c.sparse = sparse;
            c.neval = c.nevec = 10;
            // The step limit equals the order, so the Lanczos vectors can span the whole space and
            // all ten eigenpairs are within reach.
            c.maxlan = 10;
            c.mip[3] = reorth;
            run(p, c);
            ASSERT_EQ(c.ierr, 0) << name(sparse);
            EXPECT_EQ(c.info[0], 10);
            EXPECT_EQ(c.info[2], 10);
            EXPECT_EQ(c.info[6], 1);
            // The whole spectrum is compared, from about 0.081 to about 3.919, with an absolute
            // limit because the values are of moderate size.
            for (int k = 1; k <= 10; ++k) EXPECT_NEAR(c.evl[k - 1], lambda_identity(k, 10), 1e-12) << k;
            EXPECT_LE(residual_lanczos(p, c, 10), 1e-8);
        }
}

TEST(Lanczos, InputFaultsAndEdges) {
    const std::string ill = "     Illegal or inconsistent input parameters";
    for (bool sparse : {false, true}) {
        const std::string err = " *** ERROR return from  Q U R  library routine " + std::string(name(sparse));
        {
            // more Lanczos vectors than equations
            const Pencil p = second_difference(50, false);
            Listing out;
            Call c;
            c.sparse = sparse;
            // With 60 vectors of 50 components the set could not be independent. The call is
            // refused, and the message repeats the three counts in the order NEVAL, NEVEC, MAXLAN.
            c.maxlan = 60;
            c.lpu = out.LPU;
            run(p, c);
            EXPECT_EQ(c.ierr, -1);
            EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                       "", "", "", err, ill,
                                       "     Check parameters NEVAL, NEVEC and MAXLAN =     5     5    60"}));
        }
        {
            // a negative count is refused, not run as a count-only call
            const Pencil p = second_difference(50, false);
            Listing out;
            Call c;
            c.sparse = sparse;
            c.neval = -1, c.nevec = -1;
            c.lpu = out.LPU;
            run(p, c);
            EXPECT_EQ(c.ierr, -1);
            EXPECT_TRUE(out.has("     Check parameters NEVAL, NEVEC and MAXLAN =    -1    -1    30\n"));
            EXPECT_EQ(c.info[3], -1); // nothing factorised
        }
        {
            // one equation without finite eigenvalue
            Pencil p = second_difference(1, false);
            // The only ratio would be 2/0, so there is no finite value to return, and the
            // one-equation path has its own code -4 for that.
            p.B(1, 1) = 0.0;
            Listing out;
            Call c;
            c.sparse = sparse;
            c.neval = c.nevec = 1, c.maxlan = 1;
            c.lpu = out.LPU;
            if (!sparse) {
                run(p, c);
                EXPECT_EQ(c.ierr, -4);
                EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                           "", "", "", err, "     Problem has no finite eigenvalues (N=1)"}));
            }
        }
        {
            // a shift below small**2 is no shift: no warning about the Cholesky factorisation
            const Pencil p = second_difference(50, false);
            Listing out;
            Call c;
            c.sparse = sparse;
            c.mip[5] = 1;
            c.shift = 1e-25;
            c.lpu = out.LPU;
            run(p, c);
            EXPECT_EQ(c.ierr, 0);
            // The shift is passed by address, and the value really used is written back, so the
            // caller sees that its tiny shift was replaced by 0.
            EXPECT_EQ(c.shift, 0.0);
            EXPECT_EQ(out.text(), "");
            // a real shift with KPD 1 warns and still finds the pairs nearest to it
            Call w = c;
            // The copy has its own result arrays but writes to the same listing, which was empty
            // up to here. The shift 0.002 lies below the lowest eigenvalue, about 0.0038, so the
            // shifted matrix is still positive definite and the Cholesky factorization succeeds
            // despite the warning.
            w.shift = 0.002;
            run(p, w);
            EXPECT_EQ(w.ierr, 1);
            EXPECT_NEAR(w.evl[0], lambda_identity(1, 50), 1e-10);
            EXPECT_TRUE(out.has("     Nonzero shift may render A non-positive definite\n"));
        }
    }
}

TEST(Lanczos, OneEquation) {
    Pencil p = second_difference(1, false);
    p.A(1, 1) = 6.0;
    p.B(1, 1) = 4.0;
    Call c;
    c.neval = c.nevec = 1, c.maxlan = 1;
    // The value is 6/4 = 1.5 and the vector 1/sqrt(4) = 0.5. A shift of 2 lies above that value,
    // so the count below the shift in info[3] must be 1.
    c.shift = 2.0;
    run(p, c);
    EXPECT_EQ(c.ierr, 0);
    EXPECT_DOUBLE_EQ(c.evl[0], 1.5);
    EXPECT_DOUBLE_EQ(c.x[0], 0.5);
    EXPECT_EQ(c.info[0], 1);
    EXPECT_EQ(c.info[3], 1);
    EXPECT_EQ(c.info[4], 1); // one eigenvector returned
    // its value is printed as any model's: the final block with its one row
    Listing out;
    Call q;
    q.neval = q.nevec = 1, q.maxlan = 1;
    q.ipsw = 1, q.lpu = Listing::LPU;
    run(p, q);
    EXPECT_TRUE(out.has("     Leaving LANCZ2\n")) << out.text();
    // The row holds the number of the pair, its value 1.5, an error of zero since the division is
    // exact, and the step 1 at which it was accepted.
    EXPECT_TRUE(out.has("      1   1.500000000000000E+00     0.0000E+00        1\n")) << out.text();
}

TEST(Lanczos, InputAndFinalBlocks) {
    const Pencil p = second_difference(50, false);
    Listing out;
    Call c;
    c.ipsw = 1;
    c.lpu = out.LPU;
    run(p, c);
    ASSERT_EQ(c.ierr, 0);
    const std::vector<std::string> l = out.lines();
    const std::vector<std::string> head = {"1",
                                           "     *******************************************",
                                           "",
                                           "     Print from  Q U R  library routine LANCZ2",
                                           "     (General eigenproblem by truncated Lanczos)",
                                           "",
                                           "     *******************************************",
                                           "",
                                           "",
                                           "     Matrix dimension  :   50",
                                           "     Average bandwidth :    1",
                                           "     Form of B-matrix  :  diagonal",
                                           "",
                                           "     Start vector code        :    1",
                                           "     Factorization indicator  :    2",
                                           "     Parameter KEX            :    2",
                                           "     Reorthogonalization code :   -1",
                                           "     Requested eigenvalues    :    5",
                                           "     Requested eigenvectors   :    5",
                                           "     Max. number of steps     :   30",
                                           "     Shift value              :  0.000E+00",
                                           "",
                                           "",
                                           "",
                                           "",
                                           "     **************",
                                           "     Leaving LANCZ2",
                                           "     **************",
                                           ""};
    // Guards the next comparison, which reads head.size() lines from the start of the listing.
    ASSERT_GT(l.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + head.size()), head);
    // The number of accepted values is not fixed in advance, so the line is built from the
    // returned count in a field of width 5.
    EXPECT_EQ(l[head.size()], "     No. of \"good\" eigenvalues             :" + ed::I(c.info[0], 5));
    EXPECT_TRUE(
        out.has("     No. of Lanczos vectors for which\n     reorthogonalization was carried out   :"));
    EXPECT_TRUE(out.has("     Relative eigenvalue tolerance    :  1.000E-10\n"));
    // Only the leading digits of the first value are compared. Later digits may change with
    // rounding, and the rest of the row depends on the course of the iteration.
    EXPECT_TRUE(out.has("               COMPUTED             RELATIVE      ACCEPTED\n"
                        "               EIGENVALUES          ERRORS        AT STEP\n\n"
                        "      1   3.7933425259"));
    // 12 count lines, an empty one, 2 tolerances, the table's 5 head lines and one row per step
    EXPECT_EQ(l.size(), head.size() + 12 + 1 + 2 + 5 + static_cast<std::size_t>(c.info[2]));
}

TEST(Lanczos, MessagesOfTheSparseSolver) {
    struct Case {
        int code, i1;
        int ierr;
        std::vector<std::string> lines;
    };
    const std::string ill = "     Illegal or inconsistent input parameters";
    // Each case gives the message code, the number to be printed with it, the expected error code
    // and the lines after the heading. Codes 20 and 27 print no number, so theirs is 0.
    const Case cases[] = {
        {19, 2, -1, {ill, "     KSA =   2 is inconsistent with non-zero shift"}},
        {20, 0, -1, {ill, "     Inconsistent sparse control information"}},
        {27, 0, -7, {"     Error during recovery of eigenvectors"}},
        {32, 30, -9, {"     No eigenvalues accepted (after   30  Lanczos steps"}},
        {31, 12, -8, {"     Breakdown! - 11th restart required in step no.   12"}},
    };
    for (const Case& k : cases) {
        Listing out;
        int ierr = 0;
        // The message routine is called directly, so the texts can be checked without a pencil
        // that makes the solver fail in just that way.
        SPLERR(k.code, k.i1, 0, 0, out.LPU, ierr);
        std::vector<std::string> want = {"", "", "", " *** ERROR return from  Q U R  library routine SPRLAN"};
        want.insert(want.end(), k.lines.begin(), k.lines.end());
        EXPECT_EQ(out.lines(), want) << k.code;
        EXPECT_EQ(ierr, k.ierr);
    }
    Listing out;
    int ierr = 0;
    // The skyline solver's form of code 19 prints two numbers where the sparse one prints one: KSA
    // = 2 and KSB = -1, taken from the two arguments after the code.
    LANERR(19, 2, -1, 0, out.LPU, ierr);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"", "", "", " *** ERROR return from  Q U R  library routine LANCZ2",
                                        ill, "     KSA =   2 and/or  KSB =  -1  are inconsistent",
                                        "     with non-zero shift"}));
    // Code 1 is a warning, so the result is positive. It replaces what the call before left in
    // ierr, and it is set although the unit passed here is -1.
    LANERR(1, 3, 30, 5, -1, ierr);
    EXPECT_EQ(ierr, 1);
}

} // namespace
} // namespace zerin
