#include "records/ship_impact.hpp"

namespace zerin {

void DSHSPR(double* MATPAR, int KIND, double VALUE) {
    if (KIND != 1) return;
    const double b = VALUE * 3947.835271177367 * 100.0;
    MATPAR[0] = 2.0;
    MATPAR[7] = 2.0;
    MATPAR[8] = -b;
    MATPAR[9] = -100.0;
    MATPAR[10] = b;
    MATPAR[11] = 100.0;
}

} // namespace zerin
