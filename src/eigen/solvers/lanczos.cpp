#include "eigen/solvers/lanczos.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/kernels.hpp"
#include "eigen/solvers/eigen_support.hpp"
#include "eigen/solvers/qur_messages.hpp"
#include "eigen/solvers/subspace_locking.hpp"
#include "eigen/solvers/tridiagonal_ql.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_products.hpp"
#include "solver/sparse_symbolic.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr int kMaxRestarts = 10;
constexpr int kFullRunOrder = 25;    // below this order a run of N steps solves the whole problem
constexpr int kMaxLockedRuns = 50;   // runs after the first, with the accepted eigenvectors locked
constexpr int kMaxFruitlessRuns = 3; // runs in a row that lock nothing end the locked runs
constexpr int kRefineSteps = 3;      // power steps on a vector before it is locked

// -- messages --

// The numbered message of either routine; SPARSE selects SPRLAN's texts.
void lanczos_message(bool SPARSE, int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    const std::string name = SPARSE ? "SPRLAN" : "LANCZ2";
    switch (CODE) {
    case 1:
    case 2:
    case 3:
        IERR = 1;
        break;
    case 21:
        IERR = -2;
        break;
    case 22:
        IERR = -3;
        break;
    case 23:
        IERR = -4;
        break;
    case 24:
        IERR = -5;
        break;
    case 25:
        IERR = -6;
        break;
    case 26:
    case 27:
        IERR = -7;
        break;
    case 31:
        IERR = -8;
        break;
    case 32:
        IERR = -9;
        break;
    default:
        IERR = -1;
        break;
    }
    if (LPU <= 0) return;
    if (CODE < 10)
        qur::head(LPU, " *** WARNING from  Q U R  library routine " + name);
    else
        qur::head(LPU, " *** ERROR return from  Q U R  library routine " + name);
    if (CODE >= 10 && CODE <= 20) qur::put5(LPU, "Illegal or inconsistent input parameters");
    auto i6 = [](int v) { return ed::I(v, 6); };
    switch (CODE) {
    case 1:
        qur::put5(LPU, "Only" + qur::i5(I1) + "  eigenvalues accepted");
        qur::put5(LPU, "in" + qur::i5(I2) + "  Lanczos steps");
        qur::put5(LPU, "(the required number was" + qur::i5(I3) + " )");
        break;
    case 2:
        qur::put5(LPU, "Nonzero shift may render A non-positive definite");
        qur::put5(LPU, "and cause an error during Cholesky factorization");
        break;
    case 3:
        qur::put5(LPU, "Problem has only" + qur::i5(I1) + "  finite eigenvalues");
        break;
    case 11:
        qur::put5(LPU, "Storage codes :  KSA =" + qur::i5(I1) + "     KSB =" + qur::i5(I2));
        break;
    case 12:
        qur::put5(LPU, "Reorthogonalization code =" + qur::i5(I1));
        break;
    case 13:
        qur::put5(LPU, "Parameter KEX (=" + qur::i5(I1) + " ) out of range");
        break;
    case 14:
        qur::put5(LPU, "Parameter KPD (=" + qur::i5(I1) + " ) out of range");
        break;
    case 15:
        qur::put5(LPU, "Check parameters KPD, KSA and KSB =" + i6(I1) + i6(I2) + i6(I3));
        break;
    case 16:
        qur::put5(LPU, "Check parameters KSB and KSR =" + i6(I1) + i6(I2));
        break;
    case 17:
        qur::put5(LPU, "Check parameters KSA and NEVAL =" + i6(I1) + i6(I2));
        break;
    case 18:
        qur::put5(LPU, "Check parameters NEVAL, NEVEC and MAXLAN =" + i6(I1) + i6(I2) + i6(I3));
        break;
    case 19:
        if (SPARSE) {
            qur::put5(LPU, "KSA =" + ed::I(I1, 4) + " is inconsistent with non-zero shift");
        } else {
            qur::put5(LPU, "KSA =" + ed::I(I1, 4) + " and/or  KSB =" + ed::I(I2, 4) + "  are inconsistent");
            qur::put5(LPU, "with non-zero shift");
        }
        break;
    case 20:
        qur::put5(LPU, "Inconsistent sparse control information");
        break;
    case 21:
        qur::put5(LPU, "Error during factorization of matrix A");
        break;
    case 22:
        qur::put5(LPU, "Matrix B (KSB =" + ed::I(I1, 4) + ") cannot be factorized");
        break;
    case 23:
        qur::put5(LPU, "Problem has no finite eigenvalues (N=1)");
        break;
    case 24:
        qur::put5(LPU, "Error during premultiplication (by matrix H)");
        qur::put5(LPU, "Lanczos step no." + qur::i5(I1));
        break;
    case 25:
        qur::put5(LPU, "Error during solution of small, tridiag. eigenproblem");
        qur::put5(LPU, "(of dimension" + ed::I(I1, 4) + " )");
        break;
    case 26:
        qur::put5(LPU, "Error during recovery of eigenvector no." + qur::i5(I1));
        break;
    case 27:
        qur::put5(LPU, "Error during recovery of eigenvectors");
        break;
    case 31:
        qur::put5(LPU, "Breakdown! - 11th restart required in step no." + qur::i5(I1));
        break;
    case 32:
        qur::put5(LPU, "No eigenvalues accepted (after" + qur::i5(I1) + "  Lanczos steps");
        break;
    default:
        break;
    }
}

// -- prints --

void table_head(int LPU) {
    qur::blank(LPU, 2);
    unit_write(LPU, std::string(15, ' ') + "COMPUTED" + std::string(13, ' ') + "RELATIVE" +
                        std::string(6, ' ') + "ACCEPTED");
    unit_write(LPU, std::string(15, ' ') + "EIGENVALUES" + std::string(10, ' ') + "ERRORS" +
                        std::string(8, ' ') + "AT STEP");
    unit_write(LPU, "");
}

void table(int LPU, const double* EVL, const double* EVERR, const int* MARK, int P) {
    table_head(LPU);
    for (int i = 1; i <= P; ++i)
        unit_write(LPU, ed::I(i, 7) + qur::sci(EVL[i - 1], 24, 15) + qur::sci(EVERR[i - 1], 15, 4) +
                            ed::I(MARK[i - 1], 9));
}

