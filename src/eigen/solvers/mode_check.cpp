#include "eigen/solvers/mode_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/kernels.hpp"
#include "eigen/solvers/subspace_locking.hpp"
#include "eigen/solvers/subspace_skyline.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_products.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

// Pivot test of the counting factorisations: a pivot below this share of its diagonal (or at the
// round-off floor of both solvers) stops the factorisation and the shift is moved. The count needs
// no accuracy of the factor, only pivots clear of zero.
constexpr double kCountPivotTol = 1.0e-12;
// Relative residual scale of a rigid-body mode: its K x against the largest diagonal of K.
constexpr double kRigidScale = 1.0e-8;
// A vector whose B-norm is below this share of (largest diagonal of B) ||x||^2 carries no mass.
constexpr double kMasslessShare = 1.0e-12;
// Moves of a counting shift that lands on an eigenvalue, each ten times the margin further.
constexpr int kShiftMoves = 5;

double norm2(const double* x, int n) {
    return std::sqrt(RVDOTS(x, x, 1, 1, n));
}

} // namespace

// -- the stored pencils --

void CheckedPencil::mass_times(const double* x, double* y) {
    if (B_ != nullptr && KSB_ == 1) return stored_times(B_, x, y);
    for (Idx i = 0; i < N_; ++i) y[i] = B_ == nullptr ? x[i] : B_[i] * x[i];
}

double CheckedPencil::stiffness_scale() const {
    double s = 0.0;
    for (Idx i = 0; i < N_; ++i) s = std::max(s, std::fabs(K_[DIAG_[i] - 1]));
    return s;
}

double CheckedPencil::mass_scale() const {
    double s = 0.0;
    for (Idx i = 0; i < N_; ++i)
        s = std::max(s, B_ == nullptr ? 1.0 : std::fabs(KSB_ == 2 ? B_[i] : B_[DIAG_[i] - 1]));
    return s;
}

SkylineCheckPencil::SkylineCheckPencil(const double* K, const double* B, int KSB, const int* MSKY, int N,
                                       double* FACTOR)
    : CheckedPencil(K, B, KSB, MSKY, N), F_(FACTOR) {}

void SkylineCheckPencil::stored_times(const double* S, const double* x, double* y) {
    int ierr = 0;
    // (the factor's room serves as the product's work vector: each count copies K into it anew)
    PRESKY(S, x, y, F_, DIAG_, N_, 1, 1, 1, 0, ierr);
}

bool SkylineCheckPencil::count_below(double SIGMA, int& COUNT) {
    RVCOPY(K_, F_, DIAG_[N_ - 1], 1, 1);
    int ierr = 0, nneg = 0;
    if (B_ == nullptr) {
        for (Idx i = 0; i < N_; ++i) F_[DIAG_[i] - 1] -= SIGMA;
        SHFSKY(F_, nullptr, DIAG_, kCountPivotTol, 0.0, N_, 2, 0, nneg, ierr);
    } else {
        SHFSKY(F_, B_, DIAG_, kCountPivotTol, SIGMA, N_, KSB_, 0, nneg, ierr);
    }
    COUNT = nneg;
    return ierr == 0;
}

// -- sparse --

SparseCheckPencil::SparseCheckPencil(const double* K, const double* B, int KSB, int* MSPAR, const int* MTREES,
                                     const int* MSIFA, const int* MDIAG, int N, double* FACTOR, double* RWORK,
                                     double* W)
    : CheckedPencil(K, B, KSB, MDIAG, N), MSPAR_(MSPAR), MTREES_(MTREES), MSIFA_(MSIFA), F_(FACTOR),
      RW_(RWORK), W_(W) {}

void SparseCheckPencil::stored_times(const double* S, const double* x, double* y) {
    int ierr = 0;
    // (the products take a matrix from its first stored entry, behind the N leading words)
    SPRPRM(S + N_, x, y, W_, MSPAR_, MTREES_, MSIFA_, N_, 1, 1, 1, 0, ierr);
}

