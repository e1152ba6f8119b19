/*
 * Adds horizontal forces and their lever-arm moments into running shear and moment pairs. The
 * element and point routines only accumulate, so both load kinds share one pair. The whole-model
 * routine zeroes its own pair, adds elements, then nodes, and takes magnitudes last, so opposing
 * loads cancel.
 */
#include "loads/common/base_shear.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "platform/units.hpp"

namespace zerin {

void BShear_Elm(const double* Q, const double* X, double ZREF, double* S, double* M, int N) {
    const double* xn = X + 3LL * (N - 1);
    const double L = DISTPP(X, xn);
    // The resultant is placed at mid-height of the line. End intensities 2 and 4 over length 10
    // give a force of 30; 5 above ZREF, that adds 150 to the moment.
    const double zm = (X[2] + xn[2]) * 0.5;
    const double fx = L * (Q[0] + Q[3]) * 0.5, fy = L * (Q[1] + Q[4]) * 0.5;
    S[0] += fx;
    S[1] += fy;
    M[0] -= (zm - ZREF) * fy;
    M[1] += (zm - ZREF) * fx;
}

void BShear_Nod(int N, const double* X, const double* F, double ZREF, double* S, double* M) {
    for (int i = 0; i < N; ++i) {
        const double fx = F[6LL * i], fy = F[6LL * i + 1], z = X[3LL * i + 2];
        S[0] += fx;
        S[1] += fy;
        M[0] -= (z - ZREF) * fy;
        M[1] += (z - ZREF) * fx;
    }
}

void BShear_Pts(const double* F, const double* X, double ZREF, double* S, double* M, int N) {
    BShear_Nod(N, X, F, ZREF, S, M);
}

double BShear_Dir(const double* S) {
    // Rounding comes before the wrap, so -0.3 degrees becomes 0 and not 360; a shear along
    // negative y gives -90, hence 270.
    double d = std::lround(std::atan2(S[1], S[0]) * kDegPerRad3Sp);
    if (d < 0.0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

void WavMax_BShear(int NEL, int NNP, const double* FNOD, const double* FELM, const int* MNPC,
                   const int* MPMNPC, const int* MELECC, const double* COORD, double ZREF, double& BS,
                   double& OM, double& DIR, const double* ECC, int LTO, int& IERR) {
    double s[2] = {0.0, 0.0}, m[2] = {0.0, 0.0};
    double x[3 * 99];
    for (int iel = 1; iel <= NEL; ++iel) {
        int e = 0;
        COOELM(iel, x, MNPC, MPMNPC, MELECC, COORD, ECC, 9, 99, LTO, e);
        if (e != 0) {
            unit_write(LTO, "");
            unit_write(LTO, "  *** ERROR IN WavMax_BShear***");
            --IERR;
            return;
        }
        // N is 2, so the load runs between the element's first two nodes.
        BShear_Elm(FELM + 6LL * (iel - 1), x, ZREF, s, m, 2);
    }
    BShear_Nod(NNP, COORD, FNOD, ZREF, s, m);
    BS = std::sqrt(s[0] * s[0] + s[1] * s[1]);
    OM = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    DIR = BShear_Dir(s);
}

} // namespace zerin
