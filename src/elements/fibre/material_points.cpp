#include "elements/fibre/material_points.hpp"

#include <cmath>
#include <string>

#include "common/nearest_integer.hpp"
#include "elements/fibre/fibre_trace.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// State words (1-based) of the elasto-plastic kind.
enum StateWord {
    kUtil = 1,
    kRupt = 2,
    kTemp = 5,
    kStrain = 6,
    kPlast = 8,
    kTherm = 9,
    kDLam = 14,
    kAccum = 15,
    kStress = 16,
    kAlpha1 = 17,
    kAlpha2 = 18,
    kR1 = 19,
    kR2 = 20
};

double& w(double* S, int k) {
    return S[k - 1];
}
double w(const double* S, int k) {
    return S[k - 1];
}

// Reduction factor of property ID at T; 1 below 20 degrees.
double factor(std::string_view ID, double T, const int* MATDEP, const double* TMPDEP, int MXDPPR, int LPU,
              int& e) {
    if (T < 20.0) return 1.0;
    return TMPRED_2(ID, T, MATDEP, TMPDEP, MXDPPR, LPU, e);
}

void illegal(int LPU, std::string_view ROUTINE, int CODE, int& IERR) {
    unit_write(LPU, "*** ERROR IN " + std::string(ROUTINE) + " ***");
    unit_write(LPU, "    Illegal Material Type : " + ed::I(CODE, 6));
    IERR = -1;
}

} // namespace

