#include "eigen/solvers/subspace_locking.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/kernels.hpp"
#include "eigen/solvers/cholesky_householder_ql.hpp"
#include "eigen/solvers/eigen_support.hpp"
#include "eigen/solvers/subspace_prints.hpp"
#include "eigen/solvers/subspace_skyline.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_products.hpp"
#include "solver/sparse_symbolic.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr int kDefaultIterations = 20;

// A pencil in the sparse solver's storage (SPRSIT).
class SparsePencil : public LockingPencil {
public:
    SparsePencil(double* A, const double* B, int* MSPAR, const int* MTREES, const int* MSIFA, int* MWORK,
                 int N)
        : A_(A), B_(B), MSPAR_(MSPAR), MTREES_(MTREES), MSIFA_(MSIFA), MWORK_(MWORK), N_(N) {}

    bool prepare(int KSA, int KSB, int u, int& IERR) override {
        if (KSB != 1 && KSB != 2) {
            SPSERR(12, KSA, 0, 0, u, IERR);
            return false;
        }
        // the products take a sparse B from its first stored entry, a diagonal from word 1
        Bp_ = KSB == 1 ? B_ + N_ : B_;
        KP_ = KSB == 1 ? 1 : 0;
        if (diagonal_positions(u, IERR)) return true;
        int keep = IERR;
        SPSERR(20, 0, 0, 0, u, keep); // the sparse routine's code stays
        return false;
    }
    const int* diagonal() const override { return MWORK_; }
    double first_diagonal(int KSA) const override { return KSA == 1 ? A_[MWORK_[0] - 1] : A_[0]; }
    int full(double* AF, double* BF, int N, int KSA, int KSB, int LPU, int& IERR) override {
        SPRCNV(A_ + N, AF, MSPAR_, MTREES_, MSIFA_, N, KSA, LPU, IERR);
        if (IERR == 0) SPRCNV(Bp_, BF, MSPAR_, MTREES_, MSIFA_, N, KSB, LPU, IERR);
        return IERR == 0 ? 0 : 20;
    }
    int shift_factor(double SHIFT, int KSB, double EPS, double* W, int u, int& NNEG, int& IERR) override {
        IERR = 0;
        // as with a skyline A: a shift needs a known storage of B
        if (SHIFT != 0.0 && KSB != 1 && KSB != 2) {
            IERR = -5;
            return 21;
        }
        // the count-only call comes here without the diagonal positions that the shift needs
        if (!diag_ready_ && !diagonal_positions(u, IERR)) return 20;
        SHFSPR(A_, B_, MSPAR_, MWORK_, SHIFT, N_, KSB);
        double tol[3] = {EPS, 0.0, 0.0};
        SPRFC1(MSPAR_, MTREES_, MSIFA_, A_, tol, MWORK_, W, u, IERR, std::int64_t{N_} + MSPAR_[15]);
        if (IERR != 0) return 21;
        NNEG = MSPAR_[25];
        return 0;
    }
    void solve(double* X, int M, double, double* W, int u, int& IERR) override {
        SPRFS1(MSPAR_, MTREES_, MSIFA_, A_, X, N_, M, MWORK_, W, u, IERR);
        if (IERR == 0) SPRBS1(MSPAR_, MTREES_, MSIFA_, A_, X, N_, M, MWORK_, W, u, IERR);
    }
    void product(const double* X, double* Y, double* W, int M, int u, int& IERR) override {
        SPRPRM(Bp_, X, Y, W, MSPAR_, MTREES_, MSIFA_, N_, M, KP_, 1, u, IERR);
    }
    void banner(const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) override {
        SPSINP(MSPAR_[15] + MSPAR_[7], MIP, SHIFT, N, NEVAL, NIV, LPU);
    }
    void iteration(const double* EV, const double* EVERR, double TOL, int M, int ITER, int NACC,
                   int u) override {
        SPSITP(EV, EVERR, TOL, M, ITER, NACC, u, 1);
    }
    void summary(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV,
                 int LPU) override {
        SPSOUT(EVL, EVERR, RTOL, INFO, NIV, LPU);
    }
    void message(int CODE, int I1, int I2, int I3, int u, int& IERR) override {
        SPSERR(CODE, I1, I2, I3, u, IERR);
    }

private:
    bool diagonal_positions(int u, int& IERR) {
        SPRDG1(MSPAR_, MTREES_, MSIFA_, MWORK_, u, IERR);
        diag_ready_ = IERR == 0;
        return diag_ready_;
    }

