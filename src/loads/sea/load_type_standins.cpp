#include "loads/sea/load_type_standins.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"

namespace zerin::standin {
namespace {

// The record a load type is read from.
std::string record_of(int type) {
    return "WAVEDATA of load type " + std::to_string(type);
}

// A type this build cannot set up: a record of another type is refused as the real routine would,
// any message to its own type is not yet available.
void not_built(const double* R, int TYPE, const char* NAME, int& SIZE, int LPU, int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    if (type != TYPE) {
        load_type_fault(LPU, NAME, "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    not_yet_available(LPU, record_of(TYPE), 0, IERR);
}

double no_surface(int type, int LPU, int& IERR) {
    not_yet_available(LPU, record_of(type), 0, IERR);
    return 0.0;
}

} // namespace

void LOAI06(double* R, std::string_view, int& SIZE, const std::int32_t*, int LPU, int& IERR) {
    not_built(R, 6, "LOAI06", SIZE, LPU, IERR);
}
void LOAI07(double* R, std::string_view, int& SIZE, const std::int32_t*, int LPU, int& IERR) {
    not_built(R, 7, "LOAI07", SIZE, LPU, IERR);
}

double SEAL06(double, const double*, const double*, int LPU, int& IERR) {
    return no_surface(6, LPU, IERR);
}
double SEAL07(double, const double*, const double*, int LPU, int& IERR) {
    return no_surface(7, LPU, IERR);
}

} // namespace zerin::standin
