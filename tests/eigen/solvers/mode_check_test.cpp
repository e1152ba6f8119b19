// The check of an eigen solution on small pencils whose eigenpairs are known in closed form: the
// returned sets are built from the exact eigenvectors, so that each case holds exactly the fault it
// names. A sound set passes; a repeated vector, a skipped mode, a bad residual and a value that is no
// eigenvalue are each caught; a true double eigenvalue passes, also when only one of the pair was
// asked for; rigid-body modes under a negative shift, massless equations (infinite eigenvalues) and a
// shift inside the spectrum are counted right; the skyline and the sparse storage count alike.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "eigen/pencils.hpp"
#include "eigen/solvers/mode_check.hpp"

namespace zerin {
namespace {

using test::Dense;

constexpr double kPi = std::numbers::pi;

// A pencil (K, B) with its exact eigenpairs; B empty: the unit matrix, else its diagonal.
struct Exact {
    Dense K;
    std::vector<double> B;
    std::vector<double> lambda;            // ascending
    std::vector<std::vector<double>> mode; // mode[k] the vector of lambda[k]
};

// tridiag(-1, 2, -1) of order n, B = I: lambda_k = 2 - 2 cos(k pi / (n+1)), x_k(j) = sin(j k pi / (n+1)).
Exact fixed_chain(int n) {
    Exact e{test::tridiagonal(n, -1.0, 2.0), {}, {}, {}};
    for (int k = 1; k <= n; ++k) {
        e.lambda.push_back(test::lambda_identity(k, n));
        std::vector<double> x(n);
        for (int j = 1; j <= n; ++j) x[j - 1] = std::sin(j * k * kPi / (n + 1));
        e.mode.push_back(x);
    }
    return e;
}

// The same chain with free ends (end diagonals 1): lambda_k = 2 - 2 cos(k pi / n), k = 0 .. n-1,
// x_k(j) = cos((j - 1/2) k pi / n); k = 0 is the rigid-body mode (a constant).
Exact free_chain(int n) {
    Exact e{test::tridiagonal(n, -1.0, 2.0), {}, {}, {}};
    e.K(1, 1) = e.K(n, n) = 1.0;
    for (int k = 0; k < n; ++k) {
        e.lambda.push_back(2.0 - 2.0 * std::cos(k * kPi / n));
        std::vector<double> x(n);
        for (int j = 1; j <= n; ++j) x[j - 1] = std::cos((j - 0.5) * k * kPi / n);
        e.mode.push_back(x);
    }
    return e;
}

// Two equal fixed chains of order m, not coupled: every eigenvalue twice, the two vectors of a pair
// each on its own chain (B-orthogonal).
Exact twin_chains(int m) {
    const Exact c = fixed_chain(m);
    Exact e{Dense(2 * m), {}, {}, {}};
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j) e.K(i, j) = e.K(m + i, m + j) = c.K(i, j);
    for (int k = 0; k < m; ++k)
        for (int side = 0; side < 2; ++side) {
            std::vector<double> x(2 * m, 0.0);
            for (int j = 0; j < m; ++j) x[side * m + j] = c.mode[k][j];
            e.lambda.push_back(c.lambda[k]);
            e.mode.push_back(x);
        }
    return e;
}

// The returned set of a case: pairs of the exact ones by index, a vector changed by hand where a
// case needs it.
struct Returned {
    std::vector<double> evl, x;
    void add(double lambda, const std::vector<double>& v) {
        evl.push_back(lambda);
        x.insert(x.end(), v.begin(), v.end());
    }
    void add(const Exact& e, int k) { add(e.lambda[k], e.mode[k]); }
    int n() const { return static_cast<int>(evl.size()); }
};

ModeCheck check_skyline(const Exact& e, Returned& r, double shift, int nbelow) {
    const test::Skyline sk = test::skyline_of(e.K);
    const int n = e.K.n;
    std::vector<double> factor(sk.s.size()), w(3 * n);
    SkylineCheckPencil P(sk.s.data(), e.B.empty() ? nullptr : e.B.data(), 2, sk.msky.data(), n,
                         factor.data());
    return check_modes(P, r.evl.data(), r.x.data(), r.n(), shift, nbelow, w.data());
}

struct Case {
    std::string what;
    Exact pencil;
    Returned returned;
    double shift = 0.0;
    int nbelow = 0; // eigenvalues below the shift, as the solver's factorisation gives them
    // expected
    bool sound = true;
    int repeats = 0, bad = 0, sturm = 0, distinct = 0, ties = 0;
    bool window = false;
};

TEST(ModeCheck, SoundSetsPassAndEachFaultIsCaught) {
    std::vector<Case> cases;
    const Exact chain = fixed_chain(8);
    auto pairs = [&](const Exact& e, std::initializer_list<int> ks) {
        Returned r;
        for (const int k : ks) r.add(e, k);
        return r;
    };
    // the four lowest of the chain, each once
    cases.push_back({"sound", chain, pairs(chain, {0, 1, 2, 3}), 0.0, 0, true, 0, 0, 4, 4});
    // mode 2 returned twice (a copy of its vector): a ghost, the others counted right
    cases.push_back({"ghost", chain, pairs(chain, {0, 1, 2, 1}), 0.0, 0, false, 1, 0, 3, 3});
    // mode 3 skipped: below the highest returned (mode 4) there are 3 eigenvalues, 2 returned
    cases.push_back({"gap", chain, pairs(chain, {0, 1, 3}), 0.0, 0, false, 0, 0, 3, 2});
    // the vector of mode 3 with a tenth of mode 5 in it: its residual is far above the limit
    {
        Returned r = pairs(chain, {0, 1});
        std::vector<double> v = chain.mode[2];
        for (int j = 0; j < 8; ++j) v[j] += 0.1 * chain.mode[4][j];
        r.add(chain.lambda[2], v);
        cases.push_back({"bad residual", chain, r, 0.0, 0, false, 0, 1, 3, 3});
    }
    // a value between modes 2 and 3 that is no eigenvalue (its vector mode 3's): more returned than
    // there are below it, and a bad residual
    {
        Returned r = pairs(chain, {0, 1});
        r.add(0.5 * (chain.lambda[1] + chain.lambda[2]), chain.mode[2]);
        cases.push_back({"spurious value", chain, r, 0.0, 0, false, 0, 1, 2, 3});
    }
    // a true double eigenvalue: both vectors (B-orthogonal) of the two lowest pairs
    const Exact twins = twin_chains(5);
    cases.push_back({"double eigenvalues", twins, pairs(twins, {0, 1, 2, 3}), 0.0, 0, true, 0, 0, 4, 4});
    // only one of the highest pair asked for: the second is a tie, not a skipped mode
    cases.push_back({"one of the highest pair", twins, pairs(twins, {0, 1, 2}), 0.0, 0, true, 0, 0, 3, 3, 1});
    // the same vector twice for a double eigenvalue: one mode; below the second pair 2 eigenvalues, 1
    // returned
    cases.push_back(
        {"double, one vector twice", twins, pairs(twins, {0, 0, 2, 3}), 0.0, 0, false, 1, 0, 2, 1});
    // rigid-body mode (eigenvalue 0) under the shift -1, with three elastic modes
    const Exact free = free_chain(6);
    cases.push_back({"rigid-body mode", free, pairs(free, {0, 1, 2, 3}), -1.0, 0, true, 0, 0, 4, 4});
    cases.push_back({"rigid-body mode skipped", free, pairs(free, {1, 2}), -1.0, 0, false, 0, 0, 2, 1});
    // the shift 1.3 inside the spectrum of the chain (0.12, 0.47, 1.00, 1.65, 2.35, 3.00, ...; three
    // below it): the four nearest are modes 3, 4, 2, 5, the window 1.3 -+ 1.05 holds mode 1 below it;
    // a solver that returned modes 3 to 6 skipped modes 1 and 2 (1.18 and 0.83 from the shift, nearer
    // than mode 6's 1.70): within 1.70 of the shift, below mode 6, 5 eigenvalues and 3 returned
    cases.push_back({"window", chain, pairs(chain, {2, 3, 1, 4}), 1.3, 3, true, 0, 0, 4, 4, 0, true});
    cases.push_back(
        {"window, nearer ones skipped", chain, pairs(chain, {2, 3, 4, 5}), 1.3, 3, false, 0, 0, 5, 3});
    // massless equations: K = diag(2, 3, 5, 7), B = diag(1, 0, 1, 1): the finite eigenvalues are 2, 5 and
    // 7; equation 2 has an infinite one, which no count below a finite shift holds
    Exact diag{Dense(4), {1.0, 0.0, 1.0, 1.0}, {2.0, 5.0, 7.0}, {}};
    for (int i = 1; i <= 4; ++i) diag.K(i, i) = std::vector<double>{2, 3, 5, 7}[i - 1];
    diag.mode = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    cases.push_back({"massless equation", diag, pairs(diag, {0, 1}), 0.0, 0, true, 0, 0, 2, 2});
    // a vector in the massless equation carries no mass: it is no eigenpair whatever its value
    {
        Returned r = pairs(diag, {0});
        r.add(3.0, {0, 1, 0, 0});
        cases.push_back({"vector without mass", diag, r, 0.0, 0, false, 0, 1, 1, 2});
    }

    for (Case& c : cases) {
        const ModeCheck m = check_skyline(c.pencil, c.returned, c.shift, c.nbelow);
        EXPECT_EQ(m.sound(), c.sound) << c.what;
        EXPECT_EQ(m.repeats, c.repeats) << c.what;
        EXPECT_EQ(m.bad, c.bad) << c.what;
        EXPECT_TRUE(m.counted) << c.what;
        EXPECT_EQ(m.sturm, c.sturm) << c.what;
        EXPECT_EQ(m.distinct, c.distinct) << c.what;
        EXPECT_EQ(m.ties, c.ties) << c.what;
        EXPECT_EQ(m.window, c.window) << c.what;
        if (c.sound) {
            EXPECT_LT(m.worst, 1e-12) << c.what; // exact vectors: residuals at round-off
        }
    }
}

TEST(ModeCheck, TheRepeatIsTheVectorWithTheLargerResidual) {
    // mode 2 returned first with a slightly spoilt vector, then exactly: the spoilt one is the repeat
    const Exact chain = fixed_chain(8);
    Returned r;
    r.add(chain, 0);
    std::vector<double> v = chain.mode[1];
    for (int j = 0; j < 8; ++j) v[j] += 1e-4 * chain.mode[5][j];
    r.add(chain.lambda[1], v);
    r.add(chain, 1);
    const ModeCheck m = check_skyline(chain, r, 0.0, 0);
    EXPECT_EQ(m.repeat_of, (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(m.sturm, 2);
    EXPECT_EQ(m.distinct, 2);
}

TEST(ModeCheck, CountBelowIsTheNegativePivotsAndFailsAtAnEigenvalue) {
    // K = diag(1 .. 6) with B = I on both storages: the count below s is the number of k < s; at s = 3
    // exactly a pivot is zero and the count fails
    Dense K(6), B(6);
    for (int i = 1; i <= 6; ++i) K(i, i) = i, B(i, i) = 1.0;
    const test::Skyline sk = test::skyline_of(K);
    std::vector<double> factor(sk.s.size());
    SkylineCheckPencil sky(sk.s.data(), nullptr, 2, sk.msky.data(), 6, factor.data());
    test::SparsePair sp = test::sparse_pair(K, B, 1);
    std::vector<double> f(6 + sp.mspar()[15]), rw(sp.mspar()[16] + 1), w(6);
    const int* mdiag = &sp.msol[static_cast<std::size_t>(sp.msol[6]) - 1];
    SparseCheckPencil spr(sp.a.data(), nullptr, 2, sp.mspar(), sp.mtrees(), sp.msifa(), mdiag, 6, f.data(),
                          rw.data(), w.data());
    const int status = sp.mspar()[0];
    for (CheckedPencil* P : {static_cast<CheckedPencil*>(&sky), static_cast<CheckedPencil*>(&spr)}) {
        for (const auto& [s, below] : {std::pair{0.5, 0}, {2.5, 2}, {4.0001, 4}, {10.0, 6}}) {
            int count = -1;
            EXPECT_TRUE(P->count_below(s, count)) << s;
            EXPECT_EQ(count, below) << s;
        }
        int count = -1;
        EXPECT_FALSE(P->count_below(3.0, count));
        EXPECT_DOUBLE_EQ(P->stiffness_scale(), 6.0);
        EXPECT_DOUBLE_EQ(P->mass_scale(), 1.0);
    }
    // the sparse factorisations leave the solver's status word as they found it
    EXPECT_EQ(sp.mspar()[0], status);
}

TEST(ModeCheck, SparseStorageChecksAsSkylineDoes) {
    // the fixed chain with the consistent B = tridiag(1, 4, 1)/6 in the sparse storage (equations in
    // the solver's order): the four lowest pass, the third skipped is caught
    const int n = 8;
    const test::Pencil p = test::second_difference(n, true);
    test::SparsePair sp = test::sparse_pair(p.A, p.B, 1);
    std::vector<double> f(n + sp.mspar()[15]), rw(sp.mspar()[16] + 1), w(4 * n);
    const int* mdiag = &sp.msol[static_cast<std::size_t>(sp.msol[6]) - 1];
    SparseCheckPencil P(sp.a.data(), sp.b.data(), 1, sp.mspar(), sp.mtrees(), sp.msifa(), mdiag, n, f.data(),
                        rw.data(), w.data() + 3 * n);
    // x_k(j) = sin(j k pi / (n+1)), in the solver's equation order
    auto mode = [&](int k) {
        std::vector<double> x(n);
        for (int e = 1; e <= n; ++e) x[e - 1] = std::sin(sp.perm[e - 1] * k * kPi / (n + 1));
        return x;
    };
    Returned all, gap;
    for (int k = 1; k <= 4; ++k) all.add(test::lambda_consistent(k, n), mode(k));
    for (int k : {1, 2, 4}) gap.add(test::lambda_consistent(k, n), mode(k));
    const ModeCheck a = check_modes(P, all.evl.data(), all.x.data(), all.n(), 0.0, 0, w.data());
    EXPECT_TRUE(a.sound());
    EXPECT_EQ(a.sturm, 4);
    EXPECT_LT(a.worst, 1e-12);
    const ModeCheck g = check_modes(P, gap.evl.data(), gap.x.data(), gap.n(), 0.0, 0, w.data());
    EXPECT_FALSE(g.sound());
    EXPECT_EQ(g.sturm, 3); // below mode 4
    EXPECT_EQ(g.distinct, 2);
}

TEST(ModeCheck, VectorsOfADoubleEigenvalueAreMadeOrthogonal) {
    // the two vectors of the lowest pair of the twin chains mixed (x1 + x2 and x1, B-cosine 0.71):
    // both are eigenvectors, not two modes; made B-orthogonal they are, and the set passes. An exact
    // copy is left for the check to find.
    const Exact twins = twin_chains(5);
    const test::Skyline sk = test::skyline_of(twins.K);
    std::vector<double> factor(sk.s.size()), w(30);
    SkylineCheckPencil P(sk.s.data(), nullptr, 2, sk.msky.data(), 10, factor.data());
    std::vector<double> mixed(10);
    for (int j = 0; j < 10; ++j) mixed[j] = twins.mode[0][j] + twins.mode[1][j];
    Returned r;
    r.add(twins.lambda[0], mixed);
    r.add(twins, 0);
    r.add(twins, 2);
    EXPECT_EQ(orthogonalise_multiple(P, r.evl.data(), r.x.data(), r.n(), 0.0, w.data()), 1);
    double dot = 0.0;
    for (int j = 0; j < 10; ++j) dot += r.x[j] * r.x[10 + j];
    EXPECT_NEAR(dot, 0.0, 1e-12);
    EXPECT_TRUE(check_modes(P, r.evl.data(), r.x.data(), r.n(), 0.0, 0, w.data()).sound());
    Returned copy;
    copy.add(twins, 0);
    copy.add(twins, 0);
    EXPECT_EQ(orthogonalise_multiple(P, copy.evl.data(), copy.x.data(), 2, 0.0, w.data()), 0);
    EXPECT_EQ(check_modes(P, copy.evl.data(), copy.x.data(), 2, 0.0, 0, w.data()).repeats, 1);
}

} // namespace
} // namespace zerin