bool SparseCheckPencil::count_below(double SIGMA, int& COUNT) {
    // the factorisation writes its status, negative pivots and stopping equation into MSPAR: the
    // equation solver's own are put back afterwards
    const int keep[3] = {MSPAR_[0], MSPAR_[25], MSPAR_[26]};
    const std::int64_t len = std::int64_t{N_} + MSPAR_[15];
    for (std::int64_t k = 0; k < len; ++k) F_[k] = K_[k];
    if (B_ == nullptr)
        for (Idx i = 0; i < N_; ++i) F_[DIAG_[i] - 1] -= SIGMA;
    else
        SHFSPR(F_, B_, MSPAR_, DIAG_, SIGMA, N_, KSB_);
    double tol[3] = {kCountPivotTol, 0.0, 0.0};
    int ierr = 0;
    // (the factorisation keeps its integer work in its own arrays and takes none)
    SPRFC1(MSPAR_, MTREES_, MSIFA_, F_, tol, nullptr, RW_, 0, ierr, len);
    COUNT = MSPAR_[25];
    MSPAR_[0] = keep[0], MSPAR_[25] = keep[1], MSPAR_[26] = keep[2];
    return ierr == 0;
}

// -- the check --

int orthogonalise_multiple(CheckedPencil& P, const double* EVL, double* X, int NPAIR, double SHIFT,
                           double* W) {
    const int n = P.order();
    if (NPAIR < 2 || n < 1) return 0;
    double big = std::fabs(SHIFT);
    for (int i = 0; i < NPAIR; ++i) big = std::max(big, std::fabs(EVL[i]));
    auto equal = [&](int i, int j) {
        const double scale = std::max({std::fabs(EVL[i]), std::fabs(EVL[j]), std::fabs(SHIFT), 1.0e-6 * big});
        return std::fabs(EVL[i] - EVL[j]) <= kModeCountMargin * scale;
    };
    double* bx = W;
    double* keep = W + n;
    int turned = 0;
    for (int j = 1; j < NPAIR; ++j) {
        double* xj = X + Idx(j) * n;
        bool cluster = false;
        for (int i = 0; i < j && !cluster; ++i) cluster = equal(i, j);
        if (!cluster) continue;
        P.mass_times(xj, bx);
        const double before = RVDOTS(xj, bx, 1, 1, n);
        if (!(before > 0.0)) continue;
        RVCOPY(xj, keep, n, 1, 1);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < j; ++i) {
                if (!equal(i, j)) continue;
                const double* xi = X + Idx(i) * n;
                P.mass_times(xi, bx);
                const double bi = RVDOTS(xi, bx, 1, 1, n);
                if (!(bi > 0.0)) continue;
                RVUPDS(xj, xi, 1, 1, -RVDOTS(xj, bx, 1, 1, n) / bi, n);
            }
        P.mass_times(xj, bx);
        const double after = RVDOTS(xj, bx, 1, 1, n);
        if (!(after > 1.0e-6 * before)) {
            RVCOPY(keep, xj, n, 1, 1); // a copy of another vector: the check names it
            continue;
        }
        RVSCAL(xj, xj, n, 1, std::sqrt(before / after));
        if (after < (1.0 - 1.0e-6) * before) ++turned;
    }
    return turned;
}

int ModeCheck::faults() const {
    return repeats + bad + (counted ? std::abs(sturm - distinct) : 1);
}

