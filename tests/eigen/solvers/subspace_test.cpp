// Subspace-iteration eigen solvers (SSSIT on skyline, MSSIT on skyline with locking, SPRSIT on the
// sparse solver's storage) against closed-form spectra, Sturm counts and residuals; their input
// checks, messages and defaults; locking; the direct path of small problems; and the prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "eigen/solvers/subspace_locking.hpp"
#include "eigen/solvers/subspace_prints.hpp"
#include "eigen/solvers/subspace_skyline.hpp"
#include "eigen/pencils.hpp"
#include "solver/skyline_solver.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using test::Dense;
using testing::Listing;

// Runs three subspace-iteration solvers on the same small matrix pencils and compares what they
// return and print with closed forms, Sturm counts and fixed listings. Most tests fill a
// SubspaceCall, hand it with a dense Pencil to run_subspace, and read the results from the same
// record; run_subspace does the packing into skyline or sparse storage and brings the vectors back
// to the row order of the dense pencil. Tests that need degenerate arrays, a poisoned status word
// or a counting pencil call the solvers directly. The print tests at the end mostly call the
// banner, table and message routines alone and capture the unit they write to.
enum class Solver { SSSIT, MSSIT, SPRSIT };
// The text also goes into the expected titles built by locking_error, so it has to stay letter for
// letter what the solvers print.
const char* name_of(Solver s) {
    return s == Solver::SSSIT ? "SSSIT" : s == Solver::MSSIT ? "MSSIT" : "SPRSIT";
}

using test::lambda_consistent;
using test::lambda_identity;
using test::Pencil;
using test::second_difference;

// The call of one solver and what it returned; vectors in the rows of the dense pencil.
struct SubspaceCall {
    // The defaults form a call that succeeds on the second-difference pencil of order 50; a test
    // changes only the entries it is about.
    Solver solver = Solver::SSSIT;
    // In order: storage code of A, storage code of B (1 on the profile, 2 diagonal), start vector
    // code, iteration limit (0 takes the solver's default), positive-definiteness indicator (2 for
    // A and B, 1 for A only) and the locking switch. The second entry is what the solver is told,
    // while Pencil::ksb decides which array run_subspace builds, so a test that changes one has to
    // change the other.
    int mip[6] = {1, 2, 2, 0, 2, 0};
    // The solver may lower niv: the small-problem test passes 8 vectors for 4 equations and finds
    // 4 here afterwards.
    int neval = 3, niv = 6;
    double shift = 0.0;
    // Read and written: an entry the solver replaces by its default is seen here after the call,
    // which is how the test of the defaults reads them.
    double rtol[3] = {0.0, 0.0, 0.0};
    // With lpu 0 nothing is written; a test that looks at the listing sets the unit of its own
    // Listing.
    int ipsw = 0, lpu = 0;
    // results
    std::vector<double> evl, everr, x;
    // Accepted pairs, eigenvalues below the shift, zeros on the diagonal of B, and iterations
    // done. None of these can be -1, nor is 99 an error word expected in these tests, so a result
    // the solver never set fails the comparison.
    int info[4] = {-1, -1, -1, -1};
    int ierr = 99;
};

// Packs the dense pencil for the chosen solver, calls it and leaves the results in c, which is
// also returned. x_in, if given, holds the caller's start vectors by columns in dense row order.
// The result arrays are set anew on each call, so one record can be run twice, but niv and rtol
// keep what the previous run left in them.
SubspaceCall& run_subspace(const Pencil& p, SubspaceCall& c, std::vector<double>* x_in = nullptr) {
    // The sizes come from niv as it stands before the call; c.niv may be smaller afterwards.
    const int n = p.A.n, niv = c.niv;
    // At least one element is kept, so that data() points to storage even for a call with niv = 0.
    c.evl.assign(std::max(niv, 1), 0.0);
    c.everr.assign(std::max(niv, 1), 0.0);
    c.x.assign(static_cast<std::size_t>(std::max(n, 1)) * std::max(niv, 1), 0.0);
    // This replaces the whole array, size included, so x_in has to hold n * niv values: 300 for
    // order 50 and 6 vectors.
    if (x_in != nullptr) c.x = *x_in;
    // Room for the iteration vectors, the reduced matrices of order niv and a few vectors. For n =
    // 50 and niv = 6 this is 300 + 108 + 18 + 50 + 200 = 676.
    const std::size_t nwork = static_cast<std::size_t>(n) * niv + 3 * niv * niv + 3 * niv + n + 200;
    std::vector<double> bdiag(n);
    for (int i = 1; i <= n; ++i) bdiag[i - 1] = p.B(i, i);
    if (c.solver != Solver::SPRSIT) {
        test::Skyline a = test::skyline_of(p.A);
        // A full B is laid out on the profile of A, since the solver gets a single msky for both
        // matrices; a diagonal B is passed as n plain numbers.
        std::vector<double> b = p.ksb == 1 ? test::on_profile(p.B, a.msky) : bdiag;
        std::vector<double> work(std::max<std::size_t>(nwork, 130), 0.0);
        if (c.solver == Solver::SSSIT)
            SSSIT(a.s.data(), b.data(), c.rtol, a.msky.data(), c.mip, c.info, c.evl.data(), c.everr.data(),
                  c.x.data(), work.data(), c.shift, n, c.neval, c.niv, c.lpu, c.ipsw, c.ierr);
        else
            MSSIT(a.s.data(), b.data(), c.rtol, a.msky.data(), c.mip, c.info, c.evl.data(), c.everr.data(),
                  c.x.data(), work.data(), c.shift, n, c.neval, c.niv, c.lpu, c.ipsw, c.ierr);
        return c;
    }
    // The sparse builder wants two matrices. For a diagonal B it is given A twice, and the second
    // copy is then dropped in favour of the n diagonal values set below.
    test::SparsePair s = test::sparse_pair(p.A, p.ksb == 1 ? p.B : p.A, p.w);
    std::vector<double> b = s.b;
    if (p.ksb != 1) {
        b.assign(n, 0.0);
        // perm[e - 1] is the dense row, counted from 1, that equation e stands for. If perm[0]
        // were 7, equation 1 would take the mass bdiag[6].
        for (int e = 1; e <= n; ++e) b[e - 1] = bdiag[s.perm[e - 1] - 1];
    }
    // The sparse solver needs its own real and integer work space on top of what the iteration
    // takes.
    std::vector<double> work(nwork + s.real_work(), 0.0);
    std::vector<int> mwork(s.int_work(), 0);
    // start vectors of the caller go into the equation order
    std::vector<double> xs = c.x;
    // Gathers each start column into equation order. Without this the solver would still converge,
    // but from other vectors than the test chose. With no x_in the columns are zero and there is
    // nothing to reorder.
    if (x_in != nullptr)
        for (int j = 0; j < niv; ++j)
            for (int e = 1; e <= n; ++e) xs[j * n + e - 1] = c.x[j * n + s.perm[e - 1] - 1];
    SPRSIT(s.a.data(), b.data(), c.rtol, s.mspar(), s.mtrees(), s.msifa(), c.mip, c.info, c.evl.data(),
           c.everr.data(), xs.data(), work.data(), mwork.data(), c.shift, n, c.neval, c.niv, c.lpu, c.ipsw,
           c.ierr);
    // The inverse of the gathering above: the value of equation e goes back to row perm[e - 1], so
    // that residuals can be formed with the dense pencil. Only the c.niv columns the solver left
    // are copied; the stride stays n.
    for (int j = 0; j < c.niv; ++j)
        for (int e = 1; e <= n; ++e) c.x[j * n + s.perm[e - 1] - 1] = xs[j * n + e - 1];
    return c;
}

