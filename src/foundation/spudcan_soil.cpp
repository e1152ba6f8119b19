#include "foundation/spudcan_soil.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

namespace sand = spudcan_word::sand;
namespace clay = spudcan_word::clay;
using spudcan_word::kClaySoil;
using spudcan_word::kSandSoil;

// A constant the footing model holds in single precision.
constexpr double sp(float X) {
    return static_cast<double>(X);
}

void lines(int LPU, std::initializer_list<std::string> L) {
    for (const std::string& l : L) unit_write(LPU, l);
}

// The frame of the radius and stiffness messages: a blank line, the routine's error line, a blank
// line, then the text lines.
void radius_frame(int LPU, const char* ROUTINE, std::initializer_list<std::string> TEXT) {
    lines(LPU, {"", "     *** ERROR IN ROUTINE " + std::string(ROUTINE) + " ", ""});
    for (const std::string& l : TEXT) unit_write(LPU, "     " + l);
}

// -- the quantities the surfaces share --

struct Surface {
    bool clay = false;
    double R = 0, VPRE = 0, V = 0, v = 0; // effective radius, preload, vertical load, V / VPRE
    double H = 0, Mm = 0;                 // horizontal force, overturning moment
    double H0 = 0, M0 = 0;                // horizontal and moment capacities
    double thr = 0, theta = 0, w = 1;     // reference rotation, plastic rotation (bounded below), weight
    double alat = 0;                      // clay: RELPA(10) = 0.5 A_lat / R
};

// Embedment factor curves of clay: horizontal, vertical, rotational; with and without backfill. Each
// starts from the surface footing (d/R 0, factor 1): the elastic half-space, which embedment stiffens.
constexpr double kBackfill[3][12] = {{0, 1, 0.5, 1.49, 1, 1.71, 2, 1.92, 4, 2.06, 9, 2.06},
                                     {0, 1, 0.5, 1.21, 1, 1.41, 2, 1.70, 4, 2.00, 9, 2.00},
                                     {0, 1, 0.5, 1.64, 1, 2.05, 2, 2.31, 4, 2.41, 9, 2.41}};
constexpr double kNoBackfill[3][12] = {{0, 1, 0.5, 1.33, 1, 1.44, 2, 1.51, 4, 1.61, 9, 1.61},
                                       {0, 1, 0.5, 1.15, 1, 1.28, 2, 1.42, 4, 1.59, 9, 1.59},
                                       {0, 1, 0.5, 1.28, 1, 1.43, 2, 1.51, 4, 1.57, 9, 1.57}};

// V is the vertical load V = -F3; VPRE from RELPA(6); the clay's H0, M0 and rotational stiffness
// carry its strength and embedment, the sand's are fractions of the preload.
Surface surface(const double* F, const double* M, const double* RELPA, const double* UP, const double* C) {
    Surface s;
    s.clay = nint_code(M[spudcan_word::kSoilCode]) == kClaySoil;
    s.R = RELPA[spudcan_result_word::kEffectiveRadius];
    s.VPRE = RELPA[spudcan_result_word::kPreload];
    s.V = -F[2];
    s.v = s.V / s.VPRE;
    s.H = std::sqrt(F[0] * F[0] + F[1] * F[1]);
    s.Mm = std::sqrt(F[3] * F[3] + F[4] * F[4]);
    const double d2 = 2.0 * s.R;
    double kr = 0.0;
    if (s.clay) {
        s.H0 = M[clay::kShearStrength] * (kPi * s.R * s.R + 2.0 * M[clay::kLateralArea]);
        s.M0 = 0.1 * d2 * s.VPRE;
        double fh = 0, fv = 0, fr = 0;
        spudcan_embedment(M[clay::kEmbedment], M[spudcan_word::kRadius], nint_code(M[clay::kBackfill]), fh,
                          fv, fr);
        kr = fr * d2 * d2 * d2 * M[clay::kShearRotational] / (3.0 * (1.0 - M[clay::kPoisson]));
        s.alat = 0.5 * M[clay::kLateralArea] / s.R;
    } else {
        s.H0 = 0.12 * s.VPRE;
        s.M0 = 0.075 * d2 * s.VPRE;
        kr = d2 * d2 * d2 * M[sand::kShearRotational] / (3.0 * (1.0 - M[sand::kPoisson]));
    }
    s.thr = C[6] * s.VPRE * d2 / kr;
    s.theta = std::max(std::sqrt(UP[3] * UP[3] + UP[4] * UP[4]), 0.01 * s.thr);
    if (s.theta < s.thr) {
        const double u = 1.0 - s.theta / s.thr;
        s.w = std::sqrt(1.0 - u * u);
    }
    return s;
}