// The storage of a pencil as the Lanczos recursion sees it.
class LanczosPencil {
public:
    virtual ~LanczosPencil() = default;
    virtual bool sparse() const = 0;
    /// The single value of a one-equation matrix (A with storage code KSA, B with KSB).
    virtual double single_a(int KSA) const = 0;
    virtual double single_b(int KSB) const = 0;
    /// The size lines of the input block.
    virtual void size_lines(int N, int KSB, int LPU) const = 0;
    /// A := A - SHIFT*B; a message code (0 when done).
    virtual int shift(double SHIFT, int KSB, int u, int& IERR) = 0;
    /// Cholesky (CHOL) or LDL' factorisation of A; NNEG the negative pivots of LDL'; a message code.
    virtual int factor_a(bool CHOL, double TOL, int u, int& NNEG, int& IERR) = 0;
    /// V(1..N) := the diagonal of a stored B; a message code.
    virtual int b_diagonal(double* V, int u, int& IERR) = 0;
    /// Cholesky factorisation of a stored B; a message code.
    virtual int factor_b(double TOL, int u, int& IERR) = 0;
    /// The Lanczos operator with code IFLAG on X into Y (in place for 1, 3, 5); W work of N reals.
    virtual void op(int IFLAG, int KSA, int KSB, double* X, double* Y, double* W, int u, int& IERR) = 0;
    /// X := U^-1 X for K vectors with the Cholesky factor of A (OFA) or of B; W work of N reals; a code.
    virtual int back(bool OFA, double* X, int K, double* W, int u, int& IERR) = 0;
};

class SkylineLanczos : public LanczosPencil {
public:
    SkylineLanczos(double* A, double* B, const int* MSKY, int N) : A_(A), B_(B), MSKY_(MSKY), N_(N) {}
    bool sparse() const override { return false; }
    double single_a(int) const override { return A_[0]; }
    double single_b(int) const override { return B_[0]; }
    void size_lines(int N, int KSB, int LPU) const override {
        qur::put5(LPU, "Matrix dimension  :" + qur::i5(N));
        qur::put5(LPU, "Average bandwidth :" + qur::i5(N > 0 ? MSKY_[N - 1] / N : 0));
        qur::put5(LPU, std::abs(KSB) == 1 ? "Form of B-matrix  :  skyline" : "Form of B-matrix  :  diagonal");
    }
    int shift(double SHIFT, int KSB, int, int&) override {
        if (KSB == 1) {
            const Idx n = MSKY_[N_ - 1];
            for (Idx k = 0; k < n; ++k) A_[k] -= SHIFT * B_[k];
        } else {
            for (Idx i = 0; i < N_; ++i) A_[MSKY_[i] - 1] -= SHIFT * B_[i];
        }
        return 0;
    }
    int factor_a(bool CHOL, double TOL, int u, int& NNEG, int& IERR) override {
        if (CHOL) {
            int ieq = 0;
            FACSKY(A_, MSKY_, TOL, N_, u, ieq, IERR);
        } else {
            double rhs = 0.0;
            SKYSOL(A_, &rhs, MSKY_, TOL, N_, N_, 1, u, 1, NNEG, IERR);
        }
        return IERR == 0 ? 0 : 21;
    }
    int b_diagonal(double* V, int, int&) override {
        for (Idx i = 0; i < N_; ++i) V[i] = B_[MSKY_[i] - 1];
        return 0;
    }
    int factor_b(double TOL, int u, int& IERR) override {
        int ieq = 0;
        FACSKY(B_, MSKY_, TOL, N_, u, ieq, IERR);
        return IERR == 0 ? 0 : 22;
    }
    void op(int IFLAG, int KSA, int KSB, double* X, double* Y, double* W, int u, int& IERR) override {
        SPSMM(A_, B_, X, Y, W, MSKY_, N_, KSA, KSB, IFLAG, u, IERR);
    }
    int back(bool OFA, double* X, int K, double*, int, int&) override {
        SKYBAK(OFA ? A_ : B_, X, MSKY_, N_, K);
        return 0;
    }

private:
    double* A_;
    double* B_;
    const int* MSKY_;
    int N_;
};

class SparseLanczos : public LanczosPencil {
public:
    SparseLanczos(double* A, double* B, int* MSPAR, const int* MTREES, const int* MSIFA, int* IWORK,
                  double* RWORK, int N, int MAXLAN)
        : A_(A), B_(B), MSPAR_(MSPAR), MTREES_(MTREES), MSIFA_(MSIFA), IWORK_(IWORK), RWORK_(RWORK), N_(N),
          L_(MAXLAN) {}
    bool sparse() const override { return true; }
    // a stored matrix keeps its N leading words (the pivots of a factor) before its values
    double single_a(int KSA) const override { return KSA == 1 ? A_[1] : A_[0]; }
    double single_b(int KSB) const override { return std::abs(KSB) == 2 ? B_[0] : B_[1]; }
    void size_lines(int N, int KSB, int LPU) const override {
        qur::put5(LPU, "Matrix dimension     :" + ed::I(N, 9));
        qur::put5(LPU, "Stored elements in A :" + ed::I(MSPAR_[7] + MSPAR_[15], 9));
        qur::put5(LPU,
                  std::abs(KSB) == 1 ? "Form of B-matrix     :  sparse" : "Form of B-matrix     :  diagonal");
    }
    int shift(double SHIFT, int KSB, int u, int& IERR) override {
        if (KSB == 2) {
            SPRDG1(MSPAR_, MTREES_, MSIFA_, IWORK_, u, IERR);
            if (IERR != 0) return 20;
        }
        SHFSPR(A_, B_, MSPAR_, IWORK_, SHIFT, N_, KSB);
        return 0;
    }
    int factor_a(bool CHOL, double TOL, int u, int& NNEG, int& IERR) override {
        double tol[3] = {TOL, 0.0, 0.0};
        if (CHOL)
            SPRFC2(MSPAR_, MTREES_, MSIFA_, A_, tol, IWORK_, RWORK_, u, IERR, length());
        else
            SPRFC1(MSPAR_, MTREES_, MSIFA_, A_, tol, IWORK_, RWORK_, u, IERR, length());
        if (IERR != 0) return 21;
        if (!CHOL) NNEG = MSPAR_[25];
        return 0;
    }
    int b_diagonal(double* V, int u, int& IERR) override {
        SPRDG1(MSPAR_, MTREES_, MSIFA_, IWORK_, u, IERR);
        if (IERR != 0) return 20;
        for (Idx i = 0; i < N_; ++i) V[i] = B_[IWORK_[i] - 1];
        return 0;
    }
    int factor_b(double TOL, int u, int& IERR) override {
        double tol[3] = {TOL, 0.0, 0.0};
        SPRFC2(MSPAR_, MTREES_, MSIFA_, B_, tol, IWORK_, RWORK_, u, IERR, length());
        return IERR == 0 ? 0 : 22;
    }
    void op(int IFLAG, int KSA, int KSB, double* X, double* Y, double* W, int u, int& IERR) override {
        SPRSMM(A_, B_, X, Y, W, MSPAR_, MTREES_, MSIFA_, IWORK_ + 2 * Idx(L_), N_, KSA, KSB, IFLAG, u, IERR);
    }
    int back(bool OFA, double* X, int K, double* W, int u, int& IERR) override {
        SPRBS2(MSPAR_, MTREES_, MSIFA_, OFA ? A_ : B_, X, N_, K, IWORK_ + 2 * Idx(L_), W, u, IERR);
        return IERR == 0 ? 0 : 27;
    }

private:
    std::int64_t length() const { return std::int64_t{N_} + MSPAR_[15]; }
    double* A_;
    double* B_;
    int* MSPAR_;
    const int* MTREES_;
    const int* MSIFA_;
    int* IWORK_;
    double* RWORK_;
    int N_, L_;
};