    double* A_;
    const double* B_;
    const double* Bp_ = nullptr;
    int* MSPAR_;
    const int* MTREES_;
    const int* MSIFA_;
    int* MWORK_;
    int N_, KP_ = 0;
    bool diag_ready_ = false;
};

// Relative change of a new eigenvalue against the one of the previous iteration.
inline double relative_change(double now, double old) {
    if (now == 0.0) return old == 0.0 ? 0.0 : 1.0;
    return std::fabs(now - old) / std::fabs(now);
}

// Makes the active vectors X(:, L..P) B-orthogonal to the locked ones X(:, 1..L-1), whose B-images
// stand in Y(:, 1..L-1) and whose (shifted) eigenvalues in EVL, by two sweeps of modified Gram-Schmidt.
// Each active right-hand side Y(:, j) = (A - shift B) X(:, j) takes the matching change, the locked
// vector being an eigenvector, so that the projection of A stays X'Y. Inverse iteration pulls every
// active vector towards the lowest eigenvectors, the locked ones: without this the active vectors
// drift onto a locked vector and return its eigenvalue twice, or make the projected B singular.
void deflate_locked(double* X, double* Y, const double* EVL, int N, int P, int L) {
    for (int pass = 0; pass < 2; ++pass)
        for (Idx j = L - 1; j < P; ++j) {
            double* xj = X + j * N;
            double* yj = Y + j * N;
            for (Idx k = 0; k < L - 1; ++k) {
                const double* bxk = Y + k * N;
                const double c = RVDOTS(bxk, xj, 1, 1, N);
                RVUPDS(xj, X + k * N, 1, 1, -c, N);
                RVUPDS(yj, bxk, 1, 1, -c * EVL[k], N);
            }
        }
}

// Makes the active vectors X(:, L..P) B-orthonormal, Y(:, L..P) holding their B-images, by two sweeps
// of modified Gram-Schmidt, and turns the projection AR = X'(A - shift B) X of the old vectors into
// that of the new ones, T' AR T, T the P x P change of basis (unit on the locked columns) kept in Q
// and W a P x P scratch. Inverse iteration shrinks the components of the high modes by their
// eigenvalue ratios at every step: on a free structure with many vectors the active vectors become
// so nearly dependent that the projected B is singular. The new vectors span the same space, so the
// Ritz values are those of the old ones; a vector without a B-norm is left as it is.
void orthonormalise_active(double* X, double* Y, double* AR, double* Q, double* W, int N, int P, int L) {
    RVFILL(Q, P * P, 1, 0.0);
    for (Idx j = 0; j < P; ++j) Q[j * P + j] = 1.0;
    for (Idx j = L - 1; j < P; ++j) {
        double* xj = X + j * N;
        double* yj = Y + j * N;
        for (int pass = 0; pass < 2; ++pass)
            for (Idx k = L - 1; k < j; ++k) {
                const double c = RVDOTS(Y + k * N, xj, 1, 1, N);
                RVUPDS(xj, X + k * N, 1, 1, -c, N);
                RVUPDS(yj, Y + k * N, 1, 1, -c, N);
                RVUPDS(Q + j * P, Q + k * P, 1, 1, -c, P);
            }
        const double s = RVDOTS(xj, yj, 1, 1, N);
        if (!(s > 0.0) || !std::isfinite(s)) continue;
        const double f = 1.0 / std::sqrt(s);
        RVSCAL(xj, xj, N, 1, f);
        RVSCAL(yj, yj, N, 1, f);
        RVSCAL(Q + j * P, Q + j * P, P, 1, f);
    }
    // W = AR T, then AR = T' W
    for (Idx j = 0; j < P; ++j)
        for (Idx i = 0; i < P; ++i) {
            double sum = 0.0;
            for (Idx m = 0; m < P; ++m) sum += AR[m * P + i] * Q[j * P + m];
            W[j * P + i] = sum;
        }
    for (Idx j = 0; j < P; ++j)
        for (Idx i = 0; i < P; ++i) AR[j * P + i] = RVDOTS(Q + i * P, W + j * P, 1, 1, P);
}

