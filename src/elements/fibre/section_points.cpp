/*
 * Lays out the sampling data of a fibre beam: stations along the length with weights and
 * shape-function derivatives, and cross-section points as triples of two coordinates and an area.
 * BINPOL builds the station table from a Gauss or Lobatto rule whose roots are found by Newton
 * steps. Beam3D_Int takes the point count from section_point_count and then picks the layout
 * routine by section type. The plate sections share one moving output pointer, so the order of the
 * flange and web calls is the order of the points.
 */
#include "elements/fibre/section_points.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "common/transformations.hpp"
#include "elements/section/section_geometry.hpp"
#include "model/cross_sections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// SecPt5 is given no listing unit, so its messages go to this fixed one.
constexpr int kListing = 17;

int word_or(std::int32_t W, int DEF) {
    return W == 0 ? DEF : W;
}

// Legendre polynomial P_n(x) and its derivative.
void legendre(int n, double x, double& p, double& dp) {
    double p0 = 1.0, p1 = x;
    if (n == 0) {
        p = 1.0, dp = 0.0;
        return;
    }
    // Three-term recurrence that leaves P_n in p1 and P_{n-1} in p0, both needed for the
    // derivative. For n = 2 and x = 0.5 it gives (3 * 0.5 * 0.5 - 1) / 2 = -0.125.
    for (int k = 2; k <= n; ++k) {
        const double pk = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = pk;
    }
    p = p1;
    // Divides by zero at x = -1 and x = 1, so callers must keep x inside the interval.
    dp = n * (x * p1 - p0) / (x * x - 1.0);
}

// Gauss-Legendre rule of n points on [-1, 1].
void gauss(int n, std::vector<double>& x, std::vector<double>& w) {
    x.assign(n, 0.0), w.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        // The minus sign makes the roots ascend. For n = 2 the first guess is -0.588, close to the
        // root -0.577.
        double r = -std::cos(kPi * (i + 0.75) / (n + 0.5)), p = 0, dp = 1;
        for (int it = 0; it < 100; ++it) {
            legendre(n, r, p, dp);
            const double d = p / dp;
            r -= d;
            if (std::fabs(d) < 1e-16) break;
        }
        // Evaluated again because dp still belongs to the root before its last correction.
        legendre(n, r, p, dp);
        x[i] = r;
        w[i] = 2.0 / ((1.0 - r * r) * dp * dp);
    }
}

// Gauss-Lobatto rule of n >= 3 points on [-1, 1]: the ends and the roots of P'_{n-1}.
void lobatto(int n, std::vector<double>& x, std::vector<double>& w) {
    x.assign(n, 0.0), w.assign(n, 0.0);
    const int m = n - 1;
    x[0] = -1.0, x[n - 1] = 1.0;
    for (int i = 1; i < n - 1; ++i) {
        double r = -std::cos(kPi * i / m);
        for (int it = 0; it < 100; ++it) {
            double p, dp;
            legendre(m, r, p, dp);
            // P'' from the Legendre equation: (1 - x^2) P'' = 2x P' - m(m+1) P.
            const double d2 = (2.0 * r * dp - m * (m + 1.0) * p) / (1.0 - r * r);
            const double d = dp / d2;
            r -= d;
            if (std::fabs(d) < 1e-16) break;
        }
        x[i] = r;
    }
    for (int i = 0; i < n; ++i) {
        double p, dp;
        // The exact comparison holds because the ends were set to -1 and 1 and not iterated; P_m
        // is known there, and legendre would divide by zero.
        if (std::fabs(x[i]) == 1.0)
            p = x[i] > 0 ? 1.0 : (m % 2 == 0 ? 1.0 : -1.0);
        else
            legendre(m, x[i], p, dp);
        // For n = 3 the weights are 1/3, 4/3 and 1/3, which sum to the interval length 2.
        w[i] = 2.0 / (n * m * p * p);
    }
}