ModeCheck check_modes(CheckedPencil& P, const double* EVL, const double* X, int NPAIR, double SHIFT,
                      int NBELOW, double* W) {
    ModeCheck c;
    const int n = P.order();
    c.returned = std::max(NPAIR, 0);
    c.repeat_of.assign(static_cast<std::size_t>(c.returned), 0);
    c.residual.assign(static_cast<std::size_t>(c.returned), 0.0);
    if (c.returned == 0 || n < 1) return c;
    double* kx = W;
    double* bx = W + n;
    double* r = W + 2 * Idx(n);
    const double kscale = P.stiffness_scale(), bscale = P.mass_scale();

    // -- residuals and B-norms --
    std::vector<double> beta(static_cast<std::size_t>(c.returned), 0.0);
    for (int i = 0; i < c.returned; ++i) {
        const double* x = X + Idx(i) * n;
        const double lambda = EVL[i];
        P.stiffness_times(x, kx);
        P.mass_times(x, bx);
        beta[i] = RVDOTS(x, bx, 1, 1, n);
        for (Idx k = 0; k < n; ++k) r[k] = kx[k] - lambda * bx[k];
        const double nx = norm2(x, n);
        const double den =
            std::max({norm2(kx, n), std::fabs(lambda) * norm2(bx, n), kRigidScale * kscale * nx});
        double res = 1.0;
        if (nx > 0.0 && beta[i] > kMasslessShare * bscale * nx * nx && den > 0.0) res = norm2(r, n) / den;
        c.residual[i] = std::isfinite(res) ? std::min(res, 1.0) : 1.0;
    }

    // -- repeated modes: two vectors far from B-orthogonal --
    for (int j = 1; j < c.returned; ++j) {
        if (!(beta[j] > 0.0)) continue;
        P.mass_times(X + Idx(j) * n, bx);
        for (int i = 0; i < j && c.repeat_of[j] == 0; ++i) {
            if (c.repeat_of[i] != 0 || !(beta[i] > 0.0)) continue;
            const double cosine =
                std::fabs(RVDOTS(X + Idx(i) * n, bx, 1, 1, n)) / std::sqrt(beta[i] * beta[j]);
            if (!(cosine > kModeRepeatCosine)) continue;
            if (c.residual[i] <= c.residual[j])
                c.repeat_of[j] = i + 1;
            else
                c.repeat_of[i] = j + 1;
        }
    }
    std::vector<double> d; // distances from the shift of the pairs that are no repeats
    double big = std::fabs(SHIFT);
    for (int i = 0; i < c.returned; ++i) {
        if (c.repeat_of[i] != 0) {
            ++c.repeats;
            continue;
        }
        if (c.residual[i] > kModeResidualLimit) ++c.bad;
        c.worst = std::max(c.worst, c.residual[i]);
        d.push_back(std::fabs(EVL[i] - SHIFT));
        big = std::max(big, std::fabs(EVL[i]));
    }
    const int ng = static_cast<int>(d.size());
    if (ng == 0) return c;

    // -- the count --
    const double R = *std::max_element(d.begin(), d.end());
    big = std::max(big, R);
    const double m = kModeCountMargin * (big > 0.0 ? big : 1.0);
    // eigenvalues below S, S moved by DIR times ten times the margin while K - S B does not factorise
    auto count_at = [&](double S, double DIR, double& AT, int& COUNT) {
        double step = 0.0;
        for (int k = 0; k <= kShiftMoves; ++k) {
            AT = S + DIR * step;
            ++c.factorisations;
            if (P.count_below(AT, COUNT)) return true;
            step = step == 0.0 ? 10.0 * m : 10.0 * step;
        }
        return false;
    };
    // the eigenvalues of the window SHIFT -+ RAD, its ends moved outwards (DIR 1) or inwards (-1);
    // none below SHIFT when the solver's factorisation found none
    struct Window {
        bool ok = false, below = false;
        double lower = 0.0, upper = 0.0;
        int count = 0;
    };
    auto window = [&](double RAD, double DIR) {
        Window w;
        int up = 0, low = 0;
        if (!count_at(SHIFT + RAD, DIR, w.upper, up)) return w;
        w.lower = SHIFT - (w.upper - SHIFT);
        if (NBELOW != 0 && !count_at(w.lower, -DIR, w.lower, low)) return w;
        w.ok = true;
        w.below = low > 0;
        w.count = up - low;
        return w;
    };
    auto take = [&](const Window& w, int DISTINCT) {
        c.counted = true;
        c.window = w.below;
        c.lower = w.lower, c.upper = w.upper;
        c.sturm = w.count;
        c.distinct = DISTINCT;
    };
    const Window outer = window(R + m, 1.0);
    if (!outer.ok) return c;
    take(outer, ng);
    if (outer.count <= ng) return c;
    // more in the window than returned: the extra ones may be ties of the farthest cluster (the
    // values within the window's margin of the farthest returned one), the second of a double
    // eigenvalue of which one was asked: below that cluster the count must be exact
    const double moved = outer.upper - SHIFT - R;
    double near = R;
    for (const double di : d)
        if (di >= R - moved) near = std::min(near, di);
    const double rad = near - m;
    if (!(rad > 0.0)) return c;
    int inside = 0;
    for (const double di : d)
        if (di < rad) ++inside;
    const Window in = window(rad, -1.0);
    if (!in.ok) return c;
    if (in.count == inside) {
        // the outer window's extra eigenvalues are ties of the farthest returned
        c.ties = outer.count - ng;
        c.sturm = ng;
        return c;
    }
    take(in, inside);
    return c;
}

} // namespace zerin
