/*
 * Both routines accumulate into DQL, adding equal and opposite end terms, so neither clears it and
 * the caller must supply it initialised.
 */
#include "elements/beam/thermal_pressure.hpp"

#include "common/constants.hpp"
#include <numbers>

namespace zerin {

void TMPLOD(double L, double EAL, double /*GITL*/, double EIY, double EIZ, double ALPHA, double DEE,
            const double* T, const double* T0, const double* DEL, const double* KB, double* DQL,
            const double* RINDEF) {
    // -- fixed-end forces of the free thermal strain and curvatures --
    const double nt = EAL * L * ALPHA * T[0];
    DQL[0] -= nt;
    DQL[6] += nt;
    const double my = ALPHA * T[2] * EIY;
    DQL[4] -= my;
    DQL[10] += my;
    const double mz = ALPHA * T[1] * EIZ;
    DQL[5] += mz;
    DQL[11] -= mz;
    if (DEE == 0.0) return;
    // -- the modulus change acts on the displacements beyond the free thermal ones --
    double x[12] = {};
    // Half the free curvature rotation goes to each end, with opposite signs; the free elongation
    // goes wholly to end 2. Words of x not set below stay zero, so v, w and thetax add nothing to
    // the product.
    const double h = L * ALPHA / 2.0;
    x[0] = DEL[0];
    x[6] = DEL[6] - L * ALPHA * T0[0];
    x[4] = DEL[4] + h * T0[2] - RINDEF[4];
    x[10] = DEL[10] - h * T0[2] - RINDEF[10];
    x[5] = DEL[5] - h * T0[1] - RINDEF[5];
    x[11] = DEL[11] + h * T0[1] - RINDEF[11];
    for (int i = 0; i < 12; ++i) {
        double s = 0.0;
        for (int j = 0; j < 12; ++j) s += KB[i + 12 * j] * x[j];
        DQL[i] -= DEE * s;
    }
}

void PRSAXL(int /*IEL*/, double P, const double* MAT, const double* SEC, double* DQL, int IOPT) {
    const double A = SEC[0], D = SEC[9], t = SEC[10], nu = MAT[1];
    // t is a divisor and must be non-zero; D = 11 and t = 1 give e = 5 * A * nu * P.
    double e = A * (D - t) * nu * P / (2.0 * t);
    if (IOPT == 2 || IOPT == 12) e -= P * (kPi / 4.0) * (D - t) * (D - t);
    DQL[0] += e;
    DQL[6] -= e;
}

} // namespace zerin
