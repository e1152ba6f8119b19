/*
 * Builds small matrix pairs with known or checkable eigenvalues and recasts them in the storage
 * the solvers take. The pairs start as dense matrices indexed from 1, which also serve as the
 * reference for the residuals. For skyline storage the profile comes from one matrix and the other
 * is then laid on it, so both share the same diagonal positions. For sparse storage both matrices
 * are assembled from the same overlapping elements, and the resulting equation order is kept so
 * that the dense matrices can be reordered to match.
 */
#include "pencils.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"

namespace zerin::test {

Dense tridiagonal(int n, double off, double diag) {
    Dense t(n);
    for (int i = 1; i <= n; ++i) {
        t(i, i) = diag;
        if (i > 1) t(i, i - 1) = t(i - 1, i) = off;
    }
    return t;
}

// Couplings reach w places off the diagonal. With dom at least 1 each diagonal term exceeds the
// sum of magnitudes in its row, which makes the symmetric matrix positive definite.
Dense random_spd(int n, int w, double dom, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Dense a(n);
    for (int j = 1; j <= n; ++j)
        for (int i = std::max(1, j - w); i < j; ++i) a(i, j) = a(j, i) = u(rng);
    for (int i = 1; i <= n; ++i) {
        double row = 0.0;
        for (int j = 1; j <= n; ++j)
            if (j != i) row += std::abs(a(i, j));
        // The 0.1 keeps the diagonal positive when a row has no couplings (w = 0); the last factor
        // spreads it between 1 and 2 times.
        a(i, i) = dom * (row + 0.1) * (1.0 + 0.5 * (u(rng) + 1.0));
    }
    return a;
}

std::vector<double> times(const Dense& A, const double* x) {
    std::vector<double> y(A.n, 0.0);
    for (int j = 1; j <= A.n; ++j)
        for (int i = 1; i <= A.n; ++i) y[i - 1] += A(i, j) * x[j - 1];
    return y;
}

Pencil second_difference(int n, bool consistent_b) {
    Pencil p;
    p.A = tridiagonal(n, -1.0, 2.0);
    p.B = consistent_b ? tridiagonal(n, 1.0 / 6.0, 4.0 / 6.0) : tridiagonal(n, 0.0, 1.0);
    p.ksb = consistent_b ? 1 : 2;
    return p;
}

double lambda_identity(int k, int n) {
    return 2.0 - 2.0 * std::cos(k * std::numbers::pi / (n + 1));
}

// Both matrices have the same eigenvectors, so the eigenvalue is the quotient of theirs: 2 - 2c
// over (2 + c) / 3. For n = 1, c = 0 gives 3, which is 2 / (4/6).
double lambda_consistent(int k, int n) {
    const double c = std::cos(k * std::numbers::pi / (n + 1));
    return 6.0 * (1.0 - c) / (2.0 + c);
}

// Each residual is relative to the eigenvalue and the length of B x, so EV[j] must not be zero.
double worst_residual(const Pencil& p, const std::vector<double>& X, const std::vector<double>& EV, int k) {
    const int n = p.A.n;
    double worst = 0.0;
    for (int j = 0; j < k; ++j) {
        const std::vector<double> ax = times(p.A, &X[j * n]), bx = times(p.B, &X[j * n]);
        double r = 0.0, b = 0.0;
        for (int i = 0; i < n; ++i) r += std::pow(ax[i] - EV[j] * bx[i], 2), b += bx[i] * bx[i];
        worst = std::max(worst, std::sqrt(r) / (std::fabs(EV[j]) * std::sqrt(b)));
    }
    return worst;
}

// Each column runs from its first nonzero row to the diagonal, which is stored even if zero; a
// tridiagonal matrix of order 3 gives msky 1, 3, 5.
Skyline skyline_of(const Dense& A) {
    Skyline k;
    for (int j = 1; j <= A.n; ++j) {
        int top = j;
        for (int i = 1; i < j; ++i)
            if (A(i, j) != 0.0) {
                top = i;
                break;
            }
        for (int i = top; i <= j; ++i) k.s.push_back(A(i, j));
        k.msky.push_back(static_cast<int>(k.s.size()));
    }
    return k;
}

// Entries of B above the profile are dropped, so the profile must cover B.
std::vector<double> on_profile(const Dense& B, const std::vector<int>& msky) {
    std::vector<double> s;
    for (int j = 1; j <= B.n; ++j) {
        const int h = j == 1 ? 1 : msky[j - 1] - msky[j - 2];
        for (int i = j - h + 1; i <= j; ++i) s.push_back(B(i, j));
    }
    return s;
}

// Needs w < n, and entries outside the half bandwidth w are lost. For n = 5, w = 2 the elements
// hold nodes 1-3, 2-4 and 3-5.
SparsePair sparse_pair(const Dense& A, const Dense& B, int w) {
    const int n = A.n, nel = n - w, nd = w + 1;
    std::vector<int> madof(n + 1), mnpex(n), msc(n, 1), mpmnpc(1, 1), mnpc, mpmceq{1}, mmceq;
    std::vector<double> ttcc;
    for (int i = 0; i <= n; ++i) madof[i] = i + 1;
    for (int i = 0; i < n; ++i) mnpex[i] = 100 + i;
    for (int e = 1; e <= nel; ++e) {
        for (int k = 0; k < nd; ++k) mnpc.push_back(e + k);
        mpmnpc.push_back(static_cast<int>(mnpc.size()) + 1);
    }
    SparsePair p;
    p.n = n;
    std::vector<int> mpar(25, 0), meqn(n, 0);
    mpar[0] = n, mpar[1] = nel, mpar[2] = n;
    int nwsol = 400 * n + 2000, ierr = 0;
    p.msol.assign(nwsol, 0);
    MPRASS(2, p.msol.data(), nwsol, mnpex.data(), madof.data(), mpmnpc.data(), mnpc.data(), msc.data(),
           mpmceq.data(), mmceq.data(), mpar.data(), meqn.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mpar[10], n);
    p.perm.assign(n, 0);
    // Inverts meqn: with meqn 3, 1, 2 perm becomes 2, 3, 1.
    for (int d = 1; d <= n; ++d) p.perm[meqn[d - 1] - 1] = d;
    // each entry (i, j), i <= j, goes into the first element that holds both rows
    auto assemble = [&](const Dense& M, std::vector<double>& sm) {
        sm.assign(mpar[11], 0.0);
        std::vector<double> rhs(n, 0.0), em(static_cast<std::size_t>(nd) * nd);
        for (int e = 1; e <= nel; ++e) {
            std::fill(em.begin(), em.end(), 0.0);
            for (int c = 0; c < nd; ++c)
                for (int r = 0; r < nd; ++r) {
                    const int i = std::min(e + r, e + c), j = std::max(e + r, e + c);
                    // Neighbouring elements share entries, which would otherwise be added more
                    // than once. With w = 2, entry (2, 3) lies in elements 1 and 2 but goes into 1
                    // only.
                    if (std::max(1, j - w) == e) em[static_cast<std::size_t>(c) * nd + r] = M(i, j);
                }
            MADDEM(2, em.data(), ttcc.data(), mpar.data(), madof.data(), meqn.data(), mpmnpc.data(),
                   mnpc.data(), mpmceq.data(), mmceq.data(), p.msol.data(), e, nd, 0, 0, sm.data(),
                   rhs.data(), ierr);
        }
        EXPECT_EQ(ierr, 0);
    };
    assemble(A, p.a);
    assemble(B, p.b);
    return p;
}

int SparsePair::real_work() {
    const int* s = mspar();
    return std::max({s[13], s[16], n});
}

int SparsePair::int_work() {
    const int* s = mspar();
    return std::max({s[13], s[12] + 1, n});
}

// Rows and columns move together, so the eigenvalues stay and component i of a vector belongs to
// row perm[i - 1] of M.
Dense permuted(const Dense& M, const std::vector<int>& perm) {
    Dense p(M.n);
    for (int j = 1; j <= M.n; ++j)
        for (int i = 1; i <= M.n; ++i) p(i, j) = M(perm[i - 1], perm[j - 1]);
    return p;
}

} // namespace zerin::test
