/*
 * Measures distances, lengths, areas and angles on point triples, compares reals within
 * tolerances, and evaluates and rounds numbers. The straightness test builds on the beam length,
 * which builds on the eccentric element coordinates, and the area and point-line routines reduce
 * to side lengths from DISTPP. Nothing is kept between calls. Node, element and eccentricity
 * numbers count from 1, so each array access shifts them by one. Where an error counter is passed
 * on, it is decremented and not reset, so a caller must compare it with its earlier value or start
 * from zero.
 */
#include "common/geometry.hpp"

#include <cmath>
#include <string>

#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kBeam = 15; // element type code of the beam

// Offset vector of eccentricity record E (1-based) in OFF(3).
void ecc_offset(const double* ECC, int NW, int e, double* off) {
    const double* r = ECC + static_cast<long>(e - 1) * NW;
    if (NW == 9) {
        double s = 0.0;
        // Words 4 to 9 summing to practically nothing mean the record still holds the plain offset
        // in words 1 to 3.
        for (int i = 3; i < 9; ++i) s += std::fabs(r[i]);
        if (s >= 1.0e-10) { // filled skew-matrix form
            off[0] = r[7];
            off[1] = r[2];
            off[2] = r[3];
            return;
        }
    }
    off[0] = r[0];
    off[1] = r[1];
    off[2] = r[2];
}

bool has_node(int iel, int node, const int* MNPC, const int* MPMNPC) {
    for (int p = MPMNPC[iel - 1]; p < MPMNPC[iel]; ++p)
        if (MNPC[p - 1] == node) return true;
    return false;
}

} // namespace

double DISTPP(const double* A, const double* B) {
    const double dx = B[0] - A[0], dy = B[1] - A[1], dz = B[2] - A[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void COOELM(int IEL, double* XYZ, const int* MNPC, const int* MPMNPC, const int* MELECC, const double* COORD,
            const double* ECC, int NW, int MAXN, int LPU, int& IERR) {
    // XYZ is left untouched on this path, so the caller must check IERR before using it.
    if (IEL < 1) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " *** ERROR   IN ROUTINE COOELM ***");
        --IERR;
        return;
    }
    const int first = MPMNPC[IEL - 1];
    int n = MPMNPC[IEL] - first;
    // Cutting n keeps the writes inside XYZ. IERR stays unchanged, so the caller goes on with the
    // first MAXN nodes.
    if (n > MAXN) {
        unit_write(LPU, " *** Warning from routine COOELM ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Number of nodes per element ecceded !");
        unit_write(LPU, "   Actual element number, (internal) : " + ed::I(IEL, 10));
        unit_write(LPU, "   Actual number of element nodes    : " + ed::I(n, 10));
        unit_write(LPU, "   Max number of element nodes       : " + ed::I(MAXN, 10));
        n = MAXN;
    }
    for (int i = 0; i < 3 * n; ++i) XYZ[i] = 0.0;
    for (int k = 0; k < n; ++k) {
        const int node = MNPC[first + k - 1];
        for (int i = 0; i < 3; ++i) XYZ[3 * k + i] = COORD[3 * static_cast<long>(node - 1) + i];
        const int e = MELECC[first + k - 1];
        if (e > 0) {
            double off[3];
            ecc_offset(ECC, NW, e, off);
            for (int i = 0; i < 3; ++i) XYZ[3 * k + i] += off[i];
        }
    }
}

void LENT15(int IEL, double& L, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* COORD, const double* ECC, int NW, int LPU, int& IERR) {
    L = 0.0;
    // An element number below 1 skips the type lookup, which would index before MELTYP, and goes
    // on to COOELM, which reports it.
    if (IEL >= 1 && MELTYP[IEL - 1] != kBeam) return;
    double xyz[6];
    const int before = IERR;
    COOELM(IEL, xyz, MNPC, MPMNPC, MELECC, COORD, ECC, NW, 2, LPU, IERR);
    // IERR may already be nonzero on entry, so only a change shows that this lookup failed and xyz
    // was not filled.
    if (IERR != before) return;
    L = DISTPP(xyz, xyz + 3);
}

