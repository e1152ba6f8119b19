#include "elements/joint/joint_grout.hpp"

#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/joint/joint_connections.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "records/phase_state.hpp"

namespace zerin {

namespace {

constexpr int kGroutRule = -1001;  // rule code of a grouted joint
constexpr int kSpringType = 491;   // a joint element turned into a spring
constexpr int kSpringMaterial = 3; // material type of a spring material
constexpr int kMaterialsPerBrace = 5;
constexpr const char* kTypes[] = {"Y ", "K ", "KT", "X "}; // joint-type codes 1-4

// The message TEXT (lines separated by line feeds) on the listing; IERR := -1.
void fail(int LPU, const std::string& TEXT, int& IERR) {
    std::int32_t unit[1] = {LPU};
    TRCSTR(unit, -1, std::string_view(TEXT), "Store");
    IERR = -1;
}

// Word W of joint J's option row.
int option(const std::int32_t* MJNTOPT, int MXJNTOPT, int J, int W) {
    return MJNTOPT[static_cast<std::int64_t>(MXJNTOPT) * (J - 1) + W - 1];
}

bool grouted(const JointModel& M, const std::int32_t* MJNTOPT, int MXJNTOPT, const std::int32_t* MELGROUT,
             int J) {
    const int s = option(MJNTOPT, MXJNTOPT, J, 3);
    if (s == 1) return true;
    if (s != 0 || option(MJNTOPT, MXJNTOPT, J, 2) != 0) return false;
    const int c1 = M.da(J, 2), c2 = M.da(J, 3);
    // a joint without a second chord has no grouted chord pair
    return c1 >= 1 && c2 >= 1 && MELGROUT[c1 - 1] * MELGROUT[c2 - 1] > 0;
}

} // namespace

void Jnt_Grout00(JointModel& M, const std::int32_t* MJNTOPT, int MXJNTOPT, const std::int32_t* MELGROUT,
                 int NCONN, int& MCOUNT, int LPU, int& IERR, const GroutServices& SV) {
    const std::string head = "*** ERROR IN Jnt_Grout00 ***";
    for (int j = 1; j <= M.NJOINT; ++j) {
        if (!grouted(M, MJNTOPT, MXJNTOPT, MELGROUT, j)) continue;
        // the joint's own formulation decides for all its braces, also after the first is grouted
        const int form = M.MJNTFORM[j - 1];
        const double* r = M.TJPD + M.MPTJPD[j - 1] - 1;
        const int nb = nint_code(r[1]);
        const int node = M.da(j, 1);
        for (int k = 1; k <= nb; ++k) {
            const int c = Jnt_FindConn(j, k, M.MJCD, M.MPMJCD, NCONN);
            const int E = c > 0 ? Jnt_ConnElem(c, M.MJCD, M.MPMJCD) : 0;
            const std::string ids = head + "\n    Joint ID       :" + ed::I(M.MNPEX[node - 1], 8) +
                                    " ,  Brace ID       :" + ed::I(E > 0 ? M.MELEX[E - 1] : 0, 8);
            if (E < 1) return fail(LPU, ids, IERR);
            double* sec = JointModel::col(M.TGEPA, M.MXGEPR, M.MELGEO[E - 1]);
            const int t = nint_code(sec[15]);
            if (t == 0) continue; // not a tubular joint section
            if (t < 1 || t > 4) return fail(LPU, ids, IERR);
            double data[kGroutBraceWords] = {}, cap[4] = {}, strength = 0.0;
            int e = 0;
            ZERIN_SERVICE(SV, Jnt_GetBrace)(j, k, c, M, data, LPU, e);
            if (e == 0) ZERIN_SERVICE(SV, JntGro)(kTypes[t - 1], "MSL", data, cap, strength, LPU, e);
            if (e != 0) return fail(LPU, ids, IERR);
            if (form != 1) {
                if (M.NMA < MCOUNT + kMaterialsPerBrace)
                    return fail(
                        LPU, head + "\n    NMA Exceeded            \n    NMA            =" + ed::I(M.NMA, 6),
                        IERR);
                const int m = MCOUNT;
                double* spring = JointModel::col(M.TMAPA, M.MXMAPR, m + 1);
                const int curves[6] = {m + 2, m + 3, m + 3, m + 3, m + 4, m + 5};
                for (int w = 0; w < 6; ++w) spring[w] = curves[w];
                M.MATYP[m] = kSpringMaterial;
                M.MELMAT[E - 1] = m + 1;
                M.MELTYP[E - 1] = kSpringType;
                MCOUNT += kMaterialsPerBrace;
            }
            M.da(j, 5) = kGroutRule;
            M.MJNTFORM[j - 1] = 1;
            ZERIN_SERVICE(SV, Jnt_GroutSpri)(E, k, M, M.SRSJNT[j - 1], cap, LPU, e);
            if (e != 0) return fail(LPU, head, IERR);
            sec[1] = cap[0];
            sec[5] = cap[1];
            sec[6] = cap[2];
            JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[E - 1])[9] = strength;
        }
    }
    M.NMA = MCOUNT;
}

void Jnt_Grout00_phase(ModelPhase& M) {
    JointModel J = joint_model(M);
    const int nconn = M.geti("nConnect");
    int m = M.JNTLAST;
    Jnt_Grout00(J, M.ints("MJNTOPT").data(), M.geti("MXJNTOPT"), M.ints("MELGROUT").data(), nconn, m, M.LPU,
                M.IERR);
    if (M.IERR == 0) M.puti("NMA", J.NMA);
}

} // namespace zerin
