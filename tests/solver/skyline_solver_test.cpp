// The profile solver: LDL' with condensation, Cholesky, products and the Lanczos operator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "platform/errors.hpp"
#include "skyline_helpers.hpp"
#include "solver/assembly.hpp"
#include "solver/dense_blocks.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/solver_front.hpp"

namespace zerin::test {
namespace {

struct SmallCase {
    const char* name;
    int n;
    std::vector<double> k; // dense, by columns
    double eps;
    int neq1;
    int ierr, ieqerr, nneg;
    double pivrat, detlog;
    std::vector<const char*> lines;
};

TEST(Msolve, SmallSystemsThroughTheFrontEnd) {
    const std::vector<SmallCase> cases = {
        {"chain", 3, {2, -1, 0, -1, 2, -1, 0, -1, 1}, 1e-12, 3, 0, 0, 0, 1.0 / 6.0, 0.0, {}},
        {"indefinite", 2, {1, 2, 2, 1}, 1e-12, 2, 0, 0, 1, 1.0 / 3.0, std::log10(3.0), {}},
        {"singular",
         2,
         {1, 1, 1, 1},
         1e-12,
         2,
         -3,
         2,
         0,
         0,
         0,
         {" *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE SKYSOL", "ZERO PIVOT ELEMENT IN EQUATION       2",
          "  *** ERROR IN MSOLVE ***"}},
        {"unstable",
         2,
         {1, 1, 1, 1 + 1e-8},
         1e-6,
         2,
         -4,
         2,
         0,
         0,
         0,
         {"EQUATION       2  FAILED THE STABILITY TEST", "  *** ERROR IN MSOLVE ***"}},
        {"unstable_not_tested", 2, {1, 1, 1, 1 + 1e-8}, 1e-6, 1, 0, 0, 0, 1e-8, -8.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listing out;
        Profile p = to_profile(c.k, c.n);
        int ieq = -7, nneg = -1, ierr = 0;
        double ratio = -1, det = -1;
        std::vector<double> b(c.n, 0.0);
        MSOLVE(1, 1, p.msky.data(), ieq, p.a.data(), b.data(), nullptr, c.eps, c.n, c.neq1, 1, nneg, ratio,
               det, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        const std::string text = out.text();
        for (const char* line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        if (c.ierr != 0) {
            EXPECT_EQ(ieq, c.ieqerr);
            continue;
        }
        EXPECT_EQ(text, "");
        EXPECT_EQ(nneg, c.nneg);
        EXPECT_NEAR(ratio, c.pivrat, 1e-7 * c.pivrat);
        EXPECT_NEAR(det, c.detlog, 1e-6);
    }
}

TEST(Msolve, ChainSolvesToOneTwoThreeAndNamesNegativePivots) {
    Profile p = to_profile({2, -1, 0, -1, 2, -1, 0, -1, 1}, 3);
    EXPECT_EQ(p.msky, (std::vector<int>{1, 3, 5}));
    std::vector<double> b = {0, 0, 1};
    int ieq = 0, nneg = 0, ierr = 0;
    double ratio = 0, det = 0;
    for (int job : {1, 5, 6})
        MSOLVE(1, job, p.msky.data(), ieq, p.a.data(), b.data(), nullptr, 1e-12, 3, 3, 1, nneg, ratio, det, 0,
               ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], i + 1.0, 1e-13);

    Profile q = to_profile({1, 2, 2, 1}, 2);
    MSOLVE(1, 1, q.msky.data(), ieq, q.a.data(), b.data(), nullptr, 1e-12, 2, 2, 1, nneg, ratio, det, 0,
           ierr);
    int count = -1, list[2] = {0, 0};
    GETNND(1, q.msky.data(), q.a.data(), 2, count, list, 0, ierr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], 2);
}

// Partial elimination gives the condensed matrix and load; putting the condensed solution back
// recovers the full solution.
TEST(Skysol, CondensationMatchesTheDenseSchurComplement) {
    const int n = 7, nc = 3, ni = n - nc;
    const std::vector<double> d = ragged_spd({0, 0, 1, 0, 2, 1, 3}, 5);
    Profile p = to_profile(d, n);
    std::vector<double> f = {1, -2, 3, 0.5, -1, 2, 4};
    int nneg = 0, ierr = 0;
    std::vector<double> b = f;
    SKYSOL(p.a.data(), b.data(), p.msky.data(), 1e-12, n, ni, 1, 0, 2, nneg, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<double> s(nc * nc), fc(nc);
    EXSEM(p.a.data(), p.msky.data(), n, nc, 0, s.data(), ierr);
    EXSEV(b.data(), n, nc, 0, fc.data(), ierr);
    ASSERT_EQ(ierr, 0);
    // dense K_cc - K_ci Kii^-1 K_ic and f_c - K_ci Kii^-1 f_i
    std::vector<double> kii(ni * ni);
    for (int j = 0; j < ni; ++j)
        for (int i = 0; i < ni; ++i) kii[j * ni + i] = d[j * n + i];
    for (int c = 0; c < nc; ++c) {
        std::vector<double> kic(ni);
        for (int i = 0; i < ni; ++i) kic[i] = d[(ni + c) * n + i];
        const auto y = dense_solve(kii, kic, ni); // Kii^-1 K_ic(:, c)
        double fref = f[ni + c];
        for (int i = 0; i < ni; ++i) fref -= y[i] * f[i];
        EXPECT_NEAR(fc[c], fref, 1e-12 * std::fabs(fref) + 1e-14);
        for (int r = 0; r < nc; ++r) {
            double ref = d[(ni + c) * n + ni + r];
            for (int i = 0; i < ni; ++i) ref -= d[(ni + r) * n + i] * y[i];
            EXPECT_NEAR(s[c * nc + r], ref, 1e-12 * std::fabs(ref));
        }
    }
    const auto xc = dense_solve(s, fc, nc);
    INSEV(xc.data(), n, nc, 0, b.data(), ierr);
    SKYSOL(p.a.data(), b.data(), p.msky.data(), 1e-12, n, ni, 1, 0, 6, nneg, ierr);
    const auto x = dense_solve(d, f, n);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);
    EXSEM(p.a.data(), p.msky.data(), n, 0, 0, s.data(), ierr);
    EXPECT_EQ(ierr, -1);
}

// A diagonally dominant profile of N equations whose columns reach up to REACH rows above their
// diagonal, the tops drawn from RNG.
Profile ragged_profile(int N, int REACH, std::mt19937& RNG) {
    std::vector<int> tops(N);
    for (int j = 0; j < N; ++j)
        tops[j] = j == 0 ? 0 : std::uniform_int_distribution<int>(std::max(0, j - REACH), j)(RNG);
    return to_profile(ragged_spd(tops, 3), N);
}

// The Crout factor of P formed one entry at a time, each sum in index order from 0.0, the leading
// NEQ1 equations eliminated and the trailing block condensed.
std::vector<double> one_entry_at_a_time(const Profile& p, int neq1) {
    std::vector<double> r = p.a;
    const auto top = [&](int j) { return j == 1 ? 1 : j - (p.msky[j - 1] - p.msky[j - 2]) + 1; };
    const auto at = [&](int i, int j) -> double& { return r[p.msky[j - 1] - j + i - 1]; }; // 1-based
    for (int j = 2; j <= p.n; ++j) {
        if (top(j) == j) continue;
        for (int i = top(j) + 1; i < j; ++i) {
            const int r0 = std::max(top(i), top(j)), r1 = std::min(i - 1, neq1);
            double s = 0.0;
            for (int k = r0; k <= r1; ++k) s += at(k, i) * at(k, j);
            if (r1 >= r0) at(i, j) -= s;
        }
        double s = 0.0;
        for (int k = top(j); k <= std::min(j - 1, neq1); ++k) {
            const double t = at(k, j), u = t / at(k, k);
            at(k, j) = u;
            s += t * u;
        }
        at(j, j) -= s;
    }
    return r;
}

// The factor is the Crout factor formed one entry at a time, each sum in index order, bit for bit:
// a ragged profile of 37 equations (columns of height 1 to full, tops in any order), eliminated whole
// and condensed to its last 7 and last 28 equations; and a band of 90 equations whose columns reach
// up to 40 rows (many columns reduced in several groups of entries, the groups' own rows read by the
// entries below them), eliminated whole and condensed to its last 12.
TEST(Skysol, FactorIsTheOneEntryAtATimeCroutFactorBitForBit) {
    struct Case {
        int n, seed, reach;
        std::vector<int> neq1s;
    };
    for (const Case& c : {Case{37, 11, 37, {37, 30, 9}}, Case{90, 5, 40, {90, 78}}}) {
        const int n = c.n;
        std::mt19937 rng(c.seed);
        const Profile p = ragged_profile(n, c.reach, rng);
        for (const int neq1 : c.neq1s) {
            SCOPED_TRACE(::testing::Message() << "n " << n << ", neq1 " << neq1);
            const std::vector<double> r = one_entry_at_a_time(p, neq1);
            Profile f = p;
            int nneg = 0, ierr = 0;
            SKYSOL(f.a.data(), nullptr, f.msky.data(), 1e-12, n, neq1, 1, 0, 1, nneg, ierr);
            ASSERT_EQ(ierr, 0);
            for (std::size_t k = 0; k < r.size(); ++k) ASSERT_EQ(f.a[k], r[k]) << "word " << k;
        }
    }
}

// The factor A and the one-entry-at-a-time Crout factor CROUT bit for bit (a NaN where the other has
// one, and the same NaN).
void expect_same_bits(const std::vector<double>& a, const std::vector<double>& crout) {
    ASSERT_EQ(a.size(), crout.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(std::isnan(a[k]), std::isnan(crout[k])) << "word " << k;
        if (!std::isnan(crout[k])) {
            ASSERT_EQ(a[k], crout[k]) << "word " << k;
        }
    }
    EXPECT_EQ(std::memcmp(a.data(), crout.data(), a.size() * sizeof(double)), 0);
}

// Neighbouring columns reduced together (two or four at once, as the processor allows), with the
// shapes of a shell model's profile: nodes of six columns sharing their top, the nodes reaching
// 0 to 70 rows up, a third of them with columns of their own tops; a third of the entries inside the
// profile zero (the sums run through them). The factor is the one-entry-at-a-time Crout factor bit
// for bit: eliminated whole, condensed to its last 9 and 40 equations (trailing columns whose sums
// stop at the leading block), and through SKYCND.
TEST(Skysol, ColumnsReducedTogetherGiveTheOneEntryAtATimeFactorBitForBit) {
    const int n = 160;
    std::mt19937 rng(23);
    std::vector<int> tops(n);
    for (int node = 0; node * 6 < n; ++node) {
        const int first = node * 6, ntop = std::max(0, first - std::uniform_int_distribution<int>(0, 70)(rng));
        const bool ragged = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
        for (int j = first; j < std::min(n, first + 6); ++j)
            tops[j] = std::min(j, ragged ? std::uniform_int_distribution<int>(ntop, ntop + 12)(rng) : ntop);
    }
    std::vector<double> d = ragged_spd(tops, 7);
    for (int j = 0; j < n; ++j)
        for (int i = tops[j] + 1; i < j; ++i)
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) d[j * n + i] = d[i * n + j] = 0.0;
    const Profile p = to_profile(d, n);
    for (const int neq1 : {n, n - 9, n - 40}) {
        SCOPED_TRACE(::testing::Message() << "neq1 " << neq1);
        const std::vector<double> r = one_entry_at_a_time(p, neq1);
        Profile f = p;
        int nneg = 0, ierr = 0;
        SKYSOL(f.a.data(), nullptr, f.msky.data(), 1e-12, n, neq1, 1, 0, 1, nneg, ierr);
        ASSERT_EQ(ierr, 0);
        expect_same_bits(f.a, r);
        if (neq1 == n) continue;
        Profile parts = p;
        SKYSOL(parts.a.data(), nullptr, parts.msky.data(), 1e-12, neq1, neq1, 1, 0, 1, nneg, ierr);
        ASSERT_EQ(ierr, 0);
        ASSERT_EQ(SKYCND(parts.a.data(), parts.msky.data(), n, neq1), 0);
        expect_same_bits(parts.a, r);
    }
}

// An infinite entry (2, 20) of a band (columns 11 rows high, none other reaching row 2) condensed to
// its last 33 equations, whose columns 40 to 43 reach far up, 40 to row 1, the others to row 5:
// column 20's quotient in row 2 is infinite, and so is what reads it with a number, column 40's row
// 20; columns 41 to 43 read column 20 only from row 5 on and stay numbers. The factor is the
// one-entry-at-a-time Crout factor bit for bit.
TEST(Skysol, InfiniteEntryReachesTheEntriesThatReadItAndNoOthers) {
    const int n = 48, neq1 = 15;
    std::vector<int> tops(n);
    for (int j = 0; j < n; ++j) tops[j] = std::min(j, std::max(2, j - 10));
    tops[0] = 0;
    tops[19] = 0;
    tops[39] = 0;
    tops[40] = tops[41] = tops[42] = 4;
    std::vector<double> d = ragged_spd(tops, 5);
    d[19 * n + 1] = d[1 * n + 19] = INFINITY;
    const Profile p = to_profile(d, n);
    const std::vector<double> r = one_entry_at_a_time(p, neq1);
    const auto word = [&](int i, int j) { return p.msky[j - 1] - j + i - 1; }; // entry (i, j), 1-based
    EXPECT_TRUE(std::isinf(r[word(2, 20)]) && !std::isfinite(r[word(20, 40)]));
    for (int j = 41; j <= 43; ++j)
        for (int i = 5; i <= j; ++i) EXPECT_TRUE(std::isfinite(r[word(i, j)])) << "entry " << i << ", " << j;
    Profile f = p;
    int nneg = 0, ierr = 0;
    SKYSOL(f.a.data(), nullptr, f.msky.data(), 1e-12, n, neq1, 1, 0, 1, nneg, ierr);
    ASSERT_EQ(ierr, 0);
    expect_same_bits(f.a, r);
}

// The leading equations factorised alone (and a vector reduced with them) and the trailing columns
// condensed after: the factor and the leading rows of the vector of one factorisation of the whole,
// bit for bit; the trailing rows of the vector are left as they were. SKYCND refuses a leading count
// outside the matrix and does nothing when there is no trailing equation.
TEST(Skycnd, LeadingFactorThenCondensationIsTheWholeFactorBitForBit) {
    struct Case {
        int n, seed, reach, neq1;
    };
    for (const Case& c :
         {Case{37, 11, 37, 30}, Case{37, 11, 37, 9}, Case{90, 5, 40, 78}, Case{24, 3, 6, 23}}) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << ", neq1 " << c.neq1);
        const int n = c.n;
        std::mt19937 rng(c.seed);
        const Profile p = ragged_profile(n, c.reach, rng);
        std::vector<double> b0(n);
        for (int i = 0; i < n; ++i) b0[i] = std::uniform_real_distribution<double>(-1.0, 1.0)(rng);
        Profile whole = p, parts = p;
        std::vector<double> bw = b0, bp = b0;
        int nneg = 0, ierr = 0;
        SKYSOL(whole.a.data(), bw.data(), whole.msky.data(), 1e-12, n, c.neq1, 1, 0, 2, nneg, ierr);
        ASSERT_EQ(ierr, 0);
        SKYSOL(parts.a.data(), bp.data(), parts.msky.data(), 1e-12, c.neq1, c.neq1, 1, 0, 2, nneg, ierr);
        ASSERT_EQ(ierr, 0);
        // the trailing columns are untouched until they are condensed
        for (int k = parts.msky[c.neq1 - 1]; k < parts.msky[n - 1]; ++k) ASSERT_EQ(parts.a[k], p.a[k]);
        ASSERT_EQ(SKYCND(parts.a.data(), parts.msky.data(), n, c.neq1), 0);
        for (std::size_t k = 0; k < whole.a.size(); ++k) ASSERT_EQ(parts.a[k], whole.a[k]) << "word " << k;
        for (int i = 0; i < n; ++i) ASSERT_EQ(bp[i], i < c.neq1 ? bw[i] : b0[i]) << "row " << i + 1;
    }
    Profile p = to_profile({2, -1, -1, 2}, 2);
    const std::vector<double> a0 = p.a;
    EXPECT_EQ(SKYCND(p.a.data(), p.msky.data(), 2, 0), -1);
    EXPECT_EQ(SKYCND(p.a.data(), p.msky.data(), 2, 3), -1);
    EXPECT_EQ(SKYCND(p.a.data(), p.msky.data(), 2, 2), 0);
    EXPECT_EQ(p.a, a0);
}