// ||A x - lambda B x|| / (|lambda| ||B x||), the worst of the first k pairs.
double relative_residual(const Pencil& p, const SubspaceCall& c, int k) {
    // Needs vectors in dense row order, as run_subspace leaves them, and k no larger than the
    // number of accepted pairs.
    return test::worst_residual(p, c.x, c.evl, k);
}

struct Variant {
    Solver solver;
    // locking goes to mip[5] and ipd to mip[4].
    int locking, ipd;
};
// SSSIT is listed with locking 0 only. MSSIT with locking and ipd 1 is not here but is run in
// LockingKeepsTheActiveVectorsOffTheLockedOnes.
const Variant kVariants[] = {
    {Solver::SSSIT, 0, 2}, {Solver::SSSIT, 0, 1},  {Solver::MSSIT, 0, 2},  {Solver::MSSIT, 1, 2},
    {Solver::MSSIT, 0, 1}, {Solver::SPRSIT, 0, 2}, {Solver::SPRSIT, 1, 2}, {Solver::SPRSIT, 1, 1},
};

TEST(SubspaceIteration, SecondDifferencePencilsGiveTheirClosedForms) {
    const double identity[] = {0.003793342525912, 0.01515898065613, 0.0340538006322};
    const double consistent[] = {0.003795742284349, 0.01519737677957, 0.03424818075209};
    for (bool cons : {false, true})
        for (const Variant& v : kVariants) {
            const Pencil p = second_difference(50, cons);
            SubspaceCall c;
            c.solver = v.solver;
            // B is stored as p.ksb says, so the solver has to be told the same code.
            c.mip[1] = p.ksb;
            c.mip[4] = v.ipd;
            c.mip[5] = v.locking;
            run_subspace(p, c);
            const std::string what = std::string(name_of(v.solver)) + (cons ? " consistent" : " identity") +
                                     " lock " + std::to_string(v.locking) + " ipd " + std::to_string(v.ipd);
            // A failed run leaves no values worth comparing, so the test stops here instead of
            // reporting every later check.
            ASSERT_EQ(c.ierr, 0) << what;
            // More than the three wanted may be accepted, because six vectors are iterated and
            // several can settle in the same step.
            EXPECT_GE(c.info[0], 3) << what;
            EXPECT_EQ(c.info[1], 0) << what;
            EXPECT_EQ(c.info[2], 0) << what;
            // A positive count shows that the pencil was iterated; the direct path reports 0
            // iterations.
            EXPECT_GT(c.info[3], 0) << what;
            for (int k = 1; k <= 3; ++k) {
                const double exact = cons ? lambda_consistent(k, 50) : lambda_identity(k, 50);
                // The two limits complement each other. At k = 1 the relative one is tighter,
                // 1e-10 * 0.0038 = 3.8e-13 against 1e-12; at k = 3 it is 3.4e-12 and the absolute
                // one against the written numbers decides.
                EXPECT_NEAR(c.evl[k - 1], exact, 1e-10 * exact) << what << " " << k;
                EXPECT_NEAR(c.evl[k - 1], cons ? consistent[k - 1] : identity[k - 1], 1e-12) << what;
            }
            // at the default tolerance the vectors carry the square root of the eigenvalues' accuracy
            EXPECT_LT(relative_residual(p, c, 3), 1e-4) << what;
        }
}

TEST(SubspaceIteration, EveryStartVectorCodeFindsTheSameEigenvalues) {
    // 1 random, 2 diagonal ratios, negative: a fresh random last vector after each iteration, 3 the
    // caller's vectors (here smooth ones)
    const Pencil p = second_difference(50, false);
    // Six columns of 50 rows, matching the default niv of SubspaceCall; another niv needs another
    // size here.
    std::vector<double> own(50 * 6);
    // The exact modes are sines with a step of pi / 51 = 0.0616 per row. The step 0.05 used here
    // gives smooth columns near the wanted space that are no eigenvectors, so the iteration still
    // has work to do.
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 50; ++i) own[j * 50 + i] = std::sin((j + 1) * (i + 1) * 0.05) + 0.01 * j;
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT})
        for (int code : {1, 2, -1, -2, 3}) {
            // A fresh record for each run, since the solver writes into rtol, niv and the results.
            SubspaceCall c;
            c.solver = solver;
            c.mip[2] = code;
            // Only code 3 reads vectors from the caller. For the other codes the array starts at
            // zero, so a solver that forgot to make its own start vectors would fail.
            run_subspace(p, c, code == 3 ? &own : nullptr);
            ASSERT_EQ(c.ierr, 0) << name_of(solver) << code;
            for (int k = 1; k <= 3; ++k)
                EXPECT_NEAR(c.evl[k - 1], lambda_identity(k, 50), 1e-10 * lambda_identity(k, 50))
                    << name_of(solver) << code;
        }
}

TEST(SubspaceIteration, ShiftOrdersByDistanceAndCountsTheEigenvaluesBelowIt) {
    // 0.001 lies below the spectrum; 0.012 between the first two eigenvalues
    const struct {
        double shift;
        int below;
        // Mode numbers by distance from the shift. For 0.012 the distances are 0.0032 to mode 2
        // (0.0152), 0.0082 to mode 1 (0.0038) and 0.022 to mode 3 (0.0341), hence 2, 1, 3.
        int order[3];
    } cases[] = {{0.001, 0, {1, 2, 3}}, {0.012, 1, {2, 1, 3}}};
    for (const auto& s : cases)
        for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
            const Pencil p = second_difference(50, false);
            SubspaceCall c;
            c.solver = solver;
            c.shift = s.shift;
            run_subspace(p, c);
            ASSERT_EQ(c.ierr, 0) << name_of(solver) << s.shift;
            // The count comes from the shift, not from the order of the returned pairs: for 0.012
            // mode 1 lies below it although it is returned second.
            EXPECT_EQ(c.info[1], s.below) << name_of(solver);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(c.evl[i], lambda_identity(s.order[i], 50), 1e-10) << name_of(solver) << s.shift;
            EXPECT_LT(relative_residual(p, c, 3), 1e-4) << name_of(solver);
        }
}

TEST(SubspaceIteration, StiffnessAtABifurcationWithTheBucklingCallersControls) {
    // A = 1e9 (tridiag(-1, 2, -1) - a I), B = I, a putting the lowest eigenvalue at -0.5 (a tangent
    // stiffness just past a bifurcation) or at +0.01 (just before it): eigenvalues 1e9 (2 - 2 cos t_k
    // - a), 2e9 and more apart from the lowest, so that the solve with A - 0.001 I swamps every
    // iteration vector with the first mode. The buckling callers' controls: shift 0.001 in single
    // precision, only A taken as positive definite.
    const int n = 50;
    // Single precision gives a shift a little off 0.001; the double literal would not reproduce
    // the callers' value.
    const double s = 1.0e9, shift = static_cast<double>(1.0e-3f);
    for (double lowest : {-0.5, 0.01}) {
        // Chosen so that s * (lambda_1 - a) equals lowest: for -0.5, a is lambda_1 + 5e-10.
        const double a = lambda_identity(1, n) - lowest / s;
        Pencil p;
        p.A = test::tridiagonal(n, -s, s * (2.0 - a));
        p.B = test::tridiagonal(n, 0.0, 1.0);
        SubspaceCall c;
        // Start code -2, at most 50 iterations, ipd 1 and no locking. B is the unit matrix, yet
        // ipd says nothing about it, as these callers do.
        const int mip[6] = {1, 2, -2, 50, 1, 0};
        std::copy(mip, mip + 6, c.mip);
        c.rtol[0] = 1.0e-9;
        // A negative tolerance asks for the default, like zero.
        c.rtol[1] = -10.0;
        c.rtol[2] = 1.0e-10;
        c.shift = shift;
        c.neval = 10;
        c.niv = 20;
        run_subspace(p, c);
        ASSERT_EQ(c.ierr, 0) << lowest;
        EXPECT_GE(c.info[0], 10) << lowest;
        // -0.5 lies below the shift 0.001 and is counted; 0.01 lies above it and is not.
        EXPECT_EQ(c.info[1], lowest < shift ? 1 : 0) << lowest;
        // An absolute limit, because the lowest value is what remains after terms of size 2e9
        // cancel. Doubles of that size are 2.4e-7 apart, so a tight relative limit on -0.5 could
        // not be met.
        EXPECT_NEAR(c.evl[0], lowest, 1.0e-5) << lowest;
        // The limit scales with the part before a is subtracted. For k = 2 it is 1e-9 * 1e9 *
        // 0.0152 = 0.015 on a value of about 1.14e7.
        for (int k = 2; k <= 10; ++k)
            EXPECT_NEAR(c.evl[k - 1], s * (lambda_identity(k, n) - a), 1.0e-9 * s * lambda_identity(k, n))
                << lowest << " " << k;
        // the first vector is the half sine of the second difference
        const double* x = c.x.data();
        // The entry of largest magnitude with its sign kept: dividing by it removes both the scale
        // and the arbitrary sign of an eigenvector.
        const double big =
            *std::max_element(x, x + n, [](double u, double v) { return std::fabs(u) < std::fabs(v); });
        // The half sine is largest at rows 25 and 26, which are equal by symmetry about 25.5, so
        // the reference is divided by sin(25 pi / 51) whichever of the two the search picked.
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(x[i - 1] / big,
                        std::sin(i * std::numbers::pi / (n + 1)) / std::sin(25 * std::numbers::pi / 51),
                        1.0e-8)
                << lowest << " " << i;
    }
}

