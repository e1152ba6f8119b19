#include "elements/joint/joint_curves.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "elements/section/section_math.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// Group of the last call of each look-up, which a word it does not know falls back on.
struct JointCurveGroups {
    int peak = 0, upeak = 0, pdelta = 0, deltap = 0; // 0 = no call yet
};
RunBlock<JointCurveGroups> JNTGRP;

constexpr int kMslPoints = 12, kApiPoints = 5;
constexpr int kMaxPoints = (kJointCurveWords - 3) / 2; // pairs one record holds

// The group of DOF, or the remembered one for a word the routine does not know; KNOWN says which.
int pick_group(std::string_view DOF, int& SAVED, bool& KNOWN) {
    const int g = jntDofGroup(DOF);
    KNOWN = g != 0;
    if (KNOWN) SAVED = g;
    return SAVED;
}

void dof_error(int LPU, const char* LEAVING, int& IERR) {
    for (const std::string& l :
         {std::string(), std::string("  *** ERROR IN JNTMSL ***"),
          std::string("      JOINT DEGREE OF FREEDOM IS NEITHER "),
          std::string("      \"axC\" NOR \"axT\" NOR \"ipb\" NOR \"opb\""),
          std::string("      LEAVING ") + LEAVING, std::string(), std::string(), std::string()})
        unit_write(LPU, l);
    IERR = -1;
}

// The curve function of group G of CAP; no group (G < 1) gives 0 for every value.
struct CurveFunction {
    bool known = false;
    double qpk = 0.0;  // peak load Qu*Qf
    double c = 0.0;    // drop parameter
    double a = 0.0;    // 1 + 1/sqrt(c)
    double rate = 0.0; // S/k: deformation scale
    CurveFunction(const double* CAP, int G, double D, double FY) {
        if (G < 1) return;
        const double* w = CAP + 6 * (G - 1);
        const double s = G <= 2 ? w[3] * FY * D : w[3] * FY;
        known = true;
        qpk = w[0] * w[3];
        c = w[1];
        a = 1.0 + 1.0 / std::sqrt(c);
        rate = s / w[2];
    }
    double load(double DELTA) const {
        if (!known) return 0.0;
        const double t = 1.0 - a * std::exp(-DELTA / rate);
        return qpk * (1.0 - c * t * t);
    }
    double deformation(double P) const {
        if (!known) return 0.0;
        // a load above the peak has no point on the rising branch: it is given the peak's deformation
        const double r = std::max(0.0, (1.0 - P / qpk) / c);
        return -rate * std::log((1.0 + std::sqrt(r)) / a);
    }
};

// The curve function of DOF's group for the load and deformation look-ups; a word they do not know is
// reported and takes the group of the look-up's previous call.
CurveFunction function_of(std::string_view DOF, int& SAVED, const double* CAP, double D, double FY, int LPU,
                          int& IERR) {
    bool known = false;
    const int g = pick_group(DOF, SAVED, known);
    if (!known) dof_error(LPU, "jntMSLPdelta", IERR);
    return CurveFunction(CAP, g, D, FY);
}

// The points of a curve record: pairs are written while the record has room and counted always.
class CurvePoints {
public:
    explicit CurvePoints(double* CURVE) : curve_(CURVE) {}
    void add(double X, double Y) {
        if (n_ < kMaxPoints) {
            curve_[3 + 2 * n_] = X;
            curve_[4 + 2 * n_] = Y;
        }
        ++n_;
    }
    bool room() const { return n_ < kMaxPoints; }
    // Words 1 to 3; more than LIMIT points (or than the record holds) is a fault of the generator.
    void close(double STIFF, double F, int LIMIT, int LPU, int& IERR) const {
        curve_[0] = STIFF;
        curve_[1] = F;
        curve_[2] = std::min(n_, kMaxPoints);
        if (n_ <= LIMIT) return;
        for (const char* l :
             {"", "  *** ERROR IN jntMSLcurv ***",
              "      Programming error in the generation of joint curves",
              "      Number of curve points exceed maximum no. of points", "      LEAVING jntMSLcurv"})
            unit_write(LPU, l);
        IERR = -1;
    }

private:
    double* curve_;
    int n_ = 0;
};

