/*
 * Sizes the connection and property tables, lays them out, and then fills them joint by joint.
 * JNT_Size adds up the words, JNT_MkMPs turns the same per-joint counts into running pointers and
 * head words and checks the end against those sums, and JNT_Ini_00 relies on these pointers and
 * heads. The element counts in MNELNP must therefore not change between the first two calls.
 */
#include "elements/joint/joint_tables.hpp"

#include <cmath>

#include "common/error_report.hpp"
#include "elements/joint/joint_init.hpp"
#include "platform/units.hpp"

namespace zerin {
// Two elements of a node are its chord, so five elements give three braces; where only two meet,
// both count as braces.
int joint_braces(int M) {
    return M == 2 ? 2 : M - 2;
}

void JNT_Size(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN, int& NWMJCD,
              int& NWTJPD, int& LTJCR, int LPU, int& IERR) {
    NCONN = NWMJCD = NWTJPD = LTJCR = 0;
    for (int j = 0; j < NJ; ++j) {
        const int m = MNELNP[MJNTDA[j] - 1];
        if (m < 2) return fail_in(LPU, "JNT_Size", IERR);
        const int nb = joint_braces(m);
        NCONN += nb;
        NWMJCD += 10 * nb;
        // Three head words, nb brace elements, nb rows of 20 and a joint block of 20. A node with
        // five elements needs 30 connection words and 86 property words.
        NWTJPD += 21 * nb + 23;
    }
    LTJCR = kJointClassWords * NCONN;
}

void JNT_MkMPs(int NJ, int, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int NCONN, int NWMJCD,
               int NWTJPD, std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD,
               int LPU, int& IERR) {
    std::fill(MPMJCD, MPMJCD + NCONN + 1, 0);
    // Only NJ entries are cleared, but the loop also writes the end pointer, so MPTJPD must hold
    // NJ + 1.
    std::fill(MPTJPD, MPTJPD + NJ, 0);
    MPMJCD[0] = 1;
    MPTJPD[0] = 1;
    int c = 0;
    for (int j = 1; j <= NJ; ++j) {
        const int node = MJNTDA[j - 1], m = MNELNP[node - 1], nb = joint_braces(m);
        for (int k = 0; k < nb; ++k, ++c) {
            // Stops before a connection beyond NCONN would be written.
            if (c >= NCONN) return fail_in(LPU, "JNT_MkMPs", IERR);
            std::int32_t* rec = MJCD + MPMJCD[c] - 1;
            rec[0] = j;
            rec[1] = node;
            rec[2] = rec[3] = 0;
            // MJNTDA is stored by columns of NJ rows; this is column 5, the rule.
            rec[4] = MJNTDA[4LL * NJ + j - 1];
            MPMJCD[c + 1] = MPMJCD[c] + 10;
        }
        double* rec = TJPD + MPTJPD[j - 1] - 1;
        rec[0] = m == 2 ? 2 : 1;
        rec[1] = nb;
        rec[2] = 20;
        MPTJPD[j] = MPTJPD[j - 1] + 21 * nb + 23;
    }
    // The last pointers stand one past the end, hence the + 1.
    if (c != NCONN || MPMJCD[NCONN] != NWMJCD + 1 || MPTJPD[NJ] != NWTJPD + 1)
        fail_in(LPU, "JNT_MkMPs", IERR);
}

void JNT_Ini_00(int J, const JointModel& M, const JointWork& W, int& ICONN, int IELFST, int& MCOUNT, int LPU,
                int& IERR) {
    double p[3] = {-1.0, 1.0, 1.0};
    const double* x = M.XDATAJNT + 100LL * (J - 1);
    // A user value of practically zero keeps the default, so zero cannot be entered as a
    // parameter.
    for (int k = 0; k < 3; ++k)
        if (std::abs(x[k]) > 1.0e-10) p[k] = x[k];
    const int node = M.da(J, 1), code = M.da(J, 5);
    // A local error code keeps an earlier IERR from skipping the steps of this joint.
    int e = 0;
    JNT_Ini_MJCD(J, W.nb, ICONN, node, M.MJCD, M.MPMJCD, IELFST, code, LPU, e);
    if (e == 0) {
        // The kind follows the same test as in JNT_MkMPs, so it agrees with the head word stored
        // there.
        const int kind = M.MNELNP[node - 1] == 2 ? 2 : 1;
        JNT_Ini_JPD({.J = J,
                     .NB = W.nb,
                     .ICHORD = M.da(J, 2),
                     .KIND = kind,
                     .J11 = M.da(J, 3),
                     .IGEO = M.da(J, 4),
                     .J12 = p[2],
                     .J13 = p[0],
                     .J14 = p[1],
                     .BRACES = W.brace.data(),
                     .ANGLES = W.angle.data(),
                     .POSITIONS = W.local[0].data(),
                     .NODE = node},
                    {.TJPD = M.TJPD,
                     .MPTJPD = M.MPTJPD,
                     .MXGEPR = M.MXGEPR,
                     .TCRGEO = M.TCRGEO,
                     .MELGEO = M.MELGEO,
                     .MXMAPR = M.MXMAPR,
                     .TMAPA = M.TMAPA,
                     .MELMAT = M.MELMAT,
                     .GAPS = M.MJNGAP,
                     .NGAPS = M.NGAPSPEC},
                    LPU, e);
    }
    if (e == 0 && M.MJNTFORM[J - 1] == 3)
        JNT_MkMref(IELFST, MCOUNT, W.nb, code, M.MXMAPR, M.MELMAT, M.TMAPA, M.MATYP, M.NMA, LPU, e);
    if (e != 0) fail_in(LPU, "JNT_Ini_00", IERR);
}

} // namespace zerin
