/*
 * Lets two instruction words return with every argument untouched and hands any other word, with
 * the caller's IERR, to the not-available report.
 */
#include "elements/framework/element_standins.hpp"

#include "common/not_available.hpp"
#include "elements/framework/instruction_words.hpp"

namespace zerin::standin {

void BEAM(std::int32_t*, double*, std::string_view CINSTR, int, int&, int&, double*, double*, double*,
          double*, int LPU, int& IERR) {
    if (instr_is(CINSTR, "**Pointers**") || instr_is(CINSTR, "**Final Update**")) return;
    not_yet_available(LPU, "BEAM ELEMENT", 0, IERR);
}

} // namespace zerin::standin
