// Plastic interaction functions of I-, box and L-sections.
#include "elements/section/i_box_sections.hpp"

#include <algorithm>
#include <cmath>

#include "common/element_words.hpp"
#include "common/transformations.hpp"
#include "elements/section/section_math.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

constexpr double kSqrt3I = 1.7320507764816284; // sqrt(3) of the I-section models
constexpr double kSqrt3B = 1.7320510149002075; // sqrt(3) of the box and L-section models

Ref1<const double> section_view(const double* SEC) {
    return {SEC, 20, "TGEPA"};
}

} // namespace

// Picks the sign that moves X towards 0.5 or -0.5, whichever lies on its own side: 0.2 steps up,
// 0.8 down, -0.8 up and -0.2 down. A small step thus neither crosses zero nor pushes a ratio past
// 1.
double ratio_step(double X, double STEP) {
    if (X >= 0.0) return X <= 0.5 ? STEP : -STEP;
    return X <= -0.5 ? STEP : -STEP;
}

// Returns a 1-based component number, so callers subtract 1 before indexing; 0 marks an unknown
// name, and the match is case-sensitive.
int force_component(std::string_view NAME) {
    static constexpr std::string_view names[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    for (int i = 0; i < 6; ++i)
        if (NAME == names[i]) return i + 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// I-sections
// ---------------------------------------------------------------------------------------------

void YLDPOL(int, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F, double* G) {
    if (MODE == -1) return;
    const auto s = section_view(SEC);
    const double fy = RELPA[beam_word::kYield];
    const double Np = fy * s(1), Myp = fy * s(5), Mzp = fy * s(6);
    const double Vyp = fy * s(7) / kSqrt3I, Vzp = fy * s(8) / kSqrt3I;
    const double wy = s(16), wz = s(17);
    const double n = FN[0] / Np, my = FN[4] / Myp, mz = FN[5] / Mzp;
    const double qy = wy * FN[1] / Vyp, qz = wz * FN[2] / Vzp;
    const double n2 = n * n, my2 = my * my, mz2 = mz * mz;
    double phi = sp(1.15f) * n2 + my2 + mz2 * mz2 + sp(3.67f) * n2 * my2 + 3.0 * n2 * n2 * n2 * mz2 +
                 sp(4.65f) * my2 * my2 * mz2 + std::pow(qy, 8) + std::pow(qz, 8);
    // The floor keeps the power -0.75 in the gradient finite for an unloaded section; F is then
    // 1e-5 - 1, just above -1.
    phi = std::max(phi, sp(1e-20f));
    // The fourth root flattens the polynomial. An axial ratio of 0.5 alone gives phi = 1.15 * 0.25
    // = 0.2875 and F = 0.732 - 1 = -0.268.
    F = std::pow(phi, 0.25) - 1.0;
    if (MODE != 1) return;
    const double c = 0.25 * std::pow(phi, -0.75);
    G[0] = c * (sp(2.3f) * n + sp(7.34f) * n * my2 + 18.0 * std::pow(n, 5) * mz2) / Np;
    // wy, wz applied: the function uses qy = wy Qy/Vyp, so its derivative carries wy.
    G[1] = 8.0 * c * std::pow(qy, 7) * wy / Vyp;
    G[2] = 8.0 * c * std::pow(qz, 7) * wz / Vzp;
    // Torsion does not enter phi, so its derivative is exactly zero.
    G[3] = 0.0;
    G[4] = c * (2.0 * my + sp(7.34f) * n2 * my + sp(18.6f) * my2 * my * mz2) / Myp;
    G[5] = c * (4.0 * mz2 * mz + 6.0 * n2 * n2 * n2 * mz + sp(9.3f) * my2 * my2 * mz) / Mzp;
}

void YLDSC2(int, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F, double* G) {
    if (MODE == -1) return;
    const auto s = section_view(SEC);
    const double fy = RELPA[beam_word::kYield];
    const double A = s(1), h = s(11), Aw = s(12), Af2 = s(13), e = s(14), wz = s(17);
    const double Af1 = A - Aw - Af2;
    const double Mp = fy * s(5);
    const double Vzp = fy * s(8) / kSqrt3I;

    // -- orientation: the mirrored case My < 0 is the same section with N of opposite sign --
    const double sg = FN[4] >= 0.0 ? 1.0 : -1.0;
    // P is positive in compression when My >= 0. Signs of N and My flip together, and sg comes
    // back in G[0] and G[4] to undo this.
    const double P = -sg * FN[0];
    const double M = sg * FN[4];

    // -- plastic neutral axis from the first flange, in pure bending and under P --
    const double z0 = std::clamp((Aw + Af2 - Af1) * h / (2.0 * Aw), 0.0, h);
    // Force balance over the web: P moves the axis by P h / (2 fy Aw). With equal flanges, Aw =
    // 40, h = 200 and P / fy = 20, z0 is 100 and z is 50. Unlike z0 it is not clamped, since a
    // value outside 0..h tells which flange holds the axis.
    const double z = (Aw + Af2 - Af1 - P / fy) * h / (2.0 * Aw);

    double T, zc;
    if (z < 0.0) { // in the first flange
        // T is the moment used up by shifting the axis away from z0. The linear term vanishes when
        // z is exactly 0, so this case joins the web case without a jump; the second flange does
        // the same at z = h.
        T = (z0 / h) * (z0 / h) * fy * Aw * h / Mp + (P + fy * (Af1 - Aw - Af2)) * z0 / Mp;
        zc = 0.0;
    } else if (z > h) { // in the second flange
        T = (1.0 - z0 / h) * (1.0 - z0 / h) * fy * Aw * h / Mp + (fy * (Af2 - Af1 - Aw) - P) * (h - z0) / Mp;
        zc = h;
    } else { // in the web
        T = ((z0 - z) / h) * ((z0 - z) / h) * fy * Aw * h / Mp;
        zc = z;
    }
    const double phi = P * (e - z0) / Mp + M / Mp + T;
    const double qz = wz * FN[2] / Vzp;
    F = std::sqrt(phi * phi + std::pow(qz, 4)) - 1.0;
    if (MODE != 1) return;
    const double R = phi / (F + 1.0);
    // Differentiating T with respect to P turns the lever e - z0 into e - zc in all three cases,
    // which is why zc is pinned to 0 or h when the axis is in a flange. The minus sign comes from
    // P = -sg N.
    G[0] = -sg * R * (e - zc) / Mp;
    G[1] = 0.0;
    // wz of word 17: the function uses qz = wz Qz/Vzp (the shear factor about y would break dF/dQz).
    G[2] = 2.0 * wz * std::pow(qz, 3) / (Vzp * (F + 1.0));
    G[3] = 0.0;
    G[4] = sg * R / Mp;
    G[5] = 0.0;
}

void TPLSEC(int MODE, int ITYPE, const double* FN, int, const double* ESEC, const double* RELPA, double& F,
            double* G, int M, int LPU, int& IERR) {
    if (MODE == -1 || ITYPE != 2) return;
    TPLCIR(ITYPE, MODE, M, FN, ESEC, RELPA, F, G, LPU, IERR);
    if (IERR < 0) {
        unit_write(LPU, "**** ERROR IN ROUTINE  -  TPLSEC ");
        unit_write(LPU, "**** Detected in routine TPLCIR ");
    }
}

void TPLCIR(int, int MODE, int M, const double* FN, const double* ESEC, const double* RELPA, double& F,
            double* G, int LPU, int&) {
    // Only M = 1 has a model; for another value F and G keep what the caller had in them.
    if (M == 1) YLDSC2(LPU, MODE, FN, ESEC, RELPA, F, G);
}

// ---------------------------------------------------------------------------------------------
// Box sections
// ---------------------------------------------------------------------------------------------

double BOXFUN(int, double RN, double QY, double QZ, double RMX, double RMY, double RMZ, double AY,
              double AZ) {
    const double my2 = RMY * RMY, mz2 = RMZ * RMZ, qy2 = QY * QY, qz2 = QZ * QZ;
    const double root = std::sqrt(my2 + mz2 + sp(0.2f) * std::sqrt((my2 + qz2) * (mz2 + qy2)) + qy2 * qy2 +
                                  qz2 * qz2 + RMX * RMX);
    // The two exponents act only through their mean. An unloaded section gives -1, and the surface
    // is at 0.
    return std::pow(std::fabs(RN), (AY + AZ) / 2.0) + root - 1.0;
}

double box_exponent(double AV, double A) {
    // A shear area of half the total gives 1.54. A share of 0.2 would give 1.0 and is raised to
    // 1.1; 0.8 would give 2.08 and is cut to 2.
    return std::clamp(sp(1.8f) * AV / A + sp(0.64f), sp(1.1f), 2.0);
}

void box_interaction(int MODE, const double* R, const double* CAP, double AY, double AZ, double& F,
                     double* G) {
    F = BOXFUN(0, R[0], R[1], R[2], R[3], R[4], R[5], AY, AZ);
    if (MODE != 1) return;
    // The sign of the axial ratio sets the step threshold of every component.
    const double threshold = R[0] < 0.0 ? -0.5 : 0.5;
    double r[6];
    for (int i = 0; i < 6; ++i) {
        // A ratio of zero gets a zero derivative. A one-sided step would invent a slope there: in
        // an unloaded section, moving RMY from 0 to 0.01 raises the root by 0.01, a slope of 1.
        if (std::fabs(R[i]) < sp(1e-15f)) {
            G[i] = 0.0;
            continue;
        }
        // Ratios up to the threshold step up, larger ones down. With N >= 0, 0.3 goes to 0.31 and
        // 0.8 to 0.79; with N < 0, 0.3 goes to 0.29.
        const double d = threshold - R[i] >= 0.0 ? sp(0.01f) : -sp(0.01f);
        std::copy(R, R + 6, r);
        r[i] += d;
        // Dividing by the step gives the derivative by the ratio, and dividing by the capacity
        // turns it into one by the force. r is copied afresh for each component, so only one ratio
        // is displaced at a time.
        G[i] = (BOXFUN(0, r[0], r[1], r[2], r[3], r[4], r[5], AY, AZ) - F) / d / CAP[i];
    }
}

void YLDEXP(int, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F, double* G) {
    if (MODE == -1) return;
    const auto s = section_view(SEC);
    const double fy = RELPA[beam_word::kYield];
    const double ay = box_exponent(s(7), s(1)), az = box_exponent(s(8), s(1));
    // The order must match FN: axial force, two shears, torsion, two moments. The shear and
    // torsion entries carry the sqrt(3) of the shear yield stress.
    const double cap[6] = {fy * s(1),           fy * s(7) / kSqrt3B, fy * s(8) / kSqrt3B,
                           fy * s(9) / kSqrt3B, fy * s(5),           fy * s(6)};
    double r[6];
    for (int i = 0; i < 6; ++i) r[i] = FN[i] / cap[i];
    box_interaction(MODE, r, cap, ay, az, F, G);
}

// ---------------------------------------------------------------------------------------------
// L-sections
// ---------------------------------------------------------------------------------------------

void YLDSC5(int ITYPE, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F,
            double* G, int LPU) {
    if (ITYPE == 5) SECL(LPU, MODE, FN, SEC, RELPA, F, G);
}

void SECL(int LPU, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F, double* G) {
    if (MODE == -1) return;
    const auto s = section_view(SEC);
    const double theta = s(12);

    // -- forces into the principal axes --
    const double ang[3] = {theta, 0.0, 0.0};
    double T[9];
    int ierr = 0;
    ANGDCM(ang, T, LPU, ierr);
    double fp[6];
    std::copy(FN, FN + 6, fp);
    VECTRN(fp, T, 6, 2, LPU, ierr);
    // A rotation about x of two 3-vectors cannot fail; a failure here is a bug, not bad input.
    ZERIN_ASSERT(ierr == 0, "principal axes of an L-section");
    // For a positive angle, components 2 and 5 change sign before the ratios are formed; the
    // gradient below has to repeat this before it is turned back.
    if (theta > 0.0) {
        fp[1] = -fp[1];
        fp[4] = -fp[4];
    }

    // -- ratios to the capacities --
    const double fy = RELPA[beam_word::kYield];
    double cap[6] = {fy * s(1),           fy * s(7) / kSqrt3B, fy * s(8) / kSqrt3B,
                     fy * s(9) / kSqrt3B, fy * s(5),           fy * s(6)};
    double r[6];
    for (int i = 0; i < 6; ++i) {
        // A capacity of zero or less becomes 1, so the ratio is the plain force and nothing is
        // divided by zero. LDGAM receives the same array, which keeps value and gradient
        // consistent.
        if (cap[i] <= 0.0) cap[i] = 1.0;
        r[i] = fp[i] / cap[i];
    }
    F = GAML(LPU, r, ierr);
    if (ierr != 0) {
        unit_write(LPU, "******ERROR IN SECL********");
        unit_write(LPU, "  *** ERROR RETURN FROM GAML ****");
        return;
    }
    if (MODE != 1) return;

    // -- gradient in the principal axes, then back to the element axes --
    double gp[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    static constexpr int comps[3] = {1, 5, 6};
    static constexpr std::string_view names[3] = {"Fx", "My", "Mz"};
    for (int k = 0; k < 3; ++k) {
        gp[comps[k] - 1] = LDGAM(names[k], r, cap, LPU, ierr);
        if (ierr != 0) {
            unit_write(LPU, "******ERROR IN SECL********");
            unit_write(LPU, "  *** ERROR RETURN FROM LDGAM ****");
            return;
        }
    }
    // Components 2 and 5 entered with changed sign; their derivatives change sign back, otherwise
    // the gradient would not be the derivative of F for a positive principal angle.
    if (theta > 0.0) {
        gp[1] = -gp[1];
        gp[4] = -gp[4];
    }
    VECTRN(gp, T, 6, 1, LPU, ierr);
    ZERIN_ASSERT(ierr == 0, "L-section gradient back to element axes");
    // G is written only here, so an error return above leaves the caller's gradient as it was.
    std::copy(gp, gp + 6, G);
}

double GAML(int, const double* R, int& IERR) {
    IERR = 0;
    const double n = R[0], my = R[4], mz = R[5];
    const double a = std::fabs(n);
    // Fitted coefficients c0, c1 (|n|), c2 (n^2), c3 (|n|^3), c4 (n^4), cS (sin 2 pi |n|), cC (cos 2 pi n).
    static constexpr float coef[5][7] = {
        {0.7279f, 0.1038f, 6.64667f, -13.6904f, 7.0038f, -0.03586f, 0.1554f},    // A
        {-0.04262f, -0.445f, 3.07857f, -3.6351f, 1.0002f, -0.06855f, 0.04262f},  // B
        {-0.009195f, 0.3133f, -1.8183f, 1.4675f, 0.0455f, -0.07293f, 0.00919f},  // Cc
        {1.5186f, -1.9165f, -16.3988f, 42.0945f, -23.8371f, 0.3236f, -0.5536f},  // D
        {1.61772f, -0.5039f, 2.8671f, -2.6321f, -0.00476f, 0.06688f, 0.05107f}}; // G
    const double twopi = sp(6.2831855f);
    // Using n here and a in the sine makes no difference to symmetry: the cosine is even, so the
    // five fitted values depend on |n| alone.
    const double S = std::sin(twopi * a), C = std::cos(twopi * n);
    double X[5];
    for (int k = 0; k < 5; ++k) {
        const float* c = coef[k];
        X[k] = sp(c[0]) + sp(c[1]) * a + sp(c[2]) * n * n + sp(c[3]) * a * a * a + sp(c[4]) * n * n * n * n +
               sp(c[5]) * S + sp(c[6]) * C;
    }
    const double XA = X[0], XB = X[1], XC = X[2], XD = X[3], XG = X[4];
    // Smallest at |n| = 0.9, where it is 1.2; without axial force it is 8.395 * 0.81 + 1.2, about
    // 8.
    const double K = sp(8.395f) * (sp(0.9f) - a) * (sp(0.9f) - a) + sp(1.2f);
    const double P = XC + sp(0.7071f) * (my + XA * mz + XB);
    const double Q = sp(0.7071f) * (XA * mz - my + XB) / XG;
    const double sg = n >= 0.0 ? 1.0 : -1.0;
    // The cubic part P^3 - 3 P Q^2 repeats three times around the P-Q plane, and sg reverses it
    // between tension and compression. The sign of n enters the result only through sg.
    const double V = (XD - 1.0) * sp(4.0f / 27.0f) * K * K * K + sg * P * P * P - 3.0 * sg * P * Q * Q +
                     K * (P * P + Q * Q);
    // Scales the unloaded section to about -1: there XD is 0.965, K is 8 and P and Q nearly
    // vanish, so V is -0.035 * 4/27 * 512 = -2.655.
    const double scale = sp(2.65481f);
    if (a <= sp(0.8f)) return V / scale;
    // The added term is 0 at |n| = 0.8, so this range joins the one before without a jump. Above 1
    // the moments drop out and the value stays positive, for example 0.2 / 2.65481 = 0.075 at |n|
    // = 1.2.
    if (a <= 1.0) return (V + (a - sp(0.8f)) / 2.0) / scale;
    return ((a - sp(0.8f)) / 2.0) / scale;
}

double LDGAM(std::string_view NAME, const double* R, const double* CAP, int LPU, int& IERR) {
    const int i = force_component(NAME);
    if (i == 0) {
        // IERR is set only for an unknown name and is not cleared otherwise, so the caller has to
        // start it at 0.
        IERR = -1;
        return 0.0;
    }
    // The step is a change of the ratio, not of the force, and its sign is chosen to keep the
    // displaced point on the same side of zero.
    const double step = ratio_step(R[i - 1], sp(0.01f));
    double r[6];
    std::copy(R, R + 6, r);
    r[i - 1] += step;
    int ierr = 0; // a closed-form fit: GAML never fails
    const double f1 = GAML(LPU, r, ierr);
    const double f0 = GAML(LPU, R, ierr);
    // A one-sided difference; dividing by the signed step keeps its direction right for steps down
    // as well. Components that GAML does not read give exactly 0.
    return (f1 - f0) / (step * CAP[i - 1]);
}

} // namespace zerin