// The recursion's state and its work areas, with the steps of one run.
struct Recursion {
    LanczosPencil& P;
    double* RTOL;
    int* INFO;
    double* EVL;
    double* EVERR;
    double* X;
    double* V;
    double* RW;
    int* IWORK;
    int N, NEVAL, MAXLAN, LPU, IPSW, u;
    int reorth = 0;
    double eps = 0.0, sqeps = 0.0;
    int base = 0;        // locked eigenvectors of H at the front of X; the recursion runs behind them
    double RESTOL = 0.0; // relative residual below which a locked pair is an eigenpair

    double* alpha() const { return RW; }
    double* e() const { return RW + MAXLAN; }
    double* theta() const { return RW + 2 * Idx(MAXLAN); }
    double* ework() const { return RW + 3 * Idx(MAXLAN); }
    double* z() const { return RW + 4 * Idx(MAXLAN); }
    double* w1() const { return RW + Idx(MAXLAN) * MAXLAN + 4 * Idx(MAXLAN); }
    double* w2() const { return w1() + MAXLAN; }
    double* w3() const { return w2() + MAXLAN; }
    int* prev_marks() const { return IWORK; }
    int* marks() const { return IWORK + MAXLAN; }
    double* q(int k) const { return X + Idx(base + k - 1) * N; }
    double* locked(int j) const { return X + Idx(j - 1) * N; }

    // Y := Y less its components along the locked vectors (orthonormal eigenvectors of H): the
    // recursion then runs on H in their orthogonal complement.
    void deflate(double* Y) const {
        for (int j = 1; j <= base; ++j) RVUPDS(Y, locked(j), 1, 1, -RVDOTS(locked(j), Y, 1, 1, N), N);
    }
    bool prints(int level) const { return IPSW >= level && LPU > 0; }

    // One modified Gram-Schmidt sweep of Y over q_1..q_K, then Y to unit length; counted and printed
    // as a pass of step STEP.
    void pass(double* Y, int K, int STEP, bool& printed) {
        deflate(Y);
        for (int k = 1; k <= K; ++k) RVUPDS(Y, q(k), 1, 1, -RVDOTS(q(k), Y, 1, 1, N), N);
        const double s = std::sqrt(RVDOTS(Y, Y, 1, 1, N));
        if (s > 0.0) RVSCAL(Y, Y, N, 1, 1.0 / s);
        INFO[7] += 1;
        INFO[8] += K;
        if (prints(2)) {
            qur::put5(LPU, "Lanczos step" + qur::i5(STEP) + " :  reorthogonalize");
            printed = true;
        }
    }

    // The omega recurrence at j = P - 1; the largest estimated inner product.
    double omega(int j) {
        double* a = alpha();
        auto beta = [&](int k) { return e()[k]; }; // beta(k) = E(k+1)
        double *c = w1(), *p = w2(), *n = w3();
        c[j - 1] = 1.0;
        p[j - 2] = 1.0;
        if (j == 2) c[0] = eps, c[1] = 1.0, p[0] = 1.0;
        double big = eps;
        for (int k = 1; k <= j - 1; ++k) {
            double t = beta(k) * c[k] + (a[k - 1] - a[j - 1]) * c[k - 1] - beta(j - 1) * p[k - 1];
            if (k > 1) t += beta(k - 1) * c[k - 2];
            n[k - 1] = t / beta(j);
            big = std::max(big, std::fabs(n[k - 1]));
        }
        n[j - 1] = eps;
        if (big <= sqeps) {
            RVCOPY(c, p, j, 1, 1);
            RVCOPY(n, c, j, 1, 1);
        }
        return big;
    }

    // Reorthogonalization of q_P by the code; STATE the partial or periodic state.
    void reorthogonalize(int Pstep, int& STATE) {
        double* y = q(Pstep);
        bool printed = false;
        if (reorth >= 1) {
            for (int k = 0; k < reorth; ++k) pass(y, Pstep - 1, Pstep, printed);
        } else if (reorth == -2) {
            ++STATE;
            if (STATE > 0) pass(y, Pstep - 1, Pstep, printed);
            if (STATE == 2) STATE = -2;
        } else if (reorth == -1 && Pstep >= 3) {
            if (STATE == 1) {
                pass(y, Pstep - 1, Pstep, printed);
                RVFILL(w1(), Pstep, 1, eps);
                RVFILL(w2(), Pstep, 1, eps);
                STATE = 0;
            } else {
                const double big = omega(Pstep - 1);
                if (prints(2)) {
                    qur::put5(LPU, "Lanczos step" + qur::i5(Pstep) +
                                       " :  max. inner product =" + qur::sci(big, 12, 4));
                    printed = true;
                }
                if (big > sqeps) {
                    pass(y, Pstep - 1, Pstep, printed);
                    STATE = 1;
                }
            }
        }
        if (printed) unit_write(LPU, " ");
    }