bool COLTST(int IEL1, int IEL2, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* COORD, const double* ECC, int NW, double TOL, int LPU, int& IERR) {
    (void)IERR; // a failing length lookup only makes the test false
    if (IEL1 < 1 || IEL2 < 1 || MELTYP[IEL1 - 1] != kBeam || MELTYP[IEL2 - 1] != kBeam) return false;
    // A local counter starting at zero covers both length lookups and leaves the caller's IERR
    // alone.
    int ierr = 0;
    double l1 = 0.0, l2 = 0.0;
    LENT15(IEL1, l1, MNPC, MPMNPC, MELTYP, MELECC, COORD, ECC, NW, LPU, ierr);
    LENT15(IEL2, l2, MNPC, MPMNPC, MELTYP, MELECC, COORD, ECC, NW, LPU, ierr);
    if (ierr != 0) return false;
    // Picks the end of a two-node beam that the other beam does not share. For beams 1-2 and 2-3
    // it gives node 1 for the first and node 3 for the second.
    auto far_node = [&](int iel, int other) {
        const int p = MPMNPC[iel - 1];
        return has_node(other, MNPC[p - 1], MNPC, MPMNPC) ? MNPC[p] : MNPC[p - 1];
    };
    const int f1 = far_node(IEL1, IEL2);
    const int f2 = far_node(IEL2, IEL1);
    if (f1 == f2) return false;
    // Two beams of zero length have no direction to compare (the ratio would be infinite).
    if (!(l1 + l2 > 0.0)) return false;
    // The far distance uses the bare node coordinates, while l1 and l2 include eccentricities.
    // Without offsets, a straight pair gives 1 and two equal beams at a right angle give about
    // 0.707, so TOL belongs somewhat below 1.
    const double d = DISTPP(COORD + 3 * static_cast<long>(f1 - 1), COORD + 3 * static_cast<long>(f2 - 1));
    return d / (l1 + l2) > TOL;
}

double TRIAR3(double A, double B, double C) {
    const double s = (A + B + C) / 2.0;
    return std::sqrt(std::fabs(s * (s - A) * (s - B) * (s - C)));
}

double TRIARE(const double* P1, const double* P2, const double* P3) {
    return TRIAR3(DISTPP(P1, P2), DISTPP(P2, P3), DISTPP(P3, P1));
}

double QUADAR(const double* P1, const double* P2, const double* P3, const double* P4) {
    return TRIARE(P1, P2, P3) + TRIARE(P3, P4, P1);
}

double DistPtLine(const double* A, const double* B, const double* P) {
    const double ab = DISTPP(A, B);
    // The product catches A = B, which would divide by zero below, and also P on either end, where
    // the distance is zero anyway.
    if (ab * DISTPP(B, P) * DISTPP(P, A) < 1.0e-30) return 0.0;
    // Height is twice the area over the base: sides 3, 4 and 5 with AB = 5 give 2 * 6 / 5 = 2.4.
    return 2.0 * TRIARE(A, B, P) / ab;
}

double GTXHIT(const double* A, const double* B, const double* P) {
    const int lpu = 6; // the screen: callers have no listing unit at hand
    const double l = DISTPP(A, B);
    if (l < 1.0e-30) return 1000.0;
    // -- axes of the segment as for a beam without local system --
    const double xyz[6] = {A[0], A[1], A[2], B[0], B[1], B[2]};
    const int mloc = 0;
    double t12[12];
    int ierr = 0;
    BTRAN1(1, &mloc, nullptr, xyz, t12, lpu, ierr);
    double v[3] = {P[0] - A[0], P[1] - A[1], P[2] - A[2]};
    double w[3];
    // VECTRA clears ierr on entry, so calling it after a failed BTRAN1 would lose that error.
    // Operation 1 overwrites v with its components along the segment's axes.
    if (ierr == 0) VECTRA(t12, v, w, 3, 3, 1, 1, lpu, ierr);
    if (ierr != 0) {
        unit_write(lpu, "");
        unit_write(lpu, "  *** ERROR IN GTXHIT ***");
        return -9.99e30;
    }
    // The value is not clamped: P before A gives a negative result and P beyond B gives more than
    // 1.
    return v[0] / l;
}

int NearestPt(const double* P, const double* PTS, int N) {
    int best = 0;
    double dmin = 1.0e35;
    for (int i = 1; i <= N; ++i) {
        const double d = DISTPP(P, PTS + 3 * static_cast<long>(i - 1));
        // The strict comparison keeps the earlier point on ties, and a NaN distance is never
        // chosen.
        if (d < dmin) {
            dmin = d;
            best = i;
        }
    }
    return best;
}

double SI_VecAngle(const double* P1, const double* P2, const double* P3, const double* P4, int& IERR) {
    const double u[3] = {P2[0] - P1[0], P2[1] - P1[1], P2[2] - P1[2]};
    const double v[3] = {P4[0] - P3[0], P4[1] - P3[1], P4[2] - P3[2]};
    const double l = DISTPP(P1, P2) * DISTPP(P3, P4);
    if (l < 1.0e-20) {
        --IERR;
        return 0.0;
    }
    double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / l;
    if (std::fabs(c) > 1.0001) {
        --IERR;
        return 0.0;
    }
    // A cosine of up to 1.0001 lands just below 1 after this scaling, so acos stays defined.
    if (std::fabs(c) > 1.0) c *= static_cast<double>(0.9999f); // round-off just outside the range
    return std::acos(c);
}