TEST(SubspaceIteration, SmallProblemsAreSolvedDirectlyWithTheShift) {
    // order 4: 2 - 2cos(k pi/5) = 0.382, 1.382, 2.618, 3.618; shift 1 puts 1.382 first
    const double lam[] = {lambda_identity(1, 4), lambda_identity(2, 4), lambda_identity(3, 4),
                          lambda_identity(4, 4)};
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT})
        for (double shift : {0.0, 1.0}) {
            const Pencil p = second_difference(4, false);
            SubspaceCall c;
            c.solver = solver;
            c.shift = shift;
            // All four pairs are wanted with four vectors. For order 50 equal numbers are refused;
            // here the direct solution needs no spare vectors.
            c.neval = 4;
            c.niv = solver == Solver::SSSIT ? 4 : 8; // more vectors than equations: reduced to 4
            // An iteration limit that must have no effect: the direct path still reports 0
            // iterations.
            c.mip[3] = 3;
            run_subspace(p, c);
            ASSERT_EQ(c.ierr, 0) << name_of(solver);
            EXPECT_EQ(c.niv, 4);
            EXPECT_EQ(c.info[0], 4);
            EXPECT_EQ(c.info[3], 0);
            // Only 0.382 lies below the shift 1.
            EXPECT_EQ(c.info[1], shift == 0.0 ? 0 : 1) << name_of(solver);
            // Distances from the shift 1 are 0.618, 0.382, 1.618 and 2.618, so the first two
            // change places. The row is picked by the comparison shift != 0.0, false giving row 0
            // and true row 1.
            const int order[2][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(c.evl[i], lam[order[shift != 0.0][i]], 1e-13) << name_of(solver) << shift;
                // Exactly zero, not small: without iteration there is no change between steps to
                // report.
                EXPECT_EQ(c.everr[i], 0.0);
            }
            EXPECT_LT(relative_residual(p, c, 4), 1e-11) << name_of(solver);
        }
}

TEST(SubspaceIteration, CountBelowTheShiftOnlyFactorisesAndPrintsNothing) {
    for (bool cons : {false, true})
        for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
            const Pencil p = second_difference(50, cons);
            Listing out;
            SubspaceCall c;
            c.solver = solver;
            c.mip[1] = p.ksb;
            // No eigenvalues wanted asks for the count alone.
            c.neval = 0;
            // 0.02 lies between the second eigenvalue (0.0152 for either B) and the third (0.034),
            // so two are below it.
            c.shift = 0.02;
            // A level at which a normal run prints its summary, so that an empty listing means the
            // count path is silent and not that printing was off.
            c.ipsw = 1;
            c.lpu = out.LPU;
            run_subspace(p, c);
            EXPECT_EQ(c.ierr, 0) << name_of(solver) << cons;
            EXPECT_EQ(c.info[1], 2) << name_of(solver) << cons;
            EXPECT_EQ(out.text(), "") << name_of(solver);
        }
}

// -- input checks and messages --

std::vector<std::string> head(const std::string& title, std::vector<std::string> lines) {
    // Each message opens with three blank lines and its title. The lists are compared whole, so a
    // missing or additional line also fails.
    std::vector<std::string> all{"", "", "", title};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}
// SSSIT writes its messages in capitals, the two locking solvers in mixed case, hence two title
// forms.
const std::string kSssitError = " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE SSSIT";
std::string locking_error(Solver s) {
    return std::string(" *** ERROR return from  Q U R  library routine ") + name_of(s);
}

TEST(SubspaceIteration, EqualNumbersOfWantedAndIterationVectorsAreRefused) {
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
        const Pencil p = second_difference(50, false);
        Listing out;
        SubspaceCall c;
        c.solver = solver;
        // One spare vector at least is required when the problem is iterated. The message is
        // expected although ipsw is 0: faults are reported at that level, and only a negative ipsw
        // silences them.
        c.neval = c.niv = 3;
        c.lpu = out.LPU;
        run_subspace(p, c);
        EXPECT_EQ(c.ierr, -1);
        const std::vector<std::string> expected =
            solver == Solver::SSSIT
                ? head(kSssitError,
                       {"     ILLEGAL OR INCONSISTENT INPUT PARAMETERS", "     NEVAL =    3     NIV =    3"})
                : head(locking_error(solver),
                       {"     Illegal or inconsistent input parameters", "     NEVAL =    3     NIV =    3"});
        EXPECT_EQ(out.lines(), expected) << name_of(solver);
    }
}

TEST(SubspaceIteration, TolerancesAtOrBelowZeroTakeTheirDefaults) {
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
        const Pencil p = second_difference(50, false);
        SubspaceCall c;
        c.solver = solver;
        // Covers both ways of asking for a default, zero and a negative number.
        c.rtol[0] = 0.0, c.rtol[1] = -10.0, c.rtol[2] = 0.0;
        run_subspace(p, c);
        EXPECT_EQ(c.ierr, 0);
        EXPECT_EQ(c.rtol[0], 1e-10);
        EXPECT_EQ(c.rtol[1], 1e-10);
        // Only SSSIT fills the third tolerance; MSSIT and SPRSIT leave the caller's 0.0 as it is.
        EXPECT_EQ(c.rtol[2], solver == Solver::SSSIT ? 1e-12 : 0.0) << name_of(solver);
    }
}

