/*
 * Turns a beam member's imperfection shape into two end slopes and resolves them by the direction
 * angle into rotation words; an unknown shape lowers IERR and leaves RESULT untouched.
 */
#include "elements/framework/imperfections.hpp"

#include <cmath>

#include "platform/units.hpp"

namespace zerin {

void INITDEF(int LPU, int ISHAPE, double THETA, double A, double B, double C, double* RESULT, int& IERR) {
    double r1 = 0.0, r2 = 0.0;
    switch (ISHAPE) {
    case 0:
        r1 = A * C / B;
        r2 = -A * C / B;
        break;
    case 1: {
        // Scales sin x - sin(2x)/2 to peak A at x = 2C/3; for C = pi the divisor is 1.299. The
        // slope at end 1 is zero, so r1 stays 0.
        const double k = A / (std::sin(2.0 * C / 3.0) - 0.5 * std::sin(4.0 * C / 3.0));
        r2 = -2.0 * k * C / B;
        break;
    }
    case 2: {
        const double k = A / (std::sin(C / 3.0) + 0.5 * std::sin(2.0 * C / 3.0));
        r1 = 2.0 * k * C / B;
        break;
    }
    default:
        unit_write(LPU, "*** E R R O R ***  IN ROUTINE  ");
        unit_write(LPU, "ILLEGAL \"IMPSHAPE\"!");
        --IERR;
        return;
    }
    double c = std::cos(THETA), s = std::sin(THETA);
    // A THETA without finite cosine and sine falls back to direction 0.
    if (!std::isfinite(c) || !std::isfinite(s)) c = 1.0, s = 0.0;
    for (int k = 0; k < 12; ++k) RESULT[k] = 0.0;
    RESULT[4] = r1 * c;
    RESULT[5] = -r1 * s;
    RESULT[10] = r2 * c;
    RESULT[11] = -r2 * s;
}

} // namespace zerin