int RELEQL(double A, double B, double TOL) {
    if (A == 0.0 && B == 0.0) return 1;
    if (std::fabs(A) < 1.0e-99) A = 0.0;
    if (std::fabs(B) < 1.0e-99) B = 0.0;
    double ratio;
    if (A == 0.0) {
        ratio = (B == 0.0) ? 1.0 : 0.0;
    } else {
        ratio = B / A;
    }
    // B is measured relative to A: 200 and 201 give 1.005 and pass with TOL 0.01. Opposite signs
    // give a negative ratio, and zero against nonzero gives 0, so both fail for any TOL up to 1.
    return (1.0 - TOL < ratio && ratio < 1.0 + TOL) ? 1 : 0;
}

bool EQLREL(double A, double B, double TOL) {
    return RELEQL(A, B, TOL) == 1;
}

bool AllEqual(const double* A, const double* B, int N, double TOL) {
    for (int i = 0; i < N; ++i)
        if (RELEQL(A[i], B[i], TOL) != 1) return false;
    return true;
}

bool ANGEQL(double A1, double A2, double TOL) {
    if (A1 < 0.0 || A2 < 0.0) return false;
    const double turn = 6.28318;
    const double mn = std::fmin(A1, A2), mx = std::fmax(A1, A2);
    // Angles on either side of the zero direction are compared across the full turn: 0.001 and
    // 6.282 with TOL 0.01 differ by 0.00218. Both angles are expected within one turn.
    const double diff = (mn <= TOL && mx > turn - TOL) ? mn + turn - mx : A1 - A2;
    return TOL >= std::fabs(diff);
}

double SGNMAX(double A, double B) {
    const double v = (std::fabs(B) > std::fabs(A)) ? B : A;
    return v > 0.0 ? 1.0 : -1.0;
}

double POLVAL(const double* C, double X) {
    const int n = nint_code(C[0]);
    double sum = C[1], xk = 1.0;
    for (int k = 1; k <= n; ++k) {
        xk *= X;
        sum += C[1 + k] * xk;
    }
    return sum;
}

double POLROT(const double* C, double X1, double X2, double TOL) {
    double h = (X2 - X1) / 10000.0;
    const double f1 = POLVAL(C, X1), f2 = POLVAL(C, X2);
    if (f1 == 0.0) return X1;
    if (f2 == 0.0) return X2;
    const int n = nint_code(C[0]);
    int limit = nint_code(C[n + 2]);
    if (limit == 0) limit = 10;
    double x = X2, step = -h;
    for (int it = 0; it < limit; ++it) {
        // Also ends the walk at once, returning X2, when X2 is not above X1 or the interval is
        // shorter than 10000 * TOL.
        if (h < TOL) break;
        x += step;
        const double g = POLVAL(C, x);
        if (g == 0.0) break;
        // A sign opposite to that at X2 marks the overshoot. From X2 = 1 with h = 0.0001 and a
        // root at 0.99975, x reaches 0.9997, h becomes 0.00005 and x steps back up to 0.99975.
        if (g * f2 < 0.0) { // the root has been passed: walk back with half the step
            h /= 2.0;
            step = h;
        } else {
            step = -h;
        }
        if (std::fabs(g) < TOL) break;
    }
    return x;
}

double RNDSCL(double X) {
    // The logarithm below needs a positive value; zero, negative and NaN values have no scale.
    if (!(X > 0.0)) return X;
    const double l = std::log10(X);
    int e = static_cast<int>(l);
    // The cast truncates toward zero, so below 1 this gives the decade of the leading digit: 0.05
    // has logarithm -1.3 and e = -2. From 1 up to 10 it selects one decade finer, so 2.37 is
    // handled as 23.7 tenths.
    if (l < 1.0) e -= 1;
    const double d = std::pow(10.0, e);
    const double q = X / d;
    double f = std::trunc(q);
    const int g = static_cast<int>((q - f) * 10.0);
    double h = 0.0;
    // The next digit decides: 0 to 2 is dropped, 3 to 7 becomes a half step, 8 and 9 round up. For
    // 2370, q = 2.37 and g = 3 give 2.5 * 1000 = 2500.
    if (g >= 3 && g <= 7) {
        h = 5.0;
    } else if (g >= 8) {
        f += 1.0;
    }
    return d * (f + h / 10.0);
}

} // namespace zerin