// Flange points across width B at height Z: N points centred on their strips.
void flange(double B, double T, double Z, int N, double*& P) {
    // With B = 120, T = 10 and N = 3 the strips are 40 wide: points at 40, 0 and -40, each with
    // area 400.
    const double d = B / N;
    for (int k = 0; k < N; ++k) {
        *P++ = (B - d) / 2.0 - k * d;
        *P++ = Z;
        *P++ = d * T;
    }
}

// Web points at Y down the web height HW above the bottom flange TB: N points.
void web(double Y, double HW, double TB, double TW, double ZC, int N, double*& P) {
    // With HW = 90, TB = 10, ZC = 50 and N = 3 the points lie at 35, 5 and -25, from the top down.
    const double d = HW / N;
    for (int k = 0; k < N; ++k) {
        *P++ = Y;
        *P++ = TB + HW - d / 2.0 - ZC - k * d;
        *P++ = TW * d;
    }
}

} // namespace

void station_derivatives(double x, double* D) {
    // Derivatives by x on [0, 1], not divided by the element length. Values 1 to 4 are slopes of
    // linear functions, 5 to 8 first and 9 to 12 second derivatives of Hermite cubics; 13 to 20
    // repeat those eight with the signs of the rotation terms turned.
    const double q = x * x - x;
    const double v[20] = {-1.0,           1.0,
                          -1.0,           1.0,
                          6.0 * q,        3.0 * x * x - 4.0 * x + 1.0,
                          -6.0 * q,       3.0 * x * x - 2.0 * x,
                          12.0 * x - 6.0, 6.0 * x - 4.0,
                          6.0 - 12.0 * x, 6.0 * x - 2.0,
                          6.0 * q,        4.0 * x - 3.0 * x * x - 1.0,
                          -6.0 * q,       2.0 * x - 3.0 * x * x,
                          12.0 * x - 6.0, 4.0 - 6.0 * x,
                          6.0 - 12.0 * x, 2.0 - 6.0 * x};
    for (int k = 0; k < 20; ++k) D[k] = v[k];
}

void BINPOL(int IPRINT, int LPU, int& NIS, double* TABLE, int& IERR) {
    IERR = 0;
    const int nin = NIS;
    auto inputs = [&] {
        unit_write(LPU, "     WITH INPUT PARAMETERS:");
        unit_write(LPU, "     NIS = " + ed::I(nin, 5));
    };
    auto outputs = [&](int N) {
        unit_write(LPU, "     WITH OUTPUT PARAMETERS:");
        if (N > 0) PRMAT9(TABLE, 2, N, "POLINT", LPU);
        unit_write(LPU, "     IERR   = " + ed::I(IERR, 5));
    };
    if (IPRINT > 2) unit_write(LPU, " ENTERING SUBROUTINE BINPOL ");
    if (IPRINT > 3) inputs();
    // The sign of NIS chooses the rule, negative for Lobatto. On success NIS becomes the plain
    // count, so the choice cannot be read from it afterwards.
    const int n = std::abs(NIS);
    // A Lobatto rule needs both ends and one inner station; no rule has no station at all.
    if (n >= 9 || n == 0 || (NIS < 0 && n < 3)) {
        IERR = -1;
        unit_write(LPU, " *** ERROR RETURN FROM BINPOL ");
        unit_write(LPU, "     ERROR FLAG = " + ed::I(IERR, 5));
        inputs();
        outputs(0);
        return;
    }
    std::vector<double> x, w;
    if (NIS < 0)
        lobatto(n, x, w);
    else
        gauss(n, x, w);
    // The table holds n pairs of position and weight, then 20 derivatives per station: 22 n words,
    // so 66 for n = 3. Positions move to [0, 1], while the weights keep their sum of 2.
    for (int s = 0; s < n; ++s) {
        TABLE[2 * s] = (x[s] + 1.0) / 2.0;
        TABLE[2 * s + 1] = w[s];
        station_derivatives(TABLE[2 * s], TABLE + 2 * n + 20 * s);
    }
    NIS = n;
    if (IPRINT >= 4) unit_write(LPU, " LEAVING SUBROUTINE BINPOL ");
    if (IPRINT >= 5) outputs(n);
}

