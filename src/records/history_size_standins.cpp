#include "records/history_size_standins.hpp"

#include <cstdlib>

#include "platform/run_state.hpp"

namespace zerin::standin {
namespace {

RunBlock<int> EHSLST; // the last result of EHSECT, returned for an unknown model word

// An integration word, or DEFAULT when it is 0; the sign carries no meaning for the count.
int word_or(std::int32_t W, int DEFAULT) {
    return W == 0 ? DEFAULT : std::abs(W);
}

} // namespace

int EHSIZE(int MATTYP) {
    return (MATTYP == 1 || MATTYP == 10) ? 850 : -1;
}

int EHSECT(int MATTYP, int ISECT) {
    switch (ISECT) {
    case 1:
        *EHSLST = (MATTYP == 1 || MATTYP == 10) ? 544 : -1;
        break;
    case 2:
        *EHSLST = 1367;
        break;
    case 3:
        *EHSLST = 191;
        break;
    default:
        break;
    }
    return *EHSLST;
}

int EHIPSZ(const std::int32_t* MELINT3, int ISECTY, int MATTYP, int MODE) {
    const int ns = word_or(MELINT3[0], 3);
    int a = 0;
    if (MATTYP == 1)
        a = 20;
    else if (MATTYP >= 10)
        a = 2;
    else
        return -1;
    int np = 1;
    if (MODE < 3) {
        const int w2 = word_or(MELINT3[1], 3), w3 = word_or(MELINT3[2], 3);
        switch (ISECTY) {
        case 1:
            np = word_or(MELINT3[1], 8);
            break;
        case 2:
            np = w2 + 2 * w3;
            break;
        case 3:
            np = 2 * (w2 + w3);
            break;
        case 4:
            np = 5;
            break;
        case 9:
            np = w2 * word_or(MELINT3[2], 30);
            break;
        default:
            return -1;
        }
    }
    return 52 + 34 * ns + np * (2 * a * ns + 3);
}

} // namespace zerin::standin
