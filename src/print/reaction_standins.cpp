/*
 * Finds the nodes with a boundary code 1, 2 or 5; MODE 0 counts them and forms their mean
 * position, and a second call in MODE 1 lists their offsets from it.
 */
#include "print/reaction_standins.hpp"

namespace zerin::standin {

void Reac_Nodes(int NNP, const std::int32_t* NBOUN, int& NPREAC, double* REACNP, const double* TCOORD,
                int MODE, double& X, double& Y, double& Z) {
    NPREAC = 0;
    for (int i = 1; i <= NNP; ++i) {
        const std::int32_t* codes = NBOUN + 6LL * (i - 1);
        bool support = false;
        for (int k = 0; k < 6; ++k) support = support || codes[k] == 1 || codes[k] == 2 || codes[k] == 5;
        if (!support) continue;
        const double* x = TCOORD + 3LL * (i - 1);
        if (MODE == 0) {
            X += x[0], Y += x[1], Z += x[2];
        } else {
            double* row = REACNP + 4LL * NPREAC;
            row[0] = i, row[1] = x[0] - X, row[2] = x[1] - Y, row[3] = x[2] - Z;
        }
        ++NPREAC;
    }
    // A single node is its own mean, and with none a division by 0 is avoided.
    if (MODE == 0 && NPREAC >= 2) X /= NPREAC, Y /= NPREAC, Z /= NPREAC;
}

} // namespace zerin::standin
