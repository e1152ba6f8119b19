/*
 * Eliminates the six mid-node unknowns of a member built from two halves, leaving a 12 x 12 matrix
 * and 12 loads for its outer ends. COND01 gathers the mid-node block from both halves and has
 * SOLBC invert it by solving against the identity. SOLBC checks its arguments, keeps a copy of the
 * system and runs eliminate on the caller's arrays, up to three times. With the inverse, COND01
 * forms DM and XM first, since the member matrix and loads are built from them.
 */
#include "elements/beam/condensation.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Outcome of one elimination attempt: 0 success, 1 pivot failure, 2 quotient failure.
struct Attempt {
    int fail = 0;
    // Last row whose pivot was examined, 1-based; after a failure, the failing row.
    int row = 0;
    // Pivot magnitudes seen so far; on a tie the earlier row is kept, as the comparisons are
    // strict.
    double big = 0.0, small = 0.0;
    int rowbig = 0, rowsmall = 0;
};

// Scales each pivot row to a unit diagonal, clears the column below it, then substitutes backwards
// so that B holds the solution. The unit diagonal and the cleared entries are not stored, so A is
// no usable factor afterwards.
Attempt eliminate(double* A, double* B, int N, int NRHS, int M, const int* IDIAG, double EPS, double* PIVOT,
                  int& NNEG, double& DLOG, double& RATIO) {
    auto a = [&](int i, int j) -> double& { return A[(i - 1) + static_cast<long>(N) * (j - 1)]; };
    auto b = [&](int i, int r) -> double& { return B[(i - 1) + static_cast<long>(N) * (r - 1)]; };
    Attempt t;
    NNEG = 0;
    DLOG = 0.0;
    for (int k = 1; k <= N; ++k) {
        const double p = A[IDIAG[k - 1] - 1];
        PIVOT[k - 1] = p;
        const double ap = std::fabs(p);
        if (k == 1 || ap > t.big) {
            t.big = ap;
            t.rowbig = k;
        }
        if (k == 1 || ap < t.small) {
            t.small = ap;
            t.rowsmall = k;
        }
        // The ratio covers only the pivots up to row k, so a late small pivot can fail a system
        // whose earlier rows passed.
        RATIO = t.big > 0.0 ? t.small / t.big : 0.0;
        t.row = k;
        if (ap < EPS) {
            t.fail = 1;
            return t;
        }
        if (t.big < sp(1e-20f) || RATIO < EPS) {
            t.fail = 2;
            return t;
        }
        if (p < 0.0) ++NNEG;
        // Without row exchanges the determinant is the product of the pivots, so this sum is log10
        // of its magnitude and NNEG carries its sign.
        DLOG += std::log10(ap);
        // The band limits the work to M - 1 rows and columns past the pivot: with M = 2, row 3
        // touches only row 4.
        const int last = std::min(N, k + M - 1);
        for (int j = k + 1; j <= last; ++j) a(k, j) /= p;
        for (int r = 1; r <= NRHS; ++r) b(k, r) /= p;
        for (int i = k + 1; i <= last; ++i) {
            const double f = a(i, k);
            if (f == 0.0) continue;
            for (int j = k + 1; j <= last; ++j) a(i, j) -= f * a(k, j);
            for (int r = 1; r <= NRHS; ++r) b(i, r) -= f * b(k, r);
        }
    }
    // Row N is already solved by its own scaling, so substitution starts one row above it.
    for (int k = N - 1; k >= 1; --k) {
        const int last = std::min(N, k + M - 1);
        for (int r = 1; r <= NRHS; ++r)
            for (int j = k + 1; j <= last; ++j) b(k, r) -= a(k, j) * b(j, r);
    }
    return t;
}

// Real number for the solver's messages.
std::string num(double v) {
    return ed::E(v, 13, 5);
}

} // namespace