void Mat_Point_01(double* SA, int, const double* PMAT, double T, double EPS, double& ET, double& SIG,
                  int MXDPPR, const int* MATDEP, const double* TMPDEP, int ISTAT, int IPNT, int ITER,
                  const double* SB, int LPU, int& IERR) {
    int e = 0;
    const double ry = factor("YIELD", T, MATDEP, TMPDEP, MXDPPR, LPU, e);
    const double rE = factor("EMOD", T, MATDEP, TMPDEP, MXDPPR, LPU, e);
    // Below 20 degrees at the point nothing is reduced, whatever the converged temperature was.
    const double rEB = T < 20.0 ? 1.0 : factor("EMOD", w(SB, kTemp), MATDEP, TMPDEP, MXDPPR, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Mat_Point_01 ***");
        IERR = -1;
        return;
    }
    const int code = nint_code(PMAT[5]);
    if (code != -1) return illegal(LPU, "Mat_Point_01", code, IERR);
    const double E = PMAT[0], g1 = PMAT[6], C1 = PMAT[7], g2 = PMAT[8], C2 = PMAT[9];
    const double b1 = PMAT[10], Q1 = PMAT[11], b2 = PMAT[12], Q2 = PMAT[13];
    const double ET0 = rE * E;
    // A yield stress reduced to nothing by heat yields at once (and stays finite).
    double sy = ry * PMAT[2];
    if (std::fabs(sy) < 0.001) sy = 0.001;

    const double deps = EPS - w(SB, kStrain);
    double strial = w(SB, kStress) + ET0 * deps;
    if (ITER == 0) strial += (rE / rEB - 1.0) * w(SB, kStress);
    const double a1B = w(SB, kAlpha1), a2B = w(SB, kAlpha2), RB = w(SB, kR1) + w(SB, kR2);
    const double ftrial = std::fabs(strial - (a1B + a2B)) - sy - RB;
    // Sense of flow. Beyond the surface the stress returns from the side where it lies, whatever the
    // sense of the strain increment (a converged state a hair outside, a modulus scaled by heat). Inside,
    // the strain increment tells loading from unloading; without one (a predictor) a point resting on
    // the surface goes on flowing in the sense of its stress.
    const double over = strial - (a1B + a2B);
    const double s = (ftrial > 0.0 || deps == 0.0) ? (over >= 0.0 ? 1.0 : -1.0) : (deps > 0.0 ? 1.0 : -1.0);
    auto hardening = [&](double a1) {
        return g2 * (C2 - s * a2B) + g1 * (C1 - s * a1) + b1 * (Q1 - w(SB, kR1)) + b2 * (Q2 - w(SB, kR2));
    };
    auto finish = [&](double sig) {
        SIG = sig;
        w(SA, kStrain) = EPS;
        w(SA, kStress) = sig;
        w(SA, kUtil) = std::fabs(sig / sy);
    };

    if (ftrial <= 0.0) {
        const double H = hardening(w(SA, kAlpha1));
        ET = (w(SB, kDLam) >= 1e-9 || ftrial >= -1e-4 * sy) ? ET0 * H / (ET0 + H) : ET0;
        // An elastic answer keeps the converged plastic words: an earlier iterate's return must not
        // stay in the current state.
        for (int k : {kPlast, kDLam, kAccum, kAlpha1}) w(SA, k) = w(SB, k);
        finish(strial);
        return;
    }
    // Plastic: safeguarded secant iteration on f(dlam) = 0.
    auto alpha1 = [&](double dl) { return (a1B + g1 * C1 * s * dl) / (1.0 + g1 * dl); };
    auto sigma = [&](double dl) { return strial - s * ET0 * dl; };
    auto f = [&](double dl) { return std::fabs(sigma(dl) - (alpha1(dl) + a2B)) - (sy + RB); };
    auto accept = [&](double dl) {
        const double a1 = alpha1(dl);
        w(SA, kTemp) = T;
        w(SA, kPlast) = w(SB, kPlast) + s * dl;
        w(SA, kTherm) = w(SB, kTherm);
        w(SA, 10) = w(SB, 10);
        w(SA, kDLam) = dl;
        w(SA, kAccum) = w(SB, kAccum) + dl;
        w(SA, kAlpha1) = a1;
        for (int k = kAlpha2; k <= kR2; ++k) w(SA, k) = w(SB, k);
        const double H = hardening(a1);
        ET = ET0 * H / (ET0 + H);
        finish(sigma(dl));
    };
    double dlPrev = 0.0, fPrev = ftrial;
    double dl = w(SB, kDLam) != 0.0 ? w(SB, kDLam) : 1.0e-9;
    for (int it = 1; it <= 20; ++it) {
        const double fv = f(dl);
        const double slope = -(fv - fPrev) / (dl - dlPrev);
        const double step = (std::fabs(slope) < 0.001 || std::fabs(fv) < 1e-4 * sy) ? 0.0 : fv / slope;
        const double next = (step > 0.0 || std::fabs(step) < std::fabs(dl)) ? dl + step : std::fabs(dl) / 2.0;
        dlPrev = dl;
        fPrev = fv;
        dl = next;
        if (std::fabs(step) < 1e-12 * std::fabs(dl)) {
            // The yield function holds the magnitude of the stress over the back stress, so it has a
            // second root where the stress has crossed to the far side of the surface; the secant
            // started from the last step's multiplier reaches it when that multiplier is far beyond
            // this step's (a point a hair outside its surface after a long plastic step: its tensile
            // stress returned as a compressive one). The return stays on the side it comes from.
            // (there the yield function falls from its trial value as the multiplier grows, and is
            // below zero at the multiplier of a return without hardening, trial value over modulus,
            // while the first back stress stays within its saturation)
            if (s * (sigma(dl) - (alpha1(dl) + a2B)) < 0.0) {
                auto g = [&](double x) { return s * (sigma(x) - (alpha1(x) + a2B)) - (sy + RB); };
                double lo = 0.0, hi = ftrial / ET0;
                for (int k = 0; k < 64 && g(hi) > 0.0; ++k) hi *= 2.0;
                for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
                    const double mid = 0.5 * (lo + hi);
                    (g(mid) > 0.0 ? lo : hi) = mid;
                }
                dl = 0.5 * (lo + hi);
            }
            accept(dl);
            return;
        }
    }
    // No stress to return: the caller must not take one.
    ET = E * 1.0e-6;
    unit_write(LPU, "*** ERROR IN Mat_Point_01 ***");
    unit_write(LPU, "    No convergence in the plastic return, station" + ed::I(ISTAT, 4) + "  point" +
                        ed::I(IPNT, 4));
    IERR = -1;
}