// A pivot that fails the stability test in a column that is reduced together with the next ones
// (each place in a run of two or four): the failing equation is named, and the columns after it are
// left as the input had them (as when the columns are taken one after the other).
TEST(Skysol, FailedPivotLeavesTheNextColumnAsItWas) {
    const int n = 30;
    for (const int bad : {20, 21, 22, 23, 24}) {
        SCOPED_TRACE(::testing::Message() << "column " << bad);
        std::vector<double> d(n * n, 1.0);
        for (int j = 0; j < n; ++j) d[j * n + j] = j + 1 == bad ? 1.0 : 2.0 * n + 1;
        Profile p = to_profile(d, n);
        const std::vector<double> a0 = p.a;
        int nneg = 0, ierr = 0;
        SKYSOL(p.a.data(), nullptr, p.msky.data(), 0.9, n, n, 1, 0, 1, nneg, ierr);
        EXPECT_EQ(ierr, -4);
        EXPECT_EQ(nneg, bad);
        for (int k = p.msky[bad - 1]; k < p.msky[n - 1]; ++k) ASSERT_EQ(p.a[k], a0[k]) << "word " << k;
    }
}

TEST(Skysol, RightHandSideCountIsCheckedAfterTheFactorisation) {
    Profile p = to_profile({2, -1, -1, 2}, 2);
    std::vector<double> b = {5, 6};
    int nneg = -3, ierr = 0;
    SKYSOL(p.a.data(), b.data(), p.msky.data(), 1e-12, 2, 2, 0, 0, 4, nneg, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(p.a[2], 2.0); // untouched
    SKYSOL(p.a.data(), b.data(), p.msky.data(), 1e-12, 2, 2, 0, 0, 3, nneg, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(p.a[2], 1.5); // factorised
    EXPECT_EQ(b[0], 5.0);
}

// Pointer arrays whose column is taller than its index, or of no height at all, are refused.
TEST(Skyline, IncorrectPointersAreRefusedByEveryRoutine) {
    for (const std::vector<int>& msky : {std::vector<int>{1, 3, 7}, std::vector<int>{1, 3, 3}}) {
        const std::vector<double> a0 = {4, 1, 4, 1, 1, 1, 4, 1};
        std::vector<double> a = a0, b(3, 1.0), c(3), w(3);
        int nneg = 0, ierr = 0, ieq = 0;
        Listing out;
        SKYSOL(a.data(), b.data(), msky.data(), 1e-12, 3, 3, 1, Listing::LPU, 1, nneg, ierr);
        EXPECT_EQ(ierr, -2);
        EXPECT_EQ(nneg, 3);
        PRESKY(a.data(), b.data(), c.data(), w.data(), msky.data(), 3, 1, 1, 1, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -2);
        a = a0;
        FACSKY(a.data(), msky.data(), 1e-12, 3, Listing::LPU, ieq, ierr);
        EXPECT_EQ(ierr, -4);
        EXPECT_EQ(ieq, 3);
        const std::string t = out.text();
        EXPECT_NE(t.find("INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)"), std::string::npos);
        EXPECT_NE(t.find("MSKY IN ERROR :  I, MSKY(I-1), MSKY(I) ="), std::string::npos);
        EXPECT_NE(t.find(" *** ERROR RETURN from  Q U R  LIBRARY routine FACSKY"), std::string::npos);
    }
}

// Checked builds hold the range each column's reduction reads and writes (its pointer's word back to
// the diagonal of its first row) to the array before the column is touched: a column whose skyline
// reaches outside the array stops with an internal fault naming it. The sanitizer build also holds
// the range to the memory the caller passed (its reduction loops are not instrumented).
TEST(Skysol, CheckedFactorisationStopsAtAColumnReachingOutsideTheArray) {
#ifndef ZERIN_CHECKED
    GTEST_SKIP() << "the column ranges are checked in checked builds only";
#else
    struct Case {
        const char* what;
        std::vector<int> msky;
        int words; // the caller's array
        const char* fault;
    };
    std::vector<Case> cases = {
        // column 3 ends at word 6 where the last column's diagonal puts the array's end at word 4
        {"a column past the array's last word",
         {1, 3, 6, 4},
         4,
         "skyline column 3 reaches entries 1..6 outside the array of 4 words"},
        // column 1's diagonal at word 0: column 2 would divide by the word before the array
        {"the first column's diagonal before the array",
         {0, 2, 4},
         4,
         "skyline column 2 reaches entries 0..2 outside the array of 4 words"},
    };
#ifdef ZERIN_SANITIZE
    // sound pointers, but the caller's array one word short of MSKY(NEQ)
    cases.push_back({"an array shorter than its pointers say",
                     {1, 3, 6},
                     5,
                     "skyline column 3 reaches entries 1..6 past the memory the caller passed for the array "
                     "of 6 words"});
    // the columns before the last lie in the array and are looked at first: the last one's range
    // reaches past them, into the word the array lacks
    cases.push_back({"a last column reaching past the array the columns before it were found in",
                     {1, 3, 5, 8},
                     7,
                     "skyline column 4 reaches entries 3..8 past the memory the caller passed for the array "
                     "of 8 words"});
#endif
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.msky.size());
        auto a = std::make_unique<double[]>(c.words); // exactly the words passed, nothing after them
        for (int k = 0; k < c.words; ++k) a[k] = k == 0 ? 4.0 : 1.0;
        int nneg = 0, ierr = 0;
        try {
            SKYSOL(a.get(), nullptr, c.msky.data(), 1e-12, n, n, 1, 0, 1, nneg, ierr);
            ADD_FAILURE() << c.what << ": not caught (IERR " << ierr << ")";
        } catch (const InternalFault& f) {
            EXPECT_NE(std::string(f.what()).find(c.fault), std::string::npos) << c.what << ": " << f.what();
        }
    }
#endif
}

