#include "elements/shell/shell_standins.hpp"

#include "common/not_available.hpp"
#include "elements/framework/instruction_words.hpp"

namespace zerin::standin {

namespace {
void shell(std::string_view CINSTR, std::string_view NAME, double* EK, int LPU, int& IERR) {
    if (instr_is(CINSTR, "**Pointers**")) return;
    if (instr_is(CINSTR, "**Final Update**")) {
        EK[0] = 0.0; // a result record of no items
        EK[1] = 0.0;
        return;
    }
    not_yet_available(LPU, NAME, 0, IERR);
}
} // namespace

void TRISH(std::int32_t*, double*, std::string_view CINSTR, int, double* EK, double*, double*, int LPU,
           int& IERR) {
    shell(CINSTR, "TRIANGULAR SHELL ELEMENT", EK, LPU, IERR);
}

void QuadSh(std::int32_t*, double*, std::string_view CINSTR, int, double* EK, double*, double*, int LPU,
            int& IERR) {
    shell(CINSTR, "QUADRILATERAL SHELL ELEMENT", EK, LPU, IERR);
}

} // namespace zerin::standin
