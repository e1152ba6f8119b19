#include "model/spring_rows.hpp"

#include <algorithm>
#include <cmath>

namespace zerin {

void SYMBLK(double* DEST, const double* V, int K) {
    double* b = DEST + 36 * static_cast<std::int64_t>(K - 1);
    int k = 0;
    for (int j = 1; j <= 6; ++j)
        for (int i = j; i <= 6; ++i) {
            b[(i - 1) + 6 * (j - 1)] = V[k];
            b[(j - 1) + 6 * (i - 1)] = V[k];
            ++k;
        }
}

void SPRSPL(int& NMA, std::int32_t* MEXMAT, std::int32_t* MATYP, int MXMAPR, double* TMAPA, const double* S,
            int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    const int m = NMA;
    double* row = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR;
    const double k3[3] = {S[0], S[12], S[23]};
    int made[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
        if (std::abs(k3[j]) <= 1e-10) continue;
        const int nw = ++NMA;
        made[j] = nw;
        MEXMAT[nw - 1] = 100 * MEXMAT[m - 1] + j + 1;
        MATYP[nw - 1] = 2;
        double* r = TMAPA + static_cast<std::int64_t>(nw - 1) * MXMAPR;
        std::fill(r, r + MXMAPR, 0.0);
        r[0] = 2;
        r[7] = 2;
        r[8] = -k3[j];
        r[9] = -1;
        r[10] = k3[j];
        r[11] = 1;
    }
    MATYP[m - 1] = 3;
    for (int j = 0; j < 3; ++j) row[j] = made[j];
    for (int j = 3; j < 6; ++j) row[j] = 0.0;
}

} // namespace zerin
