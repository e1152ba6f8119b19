/*
 * Builds the stiffness of a three-node flat shell element and later recovers its forces and
 * moments from nodal displacements. TRISH01 is the entry: mode 0 writes the block starts into the
 * history record, mode 1 stores corners, thicknesses and the recovery matrices there while filling
 * EK, and mode 2 reads them back, so the modes must run in that order. FTSA31 flattens the
 * corners, calls HLST31 and TEBA31 for two uncoupled 9 x 9 parts, places them in the 18 x 18
 * matrix and rotates it. Both parts build a flexibility H and a boundary matrix G, invert H with
 * SINV12 and finish in close_hybrid. The inversion routines take their message unit and debug
 * level from the shared SHLFLG block.
 */
#include "elements/shell/flat_triangle.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

RunBlock<ShellNumericFlags> kFlags;

// Relative pivot tolerance of the inversions, a single-precision 1e-6 carried in double.
constexpr double kTol = static_cast<double>(1e-6f);

// 1-based column-major access to an M-row matrix.
struct Mat {
    // The view does not own its storage. The call operator is const yet returns a writable
    // reference, so a const Mat can still change the matrix. With m = 3, element (2,3) is a[1 + 2
    // * 3] = a[7].
    double* a;
    int m;
    double& operator()(int i, int j) const { return a[(i - 1) + static_cast<long>(j - 1) * m]; }
};
struct CMat {
    const double* a;
    int m;
    double operator()(int i, int j) const { return a[(i - 1) + static_cast<long>(j - 1) * m]; }
};

void blank(int LUN, int n) {
    for (int k = 0; k < n; ++k) unit_write(LUN, "");
}

// The error lines of the flat-triangle routines: three blank lines and the routine's line, then
// the flag (when FLAG is given) and the element.
void error_return(int LUN, const char* NAME, const int* FLAG, int IEL) {
    blank(LUN, 3);
    unit_write(LUN, "*** ERROR RETURN FROM " + std::string(NAME) + " ***");
    // A null FLAG still writes one blank line, so the message has the same number of lines either
    // way.
    if (FLAG)
        unit_write(LUN, "     ERROR FLAG =" + ed::I(*FLAG, 3));
    else
        unit_write(LUN, "");
    unit_write(LUN, "     ELEMENT " + ed::I(IEL, 5) + "   IN ERROR");
}

std::string row3(const char* label, const double* v) {
    std::string s = label;
    for (int k = 0; k < 3; ++k) s += ed::E(v[k], 15, 6);
    return s;
}

// Entry dump of the debug levels 2 and up.
void entry_dump(int LUN, const char* NAME, int IEL, const char* tlabel, const double* T, int nt,
                const double* X, const double* Y, const double* Z, const double* D) {
    unit_write(LUN, " ENTERING " + std::string(NAME) + " FOR ELEMENT" + ed::I(IEL, 5));
    std::string s = tlabel;
    for (int k = 0; k < nt; ++k) s += ed::E(T[k], 15, 6);
    unit_write(LUN, s);
    unit_write(LUN, "CORNER COORDINATES :");
    unit_write(LUN, row3("  X1 X2 X3", X));
    unit_write(LUN, row3("  Y1 Y2 Y3", Y));
    if (Z) unit_write(LUN, row3("  Z1 Z2 Z3", Z));
    unit_write(LUN, "ELASTICITY MATRIX  :");
    for (int i = 0; i < 3; ++i) {
        // D is stored by columns, so row i is picked with a stride of three.
        const double r[3] = {D[i], D[i + 3], D[i + 6]};
        unit_write(LUN, row3("          ", r));
    }
}

void exit_dump(int LUN, const char* NAME, int IEL, int IDBG, const double* K, int N) {
    if (IDBG >= 3) {
        unit_write(LUN, "     ELEMENT STIFFNESS MATRIX :");
        SHLMPR(K, N, N, LUN);
    }
    unit_write(LUN, "LEAVING " + std::string(NAME) + " FOR ELEMENT" + ed::I(IEL, 5));
}

// Geometry of an in-plane triangle shared by the membrane and bending parts.
struct Plane {
    // Positive when the corners run counterclockwise. The normals in nx and ny point outward only
    // for that order.
    double A;     // area (signed)
    double L[3];  // edge lengths, edge k from corner k to next(k)
    double nx[3]; // outward normals
    double ny[3];
    double xi[3]; // centroidal coordinates
    double eta[3];
    double Lmax;
};
constexpr int kNext[3] = {1, 2, 0};

