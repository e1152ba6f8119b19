#include "eigen/solvers/subspace_skyline.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "common/kernels.hpp"
#include "eigen/solvers/eigen_support.hpp"
#include "eigen/solvers/generalized_jacobi.hpp"
#include "eigen/solvers/qur_messages.hpp"
#include "eigen/solvers/subspace_prints.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/skyline_solver.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr int kSkylineIterations = 15;
constexpr double kTinyInverse = 1.0e-10; // inverse eigenvalues at or below this are infinite ones

void skyjac_message(int LPU, const char* text) {
    if (qur::error_head(LPU, "SKYJAC")) unit_write(LPU, std::string("     ") + text);
}

void skytra_message(int LPU, const std::string& text) {
    if (!qur::error_head(LPU, "SKYTRA")) return;
    unit_write(LPU, "");
    unit_write(LPU, "     " + text);
}

// Makes the P columns of X (N rows) orthonormal by modified Gram-Schmidt, twice over, and applies
// the same column operations to Y, so that (A - shift*B) X = Y still holds and the projected
// matrices span the same subspace. Near a bifurcation A - shift*B is nearly singular: its solve
// blows every iteration vector up along the nearly singular mode, so that the raw vectors are all
// but parallel and their lengths differ by more than the projected solver can scale. A column with
// nothing left after the projections stays zero, which the projected solver then reports.
void orthonormalise(double* X, double* Y, Idx N, int P) {
    for (int pass = 0; pass < 2; ++pass)
        for (Idx j = 0; j < P; ++j) {
            double* xj = X + j * N;
            double* yj = Y + j * N;
            for (Idx k = 0; k < j; ++k) {
                const double r = RVDOTS(X + k * N, xj, 1, 1, static_cast<int>(N));
                RVUPDS(xj, X + k * N, 1, 1, -r, static_cast<int>(N));
                RVUPDS(yj, Y + k * N, 1, 1, -r, static_cast<int>(N));
            }
            const double len = std::sqrt(RVDOTS(xj, xj, 1, 1, static_cast<int>(N)));
            if (len > 0.0) {
                RVSCAL(xj, xj, static_cast<int>(N), 1, 1.0 / len);
                RVSCAL(yj, yj, static_cast<int>(N), 1, 1.0 / len);
            }
        }
}

} // namespace

void PRJXTY(const double* X, const double* Y, double* C, int N, int M, int IOP) {
    if (N <= 0 || M <= 0) return;
    for (Idx i = 0; i < M; ++i)
        for (Idx j = i; j < M; ++j) {
            const double v = RVDOTS(X + j * N, Y + i * N, 1, 1, N);
            double& c = C[i * M + j];
            c = IOP == 0 ? v : (IOP > 0 ? c + v : c - v);
        }
    for (Idx j = 1; j < M; ++j)
        for (Idx i = 0; i < j; ++i) C[j * M + i] = C[i * M + j];
}

void SKYTRA(const double* S, const double* X, double* C, double* W, const int* MSKY, int N, int M, int KS,
            int LPU, int& IERR) {
    IERR = 0;
    if (N <= 0 || M <= 0) {
        IERR = -1;
        skytra_message(LPU, "ILLEGAL PARAMETER(S) :  M, N =" + ed::I(N, 8) + ed::I(M, 8));
        return;
    }
    const bool skyline = KS >= 1 && N > 1;
    if (skyline)
        for (int i = 2; i <= N; ++i)
            if (MSKY[i - 1] < i || MSKY[i - 1] - MSKY[i - 2] > i) {
                IERR = -2;
                skytra_message(LPU, "MSKY IN ERROR :  I, MSKY(I-1), MSKY(I) =" + ed::I(i, 8) +
                                        ed::I(MSKY[i - 2], 8) + ed::I(MSKY[i - 1], 8));
                return;
            }
    for (Idx j = 0; j < M; ++j) {
        const double* x = X + j * N;
        // -- W := S x --
        if (skyline) {
            W[0] = S[0] * x[0];
            for (int i = 2; i <= N; ++i) {
                const int h = MSKY[i - 1] - MSKY[i - 2];
                const int top = i - h + 1;
                const double* col = S + MSKY[i - 2]; // entries of rows top..i
                W[i - 1] = RVDOTS(col, x + (top - 1), 1, 1, h);
                RVUPDS(W + (top - 1), col, 1, 1, x[i - 1], h - 1);
            }
        } else {
            for (Idx i = 0; i < N; ++i) W[i] = S[i] * x[i];
        }
        for (Idx k = j; k < M; ++k) C[j * M + k] = C[k * M + j] = RVDOTS(X + k * N, W, 1, 1, N);
    }
}

