/*
 * Gives the turbine-controller routines their shared error report, ramp and screen line; ctr_fail
 * sets the error code and sends its text on through ctr_trace.
 */
#include "loads/wind/control/control_common.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/time_history.hpp"
#include "platform/units.hpp"

#include <cstdint>

namespace zerin {

void ctr_trace(int LPU, const std::string& TEXT) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, TEXT, "Store");
}

void ctr_fail(int LPU, const std::string& TEXT, int& IERR) {
    // Overwrites whatever IERR held, unlike callers that lower it by one, so use it where a plain
    // -1 is expected.
    IERR = -1;
    ctr_trace(LPU, TEXT);
}

double ctr_ramp(double X, double X1, double X2) {
    const double rec[5] = {4.0, X1, X2, 1.0, 2.0};
    int e = 0; // the record is of type 4, the S-curve's own: THist_SCurve cannot refuse it
    return THist_SCurve(X, rec, e);
}

void ctr_screen_between_blanks(const std::string& LINE) {
    unit_write(LUNITS.LTO, "");
    unit_write(LUNITS.LTO, LINE);
    unit_write(LUNITS.LTO, "");
}

} // namespace zerin