// Raises the inverse eigenvalues MU to at least TOL when one is below it, scales the columns of Q by
// 1/sqrt(mu) and turns MU into the eigenvalues 1/mu - c of the original problem.
void invert_projected(double* mu, double* Q, int n, int ldq, double tol, double c) {
    double m = tol;
    for (int i = 0; i < n; ++i) m = std::min(m, mu[i]);
    const double raise = m < tol ? std::fabs(m) + tol : 0.0;
    for (Idx j = 0; j < n; ++j) {
        mu[j] += raise;
        RVSCAL(Q + j * ldq, Q + j * ldq, ldq, 1, 1.0 / std::sqrt(mu[j]));
    }
    for (int i = 0; i < n; ++i) mu[i] = 1.0 / (mu[i] - raise) - c;
}

} // namespace

// -- kernels --

void PRJLCK(const double* X, const double* Y, double* C, const double* EVL, int N, int M, int L, int IOP) {
    if (N <= 0 || M <= 0) return;
    auto c = [&](Idx r, Idx k) -> double& { return C[(k - 1) * M + (r - 1)]; };
    for (int j = L; j <= M; ++j)
        for (int k = 1; k <= j; ++k) c(k, j) = RVDOTS(X + Idx(k - 1) * N, Y + Idx(j - 1) * N, 1, 1, N);
    for (int j = 1; j <= std::min(L - 1, M); ++j) {
        for (int k = 1; k <= j; ++k) c(k, j) = 0.0;
        c(j, j) = IOP == 0 ? EVL[j - 1] : 1.0;
    }
    for (int j = 1; j <= M; ++j)
        for (int i = j + 1; i <= M; ++i) c(i, j) = c(j, i);
}

void ROTBLK(const double* Q, double* V, double* W, int N, int M, int L, int K) {
    if (N < 1) return;
    for (Idx i = 0; i < N; ++i) {
        for (int j = L; j <= K; ++j) W[j - 1] = RVDOTS(V + i, Q + Idx(j - 1) * M, N, 1, M);
        for (int j = L; j <= K; ++j) V[i + Idx(j - 1) * N] = W[j - 1];
    }
}

void SHFSPR(double* A, const double* B, const int* MSPAR, const int* MWORK, double SHIFT, int N, int KSB) {
    if (SHIFT == 0.0) return;
    if (KSB == 1) {
        const Idx n = Idx(MSPAR[15]) + MSPAR[7];
        for (Idx k = 0; k < n; ++k) A[k] -= SHIFT * B[k];
    } else if (KSB == 2) {
        for (Idx i = 0; i < N; ++i) A[MWORK[i] - 1] -= SHIFT * B[i];
    }
}

// -- the skyline pencil --

SkylinePencil::SkylinePencil(double* A, const double* B, const int* MSKY, int N, int KSB)
    : A_(A), B_(B), MSKY_(MSKY), N_(N), KP_(KSB == 2 ? 0 : KSB) {}

bool SkylinePencil::prepare(int KSA, int KSB, int u, int& IERR) {
    if (KSB == 1 || KSB == 2) return true;
    MSSERR(12, KSA, 0, 0, u, IERR);
    return false;
}

double SkylinePencil::first_diagonal(int) const {
    return A_[0];
}

int SkylinePencil::full(double* AF, double* BF, int N, int, int KSB, int, int& IERR) {
    IERR = 0;
    SKYFUL(A_, MSKY_, AF, N, 1);
    SKYFUL(B_, MSKY_, BF, N, KSB);
    return 0;
}

int SkylinePencil::shift_factor(double SHIFT, int KSB, double EPS, double*, int u, int& NNEG, int& IERR) {
    SHFSKY(A_, B_, MSKY_, EPS, SHIFT, N_, KSB, u, NNEG, IERR);
    return IERR == 0 ? 0 : 21;
}

void SkylinePencil::solve(double* X, int M, double EPS, double*, int u, int& IERR) {
    int nneg = 0;
    SKYSOL(A_, X, MSKY_, EPS, N_, N_, M, u, 4, nneg, IERR);
}

