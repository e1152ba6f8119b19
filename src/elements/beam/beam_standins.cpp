#include "elements/beam/beam_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"

namespace zerin::standin {

void EL01ST(std::int32_t*, double*, int, int, int, int& NDOF, double* EK, int& IERR) {
    NDOF = 12;
    for (int i = 0; i < 144; ++i) EK[i] = 0.0;
    int e = 0;
    not_yet_available(LUNITS.LPU, "BEAM ELEMENT", 0, e);
    IERR = 1;
}

void EL01S2(int LPU, int& IERR) {
    not_yet_available(LPU, "PLASTIC HINGES OF BEAM ELEMENTS", 0, IERR);
}

void COND01(int LPU, int& IERR) {
    not_yet_available(LPU, "SPLIT BEAM MEMBERS", 0, IERR);
}

} // namespace zerin::standin
