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
constexpr int kFullRunOrder = 25;  // below this order a run of N steps solves the whole problem
constexpr int kMaxLockedRuns = 50; // runs after the first, with the accepted eigenvectors locked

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
    int base = 0; // locked eigenvectors of H at the front of X; the recursion runs behind them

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
    // solution can confirm: there the values acceptable now count.
    int solve(int Pstep, int& SOLUTIONS, int& NACC, bool FULL, bool LAST, int& IERR) {
        if (SOLUTIONS >= 1) IVCOPY(marks(), prev_marks(), Pstep);
        RVCOPY(alpha(), theta(), Pstep, 1, 1);
        RVCOPY(e(), ework(), Pstep, 1, 1);
        int ierr = 0;
        QLS3D(theta(), ework(), Pstep, u, ierr);
        if (ierr != 0) {
            lanczos_message(P.sparse(), 25, Pstep, 0, 0, u, IERR);
            return -1;
        }
        ++SOLUTIONS;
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
                if (EVERR[i] < RTOL[0]) {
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

// The run shared by LANCZ2 and SPRLAN.
void lanczos(LanczosPencil& P, double* B, double* RTOL, const int* MIP, int* INFO, double* EVL, double* EVERR,
             double* X, double* V, double* RWORK, int* IWORK, double& SHIFT, int N, int NEVAL, int NEVEC,
             int MAXLAN, int LPU, int IPSW, int& IERR) {
    IERR = 0;
    const bool sparse = P.sparse();
    const int u = IPSW < 0 ? -1 : LPU;
    auto msg = [&](int code, int i1 = 0, int i2 = 0, int i3 = 0) {
        lanczos_message(sparse, code, i1, i2, i3, u, IERR);
    };
    int KSA = MIP[0], KSB = MIP[1];
    const int KSR = MIP[2], reorth = MIP[3], KEX = MIP[4], KPD = MIP[5];
    if (IPSW >= 1 && NEVAL >= 1 && LPU > 0) input_block(P, MIP, SHIFT, N, NEVAL, NEVEC, MAXLAN, LPU);

    // -- input checks, all of them before the return --
    if (KSA < 1 || KSA > 3 || std::abs(KSB) < 1 || std::abs(KSB) > 2) msg(11, KSA, KSB);
    if (std::abs(reorth) > 2) msg(12, reorth);
    if (KEX < 1 || KEX > 5) msg(13, KEX);
    if (KPD < 1 || KPD > 2) msg(14, KPD);
    if (KPD == 1 && (KSA == 2 || KSB < 0)) msg(15, KPD, KSA, KSB);
    if (KSB < 0 && std::abs(KSR) == 2) msg(16, KSB, KSR);
    if (KSA >= 2 && NEVAL == 0) msg(17, KSA, NEVAL);
    if (NEVAL > MAXLAN) msg(18, NEVAL, NEVEC, MAXLAN);
    if (MAXLAN <= 0 && NEVAL > 0) msg(18, NEVAL, NEVEC, MAXLAN);
    if (MAXLAN > N) msg(18, NEVAL, NEVEC, MAXLAN);
    if (NEVEC > NEVAL) msg(18, NEVAL, NEVEC, MAXLAN);
    // a negative count of wanted eigenvalues would run as a count-only call
    if (NEVAL < 0) msg(18, NEVAL, NEVEC, MAXLAN);
    if (IERR < 0) return;
    int e = 0; // error word of the called routines: a warning in IERR must survive them
    if (NEVAL > 0) IVFILL(INFO, 10, 1, 0);

    // -- one equation --
    if (N == 1) {
        const double b = P.single_b(KSB);
        if (b == 0.0) return msg(23);
        EVL[0] = P.single_a(KSA) / b;
        if (NEVEC >= 1) X[0] = b > 0.0 ? 1.0 / std::sqrt(b) : 1.0;
        INFO[0] = 1;
        INFO[4] = NEVEC >= 1 ? 1 : 0; // the vector returned counts as one (callers take INFO(5) vectors)
        if (EVL[0] < SHIFT) INFO[3] = 1;
        return;
    }
    if (sparse) IVFILL(INFO, 10, 1, 0);

    // -- constants and shift --
    const int d = MACPAR(3);
    const double eps = std::pow(10.0, -d);
    const double sqeps = std::sqrt(eps);
    const double small = std::pow(10.0, -(d - d / 5));
    double seed = kEigenSeed;
    if (std::fabs(SHIFT) < small * small) SHIFT = 0.0;
    if (SHIFT != 0.0) {
        if (KPD == 1) msg(2);
        if (KSA > 1 || KSB < 0) return msg(19, KSA, KSB);
    }
    const double tol = std::pow(10.0, -(2 * d / 3));
    if (RTOL[0] <= 0.0) RTOL[0] = tol;
    if (RTOL[1] <= 0.0) RTOL[1] = tol;

    // -- factorisation of A --
    if (KSA == 1) {
        if (SHIFT != 0.0)
            if (const int code = P.shift(SHIFT, KSB, u, e); code != 0) return msg(code);
        int nneg = 0;
        const bool chol = KPD == 1 && NEVAL > 0;
        if (const int code = P.factor_a(chol, RTOL[1], u, nneg, e); code != 0) return msg(code);
        if (chol) {
            KSA = 3;
        } else {
            INFO[3] = nneg;
            KSA = 2;
            if (NEVAL == 0) return;
        }
    }

    // -- start vector --
    if (std::abs(KSR) == 1) {
        RANVEC(V, seed, N);
    } else if (std::abs(KSR) == 3) {
        RVFILL(V, N, 1, 1.0);
    } else if (std::abs(KSR) == 2) {
        if (KSB == 1) {
            if (const int code = P.b_diagonal(V, u, e); code != 0) return msg(code);
        } else {
            RVCOPY(B, V, N, 1, 1);
        }
    }

    // -- factorisation of B --
    int nzero = 0;
    if (KPD == 2 && KSB == 1) {
        if (const int code = P.factor_b(RTOL[1], u, e); code != 0) return msg(code, KSB);
        KSB = -1;
    } else if (std::abs(KSB) == 2) {
        const bool roots = KPD == 2 && KSB == 2;
        for (Idx i = 0; i < N; ++i) {
            if (B[i] == 0.0) {
                ++nzero;
            } else if (roots) {
                if (B[i] < 0.0) return msg(22, KSB);
                B[i] = std::sqrt(B[i]);
            }
        }
        if (roots) KSB = -2;
    }
    INFO[5] = nzero;

    // -- work areas (the sparse factorisations used them first) --
    const Idx L = MAXLAN;
    RVFILL(RWORK, static_cast<int>(L * (L + 7)), 1, 0.0);
    RVFILL(EVL, MAXLAN, 1, 0.0);
    IVFILL(IWORK, 2 * MAXLAN, 1, 0);

    Recursion R{P, RTOL, INFO, EVL, EVERR, X, V, RWORK, IWORK, N, NEVAL, MAXLAN, LPU, IPSW, u};
    R.reorth = reorth;
    R.eps = eps;
    R.sqeps = sqeps;
    double* alpha = R.alpha();
    double* E = R.e();
    double* work = V + N;
    const int apply = KPD == 1 ? 6 : 4;
    const bool full = N < kFullRunOrder && MAXLAN == N;

    // -- one run of the recursion from the start vector in V, behind the locked vectors, of at most
    // STEPS steps, until WANT values are good; its good count (-1 after an error, reported) --
    int solutions = 0, nacc = 0, Pstep = 0;
    auto run = [&](int WANT, int STEPS, bool premultiply) -> int {
        if (premultiply) {
            P.op(KPD == 1 ? 5 : 3, KSA, KSB, V, V, work, u, e);
            if (e != 0) {
                msg(24, 0);
                return -1;
            }
        }
        R.deflate(V);
        double r = RVDOTS(V, V, 1, 1, N);
        if (r < small) {
            RANVEC(V, seed, N);
            R.deflate(V);
            r = RVDOTS(V, V, 1, 1, N);
        }
        double beta = std::sqrt(r);
        RVFILL(RWORK, static_cast<int>(Idx(MAXLAN) * (MAXLAN + 7)), 1, 0.0);
        RVFILL(EVL, MAXLAN, 1, 0.0);
        IVFILL(IWORK, 2 * MAXLAN, 1, 0);
        E[0] = 1.0;
        int countdown = WANT, sols = 0, state = reorth == -1 ? 0 : -1, good = 0;
        bool restart = false;
        for (Pstep = 1;; ++Pstep) {
            if (!full) --countdown;
            double* qp = R.q(Pstep);
            RVSCAL(V, qp, N, 1, 1.0 / beta);
            if (Pstep >= 2 && !restart) R.reorthogonalize(Pstep, state);
            P.op(apply, KSA, KSB, qp, V, work, u, e);
            if (e != 0) {
                msg(24, Pstep);
                return -1;
            }
            R.deflate(V);
            if (Pstep >= 2 && !restart) RVUPDS(V, R.q(Pstep - 1), 1, 1, -beta, N);
            restart = false;
            alpha[Pstep - 1] = RVDOTS(qp, V, 1, 1, N);
            if (countdown == 0 || Pstep == STEPS) {
                good = R.solve(Pstep, sols, nacc, full, Pstep == STEPS, IERR);
                if (good < 0) return -1;
                countdown = sols == 1 && WANT / 2 > 0 ? WANT / 2 : KEX;
                if (good >= WANT || Pstep == STEPS) break;
            }
            RVUPDS(V, qp, 1, 1, -alpha[Pstep - 1], N);
            beta = std::sqrt(RVDOTS(V, V, 1, 1, N));
            if (beta < std::fabs(alpha[0]) * eps) {
                // -- breakdown: restart with a new vector orthogonal to the ones so far --
                RANVEC(V, seed, N);
                RVSCAL(V, V, N, 1, 1.0 / std::sqrt(RVDOTS(V, V, 1, 1, N)));
                bool printed = false;
                R.pass(V, Pstep, Pstep, printed);
                if (printed) unit_write(LPU, " ");
                beta = 1.0;
                E[Pstep] = 0.0;
                INFO[9] += 1;
                if (INFO[9] > kMaxRestarts) {
                    msg(31, Pstep);
                    return -1;
                }
                restart = true;
            } else {
                E[Pstep] = beta;
            }
        }
        solutions += sols;
        return good;
    };

    // -- the first run --
    int good = run(NEVAL, MAXLAN, KSR >= 1);
    if (good < 0) return;
    if (good == 0) return msg(32, MAXLAN);
    int steps = Pstep;

    // -- restarts with the accepted eigenvectors locked --
    // A Lanczos recursion from one start vector finds one vector of each multiple eigenvalue (a
    // second one only through rounding), and it may end with fewer values than wanted. Each accepted
    // eigenvector of H is locked at the front of X; a new run from a random start vector in their
    // orthogonal complement then finds the next values, a missed copy of a multiple one among them.
    // A first run that accepted the wanted number is checked by one quiet run of that kind: when it
    // finds nothing closer to the shift than the last wanted value the first run stands as it is
    // (only its eigenvectors come from the locked vectors); otherwise, and after a first run short of
    // the wanted number, the locked runs go on until the wanted number is locked and a further run
    // finds nothing closer to the shift than the last of them, or the vectors are used up.
    std::vector<double> lt;   // locked values theta, closest to the shift (largest |theta|) first
    std::vector<double> lerr; // their relative changes when accepted
    std::vector<int> lmark;   // the step of their run at which they were accepted
    // Ritz vectors of the first G values of the last run into the columns behind the locked ones
    auto lock = [&](int G) -> bool {
        double* z = R.z();
        RVCOPY(alpha, R.theta(), Pstep, 1, 1);
        RVCOPY(E, R.ework(), Pstep, 1, 1);
        int ierr = 0;
        QLS3DV(R.theta(), R.ework(), z, Pstep, u, ierr);
        if (ierr != 0) {
            msg(25, Pstep);
            return false;
        }
        EIGSRT(R.theta(), z, Pstep, Pstep, G, 4);
        for (Idx row = 0; row < N; ++row) {
            for (Idx l = 0; l < Pstep; ++l) V[l] = R.q(static_cast<int>(l) + 1)[row];
            for (Idx j = 0; j < G; ++j)
                R.q(static_cast<int>(j) + 1)[row] = RVDOTS(V, z + j * Pstep, 1, 1, Pstep);
        }
        for (int j = 0; j < G; ++j) {
            double* y = R.q(j + 1);
            RVSCAL(y, y, N, 1, 1.0 / std::sqrt(RVDOTS(y, y, 1, 1, N)));
            lt.push_back(R.theta()[j]);
            lerr.push_back(EVERR[j]);
            lmark.push_back(R.marks()[j]);
        }
        R.base += G;
        // closest to the shift first, the columns with their values (a stable insertion sort)
        for (int i = 1; i < R.base; ++i)
            for (int j = i; j > 0 && std::fabs(lt[j]) > std::fabs(lt[j - 1]); --j) {
                std::swap(lt[j], lt[j - 1]);
                std::swap(lerr[j], lerr[j - 1]);
                std::swap(lmark[j], lmark[j - 1]);
                for (Idx i2 = 0; i2 < N; ++i2) std::swap(R.locked(j)[i2], R.locked(j + 1)[i2]);
            }
        return true;
    };
    bool locked_vectors = false; // the eigenvectors are the locked vectors
    bool locked_table = false;   // the values and the table are those of the locked runs
    if (!full) {
        // what the first run found, kept for the case the check finds nothing new
        const int first_steps = Pstep, first_solutions = solutions, first_nacc = nacc;
        const int first_passes[3] = {INFO[7], INFO[8], INFO[9]};
        const std::vector<double> first_evl(EVL, EVL + first_steps), first_err(EVERR, EVERR + first_steps);
        const std::vector<int> first_marks(R.marks(), R.marks() + first_steps);
        if (!lock(good)) return;
        locked_vectors = true;
        bool check = good >= NEVAL;
        locked_table = !check;
        for (int again = 0; again < kMaxLockedRuns; ++again) {
            const int avail = MAXLAN - R.base;
            if (avail < 2) break;
            const double last = R.base >= NEVAL ? std::fabs(lt[NEVAL - 1]) : 0.0;
            RANVEC(V, seed, N);
            const int quiet = R.IPSW;
            if (check) R.IPSW = std::min(R.IPSW, 1); // the check prints no steps and no solutions
            const int g = run(std::max(1, NEVAL - R.base), avail, KSR >= 1);
            R.IPSW = quiet;
            if (g < 0) return;
            // nothing closer to the shift than the last wanted value: the wanted ones are all found
            const bool closer = g > 0 && std::fabs(EVL[0]) > last * (1.0 + RTOL[0]);
            if (check && !closer) {
                // -- the first run stands --
                RVCOPY(first_evl.data(), EVL, first_steps, 1, 1);
                RVCOPY(first_err.data(), EVERR, first_steps, 1, 1);
                IVCOPY(first_marks.data(), R.marks(), first_steps);
                INFO[7] = first_passes[0], INFO[8] = first_passes[1], INFO[9] = first_passes[2];
                Pstep = first_steps, solutions = first_solutions, nacc = first_nacc;
                break;
            }
            check = false;
            locked_table = true;
            steps += Pstep;
            if (g == 0) break;
            if (!lock(g)) return;
            if (last > 0.0 && !closer) break;
        }
        if (locked_table) {
            good = R.base;
            nacc = R.base;
            RVCOPY(lt.data(), EVL, good, 1, 1);
            RVCOPY(lerr.data(), EVERR, good, 1, 1);
            IVCOPY(lmark.data(), R.marks(), good);
            Pstep = good; // the rows of the final table: the locked values
        }
    }

    // -- termination: eigenvalues of the pencil from those of T --
    const double epsp = std::fabs(EVL[0]) * eps;
    if (good < NEVAL) msg(1, good, MAXLAN, NEVAL);
    for (int i = 1; i <= Pstep; ++i) {
        if (std::fabs(EVL[i - 1]) > epsp) {
            EVL[i - 1] = 1.0 / EVL[i - 1] + SHIFT;
            continue;
        }
        good = std::min(good, i - 1);
        if (i - 1 < NEVAL) {
            msg(3, i - 1);
            break;
        }
    }
    INFO[0] = good;
    INFO[1] = nacc;
    INFO[2] = locked_table ? steps : Pstep;
    INFO[6] = solutions;

    // -- eigenvectors --
    if (NEVEC >= 1) {
        const int k = std::min(good, NEVEC);
        INFO[4] = k;
        double* th = R.theta(); // the k values of the vectors, closest to the shift first
        if (locked_vectors) {
            // the locked vectors stand in the first columns of X already
            RVCOPY(lt.data(), th, k, 1, 1);
        } else {
            double* z = R.z();
            RVCOPY(alpha, th, Pstep, 1, 1);
            int ierr = 0;
            QLS3DV(th, E, z, Pstep, u, ierr);
            if (ierr != 0) return msg(25, Pstep);
            EIGSRT(th, z, Pstep, Pstep, k, 4);
            // Ritz vectors, row by row in place
            for (Idx row = 0; row < N; ++row) {
                for (Idx l = 0; l < Pstep; ++l) V[l] = X[row + l * N];
                for (Idx j = 0; j < k; ++j) X[row + j * N] = RVDOTS(V, z + j * Pstep, 1, 1, Pstep);
            }
        }
        if (KPD == 1) {
            double m = sqeps;
            for (int i = 0; i < k; ++i) m = std::min(m, th[i]);
            const double s = m < sqeps ? std::fabs(m) + sqeps : 0.0;
            for (Idx i = 0; i < k; ++i) RVSCAL(X + i * N, X + i * N, N, 1, 1.0 / std::sqrt(th[i] + s));
        }
        if (KPD == 1 || KSB == -1) {
            if (k > 0)
                if (const int code = P.back(KPD == 1, X, k, V, u, e); code != 0) return msg(code);
        } else if (INFO[5] == 0) {
            for (Idx j = 0; j < k; ++j)
                for (Idx i = 0; i < N; ++i) X[i + j * N] /= B[i];
        } else {
            for (int j = 1; j <= k; ++j) {
                double* x = X + Idx(j - 1) * N;
                P.op(1, KSA, KSB, x, x, V, u, e);
                if (e != 0) return msg(26, j);
                RVSCAL(x, x, N, 1, 1.0 / th[j - 1]);
            }
        }
    }
    if (IPSW >= 1 && LPU > 0) final_block(sparse, INFO, RTOL, EVL, EVERR, R.marks(), Pstep, LPU);
}

} // namespace

void LANERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    lanczos_message(false, CODE, I1, I2, I3, LPU, IERR);
}

void SPLERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR) {
    lanczos_message(true, CODE, I1, I2, I3, LPU, IERR);
}

void LANCZ2(double* A, double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO, double* EVL,
            double* EVERR, double* X, double* V, double* RWORK, int* IWORK, double& SHIFT, int N, int NEVAL,
            int NEVEC, int MAXLAN, int LPU, int IPSW, int& IERR) {
    SkylineLanczos P(A, B, MSKY, N);
    lanczos(P, B, RTOL, MIP, INFO, EVL, EVERR, X, V, RWORK, IWORK, SHIFT, N, NEVAL, NEVEC, MAXLAN, LPU, IPSW,
            IERR);
}

void SPRLAN(double* A, double* B, double* RTOL, int* MSPAR, const int* MTREES, const int* MSIFA,
            const int* MIP, int* INFO, double* EVL, double* EVERR, double* X, double* V, double* RWORK,
            int* IWORK, double& SHIFT, int N, int NEVAL, int NEVEC, int MAXLAN, int LPU, int IPSW,
            int& IERR) {
    SparseLanczos P(A, B, MSPAR, MTREES, MSIFA, IWORK, RWORK, N, MAXLAN);
    lanczos(P, B, RTOL, MIP, INFO, EVL, EVERR, X, V, RWORK, IWORK, SHIFT, N, NEVAL, NEVEC, MAXLAN, LPU, IPSW,
            IERR);
}

} // namespace zerin