void SHFSKY(double* A, const double* B, const int* MSKY, double EPS, double SHIFT, int N, int KSB, int LPU,
            int& NNEG, int& IERR) {
    IERR = 0;
    if (SHIFT != 0.0) {
        if (KSB == 1) {
            for (Idx k = 0; k < MSKY[N - 1]; ++k) A[k] -= SHIFT * B[k];
        } else if (KSB == 2) {
            for (Idx i = 0; i < N; ++i) A[MSKY[i] - 1] -= SHIFT * B[i];
        } else {
            IERR = -5;
            return;
        }
    }
    // factorisation only: the right-hand sides are not touched
    SKYSOL(A, nullptr, MSKY, EPS, N, N, N, LPU, 1, NNEG, IERR);
}

void SKYJAC(const double* A, const double* B, const int* MSKY, double* AF, double* BF, double* EV, double* XF,
            double& TOL, int N, int KSB, int IPD, int IOP, int LPU, int& NFIN, int& IERR) {
    IERR = 0;
    SKYFUL(A, MSKY, AF, N, 1);
    SKYFUL(B, MSKY, BF, N, KSB);
    NFIN = 0;
    for (Idx i = 0; i < N; ++i) {
        const double d = BF[i * N + i];
        if (d != 0.0) ++NFIN;
        if (d < 0.0 && IPD == 2) {
            IERR = -4;
            return skyjac_message(LPU, "MATRIX B IS NEGATIVE DEFINITE");
        }
    }
    if (KSB == 1) NFIN = N;
    // a zero B(1) of a skyline B is no finite eigenvalue either (the count above is not kept for it)
    if (NFIN == 0 || (N == 1 && BF[0] == 0.0)) {
        IERR = -5;
        return skyjac_message(LPU, "PROBLEM HAS NO FINITE EIGENVALUES");
    }
    if (N == 1) {
        EV[0] = AF[0] / BF[0];
        // |B|: a negative B (allowed when only A is positive definite) gives a finite vector
        XF[0] = 1.0 / std::sqrt(std::fabs(BF[0]));
        return;
    }
    if (IPD == 2) {
        GENJAC(AF, BF, EV, XF, TOL, N, N, IOP, LPU, IERR);
        if (IERR != 0) skyjac_message(LPU, "DURING SOLUTION OF ORIGINAL PROBLEM");
        return;
    }
    // -- inverse problem B x = mu A x, largest |mu| first --
    GENJAC(BF, AF, EV, XF, TOL, N, N, 4, LPU, IERR);
    if (IERR != 0) return skyjac_message(LPU, "DURING SOLUTION OF INVERSE PROBLEM");
    int n = 0;
    for (Idx i = 0; i < N; ++i)
        if (std::fabs(EV[i]) > kTinyInverse) ++n;
    NFIN = std::min(n, NFIN);
    if (NFIN == 0) {
        IERR = -5;
        return skyjac_message(LPU, "PROBLEM HAS NO FINITE EIGENVALUES");
    }
    for (Idx i = 0; i < NFIN; ++i) EV[i] = 1.0 / EV[i];
    EIGSRT(EV, XF, N, NFIN, NFIN, IOP);
}

