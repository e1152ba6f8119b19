/*
 * Lets a run without control records pass untouched and reports their count otherwise.
 */
#include "loads/wind/control_system_standins.hpp"

#include "common/not_available.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void CTR_0100(std::int32_t* IW, double* RW, std::string_view, int LUNIT, int& IERR) {
    int e = 0;
    // The lookup status stays in e, so IERR changes only through the report.
    const int n = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), "nControl", LUNIT, e);
    if (n >= 1) not_yet_available(LUNIT, "CONTROL SYSTEM", n, IERR);
}

} // namespace zerin::standin