TEST(Skyline, ZeroAndNegativeUnitsWriteNothing) {
    for (int lpu : {0, -1}) {
        Profile p = to_profile({1, 1, 1, 1}, 2);
        std::vector<double> b(2), a(4, 1.0), bb(4, 0.0);
        int nneg = 0, ierr = 0;
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        SKYSOL(p.a.data(), b.data(), p.msky.data(), 1e-12, 2, 2, 1, lpu, 1, nneg, ierr);
        EXPECT_EQ(ierr, -3);
        MADD(a.data(), bb.data(), 2, 2, 2, 2, 2, 1, 1, 1, 2, 2, lpu, 1, ierr);
        EXPECT_EQ(ierr, -2);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST(Facsky, CholeskyFactorSolvesAndMultiplies) {
    const int n = 6;
    const std::vector<double> d = ragged_spd({0, 0, 1, 3, 0, 4}, 11);
    Profile p = to_profile(d, n);
    std::vector<double> f = {1, 2, 3, 4, 5, 6}, x = f;
    int ieq = -1, ierr = 0;
    FACSKY(p.a.data(), p.msky.data(), 1e-12, n, 0, ieq, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ieq, 0);
    SKYFWD(p.a.data(), x.data(), p.msky.data(), n, 1);
    SKYBAK(p.a.data(), x.data(), p.msky.data(), n, 1);
    const auto ref = dense_solve(d, f, n);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], ref[i], 1e-13);
    // U'(U x) = A x
    std::vector<double> w(n), y(n), z(n);
    TSKYMB(p.a.data(), x.data(), y.data(), w.data(), p.msky.data(), n, 1, 1, 1, 0, ierr);
    TSKYMB(p.a.data(), y.data(), z.data(), w.data(), p.msky.data(), n, 1, 1, 2, 0, ierr);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(z[i], f[i], 1e-12);

    Profile bad = to_profile({1, 2, 2, 1}, 2);
    FACSKY(bad.a.data(), bad.msky.data(), 1e-12, 2, 0, ieq, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(ieq, 2);
    Profile near = to_profile({1, 1, 1, 1 + 1e-10}, 2);
    FACSKY(near.a.data(), near.msky.data(), 1e-6, 2, 0, ieq, ierr);
    EXPECT_EQ(ierr, -3);
}

TEST(Presky, StoresTheProductByOperation) {
    const int n = 5;
    const std::vector<double> d = ragged_spd({0, 0, 2, 1, 3}, 3);
    Profile p = to_profile(d, n);
    std::vector<double> b = {1, -1, 2, 0.5, 3, 2, 2, 2, 2, 2};
    const auto y1 = matvec(d, {b.begin(), b.begin() + n}, n), y2 = matvec(d, {b.begin() + n, b.end()}, n);
    struct Op {
        int iflag;
        double c0, s;
    };
    for (const Op op : {Op{1, 9, 1}, Op{-1, 9, -1}, Op{2, 9, 1}, Op{-2, 9, -1}}) {
        std::vector<double> c(2 * n, op.c0), w(n);
        int ierr = 0;
        PRESKY(p.a.data(), b.data(), c.data(), w.data(), p.msky.data(), n, 2, 1, op.iflag, 0, ierr);
        ASSERT_EQ(ierr, 0);
        const double base = std::abs(op.iflag) == 2 ? op.c0 : 0.0;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(c[i], base + op.s * y1[i], 1e-12);
            EXPECT_NEAR(c[n + i], base + op.s * y2[i], 1e-12);
        }
    }
    std::vector<double> c(2 * n, 0.0), w(n);
    int ierr = 0;
    PRESKY(p.a.data(), b.data(), c.data(), w.data(), p.msky.data(), n, 1, 1, 88, 0, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(w[i], y1[i], 1e-12);
    EXPECT_EQ(c[0], 0.0);
    PRESKY(p.a.data(), b.data(), c.data(), w.data(), p.msky.data(), n, 2, 1, 88, 0, ierr);
    EXPECT_EQ(ierr, -1);
    PRESKY(d.data(), b.data(), c.data(), w.data(), p.msky.data(), n, 1, 0, 1, 0, ierr); // diagonal kind
    EXPECT_DOUBLE_EQ(c[1], d[0 * n + 1] * b[1]);
}

// SPSMM against the dense operators: 1-4 with an LDL' stiffness factor and a Cholesky mass factor,
// 5-6 with a Cholesky stiffness factor and the mass matrix; a profile and a diagonal mass.
TEST(Spsmm, EveryOperationEqualsItsDenseProduct) {
    const int n = 5;
    const std::vector<double> k = ragged_spd({0, 0, 1, 2, 1}, 21);
    for (int ksb_kind : {1, 2}) {
        SCOPED_TRACE(ksb_kind);
        std::vector<double> m = ksb_kind == 2 ? std::vector<double>(n * n, 0.0) : k;
        if (ksb_kind == 2)
            for (int i = 0; i < n; ++i) m[i * n + i] = 1.0 + i;
        else
            for (double& v : m) v *= 0.5;
        Profile kp = to_profile(k, n);
        std::vector<double> mdata;
        if (ksb_kind == 2)
            for (int i = 0; i < n; ++i) mdata.push_back(m[i * n + i]);
        else
            mdata = to_profile(m, n).a;
        // Cholesky factor U of the mass, dense: M = U'U
        std::vector<double> mu = mdata;
        int ieq = 0, ierr = 0, nneg = 0;
        if (ksb_kind == 2)
            for (double& v : mu) v = std::sqrt(v);
        else
            FACSKY(mu.data(), kp.msky.data(), 1e-12, n, 0, ieq, ierr);
        const auto udense = [&] {
            std::vector<double> u(n * n, 0.0);
            if (ksb_kind == 2) {
                for (int i = 0; i < n; ++i) u[i * n + i] = mu[i];
            } else {
                u = to_dense(mu, kp.msky, n);
                for (int j = 0; j < n; ++j)
                    for (int i = j + 1; i < n; ++i) u[j * n + i] = 0.0; // upper part only
            }
            return u;
        }();
        auto apply = [&](const std::vector<double>& a, const std::vector<double>& v, bool trans) {
            std::vector<double> r(n, 0.0);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) r[i] += (trans ? a[i * n + j] : a[j * n + i]) * v[j];
            return r;
        };
        const std::vector<double> x0 = {1, -2, 0.5, 3, -1};
        // dense references
        const auto kinv = [&](const std::vector<double>& v) { return dense_solve(k, v, n); };
        const auto r12 = kinv(apply(udense, x0, true));
        const auto r34 = apply(udense, kinv(apply(udense, x0, true)), false);
        Profile ldl = kp;
        SKYSOL(ldl.a.data(), nullptr, ldl.msky.data(), 1e-12, n, n, 1, 0, 1, nneg, ierr);
        Profile chol = kp;
        FACSKY(chol.a.data(), chol.msky.data(), 1e-12, n, 0, ieq, ierr);
        const auto uk = [&] {
            auto u = to_dense(chol.a, kp.msky, n);
            for (int j = 0; j < n; ++j)
                for (int i = j + 1; i < n; ++i) u[j * n + i] = 0.0;
            return u;
        }();
        // 5/6: U'^-1 M U^-1 x
        const auto r56 = [&] {
            const auto y = dense_solve(uk, x0, n);
            std::vector<double> ut(n * n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) ut[j * n + i] = uk[i * n + j];
            return dense_solve(ut, apply(m, y, false), n);
        }();
        for (int iflag = 1; iflag <= 6; ++iflag) {
            SCOPED_TRACE(iflag);
            std::vector<double> x = x0, y(n, 0.0), w(n, 0.0);
            const bool c = iflag >= 5;
            const int ksb = c ? (ksb_kind == 2 ? 2 : 1) : (ksb_kind == 2 ? -2 : 0);
            SPSMM(c ? chol.a.data() : ldl.a.data(), c ? mdata.data() : mu.data(), x.data(), y.data(),
                  w.data(), kp.msky.data(), n, c ? 3 : 2, ksb, iflag, 0, ierr);
            ASSERT_EQ(ierr, 0);
            const auto& ref = iflag <= 2 ? r12 : iflag <= 4 ? r34 : r56;
            const auto& got = iflag % 2 == 1 ? x : y;
            for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], ref[i], 1e-12 * (1 + std::fabs(ref[i])));
            if (iflag % 2 == 0) {
                for (int i = 0; i < n; ++i) EXPECT_EQ(x[i], x0[i]);
            }
        }
    }
}

TEST(Spsmm, UnknownOperationIsAnError) {
    Listing out;
    std::vector<double> a = {1}, b = {1}, x = {3}, y = {0}, w = {0};
    const int msky[1] = {1};
    for (const auto& [iflag, ksa, ksb] : {std::tuple{7, 2, 0}, std::tuple{0, 3, 1}, std::tuple{1, 3, 0}}) {
        int ierr = 0;
        SPSMM(a.data(), b.data(), x.data(), y.data(), w.data(), msky, 1, ksa, ksb, iflag, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << iflag;
        EXPECT_EQ(x[0], 3.0);
    }
    EXPECT_NE(out.text().find("     Illegal parameter(s) - IFLAG, KSA, KSB =        7       2       0"),
              std::string::npos)
        << out.text();
}

} // namespace
} // namespace zerin::test
