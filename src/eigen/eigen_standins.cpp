#include "eigen/eigen_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

// Eigenvalue analyses are not yet in the program: a run that reaches one fails. Their records are
// refused at input; these lines are for a way there that input did not foresee.
void BuckMode(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "BUCKMODE (buckling-mode analysis)", 0, IERR);
}
void EIG_1000(std::int32_t*, double*, double, int, int LPU, int& IERR) {
    not_yet_available(LPU, "EIGENVAL (eigenvalue analysis)", 0, IERR);
}
void BIFURC(std::int32_t*, double*, int, int& NMODES, int LPU, int& IERR) {
    NMODES = 0;
    not_yet_available(LPU, "EIGENVAL or CBIFURC (bifurcation analysis)", 0, IERR);
}
void Linear_Mode(std::int32_t*, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "F2S (linear-mode fatigue export)", 0, IERR);
}

} // namespace zerin::standin