// d sqrt(...)/dFk = Fk / (scale^2 f): zero where the root itself is zero (no horizontal force and
// no moment), where the cone of the surface has no unique normal and the quotient would be 0/0.
double droot(double Fk, double scale, double f) {
    return f > 0.0 ? Fk / (scale * scale * f) : 0.0;
}

// Hardening terms dGAMMA/dUP(4,5) = (u / (w thr)) (G2 - G1) n(j) below the reference rotation, zero
// at and beyond it: dGAMMA/dtheta times the direction n of the plastic rotation, UP(4,5) / theta. Below
// the least rotation (0.01 thr, where the weight's slope is taken) the rotation grows along the flow
// direction G(4,5): a footing that first yields hardens from that slope instead of being left with no
// stiffness against moment.
void hardening(const Surface& s, double G1, double G2, const double* UP, const double* G, double* H) {
    H[0] = H[1] = 0.0;
    if (s.theta >= s.thr) return;
    const double u = 1.0 - s.theta / s.thr;
    const double rot = std::sqrt(UP[3] * UP[3] + UP[4] * UP[4]);
    const double* n = rot >= s.theta ? UP + 3 : G + 3;
    const double size = rot >= s.theta ? s.theta : std::sqrt(G[3] * G[3] + G[4] * G[4]);
    if (!(size > 0.0)) return;
    for (int j = 0; j < 2; ++j) H[j] = u / (s.w * s.thr) * (G2 - G1) * n[j] / size;
}

// The gradients of the alternative and the low-load clay surface are unbounded at V = 0 and
// V = VPRE: they take v within [1e-6, 1 - 1e-6] (the values and their checks keep the true v).
double clamped(double v) {
    return std::clamp(v, 1e-6, 1.0 - 1e-6);
}

// -- the vertical-load checks of the surfaces --

bool above_preload(const Surface& s, const char* ROUTINE, int LPU) {
    if (!(s.V > s.VPRE)) return false;
    lines(LPU,
          {"", "  ** ERROR IN " + std::string(ROUTINE) + " **", "", "",
           "  Vertical force exceeding vertical preload", "  the preload MUST be larger than the actual load",
           "  ==> Increase preload or decrease load" + ed::E(s.V, 10, 3) + ed::E(s.VPRE, 10, 3)});
    return true;
}

bool lifted(const Surface& s, const char* ROUTINE, bool WITH_V, int LPU) {
    if (!(s.V < 0.0)) return false;
    lines(LPU, {"", "  ** ERROR IN " + std::string(ROUTINE) + " **", "", "",
                "  Vertical force in spudcan NEGATIVE ",
                "  spudcan lifted from ground !!  " + (WITH_V ? ed::E(s.V, 10, 3) : std::string())});
    return true;
}

// The checks of the SNAME-form and alternative surfaces: IFAIL 0, or -1 (with the lines) when the
// vertical load lies outside 0 .. VPRE.
bool within_preload(const Surface& s, const char* ROUTINE, bool WITH_V, int LPU, int& IFAIL) {
    IFAIL = 0;
    if (!above_preload(s, ROUTINE, LPU) && !lifted(s, ROUTINE, WITH_V, LPU)) return true;
    IFAIL = -1;
    return false;
}

