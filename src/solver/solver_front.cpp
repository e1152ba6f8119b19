/*
 * Sends factorisation, substitution, assembly, matrix products and pivot queries to the skyline
 * routines for solver word 1 and to the sparse ones for 2. MSOLVE, MADDEM and MPRMLT collect
 * failures of the routines they call in a local word starting at 0, then print a headline and
 * change IERR, so an error counted earlier does not stop a later call. For solver word 2 the
 * set-up must have filled MSOL first, because its leading words are read as positions of the
 * sub-arrays. A successful solve of a non-empty system ends in the pivot statistics, which both
 * solvers take from one template with a shared memo.
 */
#include "solver/solver_front.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_products.hpp"

namespace zerin {

namespace {

// "*** ERROR IN name ***" and, when given, one more message line, each after an empty line.
void front_error(int lpu, std::string_view name, std::string_view msg = {}) {
    if (lpu <= 0) return;
    error_in(lpu, name);
    if (msg.empty()) return;
    unit_write(lpu, "");
    unit_write(lpu, std::string("  ") + std::string(msg));
}

// The error is counted even when lpu is below 1 and nothing is printed.
void illegal_solver(int lpu, std::string_view name, int isolvr, int& ierr) {
    front_error(lpu, name, "*** ILLEGAL SOLVER  : " + ed::I(isolvr, 10));
    --ierr;
}

// The pivots of the last sound system and their statistics. Every solve with a sparse factor ends
// with the statistics, and most solves substitute with the factor of an earlier one: the same
// pivots, bit for bit, give the same statistics, which cost a logarithm per equation.
struct PivotMemo {
    std::vector<double> pivots;
    double pivrat = 0.0, detlog = 0.0;
    // True only while pivrat and detlog belong to the stored pivots.
    bool valid = false;
};
RunBlock<PivotMemo> PIVMEM;

// pivot(i) takes equation numbers from 1, so the same code reads either storage layout.
template <class Pivot>
void pivot_statistics(const char* name, double& pivrat, double& detlog, Pivot pivot, int neq, int lpu,
                      int& ierr) {
    ZERIN_ASSERT(neq >= 1, "pivot statistics of an empty system");
    PivotMemo& memo = *PIVMEM;
    std::vector<double>& kept = memo.pivots;
    bool same = memo.valid && kept.size() == static_cast<std::size_t>(neq);
    // Bit patterns are compared, not values: a NaN then matches itself, and 0.0 stays distinct
    // from -0.0.
    for (int i = 1; same && i <= neq; ++i)
        same = std::bit_cast<std::uint64_t>(pivot(i)) == std::bit_cast<std::uint64_t>(kept[i - 1]);
    if (same) {
        pivrat = memo.pivrat;
        detlog = memo.detlog;
        return;
    }
    // Cleared before the stored pivots are overwritten. The early return for low pivots leaves it
    // cleared, so the same bad factor is examined and reported again instead of being answered
    // from the memo.
    memo.valid = false;
    kept.resize(static_cast<std::size_t>(neq));
    detlog = 0.0;
    double dmin = std::fabs(pivot(1)), dmax = dmin;
    for (int i = 1; i <= neq; ++i) {
        const double p = pivot(i);
        kept[i - 1] = p;
        const double d = std::fabs(p);
        // Signs are dropped: pivots 100 and -0.01 give detlog 2 - 2 = 0 and pivrat 0.01 / 100 =
        // 1.0E-4.
        detlog += std::log10(d);
        dmin = std::min(dmin, d);
        dmax = std::max(dmax, d);
    }
    // Tests the largest pivot, so one tiny pivot among normal ones passes and shows up only as a
    // small ratio. On this path pivrat keeps its old value while detlog is already overwritten.
    if (dmax < 1.0e-38) {
        ierr = -1;
        if (lpu > 0) {
            unit_write(lpu, "");
            unit_write(lpu, "");
            unit_write(lpu, std::string("***ERROR IN SUBROUTINE ") + name +
                                "DIAGONAL TERMS IN STIFFNESS MATRIX IS UNREASONABLE LOW" +
                                ed::E(dmax, 12, 5));
        }
        return;
    }
    pivrat = dmin / dmax;
    memo.pivrat = pivrat;
    memo.detlog = detlog;
    memo.valid = true;
}

} // namespace

void MSOLVE(int ISOLVR, int IFLAG, int* MSOL, int& IEQERR, double* A, double* B, double* SCRA, double EPS,
            int NEQ, int NEQ1, int NRHS, int& NNEG, double& PIVRAT, double& DETLOG, int LPU, int& IERR) {
    // Checked before the solver word, so a bad job number is an error even for solver word 0.
    if (IFLAG < 1 || IFLAG > 6) {
        front_error(LPU, "MSOLVE", "*** ILLEGAL IFLAG   : " + ed::I(IFLAG, 10));
        --IERR;
        return;
    }
    if (ISOLVR == 0) return;
    if (ISOLVR != 1 && ISOLVR != 2) {
        illegal_solver(LPU, "MSOLVE", ISOLVR, IERR);
        return;
    }
    int local = 0, pivot_code = 0, pivot_eq = 0;
    if (ISOLVR == 1) {
        SKYSOL(A, B, MSOL, EPS, NEQ, NEQ1, NRHS, LPU, IFLAG, NNEG, local);
        // For these codes the failing equation comes back in NNEG, possibly signed, hence the
        // magnitude.
        if (local <= -2 && local >= -4) pivot_code = local, pivot_eq = std::abs(NNEG);
        if (local == 0) SKYDET(PIVRAT, DETLOG, A, MSOL, NEQ, LPU, local);
    } else {
        // The words of MSOL hold positions counted from 1: a first word of 11 puts MSPAR at MSOL +
        // 10.
        int* mspar = MSOL + (MSOL[0] - 1);
        const int* mtrees = MSOL + (MSOL[3] - 1);
        const int* msifa = MSOL + (MSOL[4] - 1);
        int* iwork = MSOL + (MSOL[5] - 1);
        if (IFLAG <= 3) {
            double tol[3] = {EPS, 0.0, 0.0};
            // the matrix array is booked with the length the set-up gave it, NEQ + MSPAR(16)
            const std::int64_t lsm = static_cast<std::int64_t>(mspar[7]) + mspar[15];
            SPRFC1(mspar, mtrees, msifa, A, tol, iwork, SCRA, LPU, local, lsm);
            if (local == 0) NNEG = mspar[25];
            if (local == -3) pivot_code = -3, pivot_eq = mspar[26];
        }
        // Forward comes before back substitution because both work in place on B. Testing local at
        // each step keeps a failed factorisation or forward pass from being followed by more work.
        if (local == 0 && IFLAG >= 2 && IFLAG <= 5)
            SPRFS1(mspar, mtrees, msifa, A, B, NEQ, NRHS, iwork, SCRA, LPU, local);
        if (local == 0 && (IFLAG == 3 || IFLAG == 4 || IFLAG == 6))
            SPRBS1(mspar, mtrees, msifa, A, B, NEQ, NRHS, iwork, SCRA, LPU, local);
        // an empty system has no pivots to count
        if (local == 0 && NEQ >= 1) SPRDET(PIVRAT, DETLOG, A, NEQ, LPU, local);
    }
    if (local == 0) return;
    front_error(LPU, "MSOLVE");
    // Reached only after a failure; a successful solve leaves IEQERR as the caller had it.
    IEQERR = 0;
    if (pivot_code != 0) {
        IEQERR = pivot_eq;
        // a bad pivot is signalled by its code, but never over an error the caller already counted
        IERR = IERR == 0 ? pivot_code : IERR - 1;
    } else {
        // Failures without a pivot code, such as unreasonably low pivots found by the statistics,
        // just count one error.
        --IERR;
    }
}

int MSOLSC(int ISOLVR, const int* MSOL) {
    if (ISOLVR == 0 || ISOLVR == 1) return 0;
    if (ISOLVR != 2) return -9999;
    const int* mspar = MSOL + MSOL[0] - 1;
    // The larger length suffices, not the sum, since MSOLVE hands the same SCRA to each sparse
    // step in turn.
    return std::max(mspar[13], mspar[16]);
}

void MADDEM(int ISOLVR, const double* EM, const double* TTCC, const int* MPAR, const int* MADOF,
            const int* MEQN, const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ,
            int* MSOL, int IEL, int NEDOF, int LPU, int NSV, double* A, double* B, int& IERR,
            SparsePlaces* KEPT) {
    if (ISOLVR == 0) return;
    if (ISOLVR != 1 && ISOLVR != 2) {
        illegal_solver(LPU, "MADDEM", ISOLVR, IERR);
        return;
    }
    int local = 0;
    if (ISOLVR == 2) {
        spr_addem(EM, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, MSOL, IEL, NEDOF, LPU, NSV, A, B,
                  local, KEPT);
        if (local != 0) {
            front_error(LPU, "MADDEM");
            --IERR;
        }
        return;
    }
    int work[MXEDOF];
    // the equation list of the element lives in a fixed work list: a larger element is refused
    if (NEDOF > MXEDOF)
        ASMERR(11, IEL, 0, LPU, local);
    else
        ADDEM(EM, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, MSOL, IEL, NEDOF, LPU, NSV, A, B,
              work, local);
    // Both the refusal and ADDEM report through local, so one element costs IERR a single
    // decrement however many faults were counted.
    if (local != 0) {
        front_error(LPU, "MADDEM");
        --IERR;
    }
}

void MPRMLT(int ISOLVR, const double* A, const double* B, double* C, double* W, const int* MSOL, int M, int N,
            int KSA, int IFLAG, int LPU, int& IERR) {
    // Solver word 0 is an error here, whereas MSOLVE, MADDEM and GETNND return quietly.
    if (ISOLVR != 1 && ISOLVR != 2) {
        illegal_solver(LPU, "MPRMLT", ISOLVR, IERR);
        return;
    }
    int local = 0;
    if (ISOLVR == 1) {
        PRESKY(A, B, C, W, MSOL, M, N, KSA, IFLAG, LPU, local);
    } else {
        int* mspar = const_cast<int*>(MSOL + (MSOL[0] - 1));
        // a diagonal (KSA < 1) is a vector of M words from word 1: only the sparse matrix has the
        // M leading pivot words to skip
        const double* a = KSA < 1 ? A : A + M;
        SPRPRM(a, B, C, W, mspar, MSOL + (MSOL[3] - 1), MSOL + (MSOL[4] - 1), M, N, KSA, IFLAG, LPU, local);
    }
    if (local != 0) {
        front_error(LPU, "MPRMLT");
        --IERR;
    }
}

void GETNND(int ISOLVR, const int* MSKY, const double* A, int NEQ, int& NNEG, int* LIST, int LPU, int& IERR) {
    if (ISOLVR == 0) return;
    // Set before the remaining checks, so an empty system or an illegal solver word returns a
    // count of 0.
    NNEG = 0;
    if (NEQ < 1) return;
    if (ISOLVR != 1 && ISOLVR != 2) {
        illegal_solver(LPU, "GETNND", ISOLVR, IERR);
        return;
    }
    for (int i = 1; i <= NEQ; ++i) {
        // A skyline pivot is the last word of its column: column heights 1, 2 and 3 give MSKY 1,
        // 3, 6, and equation 2 has its pivot in word 3.
        const int p = ISOLVR == 1 ? MSKY[i - 1] : i;
        // Zero and negative values down to the limit are not listed; the equation numbers come out
        // in ascending order.
        if (A[p - 1] < -1.0e-35) LIST[NNEG++] = i;
    }
}

void SKYDET(double& PIVRAT, double& DETLOG, const double* A, const int* MSKY, int NEQ, int LPU, int& IERR) {
    pivot_statistics(
        "SKYDET", PIVRAT, DETLOG, [&](int i) { return A[MSKY[i - 1] - 1]; }, NEQ, LPU, IERR);
}

// Uses the same memo as SKYDET; a match depends on the pivot values and their count, not on the
// solver.
void SPRDET(double& PIVRAT, double& DETLOG, const double* A, int NEQ, int LPU, int& IERR) {
    pivot_statistics(
        "SPRDET", PIVRAT, DETLOG, [&](int i) { return A[i - 1]; }, NEQ, LPU, IERR);
}

} // namespace zerin
