/*
 * Reports a sea load type as unavailable, computing no loads.
 */
#include "loads/hydro/wave_load_standins.hpp"

#include <string>

#include "common/not_available.hpp"

namespace zerin::standin {

void sea_type_loads(int LTYP, int LTO, int& IERR) {
    // LTYP 6 reads "WAVEDATA OF LOAD TYPE 6".
    not_yet_available(LTO, "WAVEDATA OF LOAD TYPE " + std::to_string(LTYP), 0, IERR);
}

} // namespace zerin::standin
