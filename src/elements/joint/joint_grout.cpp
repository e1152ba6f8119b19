#include "elements/joint/joint_grout.hpp"

#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/joint/joint_spring_defs.hpp"
#include "elements/section/joint_connections.hpp"
#include "elements/section/section_geometry.hpp"
#include "elements/section/section_math.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/phase_state.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {

namespace {

constexpr int kGroutRule = -1001; // rule code of a grouted joint
constexpr int kMaterialsPerBrace = 5;
constexpr double kElastoPlasticCurve = 4.0; // the curve kind of an elasto-plastic curve (ELPLCURV)
constexpr int kLoadPathForm = 3;            // joint formulation whose springs the classification rebuilds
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

void JntGro(std::string_view FORM, std::string_view TYPE, double THETA, double D, double T, double d,
            double t, double& CIPB, double& COPB, double& CAX, double& CTEN, double A, int LPU, int& IERR) {
    auto error = [&](const std::string& WHAT) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN JntGro ***");
        unit_write(LPU, "      " + WHAT);
        IERR = -1;
    };
    const bool iso = FORM == "ISO";
    if (FORM != "MSL" && !iso) return error("  Illegal Formulation :" + std::string(FORM));
    // -- geometry ratios, the beta factor and the chord factors --
    const double beta = d / D, gamma = D / (2.0 * T), tau = t / T, s = std::sin(THETA);
    const double ka = (1.0 / s + 1.0) / 2.0;
    const double qb = beta < sp(0.6f) ? 1.0 : sp(0.3f) / (beta * (1.0 - sp(0.833f) * beta));
    const double a2 = gamma * A * A;
    const double qf_ax = 1.0 - sp(0.04914f) * a2, qf_ipb = 1.0 - sp(0.07371f) * a2,
                 qf_opb = 1.0 - sp(0.034398f) * a2;
    // -- strength factors by joint type --
    const char type = TYPE.empty() ? ' ' : TYPE[0];
    const double bg = beta * gamma;
    double qu_opb = 0.0;
    if (type == 'Y')
        qu_opb = 1.5 * bg * qb;
    else if (type == 'K' || (type == 'X' && !iso))
        qu_opb = 1.5 * bg * std::sqrt(qb);
    else if (type == 'X')
        qu_opb = 1.5 * beta * tau / std::sqrt(qb);
    else
        return error("  Illegal Joint Type  :" + std::string(1, type));
    const double t2 = T * T;
    CAX = 2.5 * bg * qf_ax * ka * t2 / s;
    CIPB = 1.5 * bg * qf_ipb * t2 * d / s;
    COPB = qu_opb * qf_opb * t2 * d / s;
    CTEN = 1.2 * RingArea(d, d - 2.0 * t);
}

void Jnt_GroutSpri(int IEL, int, double FY, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA,
                   std::int32_t* MATYP, double RS, double& CTEN, double& CAX, double& CIPB, double& COPB,
                   double D, int, int&) {
    double packed = RS, r = 0.0, s = 0.0;
    PK2REA(packed, r, s, 2);
    // without the defaults a zero capacity factor would make the fraction r/s infinite
    joint_curve_parameters(r, s);
    const double f = r / s;
    for (double* c : {&CTEN, &CAX, &CIPB, &COPB}) *c *= s;
    const double ct = CTEN * FY, cax = CAX * FY, cipb = CIPB * FY, copb = COPB * FY;
    auto row_at = [&](int M) { return TMAPA + static_cast<std::int64_t>(MXMAPR) * (M - 1); };
    const double* spring = row_at(MELMAT[IEL - 1]);
    auto curve = [&](int C) {
        const int m = nint_code(spring[C - 1]);
        ZERIN_REQUIRE(m >= 1, "grouted joint spring without a curve row");
        MATYP[m - 1] = 2;
        return row_at(m);
    };
    Jnt_StdCurve2(curve(1), D, cax, ct, f, 0.0, 0.0, 0.0, 0.0);
    Jnt_StdCurve(curve(5), 1.0, cipb, f, 0.0, 0.0, 0.0, 0.0);
    Jnt_StdCurve(curve(6), 1.0, copb, f, 0.0, 0.0, 0.0, 0.0);
    double* shear = curve(2);
    const double a = 1000.0 * ct / D;
    const double pts[4] = {-a, -1.0, a, 1.0};
    shear[7] = 2.0;
    std::copy(pts, pts + 4, shear + 8);
    // A grouted joint yields and unloads as every joint spring does, with a permanent set: its curves
    // are elasto-plastic. The linear shear curve too, as one spring cannot mix elasto-plastic and
    // hyperelastic curves (on its one segment and the segment's extension it is the same line).
    for (int c : {1, 2, 5, 6}) curve(c)[0] = kElastoPlasticCurve;
}

