// The lowest eigenpairs (or those nearest to a shift) of A x = lambda B x by subspace iteration whose
// vectors are carried by their B-images, with the projected problem solved by Cholesky, Householder
// and QL and converged vectors optionally locked: MSSIT for A in skyline storage, SPRSIT for A in the
// storage of the sparse solver. The natural-mode analysis calls them.
//
// Arguments follow SSSIT (subspace_skyline.hpp) with these differences: RTOL has 2 values (limit of the
// relative eigenvalue error, limit of the diagonal-decay test of every factorisation), both 10**-10 by
// default; MIP has 6 values, (4) <= 0 meaning 20 iterations and (6) 1 locking converged vectors; NIV
// is reduced to N on return when N <= 6. SPRSIT takes the sparse control arrays MSPAR, MTREES, MSIFA
// after the position of MSKY and the integer work MWORK after WORK; its A and a sparse B (KSB 1) are
// whole matrix arrays (their N leading words included).
//
// WORK (p = NIV): Y (N*p), Q (p*p), EV (p), Ar (p*p), Br (p*p), then a work vector of N + 2p reals; for
// SPRSIT the work vector must also hold MSPAR(17) reals (factorisation) and MSPAR(14) (substitution),
// and MWORK max(N, MSPAR(14), MSPAR(13) + 1) integers. The direct path (N <= 6) uses 126 reals.
// Error word: 0, 1 (fewer than NEVAL accepted), -1 input, -2 factorisation, -3 B indefinite or
// singular, -4 product or substitution, -5 projected or direct solution, -6 nothing accepted, -7 no
// finite eigenvalue; after a sparse control failure the sparse routine's code.
#pragma once

namespace zerin {

/// Subspace iteration with locking for a skyline pencil; the arguments of SSSIT (RTOL of 2 values,
/// MIP of 6, NIV reduced to N when N <= 6).
void MSSIT(double* A, const double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO, double* EVL,
           double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL, int& NIV, int LPU,
           int IPSW, int& IERR);
/// Subspace iteration with locking for a pencil in the sparse solver's storage.
void SPRSIT(double* A,       // inout sparse matrix (whole); left as its LDL' factor (KSA = 1)
            const double* B, // in    sparse matrix with A's structure (KSB 1) or N diagonal values (KSB 2)
            double* RTOL, int* MSPAR, const int* MTREES, const int* MSIFA, const int* MIP, int* INFO,
            double* EVL, double* EVERR, double* X, double* WORK,
            int* MWORK, // ws    diagonal positions, then the factorisation's integer work
            double& SHIFT, int N, int NEVAL, int& NIV, int LPU, int IPSW, int& IERR);

/// C(M,M) := X'Y for the active columns L..M; the locked ones (< L) get EVL(j) (IOP 0) or 1 on the
/// diagonal and zeros above it; the lower triangle mirrors the upper one.
void PRJLCK(const double* X, const double* Y, double* C, const double* EVL, int N, int M, int L, int IOP);
/// V(:, L..K) := V(:, 1..M) Q(:, L..K) in place, row by row; W work of M reals.
void ROTBLK(const double* Q, double* V, double* W, int N, int M, int L, int K);
/// A := A - SHIFT*B in sparse storage: every stored word (KSB 1) or the diagonal through MWORK (KSB 2).
void SHFSPR(double* A, const double* B, const int* MSPAR, const int* MWORK, double SHIFT, int N, int KSB);

/// The storage of a pencil as the iteration of MSSIT and SPRSIT sees it. Message codes as MSSERR.
class LockingPencil {
public:
    virtual ~LockingPencil() = default;
    /// Checks the storage code of B and sets up the diagonal positions; false after its message.
    virtual bool prepare(int KSA, int KSB, int u, int& IERR) = 0;
    /// Diagonal positions of the stored matrices (N words).
    virtual const int* diagonal() const = 0;
    /// The diagonal element of A in row 1 (A unfactorised for KSA 1, its factor for KSA -1).
    virtual double first_diagonal(int KSA) const = 0;
    /// AF, BF := the full N x N matrices of A and B; a message code (0 when sound).
    virtual int full(double* AF, double* BF, int N, int KSA, int KSB, int LPU, int& IERR) = 0;
    /// A := A - SHIFT*B and its LDL' factorisation; NNEG its negative pivots; a message code.
    virtual int shift_factor(double SHIFT, int KSB, double EPS, double* W, int u, int& NNEG, int& IERR) = 0;
    /// X := (A - SHIFT*B)^-1 X for M vectors with the factor.
    virtual void solve(double* X, int M, double EPS, double* W, int u, int& IERR) = 0;
    /// Y := B X for M vectors; W work.
    virtual void product(const double* X, double* Y, double* W, int M, int u, int& IERR) = 0;
    /// The routine's banner, iteration table, summary and numbered message.
    virtual void banner(const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) = 0;
    virtual void iteration(const double* EV, const double* EVERR, double TOL, int M, int ITER, int NACC,
                           int u) = 0;
    virtual void summary(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV,
                         int LPU) = 0;
    virtual void message(int CODE, int I1, int I2, int I3, int u, int& IERR) = 0;
};

/// A skyline pencil (MSSIT).
class SkylinePencil : public LockingPencil {
public:
    SkylinePencil(double* A, const double* B, const int* MSKY, int N, int KSB);
    bool prepare(int KSA, int KSB, int u, int& IERR) override;
    const int* diagonal() const override { return MSKY_; }
    double first_diagonal(int KSA) const override;
    int full(double* AF, double* BF, int N, int KSA, int KSB, int LPU, int& IERR) override;
    int shift_factor(double SHIFT, int KSB, double EPS, double* W, int u, int& NNEG, int& IERR) override;
    void solve(double* X, int M, double EPS, double* W, int u, int& IERR) override;
    void product(const double* X, double* Y, double* W, int M, int u, int& IERR) override;
    void banner(const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU) override;
    void iteration(const double* EV, const double* EVERR, double TOL, int M, int ITER, int NACC,
                   int u) override;
    void summary(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV,
                 int LPU) override;
    void message(int CODE, int I1, int I2, int I3, int u, int& IERR) override;

private:
    double* A_;
    const double* B_;
    const int* MSKY_;
    int N_, KP_;
};

/// The shared iteration of MSSIT and SPRSIT on the storage P (the arguments of MSSIT without MSKY).
void subspace_locking(LockingPencil& P, double* A, const double* B, double* RTOL, const int* MIP, int* INFO,
                      double* EVL, double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL,
                      int& NIV, int LPU, int IPSW, int& IERR);

} // namespace zerin
