/*
 * Reads load types from a table that may be absent or short, and re-expresses an element's end
 * loads when its axes turn.
 */
#include "elements/beam/line_loads.hpp"

namespace zerin {

int line_load_type(const std::int32_t* MLOTYP, std::int64_t LEN, int LC, int NEL, int IEL) {
    if (MLOTYP == nullptr || LC < 1 || IEL < 1 || IEL > NEL) return 0;
    // Widened before multiplying so a large table cannot overflow int; NEL = 10, case 2, element 3
    // give word 13.
    const std::int64_t k = static_cast<std::int64_t>(LC - 1) * NEL + IEL;
    return k <= LEN ? MLOTYP[k - 1] : 0;
}

bool line_loads_fixed_in_space(const std::int32_t* MLOTYP, std::int64_t LEN, int NLDCS, int NEL, int IEL) {
    for (int lc = 1; lc <= NLDCS; ++lc)
        if (line_load_type(MLOTYP, LEN, lc, NEL, IEL) >= 1) return false;
    return true;
}

void hold_line_loads(const double* TOLD, const double* TNEW, double* Q) {
    for (int j = 0; j < 2; ++j) {
        double* q = Q + 3 * j;
        if (q[0] == 0.0 && q[1] == 0.0 && q[2] == 0.0) continue;
        double g[3]; // global components: TOLD^T q
        for (int c = 0; c < 3; ++c)
            g[c] = TOLD[3 * c] * q[0] + TOLD[3 * c + 1] * q[1] + TOLD[3 * c + 2] * q[2];
        // Overwriting q is fine here, as g already holds the whole vector.
        for (int r = 0; r < 3; ++r) q[r] = TNEW[r] * g[0] + TNEW[r + 3] * g[1] + TNEW[r + 6] * g[2];
    }
}

} // namespace zerin
