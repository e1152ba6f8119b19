#include "model/spring_rows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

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
    const int m = NMA;
    double* row = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR;
    const double k3[3] = {S[0], S[12], S[23]};
    // The new numbers are checked against the materials read so far before any is made: a number
    // already taken would make the search by external number find the wrong material. (Materials
    // read later are checked against these numbers by the reader's own doubly-defined test.)
    for (int j = 0; j < 3; ++j) {
        if (std::abs(k3[j]) <= 1e-10) continue;
        const std::int64_t num = 100LL * MEXMAT[m - 1] + j + 1;
        const bool big = num > std::numeric_limits<std::int32_t>::max();
        if (big || LOCINT(static_cast<int>(num), MEXMAT, m) > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN SPRSPL ***");
            unit_write(LPU, big ? "   Split material number beyond 32 bits  : " + ed::I(num, 12)
                                : "   Split material number already used    : " + ed::I(num, 10));
            IERR = -1;
            return;
        }
    }
    int made[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
        if (std::abs(k3[j]) <= 1e-10) continue;
        const int nw = ++NMA;
        made[j] = nw;
        MEXMAT[nw - 1] = 100 * MEXMAT[m - 1] + j + 1;
        MATYP[nw - 1] = 2;
        double* r = TMAPA + static_cast<std::int64_t>(nw - 1) * MXMAPR;
        std::fill(r, r + MXMAPR, 0.0);
        r[curve_word::kKind] = 2; // hyperelastic
        r[curve_word::kPointCount] = 2;
        r[curve_word::force_of(1)] = -k3[j];
        r[curve_word::deformation_of(1)] = -1;
        r[curve_word::force_of(2)] = k3[j];
        r[curve_word::deformation_of(2)] = 1;
    }
    MATYP[m - 1] = 3;
    for (int j = 0; j < 3; ++j) row[spring_word::curve_of(j + 1)] = made[j];
    for (int j = 3; j < 6; ++j) row[spring_word::curve_of(j + 1)] = 0.0;
}

} // namespace zerin