// Corners (0,0), (1,0), (0,1) give A = 0.5, and edge 0 along the x axis gets the normal (0,-1),
// away from the triangle. An edge of zero length gets a zero normal instead of a division by zero;
// shape_flag then rejects the triangle through its zero area.
Plane plane_of(const double* X, const double* Y) {
    Plane p{};
    const double xc = (X[0] + X[1] + X[2]) / 3.0, yc = (Y[0] + Y[1] + Y[2]) / 3.0;
    p.A = 0.5 * (X[0] * Y[1] + X[1] * Y[2] + X[2] * Y[0] - X[0] * Y[2] - X[1] * Y[0] - X[2] * Y[1]);
    for (int k = 0; k < 3; ++k) {
        const int j = kNext[k];
        p.L[k] = std::hypot(X[j] - X[k], Y[j] - Y[k]);
        p.nx[k] = p.L[k] > 0.0 ? (Y[j] - Y[k]) / p.L[k] : 0.0;
        p.ny[k] = p.L[k] > 0.0 ? (X[k] - X[j]) / p.L[k] : 0.0;
        p.xi[k] = X[k] - xc;
        p.eta[k] = Y[k] - yc;
    }
    p.Lmax = std::max({p.L[0], p.L[1], p.L[2]});
    return p;
}

// Shape check of both parts: 0, -1 clockwise, -2 zero area or a sliver.
int shape_flag(const Plane& p) {
    if (p.A < 0.0) return -1;
    // The limit compares area with the square of the longest edge, so it does not depend on the
    // unit of length. With a longest edge of 10, an area of 2 or less is refused, which is a
    // height of 0.4 or less.
    if (p.A == 0.0 || 50.0 * p.A <= p.Lmax * p.Lmax) return -2;
    return 0;
}

// C := D^-1 (3 x 3) by the Cholesky inversion; false when it fails.
bool compliance(const double* D, double* C) {
    std::copy(D, D + 9, C);
    int e = 0;
    SINV12(C, 3, kTol, e);
    return e == 0;
}

// S := Hinv(N,N) * G(N,9); K := G^T S (symmetric).
void close_hybrid(double* K, double* S, const double* Hinv, const double* G, int N) {
    const CMat h{Hinv, N}, g{G, N};
    const Mat s{S, N}, k{K, 9};
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= 9; ++j) {
            double v = 0.0;
            for (int m = 1; m <= N; ++m) v += h(i, m) * g(m, j);
            s(i, j) = v;
        }
    for (int i = 1; i <= 9; ++i)
        for (int j = i; j <= 9; ++j) {
            double v = 0.0;
            for (int m = 1; m <= N; ++m) v += g(m, i) * s(m, j);
            k(i, j) = v;
            k(j, i) = v;
        }
}

// In-plane corner coordinates: node 1 at the origin, node 2 on the local x axis. False when an
// edge from node 1 has no length against the element's size.
bool in_plane(const double* X, const double* Y, const double* Z, double* XL, double* YL) {
    const double a[3] = {X[1] - X[0], Y[1] - Y[0], Z[1] - Z[0]};
    const double b[3] = {X[2] - X[0], Y[2] - Y[0], Z[2] - Z[0]};
    const double L12 = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double L13 = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    const double L23 = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                                 (b[2] - a[2]) * (b[2] - a[2]));
    const double size = std::max({L12, L13, L23});
    XL[0] = YL[0] = 0.0;
    XL[1] = L12, YL[1] = 0.0;
    // Set before the early return so that all six outputs are defined even when the function
    // returns false.
    XL[2] = YL[2] = 0.0;
    // Coincident corners leave the axes undefined: the caller reports a degenerate triangle.
    if (!(size > 0.0) || L12 <= 1e-12 * size || L13 <= 1e-12 * size) return false;
    const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (L13 * L12);
    const double s2 = 1.0 - c * c;
    XL[2] = L13 * c;
    // Rounding can push c * c slightly above 1 for nearly collinear corners; the guard keeps the
    // square root from receiving a negative number.
    YL[2] = L13 * (s2 > 0.0 ? std::sqrt(s2) : 0.0);
    return true;
}

// 1-based places in the 18-vector, six per corner. Membrane takes 1, 2 and 6 of each six, bending
// takes 3, 4 and 5. The two lists share no entry and together cover 1 to 18, which lets SHLMRG
// undo SHLSPL and keeps the two stiffness parts uncoupled in local axes.
constexpr int kMemb[9] = {1, 2, 6, 7, 8, 12, 13, 14, 18};
constexpr int kBend[9] = {3, 4, 5, 9, 10, 11, 15, 16, 17};

} // namespace

ShellNumericFlags& SHLFLG() {
    return *kFlags;
}

// ---------------------------------------------------------------------------------------------
// Dense numerics
// ---------------------------------------------------------------------------------------------

double SHLDOT(const double* X, const double* Y, double Z, int INCX, int INCY, int N, int MODE) {
    // Strides count doubles: stride 1 walks down a column and stride N along a row of an N-row
    // matrix. Zero terms give s = 0, and Z is ignored in MODE 0.
    double s = 0.0;
    for (int k = 0; k < N; ++k) s += X[static_cast<long>(k) * INCX] * Y[static_cast<long>(k) * INCY];
    return MODE == 0 ? s : (MODE > 0 ? Z + s : Z - s);
}