// The SNAME-form inner and outer surfaces and their roots.
struct TwoSurfaces {
    double f1, f2, G1, G2;
};

TwoSurfaces sname(const Surface& s, const double* C) {
    const double h = s.H / s.H0;
    const double m1 = s.Mm / (C[0] * s.M0), m2 = s.Mm / (C[3] * s.M0);
    TwoSurfaces t;
    t.f1 = std::sqrt(h * h + m1 * m1);
    t.f2 = std::sqrt(h * h + m2 * m2);
    t.G1 = t.f1 - C[1] * s.v * (1.0 - std::pow(s.v, C[2]));
    t.G2 = t.f2 - C[4] * s.v * (1.0 - std::pow(s.v, C[5]));
    return t;
}

// The low-load clay surface: mobilisations a_h, a_m and the scaled forces.
struct LowLoad {
    double ah, am, Y, X1, X2, f1, f2;
};

LowLoad low_load(const Surface& s, const double* M, const double* C, double v) {
    LowLoad q;
    const double alpha = M[clay::kAdhesion];
    q.ah = alpha + 2.0 * (1.0 - alpha) * v;
    q.am = nint_code(M[clay::kSuction]) == 0 ? std::max(4.0 * v * (1.0 - v), 0.05) : q.ah;
    q.Y = s.H / (q.ah * s.H0);
    q.X1 = s.Mm / (q.am * C[0] * s.M0);
    q.X2 = s.Mm / (q.am * s.M0);
    q.f1 = std::sqrt(q.X1 * q.X1 + q.Y * q.Y);
    q.f2 = std::sqrt(q.X2 * q.X2 + q.Y * q.Y);
    return q;
}

// Surface parameters C1 .. C8 of the material (set on every call of the yield function).
void parameters(const double* M, bool CLAY, double* C) {
    const double c8 = CLAY ? M[clay::kFlowC8] : M[sand::kFlowC8];
    C[0] = CLAY ? (M[clay::kInnerC1] > 0.0 ? M[clay::kInnerC1] : 0.5)
                : (M[sand::kInnerC1] > sp(0.01f) ? M[sand::kInnerC1] : 0.3);
    C[1] = 4.0;
    C[2] = 1.0;
    C[3] = 1.0;
    C[4] = 4.0;
    C[5] = 1.0;
    C[6] = CLAY ? (M[clay::kRotationC7] > 0.0 ? M[clay::kRotationC7] : 1.0)
                : (M[sand::kRotationC7] > sp(0.01f) ? M[sand::kRotationC7] : 1.4);
    C[7] = c8 >= sp(1.001f) && c8 <= sp(2.001f) ? c8 : 1.0;
}

} // namespace

// -- effective radius --

