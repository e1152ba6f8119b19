/*
 * Fills words 3 and 4 of a joint's connection records and writes its property block, each time
 * after comparing the head words already in the table with the caller's arguments. Both write in
 * place through 1-based pointer maps, so the maps and the head words must be set first. Each brace
 * row of the property block takes its gap from TBLKUP. The other services only pass a feature name
 * to not_yet_available, and grout_services gathers three of them in one table of function
 * pointers.
 */
#include "elements/joint/joint_standins.hpp"

#include <cmath>

#include "common/not_available.hpp"
#include "elements/joint/joint_grout.hpp"
#include "elements/section/section_geometry.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

void Jnt_GetBrace(int, int, int, const JointModel&, double*, int LPU, int& IERR) {
    not_yet_available(LPU, "GROUTED JOINTS", 0, IERR);
}
void JntGro(const char*, const char*, const double*, double*, double&, int LPU, int& IERR) {
    not_yet_available(LPU, "GROUTED JOINT CAPACITIES", 0, IERR);
}
void Jnt_GroutSpri(int, int, const JointModel&, double, const double*, int LPU, int& IERR) {
    not_yet_available(LPU, "GROUTED JOINT SPRINGS", 0, IERR);
}
double TBLKUP(int KEY1, int KEY2, const std::int32_t* TABLE, int N) {
    constexpr double kNone = -9999.9;
    if (N <= 0 || TABLE == nullptr) return kNone;
    // Gaps are integers in millionths, so a stored 50000 comes back as 0.05. The keys are compared
    // in order: a row (KEY2, KEY1) is no exact match.
    for (int i = 0; i < N; ++i)
        if (TABLE[3 * i + 1] == KEY1 && TABLE[3 * i + 2] == KEY2) return TABLE[3 * i] / 1.0e6;
    double p = kNone, q = kNone;
    for (int i = 0; i < N; ++i) {
        const std::int32_t* t = TABLE + 3 * i;
        // These two loops do not stop at a hit, so a later row replaces an earlier one.
        if (t[2] == 0 && t[1] == KEY1)
            p = t[0] / 1.0e6;
        else if (t[1] == 0)
            q = t[0] / 1.0e6;
    }
    // A result above -1000 means a row was found; this avoids comparing with kNone exactly. The
    // chord-node default p goes before the general default q.
    if (p > -1000.0) return p;
    return q > -1000.0 ? q : kNone;
}

namespace {
void own_error(int LPU, const char* NAME, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, std::string("  *** ERROR IN ") + NAME + " ***");
    IERR = -1;
}
} // namespace

void JNT_Ini_MJCD(int J, int NB, int& ICONN, int NODE, std::int32_t* MJCD, const std::int32_t* MPMJCD,
                  int IELFST, int RULE, int LPU, int& IERR) {
    for (int i = 1; i <= NB; ++i) {
        // MPMJCD holds 1-based starts. ICONN counts the connections already used: entered as 4
        // with NB = 3, it takes connections 5, 6 and 7 and is left at 7.
        std::int32_t* c = MJCD + MPMJCD[ICONN++] - 1;
        // The test comes before the writes, so a mismatching record stays unchanged, but the
        // records before it are already filled.
        if (c[0] != J || c[1] != NODE || c[4] != RULE) return own_error(LPU, "JNT_Ini_MJCD", IERR);
        c[2] = IELFST + i - 1;
        c[3] = i;
    }
}

