#include "elements/shell/shell_standins.hpp"

#include "common/not_available.hpp"
#include "elements/framework/instruction_words.hpp"

namespace zerin::standin {

namespace {
void shell(std::string_view CINSTR, std::string_view NAME, int LPU, int& IERR) {
    if (instr_is(CINSTR, "**Pointers**")) return;
    not_yet_available(LPU, NAME, 0, IERR);
}
} // namespace

void TRISH(std::int32_t*, double*, std::string_view CINSTR, int, double*, double*, double*, int LPU,
           int& IERR) {
    shell(CINSTR, "TRIANGULAR SHELL ELEMENT", LPU, IERR);
}

void QuadSh(std::int32_t*, double*, std::string_view CINSTR, int, double*, double*, double*, int LPU,
            int& IERR) {
    shell(CINSTR, "QUADRILATERAL SHELL ELEMENT", LPU, IERR);
}

void PLATE(std::int32_t*, double*, std::string_view, int, int, int& NDOF, double*, double*, int LPU,
           int& IERR) {
    NDOF = 0;
    not_yet_available(LPU, "PLATE ELEMENT", 0, IERR);
}

} // namespace zerin::standin
