#include "dynamics/dynamics_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void DYN700(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    if (GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "IMPDYN", LPU, e) == 0) return;
    int count = 0;
    not_yet_available(LPU, "DYNIMPCT", 0, count);
    IERR = -1;
}

void Si_Log_Event(const int*, const double*, int NSIREC, int, int&, int*, const int*, double, int, int LPU,
                  int& IERR) {
    if (NSIREC >= 1) not_yet_available(LPU, "SURFACE IMPACT EVENTS", 0, IERR);
}

} // namespace zerin::standin
