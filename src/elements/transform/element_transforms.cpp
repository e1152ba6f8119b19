#include "elements/transform/element_transforms.hpp"

#include <cmath>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/double_pairs.hpp"
#include "common/kernels.hpp"
#include "common/transformations.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// Entry (i, j), 0-based, of a column-stored matrix of order n.
inline double& at(double* A, int n, int i, int j) {
    return A[i + n * j];
}
inline double at(const double* A, int n, int i, int j) {
    return A[i + n * j];
}

// The products a 3 x 3 block at rows r0, columns c0 of the 12 x 12 EKG takes in TRAK12: T' K(r0, c0) T
// with kt = K(block) T formed first, each entry of either product its three terms summed in order:
//   kt(i, j)  = K(r0+i, c0) T(0, j) + K(r0+i, c0+1) T(1, j) + K(r0+i, c0+2) T(2, j)
//   EKG(i, j) = T(0, i) kt(0, j) + T(1, i) kt(1, j) + T(2, i) kt(2, j)

// K := P' K P on a 12 x 12 symmetric K, P the identity holding E at rows t..t+2, columns t+3..t+5.
// Column step K(:, r) += K(:, t) E, then row step K(r, :) += E' K(t, :); the upper triangle is
// mirrored so the result is exactly symmetric.
void offset12(double* K, const double* E, int t) {
    const int r = t + 3;
    for (int l = 0; l < 12; ++l) {
        double add[3];
        for (int j = 0; j < 3; ++j)
            add[j] = at(K, 12, l, t) * E[0 + 3 * j] + at(K, 12, l, t + 1) * E[1 + 3 * j] +
                     at(K, 12, l, t + 2) * E[2 + 3 * j];
        for (int j = 0; j < 3; ++j) at(K, 12, l, r + j) += add[j];
    }
    for (int l = 0; l < 12; ++l) {
        double add[3];
        for (int i = 0; i < 3; ++i)
            add[i] = E[0 + 3 * i] * at(K, 12, t, l) + E[1 + 3 * i] * at(K, 12, t + 1, l) +
                     E[2 + 3 * i] * at(K, 12, t + 2, l);
        for (int i = 0; i < 3; ++i) at(K, 12, r + i, l) += add[i];
    }
    for (int j = 0; j < 12; ++j)
        for (int i = j + 1; i < 12; ++i) at(K, 12, i, j) = at(K, 12, j, i);
}

// 6 x 6 Q = diag(T, T).
void axes6(const double* T, double* Q) {
    for (int k = 0; k < 36; ++k) Q[k] = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) at(Q, 6, i, j) = at(Q, 6, i + 3, j + 3) = T[i + 3 * j];
}

// 6 x 6 P = identity with E at rows 1-3, columns 4-6.
void offset6(const double* E, double* P) {
    for (int k = 0; k < 36; ++k) P[k] = 0.0;
    for (int i = 0; i < 6; ++i) at(P, 6, i, i) = 1.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) at(P, 6, i, j + 3) = E[i + 3 * j];
}

// R' into W (3 x 3).
void transpose3(const double* R, double* W) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) W[i + 3 * j] = R[j + 3 * i];
}

void error_line(int LPU, std::string_view routine) {
    unit_write(LPU, std::string("*** ERROR IN ROUTINE ") + std::string(routine) + " ***");
}

// K := R K R' on both triples of the 6 dofs starting at IR (1-based) of the M x M matrix K.
void nodal_system(const double* R, double* K, int M, int IR, int LPU, int& kerr) {
    double rt[9], w[3];
    transpose3(R, rt);
    MATTRA(rt, K, w, M, 3, IR, LPU, kerr);
    if (kerr == 0) MATTRA(rt, K, w, M, 3, IR + 3, LPU, kerr);
}