// Reads and writes the upper triangle only; entries below the diagonal keep their old values. A
// failure leaves A partly overwritten, so the caller needs its own copy if it wants the matrix
// again. For A = [4 2; 2 3] the result is u11 = 2, u12 = 1, u22 = sqrt(3 - 1) = 1.414.
void CHOL12(double* A, int N, double TOL, int& IERR) {
    const int lun = SHLFLG().LUNIT;
    if (SHLFLG().LEVEL > 0) unit_write(lun, " ENTERING CHOL12 :   MA =" + ed::I(N, 5));
    auto fail = [&](int flag) {
        IERR = flag;
        blank(lun, 3);
        unit_write(lun, "*** ERROR RETURN FROM CHOL12 ***");
        unit_write(lun, "     ERROR FLAG =" + ed::I(flag, 3));
        if (flag == -1) unit_write(lun, "     INPUT PARAMETER MA =" + ed::I(N, 5));
    };
    if (N < 1 || N > 100) return fail(-1);
    const Mat a{A, N};
    // -- first row --
    if (!(a(1, 1) > 0.0)) return fail(-2);
    const double u11 = std::sqrt(a(1, 1));
    a(1, 1) = u11;
    for (int j = 2; j <= N; ++j) a(1, j) /= u11;
    // -- rows 2..N: pivot checked against its own diagonal entry before factorisation --
    for (int i = 2; i <= N; ++i) {
        const double aii = a(i, i);
        // What remains of the diagonal entry after taking away the squares of column i above it.
        // Rows 1 to i-1 must be final by now, which is why the factorisation goes row by row.
        const double s = SHLDOT(&a(1, i), &a(1, i), aii, 1, 1, i - 1, -1);
        if (!(s > 0.0)) return fail(-2);
        // Loss of almost the whole diagonal entry means the matrix is close to singular. With aii
        // = 4 and TOL = 1e-6, a remainder of 4e-6 or less is refused even though it is positive.
        if (s - TOL * aii <= 0.0) return fail(-3);
        const double uii = std::sqrt(s);
        a(i, i) = uii;
        for (int j = i + 1; j <= N; ++j) a(i, j) = SHLDOT(&a(1, i), &a(1, j), a(i, j), 1, 1, i - 1, -1) / uii;
    }
    IERR = 0;
}

// The inverse is written to both triangles, so callers may read any entry. Continuing from [4 2; 2
// 3], V holds 0.5, -0.354 and 0.707, and V V^T gives 0.375, -0.25 and 0.5. After a failure A holds
// a partial factor, not an inverse.
void SINV12(double* A, int N, double TOL, int& IERR) {
    const int lun = SHLFLG().LUNIT;
    if (SHLFLG().LEVEL > 0) unit_write(lun, " ENTERING SINV12 :   MA =" + ed::I(N, 5));
    CHOL12(A, N, TOL, IERR);
    if (IERR < 0) {
        unit_write(lun, "*** ERROR RETURN FROM SINV12 ***");
        return;
    }
    const Mat a{A, N};
    if (N == 1) {
        a(1, 1) = 1.0 / (a(1, 1) * a(1, 1));
    } else {
        // -- V = U^-1 in place, column by column --
        for (int j = 1; j <= N; ++j) {
            const double ujj = a(j, j);
            // Multiplies row i of the finished columns of V by column j of U. Going down with i
            // matters: each entry of U is overwritten only after its last use, since later rows
            // start further down the column.
            for (int i = 1; i < j; ++i) a(i, j) = -SHLDOT(&a(i, i), &a(i, j), 0.0, N, 1, j - i, 0) / ujj;
            a(j, j) = 1.0 / ujj;
        }
        // -- upper triangle of A^-1 = V V^T, row by row (row i of V is not read again) --
        for (int i = 1; i <= N; ++i)
            for (int j = i; j <= N; ++j) a(i, j) = SHLDOT(&a(i, j), &a(j, j), 0.0, N, N, N - j + 1, 0);
        for (int j = 1; j <= N; ++j)
            for (int i = j + 1; i <= N; ++i) a(i, j) = a(j, i);
    }
    if (SHLFLG().LEVEL > 0) unit_write(lun, " LEAVING SINV12");
}