void GETRE(double* M, double& REFF, int LPU, int& IERR) {
    const int code = nint_code(M[spudcan_word::kSoilCode]);
    if (code == kClaySoil) {
        REFF = M[spudcan_word::kRadius];
        return;
    }
    if (code != kSandSoil) return;
    // The capacity formulas divide by tan(phi) and tan(45 + phi/2) grows without bound at 90 degrees.
    if (!(M[sand::kFrictionAngle] > 0.0 && M[sand::kFrictionAngle] < 90.0)) {
        radius_frame(LPU, "GETRE",
                     {"    FRICTION ANGLE OF THE SAND MUST LIE BETWEEN 0 AND 90 DEGREES:" +
                      ed::E(M[sand::kFrictionAngle], 12, 4)});
        --IERR;
        return;
    }
    const double alpha = M[sand::kApexAngle] * kPi / 180.0, phi = M[sand::kFrictionAngle] * kPi / 180.0;
    const double tphi = std::tan(phi), sphi = std::sin(phi);
    const double t45 = std::tan(kPi / 4.0 + phi / 2.0);
    const double nq = std::exp(kPi * tphi) * t45 * t45;
    // -- flat footing: its radius, and the bearing capacity written back --
    if (nint_code(M[sand::kApexAngle]) == 90) {
        const double R = M[spudcan_word::kRadius];
        REFF = R;
        M[spudcan_word::kPreload] = M[sand::kCohesion] * ((1.0 + sphi) * nq - 1.0) * (kPi / tphi) * R * R +
                                    M[sand::kUnitWeight] * (nq - 1.0) * 2.5057475985742683 * tphi * R * R * R;
        return;
    }
    // -- cone: the penetration d of A d^2 + B d^3 = M(1) by fixed-point iteration --
    const double ta = std::tan(alpha);
    const double A = M[sand::kCohesion] * ta * ta * (kPi / tphi) * (nq * (1.0 + sphi) - 1.0);
    const double B = M[sand::kUnitWeight] * kPi * ta * ta *
                     ((nq - 1.0) * 0.7976042329074822 * tphi * ta + nq * (1.0 + sphi) / 3.0);
    double d = std::cbrt(M[spudcan_word::kPreload] / B);
    // Bounded: degenerate data (no unit weight, no capacity) would otherwise iterate for ever on NaN.
    for (int k = 1; k <= 200; ++k) {
        const double next = std::cbrt(M[spudcan_word::kPreload] / (A / d + B));
        const bool settled = std::fabs(1.0 - d / next) <= sp(0.001f);
        d = next;
        if (settled) {
            REFF = d * ta;
            return;
        }
    }
    radius_frame(LPU, "GETRE",
                 {"    PENETRATION OF THE CONE NOT SETTLED AFTER 200 ITERATIONS, D =" + ed::E(d, 12, 4)});
    --IERR;
}

// -- elastic stiffness --

void ELSPST(double* M, double* RELPA, double* K, int LPU, int& IERR) {
    double reff = 0.0;
    int e = 0;
    GETRE(M, reff, LPU, e);
    if (e != 0) {
        --IERR;
        return;
    }
    if (M[spudcan_word::kRadius] < reff) {
        radius_frame(
            LPU, "ELSPST",
            {"    EFFECTIVE \"FUNDAMENT\" RADIUS IS LARGER THAN", "    THE TOTAL RADIUS OF THE SPUDCAN "});
        --IERR;
        return;
    }
    // Every surface divides by the preload: without a positive one the footing has no capacity.
    if (!(M[spudcan_word::kPreload] > 0.0)) {
        radius_frame(
            LPU, "ELSPST",
            {"    VERTICAL CAPACITY (PRELOAD) MUST BE POSITIVE:" + ed::E(M[spudcan_word::kPreload], 12, 4)});
        --IERR;
        return;
    }
    RELPA[spudcan_result_word::kEffectiveRadius] = reff;
    RELPA[spudcan_result_word::kPreload] = M[spudcan_word::kPreload];
    SPUELK(M, reff, K, LPU, e);
    if (e != 0) --IERR;
}