TEST(SubspaceIteration, NothingAcceptedAfterTheDefaultNumberOfIterations) {
    // eigenvalues 1, 1.001, 1.002, ...: two vectors converge far too slowly
    Pencil p;
    p.A = Dense(10);
    p.B = test::tridiagonal(10, 0.0, 1.0);
    p.w = 1;
    // With two vectors the error of the first eigenvalue shrinks by about (1 / 1.002)^2 = 0.996
    // per iteration, so after 20 iterations some 92 percent of it remains and nothing is accepted.
    for (int i = 1; i <= 10; ++i) p.A(i, i) = 1.0 + 0.001 * (i - 1);
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT}) {
        Listing out;
        SubspaceCall c;
        c.solver = solver;
        c.neval = 1, c.niv = 2;
        c.mip[2] = 1;
        c.ipsw = 1;
        c.lpu = out.LPU;
        run_subspace(p, c);
        const bool s = solver == Solver::SSSIT;
        EXPECT_EQ(c.ierr, -6);
        EXPECT_EQ(c.info[0], 0);
        // mip[3] is left at 0, so these are the built-in limits: 15 iterations for SSSIT and 20
        // for MSSIT.
        EXPECT_EQ(c.info[3], s ? 15 : 20);
        const std::string text = out.text();
        EXPECT_NE(text.find(s ? "     NO EIGENVALUES ACCEPTED  (AFTER  15ITERATIONS\n"
                              : "     No eigenvalues accepted (after  20 iterations\n"),
                  std::string::npos)
            << text;
        // the summary still follows
        EXPECT_NE(text.find(s ? "     LEAVING SSSIT" : "     Leaving MSSIT"), std::string::npos);
    }
}

TEST(SubspaceIteration, FewerAcceptedThanWantedIsAWarning) {
    // the first eigenvalue settles before the third: some iteration limit stops in between
    const Pencil p = second_difference(50, false);
    int found = 0;
    // The limit at which only part of the eigenvalues have settled depends on the start vectors,
    // so it is searched for instead of being written down. The loop ends at the first one found.
    for (int maxit = 2; maxit <= 15 && found == 0; ++maxit) {
        Listing out;
        SubspaceCall c;
        c.solver = Solver::SSSIT;
        c.neval = 3;
        c.mip[3] = maxit;
        c.lpu = out.LPU;
        run_subspace(p, c);
        // Other codes mean that all three were accepted or none.
        if (c.ierr != 1) continue;
        found = maxit;
        ASSERT_GT(c.info[0], 0);
        ASSERT_LT(c.info[0], 3);
        EXPECT_EQ(c.info[3], maxit);
        // Numbers stand right-aligned in five columns: a one-digit limit needs four blanks after
        // IN, a two-digit one three.
        EXPECT_EQ(out.lines(), head(" *** WARNING FROM  Q U R  LIBRARY ROUTINE SSSIT",
                                    {"     ONLY    " + std::to_string(c.info[0]) + "  EIGENVALUES ACCEPTED",
                                     "     IN" + std::string(maxit < 10 ? 4 : 3, ' ') +
                                         std::to_string(maxit) + "  ITERATIONS",
                                     "     (THE REQUESTED NUMBER WAS    3  )"}));
        // The pairs that were accepted are still held to their closed forms; the warning is about
        // their number, not their quality.
        for (int k = 1; k <= c.info[0]; ++k) EXPECT_NEAR(c.evl[k - 1], lambda_identity(k, 50), 1e-9);
    }
    // Without this the test would pass when no limit ever gave the warning.
    EXPECT_GT(found, 0);
}

TEST(SubspaceIteration, InputFaultsGiveTheirMessages) {
    const std::string sssit_ill = "     ILLEGAL OR INCONSISTENT INPUT PARAMETERS";
    const std::string lock_ill = "     Illegal or inconsistent input parameters";
    struct Case {
        Solver solver;
        int n;
        int ksb;
        // Put on the whole diagonal of B, replacing the unit matrix of the pencil.
        double bdiag;
        int neval, niv, ipd;
        int ierr;
        std::vector<std::string> lines;
    };
    // The same zero B is refused with different words: -7 by the locking solvers, -1 by SSSIT,
    // which counts 0 finite eigenvalues against the 2 vectors asked for.
    const Case cases[] = {
        // all-zero diagonal B: no finite eigenvalue (not "too many vectors")
        {Solver::MSSIT, 10, 2, 0.0, 1, 2, 2, -7, {"     Problem has no finite eigenvalues"}},
        {Solver::SPRSIT, 10, 2, 0.0, 1, 2, 2, -7, {"     Problem has no finite eigenvalues"}},
        {Solver::SSSIT,
         10,
         2,
         0.0,
         1,
         2,
         2,
         -1,
         {sssit_ill, "     PARAMETER  NIV (=    2 ) EXCEEDS THE NUMBER OF",
          "     FINITE EIGENVALUES (=    0 )"}},
        // a negative diagonal of B with B declared positive definite
        {Solver::SSSIT, 10, 2, -1.0, 1, 2, 2, -3, {"     MATRIX B IS NEGATIVE DEFINITE"}},
        {Solver::MSSIT, 10, 2, -1.0, 1, 2, 2, -3, {"     Matrix B is indefinite"}},
        // more wanted than iteration vectors, negative NEVAL
        {Solver::MSSIT, 10, 2, 1.0, 3, 2, 2, -1, {lock_ill, "     NEVAL =    3     NIV =    2"}},
        {Solver::SSSIT, 10, 2, 1.0, -1, 2, 2, -1, {sssit_ill, "     NEVAL =   -1     NIV =    2"}},
    };
    for (const Case& k : cases) {
        Pencil p = second_difference(k.n, false);
        // B has to change before run_subspace copies its diagonal into the solver's array.
        for (int i = 1; i <= k.n; ++i) p.B(i, i) = k.bdiag;
        Listing out;
        SubspaceCall c;
        c.solver = k.solver;
        c.mip[1] = k.ksb;
        c.mip[4] = k.ipd;
        c.neval = k.neval, c.niv = k.niv;
        c.lpu = out.LPU;
        run_subspace(p, c);
        EXPECT_EQ(c.ierr, k.ierr) << name_of(k.solver) << " " << k.lines.back();
        const std::string title = k.solver == Solver::SSSIT ? kSssitError : locking_error(k.solver);
        EXPECT_EQ(out.lines(), head(title, k.lines)) << name_of(k.solver);
    }
}

TEST(SubspaceIteration, SilentUnitAndStorageCodes) {
    // IPSW < 0: the same codes, nothing written
    const Pencil p = second_difference(50, false);
    Listing out;
    SubspaceCall c;
    c.solver = Solver::MSSIT;
    c.neval = c.niv = 3;
    // The unit is a working one, so the silence can only come from the negative ipsw.
    c.ipsw = -1;
    c.lpu = out.LPU;
    run_subspace(p, c);
    EXPECT_EQ(c.ierr, -1);
    EXPECT_EQ(out.text(), "");
    // a bad KSA: message 12
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT}) {
        Listing o2;
        SubspaceCall d;
        d.solver = solver;
        // Only the last line is looked at, since the lines before it are the same as for other
        // input faults.
        d.mip[0] = 2;
        d.lpu = o2.LPU;
        run_subspace(p, d);
        EXPECT_EQ(d.ierr, -1);
        EXPECT_EQ(o2.lines().back(), solver == Solver::SSSIT ? "     STORAGE CODE :  KSA =    2"
                                                             : "     Storage code :  KSA =    2");
    }
}

TEST(SubspaceIteration, SparseStorageCodeIsCheckedBeforeAnySparseCall) {
    // a sparse status word left negative would make every sparse routine report it
    const Pencil p = second_difference(50, false);
    test::SparsePair s = test::sparse_pair(p.A, p.A, 1);
    // The value is planted so that a sparse routine called before the check would meet it and
    // report its own fault in place of the message expected below.
    s.mspar()[0] = -1;
    // Only the second entry, 3 in place of 2, differs from the default controls of SubspaceCall.
    const int mip[6] = {1, 3, 2, 0, 2, 0};
    double rtol[2] = {0, 0}, shift = 0.0, evl[6], everr[6];
    int info[4], ierr = 0, niv = 6;
    // Written out by hand because run_subspace would build its own pair with a sound status word:
    // 300 = 50 rows times 6 vectors.
    std::vector<double> x(300), work(2000);
    std::vector<int> mwork(100);
    Listing out;
    SPRSIT(s.a.data(), s.b.data(), rtol, s.mspar(), s.mtrees(), s.msifa(), mip, info, evl, everr, x.data(),
           work.data(), mwork.data(), shift, 50, 3, niv, out.LPU, 1, ierr);
    EXPECT_EQ(ierr, -1);
    // The planted value has to survive, which shows that the check did not reset or replace it.
    EXPECT_EQ(s.mspar()[0], -1);
    EXPECT_EQ(out.lines(),
              head(locking_error(Solver::SPRSIT),
                   {"     Illegal or inconsistent input parameters", "     Storage code :  KSA =    1"}));
}

