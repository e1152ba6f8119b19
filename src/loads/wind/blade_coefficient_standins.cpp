/*
 * Both routines set their results to zero before they report through not_yet_available, so a
 * caller that reads on finds defined numbers; the work vector W stays unwritten.
 */
#include "loads/wind/blade_coefficient_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void LOA_2013(double /*ALFA*/, const double* /*RECORD*/, double* VALUES, double* VALUES2, int LPU,
              int& IERR) {
    for (int k = 0; k < 4; ++k) VALUES[k] = VALUES2[k] = 0.0;
    not_yet_available(LPU, "ELMCOEFF", 0, IERR);
}

void LOA_2011(const double* /*U*/, const double* /*T*/, double* /*W*/, double& ANGLE, int LPU, int& IERR) {
    ANGLE = 0.0;
    not_yet_available(LPU, "ELMCOEFF", 0, IERR);
}

} // namespace zerin::standin
