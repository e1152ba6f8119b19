/*
 * Both routines return normally after reporting and fill no matrix, so callers must test IERR
 * before going on.
 */
#include "elements/beam/beam_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void EL01S2(int LPU, int& IERR) {
    not_yet_available(LPU, "PLASTIC HINGES OF BEAM ELEMENTS", 0, IERR);
}

void COND01(int LPU, int& IERR) {
    not_yet_available(LPU, "SPLIT BEAM MEMBERS", 0, IERR);
}

} // namespace zerin::standin