void SPUELK(const double* M, double REFF, double* K, int LPU, int& IERR) {
    IERR = 0;
    std::fill_n(K, 36, 0.0);
    const int code = nint_code(M[spudcan_word::kSoilCode]);
    if (code != kSandSoil && code != kClaySoil) {
        radius_frame(LPU, "SPUELK", {"    UNKNOWN SPUDCAN SOIL TYPE CODE:" + ed::I(code, 6)});
        IERR = -1;
        return;
    }
    const bool clay = code == kClaySoil;
    if (clay) {
        // A footing above the mudline has no embedment curve (d = 0 is the surface footing); the clay
        // surfaces divide by the strength and the adhesion.
        if (!(M[clay::kEmbedment] >= 0.0)) {
            radius_frame(LPU, "SPUELK",
                         {"    EMBEDMENT DEPTH OF THE CLAY SPUDCAN MUST NOT BE NEGATIVE:" +
                          ed::E(M[clay::kEmbedment], 12, 4)});
            IERR = -1;
            return;
        }
        if (!(M[clay::kShearStrength] > 0.0) || !(M[clay::kAdhesion] > 0.0)) {
            radius_frame(LPU, "SPUELK",
                         {"    SHEAR STRENGTH AND ADHESION FACTOR OF THE CLAY MUST BE POSITIVE:" +
                          ed::E(M[clay::kShearStrength], 12, 4) + ed::E(M[clay::kAdhesion], 12, 4)});
            IERR = -1;
            return;
        }
    }
    const double gv = clay ? M[clay::kShearVertical] : M[sand::kShearVertical],
                 gh = clay ? M[clay::kShearHorizontal] : M[sand::kShearHorizontal],
                 gr = clay ? M[clay::kShearRotational] : M[sand::kShearRotational];
    const double nu = clay ? M[clay::kPoisson] : M[sand::kPoisson];
    const double R = REFF, r3 = R * R * R;
    K[0] = K[7] = 32.0 * (1.0 - nu) * gh * R / (7.0 - 8.0 * nu);
    K[14] = 4.0 * gv * R / (1.0 - nu);
    K[21] = K[28] = (2.6666667461395264 / (1.0 - nu)) * gr * r3;
    K[35] = gv * 5.333333492279053 * r3;
    if (clay)
        SPUEMB(K, M[clay::kEmbedment], M[spudcan_word::kRadius], nint_code(M[clay::kBackfill]), LPU, IERR);
    // A negative or infinite spring (a modulus below zero, Poisson's number at or beyond 7/8) would
    // be assembled without a word.
    for (int i = 0; i < 6; ++i) {
        if (std::isfinite(K[7 * i]) && K[7 * i] >= 0.0) continue;
        radius_frame(LPU, "SPUELK",
                     {"    SOIL MODULI OR POISSONS NUMBER GIVE NO POSITIVE STIFFNESS:" + ed::E(gv, 12, 4) +
                      ed::E(gh, 12, 4) + ed::E(gr, 12, 4) + ed::E(nu, 12, 4)});
        IERR = -1;
        return;
    }
}

void spudcan_embedment(double D, double R, int IBACK, double& FH, double& FV, double& FR) {
    const auto& c = IBACK == 1 ? kBackfill : kNoBackfill;
    const double x = D / R;
    FH = CRVINT(x, c[0], 6);
    FV = CRVINT(x, c[1], 6);
    FR = CRVINT(x, c[2], 6);
}

void SPUEMB(double* K, double D, double R, int IBACK, int /*LPU*/, int& IERR) {
    IERR = 0;
    double fh = 0, fv = 0, fr = 0;
    spudcan_embedment(D, R, IBACK, fh, fv, fr);
    const double f[6] = {fh, fh, fv, fr, fr, fr};
    for (int i = 0; i < 6; ++i) K[7 * i] *= f[i];
}

void SPKDIF(const double* A, const double* B, const double* K, double* F) {
    double d[6];
    for (int j = 0; j < 6; ++j) d[j] = A[j] - B[j];
    for (int i = 0; i < 6; ++i) {
        F[i] = 0.0;
        for (int j = 0; j < 6; ++j) F[i] += K[i + 6 * j] * d[j];
    }
}

// -- yield function --