// Shared body of TRAVLG (IOP 2) and TRAVGL (IOP 1).
void vector_axes(std::string_view routine, int IOP, int NENOD, int NDOFN, const int* IECC, const double* LOCC,
                 const double* ECC, const double* VIN, double* VOUT, int LPU, int& IERR) {
    if (NENOD < 1 || NDOFN < 1) {
        error_line(LPU, routine);
        unit_write(LPU, " Number of element NODES or DOFS < 0 ");
        --IERR;
        return;
    }
    const int m = NENOD * NDOFN;
    for (int i = 0; i < m; ++i) VOUT[i] = VIN[i];
    double q[36], p[36], w[6];
    axes6(LOCC, q);
    for (int n = 0; n < NENOD; ++n) {
        int kerr = 0;
        VECTRA(q, VOUT, w, m, 6, n * NDOFN + 1, IOP, LPU, kerr);
        if (kerr != 0) {
            error_line(LPU, routine);
            --IERR;
            return;
        }
    }
    for (int n = 0; n < NENOD; ++n) {
        if (IECC[n] <= 0) continue;
        offset6(ECC + 9 * (IECC[n] - 1), p);
        int kerr = 0;
        VECTRA(p, VOUT, w, m, 6, n * NDOFN + 1, IOP, LPU, kerr);
    }
}

} // namespace

void TRAK12(int IECC1, int IECC2, const double* T, const double* E1, const double* E2, const double* EK,
            double* EKG) {
    // -- ten blocks on and above the diagonal, six mirrored --
    // The block products above for every upper block, two rows at a time: KT = K(:, block column) T
    // for the rows of the upper blocks (rounded up to an even count; the extra row is not used),
    // then each block row T' KT. Every entry gets the same products and sums in the same order.
    // Every loop runs a fixed count and is unrolled in full (called for every element and pass):
    // the entries are reached by fixed places, without loop counters.
    double kt[144];
#pragma GCC unroll 4
    for (int bj = 0; bj < 4; ++bj) {
        const int c0 = 3 * bj, rows = bj == 0 ? 4 : bj == 2 ? 10 : c0 + 3;
        const double* a0 = EK + 12 * c0;
        const double* a1 = a0 + 12;
        const double* a2 = a1 + 12;
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const V2 t0 = splat(T[0 + 3 * j]), t1 = splat(T[1 + 3 * j]), t2 = splat(T[2 + 3 * j]);
            double* o = kt + 12 * (c0 + j);
#pragma GCC unroll 6
            for (int r = 0; r < rows; r += 2)
                store2(o + r, load2(a0 + r) * t0 + load2(a1 + r) * t1 + load2(a2 + r) * t2);
        }
    }
    const V2 ti0 = {T[0], T[3]}, ti1 = {T[1], T[4]}, ti2 = {T[2], T[5]}; // T' rows 1 and 2, by term
    const double t6 = T[6], t7 = T[7], t8 = T[8];
#pragma GCC unroll 12
    for (int c = 0; c < 12; ++c) {
        const double* k = kt + 12 * c;
        double* g = EKG + 12 * c;
#pragma GCC unroll 4
        for (int r0 = 0; r0 <= c - c % 3; r0 += 3) {
            const double k0 = k[r0], k1 = k[r0 + 1], k2 = k[r0 + 2];
            store2(g + r0, ti0 * splat(k0) + ti1 * splat(k1) + ti2 * splat(k2));
            g[r0 + 2] = t6 * k0 + t7 * k1 + t8 * k2;
        }
    }
#pragma GCC unroll 12
    for (int j = 0; j < 12; ++j)
#pragma GCC unroll 11
        for (int i = j + 1; i < 12; ++i) at(EKG, 12, i, j) = at(EKG, 12, j, i);
    if (IECC1 != 0) offset12(EKG, E1, 0);
    if (IECC2 != 0) offset12(EKG, E2, 6);
}

void TGSM01(int N1, int N2, double* EK, const double* R1, const double* R2, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU;
    int kerr = 0;
    if (N1 >= 1) nodal_system(R1, EK, 12, 1, lpu, kerr);
    if (kerr == 0 && N2 >= 1) nodal_system(R2, EK, 12, 7, lpu, kerr);
    if (kerr != 0) IERR = -1;
}