    // Solution of the tridiagonal problem at step Pstep and the acceptance test; the good count, or
    // -1 after a failure (code 25 reported). LAST marks the solution at the last step, which no later
    // solution can confirm: there the values acceptable now count. STRICT (the runs behind locked
    // vectors) also asks of an acceptable value that its Ritz residual, BNEXT times the last component
    // of its eigenvector of T, be below RTOL(1) relative to the value: a value that merely changes
    // little between solutions may still be far from its eigenvalue (a slowly forming second copy of
    // a double root does that).
    int solve(int Pstep, int& SOLUTIONS, int& NACC, bool FULL, bool LAST, bool STRICT, double BNEXT,
              int& IERR) {
        if (SOLUTIONS >= 1) IVCOPY(marks(), prev_marks(), Pstep);
        RVCOPY(alpha(), theta(), Pstep, 1, 1);
        RVCOPY(e(), ework(), Pstep, 1, 1);
        int ierr = 0;
        if (STRICT)
            QLS3DV(theta(), ework(), z(), Pstep, u, ierr);
        else
            QLS3D(theta(), ework(), Pstep, u, ierr);
        if (ierr != 0) {
            lanczos_message(P.sparse(), 25, Pstep, 0, 0, u, IERR);
            return -1;
        }
        ++SOLUTIONS;
        if (STRICT)
            EIGSRT(theta(), z(), Pstep, Pstep, Pstep, 4);
        else
            RVSORT(theta(), Pstep, 4);
        for (int i = 0; i < Pstep; ++i) {
            const double t = theta()[i];
            if (t != 0.0)
                EVERR[i] = std::fabs((std::fabs(EVL[i]) - std::fabs(t)) / t);
            else
                EVERR[i] = EVL[i] != 0.0 ? 1.0 : 0.0;
            EVL[i] = t;
        }
        int good = 0;
        NACC = 0;
        if (FULL) {
            // N steps of a small problem: T is the whole operator, every value is exact
            for (int i = 0; i < Pstep; ++i) EVERR[i] = 0.0, marks()[i] = Pstep;
            NACC = good = Pstep;
        } else {
            for (int i = 0; i < Pstep; ++i) {
                const bool settled = !STRICT || BNEXT * std::fabs(z()[Idx(Pstep) * (i + 1) - 1]) <=
                                                    RTOL[0] * std::fabs(theta()[i]);
                if (EVERR[i] < RTOL[0] && settled) {
                    ++NACC;
                    if (marks()[i] == 0) marks()[i] = Pstep;
                } else {
                    marks()[i] = 0;
                }
            }
            while (good < Pstep && marks()[good] != 0 && (LAST || marks()[good] == prev_marks()[good]))
                ++good;
        }
        if (prints(3)) {
            qur::blank(LPU, 4);
            qur::put5(LPU, std::string(21, '*'));
            qur::put5(LPU, "Lanczos step no." + qur::i5(Pstep));
            qur::put5(LPU, std::string(21, '*'));
            if (IPSW >= 4) {
                qur::blank(LPU, 2);
                qur::put5(LPU, "Tridiagonal form :");
                qur::blank(LPU, 3);
                unit_write(LPU, std::string(12, ' ') + "Subdiagonal" + std::string(6, ' ') + "diagonal");
                unit_write(LPU, "");
                for (int i = 1; i <= Pstep; ++i)
                    unit_write(LPU,
                               ed::I(i, 7) + qur::sci(e()[i - 1], 16, 5) + qur::sci(alpha()[i - 1], 16, 5));
            }
            qur::blank(LPU, 2);
            qur::put5(LPU, "Number of \"good\" eigenvalues :" + qur::i5(good) +
                               "   (tol =" + qur::sci(RTOL[0], 11, 3) + " )");
            table(LPU, EVL, EVERR, marks(), Pstep);
        }
        return good;
    }
};

void input_block(const LanczosPencil& P, const int* MIP, double SHIFT, int N, int NEVAL, int NEVEC,
                 int MAXLAN, int LPU) {
    const std::string name = P.sparse() ? "SPRLAN" : "LANCZ2";
    unit_write(LPU, "1");
    qur::put5(LPU, std::string(43, '*'));
    unit_write(LPU, "");
    qur::put5(LPU, "Print from  Q U R  library routine " + name);
    qur::put5(LPU, "(General eigenproblem by truncated Lanczos)");
    unit_write(LPU, "");
    qur::put5(LPU, std::string(43, '*'));
    qur::blank(LPU, 2);
    P.size_lines(N, MIP[1], LPU);
    unit_write(LPU, "");
    qur::put5(LPU, "Start vector code        :" + qur::i5(MIP[2]));
    qur::put5(LPU, "Factorization indicator  :" + qur::i5(MIP[5]));
    qur::put5(LPU, "Parameter KEX            :" + qur::i5(MIP[4]));
    qur::put5(LPU, "Reorthogonalization code :" + qur::i5(MIP[3]));
    qur::put5(LPU, "Requested eigenvalues    :" + qur::i5(NEVAL));
    qur::put5(LPU, "Requested eigenvectors   :" + qur::i5(NEVEC));
    qur::put5(LPU, "Max. number of steps     :" + qur::i5(MAXLAN));
    qur::put5(LPU, "Shift value              :" + qur::sci(SHIFT, 11, 3));
}

void final_block(bool SPARSE, const int* INFO, const double* RTOL, const double* EVL, const double* EVERR,
                 const int* MARK, int ROWS, int LPU) {
    qur::blank(LPU, 4);
    qur::put5(LPU, std::string(14, '*'));
    qur::put5(LPU, SPARSE ? "Leaving SPRLAN" : "Leaving LANCZ2");
    qur::put5(LPU, std::string(14, '*'));
    unit_write(LPU, "");
    const char* labels[10] = {
        "No. of \"good\" eigenvalues             :", "No. of acceptable eigenvalues         :",
        "No. of Lanczos steps (vectors)        :",   "No. of eigenvalues smaller than shift :",
        "No. of eigenvectors returned          :",   "No. of zero elements in diag.(B)      :",
        "No. of tridiag. eigv.problems solved  :",   "reorthogonalization was carried out   :",
        "during reorthogonalization            :",   "No. of restarts                       :"};
    for (int k = 0; k < 10; ++k) {
        if (k == 7) qur::put5(LPU, "No. of Lanczos vectors for which");
        if (k == 8) qur::put5(LPU, "No. of vector dot products performed");
        qur::put5(LPU, std::string(labels[k]) + qur::i5(INFO[k]));
    }
    unit_write(LPU, "");
    qur::put5(LPU, "Relative eigenvalue tolerance    :" + qur::sci(RTOL[0], 11, 3));
    qur::put5(LPU, "Diagonal decay tolerance         :" + qur::sci(RTOL[1], 11, 3));
    table(LPU, EVL, EVERR, MARK, ROWS);
}

// One call of LANCZ2 or SPRLAN, phase by phase: input checks, set-up (shift, factorisations, start
// vector), the first run of the recursion, the restarts with the accepted eigenvectors locked, the
// eigenvalues of the pencil, the eigenvectors with their residuals, and the final block.
class Lanczos {
public:
    Lanczos(LanczosPencil& P, double* B, double* RTOL, const int* MIP, int* INFO, double* EVL, double* EVERR,
            double* X, double* V, double* RWORK, int* IWORK, double& SHIFT, int N, int NEVAL, int NEVEC,
            int MAXLAN, int LPU, int IPSW, int& IERR)
        : P_(P), B_(B), RTOL_(RTOL), MIP_(MIP), INFO_(INFO), EVL_(EVL), EVERR_(EVERR), X_(X), V_(V),
          RWORK_(RWORK), IWORK_(IWORK), SHIFT_(SHIFT), N_(N), NEVAL_(NEVAL), NEVEC_(NEVEC), MAXLAN_(MAXLAN),
          LPU_(LPU), IPSW_(IPSW), IERR_(IERR), sparse_(P.sparse()), u_(IPSW < 0 ? -1 : LPU), KSA_(MIP[0]),
          KSB_(MIP[1]), KSR_(MIP[2]), reorth_(MIP[3]), KEX_(MIP[4]),
          KPD_(MIP[5]), R_{P, RTOL, INFO, EVL, EVERR, X, V, RWORK, IWORK, N, NEVAL, MAXLAN, LPU, IPSW, u_} {}