void SPUSEC(int IGRAD, const double* F, const double* M, double* RELPA, const double* UP, double& GAMMA,
            double* G, double* H, int /*MODE*/, int LPU, int& IERR) {
    GAMMA = 0.0;
    IERR = 0;
    const int code = nint_code(M[spudcan_word::kSoilCode]);
    auto failed = [&](const char* NAME) {
        lines(LPU,
              {"", "  *** ERROR IN SPUSEC ***", "", "", "   Error return from *" + std::string(NAME) + "  "});
        GAMMA = 0.0;
        IERR = -1;
    };
    if (code != kSandSoil && code != kClaySoil) {
        // Any other code would leave the surface at 0: a footing plastic from the first load.
        lines(LPU, {"", "  *** ERROR IN SPUSEC ***", "", "",
                    "   Unknown spudcan soil type code :" + ed::I(code, 6)});
        IERR = -1;
        return;
    }
    double C[8];
    parameters(M, code == kClaySoil, C);
    int f = 0;
    if (code == kSandSoil && nint_code(M[sand::kSurfaceSwitch]) == 1) {
        SPUGAM(F, M, RELPA, UP, C, GAMMA, LPU, f);
        if (f != 0) return failed("SPUGAM");
        if (IGRAD != 1) return;
        SPUDGA(F, M, RELPA, UP, C, G, LPU, f);
        if (f != 0) return failed("SPUDGA");
        H[0] = H[1] = 0.0;
        return;
    }
    const bool low = code == kClaySoil && -F[2] / RELPA[spudcan_result_word::kPreload] <= 0.5;
    if (low)
        SP3GAM(F, M, RELPA, UP, C, GAMMA, LPU, f);
    else
        SP2GAM(F, M, RELPA, UP, C, GAMMA, LPU, f);
    if (f != 0) return failed(low ? "SP3GAM" : "SP2GAM");
    if (IGRAD != 1) return;
    if (low)
        SP3DGA(F, M, RELPA, UP, C, G, H, LPU, f);
    else
        SP2DGA(F, M, RELPA, UP, C, G, H, LPU, f);
    if (f != 0) return failed(low ? "SP3DGA" : "SP2DGA");
}

SpudcanBound spudcan_bounding_value(const double* F, const double* M, double* RELPA, const double* UP,
                                    double& GAMMA, int LPU) {
    const int code = nint_code(M[49]);
    if ((code != 8 && code != 9) || (code == 8 && nint_code(M[13]) == 1)) return SpudcanBound::kNoBound;
    double C[8];
    parameters(M, code == 9, C);
    const Surface s = surface(F, M, RELPA, UP, C);
    if (!(s.thr > 0.0) || !(s.V >= 0.0 && s.V <= s.VPRE)) return SpudcanBound::kNoBound;
    if (s.theta >= s.thr) return SpudcanBound::kBoundReached;
    // the weight is 1 from the reference rotation on: the value there is the outer surface's
    const double at_reference[6] = {0.0, 0.0, 0.0, s.thr, 0.0, 0.0};
    int e = 0;
    double g = 0.0;
    SPUSEC(0, F, M, RELPA, at_reference, g, nullptr, nullptr, 0, LPU, e);
    if (e != 0) return SpudcanBound::kNoBound;
    GAMMA = g;
    return SpudcanBound::kBoundAhead;
}

void spudcan_reference_rotation(const double* M, const double* RELPA, double& THR, double& THMIN) {
    THR = THMIN = 0.0;
    const int code = nint_code(M[spudcan_word::kSoilCode]);
    if ((code != kSandSoil && code != kClaySoil) ||
        (code == kSandSoil && nint_code(M[sand::kSurfaceSwitch]) == 1))
        return;
    if (!(RELPA[spudcan_result_word::kPreload] > 0.0)) return;
    double C[8];
    parameters(M, code == kClaySoil, C);
    const double none[6] = {0.0, 0.0, -0.5 * RELPA[spudcan_result_word::kPreload], 0.0, 0.0, 0.0};
    const Surface s = surface(none, M, RELPA, none, C);
    if (!(s.thr > 0.0) || !std::isfinite(s.thr)) return;
    THR = s.thr;
    THMIN = 0.01 * s.thr;
}

void SP2GAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL) {
    const Surface s = surface(F, M, RELPA, UP, C);
    if (!within_preload(s, "SP2GAM", true, LPU, IFAIL)) return;
    const TwoSurfaces t = sname(s, C);
    GAMMA = t.G1 + s.w * (t.G2 - t.G1);
    const double m = 4.0 * (s.v - s.v * s.v);
    RELPA[spudcan_result_word::kRadius] = s.R;
    RELPA[spudcan_result_word::kEmbedmentTerm] = s.clay ? s.alat : 0.0;
    RELPA[spudcan_result_word::kMobilisation] = m;
    RELPA[spudcan_result_word::kMobilisationRest] = 1.0 - m;
    RELPA[spudcan_result_word::kScaledHorizontal] = m * s.H / s.H0;
    RELPA[spudcan_result_word::kScaledMoment] = m * s.Mm / s.M0;
}

