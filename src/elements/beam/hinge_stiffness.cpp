#include "elements/beam/hinge_stiffness.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/shape_stiffness.hpp"
#include "elements/section/yield_surface.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// One hinge end's quantities of the tangent: gradient a, K a (u), a' K (v), residual r, denominator d.
struct Hinge {
    double a[6] = {};
    double u[12] = {};
    double v[12] = {};
    double r = 0.0;
    double d = 0.0;
};

void el01s2_error(int LPU, const char* name) {
    unit_write(LPU, std::string("**** EL01S2 : ERROR RETURN FROM ") + name);
}

// Gradient, residual and denominator of the hinge at end IEND (offset o = 0 or 6); false after a
// failure (its line written, IERR negative).
bool hinge_end_terms(const double* F, double* ELP, const double* SEC, const HingeEnd& E, const double* C,
                     int DENTSW, const SurfaceImpact& IMP, int ITER, int ITYPE, int LPU, int IEND, int p,
                     double* TDENT, const double* RSCPAR, const double* EK, const double* DQL, double* EKH,
                     Hinge& h, int& IERR) {
    const int o = 6 * (IEND - 1);
    int ierr = 0;
    EL01SH(F, ELP, SEC, E.H, E.DCUR, E.DINIT, IEND, EKH, LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        el01s2_error(LPU, "EL01SH");
        return false;
    }
    // Dent words of the position: depth p, value p+3, history p+6, angle p+9 (a box record's first four).
    DentCopy dent(TDENT, p);
    double dnthis = TDENT[12 + p];
    double dloc = 0.0, f = 0.0, rimp = 0.0;
    // The mid node of a left half is evaluated as a midspan position.
    const int iendfl = IEND == 2 && p == 3 ? 0 : 1;
    EL01PL(F + o, ELP, SEC, RSCPAR, E.YSO, E.ZYB, ITYPE, 1, dent.at(iendfl, IEND, dnthis, E.UPL), 0, DENTSW,
           IMP, dloc, f, h.a, rimp, LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        el01s2_error(LPU, "EL01PL");
        return false;
    }
    if (ITYPE == 1) TDENT[p + 5] = dent.hist;
    const double* Kc = EK;
    for (int i = 1; i <= 12; ++i) {
        double s = 0.0, t = 0.0;
        for (int j = 1; j <= 6; ++j) {
            s += Kc[(i - 1) + 12 * (o + j - 1)] * h.a[j - 1];
            t += h.a[j - 1] * Kc[(o + j - 1) + 12 * (i - 1)];
        }
        h.u[i - 1] = s;
        h.v[i - 1] = t;
    }
    h.r = -rimp;
    h.d = 0.0;
    for (int j = 0; j < 6; ++j) {
        h.r += h.a[j] * (DQL[o + j] + C[o + j]);
        h.d += h.a[j] * h.u[o + j] + h.a[j] * h.a[j] * EKH[o + j];
    }
    if (DENTSW == 1) {
        EL01RS(LPU, ITYPE, IEND, dent.box, F + o, h.a, h.d, ierr);
        if (ierr != 0) {
            IERR = -1;
            el01s2_error(LPU, "RSCSTF");
            return false;
        }
    }
    if (ITER > 0) h.r -= f;
    return true;
}

// Rank-one update of a single hinge: K -= u v'/d, DQL += lambda u, TRLA = (a, v/d).
void single_hinge(const Hinge& h, const HingeEnd& E, double* EK, double* DQL) {
    for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i) k12(EK, i, j) -= h.u[i - 1] * h.v[j - 1] / h.d;
    const double lam = -h.r / h.d;
    *E.LAMBDA = lam;
    for (int j = 0; j < 12; ++j) DQL[j] += lam * h.u[j];
    std::copy(h.a, h.a + 6, E.TRLA);
    for (int j = 0; j < 12; ++j) E.TRLA[6 + j] = h.v[j] / h.d;
}