TEST(SubspaceIteration, NoEquationsPrintNoBanner) {
    // the banner's bandwidth line would read MSKY(0) and divide by 0: it is not printed
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT}) {
        // The order passed is 0 and the profile pointer is null, so reading a profile entry at all
        // would be an invalid access. x stands in for A too, as no element is to be used.
        const int mip[6] = {1, 2, 2, 0, 2, 0};
        double rtol[3] = {0, 0, 0}, shift = 0.0, evl[2], everr[2], x[2], work[200], b[1] = {1.0};
        int info[4], ierr = 0, niv = 2;
        Listing out;
        if (solver == Solver::SSSIT)
            SSSIT(x, b, rtol, nullptr, mip, info, evl, everr, x, work, shift, 0, 1, niv, out.LPU, 1, ierr);
        else
            MSSIT(x, b, rtol, nullptr, mip, info, evl, everr, x, work, shift, 0, 1, niv, out.LPU, 1, ierr);
        EXPECT_EQ(ierr, -1);
        const std::vector<std::string> lines = out.lines();
        // A line holding only 1 opens every banner, so its absence means that no banner was begun.
        EXPECT_FALSE(testing::contains(lines, "1"));
        EXPECT_TRUE(testing::contains(lines, solver == Solver::SSSIT
                                                 ? "     DIMENSION TOO SMALL ( N =   0 )"
                                                 : "     Dimension too small ( N =    0 )"));
    }
}

TEST(SubspaceIteration, OneEquationWithoutFiniteEigenvalueGivesNoNaN) {
    // skyline B(1) = 0 (no zero count for a skyline B): no eigenvalue 1/0 and no vector 1/sqrt(0)
    struct Case {
        Solver solver;
        int ksa, ipd;
        double b;
        int ierr;
        std::string last;
    };
    const Case cases[] = {
        {Solver::SSSIT, 1, 2, 0.0, -5, "     ERROR DURING DIRECT (JACOBI) SOLUTION"},
        {Solver::SSSIT, -1, 2, 0.0, -5, "     PROBLEM HAS NO FINITE EIGENVALUES"},
        {Solver::MSSIT, 1, 2, 0.0, -7, "     Problem has no finite eigenvalues"},
        {Solver::MSSIT, -1, 1, 0.0, -7, "     Problem has no finite eigenvalues"},
        // a negative B(1), allowed when only A is positive definite: a finite pair
        {Solver::SSSIT, 1, 1, -4.0, 0, ""},
        {Solver::SSSIT, -1, 1, -4.0, 0, ""},
        {Solver::MSSIT, 1, 1, -4.0, 0, ""},
    };
    for (const Case& k : cases) {
        // B is declared to be on the profile, so its zero is not found by the count of zeros made
        // for a diagonal B and has to be caught later.
        const int mip[6] = {k.ksa, 1, 2, 0, k.ipd, 0};
        // evl and x start at 0.0, so after a refused call they are finite unless the solver stored
        // a quotient by B(1).
        double rtol[3] = {0, 0, 0}, shift = 0.0, evl[1] = {0.0}, everr[1] = {0.0}, x[1] = {0.0}, work[200];
        double a[1] = {2.0}, b[1] = {k.b};
        const int msky[1] = {1};
        int info[4], ierr = 0, niv = 1;
        Listing out;
        if (k.solver == Solver::SSSIT)
            SSSIT(a, b, rtol, msky, mip, info, evl, everr, x, work, shift, 1, 1, niv, out.LPU, 0, ierr);
        else
            MSSIT(a, b, rtol, msky, mip, info, evl, everr, x, work, shift, 1, 1, niv, out.LPU, 0, ierr);
        EXPECT_EQ(ierr, k.ierr) << name_of(k.solver) << k.ksa;
        EXPECT_TRUE(std::isfinite(evl[0]) && std::isfinite(x[0])) << name_of(k.solver);
        if (k.ierr == 0) {
            // The value is a / b = 2 / -4 = -0.5. The vector is scaled so that x * x * |b| = 1,
            // which gives 1 / sqrt(4) = 0.5.
            EXPECT_EQ(evl[0], -0.5);
            EXPECT_EQ(x[0], 0.5);
            EXPECT_EQ(info[0], 1);
            // -0.5 lies below the shift 0; SSSIT's direct path counts only for a shift other than 0
            EXPECT_EQ(info[1], k.solver == Solver::SSSIT && k.ksa == 1 ? 0 : 1);
        } else {
            EXPECT_EQ(out.lines().back(), k.last);
        }
        // On this path the message about finite eigenvalues comes before the one about the direct
        // solution, so it is looked for in the whole listing and not at its end.
        if (k.solver == Solver::SSSIT && k.ksa == 1 && k.ierr != 0) {
            EXPECT_TRUE(testing::contains(out.lines(), "     PROBLEM HAS NO FINITE EIGENVALUES"));
        }
    }
}

TEST(SubspaceIteration, OneEquationPrintsItsValueInTheSummary) {
    // a one-equation model shows its value as any model does (else the listing never shows it)
    const int mip[6] = {1, 1, 2, 0, 1, 1};
    double rtol[3] = {0, 0, 0}, shift = 0.0, evl[1] = {0.0}, everr[1] = {0.0}, x[1] = {0.0}, work[200];
    double a[1] = {123370.0}, b[1] = {500.0};
    const int msky[1] = {1};
    int info[4], ierr = 0, niv = 1;
    Listing out;
    MSSIT(a, b, rtol, msky, mip, info, evl, everr, x, work, shift, 1, 1, niv, out.LPU, 1, ierr);
    EXPECT_EQ(ierr, 0);
    // 123370 / 500 = 246.74. The correctly rounded quotient is the same double as the literal, so
    // exact equality can be asked for.
    EXPECT_EQ(evl[0], 246.74);
    EXPECT_TRUE(testing::contains(out.lines(), "     Leaving MSSIT")) << out.text();
    EXPECT_TRUE(testing::contains(out.lines(), "      1   2.46740000000000E+02     0.0000E+00"))
        << out.text();
}