void SP2DGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, double* H, int LPU, int& IFAIL) {
    const Surface s = surface(F, M, RELPA, UP, C);
    if (!within_preload(s, "SP2GAM", false, LPU, IFAIL)) return;
    const TwoSurfaces t = sname(s, C);
    for (int k : {0, 1}) G[k] = (1.0 - s.w) * droot(F[k], s.H0, t.f1) + s.w * droot(F[k], s.H0, t.f2);
    for (int k : {3, 4})
        G[k] = (1.0 - s.w) * droot(F[k], C[0] * s.M0, t.f1) + s.w * droot(F[k], C[3] * s.M0, t.f2);
    G[2] = -(C[1] / s.VPRE) * ((C[2] + 1.0) * std::pow(s.v, C[2]) - (2.0 - C[7])) / C[7];
    G[5] = 0.0;
    hardening(s, t.G1, t.G2, UP, G, H);
}

void SPUGAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL) {
    const Surface s = surface(F, M, RELPA, UP, C);
    if (!within_preload(s, "SPUGAM", false, LPU, IFAIL)) return;
    const double hh = F[0] * F[0] + F[1] * F[1], mm = F[3] * F[3] + F[4] * F[4];
    const double sv = std::max(0.0, std::sin(kPi * s.V / s.VPRE));
    GAMMA = std::pow(hh, sp(0.6f)) / std::pow(sp(0.135f) * s.VPRE, sp(1.2f)) +
            std::pow(mm, sp(0.6f)) / std::pow(sp(0.164f) * s.R * s.VPRE, sp(1.2f)) - std::pow(sv, sp(0.84f));
}

void SPUDGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, int /*LPU*/, int& IFAIL) {
    IFAIL = 0;
    const Surface s = surface(F, M, RELPA, UP, C);
    const double hh = F[0] * F[0] + F[1] * F[1], mm = F[3] * F[3] + F[4] * F[4];
    // (x)^-0.4 at x = 0 times a zero force: the term is zero there.
    const double gh =
        hh > 0.0 ? sp(1.2f) * std::pow(hh, -sp(0.4f)) / std::pow(sp(0.135f) * s.VPRE, sp(1.2f)) : 0.0;
    const double gm =
        mm > 0.0 ? sp(1.2f) * std::pow(mm, -sp(0.4f)) / std::pow(sp(0.164f) * s.R * s.VPRE, sp(1.2f)) : 0.0;
    const double a = kPi * clamped(s.v);
    G[0] = gh * F[0];
    G[1] = gh * F[1];
    G[2] = sp(0.84f) * kPi * std::cos(a) * std::pow(std::sin(a), -sp(0.16f)) / s.VPRE;
    G[3] = gm * F[3];
    G[4] = gm * F[4];
    G[5] = 0.0;
}

void SP3GAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL) {
    IFAIL = 0;
    const Surface s = surface(F, M, RELPA, UP, C);
    if (lifted(s, "SP3GAM", true, LPU)) {
        IFAIL = -1;
        return;
    }
    const LowLoad q = low_load(s, M, C, s.v);
    const double G1 = q.f1 - 1.0, G2 = q.f2 - 1.0;
    GAMMA = G1 + s.w * (G2 - G1);
    RELPA[spudcan_result_word::kRadius] = s.R;
    RELPA[spudcan_result_word::kEmbedmentTerm] = s.alat;
    RELPA[spudcan_result_word::kMobilisation] = 0.5 * (q.ah + q.am);
    RELPA[spudcan_result_word::kMobilisationRest] = 1.0 - RELPA[spudcan_result_word::kMobilisation];
    RELPA[spudcan_result_word::kScaledHorizontal] = q.ah * s.H / s.H0;
    RELPA[spudcan_result_word::kScaledMoment] = q.am * s.Mm / s.M0;
}

