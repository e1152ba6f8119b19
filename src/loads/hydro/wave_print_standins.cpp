#include "loads/hydro/wave_print_standins.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

void PriWDa_2(int N, const std::int32_t* POS, const double* WALOPR, int, int K, int LPU, int& IERR) {
    if (K == 1) {
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        unit_write(LPU, "     --------------  W A V E  &  C U R R E N T      ------------");
        unit_write(LPU, "");
        unit_write(LPU, "            Load   Wave     Wave   Wave   Wave  Phase  Surf    Depth");
        unit_write(LPU, "            Case   Type    Height Period  Dir          Level        ");
    }
    for (int i = 0; i < N; ++i) {
        const int type = nint_code(WALOPR[POS[i] - 1]);
        if ((type >= 1 && type <= 4) || type == 8) {
            not_yet_available(LPU, "WAVEDATA of load type " + std::to_string(type), 0, IERR);
            return;
        }
    }
}

} // namespace zerin::standin
