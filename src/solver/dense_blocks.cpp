/*
 * Copies, adds and multiplies full column-stored matrices, with optional transposition and sign
 * change. MADD works on a block inside larger arrays, while MULT1 takes whole matrices and forms
 * each result entry as a strided dot product through MDOT. Both take the variant from |IOP| and
 * the sign from IOP, and both check the request before touching the target, so a refused call
 * leaves it unchanged and sets IERR.
 */
#include "solver/dense_blocks.hpp"

#include <cstdlib>
#include <string>

#include "common/kernels.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Dot product of N strided entries: MODE 0 the sum, > 0 T + sum, < 0 T - sum.
double MDOT(const double* X, const double* Y, int INCX, int INCY, int N, double T, int MODE) {
    // T has no influence when MODE is 0, so MULT1 can pass the old entry of C in every mode.
    const double s = RVDOTS(X, Y, INCX, INCY, N);
    if (MODE == 0) return s;
    return MODE > 0 ? T + s : T - s;
}

} // namespace

void MADD(const double* A, double* B, int MA, int NA, int MB, int NB, int IA, int JA, int IB, int JB, int M,
          int N, int LPU, int IOP, int& IERR) {
    IERR = 0;
    const int op = std::abs(IOP);
    if (op < 1 || op > 4) {
        IERR = -1;
    } else {
        const bool tr = op == 2 || op == 4;
        // r and s are the block's rows and columns as they land in B, swapped for a transposed
        // move; the bounds of B must be tested with these.
        const int r = tr ? N : M, s = tr ? M : N;
        // the block must also start inside both matrices, not only end inside them
        if (MA - IA - M + 1 < 0 || NA - JA - N + 1 < 0 || MB - IB - r + 1 < 0 || NB - JB - s + 1 < 0 ||
            IA < 1 || JA < 1 || IB < 1 || JB < 1)
            IERR = -2;
    }
    if (IERR != 0) {
        // written only to a real unit: unit 0 or a negative unit must stay harmless
        if (LPU <= 0) return;
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        unit_write(LPU, " *** ERROR RETURN FROM MADD ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "     ERROR FLAG =" + ed::I(IERR, 3));
        return;
    }
    const double sign = IOP < 0 ? -1.0 : 1.0;
    const bool add = op >= 3, tr = op == 2 || op == 4;
    for (int j = 1; j <= N; ++j) {
        const double* a = A + static_cast<long>(JA + j - 2) * MA + (IA - 1);
        for (int i = 1; i <= M; ++i) {
            // Source entry (i, j) of the block lands at block entry (j, i) when transposed.
            // Entries are written while others are still to be read, so a transposed move needs
            // storage apart from its source.
            const long pos = tr ? static_cast<long>(JB + i - 2) * MB + (IB + j - 2)
                                : static_cast<long>(JB + j - 2) * MB + (IB + i - 2);
            const double v = sign * a[i - 1];
            B[pos] = add ? B[pos] + v : v;
        }
    }
}

void MULT1(const double* A, const double* B, double* C, int MA, int NA, int MB, int NB, int MC, int NC,
           int IACC, int IOP, int LPU, int& IERR) {
    const int op = std::abs(IOP);
    bool ok = false;
    switch (op) {
    // Each case demands that C has the outer sizes and that the inner sizes agree: for AB, a 2 x 3
    // times a 3 x 4 needs C to be 2 x 4.
    case 1:
        ok = MC == MA && NC == NB && NA == MB;
        break;
    case 2:
        ok = MC == NA && NC == NB && MA == MB;
        break;
    case 3:
        ok = MC == MA && NC == MB && NA == NB;
        break;
    case 4:
        ok = MC == NA && NC == MB && NB == MA;
        break;
    default:
        break;
    }
    if (!ok) {
        IERR = -1;
        if (LPU <= 0) return;
        for (int i = 0; i < 4; ++i) unit_write(LPU, "");
        unit_write(LPU, " *** ERROR RETURN FROM MULT1 ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "     NON-DEFINED OPERATION OR NON-COMPATIBLE DIMENSIONS");
        unit_write(LPU, "     IOP =" + ed::I(IOP, 3) + "MA =" + ed::I(MA, 5) + "NA =" + ed::I(NA, 5) +
                            "MB =" + ed::I(MB, 5) + "NB =" + ed::I(NB, 5) + "MC =" + ed::I(MC, 5) +
                            "NC =" + ed::I(NC, 5));
        return;
    }
    IERR = 0;
    // row i of op(A) and column j of op(B) as strided vectors
    const bool ta = op == 2 || op == 4, tb = op == 3 || op == 4;
    const int inner = ta ? MA : NA;
    // Only accumulation carries the sign into MDOT; a plain store gets the bare sum.
    const int mode = IACC == 0 ? 0 : (IOP > 0 ? 1 : -1);
    for (int j = 1; j <= NC; ++j) {
        // Column j of B' is row j of B, which starts at word j and advances by MB; untransposed
        // columns are contiguous.
        const double* bj = tb ? B + (j - 1) : B + static_cast<long>(j - 1) * MB;
        const int incb = tb ? MB : 1;
        for (int i = 1; i <= MC; ++i) {
            // The roles are reversed for A: a row of A' is a contiguous column, while a row of A
            // itself has stride MA.
            const double* ai = ta ? A + static_cast<long>(i - 1) * MA : A + (i - 1);
            const int inca = ta ? 1 : MA;
            double& c = C[static_cast<long>(j - 1) * MC + (i - 1)];
            c = MDOT(ai, bj, inca, incb, inner, c, mode);
            // With a sum of 6 and an old entry of 10, IOP = -1 stores -6 here, or 4 when
            // accumulating, where MDOT has already subtracted and a second negation would be
            // wrong.
            if (IACC == 0 && IOP < 0) c = -c;
        }
    }
}

} // namespace zerin
