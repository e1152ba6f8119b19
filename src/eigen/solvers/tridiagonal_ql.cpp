/*
 * Diagonalises a symmetric tridiagonal matrix by implicit QL, and orders a real vector by a code.
 * Both solver entry points run one shared routine, where a null Z skips the eigenvector work.
 * Eigenvalues stay in the order they converged; RVSORT moves values only, so using it on D after
 * QLS3DV would break the match with the columns of Z.
 */
#include "eigen/solvers/tridiagonal_ql.hpp"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "common/kernels.hpp"
#include "eigen/solvers/qur_messages.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr int kMaxIterations = 30; // per eigenvalue

void not_converged(std::string_view name, int l, int n, int LPU) {
    if (qur::error_head(LPU, name))
        unit_write(LPU, "     ONLY" + ed::I(l, 5) + "  OF" + ed::I(n, 5) + "  EIGENVALUES HAVE CONVERGED");
}

// Implicit QL on D, E (1-based views d, e); rotates the columns of Z when it is given.
void implicit_ql(double* D, double* E, double* Z, int N, int LPU, std::string_view name, int& IERR) {
    IERR = 0;
    if (Z != nullptr) {
        RVFILL(Z, N, N, 0.0);
        for (Idx i = 0; i < N; ++i) Z[i * N + i] = 1.0;
    }
    // Placed after Z is set, so that order 1 still returns the unit vector, with D(1) as its
    // eigenvalue.
    if (N <= 1) return;
    double* d = D - 1;
    double* e = E - 1;
    const double eps = std::pow(10.0, -MACPAR(3));
    // -- E(i) now couples rows i and i+1 --
    for (int i = 1; i < N; ++i) e[i] = e[i + 1];
    e[N] = 0.0;
    for (int l = 1; l <= N; ++l) {
        int iter = 0;
        for (;;) {
            // -- look for a negligible coupling term at or after row l --
            int m = l;
            while (m < N && !(std::fabs(e[m]) <= eps * (std::fabs(d[m]) + std::fabs(d[m + 1])))) ++m;
            // No coupling is left after row l, so d[l] is final. The negated test above lets a NaN
            // coupling count as not negligible, so it runs into the iteration limit instead of
            // passing as converged.
            if (m == l) break;
            if (iter == kMaxIterations) {
                IERR = -l;
                not_converged(name, l, N, LPU);
                return;
            }
            ++iter;
            // -- shift from the leading 2 x 2 block --
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = std::sqrt(g * g + 1.0);
            // g becomes d[m] minus the shift. Giving r the sign of g avoids cancellation in the
            // divisor. With d = 2, 2 and e = 1, g is 0 and r is 1, so the shift is 3, an exact
            // eigenvalue of that block.
            g = d[m] - d[l] + e[l] / (g > 0.0 ? g + r : g - r);
            double s = 1.0, c = 1.0, p = 0.0;
            // -- chase the bulge from row m-1 up to row l --
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[i];
                const double b = c * e[i];
                // The larger of f and g is the divisor, which keeps the squared ratio at or below
                // 1.
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0);
                    e[i + 1] = f * r;
                    s = 1.0 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0);
                    e[i + 1] = g * r;
                    c = 1.0 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                if (Z != nullptr) {
                    double* zi = Z + Idx(i - 1) * N;
                    double* zi1 = Z + Idx(i) * N;
                    for (Idx k = 0; k < N; ++k) {
                        const double t = zi1[k];
                        zi1[k] = s * zi[k] + c * t;
                        zi[k] = c * zi[k] - s * t;
                    }
                }
            }
            // p still holds the correction owed to row l. e[m] must be cleared because the first
            // rotation wrote into it.
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
}

} // namespace

void QLS3D(double* D, double* E, int N, int LPU, int& IERR) {
    implicit_ql(D, E, nullptr, N, LPU, "QLS3D", IERR);
}

void QLS3DV(double* D, double* E, double* Z, int N, int LPU, int& IERR) {
    implicit_ql(D, E, Z, N, LPU, "QLS3DV", IERR);
}

int IXEXTR(const double* V, int I, int N, int IOP) {
    if (I > N) return 0;
    if (I == N) return I;
    if (IOP < 1 || IOP > 4) return 0;
    const double* v = V - 1;
    const bool absolute = IOP == 2 || IOP == 4;
    const bool smallest = IOP <= 2;
    int k = I;
    double best = absolute ? std::fabs(v[I]) : v[I];
    for (int i = I + 1; i <= N; ++i) {
        const double x = absolute ? std::fabs(v[i]) : v[i];
        if (smallest ? x < best : x > best) {
            best = x;
            k = i;
        }
    }
    return k;
}

void RVSORT(double* V, int N, int IOP) {
    if (IOP < 1 || IOP > 4 || N < 2) return;
    double* v = V - 1;
    for (int i = 1; i < N; ++i) {
        const int k = IXEXTR(V, i, N, IOP);
        // Equal keys can change order: code 2 turns (2, -2, 1) into (1, -2, 2).
        if (k > i) std::swap(v[i], v[k]);
    }
}

} // namespace zerin
