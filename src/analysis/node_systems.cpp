#include "analysis/node_systems.hpp"

#include <cmath>
#include <string>

#include "common/transformations.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

const double* coords(const double* TCOORD, int n) {
    return TCOORD + 3LL * (n - 1);
}

// Offset vector of eccentricity entry K (0 = none) from its skew matrix: words 8, 3, 4.
void offset(const double* ECC, int K, double* X) {
    if (K < 1) {
        X[0] = X[1] = X[2] = 0.0;
        return;
    }
    const double* e = ECC + 9LL * (K - 1);
    X[0] = e[7];
    X[1] = e[2];
    X[2] = e[3];
}

} // namespace

void ADDROT(int NSHELL, int NEL, int NROT, const int* MNPC, const int* MPMNPC, const int* MNENOD,
            const int* MCHELM, int* MNT, const double* TCOORD, double* TROT, int IPRINT, int LPU, int& IERR) {
    int k = NEL - NSHELL;
    for (int i = 1; i <= NSHELL; ++i) {
        const int e = MNENOD[i - 1], given = MNENOD[NSHELL + i - 1];
        const int first = MPMNPC[e - 1], count = MPMNPC[e] - first;
        if (count != given) {
            unit_write(LPU, "*** ERROR IN ADDROT ***");
            unit_write(LPU, "NUMBER OF NODES,(NENOD), PR ELEM MISMATCHES");
            unit_write(LPU, "     ELEMENT NO  = " + ed::I(e, 8));
            unit_write(LPU, "     NENOD INPUT = " + ed::I(given, 8));
            unit_write(LPU, "     NENOD CALC. = " + ed::I(count, 8));
            --IERR;
            return;
        }
        // the far node of the chord element, seen from the joint's first node
        const int chord = MCHELM[NSHELL + i - 1];
        const int c1 = MNPC[MPMNPC[chord - 1] - 1], c2 = MNPC[MPMNPC[chord - 1]];
        const int p = MNPC[first - 1], q = c1 == p ? c2 : c1;
        for (int j = 2; j <= count; ++j) {
            const int node = MNPC[first + j - 2];
            ++k;
            ZERIN_REQUIRE(k <= NROT, "joint nodal systems need more than the " + std::to_string(NROT) +
                                         " axis matrices booked");
            int ierr = 0;
            NODTRA(coords(TCOORD, p), coords(TCOORD, q), coords(TCOORD, node), TROT + 9LL * (k - 1), IPRINT,
                   LPU, ierr);
            if (ierr != 0) {
                unit_write(LPU, "*** ERROR IN ADDROT ***");
                --IERR;
                return;
            }
            MNT[node - 1] = k;
        }
    }
}

void LIDPFC(const int* MPMCEQ, const int* MTCEQ, const int* NBOUN, const int* MELECC, const int* MNPC,
            const double* TCOORD, const double* ECC, const double* RELPA, const double* TROT, double* TTCC,
            const int* MEXECC, const int* MPMNPC, int NLDP, int NMMCEQ, int& IERR) {
    (void)RELPA;
    (void)MEXECC;
    IERR = 0;
    int eq = 0; // the dependency equations come first, in record order
    for (int r = 0; r < NLDP; ++r) {
        const int* rec = MTCEQ + 8LL * r;
        const int n = rec[0], c = rec[1];
        const int* flag = rec + 2; // flag[k - 1] of dof k
        const double* T = TROT + 9LL * (c - 1);
        const auto t = [&](int i, int j) { return T[(i - 1) + 3 * (j - 1)]; };
        const int first = MPMNPC[c - 1], count = MPMNPC[c] - first;
        const int a = MNPC[first - 1], b = count > 1 ? MNPC[first] : 0;
        const int ecc_a = MELECC[first - 1], ecc_b = count > 1 ? MELECC[first] : 0;

        // -- local offsets of the dependent node from the first end point, and its place along the axis --
        // The axis and the end rows below run through the eccentric end points: offsets taken from
        // the first node itself would count end 1's offset a second time in the twist terms.
        double oa[3], ob[3];
        offset(ECC, ecc_a, oa);
        offset(ECC, ecc_b, ob);
        double s[3];
        for (int i = 1; i <= 3; ++i) {
            s[i - 1] = 0.0;
            for (int j = 1; j <= 3; ++j)
                s[i - 1] += t(i, j) * (coords(TCOORD, n)[j - 1] - coords(TCOORD, a)[j - 1] - oa[j - 1]);
        }
        double xi = 0.0;
        if (b != 0) {
            double len2 = 0.0;
            for (int j = 0; j < 3; ++j) {
                const double d = (coords(TCOORD, b)[j] + ob[j]) - (coords(TCOORD, a)[j] + oa[j]);
                len2 += d * d;
            }
            if (!(len2 > 0.0)) {
                IERR = -1;
                return;
            }
            xi = s[0] / std::sqrt(len2);
        }

        // -- coefficients in element axes: 6 dependent dofs x 12 end dofs --
        double C[6][12] = {};
        for (int k = 0; k < 6; ++k) {
            C[k][k] = 1.0 - xi;
            C[k][6 + k] = xi;
        }
        if (flag[1] == 1) {
            C[1][3] = -s[2] * (1.0 - xi);
            C[1][9] = -xi * s[2];
        }
        if (flag[2] == 1) {
            C[2][3] = s[1] * (1.0 - xi);
            C[2][9] = xi * s[1];
        }
        // -- masters from global axes: C := C diag(T, T, T, T) --
        double G[6][12] = {};
        for (int k = 0; k < 6; ++k)
            for (int blk = 0; blk < 12; blk += 3)
                for (int j = 1; j <= 3; ++j)
                    for (int i = 1; i <= 3; ++i) G[k][blk + j - 1] += C[k][blk + i - 1] * t(i, j);
        // -- eccentric ends: the end point moves with the node's rotation, u + E theta --
        const auto eccentric = [&](int entry, int col) {
            if (entry < 1) return;
            const double* E = ECC + 9LL * (entry - 1);
            for (int k = 0; k < 6; ++k)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) G[k][col + 3 + j] += G[k][col + i] * E[i + 3 * j];
        };
        eccentric(ecc_a, 0);
        if (b != 0) eccentric(ecc_b, 6);

        // -- one equation per flagged dof, in the order of the equation structure --
        for (int k = 0; k < 6; ++k) {
            if (flag[k] == 0) continue;
            int p = MPMCEQ[eq++];
            const auto put = [&](double v) {
                if (p < 1 || p > NMMCEQ) return false;
                TTCC[p++ - 1] = v;
                return true;
            };
            bool ok = put(0.0);
            for (int end = 0; ok && end < (b != 0 ? 2 : 1); ++end) {
                const int node = end == 0 ? a : b;
                for (int j = 0; ok && j < 6; ++j) {
                    const int code = NBOUN[6LL * (node - 1) + j];
                    if (code != 1 && code != 3) ok = put(G[k][6 * end + j]);
                }
            }
            if (!ok) {
                IERR = -1;
                return;
            }
        }
    }
}

} // namespace zerin