void SHLMPR(const double* A, int M, int N, int LUN) {
    const CMat a{A, M};
    // An 18-column matrix comes out as columns 1-8, 9-16 and 17-18, each block with its own
    // heading line.
    for (int j0 = 1; j0 <= N; j0 += 8) {
        const int j1 = std::min(N, j0 + 7);
        unit_write(LUN, "");
        std::string h = "      ";
        for (int j = j0; j <= j1; ++j) h += ed::I(j, 15);
        unit_write(LUN, h);
        for (int i = 1; i <= M; ++i) {
            std::string s = ed::I(i, 5) + " ";
            for (int j = j0; j <= j1; ++j) s += ed::E(a(i, j), 15, 6);
            unit_write(LUN, s);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Membrane triangle
// ---------------------------------------------------------------------------------------------

void HLST31(double* K, double* S, const double* D, const double* X, const double* Y, double T, int IEDGE,
            int IEL, int LUN, int IDBG, int& IERR) {
    ShellNumericFlags& f = SHLFLG();
    f.LUNIT = LUN;
    const int saved = f.LEVEL;
    // Silences the entry and exit lines of the inversions. Each return goes through finish, which
    // puts the saved level back; a new return path must do the same. LUNIT stays set to LUN.
    f.LEVEL = 0;
    if (IDBG >= 2) entry_dump(LUN, "HLST31", IEL, "ELEMENT THICKNESS :", &T, 1, X, Y, nullptr, D);
    const Plane p = plane_of(X, Y);
    const double A = p.A;
    double C[9], H[49], G[63];
    auto finish = [&](int flag) {
        IERR = flag;
        if (flag < 0) error_return(LUN, "HLST31", &flag, IEL);
        if (IDBG >= 2) exit_dump(LUN, "HLST31", IEL, IDBG, K, 9);
        f.LEVEL = saved;
    };
    if (const int e = shape_flag(p)) return finish(e);
    // A thickness that is not positive makes the flexibility infinite or negative.
    if (!(T > 0.0)) return finish(-5);
    if (!compliance(D, C)) return finish(-3);
    const CMat c{C, 3};
    // -- flexibility of the seven stress modes --
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (int i = 0; i < 3; ++i) {
        sxx += p.xi[i] * p.xi[i];
        sxy += p.xi[i] * p.eta[i];
        syy += p.eta[i] * p.eta[i];
    }
    // The exact integrals of xi*xi, xi*eta and eta*eta over the triangle are A/12 times the corner
    // sums. Dividing by T makes the stress parameters forces per unit length, so HLSTSR needs no
    // thickness.
    const double Ixx = A / (12.0 * T) * sxx, Ixy = A / (12.0 * T) * sxy, Iyy = A / (12.0 * T) * syy;
    std::fill(H, H + 49, 0.0);
    const Mat h{H, 7};
    for (int i = 1; i <= 3; ++i)
        for (int j = i; j <= 3; ++j) h(i, j) = A / T * c(i, j);
    // Modes 4 to 7 are (xi, 0, -eta), (0, xi, 0), (eta, 0, 0) and (0, eta, -xi) in the order Nx,
    // Ny, Nxy. Each entry is the integral of two modes with the compliance between them. These
    // modes must match the rows used in HLSTSR.
    h(4, 4) = Ixx * c(1, 1) - 2.0 * Ixy * c(1, 3) + Iyy * c(3, 3);
    h(4, 5) = Ixx * c(1, 2) - Ixy * c(2, 3);
    h(4, 6) = Ixy * c(1, 1) - Iyy * c(1, 3);
    h(4, 7) = (c(1, 2) + c(3, 3)) * Ixy - Ixx * c(1, 3) - Iyy * c(2, 3);
    h(5, 5) = Ixx * c(2, 2);
    h(5, 6) = Ixy * c(1, 2);
    h(5, 7) = Ixy * c(2, 2) - Ixx * c(2, 3);
    h(6, 6) = Iyy * c(1, 1);
    h(6, 7) = Iyy * c(1, 2) - Ixy * c(1, 3);
    h(7, 7) = Iyy * c(2, 2) - 2.0 * Ixy * c(2, 3) + Ixx * c(3, 3);
    for (int j = 1; j <= 7; ++j)
        for (int i = j + 1; i <= 7; ++i) h(i, j) = h(j, i);
    int e = 0;
    SINV12(H, 7, kTol, e);
    if (e != 0) return finish(-4);
    // -- boundary work of the stress modes on the corner motions --
    std::fill(G, G + 63, 0.0);
    const Mat g{G, 7};
    for (int k = 0; k < 3; ++k) {
        const double L = p.L[k], nx = p.nx[k], ny = p.ny[k], xi = p.xi[k], et = p.eta[k];
        for (int end = 0; end < 2; ++end) {
            const int corner = end == 0 ? k : kNext[k];
            const int cu = 3 * corner + 1, cv = cu + 1, cr = cu + 2;
            // First moment along the edge of the linear shape function of this end, measured from
            // the start corner: L = 2 gives 0.667 and 1.333, adding up to L*L/2. When IEDGE is not
            // positive q is zero, and the translations then work against tractions taken at the
            // start corner.
            const double q = IEDGE > 0 ? (end == 0 ? L * L / 6.0 : L * L / 3.0) : 0.0;
            // The edge bulge depends on the difference of the two corner rotations, so the start
            // corner enters with minus and the end corner with plus. Equal rotations cancel along
            // the edge.
            const double sg = end == 0 ? -1.0 : 1.0;
            const double a = sg * L * L * nx / 12.0, b = sg * L * L * ny / 12.0;
            // The drilling rotations enter the normal displacement of the edge as the quadratic
            // s (L - s) (r_j - r_i)/(2 L), whose moments about the corner are -+L^3/24: the cubic
            // slope functions (moments -L^3/30 and L^3/20) on top of the linear translations would
            // strain the element under a rigid in-plane rotation (u = -w y, v = w x, r = w), which
            // then stores energy and stiffens every bent membrane.
            const double gg = sg * L * L * L * nx / 24.0;
            const double hh = sg * L * L * L * ny / 24.0;
            // Integral of the linear shape function over the edge, the same for both ends.
            const double hl = L / 2.0;
            // Entries are added, not assigned, because each corner belongs to two edges and
            // collects work from both.
            g(1, cu) += hl * nx;
            g(3, cu) += hl * ny;
            g(4, cu) += hl * (nx * xi - ny * et) - 2.0 * q * nx * ny;
            g(6, cu) += q * nx * nx + hl * nx * et;
            g(7, cu) += q * ny * ny - hl * ny * xi;
            g(2, cv) += hl * ny;
            g(3, cv) += hl * nx;
            g(4, cv) += -hl * nx * et - q * nx * nx;
            g(5, cv) += hl * ny * xi - q * ny * ny;
            g(7, cv) += 2.0 * q * nx * ny + hl * (ny * et - nx * xi);
            g(1, cr) += a * nx;
            g(2, cr) += b * ny;
            g(3, cr) += b * nx + a * ny;
            g(4, cr) += a * (nx * xi - ny * et) - b * nx * et - 2.0 * gg * nx * ny - hh * nx * nx;
            g(5, cr) += b * ny * xi - hh * ny * ny;
            g(6, cr) += gg * nx * nx + a * nx * et;
            g(7, cr) += 2.0 * hh * nx * ny + gg * ny * ny + b * (ny * et - nx * xi) - a * ny * xi;
        }
    }
    close_hybrid(K, S, H, G, 7);
    finish(0);
}

// X and Y must be the same in-plane corners that HLST31 received, since xi and eta multiply the
// linear stress modes. At the centroid both are zero apart from rounding, and the result is just
// the first three rows of S.
void HLSTSR(double* N, const double* S, const double* X, const double* Y, const double* ZETA) {
    const Plane p = plane_of(X, Y);
    double xi = 0.0, et = 0.0;
    for (int i = 0; i < 3; ++i) {
        xi += ZETA[i] * p.xi[i];
        et += ZETA[i] * p.eta[i];
    }
    const CMat s{S, 7};
    const Mat n{N, 3};
    for (int j = 1; j <= 9; ++j) {
        n(1, j) = s(1, j) + xi * s(4, j) + et * s(6, j);
        n(2, j) = s(2, j) + xi * s(5, j) + et * s(7, j);
        n(3, j) = s(3, j) - et * s(4, j) - xi * s(7, j);
    }
}

// ---------------------------------------------------------------------------------------------
// Bending triangle
// ---------------------------------------------------------------------------------------------

namespace {

// Seven-point rule of degree five, points and weights as stored in single precision.
constexpr double kZa = 0.333333343267, kZb1 = 0.0597158707678, kZb2 = 0.470142066479, kZc1 = 0.797426998615,
                 kZc2 = 0.101286508143;
// Each row holds three area coordinates and a weight. The weights add up to 1, so a sum must still
// be multiplied by the triangle's area.
constexpr double kRule[7][4] = {{kZa, kZa, kZa, 0.22499999404},     {kZb1, kZb2, kZb2, 0.132394149899},
                                {kZb2, kZb1, kZb2, 0.132394149899}, {kZb2, kZb2, kZb1, 0.132394149899},
                                {kZc1, kZc2, kZc2, 0.125939175487}, {kZc2, kZc1, kZc2, 0.125939175487},
                                {kZc2, kZc2, kZc1, 0.125939175487}};

} // namespace

// The nine stress parameters are Mx, My and Mxy at the three corners, varying linearly between
// them. Parameter 3*(a-1)+c is component a at corner c, so Mxy at corner 2 is number 8; H, Lb, S
// and TEBASR all rely on this numbering. G is the product of the boundary tractions Lb and the
// edge motions Tk.
void TEBA31(double* K, double* S, const double* D, const double* X, const double* Y, const double* T, int IEL,
            int LUN, int IDBG, int& IERR) {
    ShellNumericFlags& f = SHLFLG();
    f.LUNIT = LUN;
    f.LEVEL = 0;
    if (IDBG >= 2) entry_dump(LUN, "TEBA31", IEL, "CORNER THICKNESSES :", T, 3, X, Y, nullptr, D);
    const Plane p = plane_of(X, Y);
    const double A = p.A;
    double C[9], H[81], G[81], Tk[108], Lb[108];
    auto finish = [&](int flag) {
        IERR = flag;
        if (flag < 0) error_return(LUN, "TEBA31", &flag, IEL);
        if (IDBG >= 2) exit_dump(LUN, "TEBA31", IEL, IDBG, K, 9);
    };
    if (const int e = shape_flag(p)) return finish(e);
    // A corner thickness that is not positive makes 1/t^3 infinite or negative.
    if (!(T[0] > 0.0 && T[1] > 0.0 && T[2] > 0.0)) return finish(-5);
    if (!compliance(D, C)) return finish(-3);
    // -- flexibility: compliance times the thickness-weighted area integrals --
    double I[3][3] = {};
    for (const auto& r : kRule) {
        const double t = r[0] * T[0] + r[1] * T[1] + r[2] * T[2];
        // The factor 12/t^3 turns the material compliance into bending flexibility, with t
        // interpolated at the point. For t = 1 and A = 1 the integrals come to 2 on the diagonal
        // and 1 off it, up to the rounding of the rule.
        const double w = 12.0 * A * r[3] / (t * t * t);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) I[i][j] += w * r[i] * r[j];
    }
    const Mat h{H, 9};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) h(3 * a + i + 1, 3 * b + j + 1) = C[a + 3 * b] * I[i][j];
    int e = 0;
    SINV12(H, 9, kTol, e);
    if (e != 0) return finish(-4);
    // -- area-coordinate derivatives --
    const double dzx[3] = {(Y[1] - Y[2]) / (2 * A), (Y[2] - Y[0]) / (2 * A), 0.0};
    const double dzy[3] = {(X[2] - X[1]) / (2 * A), (X[0] - X[2]) / (2 * A), 0.0};
    // The third derivative is taken as minus the sum of the other two because the area coordinates
    // always add up to 1.
    const double zx[3] = {dzx[0], dzx[1], -(dzx[0] + dzx[1])};
    const double zy[3] = {dzy[0], dzy[1], -(dzy[0] + dzy[1])};
    // -- kinematic matrix T (12 x 9): corner deflections, edge integrals of w and of the normal slope --
    std::fill(Tk, Tk + 108, 0.0);
    std::fill(Lb, Lb + 108, 0.0);
    // The 12 columns of lb and the 12 rows of tk must pair up: 1-3 corner forces with corner
    // deflections, 4-6 edge shear with the edge integral of w, 7-12 normal moment with normal
    // slope, two per edge.
    const Mat tk{Tk, 12}, lb{Lb, 9};
    auto mns = [&](int k, int a) { // coefficient of moment a (1 Mx, 2 My, 3 Mxy) in Mns of edge k
        const double nx = p.nx[k], ny = p.ny[k];
        return a == 1 ? -nx * ny : (a == 2 ? nx * ny : nx * nx - ny * ny);
    };
    for (int k = 0; k < 3; ++k) {
        const int i = k, j = kNext[k];
        const double L = p.L[k], nx = p.nx[k], ny = p.ny[k];
        const int wi = 3 * i + 1, wj = 3 * j + 1;
        tk(k + 1, 3 * k + 1) = 1.0;
        tk(4 + k, wi) += L / 2.0;
        tk(4 + k, wj) += L / 2.0;
        // The deflection along an edge is a cubic fixed by the end deflections and end slopes. Its
        // integral is L/2 times the sum of the deflections plus L*L/12 times the start slope minus
        // the end slope, hence the opposite signs at the two ends.
        tk(4 + k, wi + 1) += L * L / 12.0 * nx;
        tk(4 + k, wi + 2) += L * L / 12.0 * ny;
        tk(4 + k, wj + 1) -= L * L / 12.0 * nx;
        tk(4 + k, wj + 2) -= L * L / 12.0 * ny;
        const int r1 = 6 + 2 * k + 1, r2 = r1 + 1;
        for (int end = 0; end < 2; ++end) {
            const int w = end == 0 ? wi : wj;
            // The normal slope is linear along the edge. Weighted with the shape function of one
            // end it gives L/3 for that end and L/6 for the other; L = 3 gives 1 and 0.5. Row r1
            // belongs to the start corner and r2 to the end corner.
            const double own = L / 3.0, other = L / 6.0;
            const double c1 = end == 0 ? own : other, c2 = end == 0 ? other : own;
            // theta_n = ny*rx - nx*ry at that corner
            tk(r1, w + 1) -= c1 * ny;
            tk(r1, w + 2) += c1 * nx;
            tk(r2, w + 1) -= c2 * ny;
            tk(r2, w + 2) += c2 * nx;
        }
        // -- boundary tractions of the moment modes --
        const int before = (k + 2) % 3;
        for (int a = 1; a <= 3; ++a) lb(3 * (a - 1) + k + 1, k + 1) = mns(k, a) - mns(before, a);
        for (int c = 0; c < 3; ++c) {
            // Derivative of the area coordinate along the edge. It adds the change of the twisting
            // moment to the normal shear; with linear moments the total is constant over the edge,
            // so one column per edge is enough.
            const double ds = -ny * zx[c] + nx * zy[c];
            lb(c + 1, 4 + k) = nx * zx[c] - nx * ny * ds;
            lb(3 + c + 1, 4 + k) = ny * zy[c] + nx * ny * ds;
            lb(6 + c + 1, 4 + k) = nx * zy[c] + ny * zx[c] + (nx * nx - ny * ny) * ds;
        }
        for (int end = 0; end < 2; ++end) {
            const int c = end == 0 ? i : j, col = 6 + 2 * k + 1 + end;
            lb(c + 1, col) = nx * nx;
            lb(3 + c + 1, col) = ny * ny;
            lb(6 + c + 1, col) = 2.0 * nx * ny;
        }
    }
    MATPRD(Lb, Tk, G, 9, 12, 9, 0);
    close_hybrid(K, S, H, G, 9);
    finish(0);
}

// Interpolates the corner moments linearly with the area coordinates. No geometry is needed,
// because the stress parameters are themselves corner values.
void TEBASR(double* M, const double* S, const double* ZETA) {
    const CMat s{S, 9};
    const Mat m{M, 3};
    for (int j = 1; j <= 9; ++j)
        for (int a = 1; a <= 3; ++a) {
            double v = 0.0;
            for (int c = 1; c <= 3; ++c) v += ZETA[c - 1] * s(3 * (a - 1) + c, j);
            m(a, j) = v;
        }
}

// ---------------------------------------------------------------------------------------------
// Shell triangle
// ---------------------------------------------------------------------------------------------

void SHLAXS(double* T, const double* X, const double* Y, const double* Z) {
    double e1[3] = {X[1] - X[0], Y[1] - Y[0], Z[1] - Z[0]};
    const double b[3] = {X[2] - X[0], Y[2] - Y[0], Z[2] - Z[0]};
    auto unit = [](double* v) {
        const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (n > 0.0)
            for (int k = 0; k < 3; ++k) v[k] /= n;
    };
    unit(e1);
    double e3[3], e2[3];
    cross3(e1, b, e3);
    unit(e3);
    cross3(e3, e1, e2);
    unit(e2);
    for (int c = 0; c < 3; ++c) {
        T[0 + 3 * c] = e1[c];
        T[1 + 3 * c] = e2[c];
        T[2 + 3 * c] = e3[c];
    }
}

void SHLSPL(double* VM, double* VB, const double* V) {
    for (int k = 0; k < 9; ++k) {
        VM[k] = V[kMemb[k] - 1];
        VB[k] = V[kBend[k] - 1];
    }
}

void SHLMRG(const double* VM, const double* VB, double* V) {
    for (int k = 0; k < 9; ++k) {
        V[kMemb[k] - 1] = VM[k];
        V[kBend[k] - 1] = VB[k];
    }
}

// Rebuilds the in-plane corners instead of storing them, so X, Y and Z must be the same ones from
// which FTSA31 made SM and SB.
void SHLSTM(double* BM, double* BB, const double* SM, const double* SB, const double* X, const double* Y,
            const double* Z, const double* ZETA) {
    double xl[3], yl[3];
    in_plane(X, Y, Z, xl, yl);
    HLSTSR(BM, SM, xl, yl, ZETA);
    TEBASR(BB, SB, ZETA);
}

// The membrane uses the mean of the corner thicknesses, while bending keeps all three. EK is
// usable only when IERR is 0: a failure in bending leaves just the membrane part in it, still in
// local axes.
void FTSA31(double* EK, double* SM, double* SB, const double* D, const double* X, const double* Y,
            const double* Z, const double* T, int IEDGE, int IEL, int LUN, int IDBG, int& IERR) {
    if (IDBG >= 2) entry_dump(LUN, "FTSA31", IEL, "CORNER THICKNESSES :", T, 3, X, Y, Z, D);
    const double tbar = (T[0] + T[1] + T[2]) / 3.0;
    double xl[3], yl[3], Tr[9], K9[81];
    std::fill(EK, EK + 324, 0.0);
    const Mat ek{EK, 18};
    int flag = 0;
    if (!in_plane(X, Y, Z, xl, yl)) {
        flag = -2;
    } else {
        SHLAXS(Tr, X, Y, Z);
        // Adds the scratch matrix K9 at the listed rows and columns. K9 is reused, so the membrane
        // part must be placed before TEBA31 overwrites it.
        auto place = [&](const int* at) {
            for (int j = 0; j < 9; ++j)
                for (int i = 0; i < 9; ++i) ek(at[i], at[j]) += K9[i + 9 * j];
        };
        HLST31(K9, SM, D, xl, yl, tbar, IEDGE, IEL, LUN, 0, flag);
        if (flag >= 0) {
            place(kMemb);
            TEBA31(K9, SB, D, xl, yl, T, IEL, LUN, 0, flag);
            if (flag >= 0) place(kBend);
        }
        if (flag >= 0) {
            // -- every 3 x 3 block of the upper block triangle to global axes: B := T^T B T --
            const CMat t{Tr, 3};
            // The 18 dofs form six triples, translations and rotations for each corner, and each
            // triple turns with the same T. Only the 21 blocks on and above the diagonal are
            // rotated; the lower part is mirrored afterwards.
            for (int bi = 0; bi < 6; ++bi)
                for (int bj = bi; bj < 6; ++bj) {
                    double B[3][3], R[3][3];
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) B[i][j] = ek(3 * bi + i + 1, 3 * bj + j + 1);
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) {
                            double v = 0.0;
                            for (int m = 0; m < 3; ++m)
                                for (int n = 0; n < 3; ++n) v += t(m + 1, i + 1) * B[m][n] * t(n + 1, j + 1);
                            R[i][j] = v;
                        }
                    // The product is gathered in R first, since each of its entries needs the
                    // whole unrotated block.
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) ek(3 * bi + i + 1, 3 * bj + j + 1) = R[i][j];
                }
            for (int j = 1; j <= 18; ++j)
                for (int i = j + 1; i <= 18; ++i) ek(i, j) = ek(j, i);
        }
    }
    IERR = flag;
    if (flag < 0) error_return(LUN, "FTSA31", nullptr, IEL);
    if (IDBG >= 2) exit_dump(LUN, "FTSA31", IEL, IDBG, EK, 18);
}

