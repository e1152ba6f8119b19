/*
 * Geometric and list tests that decide whether a point or element belongs to a region, with
 * searches for the nearest node, a node's group and its elements. The slab test builds on P3DIST,
 * which sets up a plane from three points and hands it to PLDIST for the distance. Region records
 * are real arrays whose integer entries are read through nint_code. The routines keep nothing
 * between calls.
 */
#include "model/region_tests.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "platform/units.hpp"

namespace zerin {

// Counts the points inside, faces included. A record of another kind gives 0, just as when no
// point is inside.
int RegBox(const double* R, const double* P, int NP) {
    const int k = nint_code(R[0]);
    if (k != 1 && k != -1) return 0;
    int n = 0;
    for (int i = 0; i < NP; ++i) {
        bool in = true;
        for (int j = 0; j < 3 && in; ++j) {
            // Middle and half width make the order of the two corners irrelevant: 5 and 1 give 3
            // and 2, the same as 1 and 5.
            const double mid = (R[1 + j] + R[4 + j]) / 2.0, half = std::fabs(R[4 + j] - R[1 + j]) / 2.0;
            in = std::fabs(P[3 * i + j] - mid) <= half;
        }
        if (in) ++n;
    }
    return n;
}

// Turns the vector from P1 to S into the axes of T and returns its third component, so the
// distance is signed and T's third axis must be the plane's normal. A returned 0 means "on the
// plane" only if IERR reports no fault.
double PLDIST(const double* S, const double* P1, const double* T, int LPU, int& IERR) {
    double v[3] = {S[0] - P1[0], S[1] - P1[1], S[2] - P1[2]};
    int ierr = 0;
    VECTRN(v, T, 3, 1, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "*** ERROR IN PLDIST ***");
        IERR = -1;
        return 0.0;
    }
    return v[2];
}

double P3DIST(const double* P1, const double* P2, const double* P3, const double* S, int LPU, int& IERR) {
    double T[9];
    int ierr = 0;
    TRAN3P(P1, P2, P3, T, LPU, ierr);
    double d = 0.0;
    if (ierr == 0) d = PLDIST(S, P1, T, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "*** ERROR IN P3DIST ***");
        IERR = -1;
        return 0.0;
    }
    return d;
}

bool RegSlab(const double* P1, const double* P2, const double* P3, const double* P, double DMAX, int LPU,
             int& IERR) {
    int ierr = 0;
    const double d = P3DIST(P1, P2, P3, P, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "*** ERROR IN P3DIST ***");
        IERR = -1;
        return false;
    }
    // The sign is dropped, so the slab reaches DMAX to both sides of the plane and is 2 * DMAX
    // thick.
    return std::fabs(d) <= DMAX;
}

// R(2) holds the count and the element numbers follow it. A count of 0 matches nothing; a negative
// one is a fault.
int ELMDEF(const double* R, int IEL, int LPU, int& IERR) {
    const int m = nint_code(R[1]);
    if (m < 0) {
        unit_write(LPU, "*** ERROR IN ELMDEF ***");
        IERR = -1;
        return 0;
    }
    for (long i = 0; i < m; ++i)
        if (nint_code(R[2 + i]) == IEL) return 1;
    return 0;
}

// The point must lie between the two radii and between the ends A and B. An inner radius of 0
// gives a solid cylinder. The margin on the radii is in coordinate units, while that on t is a
// fraction of the axis.
bool RegCyl(const double* P, const double* A, const double* B, double R1, double R2) {
    const double d = DistPtLine(A, B, P);
    if (d < R1 - 0.0001 || d > R2 + 0.0001) return false;
    const double t = GTXHIT(A, B, P);
    return t > -0.0001 && t < 1.0001;
}

bool RegSector(const double* R, const double* P) {
    if (P[0] < R[1] || P[0] > R[2]) return false;
    // The angle starts at the +z axis and grows towards +y, so y = 1, z = 0 gives 90 degrees.
    // Negative angles are raised by 360 to match the limits below.
    double phi = std::atan2(P[1], P[2]) * kDegPerRad5Sp;
    if (phi < 0.0) phi += 360.0;
    double a1 = R[3], a2 = R[4];
    if (a1 < 0.0) a1 += 360.0;
    if (a2 < 0.0) a2 += 360.0;
    if (a1 < a2) return a1 <= phi && phi <= a2;
    // Limits -10 and 10 become 350 and 10: 355 is inside, 180 is not. Equal limits, such as -180
    // and 180, take in the full circle.
    return !(a2 < phi && phi < a1); // a sector through 0 degrees
}

// Returns 0 when no node is active, which callers must test before using it as an index. Of
// equally near nodes the lowest number wins.
int NEARND(const double* P, const double* COORD, int N, const int* ACTIVE) {
    double best = 1.0000000409184788e35;
    int k = 0;
    for (int i = 1; i <= N; ++i) {
        if (ACTIVE[i - 1] == 0) continue;
        const double d = DISTPP(P, COORD + 3 * (i - 1));
        if (d < best) {
            best = d;
            k = i;
        }
    }
    return k;
}

int FNDGRP(int NODE, const int* PTR, const int* LIST, int I1, int I2) {
    for (int i = I1; i <= I2; ++i)
        for (int p = PTR[i - 1]; p < PTR[i]; ++p)
            if (LIST[p - 1] == NODE) return i;
    return 0;
}

// ELIST needs room for every hit, and an element that names the node twice appears twice.
void ELCONN(int NODE, int NEL, const int* MNPC, const int* MPMNPC, int& NCONN, int* ELIST) {
    NCONN = 0;
    for (int e = 1; e <= NEL; ++e)
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p)
            if (MNPC[p - 1] == NODE) ELIST[NCONN++] = e;
}

bool EQUALTOL(const double* A, const double* B, int N, double TOL) {
    // The negated form makes a NaN difference count as unequal. With N = 0 the result is true.
    for (int i = 0; i < N; ++i)
        if (!(std::abs(B[i] - A[i]) <= TOL)) return false;
    return true;
}

} // namespace zerin