    void solve() {
        IERR_ = 0;
        if (IPSW_ >= 1 && NEVAL_ >= 1 && LPU_ > 0)
            input_block(P_, MIP_, SHIFT_, N_, NEVAL_, NEVEC_, MAXLAN_, LPU_);
        if (!check_input()) return;
        if (NEVAL_ > 0) IVFILL(INFO_, 10, 1, 0);
        if (N_ == 1) return one_equation();
        if (sparse_) IVFILL(INFO_, 10, 1, 0);
        if (!prepare()) return;
        good_ = run(NEVAL_, MAXLAN_, KSR_ >= 1, false);
        if (good_ < 0) return;
        if (good_ == 0 && full_) return msg(32, MAXLAN_);
        steps_ = Pstep_;
        if (!full_ && !locked_runs()) return;
        if (!terminate()) return;
        if (NEVEC_ >= 1 && !eigenvectors()) return;
        if (IPSW_ >= 1 && LPU_ > 0)
            final_block(sparse_, INFO_, RTOL_, EVL_, EVERR_, R_.marks(), Pstep_, LPU_);
    }

private:
    void msg(int code, int i1 = 0, int i2 = 0, int i3 = 0) {
        lanczos_message(sparse_, code, i1, i2, i3, u_, IERR_);
    }

    // -- input checks, all of them before the return --
    bool check_input() {
        const int KSA = KSA_, KSB = KSB_, NEVAL = NEVAL_, NEVEC = NEVEC_, MAXLAN = MAXLAN_;
        if (KSA < 1 || KSA > 3 || std::abs(KSB) < 1 || std::abs(KSB) > 2) msg(11, KSA, KSB);
        if (std::abs(reorth_) > 2) msg(12, reorth_);
        if (KEX_ < 1 || KEX_ > 5) msg(13, KEX_);
        if (KPD_ < 1 || KPD_ > 2) msg(14, KPD_);
        if (KPD_ == 1 && (KSA == 2 || KSB < 0)) msg(15, KPD_, KSA, KSB);
        if (KSB < 0 && std::abs(KSR_) == 2) msg(16, KSB, KSR_);
        if (KSA >= 2 && NEVAL == 0) msg(17, KSA, NEVAL);
        if (NEVAL > MAXLAN) msg(18, NEVAL, NEVEC, MAXLAN);
        if (MAXLAN <= 0 && NEVAL > 0) msg(18, NEVAL, NEVEC, MAXLAN);
        if (MAXLAN > N_) msg(18, NEVAL, NEVEC, MAXLAN);
        if (NEVEC > NEVAL) msg(18, NEVAL, NEVEC, MAXLAN);
        // a negative count of wanted eigenvalues would run as a count-only call
        if (NEVAL < 0) msg(18, NEVAL, NEVEC, MAXLAN);
        return IERR_ >= 0;
    }

    // -- one equation: the quotient of the two values; printed like any other result, since the
    // listing would otherwise never show the value of a one-equation model --
    void one_equation() {
        const double b = P_.single_b(KSB_);
        if (b == 0.0) return msg(23);
        EVL_[0] = P_.single_a(KSA_) / b;
        if (NEVEC_ >= 1) X_[0] = b > 0.0 ? 1.0 / std::sqrt(b) : 1.0;
        INFO_[0] = 1;
        INFO_[4] = NEVEC_ >= 1 ? 1 : 0; // the vector returned counts as one (callers take INFO(5) vectors)
        if (EVL_[0] < SHIFT_) INFO_[3] = 1;
        EVERR_[0] = 0.0;
        const int mark = 1;
        if (IPSW_ >= 1 && LPU_ > 0 && NEVAL_ >= 1)
            final_block(sparse_, INFO_, RTOL_, EVL_, EVERR_, &mark, 1, LPU_);
    }

    // -- constants, shift, factorisations, start vector and work areas; false to return --
    bool prepare() {
        int& e = e_;
        const int d = MACPAR(3);
        eps_ = std::pow(10.0, -d);
        sqeps_ = std::sqrt(eps_);
        small_ = std::pow(10.0, -(d - d / 5));
        seed_ = kEigenSeed;
        if (std::fabs(SHIFT_) < small_ * small_) SHIFT_ = 0.0;
        if (SHIFT_ != 0.0) {
            if (KPD_ == 1) msg(2);
            if (KSA_ > 1 || KSB_ < 0) return msg(19, KSA_, KSB_), false;
        }
        const double tol = std::pow(10.0, -(2 * d / 3));
        if (RTOL_[0] <= 0.0) RTOL_[0] = tol;
        if (RTOL_[1] <= 0.0) RTOL_[1] = tol;

        // -- factorisation of A --
        if (KSA_ == 1) {
            if (SHIFT_ != 0.0)
                if (const int code = P_.shift(SHIFT_, KSB_, u_, e); code != 0) return msg(code), false;
            int nneg = 0;
            const bool chol = KPD_ == 1 && NEVAL_ > 0;
            if (const int code = P_.factor_a(chol, RTOL_[1], u_, nneg, e); code != 0) return msg(code), false;
            if (chol) {
                KSA_ = 3;
            } else {
                INFO_[3] = nneg;
                KSA_ = 2;
                if (NEVAL_ == 0) return false;
            }
        }

        // -- start vector --
        if (std::abs(KSR_) == 1) {
            RANVEC(V_, seed_, N_);
        } else if (std::abs(KSR_) == 3) {
            RVFILL(V_, N_, 1, 1.0);
        } else if (std::abs(KSR_) == 2) {
            if (KSB_ == 1) {
                if (const int code = P_.b_diagonal(V_, u_, e); code != 0) return msg(code), false;
            } else {
                RVCOPY(B_, V_, N_, 1, 1);
            }
        }

        // -- factorisation of B --
        int nzero = 0;
        if (KPD_ == 2 && KSB_ == 1) {
            if (const int code = P_.factor_b(RTOL_[1], u_, e); code != 0) return msg(code, KSB_), false;
            KSB_ = -1;
        } else if (std::abs(KSB_) == 2) {
            const bool roots = KPD_ == 2 && KSB_ == 2;
            for (Idx i = 0; i < N_; ++i) {
                if (B_[i] == 0.0) {
                    ++nzero;
                } else if (roots) {
                    if (B_[i] < 0.0) return msg(22, KSB_), false;
                    B_[i] = std::sqrt(B_[i]);
                }
            }
            if (roots) KSB_ = -2;
        }
        INFO_[5] = nzero;

        // -- work areas (the sparse factorisations used them first) --
        const Idx L = MAXLAN_;
        RVFILL(RWORK_, static_cast<int>(L * (L + 7)), 1, 0.0);
        RVFILL(EVL_, MAXLAN_, 1, 0.0);
        IVFILL(IWORK_, 2 * MAXLAN_, 1, 0);
        R_.reorth = reorth_;
        R_.eps = eps_;
        R_.sqeps = sqeps_;
        // A pair whose relative residual is below the square root of the eigenvalue tolerance has its
        // eigenvalue to about that tolerance; rounding in the operator of a model with rigid-body
        // modes leaves residuals far above the tolerance itself.
        R_.RESTOL = std::sqrt(RTOL_[0]);
        keep_.assign(N_, 0.0);
        apply_ = KPD_ == 1 ? 6 : 4;
        full_ = N_ < kFullRunOrder && MAXLAN_ == N_;
        return true;
    }