void Mat_Point_03(double* SA, int, const double* PMAT, double T, int MXDPPR, const int* MATDEP,
                  const double* TMPDEP, double EPS, double& ET, double& SIG, int LPU, int& IERR) {
    int e = 0;
    const double ry = factor("YIELD", T, MATDEP, TMPDEP, MXDPPR, LPU, e);
    const double rE = factor("EMOD", T, MATDEP, TMPDEP, MXDPPR, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Mat_Point_03 ***");
        IERR = -1;
        return;
    }
    const int code = std::fabs(PMAT[5]) < 10.0 ? nint_code(PMAT[5]) : 0;
    if (code != -3) return illegal(LPU, "Mat_Point_03", code, IERR);
    const double ET0 = rE * PMAT[0];
    const double s1 = ry * PMAT[2], e1 = s1 / ET0;
    const double s2 = ry * PMAT[6], e2 = PMAT[7];
    const double s3 = ry * PMAT[8], e3 = PMAT[9];
    if (!(e1 < e2 && e2 < e3)) {
        unit_write(LPU, "*** ERROR IN Mat_Point_03 ***");
        unit_write(LPU, "    Strains of the material curve do not increase");
        IERR = -1;
        return;
    }
    double E2 = (s2 - s1) / (e2 - e1);
    if (E2 < 0.0) E2 = ET0 / 10000.0;
    const double E3 = (s3 - s2) / (e3 - e2);
    const double a = std::fabs(EPS), sg = EPS < 0.0 ? -1.0 : 1.0;
    w(SA, kStrain) = EPS;
    if ((w(SA, kRupt) == 1.0 && EPS > 0.0) || EPS >= e3) {
        SIG = ET = 1.0e-10f;
        w(SA, kUtil) = 0.0;
        w(SA, kRupt) = 1.0;
    } else if (EPS >= e2) {
        SIG = s2 + (a - e2) * E3;
        ET = E3;
        w(SA, kUtil) = 1.0;
    } else if (a <= e1) {
        SIG = ET0 * EPS;
        ET = ET0;
        w(SA, kUtil) = std::fabs(SIG / s1);
    } else {
        // Beyond the elastic range on either side: the stress takes the sign of the strain.
        SIG = sg * (s1 + (a - e1) * E2);
        ET = E2;
        w(SA, kUtil) = 1.0;
    }
    w(SA, kStress) = SIG;
}

void CONS1D(int IPRINT, int LPU, int MADDR, int MTYP, double EF, const double* PMAT, double* RWMAT,
            int NRWMAT, double& CT, double& SF, int& IERR) {
    IERR = 0;
    trace_enter(IPRINT, LPU, "CONS1D", {{"MADDR", {double(MADDR)}}, {"MTYP", {double(MTYP)}}, {"EF", {EF}}});
    auto error = [&](int flag) {
        IERR = flag;
        trace_error(LPU, "CONS1D", flag, {{"MADDR", {double(MADDR)}}, {"MTYP", {double(MTYP)}}, {"EF", {EF}}},
                    {{"CT", {CT}}, {"SF", {SF}}});
    };
    if (MTYP != 10) return error(-2);
    int e = 0;
    ELAS1D(IPRINT, LPU, EF, PMAT, RWMAT, NRWMAT, CT, SF, e);
    if (e != 0) return error(-1);
    trace_leave(IPRINT, LPU, "CONS1D", {{"CT", {CT}}, {"SF", {SF}}});
}

void ELAS1D(int IPRINT, int LPU, double EF, const double* PMAT, double* RWMAT, int NRWMAT, double& CT,
            double& SF, int& IERR) {
    IERR = 0;
    trace_enter(IPRINT, LPU, "ELAS1D", {{"EF", {EF}}, {"PMAT", {PMAT[0]}}, {"NRWMAT", {double(NRWMAT)}}});
    const double E = PMAT[0];
    if (!(E > 0.0)) {
        IERR = -1;
        trace_error(LPU, "ELAS1D", -1, {{"EF", {EF}}, {"PMAT", {E}}, {"NRWMAT", {double(NRWMAT)}}},
                    {{"CT", {CT}}, {"SF", {SF}}, {"RWMAT", std::vector<double>(RWMAT, RWMAT + NRWMAT)}});
        return;
    }
    CT = E;
    SF = E * EF;
    if (NRWMAT >= 1) RWMAT[0] = EF;
    if (NRWMAT >= 2) RWMAT[1] = SF;
    trace_leave(IPRINT, LPU, "ELAS1D", {{"CT", {CT}}, {"SF", {SF}}});
}

} // namespace zerin