// Two hinges whose conditions are linearly dependent (both ends yield in the same mode, as a brace
// pulled purely axially on a joint capacity with no bending): the 2 x 2 system is singular and its
// solution would be 0/0. One condition then holds the mode: the more violated hinge makes the
// rank-one update, and each hinge keeps half of that mode's multiplier so that both stay active.
void dependent_hinges(const Hinge& h1, const Hinge& h2, const HingeEnd& E1, const HingeEnd& E2, double* EK,
                      double* DQL) {
    const bool first = -h1.r / h1.d >= -h2.r / h2.d;
    const Hinge& h = first ? h1 : h2;
    for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i) k12(EK, i, j) -= h.u[i - 1] * h.v[j - 1] / h.d;
    const double lam = -h.r / h.d;
    for (int j = 0; j < 12; ++j) DQL[j] += lam * h.u[j];
    const Hinge* hs[2] = {&h1, &h2};
    const HingeEnd* es[2] = {&E1, &E2};
    for (int k = 0; k < 2; ++k) {
        *es[k]->LAMBDA = -0.5 * hs[k]->r / hs[k]->d;
        std::copy(hs[k]->a, hs[k]->a + 6, es[k]->TRLA);
        for (int j = 0; j < 12; ++j) es[k]->TRLA[6 + j] = 0.5 * hs[k]->v[j] / hs[k]->d;
    }
}

} // namespace

void EL01S2(const double* F, const HingeElement& B, const HingeEnd& E1, const HingeEnd& E2,
            const double* TEMPI, int DENTSW, const SurfaceImpact& IMP, int ITER, int LPU, int D, int K,
            double* EK, double* DQL, double* EKH, int& IERR) {
    // The body reads the fields under their own short names.
    double *ELP = B.ELP, *TDENT = B.TDENT;
    const double *SEC = B.SEC, *PROPS = B.PROPS, *RSCPAR = B.RSCPAR;
    const int MXGEPR = B.MXGEPR, ITYPE = B.ITYPE;
    IERR = 0;
    double C[12] = {};
    if (ITER == 0) HINGTC(K, ITYPE, TEMPI, ELP, PROPS, MXGEPR, E1.BSO, E2.BSO, F, C);
    Hinge h1, h2;
    if (K != 2) {
        if (!hinge_end_terms(F, ELP, SEC, E1, C, DENTSW, IMP, ITER, ITYPE, LPU, 1, 1, TDENT, RSCPAR, EK, DQL,
                             EKH, h1, IERR))
            return;
        if (K == 1) {
            single_hinge(h1, E1, EK, DQL);
            return;
        }
    }
    if (!hinge_end_terms(F, ELP, SEC, E2, C, DENTSW, IMP, ITER, ITYPE, LPU, 2, D, TDENT, RSCPAR, EK, DQL, EKH,
                         h2, IERR))
        return;
    if (K == 2) {
        single_hinge(h2, E2, EK, DQL);
        return;
    }
    // -- two hinges: the 2 x 2 system of the multipliers --
    double c12 = 0.0, c21 = 0.0;
    for (int i = 0; i < 6; ++i) {
        c12 += h1.a[i] * h2.u[i];
        c21 += h2.a[i] * h1.u[6 + i];
    }
    const double det = h1.d * h2.d - c12 * c21;
    if (!(std::fabs(det) > 1e-10 * std::fabs(h1.d * h2.d))) return dependent_hinges(h1, h2, E1, E2, EK, DQL);
    double w1[12], w2[12];
    for (int j = 0; j < 12; ++j) {
        w1[j] = (h2.d * h1.v[j] - c12 * h2.v[j]) / det;
        w2[j] = (h1.d * h2.v[j] - c21 * h1.v[j]) / det;
    }
    for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i) k12(EK, i, j) -= h1.u[i - 1] * w1[j - 1] + h2.u[i - 1] * w2[j - 1];
    const double l1 = -(h2.d * h1.r - c12 * h2.r) / det;
    const double l2 = -(h1.d * h2.r - c21 * h1.r) / det;
    *E1.LAMBDA = l1;
    *E2.LAMBDA = l2;
    for (int j = 0; j < 12; ++j) DQL[j] += l1 * h1.u[j] + l2 * h2.u[j];
    std::copy(h1.a, h1.a + 6, E1.TRLA);
    std::copy(w1, w1 + 12, E1.TRLA + 6);
    std::copy(h2.a, h2.a + 6, E2.TRLA);
    std::copy(w2, w2 + 12, E2.TRLA + 6);
}

