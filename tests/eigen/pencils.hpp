// Test pencils of the eigen solver tests: dense symmetric matrices with closed-form or random
// spectra, and the same matrices in skyline storage and in the sparse solver's storage.
#pragma once

#include <vector>

namespace zerin::test {

/// A dense symmetric matrix of order n, by columns.
struct Dense {
    int n = 0;
    std::vector<double> a;
    explicit Dense(int order = 0) : n(order), a(static_cast<std::size_t>(order) * order, 0.0) {}
    double& operator()(int i, int j) { return a[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
    double operator()(int i, int j) const { return a[static_cast<std::size_t>(j - 1) * n + (i - 1)]; }
};

/// tridiag(off, diag, off) of order n.
Dense tridiagonal(int n, double off, double diag);
/// A random symmetric positive definite matrix of order n and half-bandwidth w (w = n - 1: full),
/// diagonally dominant by the factor dom (>= 1; larger is better conditioned).
Dense random_spd(int n, int w, double dom, unsigned seed);
/// y := A x.
std::vector<double> times(const Dense& A, const double* x);

/// A pencil: A, and B as a full matrix (KSB 1) or by its diagonal (KSB 2).
struct Pencil {
    Dense A, B;
    int ksb = 2;
    int w = 1; // half-bandwidth of both matrices
};
/// A = tridiag(-1, 2, -1) of order n with B = I (KSB 2) or B = tridiag(1, 4, 1)/6 (KSB 1).
Pencil second_difference(int n, bool consistent_b);
/// Closed forms of the second-difference pencils: 2 - 2 cos t and 6 (1 - cos t)/(2 + cos t), t = k pi/(n+1).
double lambda_identity(int k, int n);
double lambda_consistent(int k, int n);
/// The worst ||A x - lambda B x|| / (|lambda| ||B x||) of the first k pairs (vectors X by columns).
double worst_residual(const Pencil& p, const std::vector<double>& X, const std::vector<double>& EV, int k);

/// Skyline storage of a dense symmetric matrix, each column from its first non-zero row.
struct Skyline {
    std::vector<int> msky;
    std::vector<double> s;
};
Skyline skyline_of(const Dense& A);
/// Skyline storage of B on the profile of another skyline matrix (entries outside it must be 0).
std::vector<double> on_profile(const Dense& B, const std::vector<int>& msky);

/// Two matrices of half-bandwidth w in the sparse solver's storage (one structure for both), built
/// through the solver's own set-up and assembly from a chain of (w+1)-node elements with one dof per
/// node. Equations are in the solver's elimination order: perm[e-1] is the dense row of equation e.
struct SparsePair {
    int n = 0;
    std::vector<int> msol;
    std::vector<double> a, b; // whole matrix arrays (n leading words)
    std::vector<int> perm;
    int* mspar() { return &msol[static_cast<std::size_t>(msol[0]) - 1]; }
    const int* mtrees() const { return &msol[static_cast<std::size_t>(msol[3]) - 1]; }
    const int* msifa() const { return &msol[static_cast<std::size_t>(msol[4]) - 1]; }
    /// Real and integer work lengths SPRSIT needs beyond its iteration arrays.
    int real_work();
    int int_work();
};
SparsePair sparse_pair(const Dense& A, const Dense& B, int w);
/// The dense matrix of B re-ordered into the equations of the pair.
Dense permuted(const Dense& M, const std::vector<int>& perm);

} // namespace zerin::test
