#include "elements/joint/joint_init.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/section/section_geometry.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace jr = joint_record_word;

constexpr double kNoGap = -9999.9;
constexpr int kCurveType = 2; // material type of a curve row

// The model's unit of stress in N/mm2, for the joint formulas written in N/mm2. The chord's Young's
// modulus gives its decade whatever the units of force and length (steel's 2.1E5 N/mm2: kN/mm2 gives
// 1000, kN/m2 0.001, N/m2 1E-6), where the yield stress in that unit is a steel's (50 to 2000 N/mm2); a
// yield stress alone cannot tell 0.355 kN/mm2 from 355 N/mm2. Otherwise the yield stress's size decides:
// N/mm2 below 1000, kN/m2 below 1e6, N/m2 from there on.
double stress_unit_factor(double E, double FY) {
    if (E > 0.0 && FY > 0.0 && std::isfinite(E)) {
        const double unit = std::pow(10.0, std::round(std::log10(2.1e5 / E)));
        if (FY * unit >= 50.0 && FY * unit <= 2000.0) return unit;
    }
    return FY < 1000.0 ? 1.0 : (FY < 1.0e6 ? 0.001 : 1.0e-6);
}

} // namespace

void JNT_Ini_MJCD(int J, int NB, int& ICONN, int NODE, std::int32_t* MJCD, const std::int32_t* MPMJCD,
                  int IELFST, int CODE, int LPU, int& IERR) {
    for (int i = 1; i <= NB; ++i) {
        std::int32_t* c = MJCD + MPMJCD[ICONN++] - 1;
        if (c[jr::kJoint] != J || c[jr::kNode] != NODE || c[jr::kCode] != CODE)
            return fail_in(LPU, "JNT_Ini_MJCD", IERR);
        c[jr::kSpring] = IELFST + i - 1;
        c[jr::kBrace] = i;
    }
}

void JNT_Ini_JPD(const JointPropertyInput& S, const JointPropertyTables& P, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int J = S.J, NB = S.NB, ICHORD = S.ICHORD, KIND = S.KIND, J11 = S.J11, IGEO = S.IGEO, NODE = S.NODE;
    const double J12 = S.J12, J13 = S.J13, J14 = S.J14;
    const int* BRACES = S.BRACES;
    const double *ANGLES = S.ANGLES, *POSITIONS = S.POSITIONS;
    const int MXGEPR = P.MXGEPR, MXMAPR = P.MXMAPR, NGAPS = P.NGAPS;
    double* TJPD = P.TJPD;
    const double *TCRGEO = P.TCRGEO, *TMAPA = P.TMAPA;
    const std::int32_t *MPTJPD = P.MPTJPD, *MELGEO = P.MELGEO, *MELMAT = P.MELMAT, *GAPS = P.GAPS;
    double* r = TJPD + MPTJPD[J - 1] - 1;
    if (nint_code(r[jr::kKind]) != KIND || nint_code(r[jr::kBraceCount]) != NB)
        return fail_in(LPU, "JNT_Ini_JPD", IERR);
    // the chord-load factors of the capacity rules divide by J(14): a negative divisor would raise the
    // capacity under chord load, zero would make it NaN
    if (!(J14 > 0.0)) {
        fail_in(LPU, "JNT_Ini_JPD", IERR);
        unit_write(LPU, "      Chord-load divisor (CHJOINT value 7) of joint" + ed::I(J, 6) +
                            " is not positive:" + ed::E(J14, 12, 3, 0, 1));
        return;
    }
    const int m = nint_code(r[jr::kBraceWords]);
    ZERIN_REQUIRE(m >= 19, "brace records without the user gap word");
    auto geo = [&](int G) { return TCRGEO + static_cast<std::ptrdiff_t>(MXGEPR) * (G - 1); };
    auto mat = [&](int E) { return TMAPA + static_cast<std::ptrdiff_t>(MXMAPR) * (MELMAT[E - 1] - 1); };
    for (int i = 1; i <= NB; ++i) {
        const int e = BRACES[i - 1];
        r[jr::kBraces + i - 1] = e;
        double* w = r + jr::brace_record(NB, m, i);
        const double* dim = geo(MELGEO[e - 1]);
        const double* mt = mat(e);
        w[jr::kDiameter] = dim[1];
        w[jr::kThickness] = dim[2];
        w[jr::kAngle] = static_cast<double>(1.5708f) - std::abs(ANGLES[i - 1]);
        std::copy(POSITIONS + 3 * (i - 1), POSITIONS + 3 * i, w + jr::kPosition);
        w[jr::kForce] = 0.0;
        w[jr::kYield] = mt[2];
        w[jr::kYoung] = mt[0];
        w[jr::kBraceWord10] = 0.0;
        w[jr::kGap] = TBLKUP(NODE, e, GAPS, NGAPS);
    }
    double* jw = r + jr::joint_words(NB, m); // J(n) = jw[n - 1]
    const double* dim = geo(IGEO > 0 ? IGEO : MELGEO[ICHORD - 1]);
    const double fy = mat(ICHORD)[2], young = mat(ICHORD)[0];
    const double D = dim[1], T = dim[2], d = D - 2.0 * T;
    jw[jr::kChordD] = D;
    jw[jr::kChordT] = T;
    jw[jr::kChordYield] = fy;
    jw[jr::kN1] = jw[jr::kMy1] = jw[jr::kMz1] = 0.0;
    jw[jr::kSquashLoad] = fy * RingArea(D, d);
    jw[jr::kPlasticMoment] = D > d ? fy * (D * D * D - d * d * d) / 6.0 : 0.0;
    jw[jr::kChord1] = ICHORD;
    jw[jr::kUnitFactor] = stress_unit_factor(young, fy);
    jw[jr::kChord2] = J11;
    jw[jr::kCombination] = J12;
    jw[jr::kLevel] = J13;
    jw[jr::kDivisor] = J14;
}

