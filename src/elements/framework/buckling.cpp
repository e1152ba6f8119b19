/*
 * Works out the length over which a beam may buckle, its two Euler loads, and the reduction factor
 * of a column curve. EU_LEN joins beams in line into members and gives their beams one common
 * length. EU_BUC computes the plain loads and, for section type 5, has EUPOLY build a cubic and
 * EUROOT find its roots, then lowers the loads by them. BUCCOD stands apart from that chain and
 * needs only its arguments. Nothing is kept between calls; results go to the caller's arrays and
 * error word.
 */
#include "elements/framework/buckling.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/geometry.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The square of pi rounded to single precision, 9.86960495 where the exact square is 9.86960440.
constexpr double kPi2 = 9.869604950382893; // pi squared
constexpr double kMaxLoad = 1.0E15;

// A curve constant as the single-precision value the curves were fitted with.
constexpr double sp(float v) {
    return static_cast<double>(v);
}

// chi of the curves of the form (s - sqrt(s^2 - 4 lambda^2)) / (2 lambda^2).
double alpha_curve(double lam, double alpha) {
    // The formula gives exactly 1 at 0.2 (s = 1.04, root 0.96, 0.08 / 0.08), so the plateau joins
    // without a step. For lam = 1 and alpha = 0.21, s is 2.168 and chi about 0.666.
    if (lam <= sp(0.2f)) return 1.0;
    const double l2 = lam * lam;
    const double s = 1.0 + alpha * (lam - sp(0.2f)) + l2;
    return (s - std::sqrt(s * s - 4.0 * l2)) / (2.0 * l2);
}

void unknown_curve(int LPU) {
    for (const char* line :
         {"*** ERROR RETURN FROM   Z E R I N - A M  ***", "    Error in calculation of initial",
          " (eigenvalue) deformations", "    Specified buckling curve does not exist. ",
          "    Illegal value for \"Size/ColumnCurve\"", " in record INIDEF",
          "    Detected by routine -BUCCOD-", " at or near label 900"})
        unit_write(LPU, line);
}

// Distance between nodes A and B.
double node_distance(const double* TCOORD, int A, int B) {
    const double* a = TCOORD + 3 * (A - 1);
    const double* b = TCOORD + 3 * (B - 1);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

void EU_LEN(int NEL, int MXELNP, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* TCOORD, const double* ECC, int NWECC, const int* MNELNP, const int* MELNP,
            int* IWRK1, int* IWRK2, double* BUCLEN, const int* MELGEO, const int* ISECID, const int* NFIX,
            int LPU, int& IERR) {
    constexpr double kStraight = 0.998;
    // Zero marks a beam whose member is not yet known, so this must come before the main loop,
    // which skips beams with a length already set.
    for (int e = 0; e < NEL; ++e) BUCLEN[e] = 0.0;
    // Element and node numbers and the positions in MPMNPC count from 1, hence the shifts by one.
    const auto node1 = [&](int e) { return MNPC[MPMNPC[e - 1] - 1]; };
    const auto node2 = [&](int e) { return MNPC[MPMNPC[e - 1]]; };
    const auto through = [&](int n) { return MNELNP[n - 1] == 2 && NFIX[n - 1] < 1; };
    const auto same_section = [&](int e, int f) {
        const int g = MELGEO[e - 1], h = MELGEO[f - 1];
        return g == h || (g >= 1 && h >= 1 && ISECID[g - 1] == ISECID[h - 1]);
    };
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType || BUCLEN[e - 1] != 0.0) continue;
        const int a = node1(e), b = node2(e);
        // Walks from node START away from E; the member's end node, the elements taken in WORK.
        bool ring = false;
        const auto walk = [&](int start, int* work, int& taken) {
            taken = 0;
            int node = start, cur = e;
            // The bound on taken keeps the walk inside the NEL words of the work array.
            while (through(node) && taken < NEL) {
                const int* at = MELNP + static_cast<long>(node - 1) * MXELNP;
                const int other = at[0] == cur ? at[1] : at[0];
                if (other == e) { // a closed ring of elements
                    ring = true;
                    return node;
                }
                int ierr = 0; // COLTST answers false on a failed length: it never fails
                if (!same_section(e, other) || !COLTST(cur, other, MNPC, MPMNPC, MELTYP, MELECC, TCOORD, ECC,
                                                       NWECC, kStraight, LPU, ierr))
                    return node;
                work[taken++] = other;
                node = node1(other) == node ? node2(other) : node1(other);
                cur = other;
            }
            return node;
        };
        int na = 0, nb = 0;
        int enda = a, endb = b;
        // With neither end passable, both walks are skipped and the beam is a member by itself,
        // ending at its own nodes.
        const bool single = (!through(a) && !through(b)) || (NFIX[a - 1] >= 1 && NFIX[b - 1] >= 1);
        if (!single) {
            enda = walk(a, IWRK1, na);
            if (!ring) endb = walk(b, IWRK2, nb);
        }
        if (ring) {
            // On a ring only this beam gets its own length; the others it passed stay at zero and
            // are treated when the outer loop reaches them.
            BUCLEN[e - 1] = node_distance(TCOORD, a, b);
            continue;
        }
        // The straight distance between the end nodes, not a sum over elements: three beams of
        // length 2 in one line each get 6.
        const double len = node_distance(TCOORD, enda, endb);
        BUCLEN[e - 1] = len;
        for (int k = 0; k < na; ++k) BUCLEN[IWRK1[k] - 1] = len;
        for (int k = 0; k < nb; ++k) BUCLEN[IWRK2[k] - 1] = len;
    }
    (void)IERR; // the walk cannot fail: a failed straightness test ends the member
}