// The MSL and NORSOK curves. FIRST_CRACK: a given peak deformation below the function's peak keeps the
// peak load (else the load at upk becomes the peak); TAIL: the last load of the tension curve over F
// per unit of Qpk/F.
void closed_form_curve(std::string_view DOF, double D, double FY, const double* CAP, double* CURVE,
                       bool FIRST_CRACK, double TAIL, int LPU, int& IERR) {
    const double tol = sp(0.001f);
    auto P = [&](double x) { return jntMSLPdelta(DOF, x, D, FY, CAP, LPU, IERR); };

    // -- peak, first point and the given peak deformation --
    double qpk = jntMSLpeak(DOF, CAP, LPU, IERR);
    double dpk = jntMSLdeltaP(DOF, qpk, D, FY, CAP, LPU, IERR);
    double f = sp(0.6f) * qpk;
    double d1 = jntMSLdeltaP(DOF, f, D, FY, CAP, LPU, IERR);
    const double upk = jntMSLupeak(DOF, CAP, LPU, IERR);
    double qu = P(upk);
    if (upk < dpk) {
        dpk = upk;
        if (FIRST_CRACK) {
            qu = qpk;
            if (d1 > sp(0.9f) * upk) {
                d1 = sp(0.9f) * upk;
                f = P(d1);
            }
        } else {
            qpk = qu;
        }
    }
    const double r = upk - d1;
    CurvePoints pts(CURVE);
    pts.add(d1, 1.0);
    auto at = [&](double x) { pts.add(x, P(x) / f); };

    // -- interior points: the peak close to point 1, in the middle, with a drop, or a flat top --
    if (d1 + sp(0.15f) * r > dpk) {
        at((dpk + d1) / 2.0);
        pts.add(dpk, qpk / f);
        for (int i = 1; i <= 6; ++i) at(dpk + i * (upk - dpk) / 8.0);
    } else if (dpk < d1 + sp(0.67f) * r) {
        double x = d1, s = (dpk - d1) / 5.0;
        do {
            x += s;
            at(x);
            if (x + s > (1.0 + tol) * dpk) s = (upk - dpk) / 4.0;
        } while (x + s < (1.0 - tol) * upk && pts.room());
    } else if ((qpk - qu) / qpk > sp(0.01f)) {
        for (int i = 1; i <= 7; ++i) at(d1 + i * (dpk - d1) / 8.0);
        pts.add(dpk, qpk / f);
    } else {
        for (int i = 1; i <= 8; ++i) at(d1 + i * r / 9.0);
    }
    at(upk);

    // -- the end of the curve by degree of freedom --
    switch (jntDofGroup(DOF)) {
    case 2:
        pts.add(5.0 * upk, sp(0.33f) * qpk / f);
        pts.add(15.0 * upk, TAIL * qpk / f);
        break;
    case 1:
        pts.add(2.0 * upk, qu / f);
        pts.add(0.5 * D, qu / f);
        break;
    case 3:
    case 4:
        pts.add(2.0 * upk, qu / f);
        pts.add(sp(1.57f), qu / f);
        break;
    default:
        break;
    }
    pts.close(f / d1, f, kMslPoints, LPU, IERR);
}

} // namespace

int jntDofGroup(std::string_view DOF) {
    std::string w;
    for (char ch : DOF.substr(0, 3)) w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (DOF.size() > 3 && DOF.find_first_not_of(' ', 3) != std::string_view::npos) return 0;
    if (w == "axc") return 1;
    if (w == "axt") return 2;
    if (w == "ipb") return 3;
    if (w == "opb") return 4;
    return 0;
}

double jntMSLpeak(std::string_view DOF, const double* CAP, int, int&) {
    bool known = false;
    const int g = pick_group(DOF, JNTGRP->peak, known);
    return g < 1 ? 0.0 : CAP[6 * (g - 1)] * CAP[6 * (g - 1) + 3];
}

double jntMSLupeak(std::string_view DOF, const double* CAP, int, int&) {
    bool known = false;
    const int g = pick_group(DOF, JNTGRP->upeak, known);
    return g < 1 ? 0.0 : CAP[6 * (g - 1) + 5];
}

double jntMSLPdelta(std::string_view DOF, double DELTA, double D, double FY, const double* CAP, int LPU,
                    int& IERR) {
    return function_of(DOF, JNTGRP->pdelta, CAP, D, FY, LPU, IERR).load(DELTA);
}

double jntMSLdeltaP(std::string_view DOF, double P, double D, double FY, const double* CAP, int LPU,
                    int& IERR) {
    return function_of(DOF, JNTGRP->deltap, CAP, D, FY, LPU, IERR).deformation(P);
}

double jntMSLstiff(std::string_view DOF, double D, double FY, double SCALE, double QU, double C, double K,
                   int LPU, int& IERR) {
    const int g = jntDofGroup(DOF);
    if (g == 0) {
        dof_error(LPU, "jntMSLstiff", IERR);
        return 0.0;
    }
    const double s = 2.0 * QU * K * (1.0 + std::sqrt(C));
    return g <= 2 ? s / (D * FY * SCALE) : s / (FY * SCALE);
}

void jntMSLcurv(std::string_view DOF, double D, double FY, double, const double* CAP, double* CURVE, double,
                std::string_view LEVEL, int LPU, int& IERR) {
    closed_form_curve(DOF, D, FY, CAP, CURVE, LEVEL.substr(0, 4) == "fcra", 0.0, LPU, IERR);
}

void jntNORcurv(std::string_view DOF, double D, double FY, double, const double* CAP, double* CURVE, double,
                std::string_view, int LPU, int& IERR) {
    closed_form_curve(DOF, D, FY, CAP, CURVE, true, sp(0.01f), LPU, IERR);
}

void jntAPIcurv(std::string_view DOF, double D, double, double, const double* CAP, double* CURVE, double,
                int LPU, int& IERR) {
    const double qpk = jntMSLpeak(DOF, CAP, LPU, IERR), upk = jntMSLupeak(DOF, CAP, LPU, IERR);
    const double f = sp(0.75f) * qpk, top = qpk / f;
    CurvePoints pts(CURVE);
    pts.add(sp(0.001f) * D, 1.0);
    pts.add(sp(0.01f) * D, top);
    pts.add(upk, top);
    switch (jntDofGroup(DOF)) {
    case 2:
        pts.add(5.0 * upk, sp(0.33f) * top);
        pts.add(15.0 * upk, 0.0);
        break;
    case 1:
        pts.add(2.0 * upk, top);
        pts.add(sp(0.5f) * D, top);
        break;
    case 3:
    case 4:
        pts.add(2.0 * upk, top);
        pts.add(sp(1.57f), top);
        break;
    default:
        break;
    }
    pts.close(f / (sp(0.001f) * D), f, kApiPoints, LPU, IERR);
}

} // namespace zerin