void TGSV01(int N1, int N2, double* V, const double* R1, const double* R2, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU;
    double w[3];
    const double* r[2] = {R1, R2};
    const int nr[2] = {N1, N2};
    for (int e = 0; e < 2; ++e) {
        if (nr[e] < 1) continue;
        for (int t = 0; t < 2; ++t) {
            int kerr = 0;
            VECTRA(r[e], V, w, 12, 3, 6 * e + 3 * t + 1, 1, lpu, kerr);
            if (kerr != 0) {
                IERR = -1;
                return;
            }
        }
    }
}

void TRAMLG(int NEDOF, int NENOD, const int* IECC, const double* LOCC, const double* ECC, double* EK, int LPU,
            int& IERR) {
    if (NENOD < 1 || NEDOF < 1) {
        error_line(LPU, "TRAMLG");
        unit_write(LPU, " Number of element NODES or DOFS < 0 ");
        --IERR;
        return;
    }
    double q[36], p[36], w[6];
    axes6(LOCC, q);
    int kerr = 0;
    for (int n = 0; n < NENOD; ++n) {
        MATTRA(q, EK, w, NEDOF, 6, 6 * n + 1, LPU, kerr);
        if (kerr != 0) break;
    }
    for (int n = 0; kerr == 0 && n < NENOD; ++n) {
        if (IECC[n] <= 0) continue;
        offset6(ECC + 9 * (IECC[n] - 1), p);
        MATTRA(p, EK, w, NEDOF, 6, 6 * n + 1, LPU, kerr);
    }
    if (kerr != 0) {
        error_line(LPU, "TRAMLG");
        --IERR;
        return;
    }
    IERR = 0;
}

void TRAVLG(int NENOD, int NDOFN, const int* IECC, const double* LOCC, const double* ECC, const double* VIN,
            double* VOUT, int LPU, int& IERR) {
    vector_axes("TRAVLG", 2, NENOD, NDOFN, IECC, LOCC, ECC, VIN, VOUT, LPU, IERR);
}

void TRAVGL(int NENOD, int NDOFN, const int* IECC, const double* LOCC, const double* ECC, const double* VIN,
            double* VOUT, int LPU, int& IERR) {
    vector_axes("TRAVGL", 1, NENOD, NDOFN, IECC, LOCC, ECC, VIN, VOUT, LPU, IERR);
}

void TGSMAT(int IEL, const int* MNPC, const int* MPMNPC, const int* MNT, const double* TROT, double* EK,
            int LPU, int& IERR) {
    const int p0 = MPMNPC[IEL - 1];
    const int nenod = MPMNPC[IEL] - p0;
    for (int i = 0; i < nenod; ++i) {
        const int k = MNT[MNPC[p0 - 1 + i] - 1];
        if (k <= 0) continue;
        int kerr = 0;
        nodal_system(TROT + 9 * (k - 1), EK, 6 * nenod, 6 * i + 1, LPU, kerr);
        if (kerr != 0) {
            unit_write(LPU, "*** ERROR IN TGSMAT ***");
            --IERR;
            return;
        }
    }
}

namespace {

// Turns element IEL's vector VIN (6 per node) into VOUT (another array) between global and element
// axes. TOLOCAL: the node eccentricities are added (translation + E * rotation), then every 3-vector
// is turned into the element axes (T v); otherwise every 3-vector is turned to global axes (T' v),
// then the moments take E' forces at the eccentric nodes. MELECC may be null (no eccentricities).
void element_vector_turn(int IEL, const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT,
                         const double* VIN, double* VOUT, bool TOLOCAL) {
    const int p0 = MPMNPC[IEL - 1];
    const int nenod = MPMNPC[IEL] - p0;
    const int m = 6 * nenod;
    const double* t = TROT + 9 * (IEL - 1);
    for (int i = 0; i < m; i += 2) store2(VOUT + i, load2(VIN + i)); // VOUT another array than VIN
    double w[3];
    for (int n = 0; n < nenod; ++n) {
        double* v = VOUT + 6 * n;
        const int k = MELECC != nullptr ? MELECC[p0 - 1 + n] : 0;
        const double* e = k > 0 ? ECC + 9 * (k - 1) : nullptr;
        if (TOLOCAL) {
            if (e != nullptr)
                for (int i = 0; i < 3; ++i) v[i] += e[i] * v[3] + e[i + 3] * v[4] + e[i + 6] * v[5];
            // VECTRA's turn of each 3-vector of the node, inline (within VOUT by construction)
            vec3_turn(t, v, w, 1);
            vec3_turn(t, v + 3, w, 1);
        } else {
            vec3_turn(t, v, w, 2);
            vec3_turn(t, v + 3, w, 2);
            if (e != nullptr)
                for (int i = 0; i < 3; ++i)
                    v[3 + i] += e[0 + 3 * i] * v[0] + e[1 + 3 * i] * v[1] + e[2 + 3 * i] * v[2];
        }
    }
}

} // namespace

