#include "dynamics/dynamics_standins.hpp"

#include "common/not_available.hpp"

#include <cmath>
#include <cstddef>

namespace zerin::standin {

// Dynamics is not yet in the program: a run that reaches a dynamic operation fails.
void DYN000(std::int32_t*, double*, std::string_view, int&, int, int LPU, int& IERR) {
    if (IERR < 0) return; // an earlier operation has said it: once is enough
    not_yet_available(LPU, "DYNAMIC ANALYSIS", 0, IERR);
}
void Dyn720(std::int32_t*, double*, double, int LPU, int& IERR) {
    not_yet_available(LPU, "DYNAMIC ANALYSIS (initial velocities)", 0, IERR);
}
void Damp00(double& ALPHA1, double& ALPHA2, std::int32_t*, const double*, int, double) {
    ALPHA1 = ALPHA2 = 0.0;
}

void TimDepMat01(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int NTHIST, const double*, int,
                 const int*, const double*, double, int LPU, int& IERR) {
    if (NTHIST < 1 || MATYP == nullptr || TMAPA == nullptr) return;
    int n = 0;
    for (int m = 0; m < NMA; ++m)
        if (MATYP[m] == 2 && std::lround(TMAPA[static_cast<std::size_t>(m) * MXMAPR + 1]) >= 1) ++n;
    if (n > 0) not_yet_available(LPU, "TIME-DEPENDENT MATERIAL", n, IERR);
}

void Si_Log_Event(const int*, const double*, int NSIREC, int, int&, int*, const int*, double, int, int LPU,
                  int& IERR) {
    if (NSIREC >= 1) not_yet_available(LPU, "SURFACE IMPACT EVENTS", 0, IERR);
}

} // namespace zerin::standin