void HINGTC(int K, int ITYPE, const double* TEMPI, const double* ELP, const double* PROPS, int MXGEPR,
            const double* BSO1, const double* BSO2, const double* F, double* C) {
    std::fill(C, C + 12, 0.0);
    if (std::fabs(TEMPI[0]) <= 1e-10 && std::fabs(TEMPI[1]) <= 1e-10 && std::fabs(TEMPI[2]) <= 1e-10) return;
    const bool end1 = K != 2, end2 = K != 1;
    const double e =
        ELP[beam_word::kYield] != 0.0 ? ELP[beam_word::kYieldChange] / ELP[beam_word::kYield] : 0.0;
    for (int i = 0; i < 6; ++i) {
        if (end1) C[i] = e * (F[i] - BSO1[i]);
        if (end2) C[6 + i] = e * (F[6 + i] - BSO2[i]);
    }
    // -- I-sections with their own temperature-dependent property block at word ib --
    const int ib = nint_code(ELP[beam_word::kOptionBlock]);
    if (ITYPE != 2 || ib < 1 || PROPS == nullptr || nint_code(PROPS[ib - 1]) <= 0 ||
        std::fabs(TEMPI[2]) <= 1e-10)
        return;
    const double* ref = PROPS + (ib + 1);
    const double* chg = ref + MXGEPR;
    // Axial force with the area, the two moments with their plastic moduli.
    const int comp[3] = {0, 4, 5}, word[3] = {0, 4, 5};
    for (int c = 0; c < 3; ++c) {
        const double ratio = ref[word[c]] != 0.0 ? chg[word[c]] / ref[word[c]] : 0.0;
        const int i = comp[c];
        if (end1) C[i] += ratio * (F[i] - BSO1[i]);
        if (end2) C[6 + i] += ratio * (F[6 + i] - BSO2[i]);
    }
}

void EL01SH(const double* F, const double* ELP, const double* SEC, const double* H, double DCUR, double DINIT,
            int IEND, double* EKH, int LPU, int& IERR) {
    IERR = 0;
    const double L = ELP[beam_word::kLength], E = ELP[beam_word::kYoung], fy = ELP[beam_word::kYield];
    if (L < 1e-15) {
        ZERERR("EL01SH", -101, 0, 0, L, 0.0, "Zero element length.   L = ", 0, LPU);
        IERR = -1;
        return;
    }
    const double Myp = SEC[4] * fy, Mzp = SEC[5] * fy;
    if (Myp < 1e-15 || Mzp < 1e-15) {
        ZERERR("EL01SH", -102, 0, 0, Myp, Mzp, "Incorrect moment capacities.  Myp / Mzp = ", 0, LPU);
        IERR = -1;
        return;
    }
    double ref[6] = {E * SEC[0] / L,
                     12 * E * SEC[3] / (L * L * L),
                     12 * E * SEC[2] / (L * L * L),
                     E * SEC[1] / L,
                     E * SEC[2] / L,
                     E * SEC[3] / L};
    // Bending terms with the far end's moment: this end's words o, the far end's words f.
    const int o = 6 * (IEND - 1), far = 6 - o;
    const double myp = F[o + 4] > 1e-15 ? Myp : -Myp;
    const double mzp = F[o + 5] > 1e-15 ? Mzp : -Mzp;
    ref[4] = 6.0 * ref[4] / (2.0 - F[far + 4] / myp);
    ref[5] = 6.0 * ref[5] / (2.0 - F[far + 5] / mzp);
    const double delta = DINIT - DCUR;
    constexpr double mask[6] = {1, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        const double factor = delta < 1e-15 ? 1e20 : (DCUR / delta * H[2 * i + 1] + 1.0) * H[2 * i];
        EKH[o + i] = factor * ref[i] * mask[i];
    }
}

void EL01RS(int LPU, int ITYPE, int IEND, const double* REC, const double* FE, const double* A, double& DEN,
            int& IERR) {
    IERR = 0;
    if (ITYPE != 3) return;
    const int id = std::abs(nint_code(REC[0]));
    if (id == 0) return;
    if (id != 1 && id != 2) {
        ZERERR("EL01RS", -117, id, 0, 0.0, 0.0, "Illegal local buckling ID  ", 0, LPU);
        IERR = -1;
        return;
    }
    const double c = IEND == 1 ? -FE[0] : FE[0];
    // A record without buckling data (a zero divisor) adds nothing instead of an infinite term.
    const double r1 = c < 0.0 && REC[4] != 0.0 ? -c / REC[4] * REC[5] : 0.0;
    const int m = id == 1 ? 4 : 5; // My or Mz
    const double r2 = REC[6] != 0.0 ? std::fabs(FE[m]) / REC[6] * REC[7] : 0.0;
    DEN += (r1 * A[0] + r2 * A[m]) * A[m];
}

} // namespace zerin