void SkylinePencil::product(const double* X, double* Y, double* W, int M, int u, int& IERR) {
    PRESKY(B_, X, Y, W, MSKY_, N_, M, KP_, 1, u, IERR);
}

void SkylinePencil::banner(const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) {
    MSSINP(MSKY_, MIP, SHIFT, N, NEVAL, NIV, LPU);
}

void SkylinePencil::iteration(const double* EV, const double* EVERR, double TOL, int M, int ITER, int NACC,
                              int u) {
    MSSITP(EV, EVERR, TOL, M, ITER, NACC, u, 1);
}

void SkylinePencil::summary(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO,
                            int NIV, int LPU) {
    MSSOUT(EVL, EVERR, RTOL, INFO, NIV, LPU);
}

void SkylinePencil::message(int CODE, int I1, int I2, int I3, int u, int& IERR) {
    MSSERR(CODE, I1, I2, I3, u, IERR);
}

// -- the iteration --

void subspace_locking(LockingPencil& P, double* A, const double* B, double* RTOL, const int* MIP, int* INFO,
                      double* EVL, double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL,
                      int& NIV, int LPU, int IPSW, int& IERR) {
    IERR = 0;
    const int u = IPSW < 0 ? -1 : LPU;
    IVFILL(INFO, 4, 1, 0);
    const int KSA = MIP[0], KSB = MIP[1], IPD = MIP[4];
    const bool locking = MIP[5] == 1;
    const int maxit = MIP[3] > 0 ? MIP[3] : kDefaultIterations;
    const int start = std::abs(MIP[2]);
    const int ndig = MACPAR(3);
    double seed = kEigenSeed;
    if (KSA < 0) SHIFT = 0.0;
    const double tol = std::pow(10.0, -(2 * ndig / 3));
    if (RTOL[0] <= 0.0) RTOL[0] = tol;
    if (RTOL[1] <= 0.0) RTOL[1] = tol;

    // -- input checks --
    bool bad = false;
    if (N < 1) {
        P.message(11, N, 0, 0, u, IERR);
        bad = true;
    }
    if (std::abs(KSA) != 1) {
        P.message(12, KSA, 0, 0, u, IERR);
        bad = true;
    }
    if (bad) return;
    if (NEVAL < 0) return P.message(14, NEVAL, NIV, 0, u, IERR);
    if (NEVAL == 0 && KSA == -1) return P.message(13, KSA, NEVAL, 0, u, IERR);

    const int p = NIV;
    double* wv = WORK; // work vector of the direct path and of the count-only call
    if (NEVAL > 0) {
        if (!P.prepare(KSA, KSB, u, IERR)) return;
        // the banner follows the storage checks: its size lines read the storage and divide by N
        if (IPSW >= 1) P.banner(MIP, SHIFT, N, NEVAL, NIV, LPU);
        int nz = 0, nneg = 0;
        BDIAGC(B, P.diagonal(), N, KSB, nz, nneg);
        if (nneg < 0 && IPD == 2) return P.message(22, 0, 0, 0, u, IERR);
        const int nfin = KSB == 2 ? N - nz : N;
        if (nfin == 0) return P.message(26, 0, 0, 0, u, IERR);
        INFO[2] = nz;

        // -- one equation --
        if (N == 1) {
            const double b = KSB == 1 ? B[P.diagonal()[0] - 1] : B[0];
            // a zero B(1) of a skyline or sparse B (not in the zero count) is an infinite eigenvalue
            if (b == 0.0) return P.message(26, 0, 0, 0, u, IERR);
            EVL[0] = P.first_diagonal(KSA) / b;
            X[0] = 1.0 / std::sqrt(std::fabs(b)); // |B|: a negative B keeps the vector finite
            INFO[0] = 1;
            if (EVL[0] < SHIFT) INFO[1] = 1;
            // the summary as for any model: the listing would otherwise never show the value
            EVERR[0] = 0.0;
            if (IPSW >= 1) P.summary(EVL, EVERR, RTOL, INFO, NIV, LPU);
            return;
        }

        // -- direct solution of a small problem --
        if (N <= kDirectOrder) {
            if (NIV > N) NIV = N;
            if (KSA == 1) {
                double* ev = WORK;
                double* af = WORK + 6;
                double* bf = WORK + 42;
                double* xf = WORK + 78;
                double* hw = WORK + 114;
                if (const int code = P.full(af, bf, N, KSA, KSB, LPU, IERR); code != 0)
                    return P.message(code, 0, 0, 0, u, IERR);
                // more vectors than finite eigenvalues would return infinite ones as eigenvalues
                if (NIV > nfin) return P.message(15, NIV, nfin, 0, u, IERR);
                if (IPD == 2) {
                    if (nz != 0) return P.message(27, 0, 0, 0, u, IERR);
                    GENHQL(af, bf, ev, xf, hw, RTOL[1], N, N, 2, u, IERR);
                    if (IERR != 0) return P.message(30, 0, 0, 0, u, IERR);
                } else {
                    GENHQL(bf, af, ev, xf, hw, RTOL[1], N, N, 4, u, IERR);
                    if (IERR != 0) return P.message(30, 0, 0, 0, u, IERR);
                    invert_projected(ev, xf, N, N, RTOL[0], 0.0);
                }
                RVCOPY(ev, EVL, NIV, 1, 1);
                RVCOPY(xf, X, N, NIV, 1);
                RVFILL(EVERR, NIV, 1, 0.0);
                if (SHIFT != 0.0) {
                    INFO[1] +=
                        static_cast<int>(std::count_if(ev, ev + NIV, [&](double v) { return v < SHIFT; }));
                    for (int i = 0; i < NIV; ++i) EVL[i] -= SHIFT;
                    EIGSRT(EVL, X, N, NIV, NIV, 2);
                    for (int i = 0; i < NIV; ++i) EVL[i] += SHIFT;
                }
                INFO[0] = NIV;
                // these are the eigenvalues of the unshifted problem: no shift is added back
                if (IPSW >= 1) P.summary(EVL, EVERR, RTOL, INFO, NIV, LPU);
                return;
            }
        }

        // -- checks of the iterative path, start vectors --
        bool bad14 = (NEVAL > 1 && NEVAL == NIV) || NIV < NEVAL;
        if (bad14) P.message(14, NEVAL, NIV, 0, u, IERR);
        if (NIV > nfin) {
            P.message(15, NIV, nfin, 0, u, IERR);
            bad14 = true;
        }
        if (bad14) return;
        wv = WORK + Idx(N) * p + 3 * Idx(p) * p + p;
        RVFILL(EVL, p, 1, 0.0);
        if (start == 2 && KSA == 1)
            STARTV(A, B, X, wv, P.diagonal(), seed, N, p, KSB);
        else if (start == 1 || start == 2)
            for (Idx j = 0; j < p; ++j) RANVEC(X + j * N, seed, N);
    }

    // -- shift and factorisation --
    if (KSA == 1) {
        int nneg = 0;
        if (const int code = P.shift_factor(SHIFT, KSB, RTOL[1], wv, u, nneg, IERR); code != 0)
            return P.message(code, 0, 0, 0, u, IERR);
        INFO[1] = nneg;
        if (NEVAL == 0) return;
    }

    // -- iteration; the locked columns 1..L-1 are not iterated any more --
    const Idx np = Idx(N) * p, pp = Idx(p) * p;
    double* y = WORK;
    double* q = WORK + np;
    double* ev = q + pp;
    double* ar = ev + p;
    double* br = ar + pp;
    int L = 1, nacc = 0;
    bool finished = false;
    P.product(X, y, wv, p, u, IERR);
    if (IERR != 0) return P.message(23, 0, 0, 0, u, IERR);
    for (int iter = 1; iter <= maxit; ++iter) {
        const int active = p - L + 1;
        double* xl = X + Idx(L - 1) * N;
        RVCOPY(y + Idx(L - 1) * N, xl, N, active, 1);
        P.solve(xl, active, RTOL[1], wv, u, IERR);
        if (IERR != 0) return P.message(23, iter, 0, 0, u, IERR);
        if (L > 1) deflate_locked(X, y, EVL, N, p, L);
        PRJLCK(X, y, ar, EVL, N, p, L, 0);
        P.product(X, y, wv, p, u, IERR);
        if (IERR != 0) return P.message(23, iter, 0, 0, u, IERR);
        orthonormalise_active(X, y, ar, q, br, N, p, L);
        PRJLCK(X, y, br, EVL, N, p, L, 1);
        // -- projected problem --
        if (IPD == 2) {
            GENHQL(ar, br, ev, q, wv, RTOL[1], p, p, 2, u, IERR);
            if (IERR != 0) return P.message(24, iter, 0, 0, u, IERR);
        } else {
            for (Idx k = 0; k < L - 1; ++k)
                if (ar[k * p + k] < 0.0) {
                    ar[k * p + k] = -ar[k * p + k];
                    br[k * p + k] = -br[k * p + k];
                }
            const double c = SHIFT != 0.0 && INFO[1] >= 1 ? SHIFT : 0.0;
            if (c != 0.0) RVLINC(ar, br, ar, p, p, c);
            GENHQL(br, ar, ev, q, wv, RTOL[1], p, p, 2, u, IERR);
            if (IERR != 0) return P.message(28, iter, 0, 0, u, IERR);
            invert_projected(ev, q, p, p, RTOL[0], c);
            EIGSRT(ev, q, p, p, p, 2);
        }
        // -- relative changes of the active eigenvalues; locked ones keep theirs --
        for (int i = L - 1; i < p; ++i) {
            EVERR[i] = relative_change(ev[i], EVL[i]);
            EVL[i] = ev[i];
        }
        int count = 0;
        while (L - 1 + count < p && EVERR[L - 1 + count] <= RTOL[0]) ++count;
        nacc = (locking ? nacc : 0) + count;
        INFO[0] = nacc;
        INFO[3] = iter;
        bool rotated = false;
        if (locking) {
            if (nacc >= L) {
                ROTBLK(q, X, wv, N, p, L, nacc);
                if (nacc >= NEVAL) {
                    finished = true;
                    break;
                }
                // The newly locked columns of Y become the B-images of the locked vectors, rotated
                // with the active ones from the images of this iteration: the deflation of the
                // active vectors needs them, and the rotation of the active images must not mix
                // vectors into images.
                if (iter < maxit) {
                    ROTBLK(q, y, wv, N, p, L, p);
                    rotated = true;
                }
                L = nacc + 1;
            }
        } else if ((iter == maxit && nacc > 0) || nacc >= NEVAL) {
            ROTBLK(q, X, wv, N, p, 1, nacc);
            if (nacc >= NEVAL) {
                finished = true;
                break;
            }
        }
        if (iter < maxit && !rotated) ROTBLK(q, y, wv, N, p, L, p);
        if (IPSW >= 2) P.iteration(ev, EVERR, RTOL[0], p, iter, nacc, u);
        // No fresh random vector for the last column: X(:, NIV) is refilled from Y before its next use,
        // so a replacement there could not change any result.
    }
    if (!finished) {
        if (nacc == 0)
            P.message(25, maxit, 0, 0, u, IERR);
        else
            P.message(1, nacc, maxit, NEVAL, u, IERR);
    }
    if (SHIFT != 0.0)
        for (int i = 0; i < NIV; ++i) EVL[i] += SHIFT;
    if (IPSW >= 1) P.summary(EVL, EVERR, RTOL, INFO, NIV, LPU);
}

// -- the two solvers --

void MSSIT(double* A, const double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO, double* EVL,
           double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL, int& NIV, int LPU,
           int IPSW, int& IERR) {
    SkylinePencil P(A, B, MSKY, N, MIP[1]);
    subspace_locking(P, A, B, RTOL, MIP, INFO, EVL, EVERR, X, WORK, SHIFT, N, NEVAL, NIV, LPU, IPSW, IERR);
}

void SPRSIT(double* A, const double* B, double* RTOL, int* MSPAR, const int* MTREES, const int* MSIFA,
            const int* MIP, int* INFO, double* EVL, double* EVERR, double* X, double* WORK, int* MWORK,
            double& SHIFT, int N, int NEVAL, int& NIV, int LPU, int IPSW, int& IERR) {
    SparsePencil P(A, B, MSPAR, MTREES, MSIFA, MWORK, N);
    subspace_locking(P, A, B, RTOL, MIP, INFO, EVL, EVERR, X, WORK, SHIFT, N, NEVAL, NIV, LPU, IPSW, IERR);
}

} // namespace zerin