void TGLVEC(int IEL, const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT,
            const double* VIN, double* VOUT, int LPU, int& IERR) {
    (void)LPU, (void)IERR; // the turns cannot fail on these dimensions: nothing to report
    element_vector_turn(IEL, MPMNPC, MELECC, ECC, TROT, VIN, VOUT, true);
}

void TLGVEC(int IEL, const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT,
            const double* VIN, double* VOUT, int LPU, int& IERR) {
    (void)LPU, (void)IERR; // the turns cannot fail on these dimensions: nothing to report
    element_vector_turn(IEL, MPMNPC, MELECC, ECC, TROT, VIN, VOUT, false);
}

void TRLNOD(double* A, const double* TCOORD, int N, int /*IUNUSED*/, int N1, int N2, int N3, int IPRINT,
            int LPU, int& IERR) {
    IERR = 0;
    double t[9];
    NODTRA(TCOORD + 3 * (N1 - 1), TCOORD + 3 * (N2 - 1), TCOORD + 3 * (N3 - 1), t, IPRINT, LPU, IERR);
    if (IERR != 0) {
        IERR = -1;
        return;
    }
    double w[3];
    MATTRA(t, A, w, N, 3, 1, LPU, IERR);
    if (IERR == 0) MATTRA(t, A, w, N, 3, 4, LPU, IERR);
}

void VECDIF(int N, const double* A, const double* B, double* C) {
    for (int i = 0; i < N; ++i) C[i] = A[i] - B[i];
}

void ELNODV(int IEL, const double* V, Ref1<double> R, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, int /*LPU*/, int& /*IERR*/) {
    const int p0 = MPMNPC(IEL);
    const int nenod = MPMNPC(IEL + 1) - p0;
    for (int n = 0; n < nenod; ++n) {
        const std::int64_t r = 6LL * (MNPC(p0 + n) - 1); // the node's six words follow item R
        for (int d = 0; d < 6; ++d) R(r + d + 1) += V[6 * n + d];
    }
}

void EQCDYN(int N, double* A, double* B) {
    double sa = 0.0, sb = 0.0;
    for (int i = 0; i < N; ++i) {
        sa += std::abs(A[i]);
        sb += std::abs(B[i]);
    }
    if (sa < 1e-6) return;
    if (sb < 1e-6 || sb / 0.1 < 0.99 * sa) {
        for (int i = 0; i < N; ++i) B[i] = -0.1 * A[i];
    } else if (sa / sb < 0.02) {
        for (int i = 0; i < N; ++i) A[i] = B[i] = 0.0;
    } else {
        for (int i = 0; i < N; ++i) A[i] += B[i];
    }
}

void element_matrix_to_nodes(int IEL, double* EK, const int* MNPC, const int* MPMNPC, const int* MELECC,
                             const double* ECC, const double* TROT, const int* MNT, int LPU, int& IERR) {
    const int nn = MPMNPC[IEL] - MPMNPC[IEL - 1];
    int e = 0;
    TRAMLG(6 * nn, nn, MELECC + (MPMNPC[IEL - 1] - 1), TROT + 9L * (IEL - 1), ECC, EK, LPU, e);
    if (e == 0) TGSMAT(IEL, MNPC, MPMNPC, MNT, TROT, EK, LPU, e);
    IERR = e != 0 ? -1 : 0;
}

} // namespace zerin