void EUPOLY(const double* TCRGEO, const double* TGEPA, double L, double E, double* COEF) {
    const double a = TGEPA[0], j = TGEPA[1], iy = TGEPA[2], iz = TGEPA[3], ang = TGEPA[11];
    const double r02 = (iy + iz) / a;
    // E / 2.6 is the shear modulus E / (2 (1 + nu)) for a Poisson ratio of 0.3.
    const double g = E / 2.6;
    const double py = 9.8696 * E * iy / (L * L), pz = 9.8696 * E * iz / (L * L), pt = g * j / r02;
    const double dy = TCRGEO[8] - TCRGEO[10], dz = TCRGEO[9] - TCRGEO[11];
    const double c = std::cos(ang), s = std::sin(ang);
    const double y0 = c * dy + s * dz, z0 = -s * dy + c * dz;
    // Without an offset (y0 = z0 = 0) the coefficients are those of (py - P)(pz - P)(pt - P), so
    // the roots are then the two flexural loads and the torsional load.
    COEF[0] = 3.0;
    COEF[1] = py * pz * pt;
    COEF[2] = -(py * pz + pz * pt + py * pt);
    COEF[3] = py + pz + pt - py * y0 * y0 / r02 - pz * z0 * z0 / r02;
    COEF[4] = (y0 * y0 + z0 * z0) / r02 - 1.0;
    COEF[5] = 0.0; // default step limit of the root refinement
}

void EUROOT(const double* COEF, double X1, double X2, int N, int& NROOT, double* ROOTS, int /*LPU*/,
            int& IERR) {
    NROOT = 0;
    if (N < 1) {
        IERR = -1;
        return;
    }
    IERR = 0;
    const double h = (X2 - X1) / N;
    // Roots are refined to a hundredth of a step; the 200 steps used by EU_BUC make that 1/20000
    // of its search range.
    const double tol = std::abs(h) / 100.0;
    // Every call starts from the sign at its own lower end.
    double xp = X1, fp = POLVAL(COEF, X1);
    if (fp == 0.0) { // a root at the lower end: the walk starts just above it
        ROOTS[NROOT++] = X1;
        xp = X1 != 0.0 ? (1.0 + tol) * X1 : tol;
        fp = POLVAL(COEF, xp);
    }
    for (int k = 1; k <= N; ++k) {
        const double x = X1 + k * h;
        const double f = POLVAL(COEF, x);
        // A zero left in fp would make the next product zero and hide a root in the following
        // step, so the sign is taken afresh beyond the root.
        if (f == 0.0) { // a root on the grid: record it and go on from just past it
            ROOTS[NROOT++] = x;
            xp = x + tol;
            fp = POLVAL(COEF, xp);
            continue;
        }
        // Only a change of sign between the two ends reveals a root, so N decides how close
        // together two roots may lie and still be told apart.
        if (fp * f < 0.0) ROOTS[NROOT++] = POLROT(COEF, xp, x, tol);
        xp = x;
        fp = f;
    }
}