TEST(SubspaceIteration, DirectPathWithMoreVectorsThanFiniteEigenvaluesIsRefusedOrLimited) {
    // B = diag(1, 1, 0, 0): two infinite eigenvalues, which the direct path would return as numbers
    for (Solver solver : {Solver::MSSIT, Solver::SPRSIT}) {
        Pencil p = second_difference(4, false);
        p.B(3, 3) = p.B(4, 4) = 0.0;
        Listing out;
        SubspaceCall c;
        c.solver = solver;
        c.mip[4] = 1;
        // Three vectors against two finite eigenvalues: too many, and the message names the 2.
        c.neval = 2, c.niv = 3;
        c.lpu = out.LPU;
        run_subspace(p, c);
        EXPECT_EQ(c.ierr, -1) << name_of(solver);
        EXPECT_EQ(out.lines().back(), "     finite eigenvalues (=   2 )");
        // two vectors are fine: the finite pair of the pencil
        c.niv = 2;
        run_subspace(p, c);
        ASSERT_EQ(c.ierr, 0) << name_of(solver);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isfinite(c.evl[i]));
    }
    // A singular skyline B on SSSIT's direct path: the inverse problem finds two finite eigenvalues.
    // The vectors are limited to them: the two pairs come back, with the warning of fewer accepted
    // than asked. B = diag(1, 1, 0) condenses A = tridiag(-1, 2, -1) to [[2, -1], [-1, 3/2]], whose
    // eigenvalues are (7 -+ sqrt 17)/4.
    Pencil p = second_difference(3, false);
    // Both settings are needed: ksb makes run_subspace store B on the profile of A, and mip[1]
    // tells the solver so.
    p.ksb = 1;
    p.B(3, 3) = 0.0;
    Listing out;
    SubspaceCall c;
    c.solver = Solver::SSSIT;
    c.mip[1] = 1;
    c.mip[4] = 1;
    c.neval = 3, c.niv = 3;
    c.lpu = out.LPU;
    run_subspace(p, c);
    // 1 is the warning of fewer accepted than asked, not an error: info[0] = 2 pairs are valid,
    // and only those are compared.
    EXPECT_EQ(c.ierr, 1);
    EXPECT_EQ(c.info[0], 2);
    // The condensed matrix has trace 7/2 and determinant 2, so its eigenvalues are 0.719 and
    // 2.781.
    EXPECT_NEAR(c.evl[0], (7.0 - std::sqrt(17.0)) / 4.0, 1e-12);
    EXPECT_NEAR(c.evl[1], (7.0 + std::sqrt(17.0)) / 4.0, 1e-12);
    EXPECT_TRUE(testing::contains(out.lines(), "     ONLY    2  EIGENVALUES ACCEPTED"));
    EXPECT_TRUE(testing::contains(out.lines(), "     (THE REQUESTED NUMBER WAS    3  )"));
}

// -- locking --

// The skyline pencil, counting the columns of every substitution and keeping the accepted
// eigenvalues as they stood before it.
class CountingPencil : public SkylinePencil {
public:
    // EVL is kept as a bare pointer, so it must be the array the solver writes its eigenvalues
    // into, hold NIV values and stay in place while the pencil is used.
    CountingPencil(double* A, const double* B, const int* MSKY, int N, const double* EVL, int NIV)
        : SkylinePencil(A, B, MSKY, N, 2), evl_(EVL), niv_(NIV) {}
    // Records first and then delegates, so that the values are those of the iteration before and
    // the solution itself is unchanged.
    void solve(double* X, int M, double EPS, double* W, int u, int& IERR) override {
        columns.push_back(M);
        before.emplace_back(evl_, evl_ + niv_);
        SkylinePencil::solve(X, M, EPS, W, u, IERR);
    }
    // Entry i of columns and entry i of before belong to the same substitution.
    std::vector<int> columns;
    std::vector<std::vector<double>> before;

private:
    const double* evl_;
    int niv_;
};

TEST(SubspaceIteration, LockedEigenpairsStayAsAcceptedAndLeaveTheSubstitutions) {
    const Pencil p = second_difference(50, false);
    for (int locking : {0, 1}) {
        test::Skyline a = test::skyline_of(p.A);
        std::vector<double> b(50, 1.0), evl(6), everr(6), x(300), work(2000);
        const int mip[6] = {1, 2, 2, 0, 2, locking};
        double rtol[2] = {0, 0}, shift = 0.0;
        int info[4], ierr = 0, niv = 6;
        // It is given evl.data(), the same array that goes to subspace_locking; with another array
        // the snapshots would show nothing of the run.
        CountingPencil P(a.s.data(), b.data(), a.msky.data(), 50, evl.data(), 6);
        // The shared iteration is called directly, since MSSIT takes plain arrays and offers no
        // place for a pencil of the test's own.
        subspace_locking(P, a.s.data(), b.data(), rtol, mip, info, evl.data(), everr.data(), x.data(),
                         work.data(), shift, 50, 3, niv, 0, 0, ierr);
        ASSERT_EQ(ierr, 0);
        ASSERT_GE(info[0], 3);
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(evl[k - 1], lambda_identity(k, 50), 1e-10 * lambda_identity(k, 50));
        // One substitution per iteration, so the index into the records is the iteration counted
        // from 0.
        EXPECT_EQ(static_cast<int>(P.columns.size()), info[3]);
        if (locking == 0) {
            for (int m : P.columns) EXPECT_EQ(m, 6);
            continue;
        }
        // NIV - L + 1 columns: L - 1 locked, and their eigenvalues never change again
        int previous = 6;
        bool locked_some = false;
        for (std::size_t it = 0; it < P.columns.size(); ++it) {
            // Six vectors in all, so a substitution with 4 columns means that 2 are locked.
            const int m = P.columns[it], nlocked = 6 - m;
            // The number of columns may not grow: a locked pair is never taken back into the
            // iteration.
            EXPECT_LE(m, previous);
            previous = m;
            locked_some = locked_some || nlocked > 0;
            // Exact equality with the final value. With 2 locked, the first two values seen before
            // this substitution must already be the ones returned at the end.
            for (int k = 0; k < nlocked; ++k) EXPECT_EQ(P.before[it][k], evl[k]) << it << " " << k;
        }
        // Keeps the checks above from passing merely because nothing was ever locked.
        EXPECT_TRUE(locked_some);
    }
}

// A chain of n springs k fixed at one end with lumped masses m (m/2 at the free end), the masses
// small against the stiffness as the rotary inertias of a tube against its torsional stiffness:
// lambda_j = (4k/m) sin^2((2j-1) pi / (4n)). With locking the active vectors are kept off the locked
// ones; left alone, inverse iteration pulls them onto the lowest locked vector, which then comes back
// twice or makes the projected B singular.
TEST(SubspaceIteration, LockingKeepsTheActiveVectorsOffTheLockedOnes) {
    const int n = 8;
    const double k = 2.811e7, m = 6.83e-4; // N m/rad and kg m2 of the tube chain
    Pencil p;
    p.A = test::tridiagonal(n, -k, 2.0 * k);
    // The free end is held by one spring instead of two, so its diagonal is k and not 2k.
    p.A(n, n) = k;
    p.B = Dense(n);
    for (int i = 1; i <= n; ++i) p.B(i, i) = i < n ? m : m / 2.0;
    p.ksb = 2;
    for (Solver solver : {Solver::MSSIT, Solver::SPRSIT})
        for (int locking : {0, 1})
            for (int ipd : {1, 2}) {
                SubspaceCall c;
                c.solver = solver;
                // The fresh random vector after each iteration carries a share of the locked
                // modes, which is what the solver has to remove.
                c.mip[2] = -1;
                c.mip[4] = ipd;
                c.mip[5] = locking;
                c.neval = 3, c.niv = 6;
                run_subspace(p, c);
                const std::string what = std::string(name_of(solver)) + " lock " + std::to_string(locking) +
                                         " ipd " + std::to_string(ipd);
                ASSERT_EQ(c.ierr, 0) << what;
                ASSERT_GE(c.info[0], 3) << what;
                for (int j = 1; j <= 3; ++j) {
                    // For j = 1 the angle is pi / 32 and its squared sine 0.00961; times 4k / m =
                    // 1.647e11 this gives a lowest eigenvalue of about 1.58e9.
                    const double s = std::sin((2 * j - 1) * std::numbers::pi / (4 * n));
                    const double exact = 4.0 * k / m * s * s;
                    EXPECT_NEAR(c.evl[j - 1], exact, 1e-9 * exact) << what << " " << j;
                }
                EXPECT_LT(relative_residual(p, c, 3), 1e-4) << what;
            }
}

// -- agreement of the three solvers on a random banded pencil --