void SP3DGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, double* H, int LPU, int& IFAIL) {
    IFAIL = 0;
    Surface s = surface(F, M, RELPA, UP, C);
    if (lifted(s, "SP3GAM", true, LPU)) {
        IFAIL = -1;
        return;
    }
    s.v = clamped(s.v);
    s.V = s.v * s.VPRE;
    const LowLoad q = low_load(s, M, C, s.v);
    const double alpha = M[clay::kAdhesion];
    const double sh = q.ah * s.H0;
    for (int k : {0, 1}) G[k] = (1.0 - s.w) * droot(F[k], sh, q.f1) + s.w * droot(F[k], sh, q.f2);
    for (int k : {3, 4})
        G[k] = (1.0 - s.w) * droot(F[k], q.am * C[0] * s.M0, q.f1) + s.w * droot(F[k], q.am * s.M0, q.f2);
    // d f_i / dV through the mobilisations a_h(V) and a_m(V)
    const double D = 2.0 * (1.0 - alpha) * s.H * s.H / (q.ah * s.VPRE * sh * sh);
    const bool suction = nint_code(M[clay::kSuction]) != 0;
    auto dfdv = [&](double X, double f) {
        if (!(f > 0.0)) return 0.0;
        const double x2 = X * X;
        return suction ? -(2.0 * (1.0 - alpha) * x2 / (q.ah * s.VPRE) + D) / f
                       : (x2 / (s.VPRE - s.V) - x2 / s.V - D) / f;
    };
    G[2] = -((1.0 - s.w) * dfdv(q.X1, q.f1) + s.w * dfdv(q.X2, q.f2));
    G[5] = 0.0;
    hardening(s, q.f1 - 1.0, q.f2 - 1.0, UP, G, H);
}

// -- elasto-plastic tangent --

void SPPLST(const double* F, const double* M, double* RELPA, const double* UP, double* DQ, double* TRLA,
            double* LAMBDA, int ITER, double* K, int LPU, int& IERR) {
    double W[6] = {};
    if (ITER == 0)
        std::copy_n(F, 6, W);
    else
        std::fill_n(DQ, 6, 0.0);
    double gamma = 0.0, G[6] = {}, H[2] = {};
    int e = 0;
    SPUSEC(1, F, M, RELPA, UP, gamma, G, H, 0, LPU, e);
    if (e != 0) {
        --IERR;
        return;
    }
    double t = 0.0;
    for (int i = 0; i < 6; ++i) t += G[i] * (DQ[i] + W[i]);
    const double c = ITER > 0 ? t - gamma : t;
    double r[6], kg[6];
    for (int j = 0; j < 6; ++j) {
        r[j] = 0.0;
        for (int i = 0; i < 6; ++i) r[j] += G[i] * K[i + 6 * j];
    }
    for (int i = 0; i < 6; ++i) {
        kg[i] = 0.0;
        for (int j = 0; j < 6; ++j) kg[i] += K[i + 6 * j] * G[j];
    }
    double D = -H[0] * G[3] - H[1] * G[4];
    for (int i = 0; i < 6; ++i) D += G[i] * kg[i];
    // The tangent divides by D: a softening beyond the elastic stiffness has no tangent.
    if (!(D > 0.0)) {
        lines(LPU, {"", "  *** ERROR IN SPPLST ***", "",
                    "   Plastic denominator not positive :" + ed::E(D, 12, 4)});
        --IERR;
        return;
    }
    for (double& x : r) x /= D;
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) K[i + 6 * j] -= kg[i] * r[j];
    std::copy_n(G, 6, TRLA);
    std::copy_n(r, 6, TRLA + 6);
    if (ITER > 0) {
        const double lc = -c / D;
        LAMBDA[0] = lc;
        for (int i = 0; i < 6; ++i) DQ[i] += lc * kg[i];
    }
}

} // namespace zerin
