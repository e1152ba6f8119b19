#include "analysis/solution_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"

namespace zerin::standin {

// Element data are not yet in the program: stand-ins.
void DTGEND(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
void DTGENI(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}
void DTGENR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
// A super-element generation run (SUBSTRU) has the super-element as its only product: refused.
void SUBSTR(std::int32_t*, double*, int& IERR) {
    not_yet_available(LUNITS.LPU, "SUBSTRU", 0, IERR);
}

void FMINI(std::int32_t*, double*, double, int&, int&, int& IERRPH) {
    IERRPH = 0;
}
void GEONEW(std::int32_t*, double*, int& IERRPH, int) {
    IERRPH = 0;
}
void STRNEW(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}
void DTGENC(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}

void Final_Update(std::int32_t*, double*, int, int&) {}
void Event_Record00(std::int32_t*, double*, int, int, double, int, int&) {}
void ENG000(std::int32_t*, double*, int, int&) {}
void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}

} // namespace zerin::standin