TEST(SubspaceIteration, ThreeSolversAgreeOnARandomBandedPencilWithItsSturmCount) {
    const int n = 200, w = 4;
    Pencil p;
    p.w = w;
    p.ksb = 1;
    // a stiffness-like A (second differences plus a small random banded part) and a random banded
    // mass B with unit mean diagonal: the lowest eigenvalues stand apart like those of a structure
    p.A = test::random_spd(n, w, 1.0, 11);
    const Dense lap = test::tridiagonal(n, -1.0, 2.0);
    // Both matrices are dense arrays of the same order, so they can be combined element by
    // element. The weights 100 and 0.01 leave the second differences in charge and the random part
    // as a disturbance.
    for (std::size_t k = 0; k < p.A.a.size(); ++k) p.A.a[k] = 100.0 * lap.a[k] + 0.01 * p.A.a[k];
    p.B = test::random_spd(n, w, 3.0, 12);
    double mean = 0.0;
    for (int i = 1; i <= n; ++i) mean += p.B(i, i) / n;
    // Division by a positive number keeps B positive definite and brings the mean of its diagonal
    // to 1.
    for (double& v : p.B.a) v /= mean;
    std::vector<SubspaceCall> calls;
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
        SubspaceCall c;
        c.solver = solver;
        c.mip[1] = 1;
        // The default limit is too low for a tolerance of 1e-14 to be relied on, so it is raised.
        c.mip[3] = 150;
        // Accepting an eigenvalue's change leaves its vector with about the square root of that
        // accuracy, reduced by the ratio of the third to the first unused eigenvalue: a tight
        // tolerance and many vectors bring the residuals down to 1e-8.
        c.rtol[0] = 1e-14;
        c.neval = 3;
        c.niv = 30;
        run_subspace(p, c);
        ASSERT_EQ(c.ierr, 0) << name_of(solver);
        EXPECT_LE(relative_residual(p, c, 3), 1e-8) << name_of(solver);
        calls.push_back(c);
    }
    for (int k = 0; k < 3; ++k) {
        // SSSIT, the first call, serves as the reference for the other two.
        EXPECT_NEAR(calls[1].evl[k], calls[0].evl[k], 1e-9 * calls[0].evl[k]) << k;
        EXPECT_NEAR(calls[2].evl[k], calls[0].evl[k], 1e-9 * calls[0].evl[k]) << k;
    }
    // Sturm count: exactly three eigenvalues below (1 + 1e-6) lambda_3
    test::Skyline a = test::skyline_of(p.A);
    const std::vector<double> b = test::on_profile(p.B, a.msky);
    // The margin of 1e-6 is far wider than the 1e-9 to which the solvers agree, so lambda_3 itself
    // is certain to be counted.
    const double sigma = (1.0 + 1e-6) * calls[0].evl[2];
    // Forms A - sigma B in place. This works index by index only because B was laid out on the
    // profile of A.
    for (std::size_t k = 0; k < a.s.size(); ++k) a.s[k] -= sigma * b[k];
    int nneg = -1, ierr = 1;
    // B is positive definite, so by the law of inertia the number of negative pivots of A - sigma
    // B is the number of eigenvalues below sigma. A mode skipped by all three solvers alike would
    // make it larger than 3.
    SKYSOL(a.s.data(), nullptr, a.msky.data(), 1e-12, n, n, 1, 0, 1, nneg, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(nneg, 3);
}

// -- prints --

const std::vector<std::string> kStars{"     *******************************************"};

TEST(SubspacePrints, BannersLineByLine) {
    // Five equations with 9 stored elements; the printed average bandwidth is the integer quotient
    // 9 / 5 = 1.
    const std::vector<int> msky{1, 3, 5, 7, 9};
    const int mip[6] = {2, 2, -2, 0, 2, 1};
    std::vector<std::string> frame = {"1", kStars[0], ""};
    // The part common to the three banners: a starred frame around a title and two lines of
    // description, opened by the line with 1.
    auto banner = [&](const std::string& title, const std::string& l1, const std::string& l2) {
        std::vector<std::string> v = frame;
        v.insert(v.end(), {title, l1, l2, "", kStars[0], "", ""});
        return v;
    };
    std::vector<std::string> sssit =
        banner("     PRINT FROM  Q U R  LIBRARY ROUTINE SSSIT", "             GENERAL EIGENPROBLEM BY",
               "           STANDARD SUBSPACE ITERATION");
    sssit.insert(sssit.end(),
                 {"     MATRIX DIMENSION  :    5", "     AVERAGE BANDWIDTH :    1",
                  "     FORM OF B-MATRIX  :  DIAGONAL", "", "     START VECTOR CODE         :   -2",
                  "     REQUESTED EIGENVALUES     :    3", "     NO. OF ITERATION VECTORS  :    6",
                  "     MAX. NUMBER OF ITERATIONS :    0", "     POS.DEF. INDICATOR        :    2", "",
                  "     SHIFT VALUE               :  1.000E-03"});
    EXPECT_EQ(testing::capture_unit(17, [&] { SSSINP(msky.data(), mip, 0.001, 5, 3, 6, 17); }), sssit);

    std::vector<std::string> mssit =
        banner("     PRINT from  Q U R  library routine MSSIT", "             general eigenproblem by",
               "               SUBSPACE ITERATION");
    // Shared by MSSIT and SPRSIT. The text is compared letter by letter, spelling included, so a
    // change in the print routines has to be repeated here. The last line belongs to the locking
    // switch, mip[5] = 1.
    const std::vector<std::string> controls{"",
                                            "     Start vector code         :   -2",
                                            "     Requested eignevalues     :    3",
                                            "     No. of iteration vectors  :    6",
                                            "     Max. number of iterations :    0",
                                            "     Pos.def. indicator        :    2",
                                            "",
                                            "     Shift value               : -2.500E+01",
                                            "",
                                            "     Converged eigenvectors are excluded from iteration"};
    mssit.insert(mssit.end(), {"     Matrix dimension  :    5", "     Average bandwidth :    1",
                               "     Form of B-matrix  :  diagonal"});
    mssit.insert(mssit.end(), controls.begin(), controls.end());
    EXPECT_EQ(testing::capture_unit(17, [&] { MSSINP(msky.data(), mip, -25.0, 5, 3, 6, 17); }), mssit);

    std::vector<std::string> sprsit =
        banner("     PRINT from  Q U R  library routine SPRSIT", "             general eigenproblem by",
               "               SUBSPACE ITERATION");
    sprsit.insert(sprsit.end(), {"     Matrix dimension     :    5", "     Stored elements in A :       14",
                                 "     Form of B-matrix     :  diagonal"});
    sprsit.insert(sprsit.end(), controls.begin(), controls.end());
    // SPSINP takes the number of stored elements, 14, where the skyline banners take the profile.
    EXPECT_EQ(testing::capture_unit(17, [&] { SPSINP(14, mip, -25.0, 5, 3, 6, 17); }), sprsit);
}