void EU_BUC(const double* TCRGEO, const double* TGEPA, double* RELPA, int ISECTY, int LPU, int& IERR) {
    const double l = RELPA[beam_word::kLength], e = RELPA[beam_word::kYoung],
                 l2 = RELPA[beam_word::kBucklingLength];
    const double iy = TGEPA[2], iz = TGEPA[3];
    // The cap also turns the infinite load of a zero length, with positive stiffness, into 1.0E15.
    const double pey = std::min(kPi2 * e * iy / (l * l), kMaxLoad);
    const double pez = std::min(kPi2 * e * iz / (l * l), kMaxLoad);
    double fy = 1.0, fz = 1.0;
    // A second length of practically zero means no reduction, and the test keeps it out of the
    // divisions below.
    if (ISECTY == 5 && l2 >= 1.0E-20) {
        const double pey2 = kPi2 * e * iy / (l2 * l2), pez2 = kPi2 * e * iz / (l2 * l2);
        double coef[6];
        EUPOLY(TCRGEO, TGEPA, l2, e, coef);
        const double upper = 1.1 * std::max(pey2, pez2);
        double roots[3] = {};
        int nroot = 0, ierr = 0;
        // A NaN coefficient shows no sign change and would pass for a cubic without roots, so it
        // is caught here. The error return leaves both Euler words as they were.
        bool ok = std::all_of(coef, coef + 5, [](double c) { return std::isfinite(c); });
        if (ok) EUROOT(coef, 0.0, upper, 200, nroot, roots, LPU, ierr);
        if (!ok || ierr != 0) {
            unit_write(LPU, "*** ERROR IN EU_BUC ***");
            IERR = -1;
            return;
        }
        // A root not found is replaced by a value above both flexural loads, so the comparisons
        // below fail and its factor stays 1.
        const double r1 = nroot >= 1 ? roots[0] : 2.0 * upper;
        const double r2 = nroot >= 2 ? roots[1] : 2.0 * upper;
        const double lo = std::min(r1, r2), hi = std::max(r1, r2);
        // The axis with the smaller load takes the lower root. Factors are formed at the second
        // length and applied to the loads at the first: pez2 = 100 and lo = 80 give fz = 1.25, so
        // pez = 60 becomes 48. No factor falls below 1.
        if (pey > pez) {
            if (pez2 > lo) fz = pez2 / lo;
            if (pey2 > hi) fy = pey2 / hi;
        } else {
            if (pey2 > lo) fy = pey2 / lo;
            if (pez2 > hi) fz = pez2 / hi;
        }
    }
    RELPA[beam_word::kEulerY] = pey / fy;
    RELPA[beam_word::kEulerZ] = pez / fz;
}

