/*
 * Reports unsupported set-up steps through the caller's error word and leaves the array arguments
 * untouched; only IMPLOA inspects data first.
 */
#include "analysis/element_setup_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"
#include "workarray/array_access.hpp"

namespace zerin::standin {

void INDEF0(std::int32_t*, double*, int& IERR) {
    not_yet_available(LUNITS.LPU, "INIDEF", 1, IERR);
}

void IMPLOA(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto m = ar_opt<std::int32_t>(IW, RW, "MIMPCT");
    int n = 0;
    const std::int64_t len = ar_len(IW, "MIMPCT");
    // Steps over three-word records and counts those whose first word is positive: first words 4,
    // 0 and 7 give n = 2.
    for (std::int64_t i = 1; m && i <= len; i += 3)
        if (m(i) > 0) ++n;
    if (n > 0) not_yet_available(LPU, "SHIP IMPACT", n, IERR);
}

void ADDROT(int NSHELL, int, int, const int*, const int*, const int*, const int*, int*, const double*,
            double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "JOINT ELEMENT", NSHELL, IERR);
}

void LIDPFC(const int*, const int*, const int*, const int*, const int*, const double*, const double*,
            const double*, const double*, double*, const int*, const int*, int& IERR) {
    not_yet_available(LUNITS.LPU, "NODE DEPENDENCY", 1, IERR);
    // IERR is purely an output here, so a fixed -1 replaces whatever the call above made of the
    // incoming value.
    IERR = -1;
}

} // namespace zerin::standin
