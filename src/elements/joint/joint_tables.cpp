#include "elements/joint/joint_tables.hpp"

#include <cmath>

#include "elements/joint/joint_standins.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

void error_line(int LPU, const char* NAME, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, std::string("  *** ERROR IN ") + NAME + " ***");
    IERR = -1;
}

} // namespace

int joint_braces(int M) {
    return M == 2 ? 2 : M - 2;
}

void JNT_Size(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN, int& NWMJCD,
              int& NWTJPD, int& LTJCR, int LPU, int& IERR) {
    NCONN = NWMJCD = NWTJPD = LTJCR = 0;
    for (int j = 0; j < NJ; ++j) {
        const int m = MNELNP[MJNTDA[j] - 1];
        if (m < 2) return error_line(LPU, "JNT_Size", IERR);
        const int nb = joint_braces(m);
        NCONN += nb;
        NWMJCD += 10 * nb;
        NWTJPD += 21 * nb + 23;
    }
    LTJCR = kJointClassWords * NCONN;
}

void JNT_MkMPs(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int NCONN, int NWMJCD,
               int NWTJPD, std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD,
               int LPU, int& IERR) {
    std::fill(MPMJCD, MPMJCD + NCONN + 1, 0);
    std::fill(MPTJPD, MPTJPD + NJ, 0);
    MPMJCD[0] = 1;
    MPTJPD[0] = 1;
    int c = 0;
    for (int j = 1; j <= NJ; ++j) {
        const int node = MJNTDA[j - 1], m = MNELNP[node - 1], nb = joint_braces(m);
        for (int k = 0; k < nb; ++k, ++c) {
            if (c >= NCONN) return error_line(LPU, "JNT_MkMPs", IERR);
            std::int32_t* rec = MJCD + MPMJCD[c] - 1;
            rec[0] = j;
            rec[1] = node;
            rec[2] = rec[3] = 0;
            rec[4] = MJNTDA[4LL * NJ + j - 1];
            MPMJCD[c + 1] = MPMJCD[c] + 10;
        }
        double* rec = TJPD + MPTJPD[j - 1] - 1;
        rec[0] = m == 2 ? 2 : 1;
        rec[1] = nb;
        rec[2] = 20;
        MPTJPD[j] = MPTJPD[j - 1] + 21 * nb + 23;
    }
    if (c != NCONN || MPMJCD[NCONN] != NWMJCD + 1 || MPTJPD[NJ] != NWTJPD + 1)
        error_line(LPU, "JNT_MkMPs", IERR);
}

void JNT_Ini_00(int J, const JointModel& M, const JointWork& W, int& ICONN, int IELFST, int LPU, int& IERR) {
    double p[3] = {-1.0, 1.0, 1.0};
    const double* x = M.XDATAJNT + 100LL * (J - 1);
    for (int k = 0; k < 3; ++k)
        if (std::abs(x[k]) > 1.0e-10) p[k] = x[k];
    int e = 0;
    standin::JNT_Ini_MJCD(J, W.nb, ICONN, M.da(J, 1), M.MJCD, M.MPMJCD, IELFST, M.da(J, 5), LPU, e);
    if (e == 0) {
        const int m = M.MNELNP[M.da(J, 1) - 1];
        standin::JNT_Ini_JPD(J, M, W, m == 2 ? 2 : 1, p, LPU, e);
    }
    if (e == 0 && M.MJNTFORM[J - 1] == 3) standin::JNT_MkMref(J, LPU, e);
    if (e != 0) error_line(LPU, "JNT_Ini_00", IERR);
}

} // namespace zerin