void SOLBC(int LPU, double* A, double* B, int N, int NRHS, int M, const int* IDIAG, double EPS, double* PIVOT,
           int& NNEG, double& DLOG, double& RATIO, int& IERR) {
    IERR = 0;
    NNEG = 0;
    DLOG = 0.0;
    RATIO = 0.0;
    if (N < 1 || NRHS < 0 || M < 1 || M > N || !(EPS > 0.0)) {
        IERR = -1;
        if (LPU > 0) {
            unit_write(LPU, " * ERROR   IN ROUTINE SOLBC - INPUT ARGUMENTS WRONG");
            IERR = 1;
        }
        return;
    }
    // Every attempt starts from the system as given, nudged on its diagonal after each failure: an
    // attempt on the arrays a failed one left half reduced would solve another system.
    const long na = static_cast<long>(N) * N, nb = static_cast<long>(N) * NRHS;
    std::vector<double> a0(A, A + na), b0(B, B + nb);
    Attempt t;
    for (int attempt = 1;; ++attempt) {
        t = eliminate(A, B, N, NRHS, M, IDIAG, EPS, PIVOT, NNEG, DLOG, RATIO);
        if (t.fail == 0) return;
        if (attempt > 2) break;
        // The nudge looks at the diagonal as given, not at the reduced pivot that failed, and
        // accumulates over retries: 0 becomes 1e-10, and 5e20 becomes 5e17. A retry that succeeds
        // therefore returns the solution of the nudged system.
        for (int k = 0; k < N; ++k) {
            double& d = a0[IDIAG[k] - 1];
            if (std::fabs(d) < EPS)
                d = d < 0.0 ? d - 1e-10 : d + 1e-10;
            else if (std::fabs(d) > 1e20)
                d /= 1000.0;
        }
        std::copy(a0.begin(), a0.end(), A);
        std::copy(b0.begin(), b0.end(), B);
    }
    IERR = t.row;
    if (LPU <= 0) return;
    IERR = 1;
    if (t.fail == 1) {
        unit_write(LPU, " * ERROR   IN ROUTINE SOLBC - ABS. VALUE SMALLEST PIVOT");
    } else {
        unit_write(LPU, " * ERROR   IN ROUTINE SOLBC - QUOTIENT OF SMALLEST AND GREATEST PIVOT");
    }
    unit_write(LPU, "   IS SMALLER THAN EPS =" + num(EPS));
    unit_write(LPU, "   GREATEST PIVOT =" + num(t.big) + " AT ROW NO." + ed::I(t.rowbig, 5));
    unit_write(LPU, "   SMALLEST PIVOT =" + num(t.small) + " AT ROW NO." + ed::I(t.rowsmall, 5));
}

void COND01(int ITER, const double* KL, const double* KR, const double* RL, const double* RR,
            const double* VL, const double* VR, double* EK, double* DQL, double* DM, double* XM, double EPS,
            int LPU, int& IERR) {
    IERR = 0;
    auto kl = [KL](int i, int j) { return KL[(i - 1) + 12 * (j - 1)]; };
    auto kr = [KR](int i, int j) { return KR[(i - 1) + 12 * (j - 1)]; };
    // -- the mid-node block, its coupling to the ends and the loads --
    double kmm[36], inv[36] = {}, kme[72], kem[72], rm[6];
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            // Both halves meet at this node, the left one with its words 7-12 and the right one
            // with 1-6, so their stiffnesses add.
            kmm[(i - 1) + 6 * (j - 1)] = kl(6 + i, 6 + j) + kr(i, j);
            kme[(i - 1) + 6 * (j - 1)] = kl(6 + i, j);  // mid node against end 1
            kme[(i - 1) + 6 * (5 + j)] = kr(i, 6 + j);  // mid node against end 2
            kem[(i - 1) + 12 * (j - 1)] = kl(i, 6 + j); // end 1 against the mid node
            kem[(5 + i) + 12 * (j - 1)] = kr(6 + i, j); // end 2 against the mid node
        }
        rm[i - 1] = RL[5 + i] + RR[i - 1];
        // After the predictor the mid node is loaded by what its end forces leave unbalanced; at
        // ITER = 0, VL and VR are not read.
        if (ITER != 0) rm[i - 1] -= VL[5 + i] + VR[i - 1];
        // Identity as right-hand side, which SOLBC turns into the inverse; the step 7 walks the
        // diagonal of a 6 x 6 matrix.
        inv[(i - 1) * 7] = 1.0;
    }
    // -- inverse of the mid-node block --
    constexpr int diag[6] = {1, 8, 15, 22, 29, 36};
    double piv[6], dlog = 0.0, ratio = 0.0;
    int nneg = 0;
    SOLBC(LPU, kmm, inv, 6, 6, 6, diag, EPS, piv, nneg, dlog, ratio, IERR);
    // DM and XM also stay unwritten here.
    if (IERR != 0) return;
    // -- DM, XM and the condensed member --
    for (int i = 0; i < 6; ++i) {
        // From Kmm um + Kme ue = rm, the mid-node displacements are um = DM - XM ue for end
        // displacements ue.
        double s = 0.0;
        for (int k = 0; k < 6; ++k) s += inv[i + 6 * k] * rm[k];
        DM[i] = s;
        for (int j = 0; j < 12; ++j) {
            double x = 0.0;
            for (int k = 0; k < 6; ++k) x += inv[i + 6 * k] * kme[k + 6 * j];
            XM[i + 6 * j] = x;
        }
    }
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 12; ++j) {
            // The halves share only the mid node, so the blocks joining end 1 to end 2 start at
            // zero and get their whole value from the condensation term.
            double kee = 0.0;
            if (i <= 6 && j <= 6) kee = kl(i, j);
            if (i > 6 && j > 6) kee = kr(i, j);
            for (int k = 0; k < 6; ++k) kee -= kem[(i - 1) + 12 * k] * XM[k + 6 * (j - 1)];
            EK[(i - 1) + 12 * (j - 1)] = kee;
        }
        double r = i <= 6 ? RL[i - 1] : RR[i - 1];
        for (int k = 0; k < 6; ++k) r -= kem[(i - 1) + 12 * k] * DM[k];
        DQL[i - 1] = r;
    }
}

} // namespace zerin