double BUCCOD(int ICURVE, double L, double FY, double E, double A, double I, double /*Z*/, int LPU,
              int& IERR) {
    // Slenderness L / sqrt(I / A) over the value at which the Euler stress equals FY. With E =
    // 210000 and FY = 235 that value is 93.9, so L = 5000 and I / A = 2500 give 100 / 93.9 =
    // 1.065.
    double lam = (L / std::sqrt(I / A)) / (kPi * std::sqrt(E / FY));
    if (lam < sp(0.05f)) lam = 1e-5;
    const double l2 = lam * lam;
    switch (ICURVE) {
    case 10:
    case 30:
        // Both branches give 0.5 at the square root of 2, where the parabola passes into the Euler
        // curve.
        return lam <= sp(1.4142135f) ? 1.0 - l2 / 4.0 : 1.0 / l2;
    case 15:
        return lam <= sp(1.34f) ? 1.0 - sp(0.28f) * l2 : sp(0.9f) / l2;
    case 20:
        return lam <= sp(1.5f) ? std::pow(sp(0.658f), l2) : sp(0.877f) / l2;
    case 40:
    case 41:
        return alpha_curve(lam, sp(0.21f));
    case 42:
        return alpha_curve(lam, sp(0.34f));
    case 43:
        return alpha_curve(lam, sp(0.49f));
    case 44:
        return alpha_curve(lam, sp(0.13f));
    case 45:
        return alpha_curve(lam, sp(0.76f));
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55: {
        const bool c52 = ICURVE == 52, c53 = ICURVE == 53 || ICURVE == 55;
        const double p = c52 ? sp(0.0035f) : (c53 ? sp(0.005f) : sp(0.002f));
        const double h = c52 ? 420.0 : (c53 ? 500.0 : 480.0);
        // FY is scaled to a modulus of 210000 before it is compared with 200. For curve 50 with FY
        // = 440 and E = 210000, a = 0.002 (1 + 240 / 480) = 0.003.
        const double a = p * (1.0 + (210000.0 * FY / E - 200.0) / h);
        if (lam <= sp(0.2f)) return 1.0;
        const double phi = 0.5 * (1.0 + 1.0 / l2 + a * kPi * std::sqrt(E / FY) * (lam - sp(0.2f)) / l2);
        return phi - std::sqrt(phi * phi - 1.0 / l2);
    }
    case 60:
    case 61:
    case 62:
        // The limits must stay in rising order, since each branch relies on the earlier ones
        // having returned. Beyond the last limit the factor is the plain Euler value.
        if (lam <= sp(0.15f)) return 1.0;
        if (lam <= sp(1.2f)) return sp(0.99f) + sp(0.122f) * lam - sp(0.367f) * l2;
        if (lam <= sp(1.8f)) return sp(0.801f) / l2 + sp(0.051f);
        if (lam <= sp(2.8f)) return sp(0.942f) / l2 + sp(0.008f);
        return 1.0 / l2;
    case 63:
        if (lam <= sp(0.15f)) return 1.0;
        if (lam <= sp(0.8f)) return sp(1.093f) - sp(0.622f) * lam;
        if (lam <= sp(2.2f)) return sp(0.707f) / lam - sp(0.128f) - sp(0.102f) / l2;
        if (lam <= 5.0) return sp(0.792f) / l2 + sp(0.008f);
        return 1.0 / l2;
    case 65:
    case 66:
        if (lam <= sp(0.15f)) return 1.0;
        if (lam <= sp(1.2f)) return sp(0.979f) + sp(0.205f) * lam - sp(0.423f) * l2;
        if (lam <= sp(1.8f)) return sp(0.842f) / l2 + sp(0.03f);
        if (lam <= sp(2.6f)) return sp(0.881f) / l2 + sp(0.018f);
        return 1.0 / l2;
    case 67:
        if (lam <= sp(0.15f)) return 1.0;
        if (lam <= 1.0) return sp(1.03f) - sp(0.158f) * lam - sp(0.206f) * l2;
        if (lam <= sp(1.8f)) return sp(0.056f) / l2 + sp(0.803f) / lam - sp(0.193f);
        if (lam <= sp(3.2f)) return sp(0.815f) / l2 + sp(0.018f);
        return 1.0 / l2;
    case 68:
        if (lam <= sp(0.15f)) return 1.0;
        if (lam <= sp(0.8f)) return sp(1.091f) - sp(0.608f) * lam;
        // This branch and the next both give 0.23 at lam = 2; a changed coefficient would open a
        // step there.
        if (lam <= 2.0) return sp(0.066f) / l2 + sp(0.385f) / lam + sp(0.021f);
        if (lam <= sp(4.5f)) return sp(0.9f) / l2 + sp(0.005f);
        return 1.0 / l2;
    case 70:
        return lam <= sp(1.4142135f) ? 1.0 - sp(0.091f) * lam - sp(0.22f) * l2 : sp(0.834f) / l2 + sp(0.015f);
    default:
        unknown_curve(LPU);
        // IERR is written only here, so the caller must clear it beforehand and test it
        // afterwards: the returned 1 alone looks like a stocky column without reduction.
        IERR = -1;
        return 1.0;
    }
}

} // namespace zerin
