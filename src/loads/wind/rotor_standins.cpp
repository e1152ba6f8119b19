/*
 * Four entry points share one helper that gives the message call a local error counter, then sets
 * IERR to -1 whatever that call left there.
 */
#include "loads/wind/rotor_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {
namespace {

void rotor(int LUNIT, int& IERR) {
    int e = 0;
    not_yet_available(LUNIT, "TOWERPAR (rotor aerodynamics)", 0, e);
    IERR = -1;
}

} // namespace

void LOA_2020(int LUNIT, int& IERR) {
    rotor(LUNIT, IERR);
}
void LOA_2300(int LUNIT, int& IERR) {
    rotor(LUNIT, IERR);
}
void LOA_2400(int LUNIT, int& IERR) {
    rotor(LUNIT, IERR);
}
void LOA_2100_blade(int LUNIT, int& IERR) {
    rotor(LUNIT, IERR);
}

} // namespace zerin::standin
