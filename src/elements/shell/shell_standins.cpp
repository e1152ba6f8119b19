#include "elements/shell/shell_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void TRISH01(int, int LPU, int& IERR) {
    not_yet_available(LPU, "FLAT LINEAR TRIANGULAR SHELL", 0, IERR);
}

void TriSh20(int, int LPU, int& IERR) {
    not_yet_available(LPU, "SIX-NODE TRIANGULAR SHELL", 0, IERR);
}

// The plate computations are not in the program: every word that needs one fails; the three
// words the plate answers with nothing do nothing.
void PLAT01(std::int32_t*, double*, int, int, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT02(std::int32_t*, double*, int, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT03(std::int32_t*, double*, int, int, int&) {}
void PLAT04(std::int32_t*, double*, int, int, int&) {}
void PLAT05(std::int32_t*, double*, int, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT06(std::int32_t*, double*, int, int& IYIELD, int LPU, int& IERR) {
    IYIELD = 0;
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT07(std::int32_t*, double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT08(std::int32_t*, double*, int, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}
void PLAT09(std::int32_t*, double*, int, int, int&) {}
void PLATDR(double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}

} // namespace zerin::standin