// ---------------------------------------------------------------------------------------------
// Instruction routine
// ---------------------------------------------------------------------------------------------

void TRISH01(int IEL, double* EK, double* TFLE, const double* U, const double* TCOORD, const double* TM,
             const double* TG, const int* NODES, double* HIST, double* TROT, int LEN, int MODE, int LPU,
             int& IERR) {
    auto fail = [&] {
        blank(LPU, 2);
        unit_write(LPU, "*** ERROR IN TRISH01 ***");
        blank(LPU, 2);
        --IERR;
    };
    auto W = [&](int k) -> double& { return HIST[k - 1]; };
    // Each start is the previous one plus its block length: three words for each of the first
    // four, then 63 for SM and 81 for SB. The last entry, 167, is one past the end.
    constexpr int kStarts[7] = {11, 14, 17, 20, 23, 86, 167};
    if (MODE == 0) {
        W(1) = LEN;
        for (int k = 0; k < 7; ++k) W(2 + k) = kStarts[k];
        return;
    }
    if (MODE != 1 && MODE != 2) return fail();
    // -- the block starts, read back from the record; they must lie inside it --
    int st[7];
    // The words are reals; clamping keeps huge values within the integer range before rounding.
    for (int k = 0; k < 7; ++k) st[k] = nint_code(std::clamp(W(2 + k), -1e9, 1e9));
    // The corner x block must lie behind the eight header words, and each block must end within
    // LEN. For LEN = 166 a bending block starting at 86 ends at 86 + 80 = 166 and just fits.
    if (LEN < 166 || st[0] < 9 || st[1] < 1 || st[2] < 1 || st[3] < 1 || st[0] + 2 > LEN || st[1] + 2 > LEN ||
        st[2] + 2 > LEN || st[3] + 2 > LEN || st[4] < 1 || st[4] + 62 > LEN || st[5] < 1 ||
        st[5] + 80 > LEN) {
        unit_write(LPU, " Shell element " + ed::I(IEL, 8) + ": history record of" + ed::I(LEN, 6) +
                            " words is not laid out for the flat triangle");
        return fail();
    }
    // These pointers refer directly into HIST, so whatever mode 1 writes through them is what mode
    // 2 finds later.
    double* x = &W(st[0]);
    double* y = &W(st[1]);
    double* z = &W(st[2]);
    double* th = &W(st[3]);
    double* SM = &W(st[4]);
    double* SB = &W(st[5]);
    if (MODE == 1) {
        const double E = TM[0], nu = TM[1];
        // Plane-stress stiffness; nu must differ from 1 and -1. For nu = 0.3, A is 1.0989 E and
        // the shear term 0.3846 E, which equals E / (2 (1 + nu)).
        const double A = E / (1.0 - nu * nu);
        const double D[9] = {A, A * nu, 0.0, A * nu, A, 0.0, 0.0, 0.0, A * (1.0 - nu) / 2.0};
        for (int i = 0; i < 3; ++i) {
            // Node numbers count from 1: node 5 reads its coordinates from TCOORD[12] to
            // TCOORD[14].
            const long n = NODES[i] - 1;
            x[i] = TCOORD[3 * n];
            y[i] = TCOORD[3 * n + 1];
            z[i] = TCOORD[3 * n + 2];
            th[i] = TG[0];
        }
        int flag = 0;
        FTSA31(EK, SM, SB, D, x, y, z, th, 1, IEL, LPU, 0, flag);
        if (flag < 0) fail();
        return;
    }
    // -- "**Update**": stress resultants at the centroid from the total displacements --
    double T[9], v[18], work[3], vm[9], vb[9], BM[27], BB[27], rm[9], rb[9];
    // The axes come from the corners stored at the last stiffness, not from TCOORD, so they agree
    // with SM and SB.
    SHLAXS(T, x, y, z);
    std::copy(T, T + 9, TROT + 9L * (IEL - 1));
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 6; ++c) v[6 * i + c] = U[6L * (NODES[i] - 1) + c];
    // The triples start at 1, 4, 7, 10, 13 and 16, so the translations and rotations of each
    // corner are transformed separately.
    for (int k = 0; k < 6; ++k) {
        int e = 0;
        VECTRA(T, v, work, 18, 3, 3 * k + 1, 1, LPU, e);
        if (e != 0) return fail();
    }
    SHLSPL(vm, vb, v);
    const double zeta[3] = {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
    // The point is the centroid in each pass, so the three corner slots receive the same
    // resultants.
    for (int k = 0; k < 3; ++k) {
        SHLSTM(BM, BB, SM, SB, x, y, z, zeta);
        MATPRD(BM, vm, rm + 3 * k, 3, 9, 1, 0);
        MATPRD(BB, vb, rb + 3 * k, 3, 9, 1, 0);
    }
    // The merge puts Nx, Ny and Nxy at places 1, 2 and 6 of each six and Mx, My and Mxy at 3, 4
    // and 5, the same places as the matching dofs.
    SHLMRG(rm, rb, TFLE);
}

} // namespace zerin
