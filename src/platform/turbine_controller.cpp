// No external turbine controller in this program: every operation reports that and fails. This
// file holds nothing else, so that a program linking its own controller replaces it whole.
#include "platform/turbine_controller.hpp"

#include "platform/units.hpp"

namespace zerin {

namespace {

void unavailable(int& IFAIL) {
    unit_write(6, " *** ERROR.   Control Unavailable ! ");
    IFAIL = -1;
}

} // namespace

void DISCON(float*, int& IFAIL, std::string_view, std::string_view, std::string&) {
    unavailable(IFAIL);
}

void Ctr_ExtLoad(int, int, int& HANDLE, int& IFAIL, std::string&) {
    HANDLE = 0;
    unavailable(IFAIL);
}

void Ctr_ExtInit(int, const double*, int, std::string_view, double*, int& IFAIL, std::string&) {
    unavailable(IFAIL);
}

void Ctr_ExtStep(int, double, const double*, int, double*, int, int& NOUT, double*, int& IFAIL,
                 std::string&) {
    NOUT = 0;
    unavailable(IFAIL);
}

} // namespace zerin
