#include "loads/sea/load_type_standins.hpp"

#include <algorithm>
#include <string>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::standin {
namespace {

void illegal_type(int LPU, int type, std::string_view routine) {
    unit_write(LPU, "   Illegal Load Type      : " + ed::I(type, 10));
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(routine) + " ***");
}

} // namespace

int LOASPC(const double* R) {
    return 2 * nint_code(R[7]) + 9;
}

void LOAINI(double* R, const int*, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type < 1 || type > 10) {
        illegal_type(LPU, static_cast<int>(type), "LOAINI");
        --IERR;
        return;
    }
    R[LOASPC(R) - 1] = 0.0;
}

void LoaIni_Wind(double* R, const int*, int N, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type == 20) {
        R[LOASPC(R) - 1] = 0.0;
    } else if (type == 21) {
        R[9] = std::max(N, 11);
    } else {
        illegal_type(LPU, static_cast<int>(type), "LoaIni_Wind");
        IERR = -1;
    }
}

} // namespace zerin::standin
