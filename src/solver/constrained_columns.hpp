// The constrained columns of one element matrix, shared by the skyline and the sparse assembly:
// the load terms of the constants (prescribed values) and the couplings of the masters.
#pragma once

#include <cstdint>

#include "solver/assembly.hpp"

namespace zerin {

/// Adds the constrained columns of an element matrix. K(i, j) is the element entry (0-based),
/// EQ(i) the equation of element dof i (> 0 free, < 0 constraint equation −EQ, 0 dropped). NSV and
/// NSV_ABS = |NSV| choose the right-hand sides as in ADDEM; B holds NEQ values per right-hand side.
/// ADD(a, b, v) adds v to the system entry of equations a and b (in either order).
template <class Entry, class Add>
void add_constrained_columns(Entry K, const int* EQ, int NEDOF, int NSV, int NSV_ABS, std::int64_t NEQ,
                             const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MEQN,
                             double* B, Add add) {
    int mj[MAXMAS], mi[MAXMAS];
    for (int j = 0; j < NEDOF; ++j) {
        if (EQ[j] >= 0) continue;
        const int c = -EQ[j];
        const int pc = MPMCEQ[c - 1];
        const double c0 = TTCC[pc - 1];
        // -- load terms of the constant of the dependent dof --
        if (NSV != 0 && c0 != 0.0) {
            std::int64_t off = 0;
            bool load = true;
            if (NSV_ABS != 1) {
                const int k = PRDORD(MPMCEQ, c);
                load = k != 0;
                off = NEQ * (k - 1);
            }
            for (int i = 0; load && i < NEDOF; ++i) {
                const int ei = EQ[i];
                const double kij = K(i, j);
                if (ei > 0) {
                    B[off + ei - 1] -= c0 * kij;
                } else if (ei < 0) {
                    int n = 0;
                    CEQMAS(MPMCEQ, MMCEQ, MEQN, -ei, mi, n);
                    const int pi = MPMCEQ[-ei - 1];
                    for (int q = 0; q < n; ++q) B[off + mi[q] - 1] -= kij * (c0 * TTCC[pi + q]);
                }
            }
        }
        if (NSV < 0) continue;
        // -- couplings of the masters --
        int nm = 0;
        CEQMAS(MPMCEQ, MMCEQ, MEQN, c, mj, nm);
        for (int m = 0; m < nm; ++m) {
            const int em = mj[m];
            const double am = TTCC[pc + m];
            for (int i = 0; i < NEDOF; ++i) {
                const int ei = EQ[i];
                const double kij = K(i, j);
                if (ei > 0) {
                    add(ei, em, ei == em ? 2.0 * am * kij : am * kij);
                } else if (ei < 0) {
                    int n = 0;
                    CEQMAS(MPMCEQ, MMCEQ, MEQN, -ei, mi, n);
                    const int pi = MPMCEQ[-ei - 1];
                    for (int q = 0; q < n; ++q)
                        if (mi[q] <= em) add(mi[q], em, TTCC[pi + q] * am * kij);
                }
            }
        }
    }
}

} // namespace zerin