void PERT(double D, double T, int NIP, double* PTS) {
    // Equal areas sit on the mid-thickness circle: D = 100 and T = 10 give d = 80 and r = 45. The
    // first point is at the top.
    const double d = D - 2.0 * T, r = (d + D) / 4.0, a = RingArea(D, d) / NIP;
    const double step = 6.283185308 / NIP;
    for (int k = 0; k < NIP; ++k) {
        const double phi = k * step;
        PTS[3 * k] = r * std::sin(phi);
        PTS[3 * k + 1] = r * std::cos(phi);
        PTS[3 * k + 2] = a;
    }
}

void SecPtI(const double* DIM, int NF, int NW, int, double* PTS) {
    const double H = DIM[0], tw = DIM[1], bt = DIM[2], tt = DIM[3], bb = DIM[4], tb = DIM[5];
    const double hw = H - tt - tb;
    // Height of the centroid above the bottom edge; subtracting it puts the origin of the points
    // at the centroid.
    const double zc = ((H - tt / 2.0) * bt * tt + bb * tb * tb / 2.0 + (tb + hw / 2.0) * hw * tw) /
                      (bt * tt + bb * tb + hw * tw);
    double* p = PTS;
    flange(bt, tt, H - zc - tt / 2.0, NF, p);
    flange(bb, tb, tb / 2.0 - zc, NF, p);
    web(0.0, hw, tb, tw, zc, NW, p);
}

void SecPtBox(const double* DIM, int NF, int NW, int, double* PTS) {
    // The order of DIM differs from SecPtI: bottom thickness comes before top thickness, and one
    // width serves both flanges.
    const double H = DIM[0], tw = DIM[1], tb = DIM[2], tt = DIM[3], B = DIM[4];
    const double hw = H - tb - tt;
    const double zc = ((H - tt / 2.0) * B * tt + B * tb * tb / 2.0 + (tb + hw / 2.0) * 2.0 * hw * tw) /
                      (B * tt + B * tb + 2.0 * hw * tw);
    double* p = PTS;
    flange(B, tt, H - zc - tt / 2.0, NF, p);
    flange(B, tb, tb / 2.0 - zc, NF, p);
    web((B - tw) / 2.0, hw, tb, tw, zc, NW, p);
    web(-(B - tw) / 2.0, hw, tb, tw, zc, NW, p);
}

