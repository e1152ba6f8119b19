#include "loads/hydro/wave_load_standins.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"

namespace zerin::standin {

void sea_type_loads(int LTYP, int LTO, int& IERR) {
    not_yet_available(LTO, "WAVEDATA OF LOAD TYPE " + std::to_string(LTYP), 0, IERR);
}

void Pontoon00(int ELTYPE, int LTO, int& IERR) {
    not_yet_available(LTO, "LOADS ON BUOYANCY ELEMENTS OF TYPE " + std::to_string(ELTYPE), 0, IERR);
}

void AddMass00(int, int ELTYPE, const double* HYD, int LTO, int& IERR) {
    if (ELTYPE != 15) return;
    const int ma = nint_code(HYD[22]), mb = nint_code(HYD[26]);
    if (mb == 0 && (ma == 0 || ma == 1)) return;
    not_yet_available(LTO, "ADDED MASS FOLLOWING TIME OR SUBMERGENCE", 0, IERR);
}

void Net_Drag(int LTO, int& IERR) {
    not_yet_available(LTO, "NETDRAG", 0, IERR);
}

} // namespace zerin::standin