    // -- one run of the recursion from the start vector in V, behind the locked vectors, of at most
    // STEPS steps, until WANT values are good; its good count (-1 after an error, reported). STRICT
    // accepts values by their Ritz residuals as well --
    int run(int WANT, int STEPS, bool premultiply, bool STRICT) {
        int& e = e_;
        double* V = V_;
        double* work = V_ + N_;
        double* alpha = R_.alpha();
        double* E = R_.e();
        if (premultiply) {
            P_.op(KPD_ == 1 ? 5 : 3, KSA_, KSB_, V, V, work, u_, e);
            if (e != 0) return msg(24, 0), -1;
        }
        R_.deflate(V);
        double r = RVDOTS(V, V, 1, 1, N_);
        if (r < small_) {
            RANVEC(V, seed_, N_);
            R_.deflate(V);
            r = RVDOTS(V, V, 1, 1, N_);
        }
        double beta = std::sqrt(r);
        RVFILL(RWORK_, static_cast<int>(Idx(MAXLAN_) * (MAXLAN_ + 7)), 1, 0.0);
        RVFILL(EVL_, MAXLAN_, 1, 0.0);
        IVFILL(IWORK_, 2 * MAXLAN_, 1, 0);
        E[0] = 1.0;
        int countdown = WANT, sols = 0, state = reorth_ == -1 ? 0 : -1, good = 0;
        bool restart = false;
        for (Pstep_ = 1;; ++Pstep_) {
            const int p = Pstep_;
            if (!full_) --countdown;
            double* qp = R_.q(p);
            RVSCAL(V, qp, N_, 1, 1.0 / beta);
            if (p >= 2 && !restart) R_.reorthogonalize(p, state);
            P_.op(apply_, KSA_, KSB_, qp, V, work, u_, e);
            if (e != 0) return msg(24, p), -1;
            R_.deflate(V);
            if (p >= 2 && !restart) RVUPDS(V, R_.q(p - 1), 1, 1, -beta, N_);
            restart = false;
            alpha[p - 1] = RVDOTS(qp, V, 1, 1, N_);
            RVUPDS(V, qp, 1, 1, -alpha[p - 1], N_);
            beta = std::sqrt(RVDOTS(V, V, 1, 1, N_));
            if (countdown == 0 || p == STEPS) {
                good = R_.solve(p, sols, nacc_, full_, p == STEPS, STRICT, beta, IERR_);
                if (good < 0) return -1;
                countdown = sols == 1 && WANT / 2 > 0 ? WANT / 2 : KEX_;
                if (good >= WANT || p == STEPS) break;
            }
            if (beta < std::fabs(alpha[0]) * eps_) {
                // -- breakdown: restart with a new vector orthogonal to the ones so far --
                RANVEC(V, seed_, N_);
                RVSCAL(V, V, N_, 1, 1.0 / std::sqrt(RVDOTS(V, V, 1, 1, N_)));
                bool printed = false;
                R_.pass(V, p, p, printed);
                if (printed) unit_write(LPU_, " ");
                beta = 1.0;
                E[p] = 0.0;
                INFO_[9] += 1;
                if (INFO_[9] > kMaxRestarts) return msg(31, p), -1;
                restart = true;
            } else {
                E[p] = beta;
            }
        }
        solutions_ += sols;
        return good;
    }

    // The relative residual |H y - theta y| / |theta| of the unit vector Y, with THETA := y'Hy (V is
    // used); -1 after a failure of the operator (code 24 reported).
    double residual(double* Y, double& THETA) {
        P_.op(apply_, KSA_, KSB_, Y, V_, V_ + N_, u_, e_);
        if (e_ != 0) return msg(24, Pstep_), -1.0;
        THETA = RVDOTS(Y, V_, 1, 1, N_);
        RVUPDS(V_, Y, 1, 1, -THETA, N_);
        const double r = std::sqrt(RVDOTS(V_, V_, 1, 1, N_));
        return THETA != 0.0 ? r / std::fabs(THETA) : 1.0;
    }

    // A few steps of the power method on the unit vector Y in the complement of the locked vectors,
    // as long as each halves its residual: a vector of a value far above the others (a rigid-body
    // mode, with the shift) becomes exact in a step or two. A locked vector's residual couples the
    // recursion behind it to it by that much, so it must be small on the scale of the smallest
    // wanted value, not only of its own. Its residual with THETA, -1 after a failure.
    double refine(double* Y, double& THETA) {
        double res = residual(Y, THETA);
        for (int step = 0; step < kRefineSteps && res > eps_; ++step) {
            RVCOPY(Y, keep_.data(), N_, 1, 1);
            RVUPDS(V_, Y, 1, 1, THETA, N_); // V = H y
            R_.deflate(V_);
            const double n = std::sqrt(RVDOTS(V_, V_, 1, 1, N_));
            if (!(n > 0.0)) break;
            RVSCAL(V_, Y, N_, 1, 1.0 / n);
            double theta = 0.0;
            const double next = residual(Y, theta);
            if (next < 0.0) return next;
            if (!(next < 0.5 * res)) {
                // no gain: the values next to this one are as far from the shift
                RVCOPY(keep_.data(), Y, N_, 1, 1);
                break;
            }
            res = next;
            THETA = theta;
        }
        return res;
    }

