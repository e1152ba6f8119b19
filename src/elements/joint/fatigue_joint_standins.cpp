#include "elements/joint/fatigue_joint_standins.hpp"

#include <algorithm>

#include "common/not_available.hpp"

namespace zerin::standin {
namespace {

// Braces of the joint at NODE: the elements there minus the two chord members, or both members of
// a joint where only two meet.
int braces(const std::int32_t* MNELNP, int NODE) {
    const int n = MNELNP[NODE - 1];
    return n == 2 ? 2 : std::max(n - 2, 0);
}

} // namespace

void JNT_Size(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN, int& NWMJCD,
              int& NWTJPD, int& LTJCR, int, int&) {
    NCONN = NWTJPD = LTJCR = 0;
    for (int j = 0; j < NJ; ++j) {
        const int m = braces(MNELNP, MJNTDA[j]);
        NCONN += m;
        NWTJPD += 21 * m + 23;
    }
    NWMJCD = 10 * NCONN;
}

void JNT_MkMPs(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int, int, int,
               std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD, int, int&) {
    int c = 0;
    MPMJCD[0] = 1;
    MPTJPD[0] = 1;
    for (int j = 1; j <= NJ; ++j) {
        const int node = MJNTDA[j - 1], m = braces(MNELNP, node);
        for (int k = 0; k < m; ++k, ++c) {
            std::int32_t* rec = MJCD + MPMJCD[c] - 1;
            rec[0] = j;
            rec[1] = node;
            MPMJCD[c + 1] = MPMJCD[c] + 10;
        }
        double* rec = TJPD + MPTJPD[j - 1] - 1;
        rec[0] = MNELNP[node - 1] == 2 ? 2 : 1;
        rec[1] = m;
        rec[2] = 20;
        MPTJPD[j] = MPTJPD[j - 1] + 21 * m + 23;
    }
}

void fatigue_joint_step(int, FatigueTables&, const FatigueModel&, float, int&, int LPU, int& IERR) {
    not_yet_available(LPU, "FATIGUE", 1, IERR);
}

} // namespace zerin::standin
