/*
 * Reports surface impact events as not yet available when there is at least one impact record, and
 * otherwise does nothing.
 */
#include "dynamics/dynamics_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void Si_Log_Event(const int*, const double*, int NSIREC, int, int&, int*, const int*, double, int, int LPU,
                  int& IERR) {
    if (NSIREC >= 1) not_yet_available(LPU, "SURFACE IMPACT EVENTS", 0, IERR);
}

} // namespace zerin::standin