void SSSIT(double* A, const double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO, double* EVL,
           double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL, int NIV, int LPU,
           int IPSW, int& IERR) {
    IERR = 0;
    const int u = IPSW < 0 ? -1 : LPU;
    IVFILL(INFO, 4, 1, 0);
    const int KSA = MIP[0], KSB = MIP[1], IPD = MIP[4];
    const int maxit = MIP[3] > 0 ? MIP[3] : kSkylineIterations;
    const bool replace = MIP[2] < 0;
    const int start = std::abs(MIP[2]);
    const int ndig = MACPAR(3);
    const double tol12 = std::pow(10.0, -(2 * ndig / 3));
    const double tol3 = std::pow(10.0, -(ndig - ndig / 5));

    // -- input checks --
    bool bad = false;
    if (N < 1) {
        SSSERR(11, N, 0, 0, u, IERR);
        bad = true;
    }
    if (std::abs(KSA) != 1 || KSB < 1 || KSB > 2) {
        SSSERR(12, KSA, 0, 0, u, IERR);
        bad = true;
    }
    // the banner follows the storage checks: its bandwidth line reads MSKY(N) and divides by N
    if (!bad && IPSW >= 1 && NEVAL >= 1) SSSINP(MSKY, MIP, SHIFT, N, NEVAL, NIV, LPU);
    int nz = 0, nneg = 0;
    BDIAGC(B, MSKY, N, KSB, nz, nneg);
    if (nneg < 0 && IPD == 2) return SSSERR(22, 0, 0, 0, u, IERR);
    const int nfin = KSB == 2 ? N - nz : N;
    INFO[2] = nz;
    const bool direct = KSA == 1 && N <= kDirectOrder;
    if (NEVAL == 0) {
        if (KSA == -1) return SSSERR(13, KSA, NEVAL, 0, u, IERR);
        if (bad) return;
    } else {
        if (NEVAL < 0 || NEVAL > NIV || (!direct && NEVAL > 1 && NEVAL == NIV)) {
            SSSERR(14, NEVAL, NIV, 0, u, IERR);
            bad = true;
        }
        if (NIV > nfin) {
            SSSERR(15, NIV, nfin, 0, u, IERR);
            bad = true;
        }
        if (bad) return;
    }

    // -- direct solution of a small problem --
    if (NEVAL != 0 && direct) {
        if (RTOL[2] <= 0.0) RTOL[2] = tol3;
        double* ev = WORK + 72;
        double* xf = WORK + 78;
        int nf = nfin;
        SKYJAC(A, B, MSKY, WORK, WORK + 36, ev, xf, RTOL[2], N, KSB, IPD, 2, LPU, nf, IERR);
        if (IERR != 0) return SSSERR(30, 0, 0, 0, u, IERR);
        // Fewer finite eigenvalues than vectors (a singular B, or stiffness eigenvalues so large that
        // their inverses fall below the test of SKYJAC): the vectors are limited to the finite ones,
        // since the rest would be inverse eigenvalues passed off as eigenvalues; fewer than asked is
        // the warning of an iteration that accepted fewer.
        const int niv = std::min(NIV, nf);
        RVCOPY(ev, EVL, niv, 1, 1);
        RVCOPY(xf, X, N, niv, 1);
        RVFILL(EVERR, niv, 1, 0.0);
        if (SHIFT != 0.0) {
            INFO[1] = static_cast<int>(std::count_if(ev, ev + nf, [&](double v) { return v < SHIFT; }));
            for (int i = 0; i < niv; ++i) EVL[i] -= SHIFT;
            EIGSRT(EVL, X, N, niv, niv, 2);
            for (int i = 0; i < niv; ++i) EVL[i] += SHIFT;
        }
        INFO[0] = niv;
        if (niv < NEVAL) SSSERR(1, niv, 0, NEVAL, u, IERR);
        if (IPSW >= 1) SSSOUT(EVL, EVERR, RTOL, INFO, niv, LPU);
        return;
    }

    // -- one equation with a factor given --
    if (NEVAL != 0 && N == 1) {
        const double b = B[0];
        // a zero B(1) is an infinite eigenvalue: no quotient and no vector
        if (b == 0.0) return SSSERR(26, 0, 0, 0, u, IERR);
        EVL[0] = A[0] / b;
        X[0] = 1.0 / std::sqrt(std::fabs(b)); // |B|: a negative B keeps the vector finite
        INFO[0] = 1;
        if (EVL[0] < SHIFT) INFO[1] = 1;
        return;
    }

    // -- preparation: shift, tolerances, start vectors, factorisation --
    double seed = kEigenSeed;
    const int kp = KSB != 2 ? 1 : 0;
    if (KSA == -1) SHIFT = 0.0;
    const double sigma = SHIFT;
    const double c = sigma > 0.0 ? 2.0 * sigma : 0.0;
    if (RTOL[0] <= 0.0) RTOL[0] = tol12;
    if (RTOL[1] <= 0.0) RTOL[1] = tol12;
    if (RTOL[2] <= 0.0) RTOL[2] = tol3;
    const int p = NIV;
    const Idx pp = Idx(p) * p;
    double* ar = WORK;
    double* w2 = WORK + pp;
    double* br = WORK + pp + N;
    double* q = WORK + 2 * pp + N;
    if (NEVAL > 0) {
        RVFILL(EVL, p, 1, 0.0);
        if (start == 2 && KSA == 1)
            STARTV(A, B, X, w2, MSKY, seed, N, p, KSB);
        else if (start == 1 || start == 2)
            for (Idx j = 0; j < p; ++j) RANVEC(X + j * N, seed, N);
    }
    // The inverse form of the projected problem needs A + shift*B positive definite: a stiffness
    // with eigenvalues below the shift (a tangent stiffness past a bifurcation) breaks it down. The
    // direct form needs only B positive definite; it is taken when no diagonal element of B is zero
    // or negative (the unit diagonal of the buckling analyses, a mass without massless freedoms).
    bool direct_form = IPD == 2;
    if (KSA == 1) {
        int nn = 0;
        SHFSKY(A, B, MSKY, RTOL[1], sigma, N, KSB, u, nn, IERR);
        if (IERR != 0) return SSSERR(21, 0, 0, 0, u, IERR);
        INFO[1] = nn;
        if (NEVAL == 0) return;
        if (nn > 0 && nz == 0 && nneg == 0) direct_form = true;
    }

    // -- iteration --
    int nacc = 0;
    bool converged = false;
    for (int iter = 1; iter <= maxit; ++iter) {
        int nn = 0;
        PRESKY(B, X, X, w2, MSKY, N, p, kp, 1, u, IERR);
        if (IERR != 0) return SSSERR(23, iter, 0, 0, u, IERR);
        RVCOPY(X, w2, N, p, 1); // Y = B X
        SKYSOL(A, X, MSKY, RTOL[1], N, N, p, u, 4, nn, IERR);
        if (IERR != 0) return SSSERR(23, iter, 0, 0, u, IERR);
        orthonormalise(X, w2, N, p);
        PRJXTY(X, w2, ar, N, p, 0);
        SKYTRA(B, X, br, w2, MSKY, N, p, kp, u, IERR);
        if (IERR != 0) return SSSERR(23, iter, 0, 0, u, IERR);
        // -- projected problem; its eigenvalues land in EVERR --
        if (direct_form) {
            GENJAC(ar, br, EVERR, q, RTOL[2], p, p, 2, u, IERR);
            if (IERR != 0) return SSSERR(24, iter, 0, 0, u, IERR);
        } else {
            if (c > 0.0) RVLINC(ar, br, ar, p, p, c);
            GENJAC(br, ar, EVERR, q, RTOL[2], p, p, 0, u, IERR);
            if (IERR != 0) return SSSERR(24, iter, 0, 0, u, IERR);
            double m = RTOL[0];
            for (int i = 0; i < p; ++i) m = std::min(m, EVERR[i]);
            const double raise = m < RTOL[0] ? std::fabs(m) + RTOL[0] : 0.0;
            for (Idx j = 0; j < p; ++j) {
                EVERR[j] += raise;
                RVSCAL(q + j * p, q + j * p, p, 1, 1.0 / std::sqrt(EVERR[j]));
            }
            for (int i = 0; i < p; ++i) EVERR[i] = 1.0 / (EVERR[i] - raise) - c;
            EIGSRT(EVERR, q, p, p, p, 2);
        }
        // -- relative changes against the previous iteration --
        for (int i = 0; i < p; ++i) {
            const double now = EVERR[i], old = EVL[i];
            if (now == 0.0)
                EVERR[i] = old == 0.0 ? 0.0 : 1.0;
            else
                EVERR[i] = std::fabs(now - old) / std::fabs(now);
            EVL[i] = now;
        }
        MATPOS(q, X, w2, N, p, 1);
        nacc = 0;
        while (nacc < p && EVERR[nacc] <= RTOL[0]) ++nacc;
        INFO[0] = nacc;
        INFO[3] = iter;
        if (nacc >= NEVAL) {
            converged = true;
            break;
        }
        if (IPSW >= 2) SSSITP(EVL, EVERR, RTOL[0], p, iter, nacc, u, 1);
        if (replace && p > 2) RANVEC(X + Idx(p - 1) * N, seed, N);
    }
    if (!converged) {
        if (nacc == 0)
            SSSERR(25, maxit, 0, 0, u, IERR);
        else
            SSSERR(1, nacc, maxit, NEVAL, u, IERR);
    }
    if (sigma != 0.0)
        for (int i = 0; i < p; ++i) EVL[i] += sigma;
    if (IPSW >= 1) SSSOUT(EVL, EVERR, RTOL, INFO, NIV, LPU);
}

} // namespace zerin