void JNT_MkMref(int IELFST, int& MCOUNT, int NB, int CODE, int MXMAPR, std::int32_t* MELMAT, double* TMAPA,
                std::int32_t* MATYP, int NMA, int LPU, int& IERR) {
    const long need = static_cast<long>(MCOUNT) + static_cast<long>(kRowsPerJointSpring) * NB;
    // the rows come from the materials reserved for the joints; the exponents need 45 words a row
    if (need > NMA || MXMAPR < kJointExponentWord + 4) {
        fail_in(LPU, "JNT_MkMref", IERR);
        if (need > NMA)
            unit_write(LPU, "      Joint spring rows up to" + ed::I(need, 8) +
                                " beyond the materials booked:" + ed::I(NMA, 8));
        else
            unit_write(LPU, "      Material rows of" + ed::I(MXMAPR, 4) + " words cannot hold the exponents");
        return;
    }
    // interaction exponents by capacity code: API (and any other code), ISO/MSL and NORSOK
    static constexpr double kApi[5] = {1.75, 0.0, 1.0, 1.0, 1.0};
    static constexpr double kIso[5] = {1.0, 0.0, 2.0, 2.0, 1.0};
    const double* exps = (CODE == -4 || CODE == -6) ? kIso : kApi;
    for (int i = 1; i <= NB; ++i) {
        const int m0 = MCOUNT;
        for (int k = 1; k <= kRowsPerJointSpring; ++k) {
            double* row = table_row(TMAPA, MXMAPR, m0 + k);
            std::fill(row, row + MXMAPR, 0.0);
            MATYP[m0 + k - 1] = k == 1 ? kSpringMaterial : kCurveType;
            if (k >= 2) row[curve_word::kKind] = 2.0;
        }
        double* spring = table_row(TMAPA, MXMAPR, m0 + 1);
        // axial, two shears on one row, torsion, in-plane and out-of-plane bending
        const int comp[6] = {m0 + 2, m0 + 5, m0 + 5, m0 + 6, m0 + 3, m0 + 4};
        std::copy(comp, comp + 6, spring + spring_word::curve_of(1));
        std::copy(exps, exps + 5, spring + kJointExponentWord - 1);
        MELMAT[IELFST + i - 2] = m0 + 1;
        for (int k : {5, 6}) {
            double* row = table_row(TMAPA, MXMAPR, m0 + k);
            const double stiff[4] = {-1.0e6, -1.0, 1.0e6, 1.0}; // (force, deformation) pairs
            row[curve_word::kPointCount] = 2.0;
            std::copy(stiff, stiff + 4, row + curve_word::kPoints);
        }
        MCOUNT = m0 + kRowsPerJointSpring;
    }
}

double TBLKUP(int KEY1, int KEY2, const std::int32_t* TABLE, int N) {
    if (N <= 0 || TABLE == nullptr) return kNoGap;
    for (int i = 0; i < N; ++i)
        if (TABLE[3 * i + 1] == KEY1 && TABLE[3 * i + 2] == KEY2) return TABLE[3 * i] / 1.0e6;
    double p = kNoGap, q = kNoGap;
    for (int i = 0; i < N; ++i) {
        const std::int32_t* t = TABLE + 3 * i;
        if (t[2] == 0 && t[1] == KEY1)
            p = t[0] / 1.0e6;
        else if (t[1] == 0)
            q = t[0] / 1.0e6;
    }
    if (p > -1000.0) return p;
    return q > -1000.0 ? q : kNoGap;
}

void Jnt_GetBrace(int J, int I, double* OUT, const double* TJPD, const std::int32_t* MPTJPD) {
    const double* p = TJPD + MPTJPD[J - 1] - 1;
    const int nb = nint_code(p[jr::kBraceCount]), m = nint_code(p[jr::kBraceWords]);
    ZERIN_REQUIRE(I >= 1 && I <= nb, "brace beyond the joint's braces");
    const double* from = p + jr::brace_record(nb, m, I);
    std::copy(from, from + m, OUT);
}

} // namespace zerin
