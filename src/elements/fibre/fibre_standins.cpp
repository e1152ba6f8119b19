/*
 * Reports a request for segmented section points as unavailable and writes no points.
 */
#include "elements/fibre/fibre_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void SEGIPT(const double*, int, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "SEGMENTED SECTION POINTS", 0, IERR);
}

} // namespace zerin::standin