void SecPt5(double A, double IY, double IZ, double WPY, double WPZ, int, double* PTS) {
    const int L = kListing;
    // Four corner points of area a at arm z0 must satisfy 4 a z0^2 = IY and 4 a z0 = WPY, hence
    // this a. IY = 400 and WPY = 40 give a = 1 and z0 = 10.
    double a = WPY * WPY / (4.0 * IY);
    // The corners would take more than the whole area and leave the centre point negative. The cap
    // leaves it a small positive remainder, but the moduli and inertias may then no longer agree.
    if (A - 4.0 * a < 0.0) {
        unit_write(L, " Inconsistency between  Area and Iy/Wp");
        unit_write(L, " dA / Area :" + ed::E(a / A, 14, 6));
        unit_write(L, " Increase Area to at least:" + ed::E(4.01 * a, 14, 6));
        a = A / 4.01;
    }
    const double yW = WPZ / (2.0 * a), zW = WPY / (2.0 * a);
    const double yI = 2.0 * std::sqrt(IZ / (4.0 * a)), zI = 2.0 * std::sqrt(IY / (4.0 * a));
    const bool c1 = EQLREL(yW, yI, 0.03), c2 = EQLREL(zW, zI, 0.03);
    double y0 = yW / 2.0, z0 = zW / 2.0;
    if (!(c1 && c2)) {
        if (!c1 && c2) {
            unit_write(L, " Inconsistency between  Wpy and Iy  ");
        } else if (c1 && !c2) {
            unit_write(L, " Inconsistency between  Wpz and Iz  ");
        } else {
            unit_write(L, " Inconsistency between  Wpy and Iz  ");
            unit_write(L, "         and            Wpz and Iz  ");
        }
        // When the two estimates disagree the inertias are kept, and the plastic moduli follow
        // from the points.
        y0 = yI / 2.0, z0 = zI / 2.0;
        // What the five points give compared with the given values.
        const double iy = 4.0 * a * z0 * z0, iz = 4.0 * a * y0 * y0;
        const double wy = 4.0 * a * z0, wz = 4.0 * a * y0;
        unit_write(L, " a/b based on Iy/Iz are used :");
        unit_write(L, " a_W / a_I           : " + ed::E(yW / yI, 14, 6));
        unit_write(L, " b_W / b_I           : " + ed::E(zW / zI, 14, 6));
        unit_write(L, " Computed Iy/xIy     : " + ed::E(iy / IY, 14, 6));
        unit_write(L, " Computed Iz/xIz     : " + ed::E(iz / IZ, 14, 6));
        unit_write(L, " Computed Wy/Wpy     : " + ed::E(wy / WPY, 14, 6));
        unit_write(L, " Computed Wz/Wpz     : " + ed::E(wz / WPZ, 14, 6));
        unit_write(L, " Area/Wpy/Wpz/Iy/Iz  :" + ed::E(A, 14, 6) + ed::E(WPY, 14, 6) + ed::E(WPZ, 14, 6) +
                          ed::E(IY, 14, 6) + ed::E(IZ, 14, 6));
    }
    // The centre point takes the remaining area, so the five points sum to A.
    const double p[15] = {y0, z0, a, y0, -z0, a, -y0, -z0, a, -y0, z0, a, 0.0, 0.0, A - 4.0 * a};
    for (int k = 0; k < 15; ++k) PTS[k] = p[k];
}

int section_point_count(const std::int32_t* W, int ITYPE, const double* DIM) {
    switch (ITYPE) {
    case 1:
        return word_or(W[1], 8);
    case 2:
        return word_or(W[1], 3) + 2 * word_or(W[2], 3);
    case 3:
        return 2 * (word_or(W[1], 3) + word_or(W[2], 3));
    case 4:
        return 5;
    case 9: {
        // points per segment times the segments of the packed section (word 1: points, segments)
        double npt = 0.0, nseg = 0.0, w0 = DIM[0];
        PK2REA(w0, npt, nseg, 2);
        return word_or(W[1], 1) * std::max(nint_code(nseg), 0);
    }
    default:
        return 0;
    }
}

void Beam3D_Int(const std::int32_t* W, const double* DIM, const double* PROP, int ITYPE, int& NIS, int& NIP,
                double* PTS, int LPU, int& IERR) {
    NIS = word_or(W[0], 3);
    NIP = section_point_count(W, ITYPE, DIM);
    const int nw = word_or(W[1], 3), nf = word_or(W[2], 3);
    int e = 0;
    switch (ITYPE) {
    case 1:
        PERT(DIM[1], DIM[2], NIP, PTS);
        break;
    case 2:
        SecPtI(DIM, nf, nw, NIP, PTS);
        break;
    case 3:
        SecPtBox(DIM, nf, nw, NIP, PTS);
        break;
    case 4:
        SecPt5(PROP[0], PROP[2], PROP[3], PROP[4], PROP[5], NIP, PTS);
        break;
    case 9:
        SEGIPT(DIM, NIP, word_or(W[1], 1), PTS);
        break;
    default:
        e = -1;
    }
    // IERR is set on failure only, so a caller that tests it must clear it first.
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Beam3D_Int ***");
        IERR = -1;
    }
}

} // namespace zerin