const GroutServices& grout_services() {
    static const GroutServices table{
        .Jnt_GetBrace = Jnt_GetBrace, .JntGro = JntGro, .Jnt_GroutSpri = Jnt_GroutSpri};
    return table;
}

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
        // The springs of formulation 3 and above take their capacities from the load-path rule of
        // the joint classification, for which no grouted capacities are built: a grouted chord there
        // would leave the joint with its ungrouted capacities unnoticed.
        if (form >= kLoadPathForm)
            return fail(LPU,
                        head + "\n    Joint ID       :" + ed::I(M.MNPEX[node - 1], 8) +
                            " ,  grouted chords under JNT_FORM" + ed::I(form, 3) +
                            "\n    The grouted joint rule builds the springs of JNT_FORM 0 or 1 only",
                        IERR);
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
            // -- the brace record, the joint's chord words and the capacities per unit yield stress --
            const int words = nint_code(r[2]);
            ZERIN_REQUIRE(words <= kGroutBraceWords, "brace records longer than the grouted rule reads");
            double brace[kGroutBraceWords] = {};
            ZERIN_SERVICE(SV, Jnt_GetBrace)(j, k, brace, M.TJPD, M.MPTJPD);
            const double* jw = r + 3 + nb + static_cast<std::int64_t>(words) * nb; // J(n) = jw[n - 1]
            double cipb = 0.0, copb = 0.0, cax = 0.0, cten = 0.0;
            int e = 0;
            // no chord load exists when the joints are set up
            ZERIN_SERVICE(SV, JntGro)
            ("MSL", kTypes[t - 1], brace[2], jw[0], jw[1], brace[0], brace[1], cipb, copb, cax, cten, 0.0,
             LPU, e);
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
                M.MELTYP[E - 1] = kBeamSpringType;
                // a curve spring of the element-type path, whose state the status update carries
                // from step to step (the joint element's own formulation code would leave it out)
                if (M.MELMOD != nullptr) M.MELMOD[E - 1] = 0;
                MCOUNT += kMaterialsPerBrace;
            }
            M.da(j, 5) = kGroutRule;
            M.MJNTFORM[j - 1] = 1;
            // the curves are scaled with the chord's yield stress, which the spring material keeps
            const double fy = jw[2];
            ZERIN_SERVICE(SV, Jnt_GroutSpri)
            (E, k, fy, M.MXMAPR, M.MELMAT, M.TMAPA, M.MATYP, M.SRSJNT[j - 1], cten, cax, cipb, copb, jw[0],
             LPU, e);
            if (e != 0) return fail(LPU, head, IERR);
            sec[1] = cax;
            sec[5] = cipb;
            sec[6] = copb;
            JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[E - 1])[9] = fy;
        }
    }
    M.NMA = MCOUNT;
}

void Jnt_Grout00_phase(ModelPhase& M) {
    JointModel J = joint_model(M);
    const int nconn = M.geti(key::nConnect);
    int m = M.JNTLAST;
    const int mxjntopt = M.geti(key::MXJNTOPT);
    // the option words of every joint, and the grout marks of the elements (read at the chords)
    Jnt_Grout00(J, view_head(M.ints("MJNTOPT"), std::int64_t{mxjntopt} * J.NJOINT), mxjntopt,
                view_head(M.ints("MELGROUT"), J.NEL), nconn, m, M.LPU, M.IERR);
    if (M.IERR == 0) M.puti(key::NMA, J.NMA);
}

} // namespace zerin
