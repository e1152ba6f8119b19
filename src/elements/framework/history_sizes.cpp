#include "elements/framework/history_sizes.hpp"

#include <cstdlib>

namespace zerin {
namespace {

// An integration word, or DEFAULT when it is 0; the sign carries no meaning for the count.
int word_or(std::int32_t W, int DEFAULT) {
    return W == 0 ? DEFAULT : std::abs(W);
}

} // namespace

int EHSIZE(int KIND) {
    return (KIND == 1 || KIND == 10) ? 850 : -1;
}

int EHSECT(int KIND, int ISECT) {
    switch (ISECT) {
    case 1:
        return (KIND == 1 || KIND == 10) ? 544 : -1;
    case 2:
        return 1367;
    case 3:
        return 191;
    default:
        return -1; // no history form: the caller reports it
    }
}

int EHIPSZ(const std::int32_t* MELINT3, int ISECTY, int KIND, int MODE) {
    int a = 0;
    if (KIND == 1)
        a = 20;
    else if (KIND >= 10)
        a = 2;
    else
        return -1;
    const int b = word_or(MELINT3[0], 3);
    int c = 1;
    if (MODE < 3) {
        const int p2 = word_or(MELINT3[1], 3), p3 = word_or(MELINT3[2], 3);
        switch (ISECTY) {
        case 1:
            c = word_or(MELINT3[1], 8);
            break;
        case 2:
            c = p2 + 2 * p3;
            break;
        case 3:
            c = 2 * (p2 + p3);
            break;
        case 4:
            c = 5;
            break;
        case 9:
            c = p2 * word_or(MELINT3[2], 30);
            break;
        default:
            return -1;
        }
    }
    return c * (2 * a * b + 3) + 34 * b + 52;
}

} // namespace zerin
