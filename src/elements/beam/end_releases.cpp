#include "elements/beam/end_releases.hpp"

#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kRigid = 111111;
constexpr int kMaxDof = 24; // load condensation limit

// The six digits of a release code, most significant first.
void digits(int code, int* d) {
    int n = code;
    int nd = 6;
    DIGINT(d, n, 2, nd);
}

// Load condensation (ITER = 0 or always) followed by the stiffness condensation of every node whose
// code differs from the rigid end; codes below MINCODE are skipped.
void release(const int* ICODE, double* K, double* R, int NNOD, int NDOF, bool loads, int minCode, int LPU,
             int& IERR) {
    IERR = 0;
    if (loads) {
        RELLOD(ICODE, K, R, NNOD, NDOF, LPU, IERR);
        if (IERR != 0) return;
    }
    for (int i = 0; i < NNOD; ++i)
        if (ICODE[i] >= minCode && ICODE[i] != kRigid) RELSTF(K, ICODE[i], i + 1, NDOF, 6);
}

} // namespace

void ENDREL(int IEL, double* K, const int* MPMNPC, const int* MELFIX, double* R, int NDOF, int ITER, int LPU,
            int& IERR) {
    const int first = MPMNPC[IEL - 1];
    const int nnod = MPMNPC[IEL] - first;
    release(MELFIX + (first - 1), K, R, nnod, NDOF, ITER == 0, 0, LPU, IERR);
}

void RELCON(const int* ICODE, double* K, double* R, int NNOD, int NDOF, int LPU, int& IERR) {
    // Code 0 (all six released) is a release like any other, as in ENDREL, so that the force
    // recovery condenses the same degrees of freedom as the stiffness did.
    release(ICODE, K, R, NNOD, NDOF, true, 0, LPU, IERR);
}

void RELLOD(const int* ICODE, const double* K, double* R, int NNOD, int NDOF, int LPU, int& IERR) {
    IERR = 0;
    if (NDOF > kMaxDof) return;
    long long sum = 0;
    for (int i = 0; i < NNOD; ++i) sum += ICODE[i];
    if (sum == static_cast<long long>(NNOD) * kRigid) return;
    if (sum < 1) {
        // Every degree of freedom released: the element carries nothing, and its loads would stay
        // in the load vector with no stiffness behind them.
        unit_write(LPU, " *** ERROR IN RELLOD: ALL DEGREES OF FREEDOM OF THE ELEMENT ARE RELEASED ***");
        IERR = -1;
        return;
    }
    int dig[kMaxDof + 6];
    for (int i = 0; i < NNOD && 6 * i < NDOF; ++i) digits(ICODE[i], dig + 6 * i);
    int nrel = 0;
    for (int k = 0; k < NDOF; ++k) nrel += dig[k] == 0;
    CONLOD(K, R, dig, NDOF, nrel, NDOF - nrel, LPU, IERR);
}

void CONLOD(const double* K, double* R, const int* IDIG, int NDOF, int NREL, int /*NFIX*/, int LPU,
            int& IERR) {
    IERR = 0;
    if (NREL == 0) return;
    int rel[kMaxDof], fix[kMaxDof];
    int nr = 0, nf = 0;
    for (int k = 0; k < NDOF; ++k) (IDIG[k] == 0 ? rel[nr++] : fix[nf++]) = k;
    // -- K_rr^-1 and y = K_rr^-1 * R_r --
    double krr[kMaxDof * kMaxDof];
    for (int j = 0; j < nr; ++j)
        for (int i = 0; i < nr; ++i) krr[i + nr * j] = K[rel[i] + NDOF * rel[j]];
    SYMINV(krr, 1e-10, nr, LPU, IERR);
    if (IERR != 0) return;
    double y[kMaxDof];
    for (int i = 0; i < nr; ++i) {
        y[i] = 0.0;
        for (int j = 0; j < nr; ++j) y[i] += krr[i + nr * j] * R[rel[j]];
    }
    // -- R_f -= K_fr * y; released words to zero --
    for (int i = 0; i < nf; ++i) {
        double s = 0.0;
        for (int j = 0; j < nr; ++j) s += K[fix[i] + NDOF * rel[j]] * y[j];
        R[fix[i]] -= s;
    }
    for (int j = 0; j < nr; ++j) R[rel[j]] = 0.0;
}

void RELSTF(double* K, int ICODE, int INODE, int NDOF, int NDPN) {
    int d[6];
    digits(ICODE, d);
    for (int k = 0; k < NDPN && k < 6; ++k) {
        if (d[k] != 0) continue;
        const int e = NDPN * (INODE - 1) + k;
        if (e >= NDOF) break;
        const double kee = K[e + NDOF * e];
        if (kee != 0.0) {
            for (int j = 0; j < NDOF; ++j) {
                if (j == e) continue;
                const double f = K[e + NDOF * j] / kee;
                if (f == 0.0) continue;
                for (int i = 0; i < NDOF; ++i)
                    if (i != e) K[i + NDOF * j] -= K[i + NDOF * e] * f;
            }
        }
        for (int i = 0; i < NDOF; ++i) K[i + NDOF * e] = K[e + NDOF * i] = 0.0;
    }
}

} // namespace zerin