void JNT_Ini_JPD(int J, const JointModel& M, const JointWork& W, int KIND, const double* P, int LPU,
                 int& IERR) {
    // The block is three head words, nb brace elements, nb rows of m words, then the joint block.
    // With nb = 2 and m = 20 the rows start at words 6 and 26 and the joint block at word 46.
    double* r = M.TJPD + M.MPTJPD[J - 1] - 1;
    const int nb = W.nb;
    if (std::lround(r[0]) != KIND || std::lround(r[1]) != nb) return own_error(LPU, "JNT_Ini_JPD", IERR);
    const int m = static_cast<int>(std::lround(r[2]));
    const int node = M.da(J, 1), chord1 = M.da(J, 2);
    for (int i = 1; i <= nb; ++i) {
        const int b = W.brace[static_cast<std::size_t>(i - 1)];
        r[2 + i] = b;
        double* row = r + 3 + nb + std::int64_t{m} * (i - 1);
        const double* dim = JointModel::col(M.TCRGEO, M.MXGEPR, M.MELGEO[b - 1]);
        const double* mat = JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[b - 1]);
        row[0] = dim[1];
        row[1] = dim[2];
        // The complement of the unsigned angle: 0.5 and -0.5 both give about 1.0708.
        row[2] = static_cast<double>(1.5708f) - std::abs(W.angle[static_cast<std::size_t>(i - 1)]);
        for (int c = 0; c < 3; ++c)
            row[3 + c] = W.local[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c)];
        row[6] = 0.0;
        row[7] = mat[2];
        row[8] = mat[0];
        row[9] = 0.0;
        // Words 11 to 18 of the row are not written here and keep their contents.
        row[18] = TBLKUP(node, b, M.MJNGAP, M.NGAPSPEC);
    }
    double* jb = r + 3 + std::int64_t{nb} * (m + 1);
    // A positive geometry word of the joint overrides the section of the first chord; the yield
    // stress still comes from that chord's material.
    const int geo = M.da(J, 4) > 0 ? M.da(J, 4) : M.MELGEO[chord1 - 1];
    const double* dim = JointModel::col(M.TCRGEO, M.MXGEPR, geo);
    const double fy = JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[chord1 - 1])[2];
    const double D = dim[1], T = dim[2], d = D - 2.0 * T;
    jb[0] = D;
    jb[1] = T;
    jb[2] = fy;
    jb[3] = jb[4] = jb[5] = 0.0;
    jb[6] = fy * RingArea(D, d);
    // Plastic moment of the ring: D = 0.5 and T = 0.02 give d = 0.46 and fy * 0.00461. A zero
    // thickness gives 0.
    jb[7] = D > d ? fy * (D * D * D - d * d * d) / 6.0 : 0.0;
    jb[8] = chord1;
    // The unit is judged from the size of the yield stress: 355, 3.55e5 and 3.55e8 all become 355
    // when multiplied by their factor.
    jb[9] = fy < 1000.0 ? 1.0 : (fy < 1.0e6 ? 0.001 : 1.0e-6);
    jb[10] = M.da(J, 3);
    jb[11] = P[2];
    jb[12] = P[0];
    jb[13] = P[1];
}

void JNT_MkMref(int, int LPU, int& IERR) {
    not_yet_available(LPU, "JNT_FORM 3 (joint springs)", 0, IERR);
}
void JntIso(int, int LPU, int& IERR) {
    not_yet_available(LPU, "CHJOINT ISO/NORSOK capacities", 0, IERR);
}
void JNTUSR(int, int LPU, int& IERR) {
    not_yet_available(LPU, "CHJOINT user-joint springs", 0, IERR);
}
void JNTUSP(int, int LPU, int& IERR) {
    not_yet_available(LPU, "CHJOINT brace-material springs", 0, IERR);
}
int JNTBMT(int, int, int LPU, int& IERR) {
    not_yet_available(LPU, "CHJOINT brace materials", 0, IERR);
    return 0;
}
void Jnt_StdCurve(double*, double, double, double, const double*, int LPU, int& IERR) {
    not_yet_available(LPU, "JNT_FORM 1 (brace spring curves)", 0, IERR);
}

} // namespace zerin::standin

namespace zerin {

const GroutServices& grout_services() {
    static const GroutServices table{.Jnt_GetBrace = standin::Jnt_GetBrace,
                                     .JntGro = standin::JntGro,
                                     .Jnt_GroutSpri = standin::Jnt_GroutSpri};
    return table;
}

} // namespace zerin
