#include "foundation/soil_layers.hpp"

#include <algorithm>

#include "common/nearest_integer.hpp"

namespace zerin {

int PILNPT(const double* SOIL, int MXSOIL) {
    constexpr int kHead = 6, kMaxRows = 1000;
    const int width = nint_code(SOIL[1]) == 1 ? 5 : 3;
    int end = MXSOIL; // words of the record that may hold rows: kHead + 1 .. end
    for (int j = kHead + 1; j <= MXSOIL; ++j)
        if (SOIL[j - 1] > 1e20) {
            end = j - 1;
            break;
        }
    return std::clamp((end - kHead) / width, 0, kMaxRows);
}

} // namespace zerin