    // -- locking: the Ritz vectors of the first G values of the last run are made orthogonal to the
    // locked vectors; each that is still an eigenvector of H (its residual below RESTOL) is locked
    // with its Rayleigh quotient and residual. A copy of a locked vector (a value that a loss of
    // orthogonality brought back) leaves only rounding behind and is dropped, as is a pair that has
    // not converged. The number locked, -1 after a failure --
    int lock(int G) {
        double* z = R_.z();
        const int P = Pstep_;
        RVCOPY(R_.alpha(), R_.theta(), P, 1, 1);
        RVCOPY(R_.e(), R_.ework(), P, 1, 1);
        int ierr = 0;
        QLS3DV(R_.theta(), R_.ework(), z, P, u_, ierr);
        if (ierr != 0) return msg(25, P), -1;
        EIGSRT(R_.theta(), z, P, P, G, 4);
        for (Idx row = 0; row < N_; ++row) {
            for (Idx l = 0; l < P; ++l) V_[l] = R_.q(static_cast<int>(l) + 1)[row];
            for (Idx j = 0; j < G; ++j) R_.q(static_cast<int>(j) + 1)[row] = RVDOTS(V_, z + j * P, 1, 1, P);
        }
        const int first = R_.base;
        int locked = 0;
        for (int j = 1; j <= G; ++j) {
            double* y = R_.locked(first + j);
            double* slot = R_.locked(R_.base + 1);
            if (slot != y) RVCOPY(y, slot, N_, 1, 1);
            const int mark = R_.marks()[j - 1];
            R_.deflate(slot);
            R_.deflate(slot);
            const double n = std::sqrt(RVDOTS(slot, slot, 1, 1, N_));
            if (!(n > sqeps_)) continue; // nothing but rounding left: a copy of a locked vector
            RVSCAL(slot, slot, N_, 1, 1.0 / n);
            double th = 0.0;
            const double res = refine(slot, th);
            if (res < 0.0) return -1;
            if (res > R_.RESTOL) continue;
            lt_.push_back(th);
            lerr_.push_back(res);
            lmark_.push_back(mark);
            ++R_.base;
            ++locked;
        }
        // closest to the shift first, the columns with their values (a stable insertion sort)
        for (int i = 1; i < R_.base; ++i)
            for (int j = i; j > 0 && std::fabs(lt_[j]) > std::fabs(lt_[j - 1]); --j) {
                std::swap(lt_[j], lt_[j - 1]);
                std::swap(lerr_[j], lerr_[j - 1]);
                std::swap(lmark_[j], lmark_[j - 1]);
                for (Idx i2 = 0; i2 < N_; ++i2) std::swap(R_.locked(j)[i2], R_.locked(j + 1)[i2]);
            }
        return locked;
    }

    // -- restarts with the accepted eigenvectors locked; false to return --
    // A Lanczos recursion from one start vector finds one vector of each multiple eigenvalue (a
    // second one only through rounding, slowly), a copy of a converged one when its vectors lose
    // their orthogonality, and it may end with fewer values than wanted. The accepted pairs that are
    // eigenpairs are locked at the front of X; a new run from a random start vector in their
    // orthogonal complement then finds the next values, a missed member of a multiple one among
    // them, and accepts a value only when its residual is small. A first run whose accepted values
    // all lock is checked by one quiet run of that kind: when it finds nothing closer to the shift
    // than the last wanted value the first run stands as it is (its eigenvectors come from the
    // locked vectors); otherwise the locked runs go on until the wanted number is locked and a
    // further run finds nothing closer to the shift than the last of them, or the vectors are used
    // up. The values are then those of the locked vectors.
    bool locked_runs() {
        // what the first run found, kept for the case the check finds nothing new
        const int first_steps = Pstep_, first_solutions = solutions_, first_nacc = nacc_;
        const int first_passes[3] = {INFO_[7], INFO_[8], INFO_[9]};
        const std::vector<double> first_evl(EVL_, EVL_ + first_steps),
            first_err(EVERR_, EVERR_ + first_steps);
        const std::vector<int> first_marks(R_.marks(), R_.marks() + first_steps);
        // A first run that accepted nothing (copies of a multiple value keep appearing in front of
        // the others, so no value keeps its place between two solutions) offers its leading pairs:
        // those that are eigenpairs are locked, and the locked runs go on from them.
        const int got = lock(good_ > 0 ? good_ : std::min(Pstep_, NEVAL_));
        if (got < 0) return false;
        locked_vectors_ = true;
        bool check = got == good_ && good_ >= NEVAL_;
        locked_table_ = !check;
        int fruitless = 0;
        for (int again = 0; again < kMaxLockedRuns; ++again) {
            const int avail = MAXLAN_ - R_.base;
            if (avail < 2) break;
            const double last = R_.base >= NEVAL_ ? std::fabs(lt_[NEVAL_ - 1]) : 0.0;
            RANVEC(V_, seed_, N_);
            const int quiet = R_.IPSW;
            if (check) R_.IPSW = std::min(R_.IPSW, 1); // the check prints no steps and no solutions
            // behind locked vectors the recursion keeps its vectors orthogonal in full: a copy of a
            // value costs a run there
            R_.reorth = 1;
            const int g = run(std::max(1, NEVAL_ - R_.base), avail, KSR_ >= 1, true);
            R_.reorth = reorth_;
            R_.IPSW = quiet;
            if (g < 0) return false;
            // nothing closer to the shift than the last wanted value: the wanted ones are all found
            // (a value equal to it is a missed member of a multiple one, and counts as closer)
            const bool closer = g > 0 && std::fabs(EVL_[0]) > last * (1.0 - RTOL_[0]);
            if (check && !closer) {
                // -- the first run stands --
                RVCOPY(first_evl.data(), EVL_, first_steps, 1, 1);
                RVCOPY(first_err.data(), EVERR_, first_steps, 1, 1);
                IVCOPY(first_marks.data(), R_.marks(), first_steps);
                INFO_[7] = first_passes[0], INFO_[8] = first_passes[1], INFO_[9] = first_passes[2];
                Pstep_ = first_steps, solutions_ = first_solutions, nacc_ = first_nacc;
                break;
            }
            check = false;
            locked_table_ = true;
            steps_ += Pstep_;
            if (g == 0) break;
            const int n = lock(g);
            if (n < 0) return false;
            // runs that lock nothing would repeat themselves: the operator's rounding keeps the
            // remaining values from converging
            fruitless = n == 0 ? fruitless + 1 : 0;
            if (fruitless == kMaxFruitlessRuns) break;
            if (last > 0.0 && !closer) break;
        }
        if (locked_table_) {
            good_ = nacc_ = R_.base;
            if (good_ > 0) IVCOPY(lmark_.data(), R_.marks(), good_);
            Pstep_ = good_; // the rows of the final table: the locked values
        }
        // the accepted values are those of their locked vectors (a value of T may be off where its
        // run lost orthogonality), with the residuals of their pairs
        if (good_ > 0) {
            RVCOPY(lt_.data(), EVL_, good_, 1, 1);
            RVCOPY(lerr_.data(), EVERR_, good_, 1, 1);
        }
        return true;
    }