TEST(SubspacePrints, SummaryAndIterationTables) {
    const double evl[2] = {0.5, -2.0}, everr[2] = {0.0, 1.5e-3}, rtol[3] = {1e-10, 1e-10, 1e-12};
    // Four different values, so that two counts printed in each other's place would be noticed.
    const int info[4] = {2, 1, 0, 7};
    // The same two rows close the SSSIT summary and the iteration table; a negative value is
    // included to show the place of the sign.
    const std::vector<std::string> rows{"      1   5.00000000000000E-01     0.0000E+00",
                                        "      2  -2.00000000000000E+00     1.5000E-03"};
    std::vector<std::string> out{"",
                                 "",
                                 "",
                                 "",
                                 "     *************",
                                 "     LEAVING SSSIT",
                                 "     *************",
                                 "",
                                 "     NO. OF EIGENVALUES ACCEPTED           :    2",
                                 "     NO. OF EIGENVALUES SMALLER THAN SHIFT :    1",
                                 "     NO. OF ZERO ELEMENTS IN DIAG.(B)      :    0",
                                 "     NO. OF ITERATIONS                     :    7",
                                 "",
                                 "     RELATIVE EIGENVALUE TOLERANCE    :  1.000E-10",
                                 "     RELATIVE SINGULARITY TOLERANCE   :  1.000E-10",
                                 "     RELATIVE EIGENVALUE TOLERANCE",
                                 "     FOR THE REDUCED EIGENPROBLEM     :  1.000E-12",
                                 "",
                                 "",
                                 "              COMPUTED             RELATIVE",
                                 "              EIGENVALUES          ERRORS",
                                 ""};
    out.insert(out.end(), rows.begin(), rows.end());
    EXPECT_EQ(testing::capture_unit(17, [&] { SSSOUT(evl, everr, rtol, info, 2, 17); }), out);

    std::vector<std::string> it{
        "",
        "",
        "",
        "",
        "     ******************",
        "     Iteration no.    4",
        "     ******************",
        "",
        "",
        "     Number of accepted eigenvalues :    1   (max. rel. error =  1.000E-10 )",
        "",
        "",
        "               Computed            Relative",
        "              eigenvalues           error",
        ""};
    it.insert(it.end(), rows.begin(), rows.end());
    // Iteration 4 with 1 accepted pair, while both rows are still printed.
    EXPECT_EQ(testing::capture_unit(17, [&] { MSSITP(evl, everr, 1e-10, 2, 4, 1, 17, 1); }), it);

    const std::vector<std::string> sprsit_out =
        testing::capture_unit(17, [&] { SPSOUT(evl, everr, rtol, info, 2, 17); });
    const std::vector<std::string> sprsit_head{"",
                                               "",
                                               "",
                                               "",
                                               "     **************",
                                               "     Leaving SPRSIT",
                                               "     **************",
                                               "",
                                               "     No. of eigenvalues accepted           :    2"};
    // Needed before the slice below, which would run past the end of a shorter listing.
    ASSERT_GE(sprsit_out.size(), sprsit_head.size());
    EXPECT_EQ(std::vector<std::string>(sprsit_out.begin(), sprsit_out.begin() + sprsit_head.size()),
              sprsit_head);
    EXPECT_TRUE(testing::contains(sprsit_out, "     during factorization                  :  1.000E-10"));
}

TEST(SubspacePrints, NumberedMessagesAndTheirErrorWords) {
    using Fn = void (*)(int, int, int, int, int, int&);
    const struct {
        Fn fn;
        // i1 to i3 fill the numbers of the message in the order they are printed: code 15 with 9
        // and 4 reports NIV = 9 against 4 finite eigenvalues. ierr is the error word the code must
        // set.
        int code, i1, i2, i3, ierr;
        std::vector<std::string> lines; // after the head
    } cases[] = {
        {SSSERR,
         13,
         -1,
         0,
         0,
         -1,
         {"     ILLEGAL OR INCONSISTENT INPUT PARAMETERS",
          "     KSA =   -1  AND  NEVAL =    0  ARE INCONSISTENT"}},
        {SSSERR, 21, 0, 0, 0, -2, {"     ERROR DURING FACTORIZATION OF MATRIX A"}},
        {SSSERR,
         23,
         7,
         0,
         0,
         -4,
         {"     ERROR DURING MATRIX MULTIPLICATION", "     OR SUBSTITUTION IN ITERATION NO.    7"}},
        {SSSERR,
         24,
         12,
         0,
         0,
         -5,
         {"     ERROR DURING SOLUTION OF REDUCED EIGENPROBLEM", "     IN ITERATION NO.   12"}},
        {SSSERR, 30, 0, 0, 0, -5, {"     ERROR DURING DIRECT (JACOBI) SOLUTION"}},
        {MSSERR,
         13,
         -1,
         0,
         0,
         -1,
         {"     Illegal or inconsistent input parameters",
          "     KSA =   -1  and  NEVAL =    0  are inconsistent"}},
        {MSSERR,
         15,
         9,
         4,
         0,
         -1,
         {"     Illegal or inconsistent input parameters",
          "     Parameter  NIV (=    9 ) exceeds the number of", "     finite eigenvalues (=   4 )"}},
        {MSSERR, 21, 0, 0, 0, -2, {"     Error during factorization of matrix A"}},
        {MSSERR,
         23,
         0,
         0,
         0,
         -4,
         {"     Error during matrix multiplication", "     or substitution in iteration no.   0"}},
        {MSSERR,
         24,
         3,
         0,
         0,
         -5,
         {"     Error during solution of reduced eigenproblem", "     in iteration no.   3"}},
        {MSSERR, 27, 0, 0, 0, -3, {"     Matrix B is not positive definite"}},
        {MSSERR,
         28,
         5,
         0,
         0,
         -5,
         {"     Error during solution of reduced (inverse) eigenproblem", "     in iteration no.   5"}},
        {SPSERR, 30, 0, 0, 0, -5, {"     Error during direct (GENHQL) solution"}},
        {SPSERR, 20, 0, 0, 0, -66, {"     Inconsistent sparse control information"}},
        {SPSERR,
         1,
         2,
         20,
         3,
         1,
         {"     Only    2  eigenvalues accepted", "     in   20  iterations",
          "     (the requested number was    3  )"}},
    };
    for (const auto& c : cases) {
        const bool sss = c.fn == SSSERR;
        const std::string name = sss ? "SSSIT" : (c.fn == MSSERR ? "MSSIT" : "SPRSIT");
        // The warning title is in mixed case only, which fits because the table's one entry with
        // code 1 is for SPSERR.
        const std::string title = c.code == 1 ? " *** WARNING from  Q U R  library routine " + name
                                  : sss       ? kSssitError
                                              : " *** ERROR return from  Q U R  library routine " + name;
        int ierr = -66; // code 20 leaves the sparse routine's code
        const std::vector<std::string> lines =
            testing::capture_unit(17, [&] { c.fn(c.code, c.i1, c.i2, c.i3, 17, ierr); });
        EXPECT_EQ(ierr, c.ierr) << name << c.code;
        EXPECT_EQ(lines, head(title, c.lines)) << name << c.code;
        // silent: the same error word, nothing written
        int quiet = -66;
        // Unit 0 suppresses the text but not the error word, which callers still depend on.
        EXPECT_TRUE(testing::capture_unit(17, [&] { c.fn(c.code, c.i1, c.i2, c.i3, 0, quiet); }).empty());
        EXPECT_EQ(quiet, c.ierr);
    }
}

TEST(SubspacePrints, ARunPrintsItsBannerIterationsAndSummary) {
    const Pencil p = second_difference(50, false);
    for (Solver solver : {Solver::SSSIT, Solver::MSSIT, Solver::SPRSIT}) {
        Listing out;
        SubspaceCall c;
        c.solver = solver;
        // Level 2 adds a table for each iteration to the banner and the summary.
        c.ipsw = 2;
        c.lpu = out.LPU;
        run_subspace(p, c);
        ASSERT_EQ(c.ierr, 0);
        const std::vector<std::string> lines = out.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "1");
        const bool s = solver == Solver::SSSIT;
        // one iteration table per iteration before the last, then the summary
        int tables = 0;
        // rfind with position 0 matches only at the start of the line, so the comparison is a test
        // for the prefix.
        for (const auto& l : lines)
            tables += l.rfind(s ? "     ITERATION NO." : "     Iteration no.", 0) == 0;
        // The last iteration prints no table of its own, its values being those of the summary: 7
        // iterations would give 6 tables.
        EXPECT_EQ(tables, c.info[3] - 1) << name_of(solver);
        EXPECT_TRUE(testing::contains(
            lines, s ? "     LEAVING SSSIT"
                     : (solver == Solver::MSSIT ? "     Leaving MSSIT" : "     Leaving SPRSIT")));
    }
}

} // namespace
} // namespace zerin