    // -- termination: eigenvalues of the pencil from those of T; false when none is left --
    bool terminate() {
        const double epsp = std::fabs(EVL_[0]) * eps_;
        if (good_ == 0) return msg(32, MAXLAN_), false; // every accepted pair of the runs was dropped
        if (good_ < NEVAL_) msg(1, good_, MAXLAN_, NEVAL_);
        for (int i = 1; i <= Pstep_; ++i) {
            if (std::fabs(EVL_[i - 1]) > epsp) {
                EVL_[i - 1] = 1.0 / EVL_[i - 1] + SHIFT_;
                continue;
            }
            good_ = std::min(good_, i - 1);
            if (i - 1 < NEVAL_) {
                msg(3, i - 1);
                break;
            }
        }
        INFO_[0] = good_;
        INFO_[1] = nacc_;
        INFO_[2] = locked_table_ ? steps_ : Pstep_;
        INFO_[6] = solutions_;
        return true;
    }

    // -- eigenvectors, with the residuals of their pairs in EVERR; false to return --
    bool eigenvectors() {
        int& e = e_;
        const int k = std::min(good_, NEVEC_);
        INFO_[4] = k;
        double* th = R_.theta(); // the k values of the vectors, closest to the shift first
        if (locked_vectors_) {
            // the locked vectors stand in the first columns of X already
            RVCOPY(lt_.data(), th, k, 1, 1);
        } else {
            double* z = R_.z();
            RVCOPY(R_.alpha(), th, Pstep_, 1, 1);
            int ierr = 0;
            QLS3DV(th, R_.e(), z, Pstep_, u_, ierr);
            if (ierr != 0) return msg(25, Pstep_), false;
            EIGSRT(th, z, Pstep_, Pstep_, k, 4);
            // Ritz vectors, row by row in place
            for (Idx row = 0; row < N_; ++row) {
                for (Idx l = 0; l < Pstep_; ++l) V_[l] = X_[row + l * N_];
                for (Idx j = 0; j < k; ++j) X_[row + j * N_] = RVDOTS(V_, z + j * Pstep_, 1, 1, Pstep_);
            }
            // -- check pass: the printed error of each value is the residual of its pair --
            for (int j = 0; j < k; ++j) {
                double rq = 0.0;
                const double res = residual(X_ + Idx(j) * N_, rq);
                if (res < 0.0) return false;
                EVERR_[j] = res;
            }
        }
        if (KPD_ == 1) {
            double m = sqeps_;
            for (int i = 0; i < k; ++i) m = std::min(m, th[i]);
            const double s = m < sqeps_ ? std::fabs(m) + sqeps_ : 0.0;
            for (Idx i = 0; i < k; ++i) RVSCAL(X_ + i * N_, X_ + i * N_, N_, 1, 1.0 / std::sqrt(th[i] + s));
        }
        if (KPD_ == 1 || KSB_ == -1) {
            if (k > 0)
                if (const int code = P_.back(KPD_ == 1, X_, k, V_, u_, e); code != 0) return msg(code), false;
        } else if (INFO_[5] == 0) {
            for (Idx j = 0; j < k; ++j)
                for (Idx i = 0; i < N_; ++i) X_[i + j * N_] /= B_[i];
        } else {
            for (int j = 1; j <= k; ++j) {
                double* x = X_ + Idx(j - 1) * N_;
                P_.op(1, KSA_, KSB_, x, x, V_, u_, e);
                if (e != 0) return msg(26, j), false;
                RVSCAL(x, x, N_, 1, 1.0 / th[j - 1]);
            }
        }
        return true;
    }

    LanczosPencil& P_;
    double* B_;
    double* RTOL_;
    const int* MIP_;
    int* INFO_;
    double* EVL_;
    double* EVERR_;
    double* X_;
    double* V_;
    double* RWORK_;
    int* IWORK_;
    double& SHIFT_;
    const int N_, NEVAL_, NEVEC_, MAXLAN_, LPU_, IPSW_;
    int& IERR_;
    const bool sparse_;
    const int u_;
    int KSA_, KSB_; // the storage codes as the factorisations leave them
    const int KSR_, reorth_, KEX_, KPD_;
    Recursion R_;
    int e_ = 0; // error word of the called routines: a warning in IERR must survive them
    double eps_ = 0.0, sqeps_ = 0.0, small_ = 0.0, seed_ = kEigenSeed;
    int apply_ = 4;     // operator code of the recursion
    bool full_ = false; // N steps of a small problem: T is the whole operator
    int Pstep_ = 0, solutions_ = 0, nacc_ = 0, good_ = 0, steps_ = 0;
    std::vector<double> keep_;    // a vector before its power step (N)
    std::vector<double> lt_;      // locked values theta, closest to the shift (largest |theta|) first
    std::vector<double> lerr_;    // their residuals
    std::vector<int> lmark_;      // the step of their run at which they were accepted
    bool locked_vectors_ = false; // the eigenvectors are the locked vectors
    bool locked_table_ = false;   // the values and the table are those of the locked runs
};

void lanczos(LanczosPencil& P, double* B, const LanczosRun& R, int& IERR) {
    Lanczos L(P, B, R.RTOL, R.MIP, R.INFO, R.EVL, R.EVERR, R.X, R.V, R.RWORK, R.IWORK, *R.SHIFT, R.N, R.NEVAL,
              R.NEVEC, R.MAXLAN, R.LPU, R.IPSW, IERR);
    L.solve();
}

} // namespace

void LANERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    lanczos_message(false, CODE, I1, I2, I3, LPU, IERR);
}

void SPLERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    lanczos_message(true, CODE, I1, I2, I3, LPU, IERR);
}

void LANCZ2(double* A, double* B, const int* MSKY, const LanczosRun& R, int& IERR) {
    SkylineLanczos P(A, B, MSKY, R.N);
    lanczos(P, B, R, IERR);
}

void SPRLAN(double* A, double* B, int* MSPAR, const int* MTREES, const int* MSIFA, const LanczosRun& R,
            int& IERR) {
    SparseLanczos P(A, B, MSPAR, MTREES, MSIFA, R.IWORK, R.RWORK, R.N, R.MAXLAN);
    lanczos(P, B, R, IERR);
}

} // namespace zerin
